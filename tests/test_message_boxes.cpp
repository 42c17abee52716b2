/*
 * Drives the program's message boxes, modal dialogs and tip windows through GuiTestEnv, whose
 * runner takes queued callbacks and records each box and dialog it sees. Each test starts a main
 * window, queues a callback with answerNextBox or onNextDialog, then calls ShowMsgBox, ShowDialog
 * or ShowMsgTip. The callback runs while the window is open, samples state or geometry into locals
 * and closes it. Callbacks are taken in queue order, so a box opened from inside a callback is
 * answered by the next one queued. The tests check the main window's enabled state, its timers,
 * the session's busy flags and depth counters, and the saved tip string.
 */
#include "GuiTestEnv.h"

#include "app/TipFlags.h"
#include "ui/UserDialogs.h"
#include "ui/WindowFlags.h"
#include "ui/frmGetFileName.h"

#include <QAction>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace qv;

namespace {

// Sorting makes the comparison independent of the order the platform style lays the buttons out
// in, so the data rows list button texts alphabetically.
QStringList buttonTexts(QMessageBox& box)
{
    QStringList texts;
    for (QAbstractButton* b : box.buttons())
        texts << b->text();
    texts.sort();
    return texts;
}

// A started main window, no first start.
struct Started {
    // env is declared before form, so it is built first and is destroyed after the window handle.
    GuiTestEnv env;
    ProgramHandle form;
    Started()
    {
        env.notFirstStart();
        form = env.start();
    }
};

// Only passed through to ShowMsgTip as the text of tip 13; no test checks its content.
const QString kTip13 = QStringLiteral("hot key tip");

} // namespace

// Each private slot is one Qt Test function; a slot with a _data twin runs once for each row that
// the twin adds.
class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    void buttonsFollowTheFlags_data();
    void buttonsFollowTheFlags();
    void boxDisablesTheMainWindowAndMarksBusy();
    void nestedBoxesLeaveTheStateToTheOutermost();
    void dialogsPauseTheTimersUntilTheOutermostCloses();
    void timersWithoutTheirTagStayOff();
    void dialogOverAMainWindowOffTheRightEdge();
    void dialogOnTheScreenCentre();
    void dialogAboveATopmostMainWindow();
    void tip13PadsTheFlagsAndCanBeHidden();
    void everyWayOfClosingATipIsOK_data();
    void everyWayOfClosingATipIsOK();
    void tipGeometry();
    void tipGrowsToShowLongText();
    void tipAlwaysHasNoCheckBoxAndIsNeverRemembered();
    void tipsSwitchedOffShowNothing();
    void displayTipMessagesAsksToReset_data();
    void displayTipMessagesAsksToReset();
    void switchingTipsOffSavesAtOnce();
    void isFormLoadedIgnoresCase();
};

// Each row pairs the flags passed to ShowMsgBox with the expected button texts (sorted as
// buttonTexts returns them) and the answer codes of the default and escape buttons, read from each
// button's answerCode property; only the 65536 row expects the stays-on-top hint.
void TestMessageBoxes::buttonsFollowTheFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("defaultCode");
    QTest::addColumn<int>("escapeCode");
    QTest::newRow("OK") << 0 << QStringList{"OK"} << 1 << 1;
    QTest::newRow("OK Cancel") << 1 << QStringList{"Cancel", "OK"} << 1 << 2;
    QTest::newRow("OK Cancel, Cancel default") << 257 << QStringList{"Cancel", "OK"} << 2 << 2;
    QTest::newRow("Yes No, No default") << 260 << QStringList{"&No", "&Yes"} << 7 << 7;
    QTest::newRow("foreground OK") << 65536 << QStringList{"OK"} << 1 << 1;
}

