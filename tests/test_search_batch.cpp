/*
 * Drives SearchBatch on a fake clock and checks when each press happens. start presses at once.
 * Each later press is made by tick once a full pause has passed since the last press ended, or
 * since the first tick that sees the batch no longer held. Progress is reported before every
 * press, and finished exactly once. BatchFixture wires the press, held, progress and finished
 * callbacks to lists and flags, and its run method stands in for the timer by moving the clock and
 * calling tick by hand.
 */
#include "app/SearchBatch.h"
#include "fakes/FakeClock.h"

#include <QTest>

using namespace qv;

namespace {

// A batch whose presses note the clock's time, and give what the test lists
// (Moved once the list is used up).
struct BatchFixture {
    FakeClock clock;
    QList<BatchPress> results;
    QList<qint64> pressedAt; // ms since the start
    QStringList events;
    bool held = false;
    // This hook runs inside a press, so a test can stop or hold the batch from within it.
    std::function<void()> duringPress;
    // This member is declared after clock, so it is initialised after clock and reads an already
    // constructed clock. Every entry in pressedAt is measured from this moment.
    QDateTime start = clock.now();
    SearchBatch batch{
        clock,
        {[this] {
             pressedAt << start.msecsTo(clock.now());
             events << QStringLiteral("press");
             if (duringPress)
                 duringPress();
             // Once the queued results are used up, each press reports Moved, so the batch only
             // ends by its count, by stop or by a Stopped result.
             return results.isEmpty() ? BatchPress::Moved : results.takeFirst();
         },
         [this] { return held; },
         [this](int step, int count) { events << QStringLiteral("%1/%2").arg(step).arg(count); },
         [this] {
             events << QStringLiteral("finished");
         }}};

    // Moves the clock in steps of `stepMs` for `totalMs`, ticking after each.
    void run(qint64 totalMs, qint64 stepMs = 50)
    {
        // With the default 50 ms step, run(500) makes ten ticks, at 50 to 500 ms. There is no tick
        // at 0, which is why a zero pause gives one press per tick.
        for (qint64 t = 0; t < totalMs; t += stepMs) {
            clock.advanceMs(stepMs);
            batch.tick();
        }
    }
};

} // namespace

class TestSearchBatch : public QObject {
    Q_OBJECT

private slots:
    void pressesArePacedByThePause_data();
    void pressesArePacedByThePause();
    void progressComesBeforeEachPress();
    void stopBetweenPresses();
    void stopDuringAPressLetsItFinish();
    void endOfTheWalkEndsTheBatch();
    void aHeldBatchWaitsForAFullPauseAfterwards();
    void aPressThatHoldsItselfIsNotRepeated();
    void clockSetBackDoesNotStallTheBatch();
    void startIsRefused_data();
    void startIsRefused();
    void anotherBatchCanFollow();
};

void TestSearchBatch::pressesArePacedByThePause_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<QList<qint64>>("times");

    QTest::newRow("one press, no waiting") << 1 << 2000 << QList<qint64>{0};
    QTest::newRow("three, half a second") << 3 << 500 << QList<qint64>{0, 500, 1000};
    QTest::newRow("five, two seconds") << 5 << 2000 << QList<qint64>{0, 2000, 4000, 6000, 8000};
    // With no pause each tick presses once. Start presses at 0 and the next two ticks press at 50
    // and 100 ms.
    QTest::newRow("no pause: one per tick") << 3 << 0 << QList<qint64>{0, 50, 100};
}

void TestSearchBatch::pressesArePacedByThePause()
{
    QFETCH(int, count);
    QFETCH(int, pauseMs);
    QFETCH(QList<qint64>, times);
    BatchFixture f;
    QVERIFY(f.batch.start(count, pauseMs));
    // The run covers every pause plus one second to spare. For example, 5 × 2000 + 1000 gives
    // 11000 ms.
    f.run(qint64(count) * pauseMs + 1000);
    QCOMPARE(f.pressedAt, times);
    QVERIFY(!f.batch.running());
    QCOMPARE(f.events.last(), QStringLiteral("finished"));
}

void TestSearchBatch::progressComesBeforeEachPress()
{
    BatchFixture f;
    f.batch.start(3, 100);
    f.run(500);
    QCOMPARE(f.events, QStringList({"1/3", "press", "2/3", "press", "3/3", "press", "finished"}));
}

void TestSearchBatch::stopBetweenPresses()
{
    BatchFixture f;
    f.batch.start(5, 1000);
    f.run(1000);
    // By 1000 ms the presses at 0 and 1000 have happened, and stop comes in before the one at
    // 2000.
    QCOMPARE(f.pressedAt.size(), 2);
    f.batch.stop();
    QVERIFY(!f.batch.running());
    f.run(5000);
    QCOMPARE(f.pressedAt.size(), 2);
    QCOMPARE(f.events.count(QStringLiteral("finished")), 1);
    f.batch.stop(); // a second stop is nothing
    QCOMPARE(f.events.count(QStringLiteral("finished")), 1);
}

