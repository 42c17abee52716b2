/*
 * Loads data files into the main window and checks the resulting table, labels, menus and message
 * boxes in the good and the failing cases. Each test builds a LoadedWindow, writes a file into the
 * test folder and calls the window's own load method, sometimes with a fake file layer installed
 * to inject open or read errors. The failing cases fall into two groups: some keep the records
 * read before the error, and others fall back to the empty placeholder table. Later tests check
 * how the record table model repaints the marked record and reports column widths in twips.
 */
#include "GuiTestEnv.h"

#include "errors/ErrorTexts.h"
#include "fakes/FaultyFileLayer.h"
#include "ui/RecordHeaderView.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <cerrno>

using namespace qv;

namespace {

// A data file of `records` lines "r<n>,v<n>", with `bad` put in as record
// `badAt` when it is not empty.
QByteArray numbered(int records, int badAt = 0, const QByteArray& bad = QByteArray())
{
    // Every record ends in CRLF, the last one included, so numbered(2) is "r1,v1\r\nr2,v2\r\n".
    // With the default badAt of 0 no record is replaced, because r starts at 1.
    QByteArray text;
    for (int r = 1; r <= records; ++r) {
        if (r == badAt)
            text += bad;
        else
            text += "r" + QByteArray::number(r) + ",v" + QByteArray::number(r);
        text += "\r\n";
    }
    return text;
}

// Window started as on a normal run (not a first start), with the preferences step replaced by a
// recorder. The hook captures this, so the object has to stay where it was built while the form
// can still call the hook.
struct LoadedWindow {
    GuiTestEnv env;
    std::unique_ptr<frmMain> form;
    // One "mode:path" entry for each time the form applied a preferences file, for example
    // "LOAD:/tmp/x/empty.csv".
    QStringList prefs;

    LoadedWindow()
    {
        env.notFirstStart();
        form = env.start();
        // Returning an empty string lets the load go on as though applying the preferences
        // succeeded, without reading or writing any .qv file.
        form->hooks.ProcessPreferencesFile = [this](const QString& mode, const QString& path) {
            prefs << mode + ":" + path;
            return QString();
        };
    }
    // The second argument is passed as true on every load in these tests.
    bool load(const QString& path) { return form->udmLoadCSVFileSuccessful(path, true); }
    // The placeholder table has 2 rows and 2 columns: one header row, one record row, the number
    // column and one field. Cell (1,1) holds the "please load" text. Every menu item, label and
    // search control tied to data is reset, and the search box is cleared even if it held text
    // before.
    void expectEmptyState()
    {
        QVERIFY(form->booNoDataLoaded);
        QCOMPARE(form->rowCount(), qint64(2));
        QCOMPARE(form->colCount(), qint64(2));
        QCOMPARE(form->table().cellText(1, 1), frmMain::pleaseLoadMessage());
        QCOMPARE(form->windowTitle(), QStringLiteral("Quorvel"));
        QVERIFY(!form->mnuToolsGoTo->isEnabled());
        QVERIFY(!form->mnuToolsInsertFieldKeyword->isEnabled());
        QVERIFY(!form->mnuToolsInsertFieldURL->isEnabled());
        QVERIFY(!form->mnuToolsInsertFieldWYSIWYG->isEnabled());
        QCOMPARE(form->lblCurrentRecord->text(), QString());
        QCOMPARE(form->lblTotalRecords->text(), QStringLiteral("/"));
        QCOMPARE(form->txtSearch->text(), QString());
        QCOMPARE(form->cmdSearch->text(), QStringLiteral("Search"));
    }
    // Flags 0 means a box with only an OK button. The title keeps the leading space that the
    // application title carries.
    void expectOneFormatMessage()
    {
        QCOMPARE(env.runner.boxes.size(), 1);
        QCOMPARE(env.runner.boxes[0].text, formatErrorMessage());
        QCOMPARE(env.runner.boxes[0].flags, 0);
        QCOMPARE(env.runner.boxes[0].title, QStringLiteral(" Quorvel"));
    }
    // A load must leave the grid shown and must not leave an override cursor behind, whether it
    // succeeded or failed.
    void expectSettled()
    {
        QVERIFY(form->flxCSV->isVisible());
        QVERIFY(!QApplication::overrideCursor());
    }
};

} // namespace

