/*
 * Tests for the search box of the main form, driven through SearchTestEnv. Each test builds the
 * environment from CSV bytes or with no data, then edits txtSearch by keys, by setText or through
 * a menu action. It then checks the box text and caret, the search caption, the session's WYSIWYG
 * flag, header marks and the scroll position. It also checks what the environment recorded on its
 * clipboard, its URL opener and its dialog runner. The paste keys percent-decode only the pasted
 * run, and only when the result does not end in the WYSIWYG marker.
 */
#include "SearchTestEnv.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QScrollBar>

using namespace qv;

namespace {

// Three records of eight fields.
const QByteArray kWide = "a1,a2,a3,a4,a5,a6,a7,a8\r\n"
                         "b1,b2,b3,b4,b5,b6,b7,b8\r\n"
                         "c1,c2,c3,c4,c5,c6,c7,c8\r\n";

// The two key chords whose pastes are decoded. They travel through the data tables as int, so rows
// use int(CtrlV) and int(ShiftInsert).
enum PasteKey { CtrlV, ShiftInsert };

// Any key other than CtrlV sends Shift+Insert, so a row only has to pick between the two values.
void pressPaste(QLineEdit* box, int key)
{
    if (key == CtrlV)
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
}

// Walks columns from 1 up to colCount() - 1 and keeps those whose header is marked used, so column
// 0 is never reported. The result is ascending, which lets it compare directly with the expected
// QList rows such as {1, 3}.
QList<qint64> usedHeaders(frmMain& form)
{
    QList<qint64> used;
    for (qint64 n = 1; n < form.colCount(); ++n)
        if (form.table().headerUsed(n))
            used << n;
    return used;
}

} // namespace

// Each private slot is a test; a slot named X_data supplies the rows that Qt Test runs X with, one
// row at a time.
class TestSearchBox : public QObject {
    Q_OBJECT

private slots:
    void pasteKeys_data();
    void pasteKeys();
    void pasteThroughTheContextMenuIsNotDecoded();
    void otherKeysEndThePendingPaste();
    void enterIsSwallowed();
    void editResetsTheCaptionAndShowsThePreview();
    void urlInsertTipAfterEdits_data();
    void urlInsertTipAfterEdits();
    void wysiwygMode_data();
    void wysiwygMode();
    void usedHeaderForms_data();
    void usedHeaderForms();
    void typingAnInsertScrollsItsFieldIntoView();
    void insertField_data();
    void insertField();
    void insertFieldWithoutDataDoesNothing();
};

// Each row gives the box text, the caret, the clipboard, the key, and the expected text and caret.
// For example, "xy" with the caret at 1 and "%41" pasted becomes "xAy" with the caret at 2, just
// after the one decoded character. The rows also cover other cases: only the first line of the
// clipboard is used, decoding repeats on its own output, and '+' turns to a blank after '?'. A
// result ending in the marker, or a paste into a WYSIWYG string, stays encoded.
void TestSearchBox::pasteKeys_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("clip");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");

    QTest::newRow("Ctrl+V into an empty box") << "" << 0 << "a%20b%21" << int(CtrlV) << "a b!" << 4;
    QTest::newRow("Shift+Insert") << "" << 0 << "a%20b%21" << int(ShiftInsert) << "a b!" << 4;
    QTest::newRow("between two characters") << "xy" << 1 << "%41" << int(CtrlV) << "xAy" << 2;
    QTest::newRow("only the pasted run is decoded")
        << "%41 " << 4 << "b%42" << int(CtrlV) << "%41 bB" << 6;
    QTest::newRow("the first clipboard line only") << "" << 0 << "x%41\nmore%20lines\n"
                                                   << int(CtrlV) << "xA" << 2;
    QTest::newRow("a CR ends the first line too")
        << "q " << 2 << "%42\r\nz" << int(CtrlV) << "q B" << 3;
    // "%2541" decodes to "%41", which decodes again to "A", leaving the caret at 1.
    QTest::newRow("a decoded percent is decoded again")
        << "" << 0 << "%2541" << int(CtrlV) << "A" << 1;
    // Nine pasted characters shrink to seven ("q?a b c"), and the caret lands after the last of
    // them.
    QTest::newRow("plus signs are blanks after the question mark")
        << "" << 0 << "q?a+b%20c" << int(CtrlV) << "q?a b c" << 7;
    QTest::newRow("a paste that ends in the marker")
        << "" << 0 << "a%20b :WYSIWYG" << int(CtrlV) << "a%20b :WYSIWYG" << 14;
    // The caret is 3 here, just past the undecoded "%41" pasted at position 0.
    QTest::newRow("a paste into a WYSIWYG string")
        << "x :wysiwyg" << 0 << "%41" << int(CtrlV) << "%41x :wysiwyg" << 3;
    QTest::newRow("an empty clipboard changes nothing")
        << "x%41" << 4 << "" << int(CtrlV) << "x%41" << 4;
}

