/*
 * Qt Test cases for reading data files into RecordStore and for splitting a word-list option with
 * the same quoting rules. The helpers send bytes down one of three paths and copy every cell back
 * into plain lists, so whole loads can be compared with QCOMPARE. The first path is
 * prepareDataText followed by load, one scan. The second is loadFileBytes with its default
 * setting. The third is loadFileBytes with 1, where even small texts take the two-thread path. The
 * tests cover quoting, line ends, encoding detection, where a format error is reported, what a
 * failed load keeps, and whether the two-thread load agrees with the one-scan load on every
 * result.
 */
#include "data/DataText.h"
#include "data/RecordReader.h"
#include "data/RecordStore.h"
#include "data/WordList.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTest>

using namespace qv;

namespace {

using Records = QList<QStringList>;

// The scan result, every record as read back, and the store's field count, gathered into one value
// so that two loads can be compared whole.
struct Loaded {
    ScanResult result;
    Records records;
    // The store's widest record width: records of 1, 3 and 2 fields give 3, and a store emptied by
    // a failed pre-check gives 0.
    qint64 fieldCount = 0;
};

// Declared ahead because loadBytes, defined just below, calls it before its definition.
Loaded readBack(const RecordStore& store, ScanResult result);

// Loads file bytes the way a data file is loaded: decoded, a line end
// appended, split into the store; then reads every cell back.
Loaded loadBytes(QByteArray bytes)
{
    prepareDataText(bytes);
    RecordStore store;
    const ScanResult result = store.load(bytes);
    return readBack(store, result);
}

// Reads every record of a loaded store back.
Loaded readBack(const RecordStore& store, ScanResult result)
{
    Loaded loaded;
    loaded.result = result;
    loaded.fieldCount = store.fieldCount();
    // Records and fields are numbered from 1. Each record is read up to its own fieldsInRecord, so
    // short records stay short instead of being padded to fieldCount.
    for (qint64 r = 1; r <= store.recordCount(); ++r) {
        QStringList fields;
        for (qint64 f = 1; f <= store.fieldsInRecord(r); ++f)
            fields << store.cell(r, f);
        loaded.records << fields;
    }
    return loaded;
}

// File bytes through the load of a data file, one thread below a megabyte.
Loaded loadFile(const QByteArray& bytes)
{
    RecordStore store;
    const ScanResult result = store.loadFileBytes(bytes);
    return readBack(store, result);
}

// The same file bytes through the load that checks and splits halves of the
// text on two threads, however small the text.
Loaded loadInHalves(const QByteArray& bytes)
{
    RecordStore store;
    const ScanResult result = store.loadFileBytes(bytes, 1);
    return readBack(store, result);
}

// The source lines of a table row joined with the chosen line end; the last
// line gets one too, as in the worked examples.
QByteArray withLineEnds(const QString& lines, const QByteArray& lineEnd)
{
    // Each "\n" separator becomes the chosen line end and one more is appended, so "a\nb" with CR
    // LF becomes "a\r\nb\r\n".
    QByteArray bytes = lines.toUtf8();
    bytes.replace('\n', lineEnd);
    return bytes + lineEnd;
}

// A text in one of the wide encodings, with or without its byte-order mark.
QByteArray encoded(const QString& text, QStringConverter::Encoding encoding, bool mark = true)
{
    // WriteBom puts the byte-order mark first. The wide-encoding tests depend on it, while the
    // refusal tests pass mark as false.
    QStringEncoder encoder(encoding, mark ? QStringConverter::Flag::WriteBom
                                          : QStringConverter::Flag::Default);
    return encoder(text);
}

// Joins the fields of all records in order, since the word-list split returns one flat list with
// no record boundaries.
QStringList flattened(const Records& records)
{
    QStringList all;
    for (const QStringList& record : records)
        all << record;
    return all;
}

} // namespace

class TestRecordReader : public QObject {
    Q_OBJECT

private slots:
    void workedExamples_data();
    void workedExamples();
    void dataFileShapes_data();
    void dataFileShapes();
    void formatErrorsReportWhere_data();
    void formatErrorsReportWhere();
    void partialRecordsBeforeAScanError();
    void failedPreCheckKeepsNothing();
    void storeReloadReplacesEverything();
    void wordListSplit_data();
    void wordListSplit();
    void encodings_data();
    void encodings();
    void lineEnds_data();
    void lineEnds();
    void quotedValueAcrossLineBreakHoldsCr_data();
    void quotedValueAcrossLineBreakHoldsCr();
    void wideEncodings_data();
    void wideEncodings();
    void wideTextOfSeveralMegabytes();
    void utf16WithoutMarkRefused_data();
    void utf16WithoutMarkRefused();
    void badInputNeverCrashes_data();
    void badInputNeverCrashes();
    void oneVeryLongLine();
    void oneVeryLongQuotedValue();
    void randomBytes();
    void halvesLoadLikeOneScan_data();
    void halvesLoadLikeOneScan();
    void halvesOfRandomRecords();
};

