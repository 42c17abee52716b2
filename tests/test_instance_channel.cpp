/*
 * Tests LocalInstanceChannel, which keeps one running copy per user and program. The first copy
 * calls acquire, which claims a lock file and listens on a local socket. A later copy's acquire
 * fails, and that copy passes a command to the running one with send; the running copy then emits
 * commandReceived. Commands travel as single newline-ended lines ("show", "next" with an optional
 * count and pause, "load" with an absolute path). Each good line is answered with "ok\n", and bad
 * input closes the connection. init gives every test a fresh temporary directory. main can instead
 * act as a copy that crashes while holding the claim.
 */
#include "platform/LocalInstanceChannel.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <future>
#include <unistd.h>

using namespace qv;
using namespace std::chrono_literals;

// Lets QSignalSpy store InstanceCommand arguments and lets value<InstanceCommand>() read them
// back.
Q_DECLARE_METATYPE(qv::InstanceCommand)

namespace {

// When this is the first argument, main plays the crashing copy instead of running the tests.
const char* const kCrashOption = "--crash-holding-the-claim";
const QString kUser = QStringLiteral("alice");
const QString kApp = QStringLiteral("Quorvel - quorvel");

// Sends from another thread, as a second process would, while this thread's
// event loop lets the running copy answer.
bool sendFromAnotherThread(LocalInstanceChannel& channel,
                           const InstanceCommand& command = InstanceCommand(), int timeoutMs = 5000)
{
    // send blocks until the reply or its timeout. The running channel in the same test needs this
    // thread's event loop to accept and answer, so send runs on another thread. A future from
    // std::async waits for its task when destroyed, so the captured channel reference outlives the
    // call even on timeout.
    auto sent = std::async(std::launch::async, [&channel, command, timeoutMs] {
        return channel.send(command, timeoutMs);
    });
    // Polls the future while qWaitFor spins the event loop. Two seconds beyond send's own timeout
    // are allowed before giving up.
    if (!QTest::qWaitFor([&] { return sent.wait_for(0ms) == std::future_status::ready; },
                         timeoutMs + 2000))
        return false;
    return sent.get();
}

// A raw client that writes bytes and collects what comes back until the
// running copy closes the connection or `waitMs` passes.
struct RawClient {
    QLocalSocket socket;
    // Everything read from the socket so far, accumulated across waits.
    QByteArray reply;

    bool connectTo(const QString& path)
    {
        socket.connectToServer(path);
        // connectToServer is asynchronous, so the event loop must spin until the state turns
        // connected, for at most two seconds.
        return QTest::qWaitFor([&] { return socket.state() == QLocalSocket::ConnectedState; },
                               2000);
    }
    void write(const QByteArray& bytes)
    {
        socket.write(bytes);
        // Pushes the bytes out at once, so the test does not depend on a later event-loop pass to
        // send them.
        socket.flush();
    }
    // True when the other side closed the connection.
    bool waitForClose(int waitMs = 2000)
    {
        const bool closed = QTest::qWaitFor(
            [&] {
                // Reads inside the loop as well as after it, so bytes that arrive just before the
                // close are kept in reply.
                reply += socket.readAll();
                return socket.state() == QLocalSocket::UnconnectedState;
            },
            waitMs);
        reply += socket.readAll();
        return closed;
    }
};

} // namespace

class TestInstanceChannel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void parse_data();
    void parse();
    void encodeParsesBack_data();
    void encodeParsesBack();
    void nextBatch_data();
    void nextBatch();
    void batchEncodesAndParsesBack_data();
    void batchEncodesAndParsesBack();
    void namesHoldUserAndProgram();
    void secondCopyIsRefused();
    void otherUserOrProgramIsAnotherCopy();
    void showReachesTheRunningCopy();
    void everyCommandCrossesTheSocket();
    void sendWithoutRunningCopyFails();
    void claimEndsWithTheChannel();
    void socketIsPrivate();
    void badMessagesAreIgnored_data();
    void badMessagesAreIgnored();
    void messageInPiecesAndSeveralMessages();
    void idleConnectionIsClosed();
    void handlerMayWaitWhileTheSenderHangsUp();
    void crashedCopyIsTakenOver();