class TestMainLoads : public QObject {
    Q_OBJECT

private slots:
    void loads_data();
    void loads();
    void emptyFileIsOneEmptyRecord();
    void raggedRecordsGrowTheColumns();
    void formatErrorAtRecord100KeepsTheRecordsBefore();
    void oddQuoteCountRefusesTheWholeFile();
    void formatErrorInTheFirstFieldLeavesTheEmptyTable();
    void missingPathGivesTheEmptyTableWithoutAMessage_data();
    void missingPathGivesTheEmptyTableWithoutAMessage();
    void secondLoadReplacesTheFirst();
    void readErrorIsRetriedAsOftenAsAsked();
    void cancelledReadErrorLeavesTheEmptyTable();
    void readErrorWithoutTheErrorBoxAttachedAsksInAPlainBox();
    void reloadIsEnabledOnlyWithData();
    void newTableStartsAtRecordOneWithDefaultWidths();
    void markingTheCurrentRecordRepaintsTwoNumberCells();
    void columnWidthsReadBackInTwips();
    void numberColumnCanBeDragged();
    void usedHeaderIsYellow();
};

// The row count includes the header row and the column count includes the record number column, so
// a file with 3 one-field records gives 4 rows and 2 columns.
void TestMainLoads::loads_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("result");
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("cols");
    QTest::addColumn<int>("boxes");

    QTest::newRow("one column") << QByteArray("a\r\nb\r\nc\r\n") << true << qint64(4) << qint64(2)
                                << 0;
    QTest::newRow("LF line ends") << QByteArray("a,b\nc,d\n") << true << qint64(3) << qint64(3)
                                  << 0;
    // The empty line after "a" counts as a second record with one empty field, so there are 3
    // rows.
    QTest::newRow("blank last line adds a record")
        << QByteArray("a\r\n\r\n") << true << qint64(3) << qint64(2) << 0;
    // The CRLF inside quotes stays in the first field, so the file holds one record of two fields:
    // 2 rows, 3 columns.
    QTest::newRow("quoted line break")
        << QByteArray("\"l1\r\nl2\",z\r\n") << true << qint64(2) << qint64(3) << 0;
    // The first record survives, which gives 2 rows and 3 columns, and the quote error is reported
    // in one box.
    QTest::newRow("text after closing quote")
        << QByteArray("a,b\r\n\"c\"d,e\r\n") << false << qint64(2) << qint64(3) << 1;
    // The count of 5 keeps the embedded NUL in the array. The load fails with one box and leaves a
    // 2x2 table.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\r\n", 5) << false << qint64(2) << qint64(2) << 1;
}

void TestMainLoads::loads()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, result);
    QFETCH(qint64, rows);
    QFETCH(qint64, cols);
    QFETCH(int, boxes);
    LoadedWindow w;
    const QString path = w.env.writeFile("data.csv", content);
    QCOMPARE(w.load(path), result);
    QCOMPARE(w.form->rowCount(), rows);
    QCOMPARE(w.form->colCount(), cols);
    QCOMPARE(w.env.runner.boxes.size(), boxes);
    w.expectSettled();
}

