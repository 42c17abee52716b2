/*
 * Tests saving, loading and deleting the Options section of the settings through udmSaveOptions,
 * udmLoadOptions and udmDeleteOptions, against an in-memory store and an INI store in a fresh
 * temporary folder. Rows with an ini column run the same case on both stores. Most tests start the
 * target from the opposite of what they expect, everythingChanged against the defaults, so any
 * field the load skipped would show. The rest cover the text parsers behind loading, parseBool and
 * parseInteger, and what mergeOptionsFrom copies.
 */
#include "OptionsTestData.h"
#include "fakes/MemorySettingsStore.h"
#include "options/Options.h"
#include "platform/SettingsStore.h"
#include "util/BuildSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace qv;

namespace {

// Application name that keys every store call; kSection is the section the options are written to.
const QString kApp = QStringLiteral("Quorvel - quorvel");
const QString kSection = QStringLiteral("Options");

// The keys in the order they are written.
const QStringList kKeys{"SplashScreen", "HotKeySearch",  "HotKeyModSearch", "HotKeyKeySearch",
                        "DefaultURL",   "DataLowerCase", "DataRemoveWords", "DataRemoveWordsWords",
                        "BatchRecords", "BatchPause"};

// Compares field by field. A failed QCOMPARE returns only from this helper, so the calling test
// keeps running, though it is still marked failed.
void compareOptions(const clsOptions& a, const clsOptions& b)
{
    QCOMPARE(a.booSplashScreen, b.booSplashScreen);
    QCOMPARE(a.booHotKeySearch, b.booHotKeySearch);
    QCOMPARE(a.intHotKeyModSearch, b.intHotKeyModSearch);
    QCOMPARE(a.intHotKeyKeySearch, b.intHotKeyKeySearch);
    QCOMPARE(a.strDefaultURL, b.strDefaultURL);
    QCOMPARE(a.booLowerCase, b.booLowerCase);
    QCOMPARE(a.booRemoveWords, b.booRemoveWords);
    QCOMPARE(a.strRemoveWords, b.strRemoveWords);
    QCOMPARE(a.intBatchRecords, b.intBatchRecords);
    QCOMPARE(a.dblBatchPause, b.dblBatchPause);
}

} // namespace

// Test functions with a _data twin run once per row, and init gives each run its own temporary
// folder.
class TestOptions : public QObject {
    Q_OBJECT

private slots:
    void init();
    void defaults();
    void loadFromEmptyStoreGivesDefaults_data();
    void loadFromEmptyStoreGivesDefaults();
    void saveWritesExactlyTheKeys_data();
    void saveWritesExactlyTheKeys();
    void saveLoadRoundTrip_data();
    void saveLoadRoundTrip();
    void emptyTextsStayEmpty_data();
    void emptyTextsStayEmpty();
    void deleteThenLoadGivesDefaults_data();
    void deleteThenLoadGivesDefaults();
    void olderSettingsWithoutBatchKeys_data();
    void olderSettingsWithoutBatchKeys();
    void saveDeletesOnlyWhatExists();
    void saveWritesTheStoreOnce();
    void failedSaveIsReported();
    void storedTextFallsBackWhenNotAValue_data();
    void storedTextFallsBackWhenNotAValue();
    void parseBool_data();
    void parseBool();
    void parseInteger_data();
    void parseInteger();
    void mergeOptionsFollowTheOptions();

private:
    // Recreated by init before each test function and each data row; replacing it destroys the
    // previous QTemporaryDir, which removes its folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Returns an INI store rooted in m_dir when ini is true and a memory store otherwise, so a
    // data row can pick the backend.
    std::unique_ptr<SettingsStore> makeStore(bool ini);
};

void TestOptions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

std::unique_ptr<SettingsStore> TestOptions::makeStore(bool ini)
{
    if (ini)
        return std::make_unique<IniSettingsStore>(m_dir->path());
    return std::make_unique<MemorySettingsStore>();
}

void TestOptions::defaults()
{
    // A default-constructed clsOptions holds the values a load falls back to when a key is
    // missing.
    const clsOptions o;
    QCOMPARE(o.booSplashScreen, false);
    QCOMPARE(o.booHotKeySearch, false);
    QCOMPARE(o.intHotKeyModSearch, 8);
    QCOMPARE(o.intHotKeyKeySearch, 83);
    // The build's search host with the search engine's query path.
    QCOMPARE(o.strDefaultURL, QStringLiteral("http://") + QString::fromUtf8(build::kSearchHost) +
                                  QStringLiteral("/search?q="));
    // The same URL must also equal the build's ready-made default URL.
    QCOMPARE(o.strDefaultURL, QString::fromUtf8(build::kDefaultSearchUrl));
    QCOMPARE(o.booLowerCase, false);
    QCOMPARE(o.booRemoveWords, false);
    QCOMPARE(o.strRemoveWords,
             QStringLiteral("inc, inc., ltd, ltd., co, co., corp, corp., \"and sales\", the"));
    QCOMPARE(o.intBatchRecords, 5);
    QCOMPARE(o.dblBatchPause, 2.0);
}

