/*
 * Runs the settings store's contract against two kinds of store, an INI file store rooted in a
 * temporary folder and an in-memory double, using the same table-driven rows so that both must
 * behave alike. Each row replays a list of writes and section deletes, then checks reads against a
 * fixed default and sorted section listings, both before and after a flush. For the INI kind, the
 * saved file is then copied under another application name and checked again, so that only what
 * reached the disk can answer. Further tests cover several other cases: awkward values that must
 * round-trip unchanged, where the file lies, that nothing reaches disk before a flush or the
 * store's end, that a blocked save is reported and later recovers, and that udmDeleteOptions
 * deletes only a section that has keys.
 */
#include "fakes/MemorySettingsStore.h"
#include "options/Options.h"
#include "platform/SettingsStore.h"
#include "util/BuildSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <unistd.h>

using namespace qv;

namespace {

// kApp and kOther differ only in their text, so rows using both show whether the store keeps two
// applications apart.
const QString kApp = QStringLiteral("Quorvel - quorvel");
const QString kOther = QStringLiteral("Quorvel - copy of quorvel");
// kUnicode holds non-ASCII characters, so file naming and lookups are also checked with names
// beyond ASCII.
const QString kUnicode = QStringLiteral(u"Quorvel - caf\u00e9 \u4e2d");
const QString kOptions = QStringLiteral("Options");
const QString kStartup = QStringLiteral("Startup");
// Every read in these tests passes this default, so getting it back means the key was absent; a
// stored empty value must read as "" instead.
const QString kDefault = QStringLiteral("dflt");

// One step on a store: a write, or with `erase` the delete of a section.
struct Step {
    QString app;
    QString section;
    QString key;
    QString value;
    // When erase is true, only app and section are used; key and value stay empty.
    bool erase = false;
};

Step put(const QString& app, const QString& section, const QString& key, const QString& value)
{
    return Step{app, section, key, value, false};
}

// deleteSection takes only an application and a section, so the key and value of this step are
// left empty.
Step erase(const QString& app, const QString& section)
{
    return Step{app, section, QString(), QString(), true};
}

// What a key reads, with kDefault as the default.
struct Read {
    QString app;
    QString section;
    QString key;
    // The expected text, or kDefault when the key must be missing.
    QString value;
};

// What a section lists, as "key=value" texts.
struct Listing {
    QString app;
    QString section;
    // Sorted "key=value" texts in the form listed() returns; an empty list means the section must
    // list nothing, whether it was never written or was deleted.
    QStringList entries;
};

// One table row: the steps are replayed in order, and then every read and every listing is
// checked.
struct StoreCase {
    QList<Step> steps;
    QList<Read> reads;
    QList<Listing> listings;
};

QStringList listed(SettingsStore& store, const QString& app, const QString& section)
{
    QStringList entries;
    for (const auto& [key, value] : store.listSection(app, section))
        entries << key + u'=' + value;
    // The stores list in orders of their own; what matters is the same keys once each.
    entries.sort();
    return entries;
}

} // namespace

// Registers StoreCase as a metatype so that QTest::addColumn and QFETCH can carry it as a column
// type.
Q_DECLARE_METATYPE(StoreCase)

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cases_data();
    void cases();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void fileLiesUnderTheConfigHome();
    void changesWaitForTheFlush();
    void failedSaveIsReported_data();
    void failedSaveIsReported();
    void deleteOptionsNeverDeletesAnEmptySection();

