#include "data/RecordStore.h"

#include <cstring>
#include <limits>

namespace qv {

namespace {

qint64 countByte(const char* data, qsizetype size, char byte)
{
    qint64 count = 0;
    const char* end = data + size;
    for (const char* p = data; p < end;) {
        const void* hit = std::memchr(p, byte, size_t(end - p));
        if (!hit)
            break;
        ++count;
        p = static_cast<const char*>(hit) + 1;
    }
    return count;
}

ScanResult precheckFailure(FormatRule rule)
{
    ScanResult result;
    result.rule = rule;
    return result;
}

} // namespace

void RecordStore::clear()
{
    m_text.clear();
    m_fieldEnds.clear();
    m_recordStarts.clear();
    m_widest = 0;
}

ScanResult RecordStore::load(QByteArray text)
{
    clear();
    if (text.size() >= qsizetype(std::numeric_limits<quint32>::max()))
        return precheckFailure(FormatRule::TooLarge);
    if (std::memchr(text.constData(), 0, size_t(text.size())))
        return precheckFailure(FormatRule::BinaryData);
    if (countByte(text.constData(), text.size(), '"') % 2 != 0)
        return precheckFailure(FormatRule::OddQuoteCount);

    m_text = std::move(text);
    char* out = m_text.data(); // detaches once, before the scan
    const char* in = m_text.constData();
    quint32 written = 0;

    const ScanResult result = scanRecords(
        in, m_text.size(), LineEnds::AnyLineEnd,
        [&](qint64, qint64 fieldNo, FieldSpan<char> span, bool) {
            if (fieldNo == 1)
                m_recordStarts.push(quint32(m_fieldEnds.size()));
            char* target = out + written;
            qsizetype length = span.size;
            if (span.quoted)
                length = unquoteValue(span.begin, span.size, LineEnds::AnyLineEnd, target);
            else if (target != span.begin)
                std::memmove(target, span.begin, size_t(span.size));
            written += quint32(length);
            m_fieldEnds.push(written);
            if (fieldNo > m_widest)
                m_widest = fieldNo;
        });
    m_text.truncate(written);
    return result;
}

qint64 RecordStore::fieldsInRecord(qint64 record) const
{
    if (record < 1 || record > recordCount())
        return 0;
    const qint64 first = m_recordStarts[record - 1];
    const qint64 next = record < recordCount() ? qint64(m_recordStarts[record]) : m_fieldEnds.size();
    return next - first;
}

QByteArrayView RecordStore::cellUtf8(qint64 record, qint64 field) const
{
    if (field < 1 || field > fieldsInRecord(record))
        return {};
    const qint64 index = qint64(m_recordStarts[record - 1]) + field - 1;
    const qint64 begin = index == 0 ? 0 : qint64(m_fieldEnds[index - 1]);
    const qint64 end = m_fieldEnds[index];
    return QByteArrayView(m_text.constData() + begin, end - begin);
}

qint64 RecordStore::memoryBytes() const
{
    return m_text.capacity() + m_fieldEnds.memoryBytes() + m_recordStarts.memoryBytes();
}

} // namespace qv
