/*
 * Drives the main window through a GuiTestEnv and checks the results. Each test starts a form,
 * then works it with menu triggers, key clicks, mouse moves and resizes. It checks widget
 * geometry, the session's startup values, and what the environment recorded in its settings store,
 * message-box runner and call log. Geometry expectations are written in twips and converted with
 * px, at 15 twips per pixel, as the client-width test does. Startup values and the not-first-start
 * mark must be set on the environment before start(), so the form starts with them.
 */
#include "GuiTestEnv.h"

#include "ui/frmGetFileName.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableView>
#include <QTest>

using namespace qv;

namespace {

// Fixture for the common case: one started, activated form whose menu bar starts shown or hidden
// as asked, with the environment kept alive as long as the form.
struct Started {
    GuiTestEnv env;
    ProgramHandle form;
    explicit Started(bool menuVisible = true)
    {
        env.notFirstStart();
        // Set before start() so the form comes up with the menu already shown or hidden.
        env.setStartup("Menu", boolText(menuVisible));
        form = env.start();
        form->activateWindow();
    }
    // Sends a synthetic button-less mouse move two pixels inside the widget, so the tests can put
    // the pointer on the menu bar or the grid without a real mouse.
    void mouseOver(QWidget* widget)
    {
        const QPoint at(2, 2);
        QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
};

// Compared word for word with the message box shown before the menu is hidden, so any change to
// the wording must be made here too.
const QString kCaution = QStringLiteral(
    "CAUTION:  This will hide the menu.  The only way to access the hidden menu is by using one "
    "of the menu access shortcuts (Alt+V, for example).");

} // namespace

class TestMainView : public QObject {
    Q_OBJECT

private slots:
    void controlsAndMenus();
    void stripFollowsTheClientWidth_data();
    void stripFollowsTheClientWidth();
    void windowKeepsItsMinimumWidth();
    void recordCounterShowsWholeNumbers_data();
    void recordCounterShowsWholeNumbers();
    void sizeIsRecordedOnlyAfterActivation();
    void hidingTheMenuAsksFirst_data();
    void hidingTheMenuAsksFirst();
    void showingTheMenuAsksNothing();
    void altLetterShowsAHiddenMenuForTheMoment();
    void controlShortcutsWorkWithTheMenuHidden_data();
    void controlShortcutsWorkWithTheMenuHidden();
    void enterSearchesAndNeverReachesTheControl();
    void f1PopsUpTheHelpMenu();
    void alwaysOnTopIsSavedAtOnce();
    void menuCommandsSaveTheStartupSection();
};

// Checks menu captions, accelerators, shortcuts, separators and tooltips of the started form
// against fixed strings.
void TestMainView::controlsAndMenus()
{
    Started s;
    frmMain& f = *s.form;
    const WindowParts w = ui(f);
    QCOMPARE(w.mnuFile->title(), QStringLiteral("&File"));
    QCOMPARE(w.mnuFileLoad->text(), QStringLiteral("&Load Data File..."));
    QCOMPARE(w.mnuFileLoad->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    QCOMPARE(w.mnuFileReLoad->text(), QStringLiteral("&Reload Data File"));
    QCOMPARE(w.mnuFileReLoad->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));
    QCOMPARE(w.mnuFileExit->text(), QStringLiteral("E&xit"));
    QCOMPARE(w.mnuView->title(), QStringLiteral("&View"));
    QVERIFY(w.mnuViewMenu->isCheckable());
    QCOMPARE(w.mnuViewAlwaysOnTop->text(), QStringLiteral("&Always On Top"));
    QCOMPARE(w.mnuTools->title(), QStringLiteral("&Tools"));
    QCOMPARE(w.mnuToolsInsertFieldWYSIWYG->text(),
             QStringLiteral("Insert Field - Keyword / &WYSIWYG"));
    QCOMPARE(w.mnuToolsGoTo->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    QCOMPARE(w.mnuToolsOptions->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(w.mnuHelp->title(), QStringLiteral("&Help"));
    QCOMPARE(w.mnuHelpHelp->text(), QStringLiteral("web:  &Help"));
    QCOMPARE(w.mnuHelpLicense->text(), QStringLiteral("web:  &License Agreement"));
    // Counts separators across all four menus: File and View have one each, Tools and Help two
    // each, six in all.
    int separators = 0;
    for (QMenu* menu : {w.mnuFile, w.mnuView, w.mnuTools, w.mnuHelp})
        for (QAction* a : menu->actions())
            separators += a->isSeparator();
    QCOMPARE(separators, 1 + 1 + 2 + 2);
    QCOMPARE(w.cmdSearch->toolTip(), QStringLiteral(" Search / Search Next (Enter) "));
    QCOMPARE(w.lblRecords->toolTip(), QStringLiteral(" Current Record / Total Records "));
    QCOMPARE(w.lblTotalRecords->text(), QStringLiteral("/"));
}

void TestMainView::stripFollowsTheClientWidth_data()
{
    QTest::addColumn<int>("clientWidth"); // pixels
    // 600 pixels is 9000 twips at 15 twips per pixel, the width the 600 checks below are worked
    // for.
    QTest::newRow("default 9000 twips") << 600;
    QTest::newRow("wide") << 1000;
    QTest::newRow("narrow") << 300;
}

void TestMainView::stripFollowsTheClientWidth()
{
    QFETCH(int, clientWidth);
    Started s;
    frmMain& f = *s.form;
    const WindowParts w = ui(f);
    f.resize(clientWidth, 400);
    QCOMPARE(f.centralWidget()->width(), clientWidth);
    // Client width in twips, the unit the layout offsets are given in, e.g. 600 px gives 9000.
    const qint64 cw = clientWidth * 15;
    QCOMPARE(w.txtSearch->x(), 75);                                   // 1125 twips
    QCOMPARE(w.txtSearch->x() + w.txtSearch->width(), px(cw - 1620)); // 7380 at 9000
    QCOMPARE(w.cmdSearch->geometry(), QRect(px(cw - 1485), 10, 90, 23));
    QCOMPARE(w.txtSearchBaseCoverUp->geometry().left(), 2);
    QCOMPARE(w.flxCSV->geometry(),
             QRect(0, 38, clientWidth, f.centralWidget()->height() - 38)); // from 570 down
    QCOMPARE(w.lblRecords->geometry(), QRect(2, 12, 63, 20));
    // Spot values at the default width: 9000 - 1620 = 7380 twips ends the search box at 492 px,
    // and 9000 - 1485 = 7515 twips puts the button at 501 px, 90 px wide.
    if (clientWidth == 600) {
        QCOMPARE(w.txtSearch->x() + w.txtSearch->width(), 492);
        QCOMPARE(w.cmdSearch->x(), 501);
        QCOMPARE(w.cmdSearch->x() + w.cmdSearch->width(), 591);
    }
}

void TestMainView::recordCounterShowsWholeNumbers_data()
{
    QTest::addColumn<int>("records");
    QTest::newRow("designed range") << 30000;
    QTest::newRow("a million") << 1000000;
    QTest::newRow("ten million") << 10000000;
}

// Loads a file of one-character lines and jumps to its last record, to check that both counter
// labels fit their text up to ten million records without overlapping.
void TestMainView::recordCounterShowsWholeNumbers()
{
    QFETCH(int, records);
    GuiTestEnv env;
    env.notFirstStart();
    // The data file holds exactly `records` lines, so the total label must read that number.
    env.setStartup("LastDataFilePath", env.writeFile("many.txt", QByteArray("x\n").repeated(records)));
    env.setStartup("DisplayTips", "False");
    auto form = env.start();
    form->resize(600, 400);
    // Moves to records - 1, so the current-record label should show that number, e.g. 29999 of
    // 30000.
    program(form).goTo().MoveToRecord(records - 1, true, false);
    const WindowParts w = ui(form);
    QCOMPARE(w.lblCurrentRecord->text(), QString::number(records - 1));
    QCOMPARE(w.lblTotalRecords->text(), QStringLiteral("/ ") + QString::number(records));
    for (const QLabel* label : {w.lblCurrentRecord, w.lblTotalRecords}) {
        // The label's text must fit its content width in its own font, or digits would be clipped.
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        QVERIFY2(needed <= label->contentsRect().width(), qPrintable(label->text()));
        // Each label stays inside the counter's frame, and the frame clear
        // of the search box.
        QVERIFY(w.lblRecords->geometry().contains(label->geometry().center()));
    }
    QVERIFY(w.lblRecords->geometry().right() < w.txtSearch->geometry().left());
    QVERIFY(w.lblCurrentRecord->geometry().right() < w.lblTotalRecords->geometry().left());
}

void TestMainView::windowKeepsItsMinimumWidth()
{
    Started s;
    s.form->resize(100, 300);
    // A 100-pixel request is raised to the minimum outer width, within one pixel (15 twips) of
    // 4000.
    QVERIFY(s.form->outerWidthTwips() >= 4000);
    QVERIFY(s.form->outerWidthTwips() < 4000 + 15);
}

// Shows that resizes before Form_Activate leave the stored size alone and later ones are stored in
// twips.
void TestMainView::sizeIsRecordedOnlyAfterActivation()
{
    GuiTestEnv env;
    env.notFirstStart();
    // make() builds the form without starting it, so Form_Load and Form_Activate can be called one
    // at a time.
    ProgramHandle form(env.make());
    QVERIFY(program(form).Form_Load());
    form->resize(700, 500);
    // Before activation the 700x500 resize is not recorded, and the stored width keeps its
    // starting value.
    QCOMPARE(session(form).startup.lngWidth, 9120);
    form->show();
    program(form).Form_Activate();
    form->resize(710, 510);
    // After activation the stored width is the pixel width in twips plus 120, e.g. 710 * 15 + 120
    // = 10770, and the height adds a further 285.
    QCOMPARE(session(form).startup.lngWidth, 710 * 15 + 120);
    QCOMPARE(session(form).startup.lngHeight, 510 * 15 + 120 + 285);
    QCOMPARE(session(form).startup.intWindowState, 0);
}

void TestMainView::hidingTheMenuAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("visible");
    QTest::newRow("Cancel keeps the menu") << int(vbCancel) << true;
    QTest::newRow("OK hides it") << int(vbOK) << false;
}

void TestMainView::hidingTheMenuAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, visible);
    Started s;
    // The answer must be queued before the trigger, since the caution box is shown during it.
    s.env.runner.answerNextBox(answer);
    ui(s.form).mnuViewMenu->trigger();
    // Exactly one box is shown, with fixed text, flags and title, whichever answer is given.
    QCOMPARE(s.env.runner.boxes.size(), 1);
    QCOMPARE(s.env.runner.boxes[0].text, kCaution);
    QCOMPARE(s.env.runner.boxes[0].flags, 257);
    QCOMPARE(s.env.runner.boxes[0].title, QStringLiteral(" Quorvel"));
    QCOMPARE(session(s.form).startup.booMenuVisible, visible);
    QCOMPARE(ui(s.form).mnuViewMenu->isChecked(), visible);
    QCOMPARE(s.form->menuBar()->isVisible(), visible);
    QCOMPARE(ui(s.form).mnuTools->menuAction()->isVisible(), visible);
    QCOMPARE(s.env.startup("Menu"), boolText(visible)); // saved either way
}