void TestSearchBox::pasteKeys()
{
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, clip);
    QFETCH(int, key);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);

    // One record of two fields is enough: these rows need data only so that the merge and caption
    // handling run.
    SearchTestEnv t("a,b\r\n");
    QLineEdit* box = ui(t.form).txtSearch;
    box->setText(before);
    box->setCursorPosition(caret);
    t.clipboard.content = clip;
    pressPaste(box, key);
    QCOMPARE(box->text(), after);
    QCOMPARE(box->cursorPosition(), caretAfter);
    // The decoding finishes inside the key press, so no paste may stay pending for later keys.
    QVERIFY(!t.search->pastePending());
    // The merge and the status follow the decoded text.
    QCOMPARE(session(t.form).wysiwyg(), after.trimmed().endsWith(":WYSIWYG", Qt::CaseInsensitive));
    // A paste is an edit, and an edit resets the caption to "Search".
    QCOMPARE(t.caption(), QStringLiteral("Search"));
}

// QLineEdit::paste() reads the application clipboard, not the environment's one, so the text is
// set there. Pasting this way keeps the escapes as they are.
void TestSearchBox::pasteThroughTheContextMenuIsNotDecoded()
{
    SearchTestEnv t("a\r\n");
    QGuiApplication::clipboard()->setText(QStringLiteral("a%20b"));
    ui(t.form).txtSearch->paste();
    QCOMPARE(ui(t.form).txtSearch->text(), QStringLiteral("a%20b"));
}

void TestSearchBox::otherKeysEndThePendingPaste()
{
    SearchTestEnv t("a\r\n");
    QLineEdit* box = ui(t.form).txtSearch;
    // A paste key that pastes nothing, then typing: the typed codes stay.
    t.clipboard.content.clear();
    // The empty paste starts and ends nothing visible; the typed "%41" that follows must not be
    // treated as pasted text.
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("%41"));
    QCOMPARE(box->text(), QStringLiteral("%41"));
    // A second paste decodes its own run only.
    t.clipboard.content = QStringLiteral("%42");
    QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    // Only the new run "%42" became "B"; the earlier typed "%41" is untouched.
    QCOMPARE(box->text(), QStringLiteral("%41B"));
}

// Return must neither change the text nor be passed on as a key for the box. It still triggers one
// search, whose opened URL is the default URL with "abc" appended.
void TestSearchBox::enterIsSwallowed()
{
    SearchTestEnv t("a\r\n");
    QLineEdit* box = ui(t.form).txtSearch;
    box->setText(QStringLiteral("abc"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("abc"));
    QCOMPARE(t.opener.opened, QStringList{t.defaultUrl() + "abc"});
}

// A press with an insert switches the caption to "Search Next"; typing must switch it back and
// refresh the preview from the current record.
void TestSearchBox::editResetsTheCaptionAndShowsThePreview()
{
    SearchTestEnv t("Acme Inc\r\nBeta\r\n");
    QLineEdit* box = ui(t.form).txtSearch;
    box->setText(QStringLiteral("<Field1>"));
    t.press();
    QCOMPARE(t.caption(), QStringLiteral("Search Next"));
    QTest::keyClicks(box, QStringLiteral(" jobs"));
    QCOMPARE(t.caption(), QStringLiteral("Search"));
    // The tooltip shows the merged preview padded by one blank on each side, with the field value
    // "Acme Inc" in place of the insert.
    QCOMPARE(box->toolTip(), u' ' + t.defaultUrl() + QStringLiteral("Acme Inc jobs "));
    // The merged URL writes blanks as '+': "Acme Inc jobs" becomes "Acme+Inc+jobs".
    QCOMPARE(t.state().merged().strMergedURL, t.defaultUrl() + QStringLiteral("Acme+Inc+jobs"));
    // The next press merges the record under the cursor again.
    t.press();
    // The press after the edit starts over on the current record instead of moving on, so it opens
    // the same record's URL.
    QCOMPARE(t.opener.opened.last(), t.defaultUrl() + QStringLiteral("Acme+Inc+jobs"));
}

// Expected tip counts: an insert with the URL modifier alone shows no tip, while each edit that
// leaves other text beside it shows one. The last row shows that returning to the insert alone
// shows no further tip, but the earlier one still counts.
void TestSearchBox::urlInsertTipAfterEdits_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<int>("tips");
    QTest::newRow("insert alone") << QStringList{"<Field1:URL>"} << 0;
    QTest::newRow("text after it") << QStringList{"<Field1:URL> more"} << 1;
    QTest::newRow("every further edit") << QStringList{"<Field1:URL> m", "<Field1:URL> mo"} << 2;
    QTest::newRow("text before it") << QStringList{"x <Field1:URL>"} << 1;
    QTest::newRow("edited back to the insert alone")
        << QStringList{"<Field1:URL> m", "<Field1:URL>"} << 1;
}