void TestMessageBoxes::buttonsFollowTheFlags()
{
    QFETCH(int, flags);
    QFETCH(QStringList, buttons);
    QFETCH(int, defaultCode);
    QFETCH(int, escapeCode);
    Started s;
    // QCOMPARE returns from the enclosing function on failure, so the checks sit in an immediately
    // called void lambda while the outer callback still returns escapeCode, which ShowMsgBox must
    // then hand back.
    s.env.runner.answerNextBox([&](QMessageBox& box, const MsgBoxRequest&) {
        [&] {
            QCOMPARE(buttonTexts(box), buttons);
            QCOMPARE(box.icon(), QMessageBox::NoIcon);
            QCOMPARE(box.windowTitle(), QStringLiteral(" Quorvel - Search"));
            // The carriage return in the request is shown in the box as a newline.
            QCOMPARE(box.text(), QStringLiteral("line one\nline two"));
            QCOMPARE(box.defaultButton()->property("answerCode").toInt(), defaultCode);
            QCOMPARE(box.escapeButton()->property("answerCode").toInt(), escapeCode);
            QCOMPARE(bool(box.windowFlags() & Qt::WindowStaysOnTopHint), flags == 65536);
        }();
        return escapeCode;
    });
    QCOMPARE(
        s.form.program().dialogs().ShowMsgBox("line one\rline two", flags, " Quorvel - Search"),
        escapeCode);
    // The runner's record holds the text exactly as passed to ShowMsgBox, carriage return
    // included.
    QCOMPARE(s.env.runner.boxes[0].text, QStringLiteral("line one\rline two"));
}

void TestMessageBoxes::boxDisablesTheMainWindowAndMarksBusy()
{
    Started s;
    bool disabledInside = false, busyInside = false;
    s.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        // Sampled inside the callback, the only point at which the box is open.
        disabledInside = !s.form->isEnabled();
        busyInside =
            s.form.session().app.gbooMsgBoxShowing && s.form.session().app.gintMsgBoxDepth == 1;
        return int(vbOK);
    });
    QCOMPARE(s.form.program().dialogs().ShowMsgBox("x", 0, " Quorvel"), int(vbOK));
    QVERIFY(disabledInside);
    QVERIFY(busyInside);
    QVERIFY(s.form->isEnabled());
    QVERIFY(!s.form.session().app.gbooMsgBoxShowing);
    QCOMPARE(s.form.session().app.gintMsgBoxDepth, 0);
}

void TestMessageBoxes::nestedBoxesLeaveTheStateToTheOutermost()
{
    Started s;
    QList<bool> enabled, busy;
    QList<int> depth;
    auto sample = [&] {
        enabled << s.form->isEnabled();
        busy << s.form.session().app.gbooMsgBoxShowing;
        depth << s.form.session().app.gintMsgBoxDepth;
    };
    s.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        sample();
        // A box opened from inside the first callback is answered by the second queued callback;
        // its result is ignored, and the outer call returns the first callback's vbCancel.
        s.form.program().dialogs().ShowMsgBox("inner", 1, " Quorvel"); // answered below
        sample();
        return int(vbCancel);
    });
    s.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        sample();
        return int(vbOK);
    });
    QCOMPARE(s.form.program().dialogs().ShowMsgBox("outer", 1, " Quorvel"), int(vbCancel));
    // Samples run outer, inner, then outer again: depth goes 1, 2, 1 while the window stays
    // disabled and the busy flag stays set. Closing the inner box restores nothing; only the
    // outermost return re-enables the window and clears the flag.
    QCOMPARE(enabled, (QList<bool>{false, false, false}));
    QCOMPARE(busy, (QList<bool>{true, true, true}));
    QCOMPARE(depth, (QList<int>{1, 2, 1}));
    QVERIFY(s.form->isEnabled());
    QVERIFY(!s.form.session().app.gbooMsgBoxShowing);
    QCOMPARE(s.form.session().app.gintMsgBoxDepth, 0);
}

