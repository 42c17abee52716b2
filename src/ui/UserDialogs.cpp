/*
 * Shows message boxes, dialogs and tips modally, and keeps the session's nesting counters and busy
 * flags in step with them. ShowMsgTip checks the tip settings and passes a tip form to ShowDialog.
 * ShowDialog places a caller-owned form, runs it, and returns its Tag after destroying the form.
 * ShowMsgBox and ShowDialog each raise a depth counter on entry and lower it on exit. Only depth 1
 * touches the main window, its timers or the busy flags, so nested calls must unwind in order.
 */
#include "ui/UserDialogs.h"

#include "app/Session.h"
#include "app/TipFlags.h"
#include "platform/Platform.h"
#include "ui/WindowFlags.h"
#include "ui/frmMsgTip.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace qv {

namespace {

// Stores the answer code on the button as the dynamic property "answerCode", so the button alone
// carries its code.
QPushButton* addButton(QMessageBox& box, const QString& caption, QMessageBox::ButtonRole role,
                       int code)
{
    QPushButton* button = box.addButton(caption, role);
    button->setProperty("answerCode", code);
    return button;
}

} // namespace

UserDialogs::UserDialogs(Session& session, Platform& platform)
    : m_session(session), m_platform(platform)
{
}

// CR-LF is replaced before a lone CR, because the other order would turn each pair into two
// breaks: "a\r\nb\rc" gives "a\nb\nc".
QString DisplayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

int UserDialogs::ShowMsgBox(const QString& text, int flags, const QString& title)
{
    AppGlobals& globals = m_session.app;
    QWidget* main = m_host ? m_host->hostWidget() : nullptr;
    // Only the outermost box disables the main window and sets the busy flag; a box opened inside
    // another leaves both as they are.
    ++globals.gintMsgBoxDepth;
    if (globals.gintMsgBoxDepth == 1) {
        globals.gbooMsgBoxShowing = true;
        if (main)
            main->setEnabled(false);
    }

    // No parent: a box owned by the disabled main window would be disabled too.
    QMessageBox box;
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(title);
    box.setText(DisplayText(text));
    box.setTextFormat(Qt::PlainText);
    // The low four bits pick the buttons. Example: vbYesNo | vbDefaultButton2 = 260 gives buttons
    // 4 with No as the default. Any value other than 1 or 4, vbOKOnly included, gets a lone OK,
    // which is also the escape button.
    const int buttons = flags & 0xF;
    const bool second = (flags & vbDefaultButton2) != 0;
    if (buttons == vbOKCancel) {
        QPushButton* ok = addButton(box, QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK);
        QPushButton* cancel =
            addButton(box, QStringLiteral("Cancel"), QMessageBox::RejectRole, vbCancel);
        box.setDefaultButton(second ? cancel : ok);
        box.setEscapeButton(cancel);
    } else if (buttons == vbYesNo) {
        QPushButton* yes = addButton(box, QStringLiteral("&Yes"), QMessageBox::YesRole, vbYes);
        QPushButton* no = addButton(box, QStringLiteral("&No"), QMessageBox::NoRole, vbNo);
        box.setDefaultButton(second ? no : yes);
        box.setEscapeButton(no);
    } else {
        QPushButton* ok = addButton(box, QStringLiteral("OK"), QMessageBox::AcceptRole, vbOK);
        box.setDefaultButton(ok);
        box.setEscapeButton(ok);
    }
    if (flags & vbSetForeground)
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The box has no parent, so it is centred by hand; adjustSize runs first so that rect() holds
    // the final size.
    if (main && main->isVisible()) { // over the main window, as an owned box would be
        box.adjustSize();
        box.move(main->frameGeometry().center() - box.rect().center());
    }

    const int answer = m_platform.modals.runMessageBox(box, {text, flags, title});

    if (globals.gintMsgBoxDepth == 1) {
        if (main)
            main->setEnabled(true);
        globals.gbooMsgBoxShowing = false;
    }
    --globals.gintMsgBoxDepth;
    return answer;
}

