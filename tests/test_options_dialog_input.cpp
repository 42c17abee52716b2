/*
 * Drives the Options dialog with simulated clicks and keys, then checks what its widgets show and
 * what it leaves behind. Each test builds an OptionsEnv and sets its options or remembered tab. It
 * then hands env.open a lambda that runs while the dialog is up. The lambda records results into
 * captured locals and ends by clicking Cancel or pressing Return, which closes the dialog. The
 * comparisons run after open returns, against the recorded values and against env.options,
 * env.optionsTab and env.stored(). Each _data function supplies the rows through QTest columns.
 */
#include "OptionsDialogTestEnv.h"

#include <QAbstractItemView>
#include <QTest>

using namespace qv;

class TestOptionsDialogInput : public QObject {
    Q_OBJECT

private slots:
    void hotKeyBoxesFollowTheCheckBox_data();
    void hotKeyBoxesFollowTheCheckBox();
    void keyReleasedInTheKeyBox_data();
    void keyReleasedInTheKeyBox();
    void typingInTheModifierBox_data();
    void typingInTheModifierBox();
    void ctrlTabTurnsThePages_data();
    void ctrlTabTurnsThePages();
    void opensOnTheLastTab_data();
    void opensOnTheLastTab();
    void cancelKeepsTheTabSelected();
    void shiftClickPutsBackTheDefault_data();
    void shiftClickPutsBackTheDefault();
    void enterPressesOK();
};

// There is one row per starting state of the hot-key option, so the toggle is checked in both
// directions.
void TestOptionsDialogInput::hotKeyBoxesFollowTheCheckBox_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("option off") << false;
    QTest::newRow("option on") << true;
}

void TestOptionsDialogInput::hotKeyBoxesFollowTheCheckBox()
{
    QFETCH(bool, on);
    OptionsEnv env;
    env.options.booHotKeySearch = on;
    QList<bool> enabled;
    env.open([&](frmOptions& f) {
        // note checks that the key box and the modifier box agree on being enabled, then records
        // that shared state after each step.
        auto note = [&] {
            QCOMPARE(f.cboHotKeyKeySearch->isEnabled(), f.cboHotKeyModSearch->isEnabled());
            enabled << f.cboHotKeyKeySearch->isEnabled();
        };
        note();
        // Two clicks flip the check box and then flip it back. The expected sequence is therefore
        // on, !on, on; starting off gives false, true, false.
        f.chkHotKeySearch->click();
        note();
        f.chkHotKeySearch->click();
        note();
        f.cmdCancel->click();
    });
    // The initializer list is in parentheses because QCOMPARE is a macro, and a bare comma would
    // split it into extra arguments.
    QCOMPARE(enabled, (QList<bool>{on, !on, on}));
}

// The "changes nothing" rows expect "S", the entry the box shows before any key. Any reaction to
// Space, Shift+F5 or Ctrl+F5 would change that text.
void TestOptionsDialogInput::keyReleasedInTheKeyBox_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("selected");
    const int none = Qt::NoModifier;
    QTest::newRow("F5") << int(Qt::Key_F5) << none << "F5";
    QTest::newRow("Down selects DownArrow") << int(Qt::Key_Down) << none << "DownArrow";
    QTest::newRow("Up selects UpArrow") << int(Qt::Key_Up) << none << "UpArrow";
    QTest::newRow("a letter") << int(Qt::Key_A) << none << "A";
    QTest::newRow("a digit") << int(Qt::Key_7) << none << "7";
    // Key_7 with KeypadModifier must pick the keypad entry, not the plain digit from the row
    // above.
    QTest::newRow("keypad digit") << int(Qt::Key_7) << int(Qt::KeypadModifier) << "Numpad 7";
    QTest::newRow("Space changes nothing") << int(Qt::Key_Space) << none << "S";
    QTest::newRow("Shift+F5 changes nothing") << int(Qt::Key_F5) << int(Qt::ShiftModifier) << "S";
    QTest::newRow("Ctrl+F5 changes nothing") << int(Qt::Key_F5) << int(Qt::ControlModifier) << "S";
}

void TestOptionsDialogInput::keyReleasedInTheKeyBox()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, selected);
    OptionsEnv env;
    // The option is turned on so both boxes are enabled, as the first test shows, and can take
    // focus and keys.
    env.options.booHotKeySearch = true;
    QString shown;
    env.open([&](frmOptions& f) {
        QComboBox* box = f.cboHotKeyKeySearch;
        box->setFocus();
        // keyClick sends both the press and the release to the focused box.
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Any list the key opened is closed before the text is read, so it does not stay up while
        // Cancel is clicked.
        box->hidePopup();
        shown = box->currentText();
        f.cmdCancel->click();
    });
    QCOMPARE(shown, selected);
}

