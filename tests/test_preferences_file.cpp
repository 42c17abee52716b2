/*
 * Checks the preferences file kept for each data file. It covers what loading a data file reads
 * from it, what the LOAD, CREATE, UPDATE and READ_PATH modes do with it, and how its errors are
 * reported. Each test builds a DataFilesEnv, writes a data file and often a preferences file into
 * the program's folder (appDir), and starts the main form on the data file. It then compares the
 * form's search text, current row and column, widths, field marks and message boxes. The file
 * holds bracketed sections, [Data File], [Search String], [Current Record] and [Field Widths],
 * each value on its own line and a blank line after. Reading is lenient, while writing must match
 * prefsBytes exactly.
 */
#include "DataFilesTestEnv.h"

#include "errors/ErrorTexts.h"
#include "ui/RecordTableModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>

using namespace qv;

namespace {

// Four records of three fields.
const QByteArray kStocks = "a1,b1,c1\r\na2,b2,c2\r\na3,b3,c3\r\na4,b4,c4\r\n";

// Joins the lines with CRLF and adds one final CRLF, so {"a", "b"} gives "a\r\nb\r\n". A trailing
// empty string in the list yields the blank line that ends a section.
QByteArray lines(const QStringList& list)
{
    return (list.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

} // namespace

class TestPreferencesFile : public QObject {
    Q_OBJECT

private slots:
    // Each widths list has four entries for the three-field file: the first belongs to the grid
    // column before the fields, then one for each field.
    void writtenFormatReadsBackByteForByte_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<qint64>("record");
        QTest::addColumn<QList<qint64>>("widths");
        QTest::newRow("plain") << QStringLiteral("employment OR career \"<Field2>\"") << qint64(3)
                               << QList<qint64>{915, 930, 3240, 1110};
        QTest::newRow("empty search")
            << QString() << qint64(1) << QList<qint64>{915, 2700, 2700, 2700};
        QTest::newRow("spaces kept, non-ASCII") << QStringLiteral("  café <Field1:URL>  ")
                                                << qint64(4) << QList<qint64>{1500, 0, 5085, 15};
    }
    void writtenFormatReadsBackByteForByte()
    {
        QFETCH(QString, search);
        QFETCH(qint64, record);
        QFETCH(QList<qint64>, widths);
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        // prefsBytes builds the bytes the program writes. Reading this file and saving it with
        // UPDATE, with nothing changed, must give back the same bytes.
        const QByteArray written = DataFilesEnv::prefsBytes(path, search, record, widths);
        DataFilesEnv::writeAt(t.prefsPath(QStringLiteral("stocks")), written);
        t.start(path);

        QCOMPARE(ui(t.form).txtSearch->text(), search);
        QCOMPARE(t.form->currentRow(), record);
        QCOMPARE(t.widths(), widths);
        // UPDATE returns an empty string when it succeeds.
        QCOMPARE(t.process(QStringLiteral("UPDATE"), path), QString());
        QCOMPARE(t.prefs(QStringLiteral("stocks")), written);
        QVERIFY(written.contains("\r\n[Search String]\r\n"));
        // A good file must raise no message box.
        QCOMPARE(t.env.runner.boxes.size(), 0);
    }

    void loadWithoutPreferencesCreatesThem()
    {
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("list.csv"), kStocks);
        t.start(path);

        // !! turns the result of dataLoaded into a plain bool for QVERIFY.
        QVERIFY(!!session(t.form).dataLoaded());
        QCOMPARE(ui(t.form).txtSearch->text(), QString());
        QCOMPARE(t.form->currentRow(), qint64(1));
        QCOMPARE(t.form->currentCol(), qint64(1));
        // With no preferences, the first column is 915 wide and each field 2700, and record 1 is
        // current and marked. These same values are then written out as a new file.
        QCOMPARE(t.widths(), (QList<qint64>{915, 2700, 2700, 2700}));
        QCOMPARE(t.prefs(QStringLiteral("list")),
                 DataFilesEnv::prefsBytes(path, QString(), 1, {915, 2700, 2700, 2700}));
        QCOMPARE(ui(t.form).lblCurrentRecord->text(), QStringLiteral("1"));
        QCOMPARE(ui(t.form).lblTotalRecords->text(), QStringLiteral("/ 4"));
        QCOMPARE(t.form->table().markedRecord(), qint64(1));
    }

