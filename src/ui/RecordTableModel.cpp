/*
 * Exposes the session's record store as a Qt table whose cells are records and fields, with the
 * field-name row and record-number column supplied through headerData. cellText is the single
 * source of text for both: grid row 0 and column 0 are the headers, and every other cell is
 * 1-based record and field data, so data() and headerData() only shift Qt's 0-based indices by
 * one. The red record mark and the yellow field marks live here and change only by emitting
 * headerDataChanged for the sections they touch. beginLoad and endLoad must be called as a pair
 * around refilling the store.
 */
#include "ui/RecordTableModel.h"

#include <QApplication>
#include <QPalette>

#include <climits>

namespace qv {

namespace {

// Caps 64-bit counts below INT_MAX so Qt's int row and column counts cannot overflow; a count of 3
// billion yields INT_MAX - 1.
int clampToInt(qint64 n)
{
    return int(qMin<qint64>(n, INT_MAX - 1));
}

} // namespace

RecordTableModel::RecordTableModel(Session& session, QObject* parent)
    : QAbstractTableModel(parent), m_session(session)
{
}

QColor RecordTableModel::buttonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

QFont RecordTableModel::numberFont()
{
    QFont font = QApplication::font();
    font.setPointSizeF(7);
    return font;
}

void RecordTableModel::reset(const QString& message)
{
    beginResetModel();
    store().clear();
    m_message = message;
    // Clearing the labelled flag blanks the header texts, since cellText returns empty headers
    // when unlabelled.
    m_session.setFieldsLabelled(false);
    m_marked = 0;
    m_used.clear();
    endResetModel();
}

void RecordTableModel::beginLoad()
{
    // The reset stays open until endLoad, so the views hold no indexes into the store while it is
    // refilled; the marks are dropped because they refer to the old records.
    beginResetModel();
    m_marked = 0;
    m_used.clear();
}

void RecordTableModel::endLoad()
{
    endResetModel();
}

void RecordTableModel::label()
{
    m_session.setFieldsLabelled(true);
    const int rows = rowCount();
    const int cols = columnCount();
    // Labels change only header text, so header repaints suffice and no dataChanged is needed.
    if (cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0)
        emit headerDataChanged(Qt::Vertical, 0, rows - 1);
}

void RecordTableModel::setMessage(const QString& message)
{
    m_message = message;
    // The message shows in cell (1,1) only while the store is empty, so only then does that cell
    // need repainting.
    if (store().recordCount() == 0)
        emit dataChanged(index(0, 0), index(0, 0), {Qt::DisplayRole});
}

QString RecordTableModel::cellText(qint64 row, qint64 col) const
{
    if (row == 0) {
        // The top-left corner and unlabelled field headers stay blank; labelled field 3 reads
        // <Field3>.
        if (col == 0 || !labelled())
            return QString();
        return QStringLiteral("<Field%1>").arg(col);
    }
    if (col == 0)
        return labelled() ? QString::number(row) : QString();
    // With no records, row 1 column 1 shows the message and every other cell is blank.
    if (store().recordCount() == 0)
        return row == 1 && col == 1 ? m_message : QString();
    return store().cell(row, col);
}

void RecordTableModel::setMarkedRecord(qint64 record)
{
    if (record == m_marked)
        return;
    const qint64 old = m_marked;
    m_marked = record;
    // Sections outside the current row count are skipped; moving the mark from record 5 to 0
    // repaints only section 4.
    if (old >= 1 && old <= rowCount())
        emit headerDataChanged(Qt::Vertical, int(old - 1), int(old - 1));
    if (record >= 1 && record <= rowCount())
        emit headerDataChanged(Qt::Vertical, int(record - 1), int(record - 1));
}

void RecordTableModel::setHeaderUsed(qint64 field, bool used)
{
    // Out-of-range fields and unchanged states return early, so a no-op sends no signal.
    if (field < 1 || field > columnCount() || headerUsed(field) == used)
        return;
    // m_used grows lazily up to the highest field set; fields beyond its size read as not used.
    if (m_used.size() < size_t(field))
        m_used.resize(size_t(field), false);
    m_used[size_t(field - 1)] = used;
    emit headerDataChanged(Qt::Horizontal, int(field - 1), int(field - 1));
}

bool RecordTableModel::headerUsed(qint64 field) const
{
    return field >= 1 && size_t(field) <= m_used.size() && m_used[size_t(field - 1)];
}

int RecordTableModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    // At least one row, so an empty table still has its message cell.
    return qMax(1, clampToInt(store().recordCount()));
}

int RecordTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return qMax(1, clampToInt(store().fieldCount()));
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(qint64(index.row()) + 1, qint64(index.column()) + 1);
    return {};
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Section s stands for record or field s+1, matching cellText's 1-based numbering.
    const qint64 n = qint64(section) + 1;
    switch (role) {
    case Qt::DisplayRole:
        return orientation == Qt::Horizontal ? cellText(0, n) : cellText(n, 0);
    case Qt::TextAlignmentRole:
        return orientation == Qt::Horizontal ? int(Qt::AlignCenter)
                                             : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (orientation == Qt::Vertical && labelled())
            return numberFont();
        return {};
    case Qt::BackgroundRole:
        if (orientation == Qt::Vertical)
            return n == m_marked ? markedColor() : buttonFace();
        return headerUsed(n) ? usedColor() : buttonFace();
    default:
        return {};
    }
}

} // namespace qv