void TestOptions::loadFromEmptyStoreGivesDefaults_data()
{
    QTest::addColumn<bool>("ini");
    QTest::newRow("memory") << false;
    QTest::newRow("ini file") << true;
}

void TestOptions::loadFromEmptyStoreGivesDefaults()
{
    QFETCH(bool, ini);
    auto store = makeStore(ini);
    // Starting from everythingChanged and a stale list means every field and the word list must be
    // overwritten by a load from an empty store, not left alone.
    clsOptions loaded = everythingChanged();
    QStringList words{"stale"};
    udmLoadOptions(*store, kApp, loaded, words);
    compareOptions(loaded, clsOptions());
    // The word list is the default text split at commas. Leading blanks stay, as in " inc.", but
    // the quoted entry loses its blank and its quotes, giving "and sales".
    QCOMPARE(words, (QStringList{"inc", " inc.", " ltd", " ltd.", " co", " co.", " corp", " corp.",
                                 "and sales", " the"}));
}

void TestOptions::saveWritesExactlyTheKeys_data()
{
    QTest::addColumn<bool>("ini");
    QTest::newRow("memory") << false;
    QTest::newRow("ini file") << true;
}

void TestOptions::saveWritesExactlyTheKeys()
{
    QFETCH(bool, ini);
    auto store = makeStore(ini);
    // A key left over from elsewhere is gone after the save.
    store->write(kApp, kSection, QStringLiteral("Stale"), QStringLiteral("x"));
    udmSaveOptions(*store, kApp, everythingChanged());

    // QMap sorts its keys, so kKeys is sorted before the comparison.
    QMap<QString, QString> stored;
    for (const auto& [key, value] : store->listSection(kApp, kSection))
        stored.insert(key, value);
    QStringList sortedKeys = kKeys;
    sortedKeys.sort();
    QCOMPARE(stored.keys(), sortedKeys);
    // Booleans are written as True or False and numbers as plain text, so the 0.5 pause is written
    // as "0.5".
    QCOMPARE(stored.value("SplashScreen"), QStringLiteral("True"));
    QCOMPARE(stored.value("HotKeySearch"), QStringLiteral("True"));
    QCOMPARE(stored.value("HotKeyModSearch"), QStringLiteral("2"));
    QCOMPARE(stored.value("HotKeyKeySearch"), QStringLiteral("116"));
    QCOMPARE(stored.value("DefaultURL"), QStringLiteral("https://search.example.net/?q="));
    QCOMPARE(stored.value("DataLowerCase"), QStringLiteral("True"));
    QCOMPARE(stored.value("DataRemoveWords"), QStringLiteral("True"));
    QCOMPARE(stored.value("DataRemoveWordsWords"), QStringLiteral("llc, \"& co\", gmbh"));
    QCOMPARE(stored.value("BatchRecords"), QStringLiteral("12"));
    QCOMPARE(stored.value("BatchPause"), QStringLiteral("0.5"));

    // Defaults are written out in full too, Booleans as "False".
    udmSaveOptions(*store, kApp, clsOptions());
    const SettingsEntries entries = store->listSection(kApp, kSection);
    QCOMPARE(entries.size(), kKeys.size());
    QCOMPARE(store->read(kApp, kSection, "SplashScreen", "?"), QStringLiteral("False"));
    QCOMPARE(store->read(kApp, kSection, "BatchRecords", "?"), QStringLiteral("5"));
    // A whole-number pause is written with no decimal part: 2.0 becomes "2".
    QCOMPARE(store->read(kApp, kSection, "BatchPause", "?"), QStringLiteral("2"));
    QCOMPARE(store->read(kApp, kSection, "HotKeyModSearch", "?"), QStringLiteral("8"));
    QCOMPARE(store->read(kApp, kSection, "HotKeyKeySearch", "?"), QStringLiteral("83"));
}

void TestOptions::saveLoadRoundTrip_data()
{
    QTest::addColumn<bool>("ini");
    QTest::addColumn<bool>("changed");
    QTest::newRow("memory, defaults") << false << false;
    QTest::newRow("memory, everything changed") << false << true;
    QTest::newRow("ini file, defaults") << true << false;
    QTest::newRow("ini file, everything changed") << true << true;
}