void TestMainView::showingTheMenuAsksNothing()
{
    // Starts with the menu hidden; showing it again needs no confirmation and is saved as True.
    Started s(false);
    ui(s.form).mnuViewMenu->trigger();
    QVERIFY(s.env.runner.boxes.isEmpty());
    QVERIFY(session(s.form).startup.booMenuVisible);
    QVERIFY(s.form->menuBar()->isVisible());
    QCOMPARE(s.env.startup("Menu"), QStringLiteral("True"));
}

// Alt+letter reveals a hidden menu bar only for the moment, without changing the saved setting or
// the check mark.
void TestMainView::altLetterShowsAHiddenMenuForTheMoment()
{
    Started s(false);
    QVERIFY(!s.form->menuBar()->isVisible());
    // Alt+V on the search box should open the View menu as the menu bar's active entry.
    QTest::keyClick(ui(s.form).txtSearch, Qt::Key_V, Qt::AltModifier);
    QVERIFY(s.form->menuBar()->isVisible());
    QVERIFY(ui(s.form).mnuView->menuAction()->isVisible());
    QCOMPARE(s.form->menuBar()->activeAction(), ui(s.form).mnuView->menuAction());
    QVERIFY(!session(s.form).startup.booMenuVisible);
    QVERIFY(!ui(s.form).mnuViewMenu->isChecked());
    // The Startup section still holds one entry, so the temporary reveal wrote nothing.
    QCOMPARE(s.env.store.listSection(s.env.app, "Startup").size(), 1); // nothing saved
    // Closes the open View popup so the mouse moves below reach the menu bar and grid.
    ui(s.form).mnuView->hide();

    // While the pointer is on the bar it stays shown; moving it onto the grid's viewport hides it
    // again.
    s.mouseOver(s.form->menuBar());
    QVERIFY(s.form->menuBar()->isVisible());
    s.mouseOver(ui(s.form).flxCSV->viewport());
    QVERIFY(!s.form->menuBar()->isVisible());
}

