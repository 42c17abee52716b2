/*
 * GUI tests of the Go To command on the main form. Loaded prepares a later start with a data file
 * of numbered one-field records and starts the program. Each test queues a handler with
 * runner.onNextDialog to fill in and close the frmGetFileName prompt. It then opens the prompt
 * through the menu action, goTo().mnuToolsGoTo_Click() or Ctrl+G, and checks the current and
 * marked record, the record labels, the search state and scrolling.
 */
#include "GuiTestEnv.h"

#include "ui/frmGetFileName.h"

#include <QAction>
#include <QTableView>
#include <QTest>

using namespace qv;

namespace {

// Record r holds the single field "r" followed by its number, with CRLF line ends.
QByteArray records(int count)
{
    QByteArray text;
    for (int r = 1; r <= count; ++r)
        text += "r" + QByteArray::number(r) + "\r\n";
    return text;
}

struct Loaded {
    GuiTestEnv env;
    ProgramHandle form;
    // A count of 0 writes no data file and records no LastDataFilePath, so the program starts with
    // the empty table. menuVisible sets the Menu startup entry.
    explicit Loaded(int count = 50, bool menuVisible = true)
    {
        env.notFirstStart();
        env.setStartup("Menu", boolText(menuVisible));
        if (count > 0)
            env.setStartup("LastDataFilePath", env.writeFile("list.txt", records(count)));
        form = env.start();
        form->activateWindow();
    }
};

} // namespace

class TestGoToRecord : public QObject {
    Q_OBJECT

private slots:
    void entries_data();
    void entries();
    void promptLayout();
    void escAndTheCloseBoxKeepTheRecord_data();
    void escAndTheCloseBoxKeepTheRecord();
    void afterGoToTheSearchStartsOnTheNewRecord();
    void farRecordIsScrolledIntoView();
    void goToWithoutDataLeavesTheEmptyTable();
    void shortcutWorksThroughTheMenu();
    void arrowKeysMoveTheMarkedRecord();
};

void TestGoToRecord::entries_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("record");
    // 50 records, record 20 current.
    QTest::newRow("12.9") << "12.9" << qint64(12);
    QTest::newRow("spaces") << " 7 " << qint64(7);
    QTest::newRow("5abc") << "5abc" << qint64(5);
    QTest::newRow("zero") << "0" << qint64(20);
    QTest::newRow("negative") << "-4" << qint64(20);
    QTest::newRow("letters") << "abc" << qint64(20);
    QTest::newRow("nothing") << "" << qint64(20);
    QTest::newRow("the last") << "50" << qint64(50);
    QTest::newRow("above the last") << "51" << qint64(50);
    QTest::newRow("far above") << "1e12" << qint64(50);
}

void TestGoToRecord::entries()
{
    QFETCH(QString, entry);
    QFETCH(qint64, record);
    Loaded l;
    // Record 20 is made current first, so rows that keep the record expect 20.
    program(l.form).goTo().MoveToRecord(20, true, false);
    l.env.runner.onNextDialog([&entry](QDialog& d) {
        auto& prompt = static_cast<frmGetFileName&>(d);
        prompt.txtGet->setText(entry);
        // Return in the text box confirms the prompt like the Go button does.
        QTest::keyClick(prompt.txtGet, Qt::Key_Return);
    });
    ui(l.form).mnuToolsGoTo->trigger();
    // Exactly one dialog was shown, and it was the record prompt.
    QCOMPARE(l.env.runner.dialogs, QStringList{"frmGetFileName"});
    QCOMPARE(l.form->currentRow(), record);
    QCOMPARE(l.form->table().markedRecord(), record);
    QCOMPARE(ui(l.form).lblCurrentRecord->text(), QString::number(record));
}