void TestOptions::saveLoadRoundTrip()
{
    QFETCH(bool, ini);
    QFETCH(bool, changed);
    auto store = makeStore(ini);
    // saved and the starting value of loaded are always opposite, so a round trip that skipped a
    // field would fail.
    const clsOptions saved = changed ? everythingChanged() : clsOptions();
    udmSaveOptions(*store, kApp, saved);

    clsOptions loaded = changed ? clsOptions() : everythingChanged();
    QStringList words;
    udmLoadOptions(*store, kApp, loaded, words);
    compareOptions(loaded, saved);
    // In the changed case the stored text llc, "& co", gmbh splits into "llc", "& co" and " gmbh";
    // in the default case the list is not checked.
    if (changed)
        QCOMPARE(words, (QStringList{"llc", "& co", " gmbh"}));
}

void TestOptions::emptyTextsStayEmpty_data()
{
    QTest::addColumn<bool>("ini");
    QTest::newRow("memory") << false;
    QTest::newRow("ini file") << true;
}

void TestOptions::emptyTextsStayEmpty()
{
    QFETCH(bool, ini);
    auto store = makeStore(ini);
    // Empty texts are saved and loaded back empty, not replaced by the defaults.
    clsOptions cleared;
    cleared.strDefaultURL.clear();
    cleared.strRemoveWords.clear();
    udmSaveOptions(*store, kApp, cleared);

    clsOptions loaded;
    QStringList words;
    udmLoadOptions(*store, kApp, loaded, words);
    QCOMPARE(loaded.strDefaultURL, QString());
    QCOMPARE(loaded.strRemoveWords, QString());
    // Splitting empty text gives one empty entry, not an empty list.
    QCOMPARE(words, QStringList{QString()});
}

void TestOptions::deleteThenLoadGivesDefaults_data()
{
    QTest::addColumn<bool>("ini");
    QTest::newRow("memory") << false;
    QTest::newRow("ini file") << true;
}

void TestOptions::deleteThenLoadGivesDefaults()
{
    QFETCH(bool, ini);
    auto store = makeStore(ini);
    udmSaveOptions(*store, kApp, everythingChanged());
    // A key in another section shows that the delete touches only Options.
    store->write(kApp, QStringLiteral("Startup"), QStringLiteral("Top"), QStringLiteral("10"));

    udmDeleteOptions(*store, kApp);
    QVERIFY(store->listSection(kApp, kSection).isEmpty());
    // The other section is untouched.
    QCOMPARE(store->read(kApp, QStringLiteral("Startup"), QStringLiteral("Top"), QString()),
             QStringLiteral("10"));

    clsOptions loaded = everythingChanged();
    QStringList words;
    udmLoadOptions(*store, kApp, loaded, words);
    // With the section gone, the load falls back to the defaults for every field.
    compareOptions(loaded, clsOptions());

    // Deleting again, with nothing there, does nothing and reports nothing.
    udmDeleteOptions(*store, kApp);
    QVERIFY(store->listSection(kApp, kSection).isEmpty());
}

void TestOptions::saveDeletesOnlyWhatExists()
{
    // deleteCount counts the deletes the store really carried out: 0 after deleting an empty
    // section, still 0 after saving into it, 1 when a save finds the section and deletes it first,
    // 2 after the next delete, and still 2 when there is nothing left to delete.
    MemorySettingsStore store;
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 0);
    udmSaveOptions(store, kApp, clsOptions()); // nothing to delete first
    QCOMPARE(store.deleteCount(), 0);
    udmSaveOptions(store, kApp, everythingChanged()); // the old section goes first
    QCOMPARE(store.deleteCount(), 1);
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 2);
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 2);
}

void TestOptions::saveWritesTheStoreOnce()
{
    MemorySettingsStore store;
    QVERIFY(udmSaveOptions(store, kApp, everythingChanged()));
    QCOMPARE(store.flushCount(), 1); // once for the delete and all the keys together
    // With failFlush set, the save reports failure, and the failed flush still counts, taking
    // flushCount to 2.
    store.failFlush = true;
    QVERIFY(!udmSaveOptions(store, kApp, clsOptions()));
    QCOMPARE(store.flushCount(), 2);
}

