#include "ui/UserDialogs.h"

#include "app/AppGlobals.h"
#include "app/TipFlags.h"
#include "ui/Desktop.h"
#include "ui/ModalRunner.h"
#include "ui/WindowFlags.h"
#include "ui/frmMsgTip.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

namespace qv {

namespace {

DialogHost* g_host = nullptr;

QPushButton* addButton(QMessageBox& box, const QString& caption, QMessageBox::ButtonRole role,
                       int code)
{
    QPushButton* button = box.addButton(caption, role);
    button->setProperty("answerCode", code);
    return button;
}

} // namespace

void setDialogHost(DialogHost* host)
{
    g_host = host;
}

DialogHost* dialogHost()
{
    return g_host;
}

QString DisplayText(const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(u'\r', u'\n');
    return shown;
}

int ShowMsgBox(const QString& text, int flags, const QString& title)
{
    AppGlobals& globals = g();
    QWidget* main = g_host ? g_host->hostWidget() : nullptr;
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
    if (main && main->isVisible()) { // over the main window, as an owned box would be
        box.adjustSize();
        box.move(main->frameGeometry().center() - box.rect().center());
    }

    const int answer = ModalRunner::instance().runMessageBox(box, {text, flags, title});

    if (globals.gintMsgBoxDepth == 1) {
        if (main)
            main->setEnabled(true);
        globals.gbooMsgBoxShowing = false;
    }
    --globals.gintMsgBoxDepth;
    return answer;
}

QString ShowDialog(std::unique_ptr<DialogForm>& form, bool centerOverMain, bool centerOnScreen,
                   bool topmost)
{
    AppGlobals& globals = g();
    if (IsFormLoaded(QStringLiteral("frmMsgBox2"))) {
        // The splash closes when a dialog opens.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmMsgBox2") && w->windowTitle().isEmpty())
                w->deleteLater();
    }

    ++globals.gintDialogDepth;
    if (globals.gintDialogDepth == 1) {
        globals.gbooDialogShowing = true;
        if (g_host) {
            g_host->udmTimersEnabled(false);
            globals.gbooAlwaysOnTop = g_host->hostTopmost();
        }
    }
    if (globals.gbooAlwaysOnTop || topmost)
        SetTopmost(*form, true);

    DesktopInfo& info = desktop();
    const int sw = info.screenWidthTwips();
    const int sh = info.screenHeightTwips();
    if (centerOverMain && g_host) {
        const TwipRect r = CenterOverWindow(g_host->hostOuterRect(), form->outerWidthTwips(),
                                            form->outerHeightTwips(), sw, sh);
        form->move(px(r.left), px(r.top));
    }
    if (centerOnScreen) {
        const TwipRect r =
            CenterOnScreen(form->outerWidthTwips(), form->outerHeightTwips(), sw, sh);
        form->move(px(r.left), px(r.top));
    }

    ModalRunner::instance().runDialog(*form);

    const QString tag = form->Tag;
    form.reset();

    if (globals.gintDialogDepth == 1) {
        if (g_host) {
            if (globals.gbooAlwaysOnTop)
                g_host->setHostTopmost(true);
            g_host->udmTimersEnabled(true);
        }
        globals.gbooDialogShowing = false;
    }
    --globals.gintDialogDepth;
    return tag;
}

void ShowMsgTip(int tipNumber, const QString& text, const QString& titleArgument, int boxHeight,
                bool centerOnScreen, bool topmost)
{
    AppGlobals& globals = g();
    bool show = true;
    if (tipNumber != TIP_ALWAYS)
        show = TipFlag(globals.gstrTips, tipNumber, QStringLiteral("GET"), true, false);
    if (!globals.gbooDisplayTips || !show)
        return;

    std::unique_ptr<DialogForm> form =
        std::make_unique<frmMsgTip>(g_host ? g_host->hostWidget() : nullptr, tipNumber, text,
                                    TipCaption(globals.gstrAppTitle, titleArgument), boxHeight);
    const QString answer = ShowDialog(form, !centerOnScreen, centerOnScreen, topmost);
    if (tipNumber != TIP_ALWAYS && answer == QLatin1String("NO_SHOW"))
        TipFlag(globals.gstrTips, tipNumber, QStringLiteral("SET"), true, false);
}

bool IsFormLoaded(const QString& name)
{
    const QString wanted = name.toUpper();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().toUpper() == wanted)
            return true;
    return false;
}

} // namespace qv
