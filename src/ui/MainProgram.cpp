#include "ui/MainProgram.h"

#include "app/SessionStart.h"
#include "app/TipFlags.h"
#include "merge/UrlLaunch.h"
#include "platform/Platform.h"
#include "ui/WebLinks.h"
#include "ui/frmOptions.h"
#include "util/TextHelpers.h"

#include <QApplication>
#include <QTimer>

namespace qv {

namespace {

constexpr int kTipCommandLine = 17;
constexpr int kTipDesktop = 22;

// How long a second copy waits for the running one to take its request.
constexpr int kForwardTimeoutMs = 2000;

} // namespace

MainProgram::MainProgram(Platform& platform)
    : m_platform(platform), m_dialogs(m_session, platform),
      m_window(m_session, platform, m_dialogs),
      m_errors([this](const QString& text, int flags,
                      const QString& title) { return m_dialogs.ShowMsgBox(text, flags, title); },
               platform.files, platform.clock,
               [this] {
                   const AppGlobals& gl = m_session.app;
                   return ErrorReportFacts{
                       gl.gstrAppName,
                       gl.gstrAppTitle,
                       gl.gstrAppPath,
                       {gl.gbooActivated, m_session.startup.booMenuVisible, m_session.lastAnswer}};
               },
               {[this] { udmUnload(false); },
                [this](int code) {
                    endProcess(code);
                }}),
      m_search(m_session, platform, m_dialogs, m_window),
      m_dataFiles(m_session, platform, m_dialogs, m_errors, m_window),
      m_goTo(m_session, m_dialogs, m_window),
      m_batch(m_session, platform, m_dialogs, m_window, m_search),
      m_hotKeys(platform.hotKeys, m_session.options(),
                [this](const QString& desc) { udmProcessHotKey(desc); }),
      m_about(
          [this] {
              const AppGlobals& gl = m_session.app;
              return AboutFacts{gl.gstrAppName,   gl.gstrVersion, gl.gstrRevision,
                                gl.gstrCopyright, gl.gstrWebSite, gl.gdatStarted};
          },
          &m_window,
          {platform.urls, platform.clock, platform.desktop,
           [this](std::unique_ptr<DialogForm>& form, bool overMain, bool onScreen, bool topmost) {
               return m_dialogs.ShowDialog(form, overMain, onScreen, topmost);
           },
           [this] { return m_session.app.gbooMsgBoxShowing || m_session.app.gbooDialogShowing; },
           [this] {
               return m_session.startup.gbooAlwaysOnTop;
           }})
{
    m_dialogs.setHost(&m_window);
    connect(&m_window, &frmMain::saveRequested, this, &MainProgram::saveState);
    connect(&m_window, &frmMain::windowActivated, this, &MainProgram::Form_Activate);
    connect(&m_window, &frmMain::closing, this, [this] { udmUnload(true); });
    connect(&m_window, &frmMain::tick1sec, this, &MainProgram::tmr1sec_Timer);
    connect(&m_window, &frmMain::tick60sec, this, &MainProgram::tmr60sec_Timer);
    connect(&m_window, &frmMain::optionsRequested, this, &MainProgram::udmOptions);
    connect(&m_window, &frmMain::aboutRequested, this,
            [this] { m_about.ShowAboutBox(QStringLiteral("A")); });
    connect(&m_window, &frmMain::webPageRequested, this, &MainProgram::OpenWebPage);
}

MainProgram::~MainProgram()
{
    m_dialogs.setHost(nullptr);
}

bool MainProgram::Form_Load()
{
    InitialiseSession(m_session, m_platform.desktop, m_platform.settings);
    const AppGlobals& gl = m_session.app;
    m_hotKeyPress = std::make_unique<HotKeyPress>(
        gl.gstrAppName, gl.gstrAppTitle,
        HotKeyPressHooks{[this](bool on) { m_window.udmTimersEnabled(on); },
                         [this] { return m_session.app.gbooMsgBoxShowing; },
                         [this] { return m_session.app.gbooDialogShowing; },
                         [this](const QString& text, int flags, const QString& title) {
                             return m_dialogs.ShowMsgBox(text, flags, title);
                         },
                         [this] {
                             // The key stops a running batch.
                             if (m_batch.running())
                                 m_batch.stop();
                             else
                                 m_search.RunSearch();
                         }});
    m_optionsCommands = std::make_unique<OptionsCommands>(
        m_platform.settings, m_session.settingsAppName, m_session.options(),
        m_session.removeWords(), m_hotKeys,
        OptionsCommandHooks{[this] {
                                m_session.MergeSearchString(m_window.currentRow());
                                m_window.RefreshSearchStatus();
                            },
                            [this] {
                                udmSaveINI(m_session, m_platform.settings);
                            }});

    // A second copy ends here, before anything shows.
    m_instance = m_platform.instances.open(m_session.settingsAppName);
    if (!m_instance->acquire()) {
        SecondInstanceExit();
        return false;
    }
    connect(m_instance.get(), &InstanceChannel::commandReceived, this,
            &MainProgram::runInstanceCommand);

    // The start-up tips; a file to load is the one argument the program takes.
    if (m_startupFile.isEmpty() && !TrimSpaces(m_platform.desktop.commandLine()).isEmpty())
        m_dialogs.ShowMsgTip(kTipCommandLine, CommandLineTipText(gl.gstrAppName), QString(), 2300,
                             false, false);
    if (IsDesktopCopy(gl.gstrAppPath, m_platform.desktop.homeFolder()))
        m_dialogs.ShowMsgTip(kTipDesktop,
                             DesktopTipText(gl.gstrExeFileName, gl.gstrAppName, gl.gstrPrefsExt),
                             QStringLiteral("TIP"), 5000, false, false);

    if (!m_session.firstStart && m_session.options().booSplashScreen)
        m_about.ShowAboutBox(QStringLiteral("S"));

    m_window.prepareStart();
    m_hotKeys.startUp();

    // The menu bar as stored; a first start saves its settings at once.
    m_window.ApplyMenuVisibility(QStringLiteral("Form_Load"));
    if (m_session.saveSettingsNow) {
        udmSaveINI(m_session, m_platform.settings);
        udmSaveOptions(m_platform.settings, m_session.settingsAppName, m_session.options());
    }
    return true;
}

void MainProgram::SecondInstanceExit()
{
    // The caption goes first, so that the running copy is the only window
    // of the program that carries its name.
    m_window.setWindowTitle(QString());
    QCoreApplication::processEvents();
    m_dialogs.ShowMsgBox(QStringLiteral("'") + m_session.app.gstrAppName +
                             QStringLiteral("' is already open."),
                         vbSetForeground, QStringLiteral(" "));
    m_instance->send(InstanceCommand{InstanceCommand::Kind::Show}, kForwardTimeoutMs);
    udmUnload(false);
}

void MainProgram::comeForward()
{
    const AppGlobals& gl = m_session.app;
    if (m_unloaded || !m_window.isEnabled() || gl.gbooMsgBoxShowing || gl.gbooDialogShowing ||
        QApplication::activeModalWidget())
        return;
    m_window.restoreAndActivate();
}

void MainProgram::runInstanceCommand(const InstanceCommand& command)
{
    switch (command.kind) {
    case InstanceCommand::Kind::Show:
        comeForward();
        return;
    case InstanceCommand::Kind::Next: {
        // Whether or not the hot key is on.
        if (command.count <= 0) {
            udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
            return;
        }
        // A batch starts as Load does, and not beside another batch.
        if (takesRemoteWork())
            m_batch.start(command.count, command.pauseMs);
        return;
    }
    case InstanceCommand::Kind::Load: {
        if (takesRemoteWork())
            m_dataFiles.loadPath(command.path);
        return;
    }
    }
}

bool MainProgram::takesRemoteWork() const
{
    // Not over a box or dialog, nor before the first load is done.
    const AppGlobals& gl = m_session.app;
    return !m_unloaded && gl.gbooActivated && m_window.isEnabled() && !gl.gbooMsgBoxShowing &&
           !gl.gbooDialogShowing && !QApplication::activeModalWidget();
}

void MainProgram::Main()
{
    m_window.showStarted();
    // The first activation normally comes from the window system; a desktop
    // that does not activate new windows still gets the last file loaded.
    QTimer::singleShot(0, this, [this] { Form_Activate(); });
}

void MainProgram::Form_Activate()
{
    AppGlobals& gl = m_session.app;
    // A box shown during the first activation re-activates the window.
    if (gl.gbooActivated || m_activating || m_unloaded)
        return;
    m_activating = true;
    if (m_session.startup.gbooAlwaysOnTop)
        m_window.setHostTopmost(true);
    // A file named on the command line that cannot be used leaves the last
    // data file to load, after its message.
    const QString last = m_session.startup.strLastDataFilePath;
    if (m_startupFile.isEmpty() ||
        (!m_dataFiles.loadPath(m_startupFile) && m_session.startup.strLastDataFilePath == last))
        m_dataFiles.udmLoadCSVFileSuccessful(last, true);
    m_window.focusGrid();
    if (m_session.firstStart) {
        m_session.firstStart = false;
        if (!m_dataFiles.WriteSampleFiles()) {
            // The user gave up on the sample files: end without saving.
            m_activating = false;
            udmUnload(false);
            endProcess(kExitOnCancel);
            return;
        }
    }
    gl.gbooActivated = true;
    m_activating = false;
    emit activated();
}

void MainProgram::tmr1sec_Timer()
{
    // Moving a window raises no resize: this keeps the stored position
    // current while the window is in its normal state.
    if (!m_session.app.gbooActivated || m_window.isMinimized() || m_window.isMaximized())
        return;
    m_session.startup.lngLeft = qint32(twips(m_window.pos().x()));
    m_session.startup.lngTop = qint32(twips(m_window.pos().y()));
}

void MainProgram::tmr60sec_Timer()
{
    // A running batch is busy: its last record is saved by the next tick.
    if (!m_unloaded && !m_batch.running())
        m_dataFiles.updatePreferences();
}

void MainProgram::udmProcessHotKey(const QString& strHotKeyDesc)
{
    if (m_hotKeyPress && !m_unloaded)
        m_hotKeyPress->udmProcessHotKey(strHotKeyDesc);
}

void MainProgram::udmOptions()
{
    ShowOptionsDialog(&m_window, m_dialogs, *m_optionsCommands, m_session.startup.gintOptionsTab,
                      m_session.app.gstrAppTitle);
}

void MainProgram::OpenWebPage(WebPage page)
{
    const AppGlobals& gl = m_session.app;
    const QString name = page == WebPage::Home   ? QStringLiteral("HOME")
                         : page == WebPage::Help ? QStringLiteral("HELP")
                                                 : QStringLiteral("LICENSE");
    const QString address =
        WebPageAddress(name, WebFacts{gl.gstrWebSite, gl.gstrProductNumber, gl.gstrMajorVersion});
    if (!address.isEmpty())
        ShellOpen(m_platform.urls, m_platform.files, address);
}

void MainProgram::saveState()
{
    if (m_unloaded)
        return;
    udmSaveINI(m_session, m_platform.settings);
    m_dataFiles.updatePreferences();
}

void MainProgram::udmUnload(bool booNormalShutDown)
{
    if (m_unloaded)
        return;
    m_batch.stop();
    if (booNormalShutDown) {
        m_window.udmTimersEnabled(false);
        saveState();
    } else {
        // Nothing is saved, and no tick may save later.
        m_window.stopTimers();
    }
    m_unloaded = true;
    m_hotKeys.shutDown();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &m_window && w->objectName() != QLatin1String("frmMain"))
            w->close();
}

void MainProgram::endProcess(int exitCode)
{
    if (m_ended)
        return;
    m_ended = true;
    m_window.hide();
    emit quitRequested(exitCode);
}

} // namespace qv