// An empty file still counts as a loaded file. It shows one record with one empty field and a
// labelled header, unlike the placeholder table.
void TestMainLoads::emptyFileIsOneEmptyRecord()
{
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("empty.csv", "")));
    QCOMPARE(w.form->rowCount(), qint64(2));
    QCOMPARE(w.form->colCount(), qint64(2));
    QCOMPARE(w.form->table().cellText(0, 1), QStringLiteral("<Field1>"));
    QCOMPARE(w.form->table().cellText(1, 0), QStringLiteral("1"));
    QCOMPARE(w.form->table().cellText(1, 1), QString());
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Quorvel - empty"));
    QVERIFY(!w.form->booNoDataLoaded);
    QVERIFY(w.form->mnuToolsGoTo->isEnabled());
    // The preferences are applied once, on load, with the full path of the data file.
    QCOMPARE(w.prefs, QStringList{"LOAD:" + w.env.dir.filePath("empty.csv")});
    w.expectSettled();
}

// The column count follows the widest record: "b,c,d" has three fields, so there are 4 columns.
// Shorter records show empty cells in the missing fields.
void TestMainLoads::raggedRecordsGrowTheColumns()
{
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("ragged.csv", "a\r\nb,c,d\r\ne,f\r\n")));
    RecordTableModel& t = w.form->table();
    QCOMPARE(w.form->rowCount(), qint64(4));
    QCOMPARE(w.form->colCount(), qint64(4));
    QCOMPARE(t.cellText(0, 3), QStringLiteral("<Field3>"));
    QCOMPARE(t.cellText(1, 1), QStringLiteral("a"));
    QCOMPARE(t.cellText(1, 2), QString());
    QCOMPARE(t.cellText(2, 3), QStringLiteral("d"));
    QCOMPARE(t.cellText(3, 3), QString());
    QCOMPARE(t.cellText(3, 0), QStringLiteral("3"));
}

// Records 1 to 99 are kept. 99 records plus the header give 100 rows, and row 99 holds record 99,
// so its second field is "v99".
void TestMainLoads::formatErrorAtRecord100KeepsTheRecordsBefore()
{
    LoadedWindow w;
    const QByteArray text = numbered(120, 100, "x\"a\"");
    // The even quote count shows that the bad record fails on quote placement, not on the
    // whole-file quote check tested next.
    QVERIFY(text.count('"') % 2 == 0);
    QVERIFY(!w.load(w.env.writeFile("broken.csv", text)));
    w.expectOneFormatMessage();
    QCOMPARE(w.form->rowCount(), qint64(100));
    QCOMPARE(w.form->table().cellText(99, 2), QStringLiteral("v99"));
    QCOMPARE(w.form->table().cellText(99, 0), QStringLiteral("99"));
    QCOMPARE(w.form->table().cellText(0, 2), QStringLiteral("<Field2>"));
    QVERIFY(!w.form->booNoDataLoaded);
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Quorvel - broken"));
    QCOMPARE(w.prefs.size(), 1); // the preferences are applied to what was read
    w.expectSettled();
}

// Three quotes in the bad record make the file's quote count odd. That rejects the file before any
// record is kept, so the header is not labelled and no preferences are applied.
void TestMainLoads::oddQuoteCountRefusesTheWholeFile()
{
    LoadedWindow w;
    const QByteArray text = numbered(120, 100, "x\"a\"\"");
    QVERIFY(text.count('"') % 2 == 1);
    QVERIFY(!w.load(w.env.writeFile("odd.csv", text)));
    w.expectOneFormatMessage();
    w.expectEmptyState();
    QCOMPARE(w.form->table().cellText(0, 1), QString()); // not labelled
    QVERIFY(w.prefs.isEmpty());
    w.expectSettled();
}

// When the very first field is bad, nothing is kept. The placeholder table still gets its <Field1>
// label and record number, and the preferences are applied once, which is not so for the odd-quote
// case.
void TestMainLoads::formatErrorInTheFirstFieldLeavesTheEmptyTable()
{
    LoadedWindow w;
    QVERIFY(!w.load(w.env.writeFile("first.csv", "x\"a\",b\r\nc,d\r\n")));
    w.expectOneFormatMessage();
    w.expectEmptyState();
    QCOMPARE(w.form->table().cellText(0, 1), QStringLiteral("<Field1>"));
    QCOMPARE(w.form->table().cellText(1, 0), QStringLiteral("1"));
    QCOMPARE(w.prefs.size(), 1);
    w.expectSettled();
}

