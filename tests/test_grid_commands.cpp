/*
 * Drives the CSV grid of a search form with real key and mouse events, and checks the effects on
 * fakes that the test environment records: clipboard calls, opened addresses, dialogs and tip
 * texts. Ctrl+C copies the current cell and Ctrl+U opens it as a web address. Clicks and cursor
 * moves in the grid reset the search caption and mark the record that the next search press
 * merges. setCurrent takes a record and a field, both counted from 1, so (3, 2) in the sample data
 * is Cy's address.
 */
#include "SearchTestEnv.h"

#include "merge/UrlLaunch.h"

#include <QPushButton>

using namespace qv;

namespace {

// Record 1: a name and a web address; record 2: a name and an empty field.
const QByteArray kPeople = "Ann,www.example.com/ann\r\nBob,\r\nCy,http://cy.example/\r\n";

// Sends one key with Ctrl held and no other modifier, the only combination the copy and open
// commands answer to.
void ctrlKey(QWidget* grid, Qt::Key key)
{
    QTest::keyClick(grid, key, Qt::ControlModifier);
}

} // namespace

class TestGridCommands : public QObject {
    Q_OBJECT

private slots:
    void ctrlCCopiesTheCellWithoutEmptying();
    void ctrlU_data();
    void ctrlU();
    void ctrlUNamesTheTriedFormWhenRefused();
    void copyAndOpenKeysNeedDataAndCtrlAlone();
    void clickResetsTheCaption();
    void selectionChangeMarksAndMerges();
};

void TestGridCommands::ctrlCCopiesTheCellWithoutEmptying()
{
    SearchTestEnv t(kPeople);
    t.setCurrent(3, 2);
    t.clipboard.content = QStringLiteral("old");
    ctrlKey(ui(t.form).flxCSV, Qt::Key_C);
    // The clipboard gets a single set call with the cell text, and no clearing call comes before
    // it.
    QCOMPARE(t.clipboard.calls, QStringList{QStringLiteral("set:http://cy.example/")});
    QCOMPARE(t.clipboard.content, QStringLiteral("http://cy.example/"));
    // An empty cell is copied as it is.
    t.setCurrent(2, 2);
    ctrlKey(ui(t.form).flxCSV, Qt::Key_C);
    // Bob's second field is empty, so the set carries no text, and copying opens nothing.
    QCOMPARE(t.clipboard.calls.last(), QStringLiteral("set:"));
    QVERIFY(t.opener.opened.isEmpty());
}

void TestGridCommands::ctrlU_data()
{
    // Each row gives the raw second field and the addresses the opener must receive; an empty list
    // means no open is tried.
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("bare host gets http://")
        << QByteArray("www.example.com/jobs") << QStringList{"http://www.example.com/jobs"};
    QTest::newRow("a URL opens as it is")
        << QByteArray("https://example.com/a?b=c") << QStringList{"https://example.com/a?b=c"};
    QTest::newRow("blanks and no-break spaces trimmed")
        << QByteArray("\xc2\xa0  www.example.com \xc2\xa0")
        << QStringList{"http://www.example.com"};
    // A scheme with one slash is rewritten to the two-slash form rather than getting a second
    // prefix.
    QTest::newRow("malformed http repaired")
        << QByteArray("http:/x.example") << QStringList{"http://x.example"};
    QTest::newRow("empty cell opens nothing") << QByteArray("") << QStringList();
    QTest::newRow("blank cell opens nothing") << QByteArray("   ") << QStringList();
    QTest::newRow("a leading dash is never handed over")
        << QByteArray("-incognito") << QStringList{"http://-incognito"};
}

void TestGridCommands::ctrlU()
{
    QFETCH(QByteArray, cell);
    QFETCH(QStringList, opened);
    // The cell under test becomes field 2 of a single record whose first field is x.
    SearchTestEnv t("x," + cell + "\r\n", true);
    t.setCurrent(1, 2);
    // Setting Search Next first lets the caption check below show that Ctrl+U leaves the search
    // step alone.
    session(t.form).setSearchMode(SearchMode::SearchNext);
    ctrlKey(ui(t.form).flxCSV, Qt::Key_U);
    QCOMPARE(t.opener.opened, opened);
    // No dialog appears whether or not anything opens.
    QVERIFY(t.env.runner.dialogs.isEmpty());
    // Opening a cell is no search step.
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QVERIFY(t.clipboard.calls.isEmpty());
}

