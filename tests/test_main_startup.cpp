#include "GuiTestEnv.h"

#include "app/TipFlags.h"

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
    void secondInstanceEndsBeforeAnythingShows();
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

void TestMainStartup::loadSequenceRunsInOrder()
{
    GuiTestEnv env;
    env.notFirstStart(true);
    env.store.write(env.app, "Options", "HotKeySearch", "True");
    const QString data = env.writeFile("list.csv", "a,b\r\nc,d\r\n");
    env.setStartup("LastDataFilePath", data);
    env.desk.arguments = QStringLiteral("--verbose");
    env.desk.exePath = QStringLiteral("/home/user/Desktop/quorvel/quorvel");
    QString first, second;
    env.answerTip(false, &first);
    env.answerTip(false, &second);

    frmMain form(env.store);
    env.recordHooks(form);
    form.hooks.ProcessPreferencesFile = [&env](const QString& mode, const QString& path) {
        env.log << "ProcessPreferencesFile:" + mode + ":" + path;
        return QString();
    };
    QVERIFY(form.Form_Load());
    QCOMPARE(env.log, (QStringList{"AnotherInstanceRunning", "ShowAboutBox:S",
                                   "SubclassMainWindow:SET", "ManageHotKeys:SET"}));
    QCOMPARE(env.runner.dialogs, (QStringList{"frmMsgTip", "frmMsgTip"}));
    QCOMPARE(first, QStringLiteral(" Quorvel"));        // tip 17
    QCOMPARE(second, QStringLiteral(" Quorvel - TIP")); // tip 22
    QVERIFY(!g().gbooActivated);
    QVERIFY(form.booNoDataLoaded);

    env.log.clear();
    form.show();
    form.Form_Activate();
    QCOMPARE(env.log, (QStringList{"ProcessPreferencesFile:LOAD:" + data}));
    QVERIFY(g().gbooActivated);
    QVERIFY(!form.booNoDataLoaded);
    QCOMPARE(form.windowTitle(), QStringLiteral("Quorvel - list"));
    QCOMPARE(env.runner.unscripted, 0);
}

void TestMainStartup::secondInstanceEndsBeforeAnythingShows()
{
    GuiTestEnv env;
    env.desk.arguments = QStringLiteral("x");
    frmMain form(env.store);
    bool exited = false;
    form.hooks.AnotherInstanceRunning = [] {
        return true;
    };
    form.hooks.SecondInstanceExit = [&exited] {
        exited = true;
    };
    QVERIFY(!form.Form_Load());
    QVERIFY(exited);
    QVERIFY(env.runner.dialogs.isEmpty());
    QVERIFY(env.store.listSection(env.app, "Startup").isEmpty());
    QVERIFY(env.store.listSection(env.app, "Options").isEmpty());
}

void TestMainStartup::firstStartWritesBothSectionsAndTheSamples()
{
    GuiTestEnv env;
    frmMain form(env.store);
    env.recordHooks(form);
    QVERIFY(form.Form_Load());
    QVERIFY(form.booFirstStart);
    QCOMPARE(env.store.listSection(env.app, "Startup").size(), 13);
    QCOMPARE(env.store.listSection(env.app, "Options").size(), 8);
    QCOMPARE(env.startup("Left"), QStringLiteral("-1"));
    QCOMPARE(env.startup("Top"), QStringLiteral("-1"));
    QCOMPARE(env.startup("Width"), QStringLiteral("9120"));
    QCOMPARE(env.startup("Tips"), QString());
    QVERIFY(!env.log.contains("ShowAboutBox:S"));

    form.show();
    form.Form_Activate();
    QCOMPARE(env.log.last(), QStringLiteral("WriteSampleFiles"));
    QVERIFY(!form.booFirstStart);
    QCOMPARE(form.table().cellText(1, 1), frmMain::pleaseLoadMessage());
}

void TestMainStartup::firstStartRemembersTheTipAskedFor()
{
    GuiTestEnv env;
    env.desk.arguments = QStringLiteral("file.csv");
    env.answerTip();
    auto form = env.start();
    QCOMPARE(env.runner.dialogs, QStringList{"frmMsgTip"});
    QCOMPARE(env.startup("Tips"), QString(17, u'1'));
}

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
    env.runner.onNextDialog([&text](QDialog& d) {
        text = static_cast<frmMsgTip&>(d).lblTip->text();
        d.close();
    });
    auto form = env.start();
    QCOMPARE(env.runner.dialogs.size(), shown ? 1 : 0);
    if (shown)
        QCOMPARE(text, QStringLiteral("Quorvel does not accept command line arguments."));
}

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
        QVERIFY(g().gstrTips.size() >= 22);
    }
}