void TestMainLoads::missingPathGivesTheEmptyTableWithoutAMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("empty path") << QString();
    QTest::newRow("no such file") << QStringLiteral("nothing-here.csv");
    QTest::newRow("a folder") << QStringLiteral(".");
}

// A successful load first, and search text that matches a header label, show that a failed load
// clears what the previous load left behind.
void TestMainLoads::missingPathGivesTheEmptyTableWithoutAMessage()
{
    QFETCH(QString, name);
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("first.csv", "a,b\r\n")));
    w.form->txtSearch->setText(QStringLiteral("<Field1>"));
    // An empty name stands for an empty path rather than the test folder itself.
    const QString path = name.isEmpty() ? QString() : w.env.dir.filePath(name);
    QVERIFY(!w.load(path));
    w.expectEmptyState();
    QVERIFY(w.env.runner.boxes.isEmpty());
}

// The first file has 50 two-field records plus one five-field record, so 6 columns. The second
// load has to shrink the table to 3x2 and move the current record back to 1.
void TestMainLoads::secondLoadReplacesTheFirst()
{
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("big.csv", numbered(50) + "a,b,c,d,e\r\n")));
    QCOMPARE(w.form->colCount(), qint64(6));
    w.form->MoveToRecord(40, true, false);
    QVERIFY(w.load(w.env.writeFile("small.txt", "one\r\ntwo\r\n")));
    QCOMPARE(w.form->rowCount(), qint64(3));
    QCOMPARE(w.form->colCount(), qint64(2));
    QCOMPARE(w.form->table().cellText(2, 1), QStringLiteral("two"));
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Quorvel - small"));
    QCOMPARE(w.form->currentRow(), qint64(1));
}

// The hook answers retry every time, and two requests are expected before the read goes through
// and the second field "b" shows.
void TestMainLoads::readErrorIsRetriedAsOftenAsAsked()
{
    LoadedWindow w;
    const QString path = w.env.writeFile("data.csv", "a,b\r\n");
    FaultyFileLayer faulty;
    faulty.failAt(FileOp::Read, EIO, 2);
    FileLayer::setInstance(&faulty);
    QList<FileErrorRequest> asked;
    w.form->hooks.ShowFileError = [&asked](const FileErrorRequest& r) {
        asked << r;
        return int(FileErrorRetry);
    };
    const bool loaded = w.load(path);
    // The real file layer is put back before any check. A failing QVERIFY returns at once and
    // would otherwise leave the stack-based fake installed.
    FileLayer::setInstance(nullptr);
    QVERIFY(loaded);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].strErrorTag, QStringLiteral("IO-1"));
    // The injected EIO reaches the error request as error number 57.
    QCOMPARE(asked[0].errorNumber, 57);
    QCOMPARE(asked[0].strPath, path);
    QCOMPARE(asked[0].strActivity,
             QStringLiteral("This error has occured while:    Loading a data file"));
    QVERIFY(asked[0].booAllowCancel);
    QVERIFY(!asked[0].booEndOnCancel);
    QCOMPARE(w.form->table().cellText(1, 2), QStringLiteral("b"));
    w.expectSettled();
}