    // The rows show the rules. The last line of the section wins, and halves round to even (2.5
    // gives 2, 3.5 gives 4). A leading number is taken from text such as "  3 records", and 99 is
    // clamped to the fourth and last record. Zero, negative, non-numeric or missing values give
    // record 1.
    void currentRecordIsReadLeniently_data()
    {
        QTest::addColumn<QStringList>("section");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("within") << QStringList{QStringLiteral("3")} << qint64(3);
        QTest::newRow("beyond the end: the last") << QStringList{QStringLiteral("99")} << qint64(4);
        QTest::newRow("last line counts")
            << QStringList{QStringLiteral("2"), QStringLiteral("3")} << qint64(3);
        QTest::newRow("half to even down") << QStringList{QStringLiteral("2.5")} << qint64(2);
        QTest::newRow("half to even up") << QStringList{QStringLiteral("3.5")} << qint64(4);
        QTest::newRow("text after the number")
            << QStringList{QStringLiteral("  3 records")} << qint64(3);
        QTest::newRow("no number: the first") << QStringList{QStringLiteral("x")} << qint64(1);
        QTest::newRow("zero: the first") << QStringList{QStringLiteral("0")} << qint64(1);
        QTest::newRow("negative: the first") << QStringList{QStringLiteral("-7")} << qint64(1);
        QTest::newRow("no section: the first") << QStringList() << qint64(1);
    }
    void currentRecordIsReadLeniently()
    {
        QFETCH(QStringList, section);
        QFETCH(qint64, expected);
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        QStringList file{QStringLiteral("[Data File]"), path, QString()};
        // An empty list means no [Current Record] header at all, which is the "no section" row.
        if (!section.isEmpty())
            file << QStringLiteral("[Current Record]") << section << QString();
        file << QStringLiteral("[Field Widths]") << QStringLiteral("900");
        DataFilesEnv::writeAt(t.prefsPath(QStringLiteral("stocks")), lines(file));
        t.start(path);

        QCOMPARE(t.form->currentRow(), expected);
        QCOMPARE(t.form->table().markedRecord(), expected);
        QCOMPARE(ui(t.form).lblCurrentRecord->text(), QString::number(expected));
        // The record read from the file must also be scrolled into view.
        QVERIFY(t.form->isRowVisible(expected));
    }

    // Widths are applied to columns in order from the first. Extras are dropped, and columns left
    // without a value keep 2700. Values are trimmed and a leading number is taken, so "1800px"
    // gives 1800. 1207.5 becomes 1215, and "abc" gives 0.
    void widthsAreTakenInColumnOrder_data()
    {
        QTest::addColumn<QStringList>("section");
        QTest::addColumn<QList<qint64>>("expected");
        QTest::newRow("one per column")
            << QStringList{"600", "1200", "1800", "2400"} << QList<qint64>{600, 1200, 1800, 2400};
        QTest::newRow("more than columns: the rest ignored")
            << QStringList{"600", "1200", "1800", "2400", "3000", "3600"}
            << QList<qint64>{600, 1200, 1800, 2400};
        QTest::newRow("fewer: the others keep theirs")
            << QStringList{"600", "1200"} << QList<qint64>{600, 1200, 2700, 2700};
        QTest::newRow("rounded, spaces trimmed")
            << QStringList{" 600 ", "1207.5", "1800px", "abc"} << QList<qint64>{600, 1215, 1800, 0};
    }
    void widthsAreTakenInColumnOrder()
    {
        QFETCH(QStringList, section);
        QFETCH(QList<qint64>, expected);
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        // The columns' widths before the preferences: the grid's default.
        QStringList file{QStringLiteral("[Field Widths]")};
        // The trailing empty string closes the section with a blank line.
        file << section << QString();
        DataFilesEnv::writeAt(t.prefsPath(QStringLiteral("stocks")), lines(file));
        t.start(path);

        QCOMPARE(t.widths(), expected);
        QCOMPARE(t.env.runner.boxes.size(), 0);
    }

