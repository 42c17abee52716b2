// Start-up, the "Startup" settings, the timers and the orderly end.
#include "ui/frmMain.h"

#include "app/AppGlobals.h"
#include "app/TipFlags.h"
#include "app/WindowGeometry.h"
#include "ui/Desktop.h"
#include "util/BuildSettings.h"
#include "util/TextHelpers.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace qv {

namespace {

// Identifiers that ShowMsgTip receives for the two start-up tips; they are passed through as they
// stand.
constexpr int kTipCommandLine = 17;
constexpr int kTipDesktop = 22;

} // namespace

bool frmMain::Form_Load()
{
    // Form_Load fills the global state, loads options and stored settings, and then returns false
    // if another copy is running, after SecondInstanceExit. Otherwise it builds the window and
    // returns true. ReadStartupSettings must run before applyStartPlacement, because placement
    // reads the window fields it fills.
    AppGlobals& gl = g();
    DesktopInfo& info = desktop();

    // The global application state.
    gl.HotKeyTable = QStringList{QLatin1String(kHotKeyTableCleared)};
    gl.gstrFileWord = QStringLiteral("file");
    const QFileInfo exe(info.executablePath());
    const QString exeFolder = exe.absolutePath();
    // If the executable's folder is writable, ResolveAppPath gets an empty alternative folder; if
    // not, it gets the user data folder.
    gl.gstrAppPath =
        ResolveAppPath(exeFolder, info.folderWritable(exeFolder),
                       info.folderWritable(exeFolder) ? QString() : info.userDataFolder());
    gl.gstrAppName = QLatin1String(kProductName);
    gl.gstrExeFileName = exe.fileName();
    SetVersionTexts(gl, build::kVersionMajor, build::kVersionMinor, build::kRevision);
    gl.gstrCopyright = QString::fromUtf8(build::kCopyright);
    gl.gstrWebSite = QString::fromUtf8(build::kWebHost);
    gl.gstrAppTitle = u' ' + gl.gstrAppName;
    gl.gstrPrefsExt = QStringLiteral(".qv");
    intOnePixel = 15;
    const QDateTime now = QDateTime::currentDateTime();
    // Drops the milliseconds so the start time falls on a whole second; a time of 10:00:05.734
    // becomes 10:00:05.000.
    gl.gdatStarted = now.addMSecs(-now.time().msec());
    gl.gstrProductNumber = QStringLiteral("17");
    gl.gstrAppFolderName = FolderName(exeFolder);
    setWindowTitle(gl.gstrAppName);
    // Settings are read and saved under this key, so copies in folders with different names keep
    // separate settings.
    strSettingsAppName = gl.gstrAppName + QStringLiteral(" - ") + gl.gstrAppFolderName;

    // Options, the first-start test and the stored settings.
    gobjOptions = std::make_unique<clsOptions>();
    booFirstStart = IsFirstStart(m_store, strSettingsAppName);
    // On a first start, the settings are saved at the end of this method instead of waiting for
    // the unload.
    booSaveSettingsNow = booFirstStart;
    ReadStartupSettings();
    udmLoadOptions(m_store, strSettingsAppName, *gobjOptions, astrRemoveWords);

    // A second copy ends here.
    if (hooks.AnotherInstanceRunning && hooks.AnotherInstanceRunning()) {
        if (hooks.SecondInstanceExit)
            hooks.SecondInstanceExit();
        // Returns before the tips, the splash, the timers and the hot key are set up.
        return false;
    }

    // The start-up tips.
    if (!TrimSpaces(info.commandLine()).isEmpty())
        ShowMsgTip(kTipCommandLine, CommandLineTipText(gl.gstrAppName), QString(), 2300, false,
                   false);
    if (IsDesktopCopy(gl.gstrAppPath, info.homeFolder()))
        ShowMsgTip(kTipDesktop, DesktopTipText(gl.gstrExeFileName, gl.gstrAppName, gl.gstrPrefsExt),
                   QStringLiteral("TIP"), 5000, false, false);

    // The splash.
    if (!booFirstStart && gobjOptions->booSplashScreen && hooks.ShowAboutBox) {
        // repaint() draws the box at once, so it shows while the rest of the loading runs before
        // the event loop turns again.
        hooks.ShowAboutBox(QStringLiteral("S"));
        if (IsFormLoaded(QStringLiteral("frmMsgBox2")))
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmMsgBox2"))
                    w->repaint();
    }

    // Texts, strip and grid.
    lblCurrentRecord->setText(QString());
    // An empty counter shows only the "/" separator; RefreshSearchStatus and ResetRecordTable use
    // the same text.
    lblTotalRecords->setText(QStringLiteral("/"));
    txtSearch->setText(QString());
    cmdSearch->setText(QStringLiteral("Search"));
    LayoutTopStrip();
    flxCSV->setWordWrap(false);
    // Stays true until data is loaded; udmUnload updates the preferences file only when it is
    // false.
    booNoDataLoaded = true;
    mnuToolsInsertFieldWYSIWYG->setVisible(false);

    // Placement.
    applyStartPlacement();

    // Timers.
    tmr1sec->setInterval(250);
    // The "ON" tags record which timers should run; udmTimersEnabled(true) restarts only the
    // tagged ones.
    tmr1sec->start();
    tmr1secTag = QStringLiteral("ON");
    tmr60sec->start();
    tmr60secTag = QStringLiteral("ON");

    // Captions that carry the program's name.
    mnuHelpVisitWebSite->setText(QStringLiteral("web:  ") + gl.gstrAppName +
                                 QStringLiteral(" Home &Page"));
    mnuHelpAbout->setText(QStringLiteral("&About ") + gl.gstrAppName + QStringLiteral("..."));

    // The hot key.
    if (gobjOptions->booHotKeySearch) {
        // The flag stops a second subclassing; udmUnload removes the hook and clears the flag.
        if (!hotKeyHookInstalled && hooks.SubclassMainWindow) {
            hooks.SubclassMainWindow(QStringLiteral("SET"));
            hotKeyHookInstalled = true;
        }
        if (hooks.ManageHotKeys)
            hooks.ManageHotKeys(QStringLiteral("SET"));
    }

    // The menu bar as stored; a first start saves its settings at once.
    ApplyMenuVisibility(QStringLiteral("Form_Load"));
    if (booSaveSettingsNow) {
        udmSaveINI();
        udmSaveOptions(m_store, strSettingsAppName, *gobjOptions);
    }
    return true;
}