void TestMessageBoxes::dialogsPauseTheTimersUntilTheOutermostCloses()
{
    Started s;
    QList<bool> timers, showing;
    s.env.runner.onNextDialog([&](QDialog& outer) {
        // Both timers are already stopped while the outer dialog is open.
        timers << ui(s.form).tmr1sec->isActive() << ui(s.form).tmr60sec->isActive();
        showing << s.form.session().app.gbooDialogShowing;
        auto inner = std::unique_ptr<DialogForm>(new frmGetFileName(s.form.get()));
        // This inner dialog is closed by the second queued callback, which checks gintDialogDepth
        // is 2; showing therefore collects the outer flag, that depth check, then the flag after
        // the inner dialog closes.
        s.form.program().dialogs().ShowDialog(inner, false, true, false);
        // After the inner dialog closes, the one-second timer is still stopped because the outer
        // dialog is still showing.
        timers << ui(s.form).tmr1sec->isActive();
        showing << s.form.session().app.gbooDialogShowing;
        // The outer dialog is answered last: its text box gets padded text and OK is clicked, and
        // ShowDialog returns it trimmed, " 42 " becoming "42".
        static_cast<frmGetFileName&>(outer).txtGet->setText(" 42 ");
        static_cast<frmGetFileName&>(outer).cmdOK->click();
    });
    s.env.runner.onNextDialog([&](QDialog& inner) {
        showing << (s.form.session().app.gintDialogDepth == 2);
        inner.close();
    });
    std::unique_ptr<DialogForm> form(new frmGetFileName(s.form.get()));
    QCOMPARE(s.form.program().dialogs().ShowDialog(form, false, true, false), QStringLiteral("42"));
    // ShowDialog leaves the passed unique_ptr empty, and afterwards the form no longer counts as
    // loaded.
    QVERIFY(!form);
    QCOMPARE(timers, (QList<bool>{false, false, false}));
    QCOMPARE(showing, (QList<bool>{true, true, true}));
    QVERIFY(ui(s.form).tmr1sec->isActive());
    QVERIFY(ui(s.form).tmr60sec->isActive());
    QVERIFY(!s.form.session().app.gbooDialogShowing);
    QCOMPARE(s.form.session().app.gintDialogDepth, 0);
    QVERIFY(!IsFormLoaded("frmGetFileName"));
}

void TestMessageBoxes::timersWithoutTheirTagStayOff()
{
    Started s;
    // With the one-second timer's tag cleared, closing the dialog restarts only the sixty-second
    // timer.
    s.form->setTimerTag(WindowTimer::OneSecond, false);
    s.env.runner.onNextDialog([](QDialog& d) { d.close(); });
    std::unique_ptr<DialogForm> form(new frmGetFileName(s.form.get()));
    s.form.program().dialogs().ShowDialog(form, false, true, false);
    QVERIFY(!ui(s.form).tmr1sec->isActive());
    QVERIFY(ui(s.form).tmr60sec->isActive());
}

void TestMessageBoxes::dialogOverAMainWindowOffTheRightEdge()
{
    Started s;
    // The divisions by 15 in this test turn twips into pixels, so the window's left edge is 15000
    // / 15 = 1000 pixels.
    s.env.desk.screenWidth = 19200;
    s.env.desk.screenHeight = 14400;
    s.form->move(15000 / 15, 3000 / 15);
    QPoint at;
    s.env.runner.onNextDialog([&](QDialog& d) {
        at = d.pos();
        d.close();
    });
    std::unique_ptr<DialogForm> form(new frmGetFileName(s.form.get()));
    // With the first flag set, y is centred on the main window's outer rectangle, while x is
    // (19200 - 4110) / 15 = 1006 pixels: the screen width less 4110, the same width the centring
    // test below subtracts.
    s.form.program().dialogs().ShowDialog(form, true, false, false);
    const TwipRect main = s.form->hostOuterRect();
    QCOMPARE(at.x(), (19200 - 4110) / 15);
    QCOMPARE(at.y(), px(main.top + (main.height - 1365) / 2));
}

void TestMessageBoxes::dialogOnTheScreenCentre()
{
    Started s;
    QPoint at;
    s.env.runner.onNextDialog([&](QDialog& d) {
        at = d.pos();
        d.close();
    });
    std::unique_ptr<DialogForm> form(new frmGetFileName(s.form.get()));
    // With the second flag set instead, the dialog is centred on the desk. The expected point
    // assumes the environment's desk is 19200 by 14400 twips, as the previous test sets
    // explicitly, giving (19200 - 4110) / 2 = 7545 and (14400 - 1365) / 2 = 6517 twips with
    // integer division.
    s.form.program().dialogs().ShowDialog(form, false, true, false);
    QCOMPARE(at, QPoint(px((19200 - 4110) / 2), px((14400 - 1365) / 2)));
}

