// The running copy's channel under a flood: connections that never send,
// half messages, oversized messages and garbage, while searching goes on in
// the same event loop. Every command a second copy sends must arrive once.
#include "data/RecordStore.h"
#include "data/StoreRecordSource.h"
#include "merge/SearchMerge.h"
#include "platform/LocalInstanceChannel.h"

#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <vector>

using namespace qv;
using namespace std::chrono_literals;

namespace {

const QString kUser = QStringLiteral("flood");
const QString kApp = QStringLiteral("Quorvel - quorvel");

enum Flood : int {
    Idle = 1,      // connects and never sends
    Half = 2,      // sends part of a command and stops
    Oversized = 4, // sends more than a message may hold, no line end
    Garbage = 8,   // sends a line that is no command
};

// What one copy of the sender did: the commands taken, in order.
struct SendLog {
    QList<InstanceCommand> sent;
    int refused = 0;
};

// Opens the flood connections of one round from the sending thread. Idle and
// half-written ones stay open, as a hung client's would.
void floodRound(const QString& socketPath, int kinds,
                std::vector<std::unique_ptr<QLocalSocket>>& held)
{
    auto open = [&] {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketPath);
        socket->waitForConnected(1000);
        return socket;
    };
    if (kinds & Idle)
        held.push_back(open());
    if (kinds & Half) {
        held.push_back(open());
        held.back()->write("load /half/writ");
        held.back()->waitForBytesWritten(1000);
    }
    if (kinds & Oversized) {
        auto socket = open();
        socket->write(QByteArray(3 * kMaxInstanceMessage, 'x'));
        socket->waitForBytesWritten(1000);
        held.push_back(std::move(socket));
    }
    if (kinds & Garbage) {
        auto socket = open();
        socket->write("remove everything\n");
        socket->waitForBytesWritten(1000);
        held.push_back(std::move(socket));
    }
}

} // namespace

class TestChannelFlood : public QObject {
    Q_OBJECT

private slots:
    void everyCommandArrivesOnce_data();
    void everyCommandArrivesOnce();
};

void TestChannelFlood::everyCommandArrivesOnce_data()
{
    QTest::addColumn<int>("kinds");
    QTest::newRow("connections that never send") << int(Idle);
    QTest::newRow("half messages") << int(Half);
    QTest::newRow("oversized messages") << int(Oversized);
    QTest::newRow("garbage lines") << int(Garbage);
    QTest::newRow("all at once") << int(Idle | Half | Oversized | Garbage);
}

void TestChannelFlood::everyCommandArrivesOnce()
{
    QFETCH(int, kinds);
    QTemporaryDir dir;
    LocalInstanceChannel running(dir.path(), kUser, kApp);
    QVERIFY(running.acquire());
    QList<InstanceCommand> received;
    connect(&running, &InstanceChannel::commandReceived, this,
            [&](const InstanceCommand& command) { received << command; });

    // The user keeps searching: a merge on every pass of the event loop.
    RecordStore store;
    store.loadFileBytes("name,town\r\nJos\xC3\xA9,M\xC3\xBCnchen\r\n");
    StoreRecordSource table(store);
    MergeOptions options;
    options.defaultUrl = QStringLiteral("http://www.google.com/search?q=");
    int searches = 0;
    QTimer searching;
    connect(&searching, &QTimer::timeout, this, [&] {
        if (!MergeSearchString(QStringLiteral("<Field1> <Field2>"), table, options, false)
                 .strMergedURL.isEmpty())
            ++searches;
    });
    searching.start(0);

    // A second copy sends numbered commands, the flood around each of them.
    constexpr int kCommands = 40;
    const QString socketPath = running.socketPath();
    const QString folder = dir.path();
    auto sender = std::async(std::launch::async, [=] {
        SendLog log;
        std::vector<std::unique_ptr<QLocalSocket>> held;
        LocalInstanceChannel second(folder, kUser, kApp);
        for (int i = 0; i < kCommands; ++i) {
            floodRound(socketPath, kinds, held);
            const InstanceCommand command(InstanceCommand::Kind::Load,
                                          QStringLiteral("/data/file-%1.csv").arg(i));
            if (second.send(command, 3000))
                log.sent << command;
            else
                ++log.refused;
        }
        return log;
    });
    QVERIFY(
        QTest::qWaitFor([&] { return sender.wait_for(0ms) == std::future_status::ready; }, 180000));
    const SendLog log = sender.get();
    QTest::qWait(50); // anything sent twice would show now
    searching.stop();

    QCOMPARE(log.refused, 0);
    QCOMPARE(log.sent.size(), kCommands);
    QCOMPARE(received, log.sent);
    QVERIFY(searches > 0);
}

QTEST_GUILESS_MAIN(TestChannelFlood)
#include "test_channel_flood.moc"