// The reader's worked examples, each source line ending with a line end.
// An empty `fields` list with rule None never occurs; errors list what stood
// before them.
void TestRecordReader::workedExamples_data()
{
    QTest::addColumn<QString>("source"); // lines separated by "\n"
    QTest::addColumn<Records>("records");
    QTest::addColumn<int>("rule");

    // Rules travel through the test columns as ints and are compared through int(...) throughout.
    const int ok = int(FormatRule::None);
    // Unquoted fields keep the spaces around them, while spaces next to quotes are dropped (next
    // row).
    QTest::newRow("spaces stay around unquoted") << "a, b ,c" << Records{{"a", " b ", "c"}} << ok;
    QTest::newRow("spaces around quotes dropped") << " \"x\" , \"y\"" << Records{{"x", "y"}} << ok;
    QTest::newRow("doubled quote") << "\"a\"\"b\",c" << Records{{"a\"b", "c"}} << ok;
    QTest::newRow("quoted comma") << "\"a,b\"" << Records{{"a,b"}} << ok;
    QTest::newRow("empty quoted") << "\"\"" << Records{{""}} << ok;
    QTest::newRow("one quote") << "\"\"\"\"" << Records{{"\""}} << ok;
    QTest::newRow("empty middle field") << "a,,b" << Records{{"a", "", "b"}} << ok;
    // A comma at the end of a line adds one empty last field.
    QTest::newRow("trailing comma") << "a," << Records{{"a", ""}} << ok;
    // A line break inside quotes is stored as one CR, whichever line end the file uses.
    QTest::newRow("value across lines") << "\"l1\nl2\",z" << Records{{"l1\rl2", "z"}} << ok;
    // Text before an opening quote is an error, and the "x" before it is not kept as a field.
    QTest::newRow("text before opening quote")
        << "x\"a\"" << Records{} << int(FormatRule::TextBeforeQuote);
    // The field "a" completed before the error is kept, but the field holding the error is not.
    QTest::newRow("text after closing quote")
        << "a,\"b\"c" << Records{{"a"}} << int(FormatRule::TextAfterQuote);
    QTest::newRow("word after closing quote")
        << "\"a\" b" << Records{} << int(FormatRule::TextAfterQuote);
    // One quote gives an odd count, and that is rejected before any field is split, so nothing is
    // kept.
    QTest::newRow("odd quote count") << "a\"b" << Records{} << int(FormatRule::OddQuoteCount);
}

void TestRecordReader::workedExamples()
{
    QFETCH(QString, source);
    QFETCH(Records, records);
    QFETCH(int, rule);

    // The data-file path, with each kind of line end.
    for (const QByteArray& lineEnd : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
        const Loaded loaded = loadBytes(withLineEnds(source, lineEnd));
        QCOMPARE(int(loaded.result.rule), rule);
        QCOMPARE(loaded.records, records);
    }

    // The word-list split runs the same rules over a text whose records end
    // at a CR.
    QString option = source;
    // In the option text only a CR ends a record, so the source's separators become CRs. A quoted
    // value across lines therefore still reads as "l1\rl2".
    option.replace(u'\n', u'\r');
    const WordListSplit split = splitRemoveWords(option);
    // complete is true only when the load raised no format error.
    QCOMPARE(split.complete, rule == int(FormatRule::None));
    const QStringList words = flattened(records);
    // When no field survives, the split gives one empty word rather than an empty list.
    QCOMPARE(split.words, words.isEmpty() ? QStringList{QString()} : words);
}

void TestRecordReader::dataFileShapes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Records>("records");
    QTest::addColumn<qint64>("fieldCount");

    // These results fit a line end being added only when the text lacks one. An empty file becomes
    // one line end and so one blank record, while "\r\n" stays as it is and gives the same single
    // blank record.
    QTest::newRow("empty file") << QByteArray() << Records{{""}} << qint64(1);
    QTest::newRow("one line end") << QByteArray("\r\n") << Records{{""}} << qint64(1);
    QTest::newRow("last line without line end")
        << QByteArray("a\r\nb") << Records{{"a"}, {"b"}} << qint64(1);
    QTest::newRow("one column") << QByteArray("Acme\r\nBeta Corp\r\nGamma\r\n")
                                << Records{{"Acme"}, {"Beta Corp"}, {"Gamma"}} << qint64(1);
    QTest::newRow("blank line in the middle")
        << QByteArray("a,b\r\n\r\nc\r\n") << Records{{"a", "b"}, {""}, {"c"}} << qint64(2);
    // The final line end only ends the last record, so "a\r\n\r\n" gives two records, not three.
    QTest::newRow("blank last line")
        << QByteArray("a\r\n\r\n") << Records{{"a"}, {""}} << qint64(1);
    QTest::newRow("blank last line, LF")
        << QByteArray("a\n\n") << Records{{"a"}, {""}} << qint64(1);
    QTest::newRow("records of different widths")
        << QByteArray("a\r\nb,c,d\r\ne,f\r\n") << Records{{"a"}, {"b", "c", "d"}, {"e", "f"}}
        << qint64(3);
    QTest::newRow("line ending in a comma")
        << QByteArray("a,b,\r\n") << Records{{"a", "b", ""}} << qint64(3);
    QTest::newRow("spaces before an opening quote dropped")
        << QByteArray("x,   \"y\"\r\n") << Records{{"x", "y"}} << qint64(2);
    QTest::newRow("spaces after a closing quote dropped")
        << QByteArray("\"x\"   ,\"y\"  \r\n") << Records{{"x", "y"}} << qint64(2);
    // Only spaces are dropped around quotes. Tabs are ordinary content, and in unquoted fields
    // nothing is trimmed.
    QTest::newRow("tab is content")
        << QByteArray("\ta\t,b\r\n") << Records{{"\ta\t", "b"}} << qint64(2);
    QTest::newRow("quotes only in pairs")
        << QByteArray("\"\"\r\n\"\"\r\n") << Records{{""}, {""}} << qint64(1);
    // The first and last of the 1000 quotes open and close the field. The 998 between them pair up
    // into 499 quote characters.
    QTest::newRow("nothing but quotes, many")
        << QByteArray(1000, '"') << Records{{QString(499, u'"')}} << qint64(1);
    // The quoted CR LF collapses to one CR, as in quotedValueAcrossLineBreakHoldsCr.
    QTest::newRow("quoted line end only")
        << QByteArray("\"\r\n\"\r\n") << Records{{"\r"}} << qint64(1);
    // Text that looks like a search insert is stored literally, quoted or not.
    QTest::newRow("a field value that looks like an insert")
        << QByteArray("<Field2>,\"<a>\"\r\n") << Records{{"<Field2>", "<a>"}} << qint64(2);
}