void TestMessageBoxes::dialogAboveATopmostMainWindow()
{
    Started s;
    s.form->setHostTopmost(true);
    s.form.session().startup.gbooAlwaysOnTop = false; // the dialog takes it from the window
    bool dialogTopmost = false;
    s.env.runner.onNextDialog([&](QDialog& d) {
        dialogTopmost = IsTopmost(d);
        s.form->setHostTopmost(false); // as a window manager might
        d.close();
    });
    std::unique_ptr<DialogForm> form(new frmGetFileName(s.form.get()));
    s.form.program().dialogs().ShowDialog(form, true, false, false);
    // The dialog is topmost because the window was; gbooAlwaysOnTop is taken from the window; and
    // the window's topmost state is put back after the dialog closes, even though it was cleared
    // while the dialog was open.
    QVERIFY(dialogTopmost);
    QVERIFY(s.form.session().startup.gbooAlwaysOnTop);
    QVERIFY(s.form->hostTopmost());
}

void TestMessageBoxes::tip13PadsTheFlagsAndCanBeHidden()
{
    Started s;
    QString caption;
    // answerTip(true, ...) answers the tip so that it ends up marked hidden, as the string below
    // shows, and captures the caption, which gets " Quorvel - " in front of the title passed.
    s.env.answerTip(true, &caption);
    s.form.program().dialogs().ShowMsgTip(13, kTip13, "TIP", 3600, false, false);
    QCOMPARE(caption, QStringLiteral(" Quorvel - TIP"));
    // Tip n is kept at index n - 1 of gstrTips: after tip 13 is hidden, the string is twelve '1's
    // followed by '0' at index 12.
    QCOMPARE(s.form.session().startup.gstrTips, QString(12, u'1') + u'0');
    // A hidden tip is not shown again, so the runner still holds one dialog.
    s.form.program().dialogs().ShowMsgTip(13, kTip13, "TIP", 3600, false, false);
    QCOMPARE(s.env.runner.dialogs.size(), 1);
    s.env.answerTip(false);
    // Tip 12 is answered without hiding it, so its '1' at index 11 stays and the string is
    // unchanged.
    s.form.program().dialogs().ShowMsgTip(12, "other", "TIP", 3600, false, false);
    QCOMPARE(s.env.runner.dialogs.size(), 2);
    QCOMPARE(s.form.session().startup.gstrTips, QString(12, u'1') + u'0');
}

void TestMessageBoxes::everyWayOfClosingATipIsOK_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("tick");
    // Every row except shift-esc closes the tip, by key or by close(), and each counts as OK.
    QTest::newRow("Esc, ticked") << "esc" << true;
    QTest::newRow("close box, ticked") << "close" << true;
    QTest::newRow("Alt+F4, ticked") << "altf4" << true;
    QTest::newRow("Esc, not ticked") << "esc" << false;
    QTest::newRow("shifted Esc does nothing") << "shift-esc" << true;
}

void TestMessageBoxes::everyWayOfClosingATipIsOK()
{
    QFETCH(QString, how);
    QFETCH(bool, tick);
    Started s;
    bool hidden = false;
    s.env.runner.onNextDialog([&](QDialog& d) {
        auto& tip = static_cast<frmMsgTip&>(d);
        tip.chkStopMsg->setChecked(tick);
        if (how == "esc")
            QTest::keyClick(tip.cmdOK, Qt::Key_Escape);
        else if (how == "shift-esc")
            QTest::keyClick(tip.cmdOK, Qt::Key_Escape, Qt::ShiftModifier);
        else if (how == "altf4")
            QTest::keyClick(tip.cmdOK, Qt::Key_F4, Qt::AltModifier);
        else
            tip.close();
        // Read right after the key press or close, while still inside the callback.
        hidden = !tip.isVisible();
    });
    s.form.program().dialogs().ShowMsgTip(13, kTip13, "TIP", 3600, false, false);
    const bool closes = how != "shift-esc";
    QCOMPARE(hidden, closes);
    // Index 12 holds tip 13. It becomes '0' only when the tip closed with the box ticked, and
    // stays '1' otherwise, shift-esc included, so the string has at least thirteen characters in
    // every row.
    const bool remembered = closes && tick;
    QCOMPARE(s.form.session().startup.gstrTips.at(12), remembered ? u'0' : u'1');
}

