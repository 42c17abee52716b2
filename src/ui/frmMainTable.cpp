// The record table: the grid's cursor, the empty and loaded states, the
// record marks and the status labels.
#include "ui/frmMain.h"

#include "app/Session.h"
#include "data/ColumnWidths.h"
#include "merge/SearchBoxRules.h"
#include "ui/RecordHeaderView.h"
#include "ui/RecordTableModel.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace qv {

qint64 frmMain::rowCount() const
{
    // The counts include a fixed row and column at index 0. Records therefore run from 1 to
    // rowCount()-1, and model rows sit one lower than these numbers.
    return m_model->gridRows();
}

qint64 frmMain::colCount() const
{
    return m_model->gridCols();
}

qint64 frmMain::currentRow() const
{
    const QModelIndex current = flxCSV->currentIndex();
    // With no current cell, this reports row 1, the first record.
    return current.isValid() ? qint64(current.row()) + 1 : 1;
}

qint64 frmMain::currentCol() const
{
    const QModelIndex current = flxCSV->currentIndex();
    return current.isValid() ? qint64(current.column()) + 1 : 1;
}

void frmMain::setCurrentCell(qint64 row, qint64 col)
{
    // Keeps the cursor on a record; with rowCount() of 11 (10 records), row 25 becomes 10 and row
    // 0 becomes 1.
    row = std::clamp<qint64>(row, 1, rowCount() - 1);
    col = std::clamp<qint64>(col, 1, colCount() - 1);
    const bool wasProgramMove = m_programMove;
    const bool autoScroll = flxCSV->hasAutoScroll();
    // The program's own moves scroll only where the callers say so.
    m_programMove = true;
    flxCSV->setAutoScroll(false);
    flxCSV->selectionModel()->setCurrentIndex(m_model->index(int(row - 1), int(col - 1)),
                                              QItemSelectionModel::ClearAndSelect);
    flxCSV->setAutoScroll(autoScroll);
    m_programMove = wasProgramMove;
}

int frmMain::columnWidthTwips(qint64 col) const
{
    // Column 0 is the row-header view; the others map to grid column col-1.
    if (col == 0)
        return int(twips(flxRowHeader->width()));
    return int(twips(flxCSV->columnWidth(int(col - 1))));
}

void frmMain::setColumnWidthTwips(qint64 col, int width)
{
    // Widths for columns outside 0..colCount()-1 are ignored.
    if (col == 0)
        flxRowHeader->setColumnWidth(px(width));
    else if (col >= 1 && col < colCount())
        flxCSV->setColumnWidth(int(col - 1), px(width));
}

bool frmMain::isRowVisible(qint64 row) const
{
    // A row counts as visible only when its whole height lies inside the viewport; a row above the
    // top has a negative y.
    const int y = flxCSV->rowViewportPosition(int(row - 1));
    return y >= 0 && y + flxCSV->rowHeight(int(row - 1)) <= flxCSV->viewport()->height();
}

void frmMain::setTopRow(qint64 row)
{
    // Like setLeftCol, this treats the scroll value as a row index.
    flxCSV->verticalScrollBar()->setValue(int(row - 1));
}

qint64 frmMain::topRow() const
{
    // rowAt returns -1 when no row is at the top, which gives 0 here.
    return qint64(flxCSV->rowAt(0)) + 1;
}

bool frmMain::isColVisible(qint64 col) const
{
    const int c = int(col - 1);
    if (c < 0 || c >= m_model->columnCount() || flxCSV->isColumnHidden(c))
        return false;
    const int x = flxCSV->columnViewportPosition(c);
    const int width = flxCSV->viewport()->width();
    // A column wider than the grid counts as shown when it starts at the left.
    return x >= 0 && x < width && (x + flxCSV->columnWidth(c) <= width || x == 0);
}

void frmMain::setLeftCol(qint64 col)
{
    // The grid scrolls by whole columns: the scroll value is the left column.
    flxCSV->horizontalScrollBar()->setValue(int(col - 1));
}

void frmMain::scrollIntoView(qint64 col, qint64 row)
{
    // Each axis scrolls only if its target is hidden, and then the target becomes the left column
    // or the top row.
    if (!isColVisible(col))
        setLeftCol(col);
    if (!isRowVisible(row))
        setTopRow(row);
}

void frmMain::setMenuItemsForData(bool loaded)
{
    mnuToolsInsertFieldKeyword->setEnabled(loaded);
    mnuToolsInsertFieldWYSIWYG->setEnabled(loaded);
    mnuToolsInsertFieldURL->setEnabled(loaded);
    mnuToolsGoTo->setEnabled(loaded);
    mnuToolsSearchBatch->setEnabled(loaded);
}

void frmMain::ResetRecordTable(const QString& message)
{
    // The model is reset first, so the width and cursor calls below clamp against the empty
    // table's counts.
    m_model->reset(message);
    setColumnWidthTwips(0, kRecordNumberColumnTwips);
    setColumnWidthTwips(1, kEmptyTableColumnTwips);
    setCurrentCell(1, 1);
    setMenuItemsForData(false);
    lblCurrentRecord->setText(QString());
    lblTotalRecords->setText(QStringLiteral("/"));
    txtSearch->clear();
    // The session goes back to plain search mode with no WYSIWYG and no data, before the status is
    // redrawn from it.
    m_session.setSearchMode(SearchMode::Search);
    m_session.setWysiwyg(false);
    m_session.setDataLoaded(false);
    RefreshSearchStatus();
    setWindowTitle(m_session.app.gstrAppName);
}