void TestMainStartup::globalStateIsSet()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.desk.exePath = QStringLiteral("/opt/tools/quorvel/quorvel");
    env.store.write("Quorvel - quorvel", "Options", "SplashScreen", "False");
    auto form = env.start();
    const AppGlobals& gl = g();
    QCOMPARE(gl.HotKeyTable, QStringList{"ARRAY_IS_CLEARED"});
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
    QCOMPARE(gl.gstrWebSite, QStringLiteral("quorvel.example.org"));
    QVERIFY(gl.gstrCopyright.startsWith(QStringLiteral("Copyright")));
    QCOMPARE(gl.gdatStarted.time().msec(), 0);
    QCOMPARE(gl.gstrAppFolderName, QStringLiteral("quorvel"));
    QCOMPARE(form->strSettingsAppName, QStringLiteral("Quorvel - quorvel"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel"));
    QCOMPARE(form->intOnePixel, 15);
    QCOMPARE(form->mnuHelpVisitWebSite->text(), QStringLiteral("web:  Quorvel Home &Page"));
    QCOMPARE(form->mnuHelpAbout->text(), QStringLiteral("&About Quorvel..."));
    QVERIFY(!form->mnuToolsInsertFieldWYSIWYG->isVisible());
    QCOMPARE(form->cmdSearch->text(), QStringLiteral("Search"));
}

void TestMainStartup::secondActivationDoesNothing()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("LastDataFilePath", env.writeFile("a.csv", "x\r\ny\r\n"));
    int loads = 0;
    frmMain form(env.store);
    form.hooks.ProcessPreferencesFile = [&loads](const QString&, const QString&) {
        ++loads;
        return QString();
    };
    QVERIFY(form.Form_Load());
    form.show();
    form.Form_Activate();
    form.txtSearch->setFocus();
    form.Form_Activate();
    QCOMPARE(loads, 1);
}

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
    QCOMPARE(form->width(), (12000 - 120) / 15);
    QCOMPARE(form->lngLeft, 18900);
    form->udmSaveINI();
    QCOMPARE(env.startup("Left"), QStringLiteral("18900"));
}

void TestMainStartup::noStoredPositionCentres()
{
    GuiTestEnv env;
    env.notFirstStart();
    auto form = env.start();
    QCOMPARE(form->pos(), QPoint(5040 / 15, 4275 / 15));
    QCOMPARE(form->outerWidthTwips(), 9120);
    QCOMPARE(form->outerHeightTwips(), 5850);
}

void TestMainStartup::maximisedStateIsRestored()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("WindowState", "2");
    env.setStartup("Left", "1500");
    env.setStartup("Top", "1500");
    auto form = env.start();
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    QCOMPARE(form->intWindowState, 2);
    form->close();
    QCOMPARE(env.startup("WindowState"), QStringLiteral("2"));
    QCOMPARE(env.startup("Left"), QStringLiteral("1500"));
    QCOMPARE(env.startup("Width"), QStringLiteral("9120"));
}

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
    QVERIFY(g().gbooActivated);
    QCOMPARE(form->lngWidth, 9120);
    QCOMPARE(form->pos(), QPoint(5040 / 15, 4275 / 15));
    QVERIFY(form->booMenuVisible);
    QVERIFY(form->menuBar()->isVisible());
    QVERIFY(g().gbooDisplayTips);
}

void TestMainStartup::vanishedDataFileLeavesTheEmptyTable()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("LastDataFilePath", env.dir.filePath("gone.csv"));
    auto form = env.start();
    QVERIFY(form->booNoDataLoaded);
    QCOMPARE(form->table().cellText(1, 1), frmMain::pleaseLoadMessage());
    QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel"));
    QVERIFY(env.runner.boxes.isEmpty());
    QCOMPARE(form->strLastDataFilePath, env.dir.filePath("gone.csv"));
}

void TestMainStartup::alwaysOnTopSurvivesARestart()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("AlwaysOnTop", "True");
    auto form = env.start();
    QVERIFY(form->hostTopmost());
    form->mnuView->aboutToShow();
    QVERIFY(form->mnuViewAlwaysOnTop->isChecked());
}

void TestMainStartup::checkMarksFollowTheSettings()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("DisplayTips", "False");
    env.setStartup("Menu", "False");
    auto form = env.start();
    QVERIFY(!form->mnuHelpDisplayTips->isChecked());
    QVERIFY(!form->mnuViewMenu->isChecked());
    QVERIFY(!form->menuBar()->isVisible());
}

void TestMainStartup::timersRunWithTheirTags()
{
    GuiTestEnv env;
    env.notFirstStart();
    auto form = env.start();
    QCOMPARE(form->tmr1sec->interval(), 250);
    QCOMPARE(form->tmr60sec->interval(), 60000);
    QVERIFY(form->tmr1sec->isActive());
    QVERIFY(form->tmr60sec->isActive());
    QCOMPARE(form->tmr1secTag, QStringLiteral("ON"));
    QCOMPARE(form->tmr60secTag, QStringLiteral("ON"));
    form->udmTimersEnabled(false);
    QVERIFY(!form->tmr1sec->isActive());
    form->tmr60secTag.clear();
    form->udmTimersEnabled(true);
    QVERIFY(form->tmr1sec->isActive());
    QVERIFY(!form->tmr60sec->isActive());
}

void TestMainStartup::closingSavesTheStartupSection()
{
    GuiTestEnv env;
    env.notFirstStart();
    auto form = env.start();
    QVERIFY(env.store.listSection(env.app, "Startup").isEmpty());
    g().gstrTips = QStringLiteral("101");
    form->close();
    QCOMPARE(env.store.listSection(env.app, "Startup").size(), 13);
    QCOMPARE(env.startup("Tips"), QStringLiteral("101"));
    QVERIFY(!form->tmr1sec->isActive());
}

QTEST_MAIN(TestMainStartup)
#include "test_main_startup.moc"
