/*
 * Runs the main window's startup path and checks the settings, tips, window placement, timers and
 * global values it leaves behind. Most tests let env.start run Form_Load and the first
 * Form_Activate. A few call these steps one at a time to check what each does: loading reads the
 * settings and shows tips, and the first activation loads the last data file. Closing the form
 * writes the Startup settings section back to the store.
 */
#include "GuiTestEnv.h"

#include "app/SessionStart.h"
#include "app/TipFlags.h"
#include "ui/UserDialogs.h"
#include "util/BuildSettings.h"

#include <QAction>
#include <QMenuBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace qv;

class TestMainStartup : public QObject {
    Q_OBJECT

private slots:
    void loadSequenceRunsInOrder();
    void firstStartWritesBothSectionsAndTheSamples();
    void firstStartRemembersTheTipAskedFor();
    void commandLineTip_data();
    void commandLineTip();
    void desktopTipFollowsTheProgramFolder_data();
    void desktopTipFollowsTheProgramFolder();
    void globalStateIsSet();
    void secondActivationDoesNothing();
    void storedPlacementIsClamped();
    void noStoredPositionCentres();
    void maximisedStateIsRestored();
    void garbageSettingsStartWithDefaults();
    void vanishedDataFileLeavesTheEmptyTable();
    void alwaysOnTopSurvivesARestart();
    void checkMarksFollowTheSettings();
    void timersRunWithTheirTags();
    void closingSavesTheStartupSection();
};

// Form_Load alone should show only the command line tip. It must not activate the window, load
// data or create a preferences file. The --verbose argument is what triggers that tip.
void TestMainStartup::loadSequenceRunsInOrder()
{
    GuiTestEnv env;
    env.notFirstStart(true);
    env.store.write(env.app, "Options", "HotKeySearch", "True");
    const QString data = env.writeFile("list.csv", "a,b\r\nc,d\r\n");
    env.setStartup("LastDataFilePath", data);
    env.desk.arguments = QStringLiteral("--verbose");
    QString first;
    env.answerTip(false, &first);

    // The program is built without being started, so Form_Load and Form_Activate can be checked
    // one after the other.
    ProgramHandle form(env.make());
    QVERIFY(program(form).Form_Load());
    QCOMPARE(env.runner.dialogs, (QStringList{"frmMsgTip"}));
    QCOMPARE(first, QStringLiteral(" Quorvel")); // tip 17
    QVERIFY(!session(form).app.gbooActivated);
    QVERIFY(!session(form).dataLoaded());
    QVERIFY(env.prefsFiles().isEmpty());

    form->show();
    program(form).Form_Activate();
    // The first activation loads the last file, which applies (here:
    // creates) its preferences file.
    QCOMPARE(env.prefsFiles(), QStringList{"list.qv"});
    QVERIFY(session(form).app.gbooActivated);
    QVERIFY(session(form).dataLoaded());
    QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel - list"));
    // No dialog appeared without a scripted answer.
    QCOMPARE(env.runner.unscripted, 0);
}