void TestMainView::controlShortcutsWorkWithTheMenuHidden_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("logged");
    QTest::newRow("Ctrl+L") << int(Qt::Key_L) << "LoadDataFile";
    QTest::newRow("Ctrl+R") << int(Qt::Key_R) << "ReloadDataFile";
    QTest::newRow("Ctrl+O") << int(Qt::Key_O) << "udmOptions";
    QTest::newRow("Ctrl+G") << int(Qt::Key_G) << "frmGetFileName";
}

// Each Ctrl shortcut must run its command once even while the menu bar is hidden.
void TestMainView::controlShortcutsWorkWithTheMenuHidden()
{
    QFETCH(int, key);
    QFETCH(QString, logged);
    Started s(false);
    // Dialogs are closed as soon as they open, so a modal dialog cannot block the test.
    s.env.runner.onNextDialog([](QDialog& d) { d.close(); });
    // The key goes to the grid, not a menu, so the shortcut must be reachable from the window's
    // controls.
    QTest::keyClick(ui(s.form).flxCSV, Qt::Key(key), Qt::ControlModifier);
    // A command shows up either in the call log or as a dialog name, so both lists are searched
    // for one match.
    const QStringList seen = s.env.log + s.env.runner.dialogs;
    QCOMPARE(seen.count(logged), 1);
}

