// A settings file full of garbage: start-up succeeds with the default of every
// unusable value, and the next saves write a clean file.
#include "GuiTestEnv.h"

#include "app/StartupSettings.h"
#include "fakes/MemorySettingsStore.h"
#include "options/Options.h"

#include <QFile>
#include <QMap>
#include <QSet>
#include <QTest>

#include <unistd.h>

using namespace qv;

namespace {

using Values = QMap<QString, QString>;

// Every value the program holds from the settings, as "Section/Key" = text
// in the form a save writes it.
Values heldValues(const Session& session)
{
    const StartupSettings& s = session.startup;
    const clsOptions& o = session.options();
    return Values{
        {"Startup/WindowState", QString::number(s.intWindowState)},
        {"Startup/Left", QString::number(s.lngLeft)},
        {"Startup/Top", QString::number(s.lngTop)},
        {"Startup/Width", QString::number(s.lngWidth)},
        {"Startup/Height", QString::number(s.lngHeight)},
        {"Startup/AlwaysOnTop", boolText(s.gbooAlwaysOnTop)},
        {"Startup/LastDataFilePath", s.strLastDataFilePath},
        {"Startup/DataFileBrowseFilter", QString::number(s.intDataFileBrowseFilter)},
        {"Startup/DisplayTips", boolText(s.gbooDisplayTips)},
        {"Startup/Menu", boolText(s.booMenuVisible)},
        {"Startup/OptionsTab", QString::number(s.gintOptionsTab)},
        {"Options/SplashScreen", boolText(o.booSplashScreen)},
        {"Options/HotKeySearch", boolText(o.booHotKeySearch)},
        {"Options/HotKeyModSearch", QString::number(o.intHotKeyModSearch)},
        {"Options/HotKeyKeySearch", QString::number(o.intHotKeyKeySearch)},
        {"Options/DefaultURL", o.strDefaultURL},
        {"Options/DataLowerCase", boolText(o.booLowerCase)},
        {"Options/DataRemoveWords", boolText(o.booRemoveWords)},
        {"Options/DataRemoveWordsWords", o.strRemoveWords},
    };
}

Values defaults()
{
    Session session;
    return heldValues(session);
}

// A program whose settings live in a real INI file under a folder of the
// test's own; every other service is a double.
struct IniEnv {
    GuiTestEnv env;
    QTemporaryDir configHome;
    IniSettingsStore ini{configHome.path()};
    Platform platform{env.test.files,     ini,
                      env.test.clipboard, env.test.opener,
                      env.test.desk,      env.test.runner,
                      env.test.clock,     env.test.hotKeys,
                      env.test.instances};
    QString iniPath() const { return ini.filePath(env.app); }
};

QByteArray readAt(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The keys of each section of an INI file, in file order, as they stand in
// the text.
QMap<QString, QStringList> keysBySection(const QByteArray& text)
{
    QMap<QString, QStringList> keys;
    QString section;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2);
        else if (line.contains(u'='))
            keys[section] << line.section(u'=', 0, 0).trimmed();
    }
    return keys;
}

} // namespace

namespace {

QStringList keyNames(const SettingsEntries& entries)
{
    QStringList names;
    for (const auto& entry : entries)
        names << entry.first;
    names.sort();
    return names;
}

} // namespace

class TestSettingsGarbage : public QObject {
    Q_OBJECT

private slots:
    void startsWithDefaultsAndSavesClean_data();
    void startsWithDefaultsAndSavesClean();
};

