/*
 * Tests of what one press of the search button does. Each test loads CSV bytes into SearchTestEnv
 * and sets the search text, and sometimes the current record and the search mode. It then presses
 * and checks the URLs the opener was asked for, the current and marked record, the caption and the
 * message boxes. Other checks cover tips, clipboard writes done before an open, retries when a URL
 * insert is refused, and how often the search string is compiled. "Search" merges the current
 * record if it has data, while "Search Next" moves past it first. Both skip empty records and end
 * with "End of file."
 */
#include "SearchTestEnv.h"

#include "merge/UrlLaunch.h"

#include <QAction>
#include <QPushButton>

using namespace qv;

namespace {

// Records 1 "a", 2 empty, 3 "b", 4 and 5 empty, 6 "c".
const QByteArray kGappy = "a\r\n\r\nb\r\n\r\n\r\nc\r\n";
// Records 1 "a", 2 "b", 3 and 4 empty.
const QByteArray kEmptyTail = "a\r\nb\r\n\r\n\r\n";

// Message boxes shown by a search carry this title, including its leading blank.
QString searchBoxTitle()
{
    return QStringLiteral(" Quorvel - Search");
}

} // namespace

class TestSearchCycle : public QObject {
    Q_OBJECT

private slots:
    void keywordSearchOpensWithoutMoving();
    void walk_data();
    void walk();
    void walkReachesTheEndAfterTheLastRecordWithData();
    void nothingToSearchFor_data();
    void nothingToSearchFor();
    void messagesBringTheMinimisedWindowBack();
    void searchButtonShowsTipFirst();
    void clipValueIsOnTheClipboardBeforeTheOpen_data();
    void clipValueIsOnTheClipboardBeforeTheOpen();
    void emptyClipValueLeavesTheClipboardAlone();
    void urlInsertOfABareHost_data();
    void urlInsertOfABareHost();
    void refusedHttpPrefixIsTriedTwiceUnchanged();
    void refusedSearchUrlIsTriedOnce();
    void dataValuesNeverBecomeOptions_data();
    void dataValuesNeverBecomeOptions();
    void noMarksWhileNoFileIsLoaded();
    void searchMovesScrollTheRecordIntoView();
    void compiledSearchIsReusedAcrossSteps();
};

// A search with no insert opens the same URL on each press; the cursor, mark and caption never
// move, and no box appears.
void TestSearchCycle::keywordSearchOpensWithoutMoving()
{
    SearchTestEnv t(kGappy);
    t.setCurrent(3);
    ui(t.form).txtSearch->setText(QStringLiteral("jobs near me"));
    t.press();
    t.press();
    const QString url = t.defaultUrl() + QStringLiteral("jobs+near+me");
    QCOMPARE(t.opener.opened, QStringList({url, url}));
    QCOMPARE(t.caption(), QStringLiteral("Search"));
    QCOMPARE(t.row(), 3);
    QCOMPARE(t.form->table().markedRecord(), 3);
    QVERIFY(t.env.runner.boxes.isEmpty());
}

// Each row gives the data, the start record, the starting caption, the value expected in the
// opened URL, the record where the cursor ends and the box text. For example, "Search Next" from
// record 3 skips the empty records 4 and 5 and opens "c" at record 6. When no record with data
// remains, nothing opens, the cursor ends on the last record and "End of file." is shown.
void TestSearchCycle::walk_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<QString>("startCaption");
    QTest::addColumn<QString>("opened"); // field value merged, "" for nothing
    QTest::addColumn<qint64>("record");
    QTest::addColumn<QString>("box");

    QTest::newRow("Search merges the current record") << kGappy << qint64(1) << "Search"
                                                      << "a" << qint64(1) << "";
    QTest::newRow("Search on an empty record moves on") << kGappy << qint64(2) << "Search"
                                                        << "b" << qint64(3) << "";
    QTest::newRow("Search Next skips empty records") << kGappy << qint64(3) << "Search Next"
                                                     << "c" << qint64(6) << "";
    QTest::newRow("Search on the last record with data") << kGappy << qint64(6) << "Search"
                                                         << "c" << qint64(6) << "";
    QTest::newRow("Search Next on the last record") << kGappy << qint64(6) << "Search Next"
                                                    << "" << qint64(6) << "End of file.";
    QTest::newRow("every remaining record empty") << kEmptyTail << qint64(2) << "Search Next"
                                                  << "" << qint64(4) << "End of file.";
    QTest::newRow("Search on an empty last record") << kEmptyTail << qint64(4) << "Search"
                                                    << "" << qint64(4) << "End of file.";
}