    // One body is read several ways: headers in any case, with spaces around them, in another
    // section order, with LF line ends and no final blank line, and with a header repeated
    // straight after itself. %1 stands for the data file path.
    void headersAndSectionsAreReadLeniently_data()
    {
        QTest::addColumn<QByteArray>("file");
        const QByteArray body = "[Data File]\r\n%1\r\n\r\n"
                                "[Search String]\r\nfind <Field3>\r\n\r\n"
                                "[Current Record]\r\n3\r\n\r\n"
                                "[Field Widths]\r\n600\r\n1200\r\n1800\r\n2400\r\n\r\n";
        QTest::newRow("as written") << body;
        QTest::newRow("lower case") << QByteArray(body)
                                           .replace("[Search String]", "[search string]")
                                           .replace("[Current Record]", "[current record]")
                                           .replace("[Field Widths]", "[FIELD widths]");
        QTest::newRow("spaces around headers")
            << QByteArray(body)
                   .replace("[Search String]", "  [Search String]   ")
                   .replace("[Field Widths]", " [Field Widths]  ");
        QTest::newRow("sections in another order")
            << QByteArray("[Field Widths]\r\n600\r\n1200\r\n1800\r\n2400\r\n\r\n"
                          "[Current Record]\r\n3\r\n\r\n"
                          "[Search String]\r\nfind <Field3>\r\n\r\n"
                          "[Data File]\r\n%1\r\n\r\n");
        QTest::newRow("LF only, no final empty line")
            << QByteArray("[Current Record]\n3\n\n[Search String]\nfind <Field3>\n\n"
                          "[Field Widths]\n600\n1200\n1800\n2400");
        QTest::newRow("repeated header skipped")
            << QByteArray("[Search String]\r\n[Search String]\r\nfind <Field3>\r\n\r\n"
                          "[Current Record]\r\n3\r\n\r\n"
                          "[Field Widths]\r\n600\r\n1200\r\n1800\r\n2400\r\n");
    }
    void headersAndSectionsAreReadLeniently()
    {
        QFETCH(QByteArray, file);
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        DataFilesEnv::writeAt(t.prefsPath(QStringLiteral("stocks")),
                              QString::fromUtf8(file).replace(QStringLiteral("%1"), path).toUtf8());
        t.start(path);

        QCOMPARE(ui(t.form).txtSearch->text(), QStringLiteral("find <Field3>"));
        QCOMPARE(t.form->currentRow(), qint64(3));
        QCOMPARE(t.widths(), (QList<qint64>{600, 1200, 1800, 2400}));
        // The after-load steps: the lowest field inserted becomes current.
        QCOMPARE(t.form->currentCol(), qint64(3));
        // Field 3, named in the search, is marked as used; field 1 is not.
        QVERIFY(t.form->table().headerUsed(3));
        QVERIFY(!t.form->table().headerUsed(1));
    }

    // Search lines are kept untrimmed. An empty line gives an empty box, and of two lines the
    // second wins.
    void searchStringLinesAreUntrimmed_data()
    {
        QTest::addColumn<QByteArray>("section");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty line: empty box") << QByteArray("\r\n") << QString();
        QTest::newRow("spaces kept")
            << QByteArray("  <Field2>  \r\n") << QStringLiteral("  <Field2>  ");
        QTest::newRow("the last line counts")
            << QByteArray("first\r\nsecond\r\n") << QStringLiteral("second");
    }
    void searchStringLinesAreUntrimmed()
    {
        QFETCH(QByteArray, section);
        QFETCH(QString, expected);
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        // A [Current Record] section follows, so the test also checks that reading carries on past
        // the search section.
        DataFilesEnv::writeAt(t.prefsPath(QStringLiteral("stocks")),
                              "[Search String]\r\n" + section + "\r\n[Current Record]\r\n2\r\n");
        t.start(path);
        QCOMPARE(ui(t.form).txtSearch->text(), expected);
        QCOMPARE(t.form->currentRow(), qint64(2));
    }