// With no stored settings, Form_Load writes 13 Startup and 10 Options entries. -1 for Left and Top
// means no stored position.
void TestMainStartup::firstStartWritesBothSectionsAndTheSamples()
{
    GuiTestEnv env;
    ProgramHandle form(env.make());
    QVERIFY(program(form).Form_Load());
    QVERIFY(session(form).firstStart);
    QCOMPARE(env.store.listSection(env.app, "Startup").size(), 13);
    QCOMPARE(env.store.listSection(env.app, "Options").size(), 10);
    QCOMPARE(env.startup("Left"), QStringLiteral("-1"));
    QCOMPARE(env.startup("Top"), QStringLiteral("-1"));
    QCOMPARE(env.startup("Width"), QStringLiteral("9120"));
    QCOMPARE(env.startup("Tips"), QString());
    QVERIFY(!IsFormLoaded("frmMsgBox2")); // no splash on a first start

    form->show();
    // The first activation ends the first start. It writes the sample files to the program folder
    // and loads sample1.
    program(form).Form_Activate();
    QVERIFY(!session(form).firstStart);
    QVERIFY(QFile::exists(env.appFolder() + "sample1.csv"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel - sample1"));
}

void TestMainStartup::firstStartRemembersTheTipAskedFor()
{
    GuiTestEnv env;
    env.desk.arguments = QStringLiteral("file.csv");
    env.answerTip();
    auto form = env.start();
    // Tip 17, then the welcome tip that follows the sample files.
    QCOMPARE(env.runner.dialogs, (QStringList{"frmMsgTip", "frmMsgTip"}));
    QCOMPARE(env.startup("Tips"), QString(17, u'1'));
}

// Empty or blank arguments show no tip. A '0' in the seventeenth place of Tips suppresses the
// command line tip, while a '0' only in the first place does not.
void TestMainStartup::commandLineTip_data()
{
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("tips");
    QTest::addColumn<bool>("shown");
    QTest::newRow("none") << ""
                          << "" << false;
    QTest::newRow("spaces only") << "   "
                                 << "" << false;
    QTest::newRow("an argument") << " a "
                                 << "" << true;
    QTest::newRow("switched off") << "a" << QString(16, u'1') + u'0' << false;
    QTest::newRow("another tip off") << "a" << QStringLiteral("0") << true;
}

void TestMainStartup::commandLineTip()
{
    QFETCH(QString, arguments);
    QFETCH(QString, tips);
    QFETCH(bool, shown);
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("Tips", tips);
    env.desk.arguments = arguments;
    QString text;
    // The dialog's text is read before it is closed, so the test can check which tip was shown.
    env.runner.onNextDialog([&text](QDialog& d) {
        text = static_cast<frmMsgTip&>(d).lblTip->text();
        d.close();
    });
    auto form = env.start();
    QCOMPARE(env.runner.dialogs.size(), shown ? 1 : 0);
    if (shown)
        QCOMPARE(text, QStringLiteral("Quorvel does not accept command line arguments."));
}

// The tip shows when the program sits under a home folder in a path segment containing "desktop"
// in any case, as in "Desktop" or "desktop stuff". A desktop folder outside home, or a home path
// without one, shows no tip.
void TestMainStartup::desktopTipFollowsTheProgramFolder_data()
{
    QTest::addColumn<QString>("exePath");
    QTest::addColumn<bool>("shown");
    QTest::newRow("desktop") << "/home/user/Desktop/quorvel/quorvel" << true;
    QTest::newRow("desktop folder") << "/home/user/desktop stuff/quorvel" << true;
    QTest::newRow("desktop outside home") << "/srv/desktop/quorvel" << false;
    QTest::newRow("home, no desktop") << "/home/user/apps/quorvel" << false;
}

void TestMainStartup::desktopTipFollowsTheProgramFolder()
{
    QFETCH(QString, exePath);
    QFETCH(bool, shown);
    GuiTestEnv env;
    env.desk.exePath = exePath;
    // Turning off the splash screen under each settings name keeps a splash from appearing among
    // the dialogs that are counted.
    env.store.write("Quorvel - quorvel", "Options", "SplashScreen", "False");
    env.store.write("Quorvel - desktop stuff", "Options", "SplashScreen", "False");
    env.store.write("Quorvel - desktop", "Options", "SplashScreen", "False");
    env.store.write("Quorvel - apps", "Options", "SplashScreen", "False");
    QString caption;
    env.answerTip(false, &caption);
    auto form = env.start();
    QCOMPARE(env.runner.dialogs.size(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(caption, QStringLiteral(" Quorvel - TIP"));
        QVERIFY(session(form).startup.gstrTips.size() >= 22);
    }
}

// The settings name and the application folder come from the folder that holds the executable. The
// application path keeps its trailing slash.
void TestMainStartup::globalStateIsSet()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.desk.exePath = QStringLiteral("/opt/tools/quorvel/quorvel");
    env.store.write("Quorvel - quorvel", "Options", "SplashScreen", "False");
    auto form = env.start();
    const AppGlobals& gl = session(form).app;
    QCOMPARE(program(form).hotKeys().HotKeyTable(), QStringList{"ARRAY_IS_CLEARED"});
    QCOMPARE(gl.gstrFileWord.size(), 4);
    QCOMPARE(gl.gstrAppPath, QStringLiteral("/opt/tools/quorvel/"));
    QCOMPARE(gl.gstrAppName, QStringLiteral("Quorvel"));
    QCOMPARE(gl.gstrExeFileName, QStringLiteral("quorvel"));
    QCOMPARE(gl.gstrMinorVersion.size(), 2);
    QCOMPARE(gl.gstrRevision.size(), 4);
    QCOMPARE(gl.gstrVersion, gl.gstrMajorVersion + "." + gl.gstrMinorVersion);
    QCOMPARE(gl.gstrAppTitle, QStringLiteral(" Quorvel"));
    QCOMPARE(gl.gstrPrefsExt, QStringLiteral(".qv"));
    QCOMPARE(gl.gstrProductNumber, QStringLiteral("17"));
    QCOMPARE(gl.gstrWebSite, QString::fromUtf8(build::kWebHost));
    QVERIFY(gl.gstrCopyright.startsWith(QStringLiteral("Copyright")));
    // The start time is kept to whole seconds.
    QCOMPARE(gl.gdatStarted.time().msec(), 0);
    QCOMPARE(gl.gstrAppFolderName, QStringLiteral("quorvel"));
    QCOMPARE(session(form).settingsAppName, QStringLiteral("Quorvel - quorvel"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel"));
    QCOMPARE(ui(form).mnuHelpVisitWebSite->text(), QStringLiteral("web:  Quorvel Home &Page"));
    QCOMPARE(ui(form).mnuHelpAbout->text(), QStringLiteral("&About Quorvel..."));
    QVERIFY(!ui(form).mnuToolsInsertFieldWYSIWYG->isVisible());
    QCOMPARE(ui(form).cmdSearch->text(), QStringLiteral("Search"));
}

// Activation fires again when focus moves inside the window, but only the first activation may
// load data.
void TestMainStartup::secondActivationDoesNothing()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("LastDataFilePath", env.writeFile("a.csv", "x\r\ny\r\n"));
    int loads = 0;
    ProgramHandle form(env.make());
    QObject::connect(&program(form), &MainProgram::activated, [&loads] { ++loads; });
    QVERIFY(program(form).Form_Load());
    form->show();
    program(form).Form_Activate();
    ui(form).txtSearch->setFocus();
    program(form).Form_Activate();
    QCOMPARE(loads, 1);
}

// Stored values are in twips, 15 to a pixel. The stored Left of 30000 lies beyond the 19200-twip
// screen and is clamped to 18900. The clamped value is kept and saved back, not the stored one.
void TestMainStartup::storedPlacementIsClamped()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.desk.screenWidth = 19200;
    env.setStartup("Left", "30000");
    env.setStartup("Top", "600");
    env.setStartup("Width", "12000");
    env.setStartup("Height", "7000");
    auto form = env.start();
    QCOMPARE(form->pos(), QPoint(18900 / 15, 600 / 15));
    // The stored outer width of 12000 twips becomes (12000 - 120) / 15 = 792 pixels of window
    // width.
    QCOMPARE(form->width(), (12000 - 120) / 15);
    QCOMPARE(session(form).startup.lngLeft, 18900);
    udmSaveINI(session(form), env.store);
    QCOMPARE(env.startup("Left"), QStringLiteral("18900"));
}

// With no stored placement the window gets the default 9120 x 5850 twips, placed at 5040, 4275
// twips.
void TestMainStartup::noStoredPositionCentres()
{
    GuiTestEnv env;
    env.notFirstStart();
    auto form = env.start();
    QCOMPARE(form->pos(), QPoint(5040 / 15, 4275 / 15));
    QCOMPARE(form->outerWidthTwips(), 9120);
    QCOMPARE(form->outerHeightTwips(), 5850);
}

// Restoring maximised must not overwrite the saved normal placement. On close, Left stays 1500 and
// Width stays at its default of 9120.
void TestMainStartup::maximisedStateIsRestored()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("WindowState", "2");
    env.setStartup("Left", "1500");
    env.setStartup("Top", "1500");
    auto form = env.start();
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    QCOMPARE(session(form).startup.intWindowState, 2);
    form->close();
    QCOMPARE(env.startup("WindowState"), QStringLiteral("2"));
    QCOMPARE(env.startup("Left"), QStringLiteral("1500"));
    QCOMPARE(env.startup("Width"), QStringLiteral("9120"));
}

// Each unparsable value falls back to its default: width 9120, centred position, menu shown and
// tips on. Startup still reaches activation.
void TestMainStartup::garbageSettingsStartWithDefaults()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("Width", "wide");
    env.setStartup("Left", "left");
    env.setStartup("Top", "");
    env.setStartup("Menu", "perhaps");
    env.setStartup("WindowState", "-7e99");
    env.setStartup("DisplayTips", "");
    auto form = env.start();
    QVERIFY(session(form).app.gbooActivated);
    QCOMPARE(session(form).startup.lngWidth, 9120);
    QCOMPARE(form->pos(), QPoint(5040 / 15, 4275 / 15));
    QVERIFY(session(form).startup.booMenuVisible);
    QVERIFY(form->menuBar()->isVisible());
    QVERIFY(session(form).startup.gbooDisplayTips);
}

