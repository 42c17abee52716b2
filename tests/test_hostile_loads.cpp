// Hostile data files through the window's own load path: each loads, or is
// refused with its designed box, and leaves the window usable.
#include "GuiTestEnv.h"

#include "errors/ErrorTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace qv;

namespace {

// The generated files this test loads, and what the manifest says of each.
const QStringList kNames{
    "binary.bin",      "nul_bytes.csv",        "invalid_utf8.csv",    "million_empty_lines.csv",
    "wide_record.csv", "only_quotes_even.csv", "only_quotes_odd.csv", "cr_only.csv",
    "lf_only.csv",     "utf16le_bom.csv",      "utf16be_bom.csv",     "utf32le_bom.csv",
    "utf32be_bom.csv", "utf16le_no_mark.csv",  "utf16be_no_mark.csv",
};

// Maps the manifest's rule name to the format rule whose error text the refusal box must show. Any
// name other than utf16 and odd_quotes, a missing one included, falls back to BinaryData.
FormatRule ruleNamed(const QString& rule)
{
    if (rule == QLatin1String("utf16"))
        return FormatRule::Utf16WithoutMark;
    if (rule == QLatin1String("odd_quotes"))
        return FormatRule::OddQuoteCount;
    return FormatRule::BinaryData;
}

} // namespace

class TestHostileLoads : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void hostileFile_data();
    void hostileFile();
    void wideTextShowsItsCharacters();
    void refusalNamesTheMissingMark();

private:
    // Holds the generated files for the whole run; initTestCase fills it and the manifest once,
    // and every data row reads them.
    QTemporaryDir m_dir;
    // Manifest entries keyed by file name; each holds expect, plus records and fields for loads or
    // rule for refusals.
    QHash<QString, QJsonObject> m_manifest;
};

void TestHostileLoads::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Runs the generator with python3, giving it the target directory and, after --only, the
    // comma-joined names, and allows it two minutes.
    QProcess generator;
    generator.start(QStringLiteral("python3"),
                    {QStringLiteral(QUORVEL_HOSTILE_GENERATOR), m_dir.path(),
                     QStringLiteral("--only"), kNames.join(u',')});
    QVERIFY(generator.waitForFinished(120000));
    QCOMPARE(generator.exitCode(), 0);
    QFile file(m_dir.filePath(QStringLiteral("manifest.json")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The manifest is a JSON array of objects; a later entry with the same name would replace the
    // earlier one in the hash.
    for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).array())
        m_manifest.insert(entry[QStringLiteral("name")].toString(), entry.toObject());
    // A count that differs from the list means a missing, duplicated or extra entry.
    QCOMPARE(m_manifest.size(), kNames.size());
}

void TestHostileLoads::hostileFile_data()
{
    QTest::addColumn<QString>("name");
    // Each file is a separate data row named after the file.
    for (const QString& name : kNames)
        QTest::newRow(qPrintable(name)) << name;
}

void TestHostileLoads::hostileFile()
{
    QFETCH(QString, name);
    // A name absent from the manifest yields an empty object, whose expect is not load, so that
    // file is checked as a refusal.
    const QJsonObject entry = m_manifest.value(name);
    // A fresh environment and window for each row, so no row sees another's state.
    GuiTestEnv env;
    env.notFirstStart();
    ProgramHandle form = env.start();
    const QString path = m_dir.filePath(name);
    const bool loaded = program(form).dataFiles().udmLoadCSVFileSuccessful(path, true);

    if (entry[QStringLiteral("expect")] == QLatin1String("load")) {
        QVERIFY(loaded);
        QVERIFY(env.runner.boxes.isEmpty());
        QCOMPARE(session(form).records().recordCount(),
                 qint64(entry[QStringLiteral("records")].toDouble()));
        QCOMPARE(session(form).records().fieldCount(),
                 qint64(entry[QStringLiteral("fields")].toDouble()));
        // The grid shows one row more than there are records.
        QCOMPARE(form->rowCount(), session(form).records().recordCount() + 1);
        QVERIFY(session(form).dataLoaded());
    } else {
        QVERIFY(!loaded);
        // A refusal shows exactly one box, and its text is the message for the manifest's rule.
        QCOMPARE(env.runner.boxes.size(), 1);
        QCOMPARE(env.runner.boxes[0].text,
                 formatErrorMessage(ruleNamed(entry[QStringLiteral("rule")].toString())));
        QVERIFY(!session(form).dataLoaded());
        // The grid falls back to the please-load message in its first cell.
        QCOMPARE(form->table().cellText(1, 1), frmMain::pleaseLoadMessage());
    }
    // Whatever happened, the next load of a plain file works.
    const QString plain = env.writeFile("plain.csv", "a,b\r\n");
    QVERIFY(program(form).dataFiles().udmLoadCSVFileSuccessful(plain, true));
    QCOMPARE(session(form).records().cell(1, 2), QStringLiteral("b"));
}

void TestHostileLoads::wideTextShowsItsCharacters()
{
    // The same table in each wide encoding reads the same values.
    const QStringList wide{"utf16le_bom.csv", "utf16be_bom.csv", "utf32le_bom.csv",
                           "utf32be_bom.csv"};
    for (const QString& name : wide) {
        GuiTestEnv env;
        env.notFirstStart();
        ProgramHandle form = env.start();
        // Each wide encoding starts from a new window and must give the same records.
        QVERIFY(program(form).dataFiles().udmLoadCSVFileSuccessful(m_dir.filePath(name), true));
        const RecordStore& records = session(form).records();
        QCOMPARE(records.cell(1, 1), QStringLiteral(u"caf\u00e9"));
        QCOMPARE(records.cell(1, 2), QStringLiteral(u"\u20ac 5"));
        QCOMPARE(records.cell(2, 2), QStringLiteral(u"\U0001F600"));
        // Record 3 checks that a quoted comma and doubled quotes survive decoding.
        QCOMPARE(records.cell(3, 1), QStringLiteral("a, b"));
        QCOMPARE(records.cell(3, 2), QStringLiteral("say \"hi\""));
        // The grid's first cell shows the decoded text, not only the record store.
        QCOMPARE(form->table().cellText(1, 1), QStringLiteral(u"caf\u00e9"));
    }
}

void TestHostileLoads::refusalNamesTheMissingMark()
{
    // The box for UTF-16 without its mark says what is wrong and what to do;
    // every other refusal keeps the designed text.
    const QString text = formatErrorMessage(FormatRule::Utf16WithoutMark);
    QVERIFY(text.contains(QStringLiteral("UTF-16")));
    QVERIFY(text.contains(QStringLiteral("byte-order mark")));
    QVERIFY(text.endsWith(QStringLiteral("  The load has been canceled.")));
    // Binary data and odd quote counts give the same message as a call with no rule.
    QCOMPARE(formatErrorMessage(FormatRule::BinaryData), formatErrorMessage());
    QCOMPARE(formatErrorMessage(FormatRule::OddQuoteCount), formatErrorMessage());
}

QTEST_MAIN(TestHostileLoads)
#include "test_hostile_loads.moc"