    void emptySearchStringIsWrittenAsAnEmptyLine()
    {
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        t.start(path);
        ui(t.form).txtSearch->setText(QStringLiteral("something"));
        // The text is set and then cleared, so the box is empty after an edit.
        ui(t.form).txtSearch->clear();
        t.process(QStringLiteral("UPDATE"), path);
        QVERIFY(t.prefs(QStringLiteral("stocks")).contains("[Search String]\r\n\r\n"));

        ui(t.form).txtSearch->setText(QStringLiteral("left over"));
        // Reloading with "left over" in the box must replace it with the saved empty string.
        program(t.form).dataFiles().udmLoadCSVFileSuccessful(path, true);
        QCOMPARE(ui(t.form).txtSearch->text(), QString());
    }

    // The rows show the steps. With no <FieldN> insert the current column stays at 1. Otherwise
    // the lowest field inserted becomes current (Field3 and Field2 give 2), and every inserted
    // field is marked. A ":wysiwyg" tag in any case turns WYSIWYG mode on and shows its menu item.
    void afterLoadStepsFollowTheSearchString_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<qint64>("column");
        QTest::addColumn<bool>("wysiwyg");
        QTest::addColumn<QList<qint64>>("used");
        QTest::newRow("no insert: column 1")
            << QStringLiteral("just words") << qint64(1) << false << QList<qint64>{};
        QTest::newRow("lowest field") << QStringLiteral("<Field3> and <Field2:URL>") << qint64(2)
                                      << false << QList<qint64>{2, 3};
        QTest::newRow("wysiwyg, any case, spaces")
            << QStringLiteral("<field3> x:wysiwyg  ") << qint64(3) << true << QList<qint64>{3};
    }
    void afterLoadStepsFollowTheSearchString()
    {
        QFETCH(QString, search);
        QFETCH(qint64, column);
        QFETCH(bool, wysiwyg);
        QFETCH(QList<qint64>, used);
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        DataFilesEnv::writeAt(t.prefsPath(QStringLiteral("stocks")),
                              DataFilesEnv::prefsBytes(path, search, 2, {915, 900, 900, 900}));
        t.start(path);
        QCOMPARE(t.form->currentCol(), column);
        QCOMPARE(t.form->currentRow(), qint64(2));
        QCOMPARE(session(t.form).wysiwyg(), wysiwyg);
        QCOMPARE(ui(t.form).mnuToolsInsertFieldWYSIWYG->isVisible(), wysiwyg);
        for (qint64 f = 1; f <= 3; ++f)
            QCOMPARE(t.form->table().headerUsed(f), used.contains(f));
        // A non-empty search must leave a tooltip on the box; an empty search is not checked.
        QVERIFY(!ui(t.form).txtSearch->toolTip().trimmed().isEmpty() || search.isEmpty());
    }

    void afterLoadScrollsTheCurrentCellIntoView()
    {
        DataFilesEnv t;
        QByteArray many;
        // Each of the 400 rows has ten fields, the last holding the row number. Record 350 and
        // Field10 are therefore both far from where the grid starts.
        for (int r = 1; r <= 400; ++r)
            many += "a,b,c,d,e,f,g,h,i," + QByteArray::number(r) + "\r\n";
        const QString path = t.dataFile(QStringLiteral("many.csv"), many);
        DataFilesEnv::writeAt(t.prefsPath(QStringLiteral("many")),
                              DataFilesEnv::prefsBytes(path, QStringLiteral("<Field10>"), 350, {}));
        t.start(path);
        QCOMPARE(t.form->currentRow(), qint64(350));
        QCOMPARE(t.form->currentCol(), qint64(10));
        QVERIFY(t.form->isRowVisible(350));
        // Record 350 is scrolled up to the top row.
        QCOMPARE(t.form->topRow(), qint64(350));
        // Grid column 9 holds Field10, since column 0 comes before the fields. Its x position must
        // fall inside the viewport.
        const int x = ui(t.form).flxCSV->columnViewportPosition(9);
        QVERIFY(x >= 0 && x < ui(t.form).flxCSV->viewport()->width());
    }

    // Preferences are named after the data file's base name. stocks.csv and stocks.txt therefore
    // read and write one stocks.qv, and no stocks.csv.qv is made.
    void stocksCsvAndTxtShareOnePreferencesFile()
    {
        DataFilesEnv t;
        const QString csv = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        const QString txt = t.dataFile(QStringLiteral("stocks.txt"), "one\r\ntwo\r\nthree\r\n");
        t.start(csv);
        ui(t.form).txtSearch->setText(QStringLiteral("csv search <Field1>"));
        t.form->setCurrentCell(4, 1);
        t.process(QStringLiteral("UPDATE"), csv);

        // The last data file path is set to the file about to be loaded before each reload.
        session(t.form).startup.strLastDataFilePath = txt;
        program(t.form).dataFiles().udmLoadCSVFileSuccessful(txt, true);
        QCOMPARE(ui(t.form).txtSearch->text(), QStringLiteral("csv search <Field1>"));
        QCOMPARE(t.form->currentRow(), qint64(3)); // clamped to the three records
        ui(t.form).txtSearch->setText(QStringLiteral("txt search"));
        t.process(QStringLiteral("UPDATE"), txt);
        // Saving from the .txt rewrites the shared file with the .txt path under [Data File].
        QVERIFY(t.prefs(QStringLiteral("stocks"))
                    .startsWith(("[Data File]\r\n" + txt + "\r\n").toUtf8()));

        session(t.form).startup.strLastDataFilePath = csv;
        program(t.form).dataFiles().udmLoadCSVFileSuccessful(csv, true);
        QCOMPARE(ui(t.form).txtSearch->text(), QStringLiteral("txt search"));
        // Row 3 stays current: the .txt save wrote 3, and the .csv load reads it back.
        QCOMPARE(t.form->currentRow(), qint64(3));
        QVERIFY(!QFile::exists(t.appDir + QStringLiteral("stocks.csv.qv")));
    }

    // READ_PATH returns the [Data File] value only when it names an existing file. Values are
    // trimmed and the last line wins. A blank line right after the header ends the section, so a
    // later path is not read. A folder, a missing file or a missing section gives "".
    void readPathGivesTheNamedDataFile_data()
    {
        QTest::addColumn<QString>("section"); // %1 is the data folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("existing file")
            << QStringLiteral("[Data File]\r\n%1here.csv\r\n") << QStringLiteral("%1here.csv");
        QTest::newRow("spaces trimmed") << QStringLiteral("  [data file]  \r\n   %1here.csv   \r\n")
                                        << QStringLiteral("%1here.csv");
        QTest::newRow("last line counts")
            << QStringLiteral("[Data File]\r\n%1gone.csv\r\n%1here.csv\r\n")
            << QStringLiteral("%1here.csv");
        QTest::newRow("vanished data file")
            << QStringLiteral("[Data File]\r\n%1gone.csv\r\n") << QString();
        QTest::newRow("a folder") << QStringLiteral("[Data File]\r\n%1\r\n") << QString();
        QTest::newRow("no value") << QStringLiteral("[Data File]\r\n\r\n%1here.csv\r\n")
                                  << QString();
        QTest::newRow("no section") << QStringLiteral("[Search String]\r\nx\r\n") << QString();
        QTest::newRow("binary") << QStringLiteral("\x01\x02\xff\xfe") << QString();
    }
    void readPathGivesTheNamedDataFile()
    {
        QFETCH(QString, section);
        QFETCH(QString, expected);
        DataFilesEnv t;
        t.dataFile(QStringLiteral("here.csv"), kStocks);
        t.start();
        const QString picked = t.dataDir + QStringLiteral("picked.qv");
        DataFilesEnv::writeAt(picked,
                              QString(section).replace(QStringLiteral("%1"), t.dataDir).toUtf8());
        QCOMPARE(t.process(QStringLiteral("READ_PATH"), picked),
                 QString(expected).replace(QStringLiteral("%1"), t.dataDir));
        // A bad or missing path is answered with "" and raises no box.
        QCOMPARE(t.env.runner.boxes.size(), 0);
    }

    // Every mode, including an unknown one, returns "" for an empty path and creates no file.
    void emptyPathDoesNothing_data()
    {
        QTest::addColumn<QString>("mode");
        for (const char* mode : {"LOAD", "CREATE", "UPDATE", "READ_PATH", "other"})
            QTest::newRow(mode) << QString::fromLatin1(mode);
    }
    void emptyPathDoesNothing()
    {
        QFETCH(QString, mode);
        DataFilesEnv t;
        t.start();
        QCOMPARE(t.process(mode, QString()), QString());
        QCOMPARE(QDir(t.appDir).entryList(QDir::Files), QStringList());
    }

    // Each failing step must name its action in the error text. LOAD failures say "loading",
    // UPDATE and CREATE failures say "updating", and READ_PATH says "reading".
    void fileErrorsOfferRetry_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("action");
        QTest::newRow("LOAD read")
            << QStringLiteral("LOAD") << int(FileOp::Read) << QStringLiteral("loading");
        QTest::newRow("LOAD open")
            << QStringLiteral("LOAD") << int(FileOp::Open) << QStringLiteral("loading");
        QTest::newRow("UPDATE write")
            << QStringLiteral("UPDATE") << int(FileOp::Write) << QStringLiteral("updating");
        QTest::newRow("UPDATE close")
            << QStringLiteral("UPDATE") << int(FileOp::Close) << QStringLiteral("updating");
        QTest::newRow("CREATE write")
            << QStringLiteral("CREATE") << int(FileOp::Write) << QStringLiteral("updating");
        QTest::newRow("READ_PATH read")
            << QStringLiteral("READ_PATH") << int(FileOp::Read) << QStringLiteral("reading");
    }
    void fileErrorsOfferRetry()
    {
        QFETCH(QString, mode);
        QFETCH(int, op);
        QFETCH(QString, action);
        // Both answers are tried, each in a fresh environment.
        for (const bool retry : {true, false}) {
            DataFilesEnv t;
            const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
            const QString prefs = t.prefsPath(QStringLiteral("stocks"));
            // A known good file with record 3 and <Field2> is written first, so that a failed save
            // can be checked against it.
            DataFilesEnv::writeAt(prefs, DataFilesEnv::prefsBytes(path, QStringLiteral("<Field2>"),
                                                                  3, {915, 900, 900, 900}));
            t.start(path);
            QCOMPARE(t.form->currentRow(), qint64(3));
            // READ_PATH is given the preferences file itself, while the other modes take the data
            // file path. The box shows the preferences path either way.
            const QString target = mode == QLatin1String("READ_PATH") ? prefs : path;
            const QString shownPath = prefs;

            // The chosen file step fails with EACCES.
            t.files.failAt(FileOp(op), EACCES, 2);
            // Two answers are queued: OK for the first box, the error report, and then OK or
            // Cancel, which decides whether to retry.
            t.env.runner.answerNextBox(vbOK);
            t.env.runner.answerNextBox(retry ? vbOK : vbCancel);
            const QString result = t.process(mode, target);

            QCOMPARE(t.env.runner.boxes.size(), 2);
            const MsgBoxRequest& box = t.env.runner.boxes[0];
            QCOMPARE(box.title, QStringLiteral(" Quorvel - ERROR"));
            QVERIFY(box.text.contains(QStringLiteral("This error has occured while:    ") + action +
                                      QStringLiteral(" the .qv file")));
            QVERIFY(box.text.contains(shownPath));
            // The box must also carry errorDescription(70).
            QVERIFY(box.text.contains(errorDescription(70)));
            if (retry) {
                QVERIFY(!!session(t.form).dataLoaded());
                // On retry the step succeeds. READ_PATH returns the data file path and the other
                // modes return "", and the data stays loaded.
                QCOMPARE(result, mode == QLatin1String("READ_PATH") ? path : QString());
            } else {
                // Declining gives FILE_ERROR and unloads the data. The grid shows the please-load
                // message, and the title is the bare program name.
                QCOMPARE(result, QStringLiteral("FILE_ERROR"));
                QVERIFY(!session(t.form).dataLoaded());
                QCOMPARE(t.form->table().cellText(1, 1), frmMain::pleaseLoadMessage());
                QCOMPARE(t.form->windowTitle(), QStringLiteral("Quorvel"));
            }
            // A failed save never touches the file it would have replaced.
            if (!retry)
                QVERIFY(DataFilesEnv::readAt(prefs).contains("<Field2>"));
        }
    }

    // A width of -5 is refused without a box, and reading stops there. The search text and record
    // read before it stay, and the later widths keep 2700. The after-load steps (WYSIWYG, field
    // marks, current column) are not run.
    void otherErrorsEndQuietly()
    {
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        DataFilesEnv::writeAt(
            t.prefsPath(QStringLiteral("stocks")),
            lines({"[Search String]", "<Field3> x:WYSIWYG", "", "[Current Record]", "2", "",
                   "[Field Widths]", "600", "1200", "-5", "2400", ""}));
        t.start(path);

        QCOMPARE(t.env.runner.boxes.size(), 0);
        QVERIFY(!!session(t.form).dataLoaded());
        // What came before the refused width stays; the rest is not done.
        QCOMPARE(ui(t.form).txtSearch->text(), QStringLiteral("<Field3> x:WYSIWYG"));
        QCOMPARE(t.form->currentRow(), qint64(2));
        QCOMPARE(t.widths(), (QList<qint64>{600, 1200, 2700, 2700}));
        QVERIFY(!session(t.form).wysiwyg());
        QVERIFY(!t.form->table().headerUsed(3));
        QCOMPARE(t.form->currentCol(), qint64(1));
    }

    void badFilesNeverBreakTheLoad_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<qint64>("record");
        // 4096 bytes from a fixed formula. Every byte value appears, since 37 is odd.
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 37) & 0xff);
        QTest::newRow("binary") << binary << qint64(1);
        QTest::newRow("truncated in a section")
            << QByteArray("[Data File]\r\nx\r\n\r\n[Current Record]\r\n3") << qint64(3);
        QTest::newRow("truncated header") << QByteArray("[Current Rec") << qint64(1);
        QTest::newRow("empty") << QByteArray() << qint64(1);
        QTest::newRow("NUL bytes")
            << QByteArray("[Current Record]\r\n2") + QByteArray(2, '\0') + "\r\n"
            << qint64(2);
        // A number too large to count as a record gives record 1, not the last record.
        QTest::newRow("huge record number")
            << QByteArray("[Current Record]\r\n99999999999999999999999\r\n") << qint64(1);
        // A huge width does not undo the record read from the earlier section.
        QTest::newRow("huge width")
            << QByteArray("[Current Record]\r\n2\r\n\r\n[Field Widths]\r\n1e12\r\n") << qint64(2);
    }
    void badFilesNeverBreakTheLoad()
    {
        QFETCH(QByteArray, file);
        QFETCH(qint64, record);
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        DataFilesEnv::writeAt(t.prefsPath(QStringLiteral("stocks")), file);
        t.start(path);
        QVERIFY(!!session(t.form).dataLoaded());
        QCOMPARE(t.form->rowCount(), qint64(5));
        QCOMPARE(t.form->currentRow(), record);
        QCOMPARE(t.env.runner.boxes.size(), 0);
        QVERIFY(ui(t.form).flxCSV->isVisible());
    }

    void enormousFileIsNotRead()
    {
        DataFilesEnv t;
        const QString path = t.dataFile(QStringLiteral("stocks.csv"), kStocks);
        const QString prefs = t.prefsPath(QStringLiteral("stocks"));
        {
            QFile big(prefs);
            QVERIFY(big.open(QIODevice::WriteOnly));
            big.write("[Current Record]\r\n3\r\n");
            // Resizing one byte past kMaxPreferencesBytes makes the file too large to read. Record
            // 3 is not taken, and READ_PATH also returns "".
            QVERIFY(big.resize(DataFilesController::kMaxPreferencesBytes + 1)); // sparse
        }
        t.start(path);
        QVERIFY(!!session(t.form).dataLoaded());
        QCOMPARE(t.form->currentRow(), qint64(1));
        QCOMPARE(t.env.runner.boxes.size(), 0);
        QCOMPARE(t.process(QStringLiteral("READ_PATH"), prefs), QString());
    }

    // The preferences name is the data file name with its extension replaced by .qv, or with .qv
    // added when it has none. Spaces, quotes, a leading dash, non-ASCII letters and a backslash
    // pass through unchanged.
    void unusualDataFileNamesGetTheirPreferences_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("prefsName");
        QTest::newRow("spaces") << QStringLiteral("my stock list.csv")
                                << QStringLiteral("my stock list.qv");
        QTest::newRow("quotes") << QStringLiteral("it's \"best\".txt")
                                << QStringLiteral("it's \"best\".qv");
        QTest::newRow("leading dash") << QStringLiteral("-rf.csv") << QStringLiteral("-rf.qv");
        QTest::newRow("non-ASCII")
            << QStringLiteral("Übersicht – 東京.csv") << QStringLiteral("Übersicht – 東京.qv");
        QTest::newRow("no extension") << QStringLiteral("README") << QStringLiteral("README.qv");
        QTest::newRow("backslash") << QStringLiteral("a\\b.csv") << QStringLiteral("a\\b.qv");
    }
    void unusualDataFileNamesGetTheirPreferences()
    {
        QFETCH(QString, name);
        QFETCH(QString, prefsName);
        DataFilesEnv t;
        const QString path = t.dataFile(name, kStocks);
        t.start(path);
        QVERIFY(!!session(t.form).dataLoaded());
        const QByteArray written = DataFilesEnv::readAt(t.appDir + prefsName);
        QVERIFY(written.startsWith(("[Data File]\r\n" + path + "\r\n").toUtf8()));
        // READ_PATH on the new file must return the unusual path as written.
        QCOMPARE(t.process(QStringLiteral("READ_PATH"), t.appDir + prefsName), path);
    }

    // A save cut short by the system (here: the file-size limit) keeps the
    // old preferences file whole and leaves no partial file behind.
    void interruptedSaveLeavesTheOldFileWhole()
    {
        DataFilesEnv t;
        QByteArray wide;
        // 300 fields make the preferences file longer than 1024 bytes, well past the 512-byte
        // limit set below.
        for (int f = 1; f <= 300; ++f)
            wide += "v" + QByteArray::number(f) + (f < 300 ? "," : "\r\n");
        const QString path = t.dataFile(QStringLiteral("wide.csv"), wide);
        t.start(path);
        const QString prefs = t.prefsPath(QStringLiteral("wide"));
        const QByteArray before = DataFilesEnv::readAt(prefs);
        QVERIFY(before.size() > 1024);

        ui(t.form).txtSearch->setText(QStringLiteral("changed <Field9>"));
        // SIGXFSZ is ignored, so going over the size limit makes the write fail rather than ending
        // the test process.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
        rlimit small = old;
        small.rlim_cur = 512;
        // Only the soft limit is lowered. Both it and the signal handler are put back straight
        // after the save.
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        // One answer is queued for the single error box.
        t.env.runner.answerNextBox(vbCancel);
        const QString result = t.process(QStringLiteral("UPDATE"), path);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(result, QStringLiteral("FILE_ERROR"));
        QCOMPARE(t.env.runner.boxes.size(), 1);
        // The old preferences file must be unchanged, byte for byte.
        QCOMPARE(DataFilesEnv::readAt(prefs), before);
        // A file grown past its limit is no failure the user can mend: the
        // fatal report logs it and ends the program, without saving.
        QCOMPARE(QDir(t.appDir).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral("Error.log"), QStringLiteral("wide.qv")}));
        QCOMPARE(t.processEnds, 1);
    }
};

QTEST_MAIN(TestPreferencesFile)
#include "test_preferences_file.moc"
