/*
 * Paints grid header sections from the model's header roles and, for the vertical header only,
 * lets the user change the header's own width by dragging its right edge. A left press inside the
 * grip band sets m_dragging. Each later move sets the fixed width from the pointer's x. The
 * release clears the flag and emits columnWidthDragged with the final width. Presses, moves and
 * releases outside a drag go to QHeaderView as usual.
 */
#include "ui/RecordHeaderView.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

namespace {

// Half-width in pixels of the grip band around the right edge; with width 40, any x from 36 to 44
// counts as near the edge.
constexpr int kGrip = 4;
// Smallest width a drag can set, so the column cannot be dragged down to nothing.
constexpr int kMinimumWidth = 4;

} // namespace

RecordHeaderView::RecordHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    // Without tracking, moves arrive only while a button is held, so the resize cursor could not
    // appear on hover.
    if (orientation == Qt::Vertical)
        viewport()->setMouseTracking(true);
}

void RecordHeaderView::setColumnWidth(int width)
{
    // Setting minimum and maximum together means the layout cannot override the chosen width;
    // negative values become 0.
    setFixedWidth(qMax(0, width));
}

void RecordHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid() || !model())
        return;
    const QVariant background =
        model()->headerData(logicalIndex, orientation(), Qt::BackgroundRole);
    const QVariant text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole);
    const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    const QVariant align = model()->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole);

    painter->save();
    // Falls back to the button colour when the model gives no background, so unmarked sections
    // look like plain headers.
    painter->fillRect(rect, background.isValid() ? background.value<QColor>()
                                                 : palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    if (font.isValid())
        painter->setFont(font.value<QFont>());
    painter->setPen(palette().color(QPalette::ButtonText));
    // The alignment role carries its flags as an int; with none given, the text is centred.
    const int flags = align.isValid() ? align.toInt() : int(Qt::AlignCenter);
    // Insets of 2 px on the left and 3 px on the right keep the text clear of the edge lines drawn
    // above.
    painter->drawText(rect.adjusted(2, 0, -3, 0), flags, text.toString());
    painter->restore();
}

bool RecordHeaderView::nearRightEdge(int x) const
{
    return orientation() == Qt::Vertical && x >= width() - kGrip && x <= width() + kGrip;
}

void RecordHeaderView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && nearRightEdge(event->position().toPoint().x())) {
        m_dragging = true;
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void RecordHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->position().toPoint().x();
    if (m_dragging) {
        // While dragging, the width follows the pointer's x directly, floored at kMinimumWidth; x
        // = 1 gives width 4.
        setColumnWidth(qMax(kMinimumWidth, x));
        event->accept();
        return;
    }
    if (orientation() == Qt::Vertical) {
        if (nearRightEdge(x))
            setCursor(Qt::SplitHCursor);
        else
            unsetCursor();
    }
    QHeaderView::mouseMoveEvent(event);
}

void RecordHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging) {
        m_dragging = false;
        // Listeners get the final width once per drag, not on every move.
        emit columnWidthDragged(width());
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

} // namespace qv
