/*
 * Runs a counted series of search presses: start makes the first press at once, and each later
 * press happens only when tick finds that the pause has passed on the injected clock. pressNext
 * counts the step, reports progress, calls the press hook, then either ends the batch or sets
 * m_due. finish clears m_running and calls the finished hook once. m_pressing marks a press under
 * way, so stop and tick reached from inside the hook neither start another press nor end the batch
 * under it.
 */
#include "app/SearchBatch.h"

#include "platform/Clock.h"

namespace qv {

SearchBatch::SearchBatch(Clock& clock, SearchBatchHooks hooks)
    : m_clock(clock), m_hooks(std::move(hooks))
{
}

bool SearchBatch::start(int count, int pauseMs)
{
    if (m_running || count < 1)
        return false;
    m_running = true;
    m_wasHeld = false;
    m_step = 0;
    m_count = count;
    m_pauseMs = qMax(0, pauseMs);
    pressNext();
    return true;
}

void SearchBatch::stop()
{
    if (!m_running)
        return;
    // During a press, lowering the count to the current step makes pressNext finish as soon as the
    // hook returns, instead of ending the batch under the running press.
    if (m_pressing)
        m_count = m_step; // the press under way is the last
    else
        finish();
}

void SearchBatch::tick()
{
    if (!m_running || m_pressing)
        return;
    const QDateTime now = m_clock.now();
    if (m_hooks.held && m_hooks.held()) {
        m_wasHeld = true;
        return;
    }
    if (m_wasHeld) {
        // A full pause after the box closed.
        m_wasHeld = false;
        m_due = now.addMSecs(m_pauseMs);
    }
    // A clock set back would otherwise hold the batch for that long.
    if (now.msecsTo(m_due) > m_pauseMs)
        m_due = now.addMSecs(m_pauseMs);
    if (now < m_due)
        return;
    pressNext();
}

void SearchBatch::pressNext()
{
    ++m_step;
    if (m_hooks.progress)
        m_hooks.progress(m_step, m_count);
    m_pressing = true;
    BatchPress result = BatchPress::Stopped;
    try {
        result = m_hooks.press ? m_hooks.press() : BatchPress::Stopped;
    } catch (...) {
        m_pressing = false;
        finish();
        throw;
    }
    m_pressing = false;
    // A batch ended during the press gets no new due time.
    if (!m_running)
        return;
    if (result == BatchPress::Stopped || m_step >= m_count) {
        finish();
        return;
    }
    m_due = m_clock.now().addMSecs(m_pauseMs);
}

void SearchBatch::finish()
{
    if (!m_running)
        return;
    m_running = false;
    if (m_hooks.finished)
        m_hooks.finished();
}

} // namespace qv
