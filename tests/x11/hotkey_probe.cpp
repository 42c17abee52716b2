// A small X client for the hot-key test. It grabs keys through the
// program's X11 grabber as its standard input tells it and reports every
// press on its standard output, one line each:
//   in:  "register ID MODIFIERS VIRTUAL_KEY", "unregister ID", "quit"
//   out: "ready x11" (or "ready none"), "register ID ok|refused",
//        "unregister ID done", "pressed ID"
// With "--window TITLE" it only shows an empty window with that title, for
// another client to hold the focus.
#include "platform/X11HotKeyGrabber.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void run(qv::X11HotKeyGrabber& grabber, const QString& line)
{
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.value(0) == QLatin1String("register") && words.size() == 4) {
        const bool ok =
            grabber.registerHotKey(words[1].toInt(), words[2].toInt(), words[3].toInt());
        say(QStringLiteral("register %1 %2").arg(words[1], ok ? "ok" : "refused"));
    } else if (words.value(0) == QLatin1String("unregister") && words.size() == 2) {
        grabber.unregisterHotKey(words[1].toInt());
        say(QStringLiteral("unregister %1 done").arg(words[1]));
    } else if (words.value(0) == QLatin1String("quit")) {
        QCoreApplication::quit();
    } else if (!words.isEmpty()) {
        say(QStringLiteral("unknown %1").arg(line));
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--window")) {
        QWidget window;
        window.setWindowTitle(args.value(2));
        window.resize(240, 120);
        window.show();
        return app.exec();
    }

    qv::X11HotKeyGrabber grabber;
    grabber.setHandler([](int id) { say(QStringLiteral("pressed %1").arg(id)); });

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, n);
        qsizetype end;
        while ((end = pending.indexOf('\n')) >= 0) {
            run(grabber, QString::fromUtf8(pending.left(end)));
            pending.remove(0, end + 1);
        }
    });
    say(grabber.available() ? QStringLiteral("ready x11") : QStringLiteral("ready none"));
    return app.exec();
}