void TestOptions::failedSaveIsReported()
{
    // The settings folder cannot be made: a file has its name.
    QFile inTheWay(m_dir->filePath(QStringLiteral("Quorvel")));
    QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    inTheWay.close();
    IniSettingsStore store(m_dir->path());
    // The store is created while the path is blocked, and the save returns false.
    QVERIFY(!udmSaveOptions(store, kApp, everythingChanged()));

    QVERIFY(inTheWay.remove());
    // Once the file is removed, the same store object saves, and its file appears at filePath, so
    // an earlier failure does not spoil the store.
    QVERIFY(udmSaveOptions(store, kApp, everythingChanged()));
    QVERIFY(QFile::exists(store.filePath(kApp)));
}

void TestOptions::storedTextFallsBackWhenNotAValue_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // the loaded property as stored text

    // Each row shows a load rule through the text saved back afterwards. A Boolean accepts True or
    // False in any case, or a number, where nonzero means True; other text and empty text keep the
    // default.
    QTest::newRow("boolean word") << "SplashScreen"
                                  << "maybe"
                                  << "False";
    QTest::newRow("boolean empty") << "HotKeySearch"
                                   << ""
                                   << "False";
    QTest::newRow("boolean any case") << "DataLowerCase"
                                      << "tRuE"
                                      << "True";
    QTest::newRow("boolean number") << "DataRemoveWords"
                                    << "-1"
                                    << "True";
    QTest::newRow("boolean zero") << "SplashScreen"
                                  << "0"
                                  << "False";
    QTest::newRow("integer word") << "HotKeyModSearch"
                                  << "abc"
                                  << "8";
    QTest::newRow("integer empty") << "HotKeyKeySearch"
                                   << ""
                                   << "83";
    // An integer must fit -32768 to 32767, so 99999 keeps the default 83; surrounding blanks are
    // trimmed, so " 4 " loads as 4, and nan, inf and Boolean words keep the default.
    QTest::newRow("integer out of 16 bits") << "HotKeyKeySearch"
                                            << "99999"
                                            << "83";
    QTest::newRow("integer with blanks") << "HotKeyModSearch"
                                         << " 4 "
                                         << "4";
    QTest::newRow("integer boolean text") << "HotKeyModSearch"
                                          << "True"
                                          << "8";
    QTest::newRow("integer not a number") << "HotKeyModSearch"
                                          << "nan"
                                          << "8";
    QTest::newRow("integer infinite") << "HotKeyKeySearch"
                                      << "inf"
                                      << "83";
    // The batch's two values, by hand or from an older version.
    QTest::newRow("batch records in range") << "BatchRecords"
                                            << "100"
                                            << "100";
    // BatchRecords accepts whole numbers from 1 to 100. Zero, 101, negatives, words and fractions
    // keep the default 5, so 2.5 is refused here rather than rounded the way parseInteger rounds
    // it.
    QTest::newRow("batch records zero") << "BatchRecords"
                                        << "0"
                                        << "5";
    QTest::newRow("batch records too many") << "BatchRecords"
                                            << "101"
                                            << "5";
    QTest::newRow("batch records fraction") << "BatchRecords"
                                            << "2.5"
                                            << "5";
    QTest::newRow("batch records word") << "BatchRecords"
                                        << "lots"
                                        << "5";
    QTest::newRow("batch records negative") << "BatchRecords"
                                            << "-3"
                                            << "5";
    // BatchPause accepts 0 to 60, and 1.3 is moved onto a half step and comes back as 1.5. Values
    // past 60 or below 0, a comma as decimal mark, words, nan and inf keep the default 2.
    QTest::newRow("batch pause half") << "BatchPause"
                                      << "0.5"
                                      << "0.5";
    QTest::newRow("batch pause none") << "BatchPause"
                                      << "0"
                                      << "0";
    QTest::newRow("batch pause longest") << "BatchPause"
                                         << "60"
                                         << "60";
    QTest::newRow("batch pause too long") << "BatchPause"
                                          << "60.5"
                                          << "2";
    QTest::newRow("batch pause negative") << "BatchPause"
                                          << "-1"
                                          << "2";
    QTest::newRow("batch pause off the step") << "BatchPause"
                                              << "1.3"
                                              << "1.5";
    QTest::newRow("batch pause comma") << "BatchPause"
                                       << "1,5"
                                       << "2";
    QTest::newRow("batch pause word") << "BatchPause"
                                      << "soon"
                                      << "2";
    QTest::newRow("batch pause not a number") << "BatchPause"
                                              << "nan"
                                              << "2";
    QTest::newRow("batch pause infinite") << "BatchPause"
                                          << "inf"
                                          << "2";
}