void TestMessageBoxes::tipGeometry()
{
    Started s;
    QSize client;
    QRect check, ok, label;
    bool okFocused = false;
    s.env.runner.onNextDialog([&](QDialog& d) {
        auto& tip = static_cast<frmMsgTip&>(d);
        client = tip.size();
        check = tip.chkStopMsg->geometry();
        ok = tip.cmdOK->geometry();
        label = tip.lblTip->geometry();
        okFocused = tip.nextInFocusChain() != nullptr && tip.cmdOK->isDefault();
        tip.cmdOK->click();
    });
    // The tip is asked for at 4200 twips high, and every expected rectangle takes fixed twip
    // offsets from that height: the label gets 4200 - 1800 = 2400 twips, and the check box and OK
    // button sit 1275 and 795 twips above the requested bottom.
    s.form.program().dialogs().ShowMsgTip(14, "tip", "TIP", 4200, false, false);
    // The client area is 90 twips narrower than 6120 and 375 twips shorter than the requested
    // height.
    QCOMPARE(client, QSize(px(6120 - 90), px(4200 - 375)));
    QCOMPARE(label, QRect(px(450), px(420), px(5085), px(4200 - 1800)));
    QCOMPARE(check, QRect(px(1508), px(4200 - 1275), px(3105), px(210)));
    QCOMPARE(ok, QRect(px(2535), px(4200 - 795), px(1050), px(315)));
    QVERIFY(okFocused);
}

void TestMessageBoxes::tipGrowsToShowLongText()
{
    Started s;
    QString text;
    // Twenty-five separate lines are more than the 4200 - 1800 twips the label gets for short text
    // can hold, which forces the label to grow.
    for (int i = 0; i < 25; ++i)
        text += QStringLiteral("A line of tip text that needs its own room.\r");
    QRect label, check, ok;
    int needed = 0;
    s.env.runner.onNextDialog([&](QDialog& d) {
        auto& tip = static_cast<frmMsgTip&>(d);
        label = tip.lblTip->geometry();
        check = tip.chkStopMsg->geometry();
        ok = tip.cmdOK->geometry();
        // heightForWidth at the label's actual width is the height the wrapped text needs; the
        // label must be at least that tall.
        needed = tip.lblTip->heightForWidth(label.width());
        tip.cmdOK->click();
    });
    s.form.program().dialogs().ShowMsgTip(14, text, "TIP", 4200, false, false);
    QVERIFY2(label.height() >= needed,
             qPrintable(QStringLiteral("%1 < %2").arg(label.height()).arg(needed)));
    QVERIFY(label.height() > px(4200 - 1800));
    // The controls below the text move down with it.
    QVERIFY(check.top() >= label.bottom());
    QVERIFY(ok.top() > check.top());
}

void TestMessageBoxes::tipAlwaysHasNoCheckBoxAndIsNeverRemembered()
{
    Started s;
    // A one-character tip string shows that TIP_ALWAYS neither pads nor marks it.
    s.form.session().startup.gstrTips = QStringLiteral("1");
    int height = 0;
    bool checkVisible = true;
    s.env.runner.onNextDialog([&](QDialog& d) {
        auto& tip = static_cast<frmMsgTip&>(d);
        height = tip.height();
        checkVisible = tip.chkStopMsg->isVisible();
        tip.chkStopMsg->setChecked(true); // even if it were ticked
        tip.cmdOK->click();
    });
    s.form.program().dialogs().ShowMsgTip(TIP_ALWAYS, "welcome", QString(), 7400, false, false);
    QVERIFY(!checkVisible);
    // Without the check box the tip is 255 twips shorter than the 7400 - 375 a tip with one would
    // get, as tipGeometry's 4200 - 375 shows.
    QCOMPARE(height, px(7400 - 375 - 255));
    QCOMPARE(s.form.session().startup.gstrTips, QStringLiteral("1"));
}

