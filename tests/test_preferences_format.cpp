/*
 * Qt Test cases for splitting file paths, for writing and reading the preferences file, for
 * reading a number from the start of a preference line, and for the built-in sample files. Each
 * `_data` slot adds named rows, and QTest runs the slot of the same name once per row, where
 * QFETCH takes the row's columns. A preferences file is a run of bracketed section headers, each
 * followed by value lines and a blank line, all ending CR LF. Reading it back gives one string
 * list per section rather than typed values, so numbers go through leadingNumber separately.
 */
#include "data/DataText.h"
#include "data/PreferencesFormat.h"
#include "data/RecordStore.h"
#include "data/SampleFiles.h"
#include "data/SplitPath.h"

#include <QTest>

using namespace qv;

class TestPreferencesFormat : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a path and the expected directory (no trailing slash), the file name without
    // its last extension, and that extension with its dot. The rows pin down the edge cases:
    // surrounding spaces are trimmed, a backslash is not a separator, and an empty path gives
    // three empty parts.
    void splitPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("extension");

        QTest::newRow("plain") << "/home/ann/Data/stocks.2004.csv"
                               << "/home/ann/Data"
                               << "stocks.2004"
                               << ".csv";
        // Only the last path component is searched for a dot, so a dot in a folder name gives no
        // extension.
        QTest::newRow("dot in folder") << "/home/ann/my.data/list"
                                       << "/home/ann/my.data"
                                       << "list"
                                       << "";
        QTest::newRow("backslash is a name character") << "/tmp/a\\b.txt"
                                                       << "/tmp"
                                                       << "a\\b"
                                                       << ".txt";
        QTest::newRow("spaces around") << "  /tmp/x y.csv  "
                                       << "/tmp"
                                       << "x y"
                                       << ".csv";
        QTest::newRow("no folder") << "notes.txt"
                                   << ""
                                   << "notes"
                                   << ".txt";
        // A name that starts with a dot gives an empty file part and the whole name as the
        // extension.
        QTest::newRow("hidden file") << "/tmp/.list"
                                     << "/tmp"
                                     << ""
                                     << ".list";
        // A file directly under the root gives an empty directory, not "/".
        QTest::newRow("root") << "/a.csv"
                              << ""
                              << "a"
                              << ".csv";
        QTest::newRow("leading dash") << "/tmp/-rf.csv"
                                      << "/tmp"
                                      << "-rf"
                                      << ".csv";
        QTest::newRow("empty") << ""
                               << ""
                               << ""
                               << "";
    }

    void splitPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, directory);
        QFETCH(QString, file);
        QFETCH(QString, extension);
        QCOMPARE(SplitPath(path, QStringLiteral("DIRECTORY")), directory);
        QCOMPARE(SplitPath(path, QStringLiteral("FILE")), file);
        QCOMPARE(SplitPath(path, QStringLiteral("FILE_EXTENSION")), extension);
        // Part names must match exactly; the lowercase "file" is not recognised and gives a null
        // string.
        QCOMPARE(SplitPath(path, QStringLiteral("file")), QString());
    }

    // The preferences path is always the program folder plus the data file's base name plus ".qv".
    // The data file's own folder, ".." segments included, is dropped. Data files that differ only
    // in extension map to the same preferences file, as the first two rows show.
    void preferencesPathStaysInTheProgramFolder_data()
    {
        QTest::addColumn<QString>("dataFile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("csv") << "/data/stocks.csv"
                             << "/opt/qv/stocks.qv";
        QTest::newRow("txt shares it") << "/other/stocks.txt"
                                       << "/opt/qv/stocks.qv";
        QTest::newRow("dots in the folder") << "/data/../../etc/x"
                                            << "/opt/qv/x.qv";
        QTest::newRow("non-ASCII and quotes") << "/d/Ünal \"q\".csv"
                                              << "/opt/qv/Ünal \"q\".qv";
    }

    void preferencesPathStaysInTheProgramFolder()
    {
        QFETCH(QString, dataFile);
        QFETCH(QString, expected);
        QCOMPARE(preferencesPathFor(QStringLiteral("/opt/qv/"), dataFile), expected);
    }

    // Sections come in a fixed order: data file, search string, current record, field widths. Each
    // width goes on its own line. Text is written as UTF-8, so "é" becomes the two bytes C3 A9,
    // and the quotes and the "<Field2>" insert are written literally.
    void formatIsExact()
    {
        PreferencesData data;
        data.dataFilePath = QStringLiteral("/home/ann/stocks.csv");
        data.searchString = QStringLiteral("jobs \"<Field2>\" café");
        data.currentRecord = 17;
        data.columnWidths = {915, 2700, 1200};
        QCOMPARE(formatPreferences(data),
                 QByteArray("[Data File]\r\n/home/ann/stocks.csv\r\n\r\n"
                            "[Search String]\r\njobs \"<Field2>\" caf\xC3\xA9\r\n\r\n"
                            "[Current Record]\r\n17\r\n\r\n"
                            "[Field Widths]\r\n915\r\n2700\r\n1200\r\n\r\n"));
    }

    // A round trip keeps the spaces around the search string, and the numbers come back as their
    // decimal strings.
    void formatReadsBack()
    {
        PreferencesData data;
        data.dataFilePath = QStringLiteral("/tmp/x.csv");
        data.searchString = QStringLiteral("  spaced  ");
        data.currentRecord = 3;
        data.columnWidths = {915, 30};
        const PreferencesSections read = parsePreferences(formatPreferences(data));
        QCOMPARE(read.dataFile, QStringList{data.dataFilePath});
        QCOMPARE(read.searchString, QStringList{data.searchString});
        QCOMPARE(read.currentRecord, QStringList{QStringLiteral("3")});
        QCOMPARE(read.fieldWidths, (QStringList{QStringLiteral("915"), QStringLiteral("30")}));
    }

    // A default PreferencesData has an empty search string, so its section holds one blank line,
    // and the reader treats that as no value.
    void emptySearchStringReadsAsNoValue()
    {
        PreferencesData data;
        data.columnWidths = {915};
        QVERIFY(parsePreferences(formatPreferences(data)).searchString.isEmpty());
    }

    // Text before the first header is ignored, and header names match in any letter case with
    // spaces around them. A blank line ends a section's values, so the "7" after one is dropped. A
    // header followed at once by another header contributes nothing. Data-file and width lines
    // come back trimmed, while current-record and search lines keep their spaces (" 4x", "  a b
    // "). The last line is read even without a line end.
    void lenientReading()
    {
        const QByteArray text = "junk before\n"
                                "  [field widths]  \n  900 \n1200\n\n7\n"
                                "[CURRENT RECORD]\n[Current Record]\n12\n 4x\n\n"
                                "\t[Search String]\n"
                                " [SEARCH string]\n  a b  \n\n"
                                "[Data File]\n  /tmp/one.csv  \n/tmp/two.csv\n";
        const PreferencesSections read = parsePreferences(text);
        QCOMPARE(read.fieldWidths, (QStringList{QStringLiteral("900"), QStringLiteral("1200")}));
        QCOMPARE(read.currentRecord, (QStringList{QStringLiteral("12"), QStringLiteral(" 4x")}));
        // A tab is no space, so "\t[Search String]" is not the header.
        QCOMPARE(read.searchString, QStringList{QStringLiteral("  a b  ")});
        QCOMPARE(read.dataFile,
                 (QStringList{QStringLiteral("/tmp/one.csv"), QStringLiteral("/tmp/two.csv")}));
    }

    // A lone header with no line end and no values gives empty lists. 4096 bytes of arbitrary
    // content before a header don't stop that header's section from being read.
    void missingSectionsAndBinaryNeverFail()
    {
        const PreferencesSections none = parsePreferences("[Data File]");
        QVERIFY(none.dataFile.isEmpty());
        QVERIFY(none.fieldWidths.isEmpty());

        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 7919) & 0xFF));
        binary.append("\n[Current Record]\n5\n");
        QCOMPARE(parsePreferences(binary).currentRecord, QStringList{QStringLiteral("5")});
    }

    // A byte that is not valid UTF-8 makes the reader decode as Windows-1252, so the byte E9 reads
    // as "é".
    void windows1252FileReads()
    {
        const PreferencesSections read = parsePreferences("[Search String]\r\ncaf\xE9\r\n");
        QCOMPARE(read.searchString, QStringList{QStringLiteral("café")});
    }

    // The worked rows show how a number is read. Surrounding spaces are ignored and so is any
    // trailing text. A line with no number gives 0 and still reports success. Fractions round half
    // to even (2.5 gives 2, 3.5 gives 4, 7.6 gives 8), an exponent is applied, and "5e" reads as
    // 5. Only a value beyond the qint64 range reports failure, and it returns 0.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<bool>("ok");
        QTest::newRow("plain") << "915" << qint64(915) << true;
        QTest::newRow("spaces") << "   42  " << qint64(42) << true;
        QTest::newRow("trailing text") << "12abc" << qint64(12) << true;
        QTest::newRow("no number") << "abc" << qint64(0) << true;
        QTest::newRow("empty") << "" << qint64(0) << true;
        QTest::newRow("half to even down") << "2.5" << qint64(2) << true;
        QTest::newRow("half to even up") << "3.5" << qint64(4) << true;
        QTest::newRow("fraction") << "7.6" << qint64(8) << true;
        QTest::newRow("negative") << "-30" << qint64(-30) << true;
        QTest::newRow("exponent") << "1e3" << qint64(1000) << true;
        QTest::newRow("e without digits") << "5e" << qint64(5) << true;
        QTest::newRow("sign only") << "-" << qint64(0) << true;
        QTest::newRow("huge") << "99999999999999999999999" << qint64(0) << false;
    }

    void leadingNumber()
    {
        QFETCH(QString, line);
        QFETCH(qint64, value);
        QFETCH(bool, ok);
        bool readOk = false;
        QCOMPARE(qv::leadingNumber(line, &readOk), value);
        QCOMPARE(readOk, ok);
    }

    // The four files come as two pairs, each a data file followed by its preferences file. Each
    // file ends with CR LF and has no LF LF.
    void sampleFilesHaveTheirShape()
    {
        const QList<SampleFile> files = sampleFiles(QStringLiteral("/opt/qv/"));
        QCOMPARE(files.size(), 4);
        QCOMPARE(files[0].name, QStringLiteral("sample1.csv"));
        QCOMPARE(files[1].name, QStringLiteral("sample1.qv"));
        QCOMPARE(files[2].name, QStringLiteral("sample2.txt"));
        QCOMPARE(files[3].name, QStringLiteral("sample2.qv"));
        for (const SampleFile& f : files)
            QVERIFY2(f.bytes.endsWith("\r\n") && !f.bytes.contains("\n\n"), qPrintable(f.name));

        // 31 CR LF line ends with no other line ends give 31 records.
        QCOMPARE(files[0].bytes.count("\r\n"), 31);
        RecordStore first;
        QByteArray text = files[0].bytes;
        // prepareDataText must run on the bytes before RecordStore::load, which is the same order
        // the record-reader tests follow.
        prepareDataText(text);
        QCOMPARE(first.load(text).rule, FormatRule::None);
        QCOMPARE(first.recordCount(), 31);
        QCOMPARE(first.fieldCount(), 5);
        // Records 2, 3, 5 and 31 are blank lines, each read as one empty field.
        for (qint64 r : {2, 3, 5, 31}) {
            QCOMPARE(first.fieldsInRecord(r), 1);
            QCOMPARE(first.cell(r, 1), QString());
        }
        QCOMPARE(first.cell(1, 1), QString());
        QVERIFY(first.cell(1, 2).startsWith(QStringLiteral(" http://www.")));
        QCOMPARE(first.cell(4, 2), QStringLiteral(" Company"));
        // Rows 6 to 30 are numbered 1 to 25 in their first field (record 6 holds "1"), and fields
        // 3 to 5 each end in "%".
        for (qint64 r = 6; r <= 30; ++r) {
            QCOMPARE(first.fieldsInRecord(r), 5);
            QCOMPARE(first.cell(r, 1), QString::number(r - 5));
            QVERIFY(first.cell(r, 2).startsWith(QLatin1Char(' ')));
            QVERIFY(first.cell(r, 3).startsWith(QStringLiteral("  ")));
            for (int f = 3; f <= 5; ++f)
                QVERIFY(first.cell(r, f).endsWith(QLatin1Char('%')));
        }

        RecordStore second;
        text = files[2].bytes;
        prepareDataText(text);
        QCOMPARE(second.load(text).rule, FormatRule::None);
        QCOMPARE(second.recordCount(), 25);
        QCOMPARE(second.fieldCount(), 1);
        int withScheme = 0;
        for (qint64 r = 1; r <= 25; ++r) {
            const QString url = second.cell(r, 1);
            if (url.startsWith(QStringLiteral("http://www.")))
                ++withScheme;
            else
                QVERIFY(url.startsWith(QStringLiteral("www.")));
            const QString host =
                QString(url).remove(QStringLiteral("http://")).section(QLatin1Char('/'), 0, 0);
            QVERIFY2(host.endsWith(QStringLiteral(".example")), qPrintable(url));
        }
        QCOMPARE(withScheme, 23);
    }

    // The sample preferences use the same layout as formatIsExact, with the data file path built
    // from the given program folder. Each has one more width than its data file's field count: six
    // for five fields, two for one.
    void samplePreferences()
    {
        const QList<SampleFile> files = sampleFiles(QStringLiteral("/opt/qv/"));
        QCOMPARE(
            files[1].bytes,
            QByteArray("[Data File]\r\n/opt/qv/sample1.csv\r\n\r\n"
                       "[Search String]\r\nemployment OR career \"<Field2>\"\r\n\r\n"
                       "[Current Record]\r\n6\r\n\r\n"
                       "[Field Widths]\r\n915\r\n930\r\n3240\r\n1110\r\n1485\r\n1140\r\n\r\n"));
        QCOMPARE(files[3].bytes, QByteArray("[Data File]\r\n/opt/qv/sample2.txt\r\n\r\n"
                                            "[Search String]\r\n<Field1:URL>\r\n\r\n"
                                            "[Current Record]\r\n1\r\n\r\n"
                                            "[Field Widths]\r\n915\r\n5085\r\n\r\n"));
    }
};

// QTEST_GUILESS_MAIN makes a main() that creates a QCoreApplication without GUI. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestPreferencesFormat)
#include "test_preferences_format.moc"
