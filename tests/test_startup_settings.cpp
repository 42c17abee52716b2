/*
 * Checks that StartupSettings is saved to and read from a SettingsStore under kStartupSection,
 * with one section group for each application name. Each test builds its own MemorySettingsStore,
 * or an IniSettingsStore in a QTemporaryDir, so no test sees another's data. Saving is expected to
 * write thirteen keys in a fixed order and text form. Reading is expected to fall back, key by
 * key, to the default-constructed value when a stored value is missing or cannot be parsed.
 * IsFirstStart is expected to look at both the startup section and the Options section.
 */
#include "app/StartupSettings.h"
#include "fakes/MemorySettingsStore.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

// Application name that selects the group of sections; appNamesKeepSeparateSections checks that a
// second name never sees these values.
const QString kApp = QStringLiteral("Quorvel - quorvel");

// Keeps only the key of each entry, in the order listSection returned them, so the write order
// itself can be compared.
QStringList keysOf(const SettingsEntries& entries)
{
    QStringList keys;
    for (const auto& entry : entries)
        keys << entry.first;
    return keys;
}

// Exact keys and order that SaveStartupSettings must leave in a MemorySettingsStore; the INI test
// sorts both lists before comparing them.
const QStringList kKeyOrder = {"WindowState",
                               "Left",
                               "Top",
                               "Width",
                               "Height",
                               "AlwaysOnTop",
                               "LastDataFilePath",
                               "DataFileBrowsePath",
                               "DataFileBrowseFilter",
                               "Tips",
                               "DisplayTips",
                               "Menu",
                               "OptionsTab"};

// Values chosen to stress storage: a negative Top, a path holding a comma, quotes, a semicolon, a
// non-ASCII letter and '@', a browse path starting with '@', and AlwaysOnTop, DisplayTips and Menu
// set opposite to their defaults.
StartupSettings sample()
{
    StartupSettings s;
    s.intWindowState = 2;
    s.lngLeft = 1500;
    s.lngTop = -30;
    s.lngWidth = 12000;
    s.lngHeight = 7000;
    s.gbooAlwaysOnTop = true;
    s.strLastDataFilePath = QStringLiteral("/home/user/data/list, \"quoted\"; é @x.csv");
    s.strDataFileBrowsePath = QStringLiteral("@/home/user/data");
    s.intDataFileBrowseFilter = 3;
    s.gstrTips = QStringLiteral("1111111111110");
    s.gbooDisplayTips = false;
    s.booMenuVisible = false;
    s.gintOptionsTab = 2;
    return s;
}

// On the first mismatch QCOMPARE returns from this helper, not from the calling test, but the
// failure is still recorded, so the test fails.
void compare(const StartupSettings& a, const StartupSettings& b)
{
    QCOMPARE(a.intWindowState, b.intWindowState);
    QCOMPARE(a.lngLeft, b.lngLeft);
    QCOMPARE(a.lngTop, b.lngTop);
    QCOMPARE(a.lngWidth, b.lngWidth);
    QCOMPARE(a.lngHeight, b.lngHeight);
    QCOMPARE(a.gbooAlwaysOnTop, b.gbooAlwaysOnTop);
    QCOMPARE(a.strLastDataFilePath, b.strLastDataFilePath);
    QCOMPARE(a.strDataFileBrowsePath, b.strDataFileBrowsePath);
    QCOMPARE(a.intDataFileBrowseFilter, b.intDataFileBrowseFilter);
    QCOMPARE(a.gstrTips, b.gstrTips);
    QCOMPARE(a.gbooDisplayTips, b.gbooDisplayTips);
    QCOMPARE(a.booMenuVisible, b.booMenuVisible);
    QCOMPARE(a.gintOptionsTab, b.gintOptionsTab);
}

} // namespace

class TestStartupSettings : public QObject {
    Q_OBJECT

private slots:
    void missingSectionGivesDefaults();
    void saveWritesExactlyTheThirteenKeysInOrder();
    void roundTripThroughMemoryAndIniStores();
    void saveRemovesAForeignKey();
    void garbageFallsBackToTheKeyDefault_data();
    void garbageFallsBackToTheKeyDefault();
    void emptyTextValuesStayEmpty();
    void deleteIsNeverAskedForAnEmptySection();
    void firstStartNeedsBothSectionsEmpty_data();
    void firstStartNeedsBothSectionsEmpty();
    void appNamesKeepSeparateSections();
};