// Shows the window and queues Form_Activate on a zero-delay timer, so it runs once the event loop
// is turning. Form_Activate ignores every call after its first full run.
void frmMain::Main(frmMain& form)
{
    form.show();
    form.repaint();
    // The first activation normally comes from the window system; a desktop
    // that does not activate new windows still gets the last file loaded.
    QTimer::singleShot(0, &form, [&form] { form.Form_Activate(); });
}

bool frmMain::event(QEvent* e)
{
    // Every activation calls Form_Activate; after the first one it returns at once because
    // gbooActivated is set.
    if (e->type() == QEvent::WindowActivate)
        Form_Activate();
    return QMainWindow::event(e);
}

void frmMain::Form_Activate()
{
    // Runs its body once per program run. m_activating blocks re-entry while the first run is
    // still loading, and m_unloaded blocks it after the unload.
    AppGlobals& gl = g();
    // A box shown during the first activation re-activates the window.
    if (gl.gbooActivated || m_activating || m_unloaded)
        return;
    m_activating = true;
    if (gl.gbooAlwaysOnTop)
        setHostTopmost(true);
    // Loads the file recorded in the stored settings; the grid gets the focus only after that
    // load.
    udmLoadCSVFileSuccessful(strLastDataFilePath, true);
    flxCSV->setFocus();
    if (booFirstStart) {
        if (hooks.WriteSampleFiles)
            hooks.WriteSampleFiles();
        // Cleared after the sample files are written, so they are written only on the first
        // activation of a first start.
        booFirstStart = false;
    }
    gl.gbooActivated = true;
    m_activating = false;
    emit activated();
}