// A successful load comes first, so the test can show that a cancelled load clears the earlier
// table instead of keeping it.
void TestMainLoads::cancelledReadErrorLeavesTheEmptyTable()
{
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("before.csv", "x\r\n")));
    const QString path = w.env.writeFile("data.csv", "a,b\r\n");
    FaultyFileLayer faulty;
    faulty.failAt(FileOp::Open, EACCES, 1);
    FileLayer::setInstance(&faulty);
    int asked = 0;
    w.form->hooks.ShowFileError = [&asked](const FileErrorRequest& r) {
        ++asked;
        // Only error number 70 is cancelled. One request and a failed load mean the injected
        // EACCES open error arrived as 70. Any other number would have been retried, and with one
        // injected failure the retry would have loaded the file.
        return r.errorNumber == 70 ? int(FileErrorCancel) : int(FileErrorRetry);
    };
    const bool loaded = w.load(path);
    FileLayer::setInstance(nullptr);
    QVERIFY(!loaded);
    QCOMPARE(asked, 1);
    w.expectEmptyState();
    QCOMPARE(w.prefs.size(), 1); // only the load before
    w.expectSettled();
}

// No ShowFileError hook is set here, so the error is asked about in a message box with OK and
// Cancel. The scripted Cancel answer ends the load.
void TestMainLoads::readErrorWithoutTheErrorBoxAttachedAsksInAPlainBox()
{
    LoadedWindow w;
    const QString path = w.env.writeFile("data.csv", "a\r\n");
    FaultyFileLayer faulty;
    faulty.failAt(FileOp::Read, ENOSPC, 1);
    FileLayer::setInstance(&faulty);
    w.env.runner.answerNextBox(vbCancel);
    const bool loaded = w.load(path);
    FileLayer::setInstance(nullptr);
    QVERIFY(!loaded);
    QCOMPARE(w.env.runner.boxes.size(), 1);
    QCOMPARE(w.env.runner.boxes[0].flags, int(vbOKCancel));
    QVERIFY(w.env.runner.boxes[0].text.contains(path));
    QVERIFY(w.env.runner.boxes[0].text.contains(errorDescription(61)));
    QVERIFY(w.env.runner.boxes[0].title.startsWith(QStringLiteral(" Quorvel - ")));
    w.expectEmptyState();
}

void TestMainLoads::reloadIsEnabledOnlyWithData()
{
    LoadedWindow w;
    // The menu's enabled state is refreshed when it is about to show, so the signal is emitted
    // before each check.
    emit w.form->mnuFile->aboutToShow();
    QVERIFY(!w.form->mnuFileReLoad->isEnabled());
    QVERIFY(w.load(w.env.writeFile("a.csv", "a\r\n")));
    emit w.form->mnuFile->aboutToShow();
    QVERIFY(w.form->mnuFileReLoad->isEnabled());
}

// With no LoadedWindow and no preferences hook, the startup load uses the default layout. The
// widths are 915 twips for the number column and 2700 twips for each field column.
void TestMainLoads::newTableStartsAtRecordOneWithDefaultWidths()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("LastDataFilePath", env.writeFile("a.csv", numbered(30)));
    auto form = env.start(); // no preferences attached
    QCOMPARE(form->currentRow(), qint64(1));
    QCOMPARE(form->table().markedRecord(), qint64(1));
    QCOMPARE(form->columnWidthTwips(0), 915);
    QCOMPARE(form->columnWidthTwips(1), 2700);
    QCOMPARE(form->columnWidthTwips(2), 2700);
    QCOMPARE(form->lblCurrentRecord->text(), QStringLiteral("1"));
    QCOMPARE(form->lblTotalRecords->text(), QStringLiteral("/ 30"));
}