void TestOptions::storedTextFallsBackWhenNotAValue()
{
    QFETCH(QString, key);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Only this one key is written, so every other key is missing and loads its default.
    MemorySettingsStore store;
    store.write(kApp, kSection, key, text);
    clsOptions loaded;
    QStringList words;
    udmLoadOptions(store, kApp, loaded, words);

    // Save what was loaded and read that one key back as text.
    MemorySettingsStore saved;
    udmSaveOptions(saved, kApp, loaded);
    // Reading the value back through a save compares it as the text the save writes, so a loaded
    // pause of 1.5 reads back as "1.5".
    QCOMPARE(saved.read(kApp, kSection, key, QString()), expected);
}

void TestOptions::olderSettingsWithoutBatchKeys_data()
{
    QTest::addColumn<bool>("ini");
    QTest::newRow("memory") << false;
    QTest::newRow("ini file") << true;
}

void TestOptions::olderSettingsWithoutBatchKeys()
{
    QFETCH(bool, ini);
    auto store = makeStore(ini);
    // The section as an older version wrote it: the eight keys alone.
    const clsOptions older = everythingChanged();
    MemorySettingsStore current;
    udmSaveOptions(current, kApp, older);
    for (const auto& [key, value] : current.listSection(kApp, kSection))
        if (!key.startsWith(QLatin1String("Batch")))
            store->write(kApp, kSection, key, value);
    // flush must succeed for either store before the eight keys are counted.
    QVERIFY(store->flush());
    QCOMPARE(store->listSection(kApp, kSection).size(), 8);

    // Starting from everythingChanged, the missing Batch keys must set the defaults 5 and 2.0, not
    // keep the 12 and 0.5 already in the target.
    clsOptions loaded = everythingChanged();
    QStringList words;
    udmLoadOptions(*store, kApp, loaded, words);
    QCOMPARE(loaded.intBatchRecords, 5);
    QCOMPARE(loaded.dblBatchPause, 2.0);
    clsOptions expected = older;
    expected.intBatchRecords = 5;
    expected.dblBatchPause = 2.0;
    compareOptions(loaded, expected);
}

void TestOptions::parseBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fallback");
    QTest::addColumn<bool>("value");
    QTest::newRow("True") << "True" << false << true;
    QTest::newRow("FALSE") << "FALSE" << true << false;
    QTest::newRow("one") << "1" << false << true;
    QTest::newRow("zero") << "0" << true << false;
    // Any number other than zero is true, "0.5" included; text that is neither a Boolean word nor
    // a number, and empty text, return the fallback.
    QTest::newRow("decimal") << "0.5" << false << true;
    QTest::newRow("word, fallback true") << "yes" << true << true;
    QTest::newRow("word, fallback false") << "yes" << false << false;
    QTest::newRow("empty") << "" << true << true;
}

void TestOptions::parseBool()
{
    QFETCH(QString, text);
    QFETCH(bool, fallback);
    QFETCH(bool, value);
    QCOMPARE(qv::parseBool(text, fallback), value);
}

void TestOptions::parseInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("value");
    QTest::newRow("plain") << "116" << qint64(116);
    QTest::newRow("negative") << "-5" << qint64(-5);
    // Fractions round half to even: 2.5 gives 2 and 3.5 gives 4.
    QTest::newRow("half to even, down") << "2.5" << qint64(2);
    QTest::newRow("half to even, up") << "3.5" << qint64(4);
    QTest::newRow("upper bound") << "32767" << qint64(32767);
    // Values outside the bounds passed below, text with trailing letters, and empty text all
    // return the fallback -1.
    QTest::newRow("above") << "32768" << qint64(-1);
    QTest::newRow("lower bound") << "-32768" << qint64(-32768);
    QTest::newRow("below") << "-32769" << qint64(-1);
    QTest::newRow("garbage") << "12abc" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
}

void TestOptions::parseInteger()
{
    QFETCH(QString, text);
    QFETCH(qint64, value);
    QCOMPARE(qv::parseInteger(text, -1, -32768, 32767), value);
}

void TestOptions::mergeOptionsFollowTheOptions()
{
    const clsOptions o = everythingChanged();
    // The word list comes from the second argument, not from strRemoveWords: o's text would split
    // into three words, but the merge holds only the "llc" passed in.
    const MergeOptions merge = mergeOptionsFrom(o, QStringList{"llc"});
    QCOMPARE(merge.defaultUrl, o.strDefaultURL);
    QCOMPARE(merge.lowerCase, true);
    QCOMPARE(merge.removeWords, true);
    QCOMPARE(merge.removeWordList, QStringList{"llc"});
}

// QTEST_APPLESS_MAIN runs the tests without creating an application object, which none of these
// tests needs.
QTEST_APPLESS_MAIN(TestOptions)
#include "test_options.moc"