// stored is the modifier value held before the dialog opens. The rows show 0 as the blank entry "
// " and 2 as "Ctrl".
void TestOptionsDialogInput::typingInTheModifierBox_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("selected");
    const int none = Qt::NoModifier;
    QTest::newRow("Space selects the blank entry") << 2 << int(Qt::Key_Space) << none << " ";
    QTest::newRow("Space on the blank entry keeps it") << 0 << int(Qt::Key_Space) << none << " ";
    QTest::newRow("Shift+Space changes nothing")
        << 2 << int(Qt::Key_Space) << int(Qt::ShiftModifier) << "Ctrl";
    // Typing S on the blank entry moves to the entry that starts with that letter, here "Shift".
    QTest::newRow("a letter selects its entry") << 0 << int(Qt::Key_S) << none << "Shift";
}

void TestOptionsDialogInput::typingInTheModifierBox()
{
    QFETCH(int, stored);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, selected);
    OptionsEnv env;
    env.options.booHotKeySearch = true;
    env.options.intHotKeyModSearch = qint16(stored);
    QString shown;
    bool listOpened = false;
    env.open([&](frmOptions& f) {
        QComboBox* box = f.cboHotKeyModSearch;
        box->setFocus();
        QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The list's visibility is sampled before hidePopup, which would hide it in every case.
        listOpened = box->view()->isVisible();
        box->hidePopup();
        shown = box->currentText();
        f.cmdCancel->click();
    });
    QCOMPARE(shown, selected);
    // A plain key must never open the list; with a modifier held, the test accepts either outcome.
    QVERIFY(!listOpened || modifiers != Qt::NoModifier);
}

// Tabs are numbered from 1 (1 General, 2 Data) and both directions wrap. Ctrl+Tab on 2 lands on 1,
// and Ctrl+Shift+Tab on 1 lands on 2. focus is the object name that must hold focus on the new
// page.
void TestOptionsDialogInput::ctrlTabTurnsThePages_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("focus");
    QTest::newRow("Ctrl+Tab on General") << 1 << false << 2 << "chkLowerCase";
    QTest::newRow("Ctrl+Tab on Data, round to General") << 2 << false << 1 << "chkSplashScreen";
    QTest::newRow("Ctrl+Shift+Tab on General, round to Data") << 1 << true << 2 << "chkLowerCase";
    QTest::newRow("Ctrl+Shift+Tab on Data") << 2 << true << 1 << "chkSplashScreen";
}

void TestOptionsDialogInput::ctrlTabTurnsThePages()
{
    QFETCH(int, from);
    QFETCH(bool, back);
    QFETCH(int, to);
    QFETCH(QString, focus);
    OptionsEnv env;
    env.optionsTab = from;
    int selected = 0;
    QString focused;
    QList<bool> pagesEnabled;
    env.open([&](frmOptions& f) {
        // The key goes to whichever widget holds focus, as a real press would.
        QWidget* target = f.focusWidget();
        const auto mods = back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier;
        QTest::keyClick(target, Qt::Key_Tab, mods);
        selected = f.selectedTab();
        focused = f.focusWidget() ? f.focusWidget()->objectName() : QString();
        // picOptions[0] and picOptions[1] are the two pages, and only the selected one may be
        // enabled. For to == 2 the list is {false, true}.
        pagesEnabled << f.picOptions[0]->isEnabled() << f.picOptions[1]->isEnabled();
        f.cmdCancel->click();
    });
    QCOMPARE(selected, to);
    // The new tab is written back to env.optionsTab even though the dialog closes with Cancel.
    QCOMPARE(env.optionsTab, to);
    QCOMPARE(focused, focus);
    QCOMPARE(pagesEnabled, (QList<bool>{to == 1, to == 2}));
}

// Stored numbers outside 1..2, here 7, 0 and -3, open on tab 1.
void TestOptionsDialogInput::opensOnTheLastTab_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("opened");
    QTest::newRow("General") << 1 << 1;
    QTest::newRow("Data") << 2 << 2;
    QTest::newRow("no such tab") << 7 << 1;
    QTest::newRow("zero") << 0 << 1;
    QTest::newRow("negative") << -3 << 1;
}

