#pragma once

#include "app/WindowGeometry.h"

#include <QDialog>
#include <QFont>

namespace qv {

// A dialog of the program: fixed border, no minimise or maximise button, no
// task-bar entry. It finishes by putting its answer into `Tag` and hiding.
class DialogForm : public QDialog {
    Q_OBJECT
public:
    explicit DialogForm(QWidget* owner, const QString& name);

    QString Tag;

    // The outer size in twips, and the client size that follows from it
    // (with or without a title bar).
    void setOuterSizeTwips(int width, int height, bool caption = true);
    // The same from the client size, for a window with a title bar.
    void setClientSizeTwips(int width, int height);
    int outerWidthTwips() const { return m_outerWidth; }
    int outerHeightTwips() const { return m_outerHeight; }

protected:
    int m_outerWidth = 0;
    int m_outerHeight = 0;
};

// Twips and pixels, at 15 twips to a pixel.
inline int px(qint64 twips)
{
    return int(twips >= 0 ? (twips + 7) / 15 : -((-twips + 7) / 15));
}
inline qint64 twips(int pixels)
{
    return qint64(pixels) * 15;
}

// The desktop's sans-serif font at a designed point size: it stands for the
// design's "MS Sans Serif" and "Arial".
inline QFont SansFont(double points, bool bold = false)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The desktop's sans-serif font runs wider than the design's: a caption that
// would be cut at its designed width gets a smaller size of its font, down
// to `smallestPoints`, so that it shows whole. `extra` is the room the
// control needs beside the text (a check box's box).
void ShrinkFontToFit(QWidget* w, const QString& text, int extra = 0, double smallestPoints = 7.0);

// Places a control by its designed position and size in twips.
inline void placeTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(px(left), px(top), px(width), px(height));
}

} // namespace qv
