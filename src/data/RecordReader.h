#pragma once

#include <QtGlobal>

#include <bit>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The lenient comma-separated reader shared by data files and the
// remove-words option. It walks the text once with one character of
// lookahead and reports each field as a span of the source text; the sink
// decides where the value goes, which keeps the reader free of allocations.
namespace qv {

enum class FormatRule {
    None,
    OddQuoteCount,    // the pre-check: one stray quote rejects the whole text
    TextBeforeQuote,  // something other than spaces stands before an opening quote
    TextAfterQuote,   // something other than spaces follows a closing quote
    UnclosedQuote,    // a quoted field runs to the end of the text
    BinaryData,       // the text holds NUL characters
    Utf16WithoutMark, // NUL characters laid out as in UTF-16 saved without its mark
    TooLarge,         // the text is too large to index
};

struct ScanResult {
    FormatRule rule = FormatRule::None;
    qsizetype errorPos = -1; // offset of the offending character in the text
    qint64 record = 0;       // record being read when the error happened
    qint64 line = 0;         // line of the offending character, from 1
};

// How a line ends. `CarriageReturn` is the reader's own rule: only CR ends a
// record and a line feed is field content. `AnyLineEnd` reads a data file as
// lines: CR LF, a lone CR or a lone LF all end a line, and a line break inside
// a quoted value reads as one CR.
enum class LineEnds { CarriageReturn, AnyLineEnd };

// A quoted value as found in the text: the characters between the enclosing
// quotes, with doubled quotes (and, for `AnyLineEnd`, raw line ends) still in.
template <typename Char> struct FieldSpan {
    const Char* begin;
    qsizetype size;
    bool quoted;
};

namespace detail {

template <typename Char> constexpr bool isLineEnd(Char c, LineEnds ends)
{
    return c == Char('\r') || (ends == LineEnds::AnyLineEnd && c == Char('\n'));
}

template <typename Char> qint64 lineOf(const Char* text, qsizetype pos, LineEnds ends)
{
    qint64 line = 1;
    for (qsizetype i = 0; i < pos; ++i) {
        if (text[i] == Char('\r')) {
            ++line;
            if (ends == LineEnds::AnyLineEnd && i + 1 < pos && text[i + 1] == Char('\n'))
                ++i;
        } else if (ends == LineEnds::AnyLineEnd && text[i] == Char('\n')) {
            ++line;
        }
    }
    return line;
}

// Finds the next character the reader must look at: a quote, a comma or a
// line end. Positions only ever move forward.
template <typename Char> class StopFinder {
public:
    StopFinder(const Char* text, qsizetype size, LineEnds ends)
        : m_text(text), m_size(size), m_ends(ends)
    {
    }

    // The first stop at or after `pos`, or the text's size when there is none.
    qsizetype next(qsizetype pos)
    {
        while (pos < m_size) {
            const Char c = m_text[pos];
            if (c == Char('"') || c == Char(',') || isLineEnd(c, m_ends))
                break;
            ++pos;
        }
        return pos;
    }

private:
    const Char* m_text;
    qsizetype m_size;
    LineEnds m_ends;
};

#if defined(__SSE2__)
// Byte text, the size of data files, is looked at 64 bytes at a time: one bit
// per byte marks the stops of a block, so that a field costs a few
// instructions rather than a compare per character. The block is read before
// the caller writes anything over it, and the caller only ever writes behind
// the position it asks about, so the mask stays true for what lies ahead.
template <> class StopFinder<char> {
public:
    StopFinder(const char* text, qsizetype size, LineEnds ends)
        : m_text(text), m_size(size),
          m_lineFeed(ends == LineEnds::AnyLineEnd ? '\n' : '\r') // CR twice: LF is content
    {
    }

    qsizetype next(qsizetype pos)
    {
        while (pos < m_size) {
            if (pos < m_blockStart || pos >= m_blockEnd)
                loadBlock(pos);
            const quint64 stops = m_mask >> (pos - m_blockStart);
            if (stops != 0)
                return pos + std::countr_zero(stops);
            pos = m_blockEnd;
        }
        return m_size;
    }

private:
    static constexpr qsizetype kBlock = 64;

    void loadBlock(qsizetype pos)
    {
        m_blockStart = pos;
        if (m_size - pos >= kBlock) {
            m_mask = maskOf(m_text + pos);
            m_blockEnd = pos + kBlock;
            return;
        }
        alignas(16) char tail[kBlock] = {}; // NUL is no stop
        std::memcpy(tail, m_text + pos, size_t(m_size - pos));
        m_mask = maskOf(tail);
        m_blockEnd = m_size;
    }

    quint64 maskOf(const char* block) const
    {
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i comma = _mm_set1_epi8(',');
        const __m128i cr = _mm_set1_epi8('\r');
        const __m128i lf = _mm_set1_epi8(m_lineFeed);
        quint64 mask = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * k));
            const __m128i hit =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, quote), _mm_cmpeq_epi8(v, comma)),
                             _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
            mask |= quint64(quint16(_mm_movemask_epi8(hit))) << (16 * k);
        }
        return mask;
    }

    const char* m_text;
    qsizetype m_size;
    char m_lineFeed;
    qsizetype m_blockStart = 0;
    qsizetype m_blockEnd = 0;
    quint64 m_mask = 0;
};
#endif

} // namespace detail