void TestRecordReader::dataFileShapes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Records, records);
    QFETCH(qint64, fieldCount);
    const Loaded loaded = loadBytes(bytes);
    QCOMPARE(int(loaded.result.rule), int(FormatRule::None));
    QCOMPARE(loaded.records, records);
    QCOMPARE(loaded.fieldCount, fieldCount);
}

// record counts records, so a quoted value spanning lines counts once, while line counts physical
// lines. Blank lines count as both.
void TestRecordReader::formatErrorsReportWhere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rule");
    QTest::addColumn<qint64>("record");
    QTest::addColumn<qint64>("line");

    QTest::newRow("text before quote, first line")
        << QByteArray("x\"a\"\r\n") << int(FormatRule::TextBeforeQuote) << qint64(1) << qint64(1);
    QTest::newRow("text before quote, third line")
        << QByteArray("a\r\nb\r\nc,x\"a\"\r\n") << int(FormatRule::TextBeforeQuote) << qint64(3)
        << qint64(3);
    // A tab is not a space, so a tab before an opening quote counts as text before the quote.
    QTest::newRow("tab before an opening quote")
        << QByteArray("a\n\t\"b\"\n") << int(FormatRule::TextBeforeQuote) << qint64(2) << qint64(2);
    // Quotes inside an unquoted field are an error even when they pair up and so pass the
    // quote-count pre-check.
    QTest::newRow("quotes in pairs inside an unquoted field")
        << QByteArray("15\"\" screen\r\n") << int(FormatRule::TextBeforeQuote) << qint64(1)
        << qint64(1);
    QTest::newRow("text after quote, second line, LF")
        << QByteArray("a\n\"b\"c\n") << int(FormatRule::TextAfterQuote) << qint64(2) << qint64(2);
    QTest::newRow("text after quote, CR line ends")
        << QByteArray("a\rb\r\"b\" c\r") << int(FormatRule::TextAfterQuote) << qint64(3)
        << qint64(3);
    QTest::newRow("after a value across lines, record and line differ")
        << QByteArray("\"l1\r\nl2\",z\r\n\"a\"b\r\n") << int(FormatRule::TextAfterQuote)
        << qint64(2) << qint64(3);
    QTest::newRow("blank lines count as records")
        << QByteArray("\n\n\n\"a\"b\n") << int(FormatRule::TextAfterQuote) << qint64(4)
        << qint64(4);
}

void TestRecordReader::formatErrorsReportWhere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rule);
    QFETCH(qint64, record);
    QFETCH(qint64, line);
    const Loaded loaded = loadBytes(bytes);
    QCOMPARE(int(loaded.result.rule), rule);
    QCOMPARE(loaded.result.record, record);
    QCOMPARE(loaded.result.line, line);
}

void TestRecordReader::partialRecordsBeforeAScanError()
{
    // The fields delivered before the error stand, the rest of the text is
    // never read.
    const Loaded loaded = loadBytes("a,b\r\n\"c\",d\r\ne,\"f\"g,h\r\ni,j\r\n");
    QCOMPARE(int(loaded.result.rule), int(FormatRule::TextAfterQuote));
    // Records 1 and 2 are complete, and record 3 keeps "e" but stops at "f"g; "i,j" is never
    // reached.
    QCOMPARE(loaded.records, (Records{{"a", "b"}, {"c", "d"}, {"e"}}));
    QCOMPARE(loaded.result.record, qint64(3));
}

void TestRecordReader::failedPreCheckKeepsNothing()
{
    // One stray quote at the very end rejects everything before it.
    const Loaded loaded = loadBytes("a,b\r\nc,d\r\ne,f\"\r\n");
    QCOMPARE(int(loaded.result.rule), int(FormatRule::OddQuoteCount));
    QVERIFY(loaded.records.isEmpty());
    // The pre-check rejects the text before any record is stored, so the store holds no records
    // and reports zero fields.
    QCOMPARE(loaded.fieldCount, qint64(0));
}

void TestRecordReader::storeReloadReplacesEverything()
{
    RecordStore store;
    QByteArray first("a,b,c\r\nd\r\n");
    prepareDataText(first);
    QCOMPARE(int(store.load(first).rule), int(FormatRule::None));
    QCOMPARE(store.recordCount(), qint64(2));

    QByteArray second("x\r\n");
    prepareDataText(second);
    // The second load replaces the first, so the width of 3 from "a,b,c" does not survive.
    QCOMPARE(int(store.load(second).rule), int(FormatRule::None));
    QCOMPARE(store.recordCount(), qint64(1));
    QCOMPARE(store.fieldCount(), qint64(1));
    QCOMPARE(store.cell(1, 1), QStringLiteral("x"));
    // Cells outside the table or a record's own fields read empty.
    QCOMPARE(store.cell(1, 2), QString());
    QCOMPARE(store.cell(2, 1), QString());
    QCOMPARE(store.cell(0, 1), QString());
    QCOMPARE(store.cell(1, 0), QString());
    // Zero, negative and out-of-range indices all give an empty string rather than failing.
    QCOMPARE(store.cell(-1, -1), QString());

    QByteArray bad("x\"\r\n");
    prepareDataText(bad);
    // A failed load also clears what an earlier successful load stored.
    QCOMPARE(int(store.load(bad).rule), int(FormatRule::OddQuoteCount));
    QCOMPARE(store.recordCount(), qint64(0));
    QCOMPARE(store.cell(1, 1), QString());
}

