#include "data/RecordStore.h"

#include "data/DataText.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <system_error>
#include <thread>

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

// The values and offsets of one stretch of text as the reader splits it.
struct Split {
    ChunkedArray<quint32> fieldEnds;    // offsets from the start of the output
    ChunkedArray<quint32> recordStarts; // indexes into fieldEnds
    quint32 written = 0;                // where the next value goes
    qint64 widest = 0;
    ScanPosition at;
    ScanResult result;
};

// Splits `size` characters at `in` into `split`, compacting the values to
// `out` + split.written onwards. Reads nothing outside the stretch and writes
// nothing beyond the part of it already read.
void splitText(Split& split, const char* in, qsizetype size, char* out)
{
    const char* textEnd = in + size;
    quint32 written = split.written;
    qint64 widest = split.widest;
    ChunkedArray<quint32>& fieldEnds = split.fieldEnds;
    ChunkedArray<quint32>& recordStarts = split.recordStarts;
    split.result = scanRecords(in, size, LineEnds::AnyLineEnd, split.at,
                               [&](qint64, qint64 fieldNo, FieldSpan<char> span, bool) {
                                   if (fieldNo == 1)
                                       recordStarts.push(quint32(fieldEnds.size()));
                                   char* target = out + written;
                                   qsizetype length = span.size;
                                   if (span.quoted)
                                       length = unquoteValue(span.begin, span.size,
                                                             LineEnds::AnyLineEnd, target);
                                   else
                                       moveValueDown(target, span.begin, span.size, textEnd);
                                   written += quint32(length);
                                   fieldEnds.push(written);
                                   if (fieldNo > widest)
                                       widest = fieldNo;
                               });
    split.written = written;
    split.widest = widest;
}

// Runs `other` on a second thread while this one runs `own`; both have ended
// on return. Without a thread to be had, runs them one after the other.
template <typename Own, typename Other> void runBoth(Own&& own, Other&& other)
{
    std::thread worker;
    try {
        worker = std::thread(std::ref(other));
    } catch (const std::system_error&) {
        own();
        other();
        return;
    }
    own();
    worker.join();
}

struct TextCheck {
    bool utf8 = false;
    PrecheckCounts counts;
};

TextCheck checkText(const char* data, qsizetype size)
{
    return {QByteArrayView(data, size).isValidUtf8(), precheckCounts(data, size)};
}

// Where the second half of a text starts: just after the first line end at
// or after `from` (a CR LF pair taken whole), so that both halves are whole
// UTF-8 and, with an even number of quotes before it, whole records. Returns
// `size` when no line end lies near `from`.
qsizetype halfwayPoint(const char* data, qsizetype from, qsizetype size)
{
    constexpr qsizetype kSearch = qsizetype(1) << 20;
    const qsizetype last = std::min(size, from + kSearch);
    for (qsizetype i = from; i < last; ++i) {
        if (data[i] == '\n')
            return i + 1;
        if (data[i] == '\r')
            return i + 1 < size && data[i + 1] == '\n' ? i + 2 : i + 1;
    }
    return size;
}

} // namespace

void RecordStore::clear()
{
    m_text.clear();
    m_fieldEnds.clear();
    m_recordStarts.clear();
    m_widest = 0;
    m_resumeField = 0;
    m_resumeOffset = 0;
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
    Split split;
    splitText(split, out, m_text.size(), out);
    m_text.truncate(split.written);
    m_fieldEnds = std::move(split.fieldEnds);
    m_recordStarts = std::move(split.recordStarts);
    m_widest = split.widest;
    return split.result;
}

ScanResult RecordStore::loadFileBytes(QByteArray bytes, qsizetype twoThreadsFrom)
{
    // The halves are split in place, which leaves nothing to decode again:
    // everything that could send the text down the one-thread path (not
    // UTF-8, a NUL, an odd number of quotes, a quoted value open where the
    // halves meet) is checked on the untouched bytes first.
    auto oneThread = [&] {
        prepareDataText(bytes);
        return load(std::move(bytes));
    };
    // NUL bytes refuse a file in any case; the bytes as they came tell
    // whether they are UTF-16 that lost its mark, so that the message can
    // say so.
    if (!startsWithWideMark(bytes) && looksLikeUtf16WithoutMark(bytes)) {
        clear();
        return precheckFailure(FormatRule::Utf16WithoutMark);
    }
    // Wide text is decoded whole before anything else may touch its bytes.
    if (bytes.size() < std::max<qsizetype>(twoThreadsFrom, 1) ||
        bytes.size() >= qsizetype(std::numeric_limits<quint32>::max()) - 1 ||
        startsWithWideMark(bytes))
        return oneThread();

    clear();
    // prepareDataText appends a line end only where there is none, so adding
    // it here leaves that path's result as it was.
    if (!bytes.endsWith('\r') && !bytes.endsWith('\n'))
        bytes.append('\r');
    char* data = bytes.data(); // detaches once, before any thread reads it
    const qsizetype size = bytes.size();
    const qsizetype bom = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const qsizetype half = halfwayPoint(data, std::max(size / 2, bom), size);
    if (half >= size)
        return oneThread();

    TextCheck first;
    TextCheck second;
    runBoth([&] { first = checkText(data, half); },
            [&] { second = checkText(data + half, size - half); });
    if (!first.utf8 || !second.utf8 || first.counts.hasNul || second.counts.hasNul ||
        first.counts.quotes % 2 != 0 || second.counts.quotes % 2 != 0)
        return oneThread();

    // Valid UTF-8 (the byte-order mark skipped), no NUL, and an even number
    // of quotes before the halfway line end: unless the first half stops on
    // a format error, the second half starts with a record of its own.
    Split head;
    Split tail;
    tail.written = quint32(half);
    runBoth([&] { splitText(head, data + bom, half - bom, data); },
            [&] { splitText(tail, data + half, size - half, data); });

    m_text = std::move(bytes);
    ScanResult result = head.result;
    if (result.rule != FormatRule::None) {
        // Everything after the error is dropped, as a single scan would.
        m_text.truncate(head.written);
        m_fieldEnds = std::move(head.fieldEnds);
        m_recordStarts = std::move(head.recordStarts);
        m_widest = head.widest;
        return result;
    }
    result = tail.result;
    if (result.rule != FormatRule::None) {
        result.errorPos += half - bom;
        result.record += head.at.record - 1;
        result.line += head.at.line - 1;
    }
    m_text.truncate(tail.written);
    m_resumeField = head.fieldEnds.size();
    m_resumeOffset = quint32(half);
    m_fieldEnds = std::move(head.fieldEnds);
    m_fieldEnds.appendShifted(std::move(tail.fieldEnds), 0);
    m_recordStarts = std::move(head.recordStarts);
    m_recordStarts.appendShifted(std::move(tail.recordStarts), quint32(m_resumeField));
    m_widest = std::max(head.widest, tail.widest);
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
    const qint64 begin = index == m_resumeField ? qint64(m_resumeOffset)
                         : index == 0           ? 0
                                                : qint64(m_fieldEnds[index - 1]);
    const qint64 end = m_fieldEnds[index];
    return QByteArrayView(m_text.constData() + begin, end - begin);
}

qint64 RecordStore::memoryBytes() const
{
    return m_text.capacity() + m_fieldEnds.memoryBytes() + m_recordStarts.memoryBytes();
}

} // namespace qv
