#pragma once

#include <QDateTime>

#include <functional>

namespace qv {

class Clock;

// What one press of Search / Search Next gave the batch.
enum class BatchPress {
    Moved,   // a record was reached: the batch may go on
    Stopped, // nothing more to walk (end of file, no insert, no keywords)
};

// What the batch needs of the program.
struct SearchBatchHooks {
    // One press of Search / Search Next.
    std::function<BatchPress()> press;
    // A box or dialog of the program is open: the batch waits for it.
    std::function<bool()> held;
    // Before each press: presses begun so far (from 1), of `count`.
    std::function<void(int step, int count)> progress;
    // The batch is over, by its end, a stop or the end of the file.
    std::function<void()> finished;
};

// Presses Search / Search Next a number of times with a pause between the
// presses (not before the first). The first press runs at start; the later
// ones when `tick` finds the pause over, measured on the clock from the end
// of the press before or from the moment a box that held the batch closed.
class SearchBatch {
public:
    SearchBatch(Clock& clock, SearchBatchHooks hooks);

    // Starts a batch of `count` presses; false when one is running already
    // or the count is not positive.
    bool start(int count, int pauseMs);
    // No further press; a press under way finishes.
    void stop();
    // Runs the next press when it is due and nothing holds the batch.
    void tick();

    bool running() const { return m_running; }
    int step() const { return m_step; }
    int count() const { return m_count; }

private:
    void pressNext();
    void finish();

    Clock& m_clock;
    SearchBatchHooks m_hooks;
    bool m_running = false;
    bool m_pressing = false;
    bool m_wasHeld = false;
    int m_step = 0;
    int m_count = 0;
    int m_pauseMs = 0;
    QDateTime m_due;
};

} // namespace qv