void TestOptionsDialogInput::opensOnTheLastTab()
{
    QFETCH(int, stored);
    QFETCH(int, opened);
    OptionsEnv env;
    env.optionsTab = stored;
    int selected = 0;
    QPoint selectedPage;
    QPoint otherPage;
    bool laidOut = false;
    env.open([&](frmOptions& f) {
        selected = f.selectedTab();
        laidOut = f.pagesLaidOut();
        // opened - 1 indexes the selected page and 2 - opened the other one. For opened 2 these
        // are picOptions[1] and picOptions[0].
        selectedPage = f.picOptions[opened - 1]->pos();
        otherPage = f.picOptions[2 - opened]->pos();
        f.cmdCancel->click();
    });
    QCOMPARE(selected, opened);
    QCOMPARE(env.optionsTab, opened);
    QVERIFY(laidOut);
    QCOMPARE(selectedPage, QPoint(px(120), px(480)));
    QCOMPARE(otherPage, QPoint(px(-20000), px(480)));
}

// The tab chosen before Cancel is kept. A second open must start on it.
void TestOptionsDialogInput::cancelKeepsTheTabSelected()
{
    OptionsEnv env;
    env.open([](frmOptions& f) {
        f.tabOptions->setCurrentIndex(1);
        f.cmdCancel->click();
    });
    // currentIndex counts from 0 while optionsTab counts from 1, so index 1 is stored as 2.
    QCOMPARE(env.optionsTab, 2);
    env.open([&](frmOptions& f) {
        QCOMPARE(f.selectedTab(), 2);
        f.cmdCancel->click();
    });
}

// Only Shift alone puts the default back. A plain click and Ctrl+Shift+Click both keep what was
// typed.
void TestOptionsDialogInput::shiftClickPutsBackTheDefault_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("reset");
    const int shift = Qt::ShiftModifier;
    QTest::newRow("URL, Shift+Click") << "txtDefaultURL" << shift << true;
    QTest::newRow("URL, plain click") << "txtDefaultURL" << int(Qt::NoModifier) << false;
    QTest::newRow("URL, Ctrl+Shift+Click")
        << "txtDefaultURL" << int(Qt::ShiftModifier | Qt::ControlModifier) << false;
    QTest::newRow("words, Shift+Click") << "txtRemoveWords" << shift << true;
    QTest::newRow("words, plain click") << "txtRemoveWords" << int(Qt::NoModifier) << false;
}

void TestOptionsDialogInput::shiftClickPutsBackTheDefault()
{
    QFETCH(QString, box);
    QFETCH(int, modifiers);
    QFETCH(bool, reset);
    OptionsEnv env;
    env.options = everythingChanged();
    QString text;
    env.open([&](frmOptions& f) {
        // txtRemoveWords sits on the page at index 1, which is selected first so that the click
        // reaches a shown edit.
        if (box == "txtRemoveWords")
            f.tabOptions->setCurrentIndex(1);
        auto* edit = f.findChild<QLineEdit*>(box);
        // Text is typed first, so a click that does not reset leaves "typed" in the box.
        edit->setText(QStringLiteral("typed"));
        QTest::mouseClick(edit, Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        text = edit->text();
        f.cmdCancel->click();
    });
    // Without a reset the box must still read "typed"; otherwise it must hold the default for the
    // box that was clicked.
    const QString expected = !reset                   ? QStringLiteral("typed")
                             : box == "txtDefaultURL" ? defaultSearchUrl()
                                                      : defaultRemoveWords();
    QCOMPARE(text, expected);
}

// Return in a line edit acts as OK. The dialog closes, and the box checked beforehand is saved to
// env.options.
void TestOptionsDialogInput::enterPressesOK()
{
    OptionsEnv env;
    bool visible = true;
    env.open([&](frmOptions& f) {
        f.chkLowerCase->setChecked(true);
        QTest::keyClick(f.txtDefaultURL, Qt::Key_Return);
        visible = f.isVisible();
    });
    QVERIFY(!visible);
    QVERIFY(env.options.booLowerCase);
    // OK writes ten stored entries, so this count moves whenever a setting is added to or dropped
    // from what the dialog saves.
    QCOMPARE(env.stored().size(), 10);
}

// QTEST_MAIN creates the application object and runs every private slot. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestOptionsDialogInput)
#include "test_options_dialog_input.moc"