void TestGridCommands::ctrlUNamesTheTriedFormWhenRefused()
{
    SearchTestEnv t(kPeople, true);
    t.setCurrent(1, 2);
    // Every open fails, so the tip naming the address is expected.
    t.opener.refuseAll = true;
    t.expectTip();
    ctrlKey(ui(t.form).flxCSV, Qt::Key_U);
    QCOMPARE(t.opener.opened, QStringList{QStringLiteral("http://www.example.com/ann")});
    // The tip quotes the prefixed address that was tried, not the raw cell text.
    QCOMPARE(t.tipTexts, QStringList{DisplayText(
                             invalidUrlTipText(QStringLiteral("http://www.example.com/ann")))});

    // With tip 11 switched off a refusal is silent.
    t.env.runner.onNextDialog([](QDialog& d) {
        auto& tip = static_cast<frmMsgTip&>(d);
        tip.chkStopMsg->setChecked(true);
        tip.cmdOK->click();
    });
    ctrlKey(ui(t.form).flxCSV, Qt::Key_U);
    // The first press after the handler is set shows the tip once more and ticks its stop box; the
    // count taken here must not grow on the next press.
    const int shown = t.env.runner.dialogs.size();
    ctrlKey(ui(t.form).flxCSV, Qt::Key_U);
    QCOMPARE(t.env.runner.dialogs.size(), shown);
    // The opener is still tried on each of the three presses; only the tip goes quiet.
    QCOMPARE(t.opener.opened.size(), 3);
}

void TestGridCommands::copyAndOpenKeysNeedDataAndCtrlAlone()
{
    {
        // The message cell of an empty table is not data.
        SearchTestEnv t;
        ctrlKey(ui(t.form).flxCSV, Qt::Key_C);
        ctrlKey(ui(t.form).flxCSV, Qt::Key_U);
        // With no data loaded, neither key reaches the clipboard or the opener.
        QVERIFY(t.clipboard.calls.isEmpty());
        QVERIFY(t.opener.opened.isEmpty());
    }
    SearchTestEnv t(kPeople);
    t.setCurrent(1, 2);
    // Ctrl with Shift, Ctrl with Alt and a bare U are all ignored.
    QTest::keyClick(ui(t.form).flxCSV, Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(ui(t.form).flxCSV, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(ui(t.form).flxCSV, Qt::Key_U);
    QVERIFY(t.clipboard.calls.isEmpty());
    QVERIFY(t.opener.opened.isEmpty());
}

void TestGridCommands::clickResetsTheCaption()
{
    SearchTestEnv t(kPeople);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
    // A press on <Field1> moves the caption to Search Next.
    t.press();
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QTableView* grid = ui(t.form).flxCSV;
    // The click goes through the viewport at the centre of the cell's visual rectangle, as a
    // user's click would.
    const QRect cell = grid->visualRect(t.form->table().index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    // The click returns the caption to Search and shows record 1 as current.
    QCOMPARE(t.caption(), QStringLiteral("Search"));
    QCOMPARE(ui(t.form).lblCurrentRecord->text(), QStringLiteral("1"));
}

void TestGridCommands::selectionChangeMarksAndMerges()
{
    SearchTestEnv t(kPeople);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
    t.press();
    t.press();
    QCOMPARE(t.row(), 2);
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    ui(t.form).flxCSV->setFocus();
    // Moving down by keyboard counts as a selection change. It marks record 3, resets the caption,
    // and puts the address merged with Cy, with a blank on each side, in the search box's tooltip.
    QTest::keyClick(ui(t.form).flxCSV, Qt::Key_Down);
    QCOMPARE(t.row(), 3);
    QCOMPARE(t.form->table().markedRecord(), 3);
    QCOMPARE(t.caption(), QStringLiteral("Search"));
    QCOMPARE(ui(t.form).lblCurrentRecord->text(), QStringLiteral("3"));
    QCOMPARE(ui(t.form).txtSearch->toolTip(), u' ' + t.defaultUrl() + QStringLiteral("Cy "));
    // The next press merges the record the user picked.
    t.press();
    // The merge uses the marked record 3 rather than going on from record 2.
    QCOMPARE(t.opener.opened.last(), t.defaultUrl() + QStringLiteral("Cy"));
}

QTEST_MAIN(TestGridCommands)
#include "test_grid_commands.moc"