private:
    // Recreated in init, so no lock or socket survives from one test slot into the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Every channel made here shares m_dir, so two channels compete for the same claim unless user
    // or app differ.
    std::unique_ptr<LocalInstanceChannel> channel(const QString& user = kUser,
                                                  const QString& app = kApp)
    {
        return std::make_unique<LocalInstanceChannel>(m_dir->path(), user, app);
    }
};

void TestInstanceChannel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestInstanceChannel::parse_data()
{
    using Kind = InstanceCommand::Kind;
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    // The kinds travel as int because the data column is int. parse casts them back to
    // InstanceCommand::Kind.
    const int show = int(Kind::Show), next = int(Kind::Next), load = int(Kind::Load);
    QTest::newRow("show") << QByteArray("show") << true << show << QString();
    QTest::newRow("next") << QByteArray("next") << true << next << QString();
    QTest::newRow("load") << QByteArray("load /data/list.csv") << true << load
                          << QStringLiteral("/data/list.csv");
    // Everything after "load " is the path, taken byte for byte, including inner and trailing
    // spaces.
    QTest::newRow("load, spaces kept") << QByteArray("load /my data/a  b.csv ") << true << load
                                       << QStringLiteral("/my data/a  b.csv ");
    QTest::newRow("load, UTF-8 path") << QByteArray("load /d/\xC3\xA9t\xC3\xA9.csv") << true << load
                                      << QStringLiteral("/d/\u00E9t\u00E9.csv");
    // Lines that fail: an empty line, a wrong case, any extra or leading space, a carriage return,
    // a NUL, invalid UTF-8 and an unknown word. Also a load whose path is missing, empty, relative
    // or holds a tab, and any line of kMaxInstanceMessage bytes or more.
    QTest::newRow("empty") << QByteArray() << false << 0 << QString();
    QTest::newRow("capitals") << QByteArray("SHOW") << false << 0 << QString();
    QTest::newRow("trailing space") << QByteArray("show ") << false << 0 << QString();
    QTest::newRow("argument") << QByteArray("show now") << false << 0 << QString();
    QTest::newRow("argument to next") << QByteArray("next soon") << false << 0 << QString();
    QTest::newRow("leading space") << QByteArray(" show") << false << 0 << QString();
    QTest::newRow("carriage return") << QByteArray("show\r") << false << 0 << QString();
    QTest::newRow("NUL inside") << QByteArray("sh\0ow", 5) << false << 0 << QString();
    QTest::newRow("invalid UTF-8") << QByteArray("show\xFF") << false << 0 << QString();
    QTest::newRow("unknown command") << QByteArray("previous") << false << 0 << QString();
    QTest::newRow("load without path") << QByteArray("load") << false << 0 << QString();
    QTest::newRow("load, empty path") << QByteArray("load ") << false << 0 << QString();
    QTest::newRow("load, relative path") << QByteArray("load list.csv") << false << 0 << QString();
    QTest::newRow("load, tab in path") << QByteArray("load /a\tb") << false << 0 << QString();
    QTest::newRow("too long") << QByteArray(kMaxInstanceMessage, 'a') << false << 0 << QString();
    QTest::newRow("load too long")
        << QByteArray("load /") + QByteArray(kMaxInstanceMessage, 'a') << false << 0 << QString();
}

void TestInstanceChannel::parse()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, known);
    QFETCH(int, kind);
    QFETCH(QString, path);
    // ParseInstanceCommand takes the line without its newline, and an empty optional means the
    // line is refused.
    const std::optional<InstanceCommand> command = ParseInstanceCommand(line);
    QCOMPARE(command.has_value(), known);
    if (known)
        QCOMPARE(*command, InstanceCommand(InstanceCommand::Kind(kind), path));
}

void TestInstanceChannel::encodeParsesBack_data()
{
    using Kind = InstanceCommand::Kind;
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("message");
    QTest::newRow("show") << int(Kind::Show) << QString() << QByteArray("show\n");
    QTest::newRow("next") << int(Kind::Next) << QString() << QByteArray("next\n");
    QTest::newRow("load") << int(Kind::Load) << QStringLiteral("/d/\u00E9 x.csv")
                          << QByteArray("load /d/\xC3\xA9 x.csv\n");
}