void TestGoToRecord::promptLayout()
{
    Loaded l;
    program(l.form).goTo().MoveToRecord(20, true, false);
    QString caption, label, ok, okTip, selected;
    QRect lbl, txt, okRect, cancel;
    QSize size;
    QPoint at;
    bool cancelInTabOrder = true, focused = false;
    // The values are read inside the handler while the prompt is open, then Go closes it with the
    // offered entry unchanged.
    l.env.runner.onNextDialog([&](QDialog& d) {
        auto& p = static_cast<frmGetFileName&>(d);
        caption = p.windowTitle();
        label = p.lblGet->text();
        ok = p.cmdOK->text();
        okTip = p.cmdOK->toolTip();
        selected = p.txtGet->selectedText();
        lbl = p.lblGet->geometry();
        txt = p.txtGet->geometry();
        okRect = p.cmdOK->geometry();
        cancel = p.cmdCancel->geometry();
        size = p.size();
        at = p.pos();
        cancelInTabOrder = p.cmdCancel->focusPolicy() & Qt::TabFocus;
        focused = p.focusWidget() == p.txtGet;
        p.cmdOK->click();
    });
    program(l.form).goTo().mnuToolsGoTo_Click();
    QCOMPARE(caption, QStringLiteral(" Go To"));
    QCOMPARE(label, QStringLiteral("Record:"));
    QCOMPARE(ok, QStringLiteral("Go"));
    QCOMPARE(okTip, QStringLiteral(" Go to Record  (Enter) "));
    // The prompt offers the current record, already selected, so typing replaces it.
    QCOMPARE(selected, QStringLiteral("20"));
    QVERIFY(focused);
    QCOMPARE(lbl, QRect(px(25), px(420), px(815), px(270)));
    QCOMPARE(txt, QRect(px(975), px(360), px(495), px(330)));
    QCOMPARE(okRect, QRect(px(390), px(945), px(960), px(315)));
    QCOMPARE(cancel.x(), px(2160));
    QVERIFY(cancel.x() > size.width()); // out of sight
    QVERIFY(!cancelInTabOrder);
    // Tall enough to show the whole Go button, with a margin below it.
    QCOMPARE(size, QSize(px(1890 - 90), px(1740 - 375)));
    QVERIFY(okRect.bottom() + px(105) < size.height());
    // The prompt's 1890 by 1740 size is centred in a 19200 by 14400 area.
    QCOMPARE(at, QPoint(px((19200 - 1890) / 2), px((14400 - 1740) / 2)));
    // Confirming the unchanged offer leaves record 20 current.
    QCOMPARE(l.form->currentRow(), qint64(20));
}

void TestGoToRecord::escAndTheCloseBoxKeepTheRecord_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Esc") << "esc";
    QTest::newRow("close box") << "close";
    QTest::newRow("Alt+F4") << "altf4";
    QTest::newRow("Cancel button") << "cancel";
}

// Each way of closing without Go leaves Tag empty, and the typed 33 is ignored.
void TestGoToRecord::escAndTheCloseBoxKeepTheRecord()
{
    QFETCH(QString, how);
    Loaded l;
    program(l.form).goTo().MoveToRecord(20, true, false);
    l.env.runner.onNextDialog([&how](QDialog& d) {
        auto& p = static_cast<frmGetFileName&>(d);
        p.txtGet->setText("33");
        if (how == "esc")
            QTest::keyClick(p.txtGet, Qt::Key_Escape);
        else if (how == "altf4")
            QTest::keyClick(p.txtGet, Qt::Key_F4, Qt::AltModifier);
        else if (how == "cancel")
            p.cmdCancel->click();
        else
            p.close();
        QVERIFY(!p.isVisible());
        QCOMPARE(p.Tag, QString());
    });
    program(l.form).goTo().mnuToolsGoTo_Click();
    QCOMPARE(l.form->currentRow(), qint64(20));
}

void TestGoToRecord::afterGoToTheSearchStartsOnTheNewRecord()
{
    Loaded l;
    ui(l.form).txtSearch->setText(QStringLiteral("<Field1>"));
    // Search Next mode is set first, so the check below shows that Go To returns the button to
    // plain Search.
    session(l.form).setSearchMode(SearchMode::SearchNext);
    QCOMPARE(ui(l.form).cmdSearch->text(), QStringLiteral("Search Next"));
    ui(l.form).flxCSV->setFocus();
    l.env.runner.onNextDialog([](QDialog& d) {
        auto& p = static_cast<frmGetFileName&>(d);
        p.txtGet->setText("12");
        p.cmdOK->click();
    });
    program(l.form).goTo().mnuToolsGoTo_Click();
    QCOMPARE(ui(l.form).cmdSearch->text(), QStringLiteral("Search"));
    QCOMPARE(ui(l.form).lblCurrentRecord->text(), QStringLiteral("12"));
    QCOMPARE(ui(l.form).lblTotalRecords->text(), QStringLiteral("/ 50"));
    // The new record is merged at once, with no tip.
    QVERIFY(session(l.form).preview().endsWith(QStringLiteral("?q=r12")));
    QVERIFY(!ui(l.form).txtSearch->hasFocus());
}