void TestSearchCycle::walk()
{
    QFETCH(QByteArray, data);
    QFETCH(qint64, start);
    QFETCH(QString, startCaption);
    QFETCH(QString, opened);
    QFETCH(qint64, record);
    QFETCH(QString, box);

    SearchTestEnv t(data);
    // The leading "x " makes every opened URL the default URL plus "x+" and the merged value.
    ui(t.form).txtSearch->setText(QStringLiteral("x <Field1>"));
    t.setCurrent(start);
    session(t.form).setSearchMode(
        startCaption == QLatin1String("Search Next") ? SearchMode::SearchNext : SearchMode::Search);
    t.press();

    const QStringList expected =
        opened.isEmpty() ? QStringList() : QStringList{t.defaultUrl() + "x+" + opened};
    QCOMPARE(t.opener.opened, expected);
    QCOMPARE(t.row(), record);
    QCOMPARE(t.form->table().markedRecord(), record);
    QCOMPARE(ui(t.form).lblCurrentRecord->text(), QString::number(record));
    // Every row ends in "Search Next", including those that reach the end of the file.
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QCOMPARE(t.boxTexts(), box.isEmpty() ? QStringList() : QStringList{box});
    if (!box.isEmpty())
        QCOMPARE(t.env.runner.boxes.first().title, searchBoxTitle());
}

// In kGappy three presses open a, b and c. The fourth finds no later data and shows the box
// without moving, and a fifth shows the box again with nothing opened.
void TestSearchCycle::walkReachesTheEndAfterTheLastRecordWithData()
{
    SearchTestEnv t(kGappy);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
    for (int i = 0; i < 4; ++i)
        t.press();
    QCOMPARE(t.opener.opened,
             QStringList({t.defaultUrl() + "a", t.defaultUrl() + "b", t.defaultUrl() + "c"}));
    QCOMPARE(t.boxTexts(), QStringList{QStringLiteral("End of file.")});
    // The cursor, the mark and the caption stay for the next press.
    QCOMPARE(t.row(), 6);
    QCOMPARE(t.form->table().markedRecord(), 6);
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    t.press();
    QCOMPARE(t.opener.opened.size(), 3);
    QCOMPARE(t.env.runner.boxes.size(), 2);
}

// A text holding only blanks, or only the marker, counts as nothing to search for.
void TestSearchCycle::nothingToSearchFor_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("the marker alone") << "  :wysiwyg ";
}

void TestSearchCycle::nothingToSearchFor()
{
    QFETCH(QString, text);
    SearchTestEnv t(kGappy);
    ui(t.form).txtSearch->setText(text);
    t.setCurrent(3);
    session(t.form).setSearchMode(SearchMode::SearchNext);
    // Focus is moved to the grid so that the last check proves the press puts it back in the
    // search box.
    ui(t.form).flxCSV->setFocus();
    t.press();
    QVERIFY(t.opener.opened.isEmpty());
    QCOMPARE(t.boxTexts(), QStringList{QStringLiteral("Please enter keyword(s).")});
    QCOMPARE(t.env.runner.boxes.first().title, searchBoxTitle());
    QCOMPARE(t.env.runner.boxes.first().flags, vbOKOnly);
    QCOMPARE(t.caption(), QStringLiteral("Search"));
    QCOMPARE(t.row(), 3);
    QCOMPARE(t.form->focusWidget(), ui(t.form).txtSearch);
}

// The same end-of-file box is raised with the saved window state 0 and 2. The window must be
// restored before the box shows, and state 2 must leave it maximised.
void TestSearchCycle::messagesBringTheMinimisedWindowBack()
{
    for (int windowState : {0, 2}) {
        SearchTestEnv t(kGappy);
        session(t.form).startup.intWindowState = windowState;
        ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
        t.setCurrent(6);
        session(t.form).setSearchMode(SearchMode::SearchNext);
        t.form->showMinimized();
        QVERIFY(t.form->isMinimized());
        bool minimisedDuringBox = true;
        // The answer records whether the window was still minimised while the box was up, then
        // closes the box with OK.
        t.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
            minimisedDuringBox = t.form->isMinimized();
            return int(vbOK);
        });
        t.press();
        QCOMPARE(t.boxTexts(), QStringList{QStringLiteral("End of file.")});
        QVERIFY(!minimisedDuringBox);
        QCOMPARE(t.form->isMaximized(), windowState == 2);
    }
}