void TestStartupSettings::missingSectionGivesDefaults()
{
    MemorySettingsStore store;
    // An empty store must yield exactly the default-constructed object; the checks below pin those
    // defaults so that any change to them is noticed.
    compare(ReadStartupSettings(store, kApp), StartupSettings());
    const StartupSettings d;
    QCOMPARE(d.lngLeft, -1);
    QCOMPARE(d.lngTop, -1);
    QCOMPARE(d.lngWidth, 9120);
    QCOMPARE(d.lngHeight, 5850);
    QCOMPARE(d.intDataFileBrowseFilter, 1);
    QVERIFY(d.gbooDisplayTips);
    QVERIFY(d.booMenuVisible);
    QCOMPARE(d.gintOptionsTab, 1);
}

void TestStartupSettings::saveWritesExactlyTheThirteenKeysInOrder()
{
    MemorySettingsStore store;
    // Even the defaults produce every key: Left is written as "-1", booleans as "True" or "False",
    // and the empty Tips as an empty string rather than being left out.
    SaveStartupSettings(store, kApp, StartupSettings());
    const SettingsEntries entries = store.listSection(kApp, kStartupSection);
    QCOMPARE(keysOf(entries), kKeyOrder);
    QCOMPARE(store.read(kApp, kStartupSection, "Left", "x"), QStringLiteral("-1"));
    QCOMPARE(store.read(kApp, kStartupSection, "AlwaysOnTop", "x"), QStringLiteral("False"));
    QCOMPARE(store.read(kApp, kStartupSection, "DisplayTips", "x"), QStringLiteral("True"));
    QCOMPARE(store.read(kApp, kStartupSection, "Tips", "x"), QString());
}

void TestStartupSettings::roundTripThroughMemoryAndIniStores()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MemorySettingsStore memory;
    // The same save-then-read runs through both store kinds, so the INI text form must keep the
    // sample's quotes, separators and negative numbers intact.
    IniSettingsStore ini(dir.path());
    for (SettingsStore* store :
         {static_cast<SettingsStore*>(&memory), static_cast<SettingsStore*>(&ini)}) {
        SaveStartupSettings(*store, kApp, sample());
        compare(ReadStartupSettings(*store, kApp), sample());
    }
    // Reading the INI store directly checks the stored text form, not only that the round trip
    // matches.
    QCOMPARE(ini.read(kApp, kStartupSection, "Menu", "x"), QStringLiteral("False"));
    QCOMPARE(ini.read(kApp, kStartupSection, "Top", "x"), QStringLiteral("-30"));
}

void TestStartupSettings::saveRemovesAForeignKey()
{
    QTemporaryDir dir;
    IniSettingsStore store(dir.path());
    SaveStartupSettings(store, kApp, sample());
    // A key written outside SaveStartupSettings brings the section to 14 entries; the next save
    // must leave only the thirteen known keys.
    store.write(kApp, kStartupSection, "LeftOverFromAnotherVersion", "7");
    QCOMPARE(store.listSection(kApp, kStartupSection).size(), 14);

    SaveStartupSettings(store, kApp, sample());
    QStringList keys = keysOf(store.listSection(kApp, kStartupSection));
    QStringList expected = kKeyOrder;
    keys.sort(); // the INI file lists its keys alphabetically
    expected.sort();
    QCOMPARE(keys, expected);
    // The fallback "gone" comes back only if the foreign key no longer exists.
    QCOMPARE(store.read(kApp, kStartupSection, "LeftOverFromAnotherVersion", "gone"),
             QStringLiteral("gone"));
}

