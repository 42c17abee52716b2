#include "fakes/MemorySettingsStore.h"
#include "options/Options.h"
#include "platform/SettingsStore.h"
#include "util/BuildSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qv;

namespace {

const QString kApp = QStringLiteral("Quorvel - quorvel");
const QString kOptions = QStringLiteral("Options");
const QString kStartup = QStringLiteral("Startup");

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

private slots:
    void init();
    void fileLiesUnderTheConfigHome();
    void missingKeyGivesTheDefault();
    void emptyValueIsNotMissing();
    void writeReplacesAndCreates();
    void listSection();
    void deleteSection();
    void sectionsAreIndependent();
    void applicationNamesAreKeptApart();
    void deleteOptionsNeverDeletesAnEmptySection();
    void valuesRoundTrip_data();
    void valuesRoundTrip();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSettingsStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSettingsStore::fileLiesUnderTheConfigHome()
{
    IniSettingsStore store(m_dir->path());
    const QString path = m_dir->path() + QStringLiteral("/Quorvel/") + kApp + ".ini";
    QCOMPARE(store.filePath(kApp), path);
    store.write(kApp, kOptions, "DefaultURL", "x");
    QVERIFY(QFile::exists(path));
}

void TestSettingsStore::missingKeyGivesTheDefault()
{
    IniSettingsStore store(m_dir->path());
    // No file at all.
    QCOMPARE(store.read(kApp, kOptions, "DefaultURL", "dflt"), QStringLiteral("dflt"));
    QVERIFY(store.listSection(kApp, kOptions).isEmpty());
    // The file exists, the section does not.
    store.write(kApp, kStartup, "Top", "1");
    QCOMPARE(store.read(kApp, kOptions, "Top", "dflt"), QStringLiteral("dflt"));
    // The section exists, the key does not.
    QCOMPARE(store.read(kApp, kStartup, "Left", "dflt"), QStringLiteral("dflt"));
    // Keys are not shared between sections.
    QCOMPARE(store.read(kApp, kOptions, "Top", QString()), QString());
}

void TestSettingsStore::emptyValueIsNotMissing()
{
    IniSettingsStore store(m_dir->path());
    store.write(kApp, kOptions, "DefaultURL", QString());
    QCOMPARE(store.read(kApp, kOptions, "DefaultURL", "dflt"), QString());
    QCOMPARE(store.listSection(kApp, kOptions).size(), qsizetype(1));

    // A fresh store on the same folder, as at the next start.
    IniSettingsStore again(m_dir->path());
    QCOMPARE(again.read(kApp, kOptions, "DefaultURL", "dflt"), QString());
}

void TestSettingsStore::writeReplacesAndCreates()
{
    IniSettingsStore store(m_dir->path());
    store.write(kApp, kOptions, "HotKeyKeySearch", "83");
    store.write(kApp, kOptions, "HotKeyKeySearch", "116");
    QCOMPARE(store.read(kApp, kOptions, "HotKeyKeySearch", QString()), QStringLiteral("116"));
    QCOMPARE(store.listSection(kApp, kOptions).size(), qsizetype(1));
}

void TestSettingsStore::listSection()
{
    IniSettingsStore store(m_dir->path());
    store.write(kApp, kOptions, "SplashScreen", "False");
    store.write(kApp, kOptions, "DefaultURL", "");
    store.write(kApp, kStartup, "Top", "5");
    QMap<QString, QString> listed;
    for (const auto& [key, value] : store.listSection(kApp, kOptions))
        listed.insert(key, value);
    QCOMPARE(listed, (QMap<QString, QString>{{"SplashScreen", "False"}, {"DefaultURL", ""}}));
    QVERIFY(store.listSection(kApp, "Nothing").isEmpty());
}

void TestSettingsStore::deleteSection()
{
    IniSettingsStore store(m_dir->path());
    store.write(kApp, kOptions, "SplashScreen", "True");
    store.write(kApp, kOptions, "DefaultURL", "u");
    store.deleteSection(kApp, kOptions);
    QVERIFY(store.listSection(kApp, kOptions).isEmpty());
    QCOMPARE(store.read(kApp, kOptions, "SplashScreen", "dflt"), QStringLiteral("dflt"));

    IniSettingsStore again(m_dir->path());
    QVERIFY(again.listSection(kApp, kOptions).isEmpty());
    // Writing again after a delete works as on a fresh store.
    again.write(kApp, kOptions, "DefaultURL", "v");
    QCOMPARE(store.read(kApp, kOptions, "DefaultURL", QString()), QStringLiteral("v"));
}

void TestSettingsStore::sectionsAreIndependent()
{
    IniSettingsStore store(m_dir->path());
    store.write(kApp, kOptions, "Same", "options");
    store.write(kApp, kStartup, "Same", "startup");
    store.deleteSection(kApp, kOptions);
    QCOMPARE(store.read(kApp, kStartup, "Same", QString()), QStringLiteral("startup"));
    QCOMPARE(store.read(kApp, kOptions, "Same", "gone"), QStringLiteral("gone"));
}

void TestSettingsStore::applicationNamesAreKeptApart()
{
    IniSettingsStore store(m_dir->path());
    const QString other = QStringLiteral("Quorvel - copy of quorvel");
    const QString unicode = QStringLiteral(u"Quorvel - caf\u00e9 \u4e2d");
    store.write(kApp, kOptions, "DefaultURL", "first");
    store.write(other, kOptions, "DefaultURL", "second");
    store.write(unicode, kOptions, "DefaultURL", "third");
    QCOMPARE(store.read(kApp, kOptions, "DefaultURL", QString()), QStringLiteral("first"));
    QCOMPARE(store.read(other, kOptions, "DefaultURL", QString()), QStringLiteral("second"));
    QCOMPARE(store.read(unicode, kOptions, "DefaultURL", QString()), QStringLiteral("third"));
    QVERIFY(store.filePath(kApp) != store.filePath(other));

    store.deleteSection(other, kOptions);
    QCOMPARE(store.read(kApp, kOptions, "DefaultURL", QString()), QStringLiteral("first"));
    QCOMPARE(store.read(other, kOptions, "DefaultURL", "none"), QStringLiteral("none"));

    // The memory store keeps them apart as well.
    MemorySettingsStore memory;
    memory.write(kApp, kOptions, "k", "1");
    memory.write(other, kOptions, "k", "2");
    memory.deleteSection(kApp, kOptions);
    QCOMPARE(memory.read(other, kOptions, "k", QString()), QStringLiteral("2"));
    QCOMPARE(memory.read(kApp, kOptions, "k", "none"), QStringLiteral("none"));
}

void TestSettingsStore::deleteOptionsNeverDeletesAnEmptySection()
{
    MemorySettingsStore store;
    udmDeleteOptions(store, kApp); // missing section
    QCOMPARE(store.deleteCount(), 0);
    store.write(kApp, kStartup, "Top", "1"); // another section only
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 0);
    store.write("Quorvel - other", kOptions, "k", "1"); // another application only
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 0);

    store.write(kApp, kOptions, "DefaultURL", QString()); // one empty value counts
    udmDeleteOptions(store, kApp);
    QCOMPARE(store.deleteCount(), 1);
    QCOMPARE(store.read("Quorvel - other", kOptions, "k", QString()), QStringLiteral("1"));
    udmDeleteOptions(store, kApp); // now gone
    QCOMPARE(store.deleteCount(), 1);
}

