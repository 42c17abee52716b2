#include "gui/GuiMain.h"
#include "errors/UnexpectedFailure.h"
#include "options/HotKeys.h"
#include "platform/DesktopUrlOpener.h"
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
#include <QDBusConnection>
#include <QTableView>

#include <cstdio>
#include <memory>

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
    FirstPaintProbe(qv::MainProgram& program, QTableView& grid, qint64 startedNs)
        : m_program(program), m_grid(grid), m_startedNs(startedNs)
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
                                 static_cast<long long>((qv::MonotonicNanoseconds() - m_startedNs) /
                                                        1000000),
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
    qint64 m_startedNs;
    bool m_activated = false;
    bool m_done = false;
};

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

extern "C" Q_DECL_EXPORT int QuorvelGuiMain(int argc, char* argv[], const char* startupFile,
                                            qint64 startedNs)
{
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
    if (startupFile)
        program.setStartupFile(QString::fromUtf8(startupFile));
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
            probe = std::make_unique<FirstPaintProbe>(program, *grid, startedNs);

    if (!program.Form_Load())
        return 0;
    program.Main();
    return app.exec();
}