// A last file that no longer exists is skipped silently, and its path stays in the settings.
void TestMainStartup::vanishedDataFileLeavesTheEmptyTable()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("LastDataFilePath", env.dir.filePath("gone.csv"));
    auto form = env.start();
    QVERIFY(!session(form).dataLoaded());
    QCOMPARE(form->table().cellText(1, 1), frmMain::pleaseLoadMessage());
    QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel"));
    QVERIFY(env.runner.boxes.isEmpty());
    QCOMPARE(session(form).startup.strLastDataFilePath, env.dir.filePath("gone.csv"));
}

void TestMainStartup::alwaysOnTopSurvivesARestart()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("AlwaysOnTop", "True");
    auto form = env.start();
    QVERIFY(form->hostTopmost());
    // The View menu sets its check marks when it is about to show, so the signal is emitted before
    // the check is read.
    ui(form).mnuView->aboutToShow();
    QVERIFY(ui(form).mnuViewAlwaysOnTop->isChecked());
}

void TestMainStartup::checkMarksFollowTheSettings()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("DisplayTips", "False");
    env.setStartup("Menu", "False");
    auto form = env.start();
    QVERIFY(!ui(form).mnuHelpDisplayTips->isChecked());
    QVERIFY(!ui(form).mnuViewMenu->isChecked());
    QVERIFY(!form->menuBar()->isVisible());
}