// Where a scan stands between records: the number of the next record and the
// line it starts on. A scan that ends without an error leaves it at the record
// that would follow the text.
struct ScanPosition {
    qint64 record = 1;
    qint64 line = 1;
};

// Splits `text`, which must end with a line end, into fields. For every field,
// in order, calls sink(record, fieldNumber, FieldSpan, recordEnds). Fields
// delivered before a format error stand. The sink may overwrite the text it
// has been given, up to the end of the span: the reader never looks back at
// a field once it has delivered it. `at` gives the numbers of the first
// record and line and receives those after the last record read.
template <typename Char, typename Sink>
ScanResult scanRecords(const Char* text, qsizetype size, LineEnds ends, ScanPosition& at,
                       Sink&& sink)
{
    ScanResult result;
    qint64 record = at.record;
    qint64 fieldNo = 1;
    qsizetype pos = 0;
    // The line the current field starts on. Counted as the reader goes, since
    // the text before the field may have been overwritten by then.
    qint64 line = at.line;
    qsizetype start = 0;
    detail::StopFinder<Char> stops(text, size, ends);

    auto fail = [&](FormatRule rule, qsizetype at) {
        result.rule = rule;
        result.errorPos = at;
        result.record = record;
        result.line = line + detail::lineOf(text + start, at - start, ends) - 1;
        return result;
    };
    // Steps over one line end at `at`; a CR LF pair counts as one.
    auto skipLineEnd = [&](qsizetype at) {
        if (ends == LineEnds::AnyLineEnd && text[at] == Char('\r') && at + 1 < size &&
            text[at + 1] == Char('\n'))
            return at + 2;
        return at + 1;
    };

    while (pos < size) {
        start = pos;
        // Unquoted state: everything up to a comma, a line end or a quote.
        pos = stops.next(pos);
        if (pos == size) // only when the text does not end with a line end
            return fail(FormatRule::UnclosedQuote, pos);

        FieldSpan<Char> span{text + start, pos - start, false};
        bool recordEnds = false;
        qsizetype after = 0; // where the next field starts
        if (const Char c = text[pos]; c != Char('"')) [[likely]] {
            recordEnds = c != Char(',');
            after = recordEnds ? skipLineEnd(pos) : pos + 1;
        } else {
            // An opening quote: only spaces may stand before it in this field.
            for (qsizetype i = start; i < pos; ++i)
                if (text[i] != Char(' '))
                    return fail(FormatRule::TextBeforeQuote, pos);

            // The value runs to the first quote that is not one of a doubled pair.
            const qsizetype valueStart = pos + 1;
            pos = valueStart;
            for (;;) {
                pos = stops.next(pos);
                if (pos >= size)
                    return fail(FormatRule::UnclosedQuote, size);
                if (text[pos] != Char('"')) {
                    ++pos;
                    continue;
                }
                if (pos + 1 < size && text[pos + 1] == Char('"')) {
                    pos += 2;
                    continue;
                }
                break; // the closing quote
            }
            const qsizetype closing = pos;
            qsizetype next = closing + 1;
            while (next < size && text[next] == Char(' '))
                ++next;
            const bool atEnd = next >= size;
            if (!atEnd && text[next] != Char(',') && !detail::isLineEnd(text[next], ends))
                return fail(FormatRule::TextAfterQuote, next);

            recordEnds = atEnd || text[next] != Char(',');
            after = atEnd ? size : recordEnds ? skipLineEnd(next) : next + 1;
            // Line ends inside the value, counted before the sink may overwrite
            // it; at the very end of the text no line end follows the value.
            line += detail::lineOf(text + valueStart, closing - valueStart, ends) - 1;
            if (atEnd)
                --line;
            span = FieldSpan<Char>{text + valueStart, closing - valueStart, true};
        }

        sink(record, fieldNo, span, recordEnds);
        if (recordEnds) {
            ++record;
            ++line;
            fieldNo = 1;
        } else {
            ++fieldNo;
        }
        pos = after;
    }
    at = ScanPosition{record, line};
    return result;
}

template <typename Char, typename Sink>
ScanResult scanRecords(const Char* text, qsizetype size, LineEnds ends, Sink&& sink)
{
    ScanPosition at;
    return scanRecords(text, size, ends, at, std::forward<Sink>(sink));
}

// Writes the value of a quoted span to `out`: doubled quotes become one, left
// to right without rescanning, and for `AnyLineEnd` every line end becomes a
// single CR. `out` may alias the span's start; the value is never longer than
// its source. Returns the number of characters written.
template <typename Char>
qsizetype unquoteValue(const Char* in, qsizetype size, LineEnds ends, Char* out)
{
    qsizetype w = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const Char c = in[i];
        if (c == Char('"') && i + 1 < size && in[i + 1] == Char('"')) {
            out[w++] = c;
            ++i;
        } else if (ends == LineEnds::AnyLineEnd && c == Char('\r')) {
            out[w++] = c;
            if (i + 1 < size && in[i + 1] == Char('\n'))
                ++i;
        } else if (ends == LineEnds::AnyLineEnd && c == Char('\n')) {
            out[w++] = Char('\r');
        } else {
            out[w++] = c;
        }
    }
    return w;
}

} // namespace qv