// Each row spoils one key: letters or empty text in a number, a number beyond the field's range,
// or a boolean spelt other than "True" or "False".
void TestStartupSettings::garbageFallsBackToTheKeyDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");

    QTest::newRow("Width holding letters") << "Width"
                                           << "wide";
    QTest::newRow("Height empty") << "Height"
                                  << "";
    QTest::newRow("Left beyond 32 bits") << "Left"
                                         << "99999999999";
    QTest::newRow("WindowState beyond 16 bits") << "WindowState"
                                                << "40000";
    QTest::newRow("DataFileBrowseFilter text") << "DataFileBrowseFilter"
                                               << "csv";
    QTest::newRow("OptionsTab NaN") << "OptionsTab"
                                    << "nan";
    QTest::newRow("AlwaysOnTop yes") << "AlwaysOnTop"
                                     << "yes";
    QTest::newRow("DisplayTips garbage") << "DisplayTips"
                                         << "maybe";
    QTest::newRow("Menu empty") << "Menu"
                                << "";
}

void TestStartupSettings::garbageFallsBackToTheKeyDefault()
{
    QFETCH(QString, key);
    QFETCH(QString, stored);
    MemorySettingsStore store;
    // Saving the defaults first means only the spoiled key differs, so a failure points at that
    // key's fallback and not at missing keys.
    SaveStartupSettings(store, kApp, StartupSettings());
    store.write(kApp, kStartupSection, key, stored);
    compare(ReadStartupSettings(store, kApp), StartupSettings());
}

void TestStartupSettings::emptyTextValuesStayEmpty()
{
    MemorySettingsStore store;
    // An empty Tips must read back empty rather than as a default, and the path keeps its
    // surrounding spaces, so reading does not trim text values.
    store.write(kApp, kStartupSection, "Tips", "");
    store.write(kApp, kStartupSection, "LastDataFilePath", "  /spaced path  ");
    const StartupSettings s = ReadStartupSettings(store, kApp);
    QCOMPARE(s.gstrTips, QString());
    QCOMPARE(s.strLastDataFilePath, QStringLiteral("  /spaced path  "));
}

void TestStartupSettings::deleteIsNeverAskedForAnEmptySection()
{
    MemorySettingsStore store;
    // Delete is not called when deleting a section that does not exist, nor on a first save into
    // an empty section; only the second save, which finds the section filled, calls it, and only
    // once.
    DeleteStartupSettings(store, kApp);
    QCOMPARE(store.deleteCount(), 0);
    SaveStartupSettings(store, kApp, StartupSettings());
    QCOMPARE(store.deleteCount(), 0);
    SaveStartupSettings(store, kApp, StartupSettings());
    QCOMPARE(store.deleteCount(), 1);
}

void TestStartupSettings::firstStartNeedsBothSectionsEmpty_data()
{
    QTest::addColumn<bool>("startup");
    QTest::addColumn<bool>("options");
    QTest::addColumn<bool>("first");
    QTest::newRow("nothing stored") << false << false << true;
    QTest::newRow("startup only") << true << false << false;
    QTest::newRow("options only") << false << true << false;
    QTest::newRow("both") << true << true << false;
}

void TestStartupSettings::firstStartNeedsBothSectionsEmpty()
{
    QFETCH(bool, startup);
    QFETCH(bool, options);
    QFETCH(bool, first);
    MemorySettingsStore store;
    if (startup)
        store.write(kApp, kStartupSection, "Menu", "True");
    if (options)
        store.write(kApp, "Options", "SplashScreen", "False");
    // One key in either section is enough to make IsFirstStart false; only the row with both
    // sections empty expects true.
    QCOMPARE(IsFirstStart(store, kApp), first);
}

void TestStartupSettings::appNamesKeepSeparateSections()
{
    MemorySettingsStore store;
    SaveStartupSettings(store, kApp, sample());
    const QString other = QStringLiteral("Quorvel - copy");
    // Reading under another name finds nothing of kApp's save, and saving defaults under that name
    // must leave kApp's sample untouched.
    compare(ReadStartupSettings(store, other), StartupSettings());
    SaveStartupSettings(store, other, StartupSettings());
    compare(ReadStartupSettings(store, kApp), sample());
}

// Runs the tests under a QCoreApplication without a GUI.
QTEST_GUILESS_MAIN(TestStartupSettings)
#include "test_startup_settings.moc"