private:
    std::unique_ptr<SettingsStore> makeStore(const QString& kind);
    // Replaced by init() before each test function, so no test sees a file left by an earlier one.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init()
{
    // Assigning a new directory destroys the previous QTemporaryDir, which removes its folder
    // along with any INI files in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// "ini" gives a file store rooted in the test's own folder; any other kind text gives the memory
// store.
std::unique_ptr<SettingsStore> TestSettingsStore::makeStore(const QString& kind)
{
    if (kind == QLatin1String("ini"))
        return std::make_unique<IniSettingsStore>(m_dir->path());
    return std::make_unique<MemorySettingsStore>();
}

void TestSettingsStore::cases_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<StoreCase>("settings");

    // Each row gives {steps, reads, listings}. Reads pin down default-on-missing, overwrite and
    // delete behaviour; listings pin down what a section holds, including sections that were never
    // written or were deleted.
    const QList<QPair<const char*, StoreCase>> cases = {
        {"nothing stored",
         {{}, {{kApp, kOptions, "DefaultURL", kDefault}}, {{kApp, kOptions, {}}}}},
        {"another section only",
         {{put(kApp, kStartup, "Top", "1")},
          {{kApp, kOptions, "Top", kDefault},
           {kApp, kStartup, "Left", kDefault},
           {kApp, kStartup, "Top", "1"}},
          {{kApp, kOptions, {}}, {kApp, kStartup, {"Top=1"}}}}},
        {"empty value is not missing",
         {{put(kApp, kOptions, "DefaultURL", "")},
          {{kApp, kOptions, "DefaultURL", ""}},
          {{kApp, kOptions, {"DefaultURL="}}}}},
        {"write replaces",
         {{put(kApp, kOptions, "HotKeyKeySearch", "83"),
           put(kApp, kOptions, "HotKeyKeySearch", "116")},
          {{kApp, kOptions, "HotKeyKeySearch", "116"}},
          {{kApp, kOptions, {"HotKeyKeySearch=116"}}}}},
        {"every key of a section",
         {{put(kApp, kOptions, "SplashScreen", "False"), put(kApp, kOptions, "DefaultURL", ""),
           put(kApp, kStartup, "Top", "5")},
          {},
          {{kApp, kOptions, {"DefaultURL=", "SplashScreen=False"}},
           {kApp, kStartup, {"Top=5"}},
           {kApp, "Nothing", {}}}}},
        {"keys in any order",
         {{put(kApp, kOptions, "b", "2"), put(kApp, kOptions, "a", "1"),
           put(kApp, kOptions, "c", "3")},
          {},
          {{kApp, kOptions, {"a=1", "b=2", "c=3"}}}}},
        {"delete a section",
         {{put(kApp, kOptions, "SplashScreen", "True"), put(kApp, kOptions, "DefaultURL", "u"),
           erase(kApp, kOptions)},
          {{kApp, kOptions, "SplashScreen", kDefault}},
          {{kApp, kOptions, {}}}}},
        {"write after a delete",
         {{put(kApp, kOptions, "DefaultURL", "u"), erase(kApp, kOptions),
           put(kApp, kOptions, "DefaultURL", "v")},
          {{kApp, kOptions, "DefaultURL", "v"}},
          {{kApp, kOptions, {"DefaultURL=v"}}}}},
        {"delete of a missing section",
         {{erase(kApp, kOptions)}, {{kApp, kOptions, "DefaultURL", kDefault}}, {}}},
        {"delete leaves the other sections",
         {{put(kApp, kOptions, "Same", "options"), put(kApp, kStartup, "Same", "startup"),
           erase(kApp, kOptions)},
          {{kApp, kStartup, "Same", "startup"}, {kApp, kOptions, "Same", kDefault}},
          {{kApp, kOptions, {}}, {kApp, kStartup, {"Same=startup"}}}}},
        {"application names kept apart",
         {{put(kApp, kOptions, "DefaultURL", "first"),
           put(kOther, kOptions, "DefaultURL", "second"),
           put(kUnicode, kOptions, "DefaultURL", "third"), erase(kOther, kOptions)},
          {{kApp, kOptions, "DefaultURL", "first"},
           {kOther, kOptions, "DefaultURL", kDefault},
           {kUnicode, kOptions, "DefaultURL", "third"}},
          {{kApp, kOptions, {"DefaultURL=first"}},
           {kOther, kOptions, {}},
           {kUnicode, kOptions, {"DefaultURL=third"}}}}},
    };
    // Every row runs once per kind, with names such as "ini: write replaces", so a difference
    // between the two stores shows up as the failure of one named row.
    for (const char* kind : {"ini", "memory"})
        for (const auto& [name, settings] : cases)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(kind, name))) << kind << settings;
}

void TestSettingsStore::cases()
{
    QFETCH(QString, kind);
    QFETCH(StoreCase, settings);
    auto store = makeStore(kind);
    for (const Step& step : settings.steps) {
        if (step.erase)
            store->deleteSection(step.app, step.section);
        else
            store->write(step.app, step.section, step.key, step.value);
    }
    // Runs all reads and listings of the row against s, appending suffix to each application name;
    // cases() calls it with no suffix on the live store and with " (saved)" on the copied files.
    auto check = [&](SettingsStore& s, const QString& suffix) {
        for (const Read& read : settings.reads)
            QCOMPARE(s.read(read.app + suffix, read.section, read.key, kDefault), read.value);
        for (const Listing& listing : settings.listings)
            QCOMPARE(listed(s, listing.app + suffix, listing.section), listing.entries);
    };
    check(*store, QString());
    // Checking both before and after the flush shows that flushing neither drops pending changes
    // nor changes what reads and listings return.
    QVERIFY(store->flush());
    check(*store, QString());

    // The memory store has nothing on disk to read back, so its rows end here.
    if (kind != QLatin1String("ini"))
        return;
    // What was saved, read from disk under other names, so that nothing held
    // in this process answers.
    const QString suffix = QStringLiteral(" (saved)");
    // A new store over the same folder, reading copies under suffixed names that no store in this
    // process has touched.
    IniSettingsStore saved(m_dir->path());
    // An application without a file is skipped, which leaves its suffixed name without a file too,
    // so its reads must still give kDefault and its listings nothing.
    for (const QString& app : {kApp, kOther, kUnicode})
        if (QFile::exists(saved.filePath(app)))
            QVERIFY(QFile::copy(saved.filePath(app), saved.filePath(app + suffix)));
    check(saved, suffix);
}

