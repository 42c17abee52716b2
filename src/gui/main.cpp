#include "app/CommandLine.h"
#include "app/SessionStart.h"
#include "errors/UnexpectedFailure.h"
#include "options/HotKeys.h"
#include "platform/DesktopUrlOpener.h"
#include "platform/DisplayCheck.h"
#include "platform/FileLayer.h"
#include "platform/LocalInstanceChannel.h"
#include "platform/ModalRunner.h"
#include "platform/Platform.h"
#include "platform/PortalHotKeyGrabber.h"
#include "platform/QtClipboard.h"
#include "platform/QtDesktopInfo.h"
#include "platform/SettingsStore.h"
#include "platform/TerminationSignals.h"
#include "platform/X11HotKeyGrabber.h"
#include "ui/MainProgram.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTableView>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// An exception that escapes an event handler is an unexpected failure: it is
// reported, logged, and the program ends without saving.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    qv::ErrorReports* reports = nullptr;

    bool notify(QObject* receiver, QEvent* event) override
    {
        return qv::DeliverGuarded([&] { return QApplication::notify(receiver, event); },
                                  [this](const qv::UnexpectedFailure& failure) {
                                      if (reports)
                                          reports->ReportUnexpectedFailure(failure);
                                  });
    }
};

// For the start-up benchmark: report the time to the grid's first paint after
// the first activation (which loads the last data file) on standard error,
// then end.
class FirstPaintProbe : public QObject {
public:
    FirstPaintProbe(qv::MainProgram& program, QTableView& grid, QElapsedTimer& clock)
        : m_program(program), m_grid(grid), m_clock(clock)
    {
        connect(&program, &qv::MainProgram::activated, this, [this] {
            m_activated = true;
            m_grid.viewport()->update();
        });
        grid.viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_activated && !m_done) {
            m_done = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    std::fprintf(stderr, "first-rows-painted-ms %lld records %lld\n",
                                 static_cast<long long>(m_clock.elapsed()),
                                 static_cast<long long>(m_program.window().rowCount() - 1));
                    QApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    qv::MainProgram& m_program;
    QTableView& m_grid;
    QElapsedTimer& m_clock;
    bool m_activated = false;
    bool m_done = false;
};

// How long a remote command waits for the running copy to take it.
constexpr int kRemoteTimeoutMs = 3000;

// Hands a command to the copy running from this program folder, without a
// display connection. True when it was taken.
bool SendToRunningCopy(int argc, char* argv[], const qv::InstanceCommand& command)
{
    QCoreApplication core(argc, argv);
    const QString appName = qv::SettingsAppName(QCoreApplication::applicationFilePath());
    return qv::LocalInstanceChannel::forCurrentUser(appName)->send(command, kRemoteTimeoutMs);
}

// Runs a request that needs no window of this copy; nothing when the program
// has to start.
std::optional<int> RunRemoteRequest(int argc, char* argv[], qv::CommandLineRequest& request)
{
    using Kind = qv::CommandLineRequest::Kind;
    using Command = qv::InstanceCommand;
    switch (request.kind) {
    case Kind::Start:
        return std::nullopt;
    case Kind::Help: {
        const QString exe = QFileInfo(QString::fromLocal8Bit(argv[0])).fileName();
        std::fputs(qv::CommandLineHelpText(exe).toLocal8Bit().constData(), stdout);
        return 0;
    }
    case Kind::Next:
    case Kind::Show: {
        const Command command(request.kind == Kind::Show
                                  ? Command(Command::Kind::Show)
                                  : Command::nextBatch(request.count, request.pauseMs));
        if (SendToRunningCopy(argc, argv, command))
            return 0;
        std::fputs("Quorvel is not running.\n", stderr);
        return 1;
    }
    case Kind::Load:
        // The running copy does not share this one's working folder.
        request.path = QFileInfo(request.path).absoluteFilePath();
        if (SendToRunningCopy(argc, argv, Command(Command::Kind::Load, request.path)))
            return 0;
        return std::nullopt; // no copy runs: start with the file
    }
    return std::nullopt;
}

// On Wayland an X11 key grab hears nothing while a Wayland window has the
// focus, so the desktop portal's global shortcuts carry the hot key there.
std::unique_ptr<qv::HotKeyGrabber> DesktopHotKeyGrabber()
{
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY") ||
                         QGuiApplication::platformName() != QLatin1String("xcb");
    if (!wayland)
        return std::make_unique<qv::X11HotKeyGrabber>();
    return std::make_unique<qv::PortalHotKeyGrabber>(
        QDBusConnection::sessionBus(),
        QHash<int, qv::PortalShortcutName>{
            {qv::HotKeys::kSearchKeyId,
             {QStringLiteral("search-next"), QStringLiteral("Search / Search Next")}}});
}

} // namespace

int main(int argc, char* argv[])
{
    QElapsedTimer clock;
    clock.start();

    // Remote commands are sent before any display connection is made.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    qv::CommandLineRequest request = qv::ParseCommandLine(arguments);
    if (const std::optional<int> code = RunRemoteRequest(argc, argv, request))
        return *code;

    // Qt aborts with a core dump when its platform plugin finds no display.
    if (const std::optional<QString> missing = qv::MissingDisplayMessage(arguments)) {
        std::fprintf(stderr, "%s\n", qPrintable(*missing));
        return 1;
    }

    GuardedApplication app(argc, argv);

    // The operating system's services, built once and handed down.
    qv::PosixFileLayer files;
    qv::IniSettingsStore settings;
    qv::QtClipboard clipboard;
    qv::DesktopUrlOpener urls;
    qv::QtDesktopInfo desktop;
    qv::ExecModalRunner modals;
    qv::SystemClock wallClock;
    const std::unique_ptr<qv::HotKeyGrabber> hotKeys = DesktopHotKeyGrabber();
    qv::LocalInstanceChannels instances;
    qv::Platform platform{files,  settings,  clipboard, urls,     desktop,
                          modals, wallClock, *hotKeys,  instances};

    qv::MainProgram program(platform);
    if (request.kind == qv::CommandLineRequest::Kind::Load)
        program.setStartupFile(request.path);
    app.reports = &program.errors();
    QObject::connect(
        &program, &qv::MainProgram::quitRequested, &app, [](int code) { QApplication::exit(code); },
        Qt::QueuedConnection);

    // A logout, a shutdown or Ctrl+C closes the window as File > Exit does.
    qv::PosixTerminationSignals terminations;
    QObject::connect(
        &terminations, &qv::TerminationSignals::terminateRequested, &program.window(),
        [&program] { program.window().close(); }, Qt::QueuedConnection);

    std::unique_ptr<FirstPaintProbe> probe;
    if (qEnvironmentVariableIsSet("QUORVEL_EXIT_AFTER_FIRST_ROWS"))
        if (auto* grid = program.window().findChild<QTableView*>(QStringLiteral("flxCSV")))
            probe = std::make_unique<FirstPaintProbe>(program, *grid, clock);

    if (!program.Form_Load())
        return 0;
    program.Main();
    return app.exec();
}