void TestSearchCycle::searchButtonShowsTipFirst()
{
    SearchTestEnv t(kGappy, true);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
    // The list starts as "unset", so finding it empty proves the tip callback ran before anything
    // was opened.
    QStringList openedDuringTip{QStringLiteral("unset")};
    // The tip dialog is read for its label and dismissed with its OK button, which lets the search
    // go on.
    t.env.runner.onNextDialog([&](QDialog& dialog) {
        auto& tip = static_cast<frmMsgTip&>(dialog);
        t.tipTexts << tip.lblTip->text();
        openedDuringTip = t.opener.opened;
        tip.cmdOK->click();
    });
    ui(t.form).cmdSearch->click();
    QCOMPARE(t.tipTexts, QStringList{DisplayText(searchButtonTipText())});
    QVERIFY(openedDuringTip.isEmpty());
    QCOMPARE(t.opener.opened, QStringList{t.defaultUrl() + "a"});

    // Enter anywhere in the window is the same click.
    t.expectTip();
    QTest::keyClick(ui(t.form).flxCSV, Qt::Key_Return);
    QCOMPARE(t.opener.opened.size(), 2);
    QCOMPARE(t.tipTexts.size(), 2);
}

void TestSearchCycle::clipValueIsOnTheClipboardBeforeTheOpen_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("opened") << false;
    QTest::newRow("refused") << true;
}

// In both rows the clipboard is cleared and then set to the CLIP field's value before the opener
// is called. The opened URL still merges that field: "Acme Inc" and "Ann Smith" become
// "Acme+Inc+Ann+Smith".
void TestSearchCycle::clipValueIsOnTheClipboardBeforeTheOpen()
{
    QFETCH(bool, refused);
    SearchTestEnv t("Acme Inc,Ann Smith\r\n");
    t.clipboard.content = QStringLiteral("old");
    t.opener.refuseAll = refused;
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1> <Field2:CLIP>"));
    // Earlier clipboard calls from the setup are dropped, so only the press is checked.
    t.clipboard.calls.clear();
    t.press();
    QCOMPARE(t.clipboard.calls, QStringList({"clear", "set:Ann Smith"}));
    QCOMPARE(t.opener.clipboardAtOpen, QStringList{QStringLiteral("Ann Smith")});
    QCOMPARE(t.opener.opened, QStringList{t.defaultUrl() + "Acme+Inc+Ann+Smith"});
}

void TestSearchCycle::emptyClipValueLeavesTheClipboardAlone()
{
    // Record 1 has the clip field empty: nothing goes to the clipboard.
    SearchTestEnv t("Acme,\r\n");
    t.clipboard.content = QStringLiteral("old");
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1> <Field2:CLIP>"));
    t.clipboard.calls.clear();
    t.press();
    QVERIFY(t.clipboard.calls.isEmpty());
    QCOMPARE(t.clipboard.content, QStringLiteral("old"));
    QCOMPARE(t.opener.opened.size(), 1);
}

void TestSearchCycle::urlInsertOfABareHost_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("opened on the second try") << false;
    QTest::newRow("refused") << true;
}

void TestSearchCycle::urlInsertOfABareHost()
{
    QFETCH(bool, refused);
    SearchTestEnv t("www.example.com/jobs\r\n", true);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1:URL>"));
    t.opener.refuseAll = refused;
    if (refused)
        t.expectTip();
    t.press();
    // The value without a scheme is refused before anything starts; the
    // second try puts "http://" in front.
    QCOMPARE(t.opener.opened, QStringList{QStringLiteral("http://www.example.com/jobs")});
    if (refused)
        QCOMPARE(t.tipTexts, QStringList{DisplayText(invalidUrlTipText(
                                 QStringLiteral("http://www.example.com/jobs")))});
    else
        QVERIFY(t.tipTexts.isEmpty());
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QCOMPARE(t.row(), 1);
}

void TestSearchCycle::refusedHttpPrefixIsTriedTwiceUnchanged()
{
    SearchTestEnv t("http:x\r\n", true);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1:URL>"));
    t.opener.refuseAll = true;
    t.expectTip();
    t.press();
    // The repair happens inside each try; the tip names the text as tried.
    QCOMPARE(t.opener.opened, QStringList({"http://x", "http://x"}));
    QCOMPARE(t.tipTexts, QStringList{DisplayText(invalidUrlTipText(QStringLiteral("http:x")))});
}

