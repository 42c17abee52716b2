/*
 * Adapts a RecordStore to the RecordSource interface by forwarding the counts and cell reads to
 * it. Alongside the store it keeps its own current-record number, which only setCurrentRecord
 * changes.
 */
#pragma once

#include "data/RecordSource.h"
#include "data/RecordStore.h"

namespace qv {

// A record store seen through the record-table interface the merge reads.
class StoreRecordSource : public RecordSource {
public:
    explicit StoreRecordSource(const RecordStore& store) : m_store(store) {}

    qint64 recordCount() const override { return m_store.recordCount(); }
    qint64 fieldCount() const override { return m_store.fieldCount(); }
    QString cellText(qint64 record, qint64 field) const override
    {
        return m_store.cell(record, field);
    }
    qint64 currentRecord() const override { return m_current; }
    void setCurrentRecord(qint64 record) { m_current = record; }

private:
    // Only a reference is held, so the store must outlive this source.
    const RecordStore& m_store;
    // Starts at 1 until setCurrentRecord is called, and it is never checked against recordCount.
    qint64 m_current = 1;
};

} // namespace qv