void TestSettingsGarbage::startsWithDefaultsAndSavesClean_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<Values>("kept"); // values read as written; the rest default

    QTest::newRow("wrong types")
        << QByteArray("[Startup]\nLeft=abc\nTop=@Variant(\\0\\0\\0\\x7f)\nWidth=\"12,5\"\n"
                      "AlwaysOnTop=maybe\nWindowState=1, 2\n"
                      "[Options]\nHotKeyModSearch=Ctrl\nSplashScreen=yes please\n"
                      "HotKeyKeySearch=\nDataLowerCase=True\n")
        << Values{{"Options/DataLowerCase", "True"}};
    QTest::newRow("huge values")
        << QByteArray("[Startup]\nLeft=99999999999999999999999\nTop=-1e308\nWidth=1e309\n"
                      "Height=nan\nWindowState=70000\nOptionsTab=inf\n"
                      "LastDataFilePath=" +
                      QByteArray(100000, 'p') +
                      "\n[Options]\nHotKeyKeySearch=32768\nHotKeyModSearch=-32769\n")
        << Values{{"Startup/LastDataFilePath", QString(100000, u'p')}};
    QTest::newRow("missing sections")
        << QByteArray("[Elsewhere]\nLeft=5\n[Options]\nDefaultURL=http://x.example/?q=\n")
        << Values{{"Options/DefaultURL", "http://x.example/?q="}};
    QTest::newRow("duplicated keys and sections")
        << QByteArray("[Startup]\nLeft=10\nLeft=20\n[Options]\nDataRemoveWords=True\n"
                      "[Startup]\nTop=30\nTop=bad\n[options]\nDataRemoveWords=False\n")
        << Values{};
    static const char junk[] =
        "\xFF\xFE[Startup]\0\nLeft=\x01\x02\nTop=\xE9\xE9\n=\n[\n]]]\n\0\0\0";
    QTest::newRow("binary junk") << QByteArray(junk, sizeof(junk) - 1) << Values{};
    QTest::newRow("unreadable file") << QByteArray("[Startup]\nLeft=10\n") << Values{};
}

void TestSettingsGarbage::startsWithDefaultsAndSavesClean()
{
    QFETCH(QByteArray, ini);
    QFETCH(Values, kept);
    IniEnv w;
    QDir().mkpath(QFileInfo(w.iniPath()).absolutePath());
    {
        QFile file(w.iniPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    const bool unreadable = QByteArray(QTest::currentDataTag()) == "unreadable file";
    if (unreadable) {
        QFile::setPermissions(w.iniPath(), QFileDevice::Permissions());
        if (::geteuid() == 0)
            QSKIP("root reads a file of mode 000");
    }

    auto program = std::make_unique<MainProgram>(w.platform);
    QVERIFY(program->Form_Load());
    Session& session = program->session();

    // Duplicates: whichever one the store keeps, it is one of those written.
    Values held = heldValues(session);
    if (QByteArray(QTest::currentDataTag()).startsWith("duplicated")) {
        QVERIFY(QStringList({"10", "20"}).contains(held.value("Startup/Left")));
        QVERIFY(QStringList({"30", "-1"}).contains(held.value("Startup/Top")));
        kept.insert("Startup/Left", held.value("Startup/Left"));
        kept.insert("Startup/Top", held.value("Startup/Top"));
        kept.insert("Options/DataRemoveWords", held.value("Options/DataRemoveWords"));
    }
    Values expected = defaults();
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        expected.insert(it.key(), it.value());
    QCOMPARE(held, expected);

    // The next saves: the window's at its end, the Options dialog's.
    if (unreadable)
        QFile::setPermissions(w.iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    program->udmUnload(true);
    QVERIFY(udmSaveOptions(w.ini, session.settingsAppName, session.options()));
    const Values saved = heldValues(session);
    // The session ends with the program: keep what the checks below need.
    const QString appName = session.settingsAppName;
    const clsOptions options = session.options();
    program.reset();

    // A clean file: every value reads back as written, in a fresh store.
    IniSettingsStore fresh(w.configHome.path());
    for (auto it = saved.cbegin(); it != saved.cend(); ++it) {
        const QString section = it.key().section(u'/', 0, 0);
        const QString key = it.key().section(u'/', 1);
        QCOMPARE(fresh.read(appName, section, key, QStringLiteral("<missing>")), it.value());
    }
    // Each key once in the file, nothing from the garbage left in the two
    // sections.
    const QMap<QString, QStringList> keys = keysBySection(readAt(w.iniPath()));
    for (const QString& section : {QStringLiteral("Startup"), QStringLiteral("Options")}) {
        const QStringList found = keys.value(section);
        QCOMPARE(QSet<QString>(found.cbegin(), found.cend()).size(), found.size());
    }
    const SettingsEntries startup = fresh.listSection(appName, kStartupSection);
    const SettingsEntries optionKeys = fresh.listSection(appName, QStringLiteral("Options"));
    QCOMPARE(startup.size(), 13);
    // The options: exactly the keys a save into an empty store writes.
    MemorySettingsStore clean;
    QVERIFY(udmSaveOptions(clean, appName, options));
    QCOMPARE(keyNames(optionKeys), keyNames(clean.listSection(appName, QStringLiteral("Options"))));
}

QTEST_MAIN(TestSettingsGarbage)
#include "test_settings_garbage.moc"