// The option is read as records ending at a CR and flattened into words. Spaces stay on unquoted
// words (" ltd.") and are dropped around quoted ones. A line feed is content. A CR already at the
// end doesn't add an empty word, as the "a,b\r" row shows. An odd quote count splits nothing. A
// format error keeps only the words before the bad one, and when none remain the list holds one
// empty word.
void TestRecordReader::wordListSplit_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("complete");

    QTest::newRow("empty option") << "" << QStringList{""} << true;
    QTest::newRow("designed example")
        << "inc, ltd., \"and sons\"" << QStringList{"inc", " ltd.", "and sons"} << true;
    QTest::newRow("default words")
        << "inc, inc., ltd, ltd., co, co., corp, corp., \"and sales\", the"
        << QStringList{"inc",  " inc.", " ltd",   " ltd.",     " co",
                       " co.", " corp", " corp.", "and sales", " the"}
        << true;
    QTest::newRow("blank only") << "   " << QStringList{"   "} << true;
    QTest::newRow("trailing comma") << "a," << QStringList{"a", ""} << true;
    QTest::newRow("already ends with a CR") << "a,b\r" << QStringList{"a", "b"} << true;
    QTest::newRow("line feed is content") << "a\nb" << QStringList{"a\nb"} << true;
    QTest::newRow("doubled quote") << "\"5\"\" screen\"" << QStringList{"5\" screen"} << true;
    QTest::newRow("odd count: nothing split") << "a,b,\"c" << QStringList{""} << false;
    QTest::newRow("format error keeps earlier words")
        << "a,b,\"c\"d,e" << QStringList{"a", "b"} << false;
    QTest::newRow("format error on the first word") << "x\"y\",b" << QStringList{""} << false;
    QTest::newRow("non-ASCII") << QStringLiteral(u"caf\u00e9,\u4e2d")
                               << QStringList{QStringLiteral(u"caf\u00e9"),
                                              QStringLiteral(u"\u4e2d")}
                               << true;
}

void TestRecordReader::wordListSplit()
{
    QFETCH(QString, option);
    QFETCH(QStringList, words);
    QFETCH(bool, complete);
    const WordListSplit split = splitRemoveWords(option);
    QCOMPARE(split.words, words);
    QCOMPARE(split.complete, complete);
}

// Decoding is decided for the whole file at once. If every byte sequence is valid UTF-8, the file
// is read as UTF-8 and a leading UTF-8 byte-order mark is dropped. Otherwise every byte is read as
// Windows-1252, the mark bytes included. Bytes that code page leaves undefined map to the
// same-numbered character (0x81 gives U+0081). Truncated, overlong and surrogate sequences all
// count as invalid UTF-8.
void TestRecordReader::encodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("fields"); // of the first record

    QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9,\xE2\x82\xAC,\xE4\xB8\xAD\r\n")
                           << QStringList{QStringLiteral(u"caf\u00e9"), QStringLiteral(u"\u20ac"),
                                          QStringLiteral(u"\u4e2d")};
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF"
                                                  "a,b\r\n")
                                    << QStringList{"a", "b"};
    // A file holding only the mark reads as one record with one empty field.
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QStringList{""};
    QTest::newRow("BOM before a quote") << QByteArray("\xEF\xBB\xBF\"a\"\r\n") << QStringList{"a"};
    QTest::newRow("emoji in UTF-8")
        << QByteArray("\xF0\x9F\x98\x80") << QStringList{QStringLiteral(u"\U0001F600")};
    QTest::newRow("Windows-1252") << QByteArray("caf\xE9,\x80,\x93q\x94\r\n")
                                  << QStringList{QStringLiteral(u"caf\u00e9"),
                                                 QStringLiteral(u"\u20ac"),
                                                 QStringLiteral(u"\u201cq\u201d")};
    QTest::newRow("code page's undefined byte")
        << QByteArray("a\x81z") << QStringList{QStringLiteral(u"a\u0081z")};
    QTest::newRow("no-break space byte")
        << QByteArray("a\xA0z") << QStringList{QStringLiteral(u"a\u00a0z")};
    // The valid pair C3 A9 is also read as two Windows-1252 characters, because one invalid byte
    // elsewhere decides the whole file.
    QTest::newRow("one bad byte makes the whole file Windows-1252")
        << QByteArray("\xC3\xA9,\xE9\r\n")
        << QStringList{QStringLiteral(u"\u00c3\u00a9"), QStringLiteral(u"\u00e9")};
    QTest::newRow("truncated sequence at the end")
        << QByteArray("ab\xE2\x82") << QStringList{QStringLiteral(u"ab\u00e2\u201a")};
    QTest::newRow("overlong encoding")
        << QByteArray("\xC0\xAF") << QStringList{QStringLiteral(u"\u00c0\u00af")};
    QTest::newRow("encoded surrogate")
        << QByteArray("\xED\xA0\x80") << QStringList{QStringLiteral(u"\u00ed\u00a0\u20ac")};
    QTest::newRow("BOM kept when the file is not UTF-8")
        << QByteArray("\xEF\xBB\xBF\xE9")
        << QStringList{QStringLiteral(u"\u00ef\u00bb\u00bf\u00e9")};
}