void TestGoToRecord::farRecordIsScrolledIntoView()
{
    Loaded l(5000);
    l.env.runner.onNextDialog([](QDialog& d) {
        auto& p = static_cast<frmGetFileName&>(d);
        p.txtGet->setText("4321");
        p.cmdOK->click();
    });
    program(l.form).goTo().mnuToolsGoTo_Click();
    // Record 4321 of 5000 ends as the top row, not merely somewhere on screen.
    QVERIFY(l.form->isRowVisible(4321));
    QCOMPARE(l.form->topRow(), qint64(4321));
}

void TestGoToRecord::goToWithoutDataLeavesTheEmptyTable()
{
    // No data and a hidden menu: Ctrl+G still opens the prompt, which offers 1.
    Loaded l(0, false);
    QString offered;
    l.env.runner.onNextDialog([&offered](QDialog& d) {
        auto& p = static_cast<frmGetFileName&>(d);
        offered = p.txtGet->text();
        p.txtGet->setText("5");
        p.cmdOK->click();
    });
    QTest::keyClick(ui(l.form).flxCSV, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(offered, QStringLiteral("1"));
    // Entering 5 changes nothing: no data is loaded, no record is marked, and the labels stay
    // blank and "/".
    QVERIFY(!session(l.form).dataLoaded());
    QCOMPARE(l.form->table().cellText(1, 1), frmMain::pleaseLoadMessage());
    QCOMPARE(l.form->table().markedRecord(), qint64(0));
    QCOMPARE(ui(l.form).lblCurrentRecord->text(), QString());
    QCOMPARE(ui(l.form).lblTotalRecords->text(), QStringLiteral("/"));
}

void TestGoToRecord::shortcutWorksThroughTheMenu()
{
    Loaded l;
    // The key goes through the menu shortcut, which needs the window to be active.
    QVERIFY(QTest::qWaitForWindowActive(l.form.get()));
    l.env.runner.onNextDialog([](QDialog& d) {
        auto& p = static_cast<frmGetFileName&>(d);
        p.txtGet->setText("9");
        p.cmdOK->click();
    });
    QTest::keyClick(ui(l.form).flxCSV, Qt::Key_G, Qt::ControlModifier);
    QCOMPARE(l.env.runner.dialogs.size(), 1);
    QCOMPARE(l.form->currentRow(), qint64(9));
}

void TestGoToRecord::arrowKeysMoveTheMarkedRecord()
{
    Loaded l(5000);
    ui(l.form).flxCSV->setFocus();
    session(l.form).setSearchMode(SearchMode::SearchNext);
    // Two Down presses from record 1 make record 3 current, and the move also returns the search
    // button from Search Next to Search.
    QTest::keyClick(ui(l.form).flxCSV, Qt::Key_Down);
    QTest::keyClick(ui(l.form).flxCSV, Qt::Key_Down);
    QCOMPARE(l.form->currentRow(), qint64(3));
    QCOMPARE(l.form->table().markedRecord(), qint64(3));
    QCOMPARE(ui(l.form).lblCurrentRecord->text(), QStringLiteral("3"));
    QCOMPARE(ui(l.form).cmdSearch->text(), QStringLiteral("Search"));
    // Ctrl+End marks the last of the 5000 records.
    QTest::keyClick(ui(l.form).flxCSV, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(l.form->table().markedRecord(), qint64(5000));
    QVERIFY(l.form->isRowVisible(5000)); // the user's moves scroll as usual
}

QTEST_MAIN(TestGoToRecord)
#include "test_goto_record.moc"