void TestSettingsStore::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("value");
    // Texts carrying separators, quotes, @ prefixes, escapes, line breaks or brackets that an INI
    // file could read as syntax, plus non-ASCII, spaces at the ends and very long text; each must
    // come back exactly as written.
    const QList<QPair<const char*, QString>> values = {
        {"empty", QString()},
        {"comma", "a,b"},
        {"comma and blank", "inc, ltd"},
        {"default remove words", "inc, inc., ltd, ltd., co, co., corp, corp., \"and sales\", the"},
        {"semicolon", "a;b"},
        {"leading semicolon", ";x"},
        {"quotes", "\"quoted\""},
        {"one quote", "\""},
        {"leading at", "@x"},
        {"at alone", "@"},
        {"looks like a variant", "@Variant(\\0\\0\\0\\x7f)"},
        {"looks like a string list", "@StringList()"},
        {"equals", "="},
        {"key=value", "a=b"},
        {"hash", "#x"},
        {"backslashes", "C:\\dir\\file.csv"},
        {"trailing backslash", "x\\"},
        {"escape-like", "\\n\\t\\x41"},
        {"non-ASCII", QStringLiteral(u"caf\u00e9 \u4e2d \U0001F600 \u00a0")},
        {"leading and trailing spaces", "  padded  "},
        {"only spaces", "   "},
        {"tab", "\ta\t"},
        {"line breaks", "a\r\nb\nc"},
        {"section-like", "[Options]"},
        {"boolean-like", "true"},
        {"number-like", "0x10"},
        {"percent", "%41%20"},
        {"URL", QString::fromUtf8(build::kDefaultSearchUrl)},
        {"very long", QString(100000, u'x') + "," + QString(1000, u'y')},
    };
    for (const char* kind : {"ini", "memory"})
        for (const auto& [name, value] : values)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(kind, name))) << kind << value;
}

void TestSettingsStore::valuesRoundTrip()
{
    QFETCH(QString, kind);
    QFETCH(QString, value);
    auto store = makeStore(kind);
    // Every row uses the same key, so the value is the only thing that varies.
    store->write(kApp, kOptions, "DataRemoveWordsWords", value);
    QCOMPARE(store->read(kApp, kOptions, "DataRemoveWordsWords", kDefault), value);
    const SettingsEntries entries = store->listSection(kApp, kOptions);
    // Exactly one entry: the value must not spill into extra keys, for example at line breaks or
    // an "=".
    QCOMPARE(entries.size(), qsizetype(1));
    QCOMPARE(entries.first().second, value);
    QVERIFY(store->flush());

    if (kind != QLatin1String("ini"))
        return;
    // Read the file from disk as a different application, so nothing cached
    // in this process answers.
    const QString copyApp = QStringLiteral("Quorvel - copy");
    IniSettingsStore again(m_dir->path());
    // Copying the file to a second application name and reading it in a fresh store shows what was
    // really saved to disk.
    QVERIFY(QFile::copy(again.filePath(kApp), again.filePath(copyApp)));
    QCOMPARE(again.read(copyApp, kOptions, "DataRemoveWordsWords", kDefault), value);
}

void TestSettingsStore::fileLiesUnderTheConfigHome()
{
    IniSettingsStore store(m_dir->path());
    // Expected layout: a fixed subfolder of the config home, then the application name with ".ini"
    // added.
    const QString path = m_dir->path() + QStringLiteral("/Quorvel/") + kApp + ".ini";
    QCOMPARE(store.filePath(kApp), path);
    store.write(kApp, kOptions, "DefaultURL", "x");
    QVERIFY(store.flush());
    QVERIFY(QFile::exists(path));
}

