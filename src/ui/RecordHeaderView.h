#pragma once

#include <QHeaderView>

namespace qv {

// A grid header that paints each section in the colour the model gives it
// (the red current record, the yellow used fields). The vertical one, the
// record-number column, can be made wider or narrower by dragging its right
// edge, like any other column.
class RecordHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit RecordHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The width of the record-number column, in pixels.
    void setColumnWidth(int width);

signals:
    void columnWidthDragged(int width);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool nearRightEdge(int x) const;
    bool m_dragging = false;
};

} // namespace qv