// A plain search URL gets no second try: one refused open, one tip naming the URL.
void TestSearchCycle::refusedSearchUrlIsTriedOnce()
{
    SearchTestEnv t("Acme\r\n", true);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
    t.opener.refuseAll = true;
    t.expectTip();
    t.press();
    const QString url = t.defaultUrl() + QStringLiteral("Acme");
    QCOMPARE(t.opener.opened, QStringList{url});
    QCOMPARE(t.tipTexts, QStringList{DisplayText(invalidUrlTipText(url))});
    // The refusal leaves the cursor and the caption for the next press.
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QCOMPARE(t.row(), 1);
}

void TestSearchCycle::dataValuesNeverBecomeOptions_data()
{
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("leading dash") << QByteArray("--new-window")
                                  << QStringList{"http://--new-window"};
    QTest::newRow("shell characters")
        << QByteArray("x;rm -rf ~ $(id) `id`") << QStringList{"http://x;rm -rf ~ $(id) `id`"};
    QTest::newRow("another scheme is tried as it is")
        << QByteArray("mailto:a@b.example") << QStringList{"mailto:a@b.example"};
    QTest::newRow("a missing local file") << QByteArray("/nonexistent/quorvel-file")
                                          << QStringList{"http:///nonexistent/quorvel-file"};
}

void TestSearchCycle::dataValuesNeverBecomeOptions()
{
    QFETCH(QByteArray, value);
    QFETCH(QStringList, opened);
    SearchTestEnv t(value + "\r\n");
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1:URL>"));
    t.press();
    QCOMPARE(t.opener.opened, opened);
    // Each target handed to the opener is checked for a leading '-', and the failure message names
    // the target.
    for (const QString& target : t.opener.opened)
        QVERIFY2(!target.startsWith(u'-'), qPrintable(target));
}

// With no file loaded the record labels stay empty or show only "/", and no header or record is
// marked.
void TestSearchCycle::noMarksWhileNoFileIsLoaded()
{
    SearchTestEnv t;
    QVERIFY(!session(t.form).dataLoaded());
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
    QCOMPARE(ui(t.form).lblCurrentRecord->text(), QString());
    QCOMPARE(ui(t.form).lblTotalRecords->text(), QStringLiteral("/"));
    QVERIFY(!t.form->table().headerUsed(1));
    QCOMPARE(t.form->table().markedRecord(), 0);
    // The empty table names no field: the insert is searched for as text.
    t.press();
    // The insert opens as the text "Field1", without its angle brackets, and the caption stays
    // "Search".
    QCOMPARE(t.opener.opened, QStringList{t.defaultUrl() + "Field1"});
    QCOMPARE(t.caption(), QStringLiteral("Search"));
    QCOMPARE(t.form->table().markedRecord(), 0);
}

void TestSearchCycle::searchMovesScrollTheRecordIntoView()
{
    // 300 records, of which only record 250 has a value in field 1, so the search walks far down
    // the table.
    QByteArray data;
    for (int r = 1; r <= 300; ++r)
        data += (r == 250 ? QByteArray("far") : QByteArray()) + ",x\r\n";
    SearchTestEnv t(data);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
    t.press();
    QCOMPARE(t.row(), 250);
    QVERIFY(t.form->isRowVisible(250));
    // The found record is scrolled to the top of the view, not merely into it.
    QCOMPARE(t.form->topRow(), 250);
    QCOMPARE(t.opener.opened, QStringList{t.defaultUrl() + "far"});
}

void TestSearchCycle::compiledSearchIsReusedAcrossSteps()
{
    SearchTestEnv t(kGappy);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1>"));
    // Setting the text compiled the search string once; the three presses must reuse that copy.
    const int compiled = t.state().templatesCompiled();
    t.press();
    t.press();
    t.press();
    QCOMPARE(t.state().templatesCompiled(), compiled);
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1> y"));
    // A new text compiles exactly once, and the press after it compiles nothing more.
    QCOMPARE(t.state().templatesCompiled(), compiled + 1);
    t.press();
    QCOMPARE(t.state().templatesCompiled(), compiled + 1);
}

// The moc include is needed because the Q_OBJECT test class is declared in this file.
QTEST_MAIN(TestSearchCycle)
#include "test_search_cycle.moc"