void TestSearchBox::urlInsertTipAfterEdits()
{
    QFETCH(QStringList, edits);
    QFETCH(int, tips);
    // The data is a single host value, so the insert in each edit has a record value to merge.
    SearchTestEnv t("www.example.com\r\n", true);
    // One tip answer is queued per expected tip before any edit is made.
    for (int i = 0; i < tips; ++i)
        t.expectTip();
    for (const QString& edit : edits)
        ui(t.form).txtSearch->setText(edit);
    QCOMPARE(t.tipTexts.size(), tips);
    for (const QString& text : t.tipTexts)
        QCOMPARE(text, DisplayText(urlInsertTipText()));
    QCOMPARE(t.env.runner.unscripted, 0);
    // A search never shows tip 10.
    t.press();
    // The runner's dialog count stays equal to the tips from the edits, so the press added none.
    QCOMPARE(t.env.runner.dialogs.size(), tips);
}

// The marker counts only at the very end after trimming, in any case. At the front of the text, or
// as the modifier of an insert, it does not switch the mode on.
void TestSearchBox::wysiwygMode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wysiwyg");
    QTest::newRow("plain") << "a b" << false;
    QTest::newRow("marker") << "a b:WYSIWYG" << true;
    QTest::newRow("any case, trailing blanks") << "a b :wysiwyg   " << true;
    QTest::newRow("marker inside the text") << ":WYSIWYG a" << false;
    QTest::newRow("insert modifier only") << "<Field1:WYSIWYG>" << false;
}

void TestSearchBox::wysiwygMode()
{
    QFETCH(QString, text);
    QFETCH(bool, wysiwyg);
    SearchTestEnv t("a\r\n");
    // Starting from a WYSIWYG text makes each row a real change, so the rows expecting false prove
    // that the mode is switched off again.
    ui(t.form).txtSearch->setText(QStringLiteral("x:WYSIWYG"));
    ui(t.form).txtSearch->setText(text);
    QCOMPARE(session(t.form).wysiwyg(), wysiwyg);
    // The WYSIWYG insert menu item is shown only while the mode is on.
    QCOMPARE(ui(t.form).mnuToolsInsertFieldWYSIWYG->isVisible(), wysiwyg);
    // In WYSIWYG mode the search button takes the palette's Dark colour; otherwise it keeps the
    // normal Button colour.
    const QColor expected =
        QApplication::palette().color(wysiwyg ? QPalette::Dark : QPalette::Button);
    QCOMPARE(ui(t.form).cmdSearch->palette().color(QPalette::Button), expected);
}

// Rows against a three-field table. The plain form, :URL, :WYSIWYG, :CLIP and :CLIP paired with
// :URL or :WYSIWYG in either order all mark field 2. :URL:WYSIWYG, a modifier inside the name, a
// field past the table and a leading zero mark nothing.
void TestSearchBox::usedHeaderForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<qint64>>("used");
    const QList<qint64> two{2};
    const QList<qint64> none;
    QTest::newRow("keyword") << "<Field2>" << two;
    QTest::newRow("any case") << "<fIELD2:url>" << two;
    QTest::newRow(":WYSIWYG") << "<Field2:WYSIWYG>" << two;
    QTest::newRow(":CLIP") << "<Field2:CLIP>" << two;
    QTest::newRow(":CLIP:URL") << "<Field2:CLIP:URL>" << two;
    QTest::newRow(":URL:CLIP") << "<Field2:URL:CLIP>" << two;
    QTest::newRow(":CLIP:WYSIWYG") << "<Field2:CLIP:WYSIWYG>" << two;
    QTest::newRow(":WYSIWYG:CLIP") << "<Field2:WYSIWYG:CLIP>" << two;
    QTest::newRow("merged but not marked") << "<Field2:URL:WYSIWYG>" << none;
    QTest::newRow("modifier inside the name") << "<Field:URL2>" << none;
    QTest::newRow("beyond the table") << "<Field9>" << none;
    QTest::newRow("leading zero") << "<Field02>" << none;
    QTest::newRow("several") << "<Field3> and <Field1:URL>" << QList<qint64>{1, 3};
}

void TestSearchBox::usedHeaderForms()
{
    QFETCH(QString, text);
    QFETCH(QList<qint64>, used);
    SearchTestEnv t("a,b,c\r\n");
    // All three headers are marked first, so the rows that expect no mark prove that old marks are
    // cleared.
    ui(t.form).txtSearch->setText(QStringLiteral("<Field1><Field2><Field3>"));
    ui(t.form).txtSearch->setText(text);
    QCOMPARE(usedHeaders(*t.form), used);
}

