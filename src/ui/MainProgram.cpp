#include "ui/MainProgram.h"

#include "app/SessionStart.h"
#include "app/TipFlags.h"
#include "platform/Platform.h"
#include "util/TextHelpers.h"

#include <QApplication>
#include <QTimer>

namespace qv {

namespace {

constexpr int kTipCommandLine = 17;
constexpr int kTipDesktop = 22;

} // namespace

MainProgram::MainProgram(Platform& platform)
    : m_platform(platform), m_dialogs(m_session, platform),
      m_window(m_session, platform, m_dialogs), m_fileErrors(m_dialogs, m_session.app.gstrAppTitle),
      m_search(m_session, platform, m_dialogs, m_window),
      m_dataFiles(m_session, platform, m_dialogs, m_fileErrors, m_window),
      m_goTo(m_session, m_dialogs, m_window)
{
    m_dialogs.setHost(&m_window);
    connect(&m_window, &frmMain::saveRequested, this, &MainProgram::saveState);
    connect(&m_window, &frmMain::windowActivated, this, &MainProgram::Form_Activate);
    connect(&m_window, &frmMain::closing, this, [this] { udmUnload(true); });
}

MainProgram::~MainProgram()
{
    m_dialogs.setHost(nullptr);
}

bool MainProgram::Form_Load()
{
    InitialiseSession(m_session, m_platform.desktop, m_platform.settings);
    const AppGlobals& gl = m_session.app;

    // The start-up tips.
    if (!TrimSpaces(m_platform.desktop.commandLine()).isEmpty())
        m_dialogs.ShowMsgTip(kTipCommandLine, CommandLineTipText(gl.gstrAppName), QString(), 2300,
                             false, false);
    if (IsDesktopCopy(gl.gstrAppPath, m_platform.desktop.homeFolder()))
        m_dialogs.ShowMsgTip(kTipDesktop,
                             DesktopTipText(gl.gstrExeFileName, gl.gstrAppName, gl.gstrPrefsExt),
                             QStringLiteral("TIP"), 5000, false, false);

    m_window.prepareStart();

    // The menu bar as stored; a first start saves its settings at once.
    m_window.ApplyMenuVisibility(QStringLiteral("Form_Load"));
    if (m_session.saveSettingsNow) {
        udmSaveINI(m_session, m_platform.settings);
        udmSaveOptions(m_platform.settings, m_session.settingsAppName, m_session.options());
    }
    return true;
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
    m_dataFiles.udmLoadCSVFileSuccessful(m_session.startup.strLastDataFilePath, true);
    m_window.focusGrid();
    if (m_session.firstStart) {
        m_session.firstStart = false;
        if (!m_dataFiles.WriteSampleFiles()) {
            // The user gave up on the sample files: end without saving.
            m_activating = false;
            udmUnload(false);
            m_window.hide();
            emit quitRequested(0);
            return;
        }
    }
    gl.gbooActivated = true;
    m_activating = false;
    emit activated();
}

void MainProgram::saveState()
{
    udmSaveINI(m_session, m_platform.settings);
    m_dataFiles.updatePreferences();
}

void MainProgram::udmUnload(bool booNormalShutDown)
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (booNormalShutDown) {
        m_window.udmTimersEnabled(false);
        saveState();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != &m_window && w->objectName() != QLatin1String("frmMain"))
            w->close();
}

} // namespace qv