void TestSettingsStore::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("empty") << QString();
    QTest::newRow("comma") << "a,b";
    QTest::newRow("comma and blank") << "inc, ltd";
    QTest::newRow("default remove words")
        << "inc, inc., ltd, ltd., co, co., corp, corp., \"and sales\", the";
    QTest::newRow("semicolon") << "a;b";
    QTest::newRow("leading semicolon") << ";x";
    QTest::newRow("quotes") << "\"quoted\"";
    QTest::newRow("one quote") << "\"";
    QTest::newRow("leading at") << "@x";
    QTest::newRow("at alone") << "@";
    QTest::newRow("looks like a variant") << "@Variant(\\0\\0\\0\\x7f)";
    QTest::newRow("looks like a string list") << "@StringList()";
    QTest::newRow("equals") << "=";
    QTest::newRow("key=value") << "a=b";
    QTest::newRow("hash") << "#x";
    QTest::newRow("backslashes") << "C:\\dir\\file.csv";
    QTest::newRow("trailing backslash") << "x\\";
    QTest::newRow("escape-like") << "\\n\\t\\x41";
    QTest::newRow("non-ASCII") << QStringLiteral(u"caf\u00e9 \u4e2d \U0001F600 \u00a0");
    QTest::newRow("leading and trailing spaces") << "  padded  ";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("tab") << "\ta\t";
    QTest::newRow("line breaks") << "a\r\nb\nc";
    QTest::newRow("section-like") << "[Options]";
    QTest::newRow("boolean-like") << "true";
    QTest::newRow("number-like") << "0x10";
    QTest::newRow("percent") << "%41%20";
    QTest::newRow("URL") << QString::fromUtf8(build::kDefaultSearchUrl);
    QTest::newRow("very long") << QString(100000, u'x') + "," + QString(1000, u'y');
}

void TestSettingsStore::valuesRoundTrip()
{
    QFETCH(QString, value);
    {
        IniSettingsStore store(m_dir->path());
        store.write(kApp, kOptions, "DataRemoveWordsWords", value);
        QCOMPARE(store.read(kApp, kOptions, "DataRemoveWordsWords", "dflt"), value);
        const SettingsEntries listed = store.listSection(kApp, kOptions);
        QCOMPARE(listed.size(), qsizetype(1));
        QCOMPARE(listed.first().second, value);
    }

    // Read the file from disk as a different application, so nothing cached
    // in this process answers.
    const QString copyApp = QStringLiteral("Quorvel - copy");
    IniSettingsStore store(m_dir->path());
    QVERIFY(QFile::copy(store.filePath(kApp), store.filePath(copyApp)));
    QCOMPARE(store.read(copyApp, kOptions, "DataRemoveWordsWords", "dflt"), value);
}

QTEST_APPLESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