// Eight columns of 400 pixels cannot all be shown, so the grid starts scrolled to column 0 with
// record 2, field 1 current.
void TestSearchBox::typingAnInsertScrollsItsFieldIntoView()
{
    SearchTestEnv t(kWide);
    for (int c = 0; c < 8; ++c)
        ui(t.form).flxCSV->setColumnWidth(c, 400);
    t.setCurrent(2, 1);
    QScrollBar* bar = ui(t.form).flxCSV->horizontalScrollBar();
    QCOMPARE(bar->value(), 0);

    QTest::keyClicks(ui(t.form).txtSearch, QStringLiteral("<Field3>"));
    // Typing the complete insert marks header 3 as soon as the closing '>' arrives.
    QVERIFY(t.form->table().headerUsed(3));
    QCOMPARE(bar->value(), 2); // field 3 is the left column
    // The current field follows the insert, while the current record stays 2.
    QCOMPARE(t.form->currentCol(), 3);
    QCOMPARE(t.row(), 2);

    // While the header stays yellow, further typing does not scroll again.
    bar->setValue(0);
    QTest::keyClicks(ui(t.form).txtSearch, QStringLiteral(" x"));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(t.form->currentCol(), 3);
    // Nor does a field that is already in view.
    QTest::keyClicks(ui(t.form).txtSearch, QStringLiteral("<Field1>"));
    QCOMPARE(bar->value(), 0);
    QCOMPARE(t.form->currentCol(), 3);
    // The program's own moves do not count as the user's selection.
    QCOMPARE(t.caption(), QStringLiteral("Search"));
    QCOMPARE(t.form->table().markedRecord(), 2);
}

// The current field is 7 in every row, so each inserted keyword names Field7 and replaces the
// selection. The last row's menu item exists only in WYSIWYG mode, which its starting text
// switches on.
void TestSearchBox::insertField_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("after");
    QTest::newRow("keyword at the caret") << "mnuToolsInsertFieldKeyword"
                                          << "ab" << 1 << 0 << "a<Field7>b";
    QTest::newRow("URL over the selection") << "mnuToolsInsertFieldURL"
                                            << "abcd" << 1 << 2 << "a<Field7:URL>d";
    QTest::newRow("WYSIWYG over everything") << "mnuToolsInsertFieldWYSIWYG"
                                             << "x:WYSIWYG" << 0 << 9 << "<Field7:WYSIWYG>";
}

void TestSearchBox::insertField()
{
    QFETCH(QString, item);
    QFETCH(QString, before);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, after);

    // setCurrent(2, 7) puts record 2, field 7 under the cursor; its value is "b7".
    SearchTestEnv t(kWide);
    t.setCurrent(2, 7);
    QLineEdit* box = ui(t.form).txtSearch;
    box->setText(before);
    box->setSelection(selStart, selLength);
    // With no selection, the caret is placed at selStart so the insert goes exactly there.
    if (selLength == 0)
        box->setCursorPosition(selStart);
    // Setting "Search Next" first lets the later "Search" caption prove that the insert ran the
    // change handling.
    session(t.form).setSearchMode(SearchMode::SearchNext);
    // The window state has not been saved yet, so the startup store reports it as missing.
    QCOMPARE(t.env.startup(QStringLiteral("WindowState")), QStringLiteral("<missing>"));

    // The action is looked up by the object name taken from the data row.
    auto* action = t.form->findChild<QAction*>(item);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(box->text(), after);
    // The edit runs the change handling: marks, caption, merge.
    QVERIFY(t.form->table().headerUsed(7));
    QCOMPARE(t.caption(), QStringLiteral("Search"));
    // The preview holds record 2's field 7 value, so the new insert was merged.
    QVERIFY(t.state().merged().strMergedPreview.contains(QStringLiteral("b7")));
    // The command ends like every menu command: the start-up settings saved.
    QCOMPARE(t.env.startup(QStringLiteral("WindowState")), QStringLiteral("0"));
}

// With no file loaded the menu item is disabled, and calling InsertField directly must also leave
// the box empty.
void TestSearchBox::insertFieldWithoutDataDoesNothing()
{
    SearchTestEnv t;
    QVERIFY(!ui(t.form).mnuToolsInsertFieldKeyword->isEnabled());
    t.search->InsertField(InsertKind::Keyword);
    QCOMPARE(ui(t.form).txtSearch->text(), QString());
}

// QTEST_MAIN builds the GUI application the widgets need; the moc include is required because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestSearchBox)
#include "test_search_box.moc"