void TestRecordReader::encodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, fields);
    const Loaded loaded = loadBytes(bytes);
    QCOMPARE(int(loaded.result.rule), int(FormatRule::None));
    QVERIFY(!loaded.records.isEmpty());
    QCOMPARE(loaded.records.first(), fields);
}

// CR LF is one line end, and a lone CR or lone LF is one line end each. So LF then CR is two line
// ends, and CR CR LF is a CR followed by a CR LF; each case yields a blank record between the two.
// "\n\r\n\r" is LF, CR LF, CR: three blank records.
void TestRecordReader::lineEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Records>("records");

    QTest::newRow("CR LF") << QByteArray("a,1\r\nb,2\r\n") << Records{{"a", "1"}, {"b", "2"}};
    QTest::newRow("CR") << QByteArray("a,1\rb,2\r") << Records{{"a", "1"}, {"b", "2"}};
    QTest::newRow("LF") << QByteArray("a,1\nb,2\n") << Records{{"a", "1"}, {"b", "2"}};
    QTest::newRow("mixed") << QByteArray("a\r\nb\rc\nd") << Records{{"a"}, {"b"}, {"c"}, {"d"}};
    QTest::newRow("LF then CR is two line ends")
        << QByteArray("a\n\rb\n") << Records{{"a"}, {""}, {"b"}};
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << Records{{"a"}, {""}, {"b"}};
    QTest::newRow("trailing empty line, CR") << QByteArray("a\r\r") << Records{{"a"}, {""}};
    QTest::newRow("only line ends") << QByteArray("\n\r\n\r") << Records{{""}, {""}, {""}};
    // Spaces after a closing quote are dropped even when a line end follows.
    QTest::newRow("quoted field then CR LF")
        << QByteArray("\"a\"\r\n\"b\"  \r\nc") << Records{{"a"}, {"b"}, {"c"}};
    QTest::newRow("Windows-1252 with LF")
        << QByteArray("\xE9\n\x80\n")
        << Records{{QStringLiteral(u"\u00e9")}, {QStringLiteral(u"\u20ac")}};
}

void TestRecordReader::lineEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Records, records);
    const Loaded loaded = loadBytes(bytes);
    QCOMPARE(int(loaded.result.rule), int(FormatRule::None));
    QCOMPARE(loaded.records, records);
}

// Every line break inside quotes becomes one CR. CR LF counts as one break and LF CR as two, so
// "\r\n\r\n" gives two CRs.
void TestRecordReader::quotedValueAcrossLineBreakHoldsCr_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("value");

    QTest::newRow("CR LF") << QByteArray("\"l1\r\nl2\",z\r\n") << "l1\rl2";
    QTest::newRow("CR") << QByteArray("\"l1\rl2\",z\r") << "l1\rl2";
    QTest::newRow("LF") << QByteArray("\"l1\nl2\",z\n") << "l1\rl2";
    QTest::newRow("blank line inside, CR LF") << QByteArray("\"a\r\n\r\nb\",z") << "a\r\rb";
    QTest::newRow("LF CR inside") << QByteArray("\"a\n\rb\",z") << "a\r\rb";
    QTest::newRow("doubled quote before the break")
        << QByteArray("\"a\"\"\r\nb\",z\r\n") << "a\"\rb";
    QTest::newRow("Windows-1252 across the break")
        << QByteArray("\"\xE9\n\x80\",z") << QStringLiteral(u"\u00e9\r\u20ac");
}

void TestRecordReader::quotedValueAcrossLineBreakHoldsCr()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, value);
    const Loaded loaded = loadBytes(bytes);
    QCOMPARE(int(loaded.result.rule), int(FormatRule::None));
    QCOMPARE(loaded.records, (Records{{value, "z"}}));
    // No LF is ever left in a stored value.
    QVERIFY(!loaded.records.first().first().contains(u'\n'));
}

// A byte-order mark selects UTF-16 or UTF-32 in either byte order. After decoding, the same
// line-end and quoting rules apply.
void TestRecordReader::wideEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Records>("records");

    const QString table = QStringLiteral(u"caf\u00e9,\u20ac\r\n\u4e2d,\U0001F600\r\n");
    const Records decoded{{QStringLiteral(u"caf\u00e9"), QStringLiteral(u"\u20ac")},
                          {QStringLiteral(u"\u4e2d"), QStringLiteral(u"\U0001F600")}};
    QTest::newRow("UTF-16 LE") << encoded(table, QStringConverter::Utf16LE) << decoded;
    QTest::newRow("UTF-16 BE") << encoded(table, QStringConverter::Utf16BE) << decoded;
    QTest::newRow("UTF-32 LE") << encoded(table, QStringConverter::Utf32LE) << decoded;
    QTest::newRow("UTF-32 BE") << encoded(table, QStringConverter::Utf32BE) << decoded;

    // The line-end rules hold after decoding.
    QTest::newRow("UTF-16 LE, LF only")
        << encoded(QStringLiteral("a,b\nc,d\n"), QStringConverter::Utf16LE)
        << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("UTF-16 BE, CR only, no last line end")
        << encoded(QStringLiteral("a,b\rc,d"), QStringConverter::Utf16BE)
        << Records{{"a", "b"}, {"c", "d"}};
    QTest::newRow("UTF-32 LE, quoted LF reads as CR")
        << encoded(QStringLiteral("\"x\ny\",z\r\n"), QStringConverter::Utf32LE)
        << Records{{QStringLiteral("x\ry"), "z"}};
    // A mark with no text reads as one empty field, as a UTF-8 mark alone does.
    QTest::newRow("UTF-16 LE, mark only") << QByteArray("\xFF\xFE") << Records{{""}};
    QTest::newRow("UTF-32 BE, mark only") << QByteArray("\0\0\xFE\xFF", 4) << Records{{""}};

    // Broken text reads as U+FFFD and never ends the load.
    QTest::newRow("UTF-16 LE, odd last byte") << QByteArray("\xFF\xFE"
                                                            "a\0,\0b\0x",
                                                            9)
                                              << Records{{"a", QStringLiteral(u"b\uFFFD")}};
    QTest::newRow("UTF-16 BE, lone low surrogate")
        << QByteArray("\xFE\xFF\xDC\x00\0a", 6) << Records{{QStringLiteral(u"\uFFFDa")}};
    QTest::newRow("UTF-32 LE, code point out of range")
        << QByteArray("\xFF\xFE\0\0\0\0\x11\0a\0\0\0", 12) << Records{{QStringLiteral(u"\uFFFDa")}};
    QTest::newRow("UTF-32 LE, two stray bytes")
        << QByteArray("\xFF\xFE\0\0a\0\0\0b\0", 10) << Records{{QStringLiteral(u"a\uFFFD")}};
}

