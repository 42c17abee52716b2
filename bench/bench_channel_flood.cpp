// A key press in the search box answers within 100 ms while another client
// floods the instance channel: connections that never send, half messages,
// oversized messages and garbage, without pause. The main window offscreen,
// with a loaded table and the channel listening in the same event loop.
//
// Usage: bench_channel_flood [PRESSES]   (default 300)
// Prints the median, the 99th percentile and the longest time from a key
// press being queued to the search box handling it, and the flood's size.

#include "fakes/TestPlatform.h"
#include "platform/LocalInstanceChannel.h"
#include "ui/MainProgram.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Opens connections of every hostile kind until told to stop; keeps the
// idle and half-written ones open a while, as hung clients would.
void flood(const QString& socketPath, std::atomic<bool>& stop, std::atomic<long>& opened)
{
    std::vector<std::unique_ptr<QLocalSocket>> held;
    int round = 0;
    while (!stop) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(socketPath);
        if (!socket->waitForConnected(200))
            continue;
        ++opened;
        switch (round++ % 4) {
        case 0:
            break; // never sends
        case 1:
            socket->write("load /half/writ");
            break;
        case 2:
            socket->write(QByteArray(3 * qv::kMaxInstanceMessage, 'x'));
            break;
        default:
            socket->write("remove everything\n");
            break;
        }
        socket->waitForBytesWritten(200);
        held.push_back(std::move(socket));
        if (held.size() > 64)
            held.erase(held.begin());
    }
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The flooding thread's sockets have no event loop; their warnings are noise.
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    QApplication app(argc, argv);
    const int presses = argc > 1 ? std::max(10, std::atoi(argv[1])) : 300;

    QTemporaryDir dir;
    qv::TestPlatform test;
    test.desk.exePath = dir.filePath(QStringLiteral("quorvel"));
    test.store.write(QStringLiteral("Quorvel - ") + QFileInfo(dir.path()).fileName(),
                     QStringLiteral("Options"), QStringLiteral("SplashScreen"),
                     QStringLiteral("False"));
    qv::MainProgram program(test.platform);
    program.Form_Load();
    program.window().show();
    QByteArray table;
    for (int r = 1; r <= 100000; ++r)
        table += "r" + QByteArray::number(r) + ",Company " + QByteArray::number(r) + "\r\n";
    QFile data(dir.filePath(QStringLiteral("data.csv")));
    if (!data.open(QIODevice::WriteOnly) || data.write(table) != table.size())
        return 1;
    data.close();
    program.dataFiles().udmLoadCSVFileSuccessful(data.fileName(), false);

    qv::LocalInstanceChannel channel(dir.path(), QStringLiteral("bench"), QStringLiteral("flood"));
    if (!channel.acquire())
        return 1;
    std::atomic<bool> stop{false};
    std::atomic<long> opened{0};
    std::thread flooder(flood, channel.socketPath(), std::ref(stop), std::ref(opened));

    QLineEdit* box = program.window().findChild<QLineEdit*>(QStringLiteral("txtSearch"));
    if (!box)
        return 1;
    // The time from a press being queued to the window's thread handling it:
    // the key event itself is handled at once when its turn comes, so the
    // wait in the queue is what a flood could stretch.
    std::vector<double> millis;
    QElapsedTimer clock;
    for (int i = 0; i < presses; ++i) {
        bool handled = false;
        clock.start();
        QMetaObject::invokeMethod(
            box,
            [&] {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
                QApplication::sendEvent(box, &press);
                handled = true;
            },
            Qt::QueuedConnection);
        while (!handled && clock.elapsed() < 2000)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        millis.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (box->text().size() > 50)
            box->clear();
        QThread::msleep(5);
        QApplication::processEvents();
    }
    stop = true;
    flooder.join();

    std::sort(millis.begin(), millis.end());
    const double median = millis[millis.size() / 2];
    const double p99 = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    std::printf("key press answered: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms "
                "(target 100 ms); %ld flood connections\n",
                median, p99, millis.back(), opened.load());
    return millis.back() <= 100.0 ? 0 : 2;
}
