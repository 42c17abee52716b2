#pragma once

#include "data/RecordReader.h"
#include "util/ChunkedArray.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qv {

// The records of a loaded data file, held compactly: the values lie one
// after another in one UTF-8 buffer (the file's own text, compacted in
// place), and two offset arrays say where each field and record starts.
// Records and fields are numbered from 1.
class RecordStore {
public:
    // Splits a prepared data text (see prepareDataText) into records. On a
    // format error the fields read before it stay; a failed pre-check (odd
    // number of quotes, NUL bytes, a text too large to index) keeps none.
    ScanResult load(QByteArray text);

    // Decodes and splits the bytes of a data file: the same as prepareDataText
    // followed by load(), records, errors and all, except that bytes which
    // look like UTF-16 without its byte-order mark are refused as such. Bytes of at least
    // `twoThreadsFrom` are checked and split as two halves at once on two
    // threads whenever the halves can be told apart before splitting; the
    // parameter is there for tests, which split small texts that way.
    ScanResult loadFileBytes(QByteArray bytes, qsizetype twoThreadsFrom = kTwoThreadsFrom);
    static constexpr qsizetype kTwoThreadsFrom = qsizetype(1) << 20;

    void clear();

    qint64 recordCount() const { return m_recordStarts.size(); }
    // The number of fields of the widest record.
    qint64 fieldCount() const { return m_widest; }
    qint64 fieldsInRecord(qint64 record) const;

    // A cell's value; empty beyond the record's own fields or the table.
    QByteArrayView cellUtf8(qint64 record, qint64 field) const;
    QString cell(qint64 record, qint64 field) const
    {
        return QString::fromUtf8(cellUtf8(record, field));
    }

    qint64 memoryBytes() const;

private:
    QByteArray m_text;
    ChunkedArray<quint32> m_fieldEnds;    // end offset of each value in m_text
    ChunkedArray<quint32> m_recordStarts; // index of each record's first field
    qint64 m_widest = 0;
    // A text split in two halves keeps the gap between them: the values of
    // field index m_resumeField on start at m_resumeOffset rather than where
    // the previous field ends. Zero and zero, as for the first field, when
    // there is no gap.
    qint64 m_resumeField = 0;
    quint32 m_resumeOffset = 0;
};

} // namespace qv