void TestSettingsStore::changesWaitForTheFlush()
{
    // The path comes from a throwaway store, so the store inside the block is the only one holding
    // changes.
    const QString path = IniSettingsStore(m_dir->path()).filePath(kApp);
    {
        IniSettingsStore store(m_dir->path());
        store.write(kApp, kOptions, "SplashScreen", "True");
        store.write(kApp, kOptions, "DefaultURL", "u");
        // Writes stay in memory until flush; the file does not exist until then.
        QVERIFY(!QFile::exists(path)); // nothing written key by key
        QVERIFY(store.flush());
        QVERIFY(QFile::exists(path));

        // Changes after a flush are saved when the store ends.
        store.deleteSection(kApp, kOptions);
        store.write(kApp, kStartup, "Top", "7");
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY2(text.contains("[Startup]") && text.contains("Top=7"), text.constData());
    // The Options section deleted after the first flush must also be gone from the file.
    QVERIFY2(!text.contains("[Options]"), text.constData());
}

void TestSettingsStore::failedSaveIsReported_data()
{
    QTest::addColumn<QString>("blocker");
    QTest::newRow("a file where the folder belongs") << "file in the way";
    QTest::newRow("read-only settings file") << "read-only file";
    QTest::newRow("read-only folder") << "read-only folder";
}

void TestSettingsStore::failedSaveIsReported()
{
    QFETCH(QString, blocker);
    const QString folder = m_dir->path() + QStringLiteral("/Quorvel");
    IniSettingsStore store(m_dir->path());
    const QString path = store.filePath(kApp);

    // A plain file at the folder's path keeps the store from creating its folder; this works for
    // root too, so the row is not skipped.
    if (blocker == QLatin1String("file in the way")) {
        QFile inTheWay(folder);
        QVERIFY(inTheWay.open(QIODevice::WriteOnly));
    } else {
        // Root ignores permission bits, so the two read-only rows would save without trouble and
        // are skipped.
        if (geteuid() == 0)
            QSKIP("permissions do not hold for root");
        // A first, successful save creates the folder and the file, so that they exist before
        // their write permission is taken away.
        store.write(kApp, kOptions, "DefaultURL", "old");
        QVERIFY(store.flush());
        const QString locked = blocker == QLatin1String("read-only file") ? path : folder;
        // Read and execute stay, so the folder can still be entered and the file still read; only
        // writing fails.
        QVERIFY(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    }
    store.write(kApp, kOptions, "DefaultURL", "new");
    // The blocked save must show up as a false result from flush.
    QVERIFY(!store.flush());

    // Once the way is clear, the next save succeeds and says so.
    if (blocker == QLatin1String("file in the way"))
        QVERIFY(QFile::remove(folder));
    else
        QVERIFY(QFile::setPermissions(blocker == QLatin1String("read-only file") ? path : folder,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    store.write(kApp, kOptions, "DefaultURL", "newer");
    QVERIFY(store.flush());
    IniSettingsStore again(m_dir->path());
    // Reading a copy under kOther proves that "newer" reached the disk, not just the store's
    // memory.
    QVERIFY(QFile::copy(path, again.filePath(kOther)));
    QCOMPARE(again.read(kOther, kOptions, "DefaultURL", kDefault), QStringLiteral("newer"));
}

void TestSettingsStore::deleteOptionsNeverDeletesAnEmptySection()
{
    MemorySettingsStore store;
    // kApp has no Options section yet, so nothing is deleted, and the call still returns true.
    QVERIFY(udmDeleteOptions(store, kApp)); // missing section
    QCOMPARE(store.deleteCount(), 0);
    // These two writes fill other sections or other applications, which must not cause an Options
    // delete for kApp.
    store.write(kApp, kStartup, "Top", "1"); // another section only
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 0);
    store.write("Quorvel - other", kOptions, "k", "1"); // another application only
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 0);

    // A section holding only an empty value still counts as present, so this call deletes it,
    // once.
    store.write(kApp, kOptions, "DefaultURL", QString()); // one empty value counts
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 1);
    // The other application's Options section survives the delete.
    QCOMPARE(store.read("Quorvel - other", kOptions, "k", QString()), QStringLiteral("1"));
    udmDeleteOptions(store, kApp); // now gone
    QCOMPARE(store.deleteCount(), 1);

    // Each delete saves the store and reports how that went.
    store.failFlush = true;
    QVERIFY(!udmDeleteOptions(store, kApp));
}

// No QApplication is needed, because these tests use only the stores and files.
QTEST_APPLESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
