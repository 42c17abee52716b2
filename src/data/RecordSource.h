#pragma once

#include <QString>

namespace qv {

// What the merge needs of the record table: its size, its header texts, the
// text of a cell and the current record. Records and fields count from 1.
class RecordSource {
public:
    virtual ~RecordSource() = default;

    virtual qint64 recordCount() const = 0;
    virtual qint64 fieldCount() const = 0;
    // The header of a field, by default "<Field" N ">".
    virtual QString headerText(qint64 field) const;
    // Empty for a field the record does not have.
    virtual QString cellText(qint64 record, qint64 field) const = 0;
    virtual qint64 currentRecord() const = 0;
};

} // namespace qv