QString UserDialogs::ShowDialog(std::unique_ptr<DialogForm>& form, bool centerOverMain,
                                bool centerOnScreen, bool topmost)
{
    AppGlobals& globals = m_session.app;
    bool& alwaysOnTop = m_session.startup.gbooAlwaysOnTop;
    // Only untitled windows named frmMsgBox2 are removed, through deleteLater; a titled one stays
    // open.
    if (IsFormLoaded(QStringLiteral("frmMsgBox2"))) {
        // The splash closes when a dialog opens.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmMsgBox2") && w->windowTitle().isEmpty())
                w->deleteLater();
    }

    ++globals.gintDialogDepth;
    // The outermost dialog pauses the main window's timers and copies its current topmost state
    // into gbooAlwaysOnTop, which the exit path reads again.
    if (globals.gintDialogDepth == 1) {
        globals.gbooDialogShowing = true;
        if (m_host) {
            m_host->udmTimersEnabled(false);
            alwaysOnTop = m_host->hostTopmost();
        }
    }
    if (alwaysOnTop || topmost)
        SetTopmost(*form, true);

    DesktopInfo& info = m_platform.desktop;
    const int sw = info.screenWidthTwips();
    const int sh = info.screenHeightTwips();
    // Both placements may run; centerOnScreen moves the form last, so it wins when both are asked.
    if (centerOverMain && m_host) {
        const TwipRect r = CenterOverWindow(m_host->hostOuterRect(), form->outerWidthTwips(),
                                            form->outerHeightTwips(), sw, sh);
        form->move(px(r.left), px(r.top));
    }
    if (centerOnScreen) {
        const TwipRect r =
            CenterOnScreen(form->outerWidthTwips(), form->outerHeightTwips(), sw, sh);
        form->move(px(r.left), px(r.top));
    }

    m_platform.modals.runDialog(*form);

    // Tag is read before reset destroys the form; the caller's pointer is null afterwards.
    const QString tag = form->Tag;
    form.reset();

    if (globals.gintDialogDepth == 1) {
        if (m_host) {
            // On leaving the outermost dialog, the main window is made topmost again if it was on
            // entry.
            if (alwaysOnTop)
                m_host->setHostTopmost(true);
            m_host->udmTimersEnabled(true);
        }
        globals.gbooDialogShowing = false;
    }
    --globals.gintDialogDepth;
    return tag;
}

void UserDialogs::ShowMsgTip(int tipNumber, const QString& text, const QString& titleArgument,
                             int boxHeight, bool centerOnScreen, bool topmost)
{
    StartupSettings& startup = m_session.startup;
    bool show = true;
    // TIP_ALWAYS skips the per-tip flag in gstrTips, but any tip is still suppressed while
    // gbooDisplayTips is off.
    if (tipNumber != TIP_ALWAYS)
        show = TipFlag(startup.gstrTips, tipNumber, QStringLiteral("GET"), true, false);
    if (!startup.gbooDisplayTips || !show)
        return;

    std::unique_ptr<DialogForm> form = std::make_unique<frmMsgTip>(
        m_host ? m_host->hostWidget() : nullptr, tipNumber, text,
        TipCaption(m_session.app.gstrAppTitle, titleArgument), boxHeight);
    // The tip is centred over the main window unless centerOnScreen is asked.
    const QString answer = ShowDialog(form, !centerOnScreen, centerOnScreen, topmost);
    // A "NO_SHOW" answer sets this tip's flag, so later calls with the same number return early.
    if (tipNumber != TIP_ALWAYS && answer == QLatin1String("NO_SHOW"))
        TipFlag(startup.gstrTips, tipNumber, QStringLiteral("SET"), true, false);
}

bool IsFormLoaded(const QString& name)
{
    // Both names are upper-cased, so the match ignores case.
    const QString wanted = name.toUpper();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().toUpper() == wanted)
            return true;
    return false;
}

} // namespace qv
