/*
 * Builds the tip box and grows it when the wrapped tip needs more height than the designed
 * geometry gives. The box is coloured like a system tooltip. ComputeTipGeometry supplies every
 * position and is called again with the grown height, so the label, the button and the check box
 * stay consistent. Every way of closing runs cmdOK_Click, which records a ticked "do not show" box
 * as NO_SHOW in Tag and hides the form.
 */
#include "ui/frmMsgTip.h"

#include "app/TipFlags.h"
#include "platform/DesktopInfo.h"
#include "ui/UserDialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>

namespace qv {

namespace {

// Label width in twips; the height measurement and the final placement both use it, so the
// measured wrapping matches the wrapping shown.
constexpr int kTipLabelWidth = 5085;

} // namespace

frmMsgTip::frmMsgTip(QWidget* owner, int tipNumber, const QString& text, const QString& caption,
                     int boxHeight)
    : DialogForm(owner, QStringLiteral("frmMsgTip"))
{
    setWindowTitle(caption);
    // The label is made first: the box grows when the desktop's font needs
    // more room for the text than the designed height gives.
    lblTip = new QLabel(DisplayText(text), this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    lblTip->setWordWrap(true);
    lblTip->setTextFormat(Qt::PlainText);
    lblTip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    TipGeometry geo = ComputeTipGeometry(tipNumber, boxHeight, FrameMetrics());
    // heightForWidth gives pixels at that width; it is multiplied by 15 to compare with the twips
    // of the geometry.
    const int neededTwips = lblTip->heightForWidth(px(kTipLabelWidth)) * 15;
    if (neededTwips > geo.labelHeight) {
        // Example: box 2000, label 900, needed 1200 gives 2300. That height is capped by the
        // available height of the owner's screen, or of the primary screen, in the same scale.
        int grown = boxHeight + neededTwips - geo.labelHeight;
        if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
            grown = qMin(grown, screen->availableGeometry().height() * 15);
        // qMax keeps the designed height when the screen cap falls below it.
        geo = ComputeTipGeometry(tipNumber, qMax(boxHeight, grown), FrameMetrics());
    }

    // The system's tooltip colours, for the form and every control on it.
    QPalette tips = palette();
    const QPalette source = QToolTip::palette();
    tips.setColor(QPalette::Window, source.color(QPalette::ToolTipBase));
    tips.setColor(QPalette::WindowText, source.color(QPalette::ToolTipText));
    tips.setColor(QPalette::Base, source.color(QPalette::ToolTipBase));
    tips.setColor(QPalette::Text, source.color(QPalette::ToolTipText));
    // Set on the form, whose children take these colour roles from it.
    setPalette(tips);
    setAutoFillBackground(true);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    placeTwips(cmdOK, 2535, geo.okTop, 1050, 315);

    chkStopMsg = new QCheckBox(QStringLiteral("&In the future, do not show this message"), this);
    chkStopMsg->setObjectName(QStringLiteral("chkStopMsg"));
    placeTwips(chkStopMsg, 1508, geo.checkTop, 3105, kTipCheckHeight);
    // Whether the check box shows is decided by the geometry.
    chkStopMsg->setVisible(geo.checkVisible);

    // Placed last, with the possibly grown label height.
    placeTwips(lblTip, 450, 420, kTipLabelWidth, geo.labelHeight);

    // OK comes before the check box in the tab order, whatever the order of creation.
    setTabOrder(cmdOK, chkStopMsg);
    setOuterSizeTwips(geo.windowWidth, geo.windowHeight);
    connect(cmdOK, &QPushButton::clicked, this, &frmMsgTip::cmdOK_Click);
}

void frmMsgTip::cmdOK_Click()
{
    // Only a ticked box writes Tag; an unticked one leaves Tag as it was, so an earlier NO_SHOW is
    // not cleared.
    if (chkStopMsg->isChecked())
        Tag = QStringLiteral("NO_SHOW");
    hide();
}

void frmMsgTip::keyPressEvent(QKeyEvent* event)
{
    const bool noModifier =
        (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
        Qt::NoModifier;
    // Escape allows no Shift, Ctrl or Alt; Alt+F4 compares the full modifier set, so any extra bit
    // stops that match.
    if ((event->key() == Qt::Key_Escape && noModifier) ||
        (event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier)) {
        event->accept();
        cmdOK_Click();
        return;
    }
    DialogForm::keyPressEvent(event);
}

void frmMsgTip::closeEvent(QCloseEvent* event)
{
    // A window close counts as OK, so a ticked box is still recorded.
    cmdOK_Click();
    event->accept();
}

void frmMsgTip::reject()
{
    cmdOK_Click();
}

} // namespace qv