void TestRecordReader::wideEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Records, records);
    const Loaded loaded = loadBytes(bytes);
    QCOMPARE(int(loaded.result.rule), int(FormatRule::None));
    QCOMPARE(loaded.records, records);
    // The load that splits large files in halves decodes them the same way.
    const Loaded halves = loadInHalves(bytes);
    QCOMPARE(int(halves.result.rule), int(FormatRule::None));
    QCOMPARE(halves.records, records);
}

void TestRecordReader::wideTextOfSeveralMegabytes()
{
    // Larger than the two-thread load's threshold, with a surrogate pair
    // astride the first megabyte.
    QString text(qsizetype(1) << 19, u'a');
    // 2^19 - 1 'a' characters followed by the emoji, whose two UTF-16 units make the first field
    // 2^19 + 1 = 524289 units long.
    text.chop(1);
    text += QStringLiteral(u"\U0001F600,z\r\n");
    // The second record's first field is 2^20 'b' characters. Encoded in UTF-16, the text is over
    // three megabytes.
    text += QString(qsizetype(1) << 20, u'b') + QStringLiteral(u",\u00e9\r\n");
    const Loaded loaded = loadBytes(encoded(text, QStringConverter::Utf16LE));
    QCOMPARE(int(loaded.result.rule), int(FormatRule::None));
    QCOMPARE(loaded.records.size(), 2);
    QVERIFY(loaded.records[0][0].endsWith(QStringLiteral(u"a\U0001F600")));
    QCOMPARE(loaded.records[0][0].size(), (qsizetype(1) << 19) + 1);
    QCOMPARE(loaded.records[0][1], QStringLiteral("z"));
    QCOMPARE(loaded.records[1][0].size(), qsizetype(1) << 20);
    QCOMPARE(loaded.records[1][1], QStringLiteral(u"\u00e9"));
}

// Without a mark, UTF-16 text made mostly of Latin letters is refused as Utf16WithoutMark, even
// when it is ASCII only and so valid UTF-8 byte for byte. Mostly-CJK UTF-16, UTF-32 and any text
// holding a NUL are refused as BinaryData instead. Both load paths must give the same rule and
// keep nothing.
void TestRecordReader::utf16WithoutMarkRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rule");

    const QString latin = QStringLiteral(u"name,city\r\nJos\u00e9,M\u00fcnchen\r\n");
    QTest::newRow("UTF-16 LE") << encoded(latin, QStringConverter::Utf16LE, false)
                               << int(FormatRule::Utf16WithoutMark);
    QTest::newRow("UTF-16 BE") << encoded(latin, QStringConverter::Utf16BE, false)
                               << int(FormatRule::Utf16WithoutMark);
    QTest::newRow("UTF-16 LE, ASCII only (valid UTF-8 as it stands)")
        << encoded(QStringLiteral("a,b\r\n"), QStringConverter::Utf16LE, false)
        << int(FormatRule::Utf16WithoutMark);
    QTest::newRow("UTF-16 LE, mostly Chinese")
        << encoded(QStringLiteral(u"\u4e2d\u6587\u4e2d\u6587\u4e2d,\u6587\u4e2d\u6587"),
                   QStringConverter::Utf16LE, false)
        << int(FormatRule::BinaryData);
    QTest::newRow("UTF-32 LE without a mark")
        << encoded(latin, QStringConverter::Utf32LE, false) << int(FormatRule::BinaryData);
    QTest::newRow("NULs everywhere") << QByteArray(64, '\0') << int(FormatRule::BinaryData);
    QTest::newRow("one NUL") << QByteArray("ab\0d", 4) << int(FormatRule::BinaryData);
    // Found by fuzzing: the one-thread and two-thread loads once judged this
    // on different bytes (decoded, or with a line end added) and disagreed.
    QTest::newRow("NULs in almost the UTF-16 pattern, odd length") << QByteArray("\xF3"
                                                                                 "a\0,\0\"\xFF"
                                                                                 "b\0\0\0\n\r"
                                                                                 "c\0,\0\r\0\n\0",
                                                                                 21)
                                                                   << int(FormatRule::BinaryData);
    // The mark doesn't help: a NUL character in the text still counts as binary.
    QTest::newRow("UTF-16 text with a NUL character")
        << encoded(QStringLiteral(u"a,\u0000b\r\n"), QStringConverter::Utf16LE)
        << int(FormatRule::BinaryData);
}