void TestInstanceChannel::encodeParsesBack()
{
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(QByteArray, message);
    const InstanceCommand command(InstanceCommand::Kind(kind), path);
    QCOMPARE(EncodeInstanceCommand(command), message);
    // chopped(1) drops the '\n' that EncodeInstanceCommand appends, because the parser expects the
    // bare line.
    QCOMPARE(ParseInstanceCommand(message.chopped(1)), std::optional<InstanceCommand>(command));
}

void TestInstanceChannel::nextBatch_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pauseMs");
    // A batch "next" takes a count from 1 to 100 and an optional pause from 0 to 60000 ms. When
    // the pause is left out, the command compares equal to nextBatch(count, -1).
    QTest::newRow("count") << QByteArray("next 3") << true << 3 << -1;
    QTest::newRow("count and pause") << QByteArray("next 3 500") << true << 3 << 500;
    QTest::newRow("largest") << QByteArray("next 100 60000") << true << 100 << 60000;
    QTest::newRow("one, no pause") << QByteArray("next 1 0") << true << 1 << 0;
    // For refused rows the count and pause columns are never read, because the comparison runs
    // only when known is true.
    QTest::newRow("zero records") << QByteArray("next 0") << false << 0 << 0;
    QTest::newRow("too many") << QByteArray("next 101") << false << 0 << 0;
    QTest::newRow("pause too long") << QByteArray("next 3 60001") << false << 0 << 0;
    QTest::newRow("negative") << QByteArray("next -3") << false << 0 << 0;
    QTest::newRow("plus sign") << QByteArray("next +3") << false << 0 << 0;
    QTest::newRow("seconds with a point") << QByteArray("next 3 0.5") << false << 0 << 0;
    QTest::newRow("huge number") << QByteArray("next 99999999999999999999") << false << 0 << 0;
    QTest::newRow("two spaces") << QByteArray("next  3") << false << 0 << 0;
    QTest::newRow("trailing space") << QByteArray("next 3 ") << false << 0 << 0;
    QTest::newRow("third argument") << QByteArray("next 3 500 1") << false << 0 << 0;
    QTest::newRow("empty argument") << QByteArray("next ") << false << 0 << 0;
    QTest::newRow("hex") << QByteArray("next 0x3") << false << 0 << 0;
    // A number is written one way only, so a command encodes back to its line.
    QTest::newRow("leading zero in the count") << QByteArray("next 007") << false << 0 << 0;
    QTest::newRow("leading zero in the pause") << QByteArray("next 3 0500") << false << 0 << 0;
    // Only ASCII digits count, so a digit from another script is refused.
    QTest::newRow("Arabic-Indic digit") << QByteArray("next \xD9\xA3") << false << 0 << 0;
}

void TestInstanceChannel::nextBatch()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, known);
    QFETCH(int, count);
    QFETCH(int, pauseMs);
    const std::optional<InstanceCommand> command = ParseInstanceCommand(line);
    QCOMPARE(command.has_value(), known);
    if (known)
        QCOMPARE(*command, InstanceCommand::nextBatch(count, pauseMs));
}

void TestInstanceChannel::batchEncodesAndParsesBack_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<QByteArray>("message");
    // A count of 0 with pause -1 encodes as the bare "next", the same line a single press sends.
    QTest::newRow("one press, as the hot key") << 0 << -1 << QByteArray("next\n");
    QTest::newRow("stored pause") << 5 << -1 << QByteArray("next 5\n");
    QTest::newRow("half a second") << 3 << 500 << QByteArray("next 3 500\n");
    QTest::newRow("no pause") << 2 << 0 << QByteArray("next 2 0\n");
}