void frmMain::showLoadedTable(const QString& fileName)
{
    // The file name goes into the title only once the session reports data loaded.
    if (m_session.dataLoaded())
        setWindowTitle(m_session.app.gstrAppName + QStringLiteral(" - ") + fileName);
}

void frmMain::setGridVisible(bool visible)
{
    flxCSV->setVisible(visible);
}

void frmMain::MarkUsedFieldHeaders(qint64 column, qint64 row, bool scroll)
{
    if (!m_session.dataLoaded())
        return;
    // The set holds the field numbers that the search text refers to. Sorting them makes the
    // scroll below visit them from low to high.
    const QSet<qint64> used = usedFieldHeaders(txtSearch->text(), m_session.mergeFieldCount());
    const qint64 fields = m_session.mergeFieldCount();
    QList<qint64> inOrder = used.values();
    std::sort(inOrder.begin(), inOrder.end());

    qint64 restoreColumn = column;
    for (qint64 n : inOrder) {
        // Only a header that has just become used brings its column into view.
        if (scroll && !m_model->headerUsed(n) && !isColVisible(n)) {
            setLeftCol(n);
            restoreColumn = n;
        }
        m_model->setHeaderUsed(n, true);
    }
    // Any field that the text no longer names loses its mark.
    for (qint64 n = 1; n <= fields; ++n)
        if (!used.contains(n))
            m_model->setHeaderUsed(n, false);
    setCurrentCell(row, restoreColumn);
}

void frmMain::MarkCurrentRecord(qint64 column, qint64 row)
{
    if (!m_session.dataLoaded())
        return;
    m_model->setMarkedRecord(row);
    // The grid takes the focus only while this window is active, so another active window keeps
    // it.
    if (QApplication::activeWindow() == this)
        flxCSV->setFocus();
    setCurrentCell(row, column);
    if (row == 1)
        setTopRow(1);
}

void frmMain::RefreshSearchStatus()
{
    if (batchShowing()) {
        lblCurrentRecord->setText(QStringLiteral("Batch ") + QString::number(m_batchStep));
        lblTotalRecords->setText(QStringLiteral("of ") + QString::number(m_batchCount));
    } else if (!m_session.dataLoaded()) {
        lblCurrentRecord->setText(QString());
        lblTotalRecords->setText(QStringLiteral("/"));
    } else {
        lblCurrentRecord->setText(QString::number(currentRow()));
        // The total leaves out the fixed row: with rowCount() 101 and the cursor on row 5, the
        // labels read "5" and "/ 100".
        lblTotalRecords->setText(QStringLiteral("/ ") + QString::number(rowCount() - 1));
    }
    fitCounterLabels();
    const QString counterTip = QStringLiteral(" Current Record / Total Records ");
    lblRecords->setToolTip(counterTip);
    lblCurrentRecord->setToolTip(counterTip);
    lblTotalRecords->setToolTip(counterTip);
    txtSearch->setToolTip(u' ' + m_session.preview() + u' ');
    cmdSearch->setToolTip(QStringLiteral(" Search / Search Next (Enter) "));
    const bool wysiwyg = m_session.wysiwyg();
    mnuToolsInsertFieldWYSIWYG->setVisible(wysiwyg);
    const QColor faceColor =
        QApplication::palette().color(wysiwyg ? QPalette::Dark : QPalette::Button);
    // The palette is set only when the face color really changes; WYSIWYG mode uses the darker
    // color.
    if (cmdSearch->palette().color(QPalette::Button) != faceColor) {
        QPalette face = cmdSearch->palette();
        face.setColor(QPalette::Button, faceColor);
        cmdSearch->setPalette(face);
    }
}

void frmMain::showBatchProgress(int step, int count)
{
    m_batchStep = step;
    // A negative count shows as 0.
    m_batchCount = qMax(0, count);
    showSearchMode();
    RefreshSearchStatus();
}

void frmMain::flxCSV_SelChange()
{
    // Only moves made by the user mark the record, emit cursorMoved and reset the search mode.
    if (m_programMove)
        return;
    MarkCurrentRecord(currentCol(), currentRow());
    emit cursorMoved();
    m_session.setSearchMode(SearchMode::Search);
    RefreshSearchStatus();
}

void frmMain::setSearchText(const QString& text)
{
    txtSearch->setText(text);
}

void frmMain::focusGrid()
{
    flxCSV->setFocus();
}

void frmMain::focusSearch()
{
    txtSearch->setFocus();
}

void frmMain::restoreAndActivate()
{
    // A minimised window comes back in its last normal or maximised state.
    const Qt::WindowStates wanted =
        (windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
        (m_session.startup.intWindowState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    if (windowState() != wanted)
        setWindowState(wanted);
    raise();
    activateWindow();
}

} // namespace qv