void TestSearchBatch::stopDuringAPressLetsItFinish()
{
    BatchFixture f;
    int pressesSeen = 0;
    // The stop comes inside the second press, at 500 ms, so there is no third press and finished
    // still follows that press.
    f.duringPress = [&] {
        if (++pressesSeen == 2) {
            f.batch.stop();
            QVERIFY(f.batch.running()); // the press under way is still part of it
        }
    };
    f.batch.start(5, 500);
    f.run(3000);
    QCOMPARE(f.pressedAt, QList<qint64>({0, 500}));
    QVERIFY(!f.batch.running());
    QCOMPARE(f.events.last(), QStringLiteral("finished"));
}

void TestSearchBatch::endOfTheWalkEndsTheBatch()
{
    BatchFixture f;
    // A Stopped result from the second press ends the batch at once, just as reaching the end of
    // the records would.
    f.results = {BatchPress::Moved, BatchPress::Stopped};
    f.batch.start(5, 500);
    f.run(5000);
    QCOMPARE(f.pressedAt, QList<qint64>({0, 500}));
    QCOMPARE(f.events.count(QStringLiteral("finished")), 1);
}

void TestSearchBatch::aHeldBatchWaitsForAFullPauseAfterwards()
{
    BatchFixture f;
    f.batch.start(3, 1000);
    f.run(400);
    f.held = true; // a box opens 400 ms after the first press
    f.run(3000);
    QCOMPARE(f.pressedAt.size(), 1);
    f.held = false; // closed at 3400 ms, seen closed by the tick at 3450 ms
    f.run(1000);
    QCOMPARE(f.pressedAt.size(), 1);
    // 3450 + 1000 ms is 4450. The tick at 4400 was only 950 ms in, so this tick makes the second
    // press.
    f.run(50);
    QCOMPARE(f.pressedAt, QList<qint64>({0, 4450}));
}

void TestSearchBatch::aPressThatHoldsItselfIsNotRepeated()
{
    // A box shown by a press runs its own event loop; the timer ticks in it.
    BatchFixture f;
    // The nested run moves the clock 5000 ms while the first press is still under way. The ticks
    // inside it must not start a second press.
    f.duringPress = [&] {
        f.held = true;
        f.run(5000);
        f.held = false;
    };
    f.batch.start(2, 1000);
    // The press made inside start notes 0 because it records the time before its nested run.
    QCOMPARE(f.pressedAt, QList<qint64>({0}));
    // The pause counts from the end of the press, when the box closed.
    f.run(950);
    QCOMPARE(f.pressedAt.size(), 1);
    f.run(50);
    QCOMPARE(f.pressedAt.size(), 2);
}

void TestSearchBatch::clockSetBackDoesNotStallTheBatch()
{
    BatchFixture f;
    f.batch.start(2, 500);
    // Setting the clock back an hour makes the time since the press negative. The second press is
    // still expected within the next eleven ticks instead of after the hour has been made up.
    f.clock.advanceMs(-3600 * 1000);
    f.run(550);
    QCOMPARE(f.pressedAt.size(), 2);
}

void TestSearchBatch::startIsRefused_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("alreadyRunning");
    QTest::newRow("no records") << 0 << false;
    QTest::newRow("negative count") << -3 << false;
    QTest::newRow("a batch runs") << 2 << true;
}

void TestSearchBatch::startIsRefused()
{
    QFETCH(int, count);
    QFETCH(bool, alreadyRunning);
    BatchFixture f;
    if (alreadyRunning)
        QVERIFY(f.batch.start(3, 1000));
    // When a batch is already running this counts its first press, so the refused start must add
    // none.
    const int before = int(f.pressedAt.size());
    QVERIFY(!f.batch.start(count, 0));
    QCOMPARE(f.pressedAt.size(), before);
    QCOMPARE(f.batch.running(), alreadyRunning);
    if (alreadyRunning)
        QCOMPARE(f.batch.count(), 3);
}

void TestSearchBatch::anotherBatchCanFollow()
{
    BatchFixture f;
    // A count of 1 with no pause finishes inside start itself.
    f.batch.start(1, 0);
    QVERIFY(!f.batch.running());
    QVERIFY(f.batch.start(2, 0));
    // The new batch's immediate press has already happened, so step is 1. One more tick brings the
    // presses to 1 + 2 = 3.
    QCOMPARE(f.batch.step(), 1);
    f.run(50);
    QCOMPARE(f.pressedAt.size(), 3);
    QVERIFY(!f.batch.running());
}

QTEST_GUILESS_MAIN(TestSearchBatch)
#include "test_search_batch.moc"
