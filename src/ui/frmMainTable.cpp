// The record table: loading a data file, the empty state, the record marks,
// the status labels and Go To.
#include "ui/frmMain.h"

#include "app/AppGlobals.h"
#include "data/ColumnWidths.h"
#include "data/GoToEntry.h"
#include "data/SplitPath.h"
#include "errors/ErrorTexts.h"
#include "merge/SearchBoxRules.h"
#include "platform/FileLayer.h"
#include "ui/RecordHeaderView.h"
#include "ui/RecordTableModel.h"
#include "ui/frmGetFileName.h"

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

namespace {

bool isPreCheck(FormatRule rule)
{
    return rule == FormatRule::OddQuoteCount || rule == FormatRule::BinaryData ||
           rule == FormatRule::TooLarge;
}

// The hourglass for the length of a load.
class HourGlass {
public:
    explicit HourGlass(bool on) : m_on(on)
    {
        if (m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~HourGlass() { end(); }
    void end()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on;
};

} // namespace

qint64 frmMain::rowCount() const
{
    return m_model->gridRows();
}

qint64 frmMain::colCount() const
{
    return m_model->gridCols();
}

qint64 frmMain::currentRow() const
{
    const QModelIndex current = flxCSV->currentIndex();
    return current.isValid() ? qint64(current.row()) + 1 : 1;
}

qint64 frmMain::currentCol() const
{
    const QModelIndex current = flxCSV->currentIndex();
    return current.isValid() ? qint64(current.column()) + 1 : 1;
}

void frmMain::setCurrentCell(qint64 row, qint64 col)
{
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
    if (col == 0)
        return int(twips(flxRowHeader->width()));
    return int(twips(flxCSV->columnWidth(int(col - 1))));
}

void frmMain::setColumnWidthTwips(qint64 col, int width)
{
    if (col == 0)
        flxRowHeader->setColumnWidth(px(width));
    else if (col >= 1 && col < colCount())
        flxCSV->setColumnWidth(int(col - 1), px(width));
}

bool frmMain::isRowVisible(qint64 row) const
{
    const int y = flxCSV->rowViewportPosition(int(row - 1));
    return y >= 0 && y + flxCSV->rowHeight(int(row - 1)) <= flxCSV->viewport()->height();
}

void frmMain::setTopRow(qint64 row)
{
    flxCSV->verticalScrollBar()->setValue(int(row - 1));
}

qint64 frmMain::topRow() const
{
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
}

void frmMain::ResetRecordTable(const QString& message)
{
    m_model->reset(message);
    setColumnWidthTwips(0, kRecordNumberColumnTwips);
    setColumnWidthTwips(1, kEmptyTableColumnTwips);
    setCurrentCell(1, 1);
    setMenuItemsForData(false);
    lblCurrentRecord->setText(QString());
    lblTotalRecords->setText(QStringLiteral("/"));
    txtSearch->clear();
    cmdSearch->setText(QStringLiteral("Search"));
    booWYSIWYG = false;
    booNoDataLoaded = true;
    RefreshSearchStatus();
    setWindowTitle(g().gstrAppName);
}

void frmMain::LabelRecordTable()
{
    m_model->label();
}

int frmMain::ShowFileError(const FileErrorRequest& request)
{
    if (hooks.ShowFileError)
        return hooks.ShowFileError(request);
    // Until the full file-error box is attached: the error, the file and
    // the choice to retry.
    const QString cr(QChar(13));
    const QString text = QStringLiteral("Error ") + QString::number(request.errorNumber) +
                         QStringLiteral(": ") + errorDescription(request.errorNumber) + cr + cr +
                         request.strActivity + cr + cr + QStringLiteral("File:    ") +
                         request.strPath;
    const int flags = request.booAllowCancel ? vbOKCancel : vbOKOnly;
    const int answer = ShowMsgBox(
        text, flags, g().gstrAppTitle + QStringLiteral(" - ERROR - ") + request.strErrorTag);
    return answer == vbOK ? FileErrorRetry : FileErrorCancel;
}

bool frmMain::udmLoadCSVFileSuccessful(const QString& strPathFile, bool booHourGlass)
{
    AppGlobals& gl = g();
    FileLayer& files = FileLayer::instance();
    if (strPathFile.isEmpty() || !files.fileExists(strPathFile)) {
        ResetRecordTable(pleaseLoadMessage());
        return false;
    }

    ResetRecordTable(loadingMessage());
    repaint();
    HourGlass hourGlass(booHourGlass);
    flxCSV->setVisible(false);
    auto finish = [&](bool result) {
        flxCSV->setVisible(true);
        hourGlass.end();
        return result;
    };

    // Read the whole file, retrying as often as the user asks.
    QByteArray bytes;
    for (;;) {
        const FileResult read = files.readAll(strPathFile, bytes);
        if (read.ok())
            break;
        FileErrorRequest request;
        request.strErrorTag = QStringLiteral("IO-1");
        request.errorNumber = errorNumberForErrno(read.errnoValue);
        request.strPath = strPathFile;
        request.strActivity =
            fileErrorActivity(QStringLiteral("Loading a data ") + gl.gstrFileWord);
        request.booAllowCancel = true;
        request.booEndOnCancel = false;
        hourGlass.end();
        if (ShowFileError(request) != FileErrorRetry) {
            bytes.clear();
            m_model->setMessage(pleaseLoadMessage());
            return finish(false);
        }
    }

    m_model->beginLoad();
    const ScanResult scan = m_model->store().loadFileBytes(std::move(bytes));
    m_model->endLoad();

    if (isPreCheck(scan.rule)) {
        hourGlass.end();
        ShowMsgBox(formatErrorMessage(), vbOKOnly, gl.gstrAppTitle);
        m_model->setMessage(pleaseLoadMessage());
        return finish(false);
    }

    if (m_model->store().recordCount() > 0) {
        booNoDataLoaded = false;
        setMenuItemsForData(true);
        setWindowTitle(gl.gstrAppName + QStringLiteral(" - ") +
                       SplitPath(strPathFile, QStringLiteral("FILE")));
    }

    bool result = true;
    if (scan.rule != FormatRule::None) {
        hourGlass.end();
        ShowMsgBox(formatErrorMessage(), vbOKOnly, gl.gstrAppTitle);
        if (booNoDataLoaded)
            m_model->setMessage(pleaseLoadMessage());
        result = false;
    }
    LabelRecordTable();
    if (hooks.ProcessPreferencesFile)
        hooks.ProcessPreferencesFile(QStringLiteral("LOAD"), strPathFile);
    else
        defaultPreferences();
    return finish(result);
}

void frmMain::defaultPreferences()
{
    // What a new preferences file gives: record 1 current, the number
    // column 915 twips and every field column 2700 twips wide.
    if (booNoDataLoaded)
        return;
    setColumnWidthTwips(0, kRecordNumberColumnTwips);
    flxColumnHeader->setDefaultSectionSize(px(kFieldColumnTwips));
    for (qint64 c = 1; c < colCount(); ++c)
        if (flxCSV->columnWidth(int(c - 1)) != px(kFieldColumnTwips))
            setColumnWidthTwips(c, kFieldColumnTwips);
    setCurrentCell(1, 1);
    MarkCurrentRecord(1, 1);
    RefreshSearchStatus();
}

void frmMain::MarkUsedFieldHeaders(qint64 column, qint64 row, bool scroll)
{
    if (booNoDataLoaded)
        return;
    const qint64 fields = m_model->labelled() ? m_model->store().fieldCount() : 0;
    const QSet<qint64> used = usedFieldHeaders(txtSearch->text(), fields);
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
    for (qint64 n = 1; n <= fields; ++n)
        if (!used.contains(n))
            m_model->setHeaderUsed(n, false);
    setCurrentCell(row, restoreColumn);
}

void frmMain::MarkCurrentRecord(qint64 column, qint64 row)
{
    if (booNoDataLoaded)
        return;
    m_model->setMarkedRecord(row);
    if (QApplication::activeWindow() == this)
        flxCSV->setFocus();
    setCurrentCell(row, column);
    if (row == 1)
        setTopRow(1);
}

void frmMain::RefreshSearchStatus()
{
    if (booNoDataLoaded) {
        lblCurrentRecord->setText(QString());
        lblTotalRecords->setText(QStringLiteral("/"));
    } else {
        lblCurrentRecord->setText(QString::number(currentRow()));
        lblTotalRecords->setText(QStringLiteral("/ ") + QString::number(rowCount() - 1));
    }
    const QString counterTip = QStringLiteral(" Current Record / Total Records ");
    lblRecords->setToolTip(counterTip);
    lblCurrentRecord->setToolTip(counterTip);
    lblTotalRecords->setToolTip(counterTip);
    txtSearch->setToolTip(u' ' + strMergedPreview + u' ');
    cmdSearch->setToolTip(QStringLiteral(" Search / Search Next (Enter) "));
    mnuToolsInsertFieldWYSIWYG->setVisible(booWYSIWYG);
    const QColor faceColor =
        QApplication::palette().color(booWYSIWYG ? QPalette::Dark : QPalette::Button);
    if (cmdSearch->palette().color(QPalette::Button) != faceColor) {
        QPalette face = cmdSearch->palette();
        face.setColor(QPalette::Button, faceColor);
        cmdSearch->setPalette(face);
    }
}

void frmMain::flxCSV_SelChange()
{
    if (m_programMove)
        return;
    MarkCurrentRecord(currentCol(), currentRow());
    if (hooks.MergeSearchString)
        hooks.MergeSearchString(false);
    cmdSearch->setText(QStringLiteral("Search"));
    RefreshSearchStatus();
}

qint64 frmMain::PromptGoToRecord(qint64 current, qint64 last)
{
    auto prompt = std::make_unique<frmGetFileName>(this);
    frmGetFileName& f = *prompt;
    f.lblGet->setGeometry(px(25), f.lblGet->y(), px(815), f.lblGet->height());
    f.txtGet->setGeometry(px(975), f.txtGet->y(), px(495), f.txtGet->height());
    f.cmdOK->setGeometry(px(390), f.cmdOK->y(), px(960), f.cmdOK->height());
    f.cmdCancel->setFocusPolicy(Qt::NoFocus);
    f.setOuterSizeTwips(1890, f.outerHeightTwips());
    f.setWindowTitle(QStringLiteral(" Go To"));
    f.lblGet->setText(QStringLiteral("Record:"));
    f.cmdOK->setText(QStringLiteral("Go"));
    f.cmdOK->setToolTip(QStringLiteral(" Go to Record  (Enter) "));
    QPalette shadow = f.palette();
    shadow.setColor(QPalette::Window, QApplication::palette().color(QPalette::Dark));
    f.setPalette(shadow);
    f.setAutoFillBackground(true);
    f.lblGet->setPalette(shadow);
    f.lblGet->setAutoFillBackground(true);
    f.txtGet->setText(QString::number(current));
    f.txtGet->selectAll();

    std::unique_ptr<DialogForm> form = std::move(prompt);
    const QString answer = ShowDialog(form, false, true, false);
    return GoToTarget(answer, current, last);
}

void frmMain::MoveToRecord(qint64 record, bool booResetSearch, bool booFocusSearch)
{
    setCurrentCell(record, currentCol());
    MarkCurrentRecord(currentCol(), currentRow());
    if (!isRowVisible(currentRow()))
        setTopRow(currentRow());
    if (hooks.MergeSearchString)
        hooks.MergeSearchString(false);
    if (booResetSearch)
        cmdSearch->setText(QStringLiteral("Search"));
    RefreshSearchStatus();
    if (booFocusSearch)
        txtSearch->setFocus();
}

void frmMain::mnuToolsGoTo_Click()
{
    const qint64 record = PromptGoToRecord(currentRow(), rowCount() - 1);
    MoveToRecord(record, true, false);
}

} // namespace qv