void TestInstanceChannel::batchEncodesAndParsesBack()
{
    QFETCH(int, count);
    QFETCH(int, pauseMs);
    QFETCH(QByteArray, message);
    const InstanceCommand command = InstanceCommand::nextBatch(count, pauseMs);
    QCOMPARE(EncodeInstanceCommand(command), message);
    const std::optional<InstanceCommand> back = ParseInstanceCommand(message.chopped(1));
    QVERIFY(back);
    QCOMPARE(back->count, count);
    // The pause is checked only for real batches, because a bare "next" carries no pause to
    // round-trip.
    if (count > 0)
        QCOMPARE(back->pauseMs, pauseMs);
}

void TestInstanceChannel::namesHoldUserAndProgram()
{
    const auto c = channel();
    const QString name = QFileInfo(c->socketPath()).fileName();
    // Spaces in the program name become underscores, so "X - y" appears as "X_-_y" in the socket
    // name.
    QVERIFY2(name.startsWith(QLatin1String("alice-Quorvel_-_quorvel-")), qPrintable(name));
    QVERIFY(name.endsWith(QLatin1String(".socket")));
    // The lock name is the socket name with its 7-character ".socket" ending swapped for ".lock".
    // Both files therefore share one base.
    QCOMPARE(QFileInfo(c->lockPath()).fileName(), name.chopped(7) + QStringLiteral(".lock"));

    // Long or odd names stay short and apart.
    const QString longApp = QStringLiteral("Quorvel - ") + QString(200, u'x');
    // A 200-character program name still yields a base under 70 characters. One more trailing
    // character must still give a different base, or two programs would share a claim.
    const QString a = InstanceBaseName(kUser, longApp);
    const QString b = InstanceBaseName(kUser, longApp + u'y');
    QVERIFY(a.size() < 70);
    QVERIFY(a != b);
    // '/' never survives into the base, so a user or program name cannot point the files outside
    // the directory.
    QVERIFY(!InstanceBaseName(QStringLiteral("a/b"), QStringLiteral("../x")).contains(u'/'));
    QVERIFY(!CurrentUserName().isEmpty());
}

void TestInstanceChannel::secondCopyIsRefused()
{
    const auto first = channel();
    const auto second = channel();
    QVERIFY(first->acquire());
    QVERIFY(first->listening());
    // A second acquire by the holder still returns true.
    QVERIFY(first->acquire()); // asking again changes nothing
    QVERIFY(!second->acquire());
    QVERIFY(!second->listening());
}

void TestInstanceChannel::otherUserOrProgramIsAnotherCopy()
{
    const auto first = channel();
    // A different user or a different program name gives different file names, so all three claims
    // succeed side by side.
    const auto otherUser = channel(QStringLiteral("bob"));
    const auto otherFolder = channel(kUser, QStringLiteral("Quorvel - tools"));
    QVERIFY(first->acquire());
    QVERIFY(otherUser->acquire());
    QVERIFY(otherFolder->acquire());
}

void TestInstanceChannel::showReachesTheRunningCopy()
{
    const auto running = channel();
    const auto second = channel();
    QVERIFY(running->acquire());
    QVERIFY(!second->acquire());
    // The spy is attached before any send, so no emission can be missed.
    QSignalSpy received(running.get(), &InstanceChannel::commandReceived);

    QVERIFY(sendFromAnotherThread(*second));
    QTRY_COMPARE(received.size(), 1);
    // A default-constructed InstanceCommand is a Show, and that is what the running copy receives.
    QCOMPARE(received[0][0].value<InstanceCommand>().kind, InstanceCommand::Kind::Show);

    // And again: the running copy keeps listening.
    QVERIFY(sendFromAnotherThread(*second));
    QTRY_COMPARE(received.size(), 2);
}

void TestInstanceChannel::everyCommandCrossesTheSocket()
{
    const auto running = channel();
    QVERIFY(running->acquire());
    QSignalSpy received(running.get(), &InstanceChannel::commandReceived);
    const InstanceCommand sent[] = {
        InstanceCommand(InstanceCommand::Kind::Next),
        InstanceCommand(InstanceCommand::Kind::Load, QStringLiteral("/tmp/a b/\u00E9.csv"))};
    for (const InstanceCommand& command : sent) {
        // A fresh sender for each command, as each would be a separate second copy.
        const auto second = channel();
        QVERIFY(sendFromAnotherThread(*second, command));
    }
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received[0][0].value<InstanceCommand>(), sent[0]);
    QCOMPARE(received[1][0].value<InstanceCommand>(), sent[1]);
}