// Return in the search box and keypad Enter in the grid both run a search without the line edit's
// returnPressed firing; only Ctrl+Return reaches the control.
void TestMainView::enterSearchesAndNeverReachesTheControl()
{
    Started s;
    int returns = 0;
    QObject::connect(ui(s.form).txtSearch, &QLineEdit::returnPressed, [&returns] { ++returns; });
    QTest::keyClick(ui(s.form).txtSearch, Qt::Key_Return);
    QTest::keyClick(ui(s.form).flxCSV, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(ui(s.form).txtSearch, Qt::Key_Return, Qt::ControlModifier);
    // Two searches: one from Return and one from keypad Enter; Ctrl+Return adds none.
    QCOMPARE(s.env.log.count("cmdSearch_Click"), 2);
    QCOMPARE(returns, 1); // only the Ctrl+Enter
}

void TestMainView::f1PopsUpTheHelpMenu()
{
    Started s;
    // A 300-pixel-tall window is low enough that the popup position falls above the client area.
    s.form->resize(600, 300);
    QTest::keyClick(ui(s.form).txtSearch, Qt::Key_F1);
    QVERIFY(ui(s.form).mnuHelp->isVisible());
    const QPoint at = s.form->helpPopupPosition();
    // The popup is placed at half the outer width and at half the outer height less 3105 twips,
    // converted to pixels.
    QCOMPARE(at.x(), px(s.form->outerWidthTwips() / 2));
    QCOMPARE(at.y(), px(s.form->outerHeightTwips() / 2 - 3105));
    QVERIFY(at.y() < 0); // a low window: above the client area
    // Closes the popup so it does not outlive the test.
    ui(s.form).mnuHelp->hide();
}

// Always On Top is written to the store on each toggle, not only on exit, and the window flag
// follows it.
void TestMainView::alwaysOnTopIsSavedAtOnce()
{
    Started s;
    ui(s.form).mnuViewAlwaysOnTop->trigger();
    QVERIFY(s.form->hostTopmost());
    QVERIFY(session(s.form).startup.gbooAlwaysOnTop);
    QCOMPARE(s.env.startup("AlwaysOnTop"), QStringLiteral("True"));
    s.form->resize(650, 400); // a resize asserts it again
    QVERIFY(s.form->hostTopmost());
    ui(s.form).mnuViewAlwaysOnTop->trigger();
    QVERIFY(!s.form->hostTopmost());
    QCOMPARE(s.env.startup("AlwaysOnTop"), QStringLiteral("False"));
}

// Running Options logs the dialog and then a save, and the save writes the whole Startup section.
void TestMainView::menuCommandsSaveTheStartupSection()
{
    Started s;
    ui(s.form).mnuToolsOptions->trigger();
    QCOMPARE(s.env.log, (QStringList{"udmOptions", "save"}));
    // Thirteen entries in Startup after the save.
    QCOMPARE(s.env.store.listSection(s.env.app, "Startup").size(), 13);
}

QTEST_MAIN(TestMainView)
#include "test_main_view.moc"