void TestMainLoads::markingTheCurrentRecordRepaintsTwoNumberCells()
{
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("a.csv", numbered(2000))));
    // Record 10 is marked before the spies start, so the move has a previous mark to clear.
    w.form->MarkCurrentRecord(1, 10);
    QSignalSpy headers(&w.form->table(), &QAbstractItemModel::headerDataChanged);
    QSignalSpy cells(&w.form->table(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&w.form->table(), &QAbstractItemModel::modelReset);
    w.form->MoveToRecord(1500, true, false);
    QCOMPARE(w.form->table().markedRecord(), qint64(1500));
    // Moving the mark should repaint only two vertical header sections, each a single section: the
    // old one and the new one, with no cell update and no model reset. Header sections are the
    // record number minus one, so record 10 gives section 9 and record 1500 gives section 1499.
    QCOMPARE(headers.size(), 2);
    for (const QList<QVariant>& signal : headers) {
        QCOMPARE(signal.at(0).value<Qt::Orientation>(), Qt::Vertical);
        QCOMPARE(signal.at(1).toInt(), signal.at(2).toInt());
    }
    QCOMPARE(headers.at(0).at(1).toInt(), 9);
    QCOMPARE(headers.at(1).at(1).toInt(), 1499);
    QCOMPARE(cells.size(), 0);
    QCOMPARE(resets.size(), 0);
    const QVariant red = w.form->table().headerData(1499, Qt::Vertical, Qt::BackgroundRole);
    QCOMPARE(red.value<QColor>(), QColor(255, 0, 0));
    const QVariant face = w.form->table().headerData(9, Qt::Vertical, Qt::BackgroundRole);
    QCOMPARE(face.value<QColor>(), RecordTableModel::buttonFace());
    // The record numbers are drawn at 7 points.
    QCOMPARE(w.form->table().headerData(0, Qt::Vertical, Qt::FontRole).value<QFont>().pointSizeF(),
             7.0);
}

void TestMainLoads::columnWidthsReadBackInTwips()
{
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("a.csv", "a,b,c\r\n")));
    // The record number column is column 0 for these width calls, so field columns start at 1.
    w.form->setColumnWidthTwips(0, 1200);
    w.form->setColumnWidthTwips(2, 1500);
    w.form->setColumnWidthTwips(9, 1500); // beyond the table: ignored
    QCOMPARE(w.form->columnWidthTwips(0), 1200);
    QCOMPARE(w.form->columnWidthTwips(2), 1500);
    // The grid's horizontal header has no number column, so its section 2 is width column 3.
    // Setting it to 50 pixels reads back as 50 * 15 = 750 twips.
    w.form->flxCSV->horizontalHeader()->resizeSection(2, 50); // as a drag does
    QCOMPARE(w.form->columnWidthTwips(3), 750);
}

void TestMainLoads::numberColumnCanBeDragged()
{
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("a.csv", "a,b\r\n")));
    // The number column is a separate header view. Dragging its right edge is meant to widen it
    // and change column 0's width.
    RecordHeaderView* header = w.form->flxRowHeader;
    QWidget* area = header->viewport();
    const int start = header->width();
    // Pressing 2 pixels inside the right edge lands on the resize grip.
    const QPoint edge(start - 2, 5);
    QMouseEvent press(QEvent::MouseButtonPress, edge, area->mapToGlobal(edge), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    const QPoint to(start + 40, 5);
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, area->mapToGlobal(to), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(area, &release);
    QCOMPARE(header->width(), start + 40);
    // The width in twips is the pixel width times 15.
    QCOMPARE(w.form->columnWidthTwips(0), (start + 40) * 15);
}

void TestMainLoads::usedHeaderIsYellow()
{
    LoadedWindow w;
    QVERIFY(w.load(w.env.writeFile("a.csv", "a,b,c\r\n")));
    QSignalSpy headers(&w.form->table(), &QAbstractItemModel::headerDataChanged);
    // Field 2 maps to horizontal section 1, the same one-off shift as for the widths.
    w.form->table().setHeaderUsed(2, true);
    QCOMPARE(headers.size(), 1);
    QCOMPARE(w.form->table().headerData(1, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
             QColor(255, 255, 0));
    QCOMPARE(w.form->table().headerData(0, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(),
             RecordTableModel::buttonFace());
    // Marking a header that is already marked must not emit headerDataChanged again.
    w.form->table().setHeaderUsed(2, true); // no change, no repaint
    QCOMPARE(headers.size(), 1);
}

QTEST_MAIN(TestMainLoads)
#include "test_main_loads.moc"