void TestInstanceChannel::sendWithoutRunningCopyFails()
{
    const auto lonely = channel();
    // With nobody listening, send fails within its 500 ms timeout instead of hanging.
    QVERIFY(!lonely->send(InstanceCommand(), 500));

    // The running copy does not send to itself.
    QVERIFY(lonely->acquire());
    QVERIFY(!lonely->send(InstanceCommand(), 500));
}

void TestInstanceChannel::claimEndsWithTheChannel()
{
    auto first = channel();
    QVERIFY(first->acquire());
    const QString lock = first->lockPath();
    const QString socket = first->socketPath();
    QVERIFY(QFile::exists(lock));
    QVERIFY(QFileInfo::exists(socket));
    // Destroying the channel removes both the lock file and the socket file, so a new channel can
    // claim at once.
    first.reset();
    QVERIFY(!QFile::exists(lock));
    QVERIFY(!QFileInfo::exists(socket));
    QVERIFY(channel()->acquire());
}

void TestInstanceChannel::socketIsPrivate()
{
    const auto running = channel();
    QVERIFY(running->acquire());
    // The socket must be writable by its owner and neither readable nor writable by group or
    // others.
    const QFile::Permissions perms = QFileInfo(running->socketPath()).permissions();
    QVERIFY(perms & QFile::WriteOwner);
    QVERIFY(
        !(perms & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
}

void TestInstanceChannel::badMessagesAreIgnored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("unknown command") << QByteArray("bogus\n");
    QTest::newRow("argument to show") << QByteArray("show please\n");
    QTest::newRow("relative load") << QByteArray("load list.csv\n");
    QTest::newRow("oversized load")
        << QByteArray("load /") + QByteArray(kMaxInstanceMessage, 'a') + "\n";
    QTest::newRow("invalid UTF-8") << QByteArray("\xFF\xFEshow\n");
    QTest::newRow("empty line") << QByteArray("\n");
    // Without a line end, a message is refused once its buffered length passes
    // kMaxInstanceMessage.
    QTest::newRow("oversized, no line end") << QByteArray(kMaxInstanceMessage + 10, 'a');
    QTest::newRow("oversized show")
        << QByteArray("show") + QByteArray(kMaxInstanceMessage, ' ') + "\n";
    // After the bad first line the connection is closed, so the valid "show" behind it in the same
    // write is never handled.
    QTest::newRow("bad line before a good one") << QByteArray("bogus\nshow\n");
}

void TestInstanceChannel::badMessagesAreIgnored()
{
    QFETCH(QByteArray, bytes);
    const auto running = channel();
    QVERIFY(running->acquire());
    QSignalSpy received(running.get(), &InstanceChannel::commandReceived);

    RawClient client;
    QVERIFY(client.connectTo(running->socketPath()));
    client.write(bytes);
    QVERIFY(client.waitForClose()); // the running copy hangs up
    // A refused message gets no "ok" or any other reply before the hang-up.
    QCOMPARE(client.reply, QByteArray());
    QCOMPARE(received.size(), 0);

    // It still serves the next copy.
    const auto second = channel();
    QVERIFY(sendFromAnotherThread(*second));
    QTRY_COMPARE(received.size(), 1);
}

void TestInstanceChannel::messageInPiecesAndSeveralMessages()
{
    const auto running = channel();
    QVERIFY(running->acquire());
    QSignalSpy received(running.get(), &InstanceChannel::commandReceived);

    RawClient client;
    QVERIFY(client.connectTo(running->socketPath()));
    // A partial line is buffered. The 50 ms pause shows that no command fires until the newline
    // arrives.
    client.write("sh");
    QTest::qWait(50);
    QCOMPARE(received.size(), 0);
    // Two lines in one write give two commands, and each one is answered with its own "ok\n".
    client.write("ow\nshow\n");
    QTRY_COMPARE(received.size(), 2);
    // QTRY_VERIFY re-evaluates the expression, so each retry appends newly arrived bytes to reply.
    QTRY_VERIFY((client.reply += client.socket.readAll()) == QByteArray("ok\nok\n"));
}

void TestInstanceChannel::idleConnectionIsClosed()
{
    const auto running = channel();
    // The idle timeout is set before acquire. The incomplete "sho" then leaves the connection idle
    // until the running copy closes it, well within the 3000 ms wait.
    running->setIdleTimeout(100);
    QVERIFY(running->acquire());
    RawClient client;
    QVERIFY(client.connectTo(running->socketPath()));
    client.write("sho");
    QVERIFY(client.waitForClose(3000));
}

// A command whose handler opens a modal box (a nested event loop) while the
// sending copy has already hung up: the connection goes away inside that
// loop, and the running copy carries on.
void TestInstanceChannel::handlerMayWaitWhileTheSenderHangsUp()
{
    const auto running = channel();
    QVERIFY(running->acquire());
    RawClient client;
    int handled = 0;
    // The handler drops the client and then spins a 300 ms nested loop. The disconnect is
    // therefore processed while the handler for that very connection is still running.
    connect(running.get(), &InstanceChannel::commandReceived, this, [&] {
        ++handled;
        client.socket.abort(); // the second copy has what it wanted and ends
        QTest::qWait(300);     // the modal box's loop
    });

    QVERIFY(client.connectTo(running->socketPath()));
    client.write("load /tmp/broken.csv\n");
    QTRY_COMPARE(handled, 1);
    // Gives any cleanup deferred past the handler time to run before the next copy connects.
    QTest::qWait(100);

    const auto second = channel();
    QVERIFY(sendFromAnotherThread(*second));
    QTRY_COMPARE(handled, 2);
}

void TestInstanceChannel::crashedCopyIsTakenOver()
{
    // A copy that holds the claim and dies without letting go.
    QProcess crashed;
    // Starts this same executable with the crash option. The directory, user and program match
    // channel(), so the child claims the very names this test then checks.
    crashed.start(QCoreApplication::applicationFilePath(),
                  {QLatin1String(kCrashOption), m_dir->path(), kUser, kApp});
    QVERIFY(crashed.waitForFinished(10000));
    // A crash exit shows that the child got past its claim and killed itself. An exit code of 2 or
    // 3 would be a normal exit instead.
    QCOMPARE(crashed.exitStatus(), QProcess::CrashExit);

    const auto next = channel();
    // The dead copy left both files behind, yet acquire still succeeds on them.
    QVERIFY(QFile::exists(next->lockPath()));
    QVERIFY(QFileInfo::exists(next->socketPath()));
    QVERIFY(next->acquire());
    QVERIFY(next->listening());
    qint64 pid = 0;
    QString host, app;
    QLockFile probe(next->lockPath());
    // QLockFile::getLockInfo reads the owner recorded in the lock file. Its pid matching this
    // process shows the stale claim was taken over and rewritten.
    QVERIFY(probe.getLockInfo(&pid, &host, &app));
    QCOMPARE(pid, qint64(::getpid()));

    QSignalSpy received(next.get(), &InstanceChannel::commandReceived);
    const auto second = channel();
    QVERIFY(!second->acquire());
    QVERIFY(sendFromAnotherThread(*second));
    QTRY_COMPARE(received.size(), 1);
}

int main(int argc, char** argv)
{
    // Five arguments: the program, the option, the directory, the user and the program name.
    if (argc == 5 && qstrcmp(argv[1], kCrashOption) == 0) {
        QCoreApplication app(argc, argv);
        LocalInstanceChannel claim(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                   QString::fromLocal8Bit(argv[4]));
        // A failed claim returns 2, which is a normal exit, so the parent's CrashExit check fails
        // instead of passing by accident.
        if (!claim.acquire() || !claim.listening())
            return 2;
        ::kill(::getpid(), SIGKILL);
        return 3;
    }
    // The normal path: QTEST_SET_MAIN_SOURCE_PATH and qExec replace the usual test main, which
    // this file cannot use because of the crash branch above.
    QCoreApplication app(argc, argv);
    TestInstanceChannel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_instance_channel.moc"