void frmMain::ReadStartupSettings()
{
    // Copies each stored start-up value into the form fields or the globals, then brings two menu
    // check marks into line. currentStartupSettings gathers the same fields back, so a new setting
    // needs an entry in both.
    const StartupSettings s = qv::ReadStartupSettings(m_store, strSettingsAppName);
    AppGlobals& gl = g();
    intWindowState = s.intWindowState;
    lngLeft = s.lngLeft;
    lngTop = s.lngTop;
    lngWidth = s.lngWidth;
    lngHeight = s.lngHeight;
    gl.gbooAlwaysOnTop = s.gbooAlwaysOnTop;
    strLastDataFilePath = s.strLastDataFilePath;
    strDataFileBrowsePath = s.strDataFileBrowsePath;
    intDataFileBrowseFilter = s.intDataFileBrowseFilter;
    gl.gstrTips = s.gstrTips;
    gl.gbooDisplayTips = s.gbooDisplayTips;
    booMenuVisible = s.booMenuVisible;
    gl.gintOptionsTab = s.gintOptionsTab;
    mnuHelpDisplayTips->setChecked(gl.gbooDisplayTips);
    mnuViewMenu->setChecked(booMenuVisible);
}

StartupSettings frmMain::currentStartupSettings() const
{
    const AppGlobals& gl = g();
    StartupSettings s;
    s.intWindowState = intWindowState;
    s.lngLeft = lngLeft;
    s.lngTop = lngTop;
    s.lngWidth = lngWidth;
    s.lngHeight = lngHeight;
    s.gbooAlwaysOnTop = gl.gbooAlwaysOnTop;
    s.strLastDataFilePath = strLastDataFilePath;
    s.strDataFileBrowsePath = strDataFileBrowsePath;
    s.intDataFileBrowseFilter = intDataFileBrowseFilter;
    s.gstrTips = gl.gstrTips;
    s.gbooDisplayTips = gl.gbooDisplayTips;
    s.booMenuVisible = booMenuVisible;
    s.gintOptionsTab = gl.gintOptionsTab;
    return s;
}

void frmMain::udmSaveINI()
{
    // Saves whatever the fields hold at this moment, including the size that Form_Resize last
    // recorded.
    SaveStartupSettings(m_store, strSettingsAppName, currentStartupSettings());
}

void frmMain::applyStartPlacement()
{
    DesktopInfo& info = desktop();
    // ComputeStartPlacement receives a copy. Only left and top are read back from it afterwards;
    // the size comes from placement.rect.
    StartupSettings s = currentStartupSettings();
    const StartPlacement placement = ComputeStartPlacement(
        s, info.screenWidthTwips(), info.screenHeightTwips(), info.frameMetrics());
    lngLeft = s.lngLeft;
    lngTop = s.lngTop;
    applyOuterRect(placement.rect);
    // Only "maximised" is restored; a normal window is the rest.
    if (intWindowState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
}

// Stopping leaves the tags untouched. A later enable therefore restarts exactly the timers that
// were tagged "ON".
void frmMain::udmTimersEnabled(bool booTrueFalse)
{
    if (booTrueFalse) {
        if (tmr1secTag == QLatin1String("ON"))
            tmr1sec->start();
        if (tmr60secTag == QLatin1String("ON"))
            tmr60sec->start();
    } else {
        tmr1sec->stop();
        tmr60sec->stop();
    }
}

void frmMain::udmUnload(int, bool booNormalShutDown)
{
    // m_unloaded makes the unload run once, even if a close event follows an earlier call.
    if (m_unloaded)
        return;
    m_unloaded = true;
    if (booNormalShutDown) {
        udmTimersEnabled(false);
        udmSaveINI();
        // The preferences file is updated only when data was loaded, and only on a normal
        // shutdown.
        if (!booNoDataLoaded && hooks.ProcessPreferencesFile)
            hooks.ProcessPreferencesFile(QStringLiteral("UPDATE"), strLastDataFilePath);
    }
    // The hot key is removed even on an abnormal shutdown. Because gobjOptions is reset at the
    // end, a second pass would find it null and skip this step.
    if (gobjOptions && gobjOptions->booHotKeySearch) {
        if (hooks.ManageHotKeys)
            hooks.ManageHotKeys(QStringLiteral("REMOVE"));
        if (hotKeyHookInstalled && hooks.SubclassMainWindow) {
            hooks.SubclassMainWindow(QStringLiteral("REMOVE"));
            hotKeyHookInstalled = false;
        }
    }
    // Closes every other top-level window, skipping this one and any window named "frmMain".
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->objectName() != QLatin1String("frmMain"))
            w->close();
    gobjOptions.reset();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Every close counts as a normal shutdown, and the event is always accepted.
    udmUnload(1, true);
    event->accept();
}

} // namespace qv
