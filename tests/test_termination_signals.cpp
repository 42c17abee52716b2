/*
 * Checks that PosixTerminationSignals turns SIGTERM, SIGINT and SIGHUP into terminateRequested.
 * The signal is emitted later from the event loop, not inside the signal handler. Only one
 * instance may hold the handlers at a time; when it is destroyed the signals are freed and any
 * handler installed before it is put back. Signals raised one after another arrive in that order,
 * and a receiver may destroy the object inside the slot without getting a second emission.
 */
#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <memory>

using namespace qv;

namespace {

// Written from a signal handler, which is why it is a volatile sig_atomic_t;
// earlierHandlersComeBack reads it to see whether the earlier handler ran.
volatile std::sig_atomic_t g_earlierHandlerRan = 0;

extern "C" void earlierHandler(int)
{
    g_earlierHandlerRan = 1;
}

} // namespace

class TestTerminationSignals : public QObject {
    Q_OBJECT

private slots:
    void signalReachesTheEventLoop_data();
    void signalReachesTheEventLoop();
    void severalSignalsInOrder();
    void onlyOneOwnerAtATime();
    void earlierHandlersComeBack();
    void receiverMayEndTheProgram();
};

void TestTerminationSignals::signalReachesTheEventLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void TestTerminationSignals::signalReachesTheEventLoop()
{
    QFETCH(int, signalNumber);
    PosixTerminationSignals termination;
    // installed() must be true here, which depends on every earlier test's instance having been
    // destroyed at the end of its scope.
    QVERIFY(termination.installed());
    QSignalSpy requested(&termination, &TerminationSignals::terminateRequested);
    QVERIFY(::raise(signalNumber) == 0);
    QCOMPARE(requested.size(), 0); // not inside the handler: in the event loop
    // QTRY_COMPARE spins the event loop until the queued emission arrives or its timeout passes.
    QTRY_COMPARE(requested.size(), 1);
    QCOMPARE(requested[0][0].toInt(), signalNumber);
}

void TestTerminationSignals::severalSignalsInOrder()
{
    PosixTerminationSignals termination;
    QSignalSpy requested(&termination, &TerminationSignals::terminateRequested);
    ::raise(SIGINT);
    ::raise(SIGTERM);
    QTRY_COMPARE(requested.size(), 2);
    QCOMPARE(requested[0][0].toInt(), int(SIGINT));
    QCOMPARE(requested[1][0].toInt(), int(SIGTERM));
}

void TestTerminationSignals::onlyOneOwnerAtATime()
{
    {
        PosixTerminationSignals first;
        PosixTerminationSignals second;
        QVERIFY(first.installed());
        // The second instance finds the handlers already taken, reports that it is not installed
        // and never receives the signal.
        QVERIFY(!second.installed());
        QSignalSpy toFirst(&first, &TerminationSignals::terminateRequested);
        QSignalSpy toSecond(&second, &TerminationSignals::terminateRequested);
        ::raise(SIGTERM);
        QTRY_COMPARE(toFirst.size(), 1);
        QCOMPARE(toSecond.size(), 0);
    }
    PosixTerminationSignals later; // free again once the owner is gone
    QVERIFY(later.installed());
}

void TestTerminationSignals::earlierHandlersComeBack()
{
    struct sigaction earlier {};
    earlier.sa_handler = earlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved {};
    // Installs a plain SIGHUP handler first and keeps the action it replaces, which is restored at
    // the end so later tests start as before.
    QCOMPARE(::sigaction(SIGHUP, &earlier, &saved), 0);

    {
        PosixTerminationSignals termination;
        QSignalSpy requested(&termination, &TerminationSignals::terminateRequested);
        ::raise(SIGHUP);
        QTRY_COMPARE(requested.size(), 1);
        // While the object lives, its handler replaces the earlier one, which must not run.
        QCOMPARE(int(g_earlierHandlerRan), 0);
    }
    ::raise(SIGHUP);
    // After destruction the earlier handler is back and runs synchronously inside raise, so no
    // waiting is needed.
    QCOMPARE(int(g_earlierHandlerRan), 1);
    ::sigaction(SIGHUP, &saved, nullptr);
}

void TestTerminationSignals::receiverMayEndTheProgram()
{
    auto termination = std::make_unique<PosixTerminationSignals>();
    int calls = 0;
    connect(termination.get(), &TerminationSignals::terminateRequested, this, [&] {
        ++calls;
        termination.reset(); // the orderly close takes everything down
    });
    ::raise(SIGTERM);
    ::raise(SIGTERM);
    // Both SIGTERMs are raised before the loop runs; the first emission resets the object, and the
    // short wait gives a second emission time to arrive, which must not happen.
    QTRY_VERIFY(!termination);
    QTest::qWait(20);
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "test_termination_signals.moc"