void TestRecordReader::utf16WithoutMarkRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rule);
    const Loaded loaded = loadFile(bytes);
    QCOMPARE(int(loaded.result.rule), rule);
    QVERIFY(loaded.records.isEmpty());
    const Loaded halves = loadInHalves(bytes);
    QCOMPARE(int(halves.result.rule), rule);
    QVERIFY(halves.records.isEmpty());
}

void TestRecordReader::badInputNeverCrashes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rule");

    // A NUL byte anywhere, inside quotes or in a Windows-1252 file too, makes the whole file
    // BinaryData.
    QTest::newRow("NUL byte") << QByteArray("a,b\0c\r\n", 7) << int(FormatRule::BinaryData);
    QTest::newRow("only NUL bytes") << QByteArray(64, '\0') << int(FormatRule::BinaryData);
    QTest::newRow("NUL inside quotes")
        << QByteArray("\"a\0\"\r\n", 6) << int(FormatRule::BinaryData);
    QTest::newRow("NUL in a Windows-1252 file")
        << QByteArray("\xE9\0", 2) << int(FormatRule::BinaryData);
    QTest::newRow("one quote") << QByteArray("\"") << int(FormatRule::OddQuoteCount);
    QTest::newRow("three quotes") << QByteArray("\"\"\"") << int(FormatRule::OddQuoteCount);
    // Six quotes, even with line ends inside them, pass the count and load.
    QTest::newRow("quotes and line ends")
        << QByteArray("\"\r\n\"\"\r\n\"\r\n") << int(FormatRule::None);
    QTest::newRow("quote after line end") << QByteArray("\r\n\"") << int(FormatRule::OddQuoteCount);
    // Four commas give one record of five empty fields.
    QTest::newRow("commas only") << QByteArray(",,,,") << int(FormatRule::None);
}

void TestRecordReader::badInputNeverCrashes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rule);
    const Loaded loaded = loadBytes(bytes);
    QCOMPARE(int(loaded.result.rule), rule);
    // Records are checked only for failures; on success any non-crashing result passes.
    if (rule != int(FormatRule::None))
        QVERIFY(loaded.records.isEmpty());
}

void TestRecordReader::oneVeryLongLine()
{
    // A few megabytes on one line, with a comma every 1000 characters.
    QByteArray line;
    // 4000 fields of 999 characters plus 3999 commas is 3999999 bytes on one line. The last
    // field's letter is 'a' + 3999 % 26 = 'a' + 21 = 'v'.
    const int fields = 4000;
    for (int i = 0; i < fields; ++i) {
        if (i)
            line += ',';
        line += QByteArray(999, char('a' + i % 26));
    }
    const Loaded loaded = loadBytes(line);
    QCOMPARE(int(loaded.result.rule), int(FormatRule::None));
    QCOMPARE(loaded.records.size(), qsizetype(1));
    QCOMPARE(loaded.records.first().size(), qsizetype(fields));
    QCOMPARE(loaded.records.first().last(), QString(999, QChar(u'a' + (fields - 1) % 26)));
}

void TestRecordReader::oneVeryLongQuotedValue()
{
    // 4 MiB of 'x', one doubled quote and ten 'y' give a value 4194304 + 1 + 10 = 4194315
    // characters long. The file has four quotes, so the count is even.
    QByteArray bytes = "\"" + QByteArray(4 << 20, 'x') + "\"\"" + QByteArray(10, 'y') + "\"\r\n";
    const Loaded loaded = loadBytes(bytes);
    QCOMPARE(int(loaded.result.rule), int(FormatRule::None));
    QCOMPARE(loaded.records.size(), qsizetype(1));
    const QString value = loaded.records.first().first();
    QCOMPARE(value.size(), qsizetype((4 << 20) + 11));
    QVERIFY(value.endsWith(QStringLiteral("x\"yyyyyyyyyy")));

    // The same value with a stray quote at the end is refused whole.
    bytes.append('"');
    QCOMPARE(int(loadBytes(bytes).result.rule), int(FormatRule::OddQuoteCount));
}

void TestRecordReader::randomBytes()
{
    // Whatever the bytes, the load ends with records or a designed error, and
    // the word-list split ends too.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        QRandomGenerator random(seed);
        // Each buffer is between 4096 and 8191 bytes long, and a fixed seed makes every run repeat
        // the same bytes.
        QByteArray bytes(4096 + int(random.bounded(4096)), Qt::Uninitialized);
        // Skew towards the characters that mean something to the reader.
        static const char meaningful[] = {'"', ',', '\r', '\n', ' ', 'a'};
        for (char& b : bytes)
            b = random.bounded(2) ? meaningful[random.bounded(6)] : char(random.bounded(256));
        // Odd seeds turn every NUL into 'z', so those texts get past the binary check and reach
        // the quote and field rules.
        if (seed % 2)
            bytes.replace('\0', 'z');

        const Loaded loaded = loadBytes(bytes);
        // A success must always yield at least one record.
        if (loaded.result.rule == FormatRule::None)
            QVERIFY(!loaded.records.isEmpty());
        // fromLatin1 maps each byte to one character, so any bytes form a valid option text.
        const WordListSplit split = splitRemoveWords(QString::fromLatin1(bytes));
        QVERIFY(!split.words.isEmpty());
    }
}

