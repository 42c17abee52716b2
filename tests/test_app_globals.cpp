/*
 * Data-driven tests for the application's pure helpers: version texts, choosing the data path,
 * folder names, detecting a copy run from the desktop, and tip texts. Each test builds its inputs
 * directly and compares one helper's result, so nothing on disk or in the environment is touched.
 */
#include "app/AppGlobals.h"

#include <QTest>

using namespace qv;

class TestAppGlobals : public QObject {
    Q_OBJECT

private slots:
    void versionTexts_data();
    void versionTexts();
    void appPath_data();
    void appPath();
    void folderName_data();
    void folderName();
    void desktopCopy_data();
    void desktopCopy();
    void tipTexts();
};

void TestAppGlobals::versionTexts_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("revision");
    QTest::addColumn<QStringList>("texts");
    // The minor version is padded to two digits and the revision to four, and the full version is
    // "major.minor" with the padded minor; longer values are kept whole, as with "123" and
    // "12345".
    QTest::newRow("1.05") << 1 << 5 << 12 << QStringList{"1", "05", "0012", "1.05"};
    QTest::newRow("long minor") << 2 << 123 << 12345 << QStringList{"2", "123", "12345", "2.123"};
    QTest::newRow("zeroes") << 0 << 0 << 0 << QStringList{"0", "00", "0000", "0.00"};
}

void TestAppGlobals::versionTexts()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(int, revision);
    QFETCH(QStringList, texts);
    AppGlobals gl;
    SetVersionTexts(gl, major, minor, revision);
    QCOMPARE(
        (QStringList{gl.gstrMajorVersion, gl.gstrMinorVersion, gl.gstrRevision, gl.gstrVersion}),
        texts);
}

void TestAppGlobals::appPath_data()
{
    QTest::addColumn<QString>("exeFolder");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("path");
    // A writable executable folder is used as it stands; otherwise the data folder is used. Either
    // way it ends with exactly one slash.
    QTest::newRow("portable") << "/home/u/tools/quorvel" << true << "/home/u/tools/quorvel/";
    QTest::newRow("installed") << "/usr/bin" << false << "/home/u/.local/share/quorvel/";
    QTest::newRow("slash kept once") << "/opt/q/" << true << "/opt/q/";
}

void TestAppGlobals::appPath()
{
    QFETCH(QString, exeFolder);
    QFETCH(bool, writable);
    QFETCH(QString, path);
    QCOMPARE(ResolveAppPath(exeFolder, writable, "/home/u/.local/share/quorvel"), path);
}

void TestAppGlobals::folderName_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "/opt/tools/quorvel"
                           << "quorvel";
    QTest::newRow("trailing slash") << "/opt/tools/quorvel/"
                                    << "quorvel";
    // The root has no name, and a backslash is an ordinary character rather than a separator.
    QTest::newRow("root has no name") << "/"
                                      << "";
    QTest::newRow("backslash is a character") << "/opt/a\\b"
                                              << "a\\b";
}

void TestAppGlobals::folderName()
{
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QCOMPARE(FolderName(folder), name);
}

void TestAppGlobals::desktopCopy_data()
{
    QTest::addColumn<QString>("appPath");
    QTest::addColumn<bool>("shown");
    // A path counts only if it starts with the given home folder and "desktop" appears, in any
    // letter case, anywhere after it, even inside a longer folder name.
    QTest::newRow("on the desktop") << "/home/user/Desktop/quorvel/" << true;
    QTest::newRow("any letter case") << "/home/user/DESKTOP/q/" << true;
    QTest::newRow("desktop folder deeper") << "/home/user/x/my desktop stuff/" << true;
    QTest::newRow("not under home") << "/opt/desktop/quorvel/" << false;
    QTest::newRow("under home, no desktop") << "/home/user/apps/quorvel/" << false;
    QTest::newRow("another user's desktop") << "/home/other/Desktop/q/" << false;
}

void TestAppGlobals::desktopCopy()
{
    QFETCH(QString, appPath);
    QFETCH(bool, shown);
    // The home folder is passed with its trailing slash, so "/home/other/" does not match.
    QCOMPARE(IsDesktopCopy(appPath, "/home/user/"), shown);
}

void TestAppGlobals::tipTexts()
{
    QCOMPARE(CommandLineTipText("Quorvel"),
             QStringLiteral("Quorvel does not accept command line arguments."));
    const QString text = DesktopTipText("quorvel", "Quorvel", ".qv");
    // Paragraphs in the tip are separated by pairs of carriage returns.
    QVERIFY(text.startsWith("Please note:  you are running a copy of quorvel directly from your "
                            "desktop, or from within a desktop folder.\r\r"));
    QVERIFY(text.contains("'quorvel' for a copy, and 'Shortcut to quorvel' for a Shortcut."));
    QVERIFY(text.contains("Windows® Explorer"));
    QVERIFY(text.contains("from the desktop, .qv files (icons)"));
    QVERIFY(text.endsWith("loaded.\r\r"));
}

// No widgets are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestAppGlobals)
#include "test_app_globals.moc"
