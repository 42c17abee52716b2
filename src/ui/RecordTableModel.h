#pragma once

#include "app/Session.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>

#include <vector>

namespace qv {

// The record table as the grid shows it. Model row r-1 is record r and model
// column c-1 is field c; the header row (field names) and the record-number
// column are the views' headers. With no records the table shows one cell
// holding a message. The records are the session's.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Shows the session's records.
    explicit RecordTableModel(Session& session, QObject* parent = nullptr);

    RecordStore& store() { return m_session.records(); }
    const RecordStore& store() const { return m_session.records(); }

    // Empty table: one cell with `message`, blank headers, no marks.
    void reset(const QString& message);
    // Around refilling the store: the views forget the old records.
    void beginLoad();
    void endLoad();
    // Header row "<FieldN>" and record numbers.
    void label();
    bool labelled() const { return m_session.fieldsLabelled(); }
    void setMessage(const QString& message);
    QString message() const { return m_message; }

    // Table counts as the grid has them: the fixed row and column included.
    qint64 gridRows() const { return qint64(rowCount()) + 1; }
    qint64 gridCols() const { return qint64(columnCount()) + 1; }
    // Text of grid cell (row, col); row 0 and column 0 are the headers.
    QString cellText(qint64 row, qint64 col) const;

    // The record whose number cell is red (0 for none); repaints two cells.
    void setMarkedRecord(qint64 record);
    qint64 markedRecord() const { return m_marked; }
    // The yellow mark of a field's header cell.
    void setHeaderUsed(qint64 field, bool used);
    bool headerUsed(qint64 field) const;

    static QColor markedColor() { return QColor(255, 0, 0); }
    static QColor usedColor() { return QColor(255, 255, 0); }
    static QColor buttonFace();
    static QFont numberFont();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    Session& m_session;
    QString m_message;
    qint64 m_marked = 0;
    std::vector<bool> m_used;
};

} // namespace qv
