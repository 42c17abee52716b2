#pragma once

#include "app/Session.h"
#include "data/RecordSource.h"

namespace qv {

// The loaded table as the merge sees it, at a given current record. While no
// data file is loaded the header row names no field, so every insert reads
// as plain text.
class SessionRecordSource : public RecordSource {
public:
    SessionRecordSource(const Session& session, qint64 currentRecord)
        : m_session(session), m_current(currentRecord)
    {
    }

    qint64 recordCount() const override
    {
        return m_session.dataLoaded() ? m_session.records().recordCount() : 0;
    }
    qint64 fieldCount() const override { return m_session.mergeFieldCount(); }
    QString cellText(qint64 record, qint64 field) const override
    {
        return m_session.records().cell(record, field);
    }
    qint64 currentRecord() const override { return m_current; }

private:
    const Session& m_session;
    qint64 m_current;
};

} // namespace qv
