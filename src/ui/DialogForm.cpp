/*
 * Sizes the program's dialogs in twips using the classic frame metrics, and shrinks caption fonts
 * until they fit. setClientSizeTwips adds the frame sizes and passes the result to
 * setOuterSizeTwips, which records the outer size and fixes the widget at the client size in
 * pixels. ShrinkFontToFit lowers a widget's font step by step until its text fits.
 */
#include "ui/DialogForm.h"

#include "platform/DesktopInfo.h"

#include <QFontMetrics>

namespace qv {

DialogForm::DialogForm(QWidget* owner, const QString& name)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                         Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(name);
    // The dialog is kept after it closes, so the caller can still read Tag once it has hidden.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void DialogForm::setOuterSizeTwips(int width, int height, bool caption)
{
    m_outerWidth = width;
    m_outerHeight = height;
    // Dialogs are laid out with the classic frame sizes, so that their
    // designed sizes mean the same on every desktop.
    const FrameMetrics m;
    const int clientWidth = width - GetFrameWidth(m, true, false);
    const int clientHeight = height - GetFrameHeight(m, true, false, caption, false);
    // The fixed size is the client area only, while the stored outer twips serve for centring.
    setFixedSize(px(clientWidth), px(clientHeight));
}

void DialogForm::setClientSizeTwips(int width, int height)
{
    const FrameMetrics m;
    setOuterSizeTwips(width + GetFrameWidth(m, true, false),
                      height + GetFrameHeight(m, true, false, true, false));
}

void ShrinkFontToFit(QWidget* w, const QString& text, int extra, double smallestPoints)
{
    QFont font = w->font();
    const QString shown = QString(text).remove(u'&'); // mnemonic marks take no room
    auto fits = [&] {
        return QFontMetrics(font).horizontalAdvance(shown) + extra <= w->width();
    };
    // The font shrinks in quarter-point steps and never goes below smallestPoints; a size of 8.25
    // can shrink to 7.0 in at most five steps.
    while (!fits() && font.pointSizeF() - 0.25 >= smallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    if (font != w->font())
        w->setFont(font);
}

} // namespace qv