// A large file's halves are checked and split on two threads; whatever lies
// on either side of the halfway line end, the load must come out as from one
// scan of the whole text: the same records, the same error with the same
// record and line, nothing kept after a failed pre-check.
void TestRecordReader::halvesLoadLikeOneScan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("rule");
    QTest::addColumn<qint64>("record");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<qint64>("records");

    const int none = int(FormatRule::None);
    const QByteArray lines("a,b\r\nc,\"d\"\r\ne,f\r\ng,h\r\n");
    // The four-record block twice gives 8 records.
    QTest::newRow("whole records") << lines + lines << none << qint64(0) << qint64(0) << qint64(8);
    QTest::newRow("lone CR line ends") << QByteArray("a,b\rc,d\re,f\rg,h\ri,j\rk,l\r") << none
                                       << qint64(0) << qint64(0) << qint64(6);
    QTest::newRow("no line end at the end")
        << lines + "x,y" << none << qint64(0) << qint64(0) << qint64(5);
    QTest::newRow("byte-order mark")
        << "\xEF\xBB\xBF" + lines + lines << none << qint64(0) << qint64(0) << qint64(8);
    // One record spanning three lines plus 8 records gives 9.
    QTest::newRow("quoted line ends before the half")
        << "\"l1\r\nl2\nl3\",x\r\n" + lines + lines << none << qint64(0) << qint64(0) << qint64(9);
    // The halfway line end falls inside one quoted value, so the text is "a", one quoted record
    // and "b": 3 records.
    QTest::newRow("quoted value open across the half")
        << "a\r\n\"" + QByteArray("x,y\r\n").repeated(6) + "\"\r\nb\r\n"
        << none << qint64(0) << qint64(0) << qint64(3);
    QTest::newRow("error in the first half stops the second")
        << "a\r\nb\"c\"\r\n" + lines + lines << int(FormatRule::TextBeforeQuote) << qint64(2)
        << qint64(2) << qint64(1);
    QTest::newRow("error in the second half, after a value across lines")
        << "\"l1\r\nl2\"\r\n" + lines + lines + "\"a\"b\r\n"
        << int(FormatRule::TextAfterQuote) << qint64(10) << qint64(11) << qint64(9);
    // The partial record keeps "x", so 8 full records plus {"x"} make 9.
    QTest::newRow("partial record in the second half")
        << lines + lines + "x,\"y\" z\r\n"
        << int(FormatRule::TextAfterQuote) << qint64(9) << qint64(9) << qint64(9);
    // The odd quote at the very end rejects both halves, so the position fields stay 0.
    QTest::newRow("odd quote count in the second half")
        << lines + lines + "\"" << int(FormatRule::OddQuoteCount) << qint64(0) << qint64(0)
        << qint64(0);
    QTest::newRow("NUL in the second half")
        << lines + lines + QByteArray("n\0", 2) << int(FormatRule::BinaryData) << qint64(0)
        << qint64(0) << qint64(0);
    // A byte invalid in UTF-8 in the second half switches the whole text to Windows-1252, and the
    // load still succeeds.
    QTest::newRow("Windows-1252 in the second half") << lines + lines + "caf\xE9\r\n"
                                                     << none << qint64(0) << qint64(0) << qint64(9);
    // A second half with no line end still gives its last record: "a" plus 200 'x' make 2 records.
    QTest::newRow("no line end after the half")
        << "a\r\n" + QByteArray(200, 'x') << none << qint64(0) << qint64(0) << qint64(2);
}

void TestRecordReader::halvesLoadLikeOneScan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, rule);
    QFETCH(qint64, record);
    QFETCH(qint64, line);
    QFETCH(qint64, records);
    const Loaded once = loadBytes(bytes);
    const Loaded halves = loadInHalves(bytes);
    QCOMPARE(int(halves.result.rule), rule);
    QCOMPARE(halves.result.record, record);
    QCOMPARE(halves.result.line, line);
    QCOMPARE(halves.records.size(), records);
    // errorPos has no table column; it must simply match the one-scan load.
    QCOMPARE(halves.result.errorPos, once.result.errorPos);
    QCOMPARE(halves.records, once.records);
    QCOMPARE(halves.fieldCount, once.fieldCount);
    QCOMPARE(int(once.result.rule), rule);
    QCOMPARE(once.result.line, line);
}

void TestRecordReader::halvesOfRandomRecords()
{
    // Mostly well-formed records with the characters that matter, now and
    // then one byte changed, so that the halves meet at every kind of place.
    static const char* const pieces[] = {
        "ab,", ",", "\r\n", "\r", "\n", " \"q,\"\"\r\nz\" ,", "\"\n\",", "\xC3\xA9,"};
    static const char changes[] = {'"', 'x', ' ', ',', '\r', '\n', '\0', char(0xE9)};
    for (quint32 seed = 1; seed <= 300; ++seed) {
        QRandomGenerator random(seed);
        QByteArray bytes;
        const int count = 1 + int(random.bounded(200));
        for (int i = 0; i < count; ++i)
            bytes += pieces[random.bounded(int(std::size(pieces)))];
        // On odd seeds one random byte becomes a quote, letter, space, comma, line end, NUL or
        // byte E9, which can cause each kind of error.
        if (seed % 2)
            bytes[random.bounded(bytes.size())] = changes[random.bounded(int(sizeof changes))];

        const Loaded once = loadBytes(bytes);
        const Loaded halves = loadInHalves(bytes);
        // Every field of the result, the records and the field count must match the one-scan load
        // exactly.
        QCOMPARE(int(halves.result.rule), int(once.result.rule));
        QCOMPARE(halves.result.errorPos, once.result.errorPos);
        QCOMPARE(halves.result.record, once.result.record);
        QCOMPARE(halves.result.line, once.result.line);
        QCOMPARE(halves.records, once.records);
        QCOMPARE(halves.fieldCount, once.fieldCount);
    }
}

// QTEST_APPLESS_MAIN makes a main() that runs the tests without creating any application object.
QTEST_APPLESS_MAIN(TestRecordReader)
#include "test_record_reader.moc"