// The "one second" timer runs every 250 ms. Enabling the timers starts only those whose tag is
// set, so clearing the 60-second tag keeps that timer stopped.
void TestMainStartup::timersRunWithTheirTags()
{
    GuiTestEnv env;
    env.notFirstStart();
    auto form = env.start();
    QCOMPARE(ui(form).tmr1sec->interval(), 250);
    QCOMPARE(ui(form).tmr60sec->interval(), 60000);
    QVERIFY(ui(form).tmr1sec->isActive());
    QVERIFY(ui(form).tmr60sec->isActive());
    QVERIFY(form->timerTag(WindowTimer::OneSecond));
    QVERIFY(form->timerTag(WindowTimer::SixtySeconds));
    form->udmTimersEnabled(false);
    QVERIFY(!ui(form).tmr1sec->isActive());
    form->setTimerTag(WindowTimer::SixtySeconds, false);
    form->udmTimersEnabled(true);
    QVERIFY(ui(form).tmr1sec->isActive());
    QVERIFY(!ui(form).tmr60sec->isActive());
}

// Starting, not first-time, writes nothing to the Startup section. Closing writes all 13 entries,
// including a changed Tips value, and stops the timers.
void TestMainStartup::closingSavesTheStartupSection()
{
    GuiTestEnv env;
    env.notFirstStart();
    auto form = env.start();
    QVERIFY(env.store.listSection(env.app, "Startup").isEmpty());
    session(form).startup.gstrTips = QStringLiteral("101");
    form->close();
    QCOMPARE(env.store.listSection(env.app, "Startup").size(), 13);
    QCOMPARE(env.startup("Tips"), QStringLiteral("101"));
    QVERIFY(!ui(form).tmr1sec->isActive());
}

QTEST_MAIN(TestMainStartup)
#include "test_main_startup.moc"
