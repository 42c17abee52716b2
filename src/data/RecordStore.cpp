#include "data/RecordStore.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv {

namespace {

struct PrecheckCounts {
    bool hasNul = false;
    qint64 quotes = 0;
};

// One pass over the text for both pre-checks: NUL bytes and the quote count.
PrecheckCounts precheckCounts(const char* data, qsizetype size)
{
    PrecheckCounts counts;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i quote = _mm_set1_epi8('"');
    __m128i nul = zero;
    constexpr qsizetype kStep = 64;
    while (i + kStep <= size) {
        // A byte lane counts at most 4 quotes a step: 63 steps cannot overflow it.
        const qsizetype steps = std::min<qsizetype>((size - i) / kStep, 63);
        __m128i quoteCounts = zero;
        for (qsizetype s = 0; s < steps; ++s, i += kStep) {
            const auto* p = reinterpret_cast<const __m128i*>(data + i);
            const __m128i v0 = _mm_loadu_si128(p);
            const __m128i v1 = _mm_loadu_si128(p + 1);
            const __m128i v2 = _mm_loadu_si128(p + 2);
            const __m128i v3 = _mm_loadu_si128(p + 3);
            nul = _mm_or_si128(
                nul,
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v0, zero), _mm_cmpeq_epi8(v1, zero)),
                             _mm_or_si128(_mm_cmpeq_epi8(v2, zero), _mm_cmpeq_epi8(v3, zero))));
            // A match is -1 in its byte, so subtracting counts up.
            const __m128i matches =
                _mm_add_epi8(_mm_add_epi8(_mm_cmpeq_epi8(v0, quote), _mm_cmpeq_epi8(v1, quote)),
                             _mm_add_epi8(_mm_cmpeq_epi8(v2, quote), _mm_cmpeq_epi8(v3, quote)));
            quoteCounts = _mm_sub_epi8(quoteCounts, matches);
        }
        const __m128i sums = _mm_sad_epu8(quoteCounts, zero);
        counts.quotes += _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    }
    counts.hasNul = _mm_movemask_epi8(nul) != 0;
#endif
    for (; i < size; ++i) {
        counts.hasNul |= data[i] == 0;
        counts.quotes += data[i] == '"';
    }
    return counts;
}

// Moves a value to an earlier place in the same buffer. Values are short and
// most of them move, so the common case copies 32 bytes without a call: the
// copy may run past the value, but only over text the reader has already
// passed, since the gap between source and target is at least as wide.
inline void moveValueDown(char* target, const char* source, qsizetype size, const char* textEnd)
{
    constexpr qsizetype kShort = 32;
    if (size <= kShort && source - target >= kShort && textEnd - source >= kShort) [[likely]] {
        char block[kShort];
        std::memcpy(block, source, kShort);
        std::memcpy(target, block, kShort);
        return;
    }
    if (target != source)
        std::memmove(target, source, size_t(size));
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
    const PrecheckCounts counts = precheckCounts(text.constData(), text.size());
    if (counts.hasNul)
        return precheckFailure(FormatRule::BinaryData);
    if (counts.quotes % 2 != 0)
        return precheckFailure(FormatRule::OddQuoteCount);

    m_text = std::move(text);
    char* out = m_text.data(); // detaches once, before the scan
    const char* in = m_text.constData();
    const char* textEnd = in + m_text.size();
    quint32 written = 0;

    const ScanResult result =
        scanRecords(in, m_text.size(), LineEnds::AnyLineEnd,
                    [&](qint64, qint64 fieldNo, FieldSpan<char> span, bool) {
                        if (fieldNo == 1)
                            m_recordStarts.push(quint32(m_fieldEnds.size()));
                        char* target = out + written;
                        qsizetype length = span.size;
                        if (span.quoted)
                            length =
                                unquoteValue(span.begin, span.size, LineEnds::AnyLineEnd, target);
                        else
                            moveValueDown(target, span.begin, span.size, textEnd);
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
    const qint64 next =
        record < recordCount() ? qint64(m_recordStarts[record]) : m_fieldEnds.size();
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