void TestMessageBoxes::tipsSwitchedOffShowNothing()
{
    Started s;
    // With tips switched off, neither a numbered tip nor TIP_ALWAYS opens a dialog.
    s.form.session().startup.gbooDisplayTips = false;
    s.form.program().dialogs().ShowMsgTip(13, kTip13, "TIP", 3600, false, false);
    s.form.program().dialogs().ShowMsgTip(TIP_ALWAYS, "welcome", QString(), 7400, false, false);
    QVERIFY(s.env.runner.dialogs.isEmpty());
    // The string ends as thirteen '1's, so no tip is marked hidden even though tip 13 was asked
    // for.
    QCOMPARE(s.form.session().startup.gstrTips, QString(13, u'1'));
}

void TestMessageBoxes::displayTipMessagesAsksToReset_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("tipsAfter");
    // Yes clears the saved Tips value to empty, so no tip counts as hidden any more; No keeps
    // "1101", where only index 2, tip 3, is hidden.
    QTest::newRow("Yes resets every tip") << int(vbYes) << QString();
    QTest::newRow("No keeps them") << int(vbNo) << QStringLiteral("1101");
}

void TestMessageBoxes::displayTipMessagesAsksToReset()
{
    QFETCH(int, answer);
    QFETCH(QString, tipsAfter);
    // Builds its own environment rather than using Started, because the startup settings have to
    // be in place before start.
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("DisplayTips", "False");
    env.setStartup("Tips", "1101");
    auto form = env.start();
    // The menu item turns tips on, which asks one question with flags 260, the flags of the Yes
    // No, No default row in buttonsFollowTheFlags.
    env.runner.answerNextBox(answer);
    ui(form).mnuHelpDisplayTips->trigger();
    QCOMPARE(env.runner.boxes.size(), 1);
    QCOMPARE(env.runner.boxes[0].text,
             QStringLiteral("Tip Messages are now set to be displayed.\r\rDo you want to Reset Tip "
                            "Messages (show all messages that you have previously chosen not to "
                            "show) ?"));
    QCOMPARE(env.runner.boxes[0].flags, 260);
    QCOMPARE(env.runner.boxes[0].title, QStringLiteral(" Quorvel"));
    // Either answer leaves tips on, the menu item ticked and DisplayTips saved as True.
    QVERIFY(form.session().startup.gbooDisplayTips);
    QVERIFY(ui(form).mnuHelpDisplayTips->isChecked());
    QCOMPARE(env.startup("DisplayTips"), QStringLiteral("True"));
    QCOMPARE(env.startup("Tips"), tipsAfter);
}

void TestMessageBoxes::switchingTipsOffSavesAtOnce()
{
    Started s;
    // Tips start on here, so the menu item turns them off without asking and saves DisplayTips as
    // False at once.
    ui(s.form).mnuHelpDisplayTips->trigger();
    QVERIFY(s.env.runner.boxes.isEmpty());
    QVERIFY(!s.form.session().startup.gbooDisplayTips);
    QCOMPARE(s.env.startup("DisplayTips"), QStringLiteral("False"));
}

void TestMessageBoxes::isFormLoadedIgnoresCase()
{
    Started s;
    bool inside = false;
    s.env.runner.onNextDialog([&](QDialog& d) {
        // Both spellings match the tip form while it is open.
        inside = IsFormLoaded("FRMMSGTIP") && IsFormLoaded("frmmsgtip");
        d.close();
    });
    s.form.program().dialogs().ShowMsgTip(13, kTip13, "TIP", 3600, false, false);
    QVERIFY(inside);
    // Once the tip is closed its form is no longer loaded; the main form matches an upper-case
    // name, and a form never opened does not match.
    QVERIFY(!IsFormLoaded("frmMsgTip"));
    QVERIFY(IsFormLoaded("FRMMAIN"));
    QVERIFY(!IsFormLoaded("frmOptions"));
}

// QTEST_MAIN creates the application object these widget tests need; the moc include supplies the
// Q_OBJECT code for a class declared in a .cpp file.
QTEST_MAIN(TestMessageBoxes)
#include "test_message_boxes.moc"
