#pragma once

#include <QtGlobal>

// The lenient comma-separated reader shared by data files and the
// remove-words option. It walks the text once with one character of
// lookahead and reports each field as a span of the source text; the sink
// decides where the value goes, which keeps the reader free of allocations.
namespace qv {

enum class FormatRule {
    None,
    OddQuoteCount,   // the pre-check: one stray quote rejects the whole text
    TextBeforeQuote, // something other than spaces stands before an opening quote
    TextAfterQuote,  // something other than spaces follows a closing quote
    UnclosedQuote,   // a quoted field runs to the end of the text
    BinaryData,      // the text holds NUL characters
    TooLarge,        // the text is too large to index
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
template <typename Char>
struct FieldSpan {
    const Char* begin;
    qsizetype size;
    bool quoted;
};

namespace detail {

template <typename Char>
constexpr bool isLineEnd(Char c, LineEnds ends)
{
    return c == Char('\r') || (ends == LineEnds::AnyLineEnd && c == Char('\n'));
}

template <typename Char>
qint64 lineOf(const Char* text, qsizetype pos, LineEnds ends)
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

} // namespace detail

// Splits `text`, which must end with a line end, into fields. For every field,
// in order, calls sink(record, fieldNumber, FieldSpan, recordEnds). Fields
// delivered before a format error stand.
template <typename Char, typename Sink>
ScanResult scanRecords(const Char* text, qsizetype size, LineEnds ends, Sink&& sink)
{
    ScanResult result;
    qint64 record = 1;
    qint64 fieldNo = 1;
    qsizetype pos = 0;

    auto fail = [&](FormatRule rule, qsizetype at) {
        result.rule = rule;
        result.errorPos = at;
        result.record = record;
        result.line = detail::lineOf(text, at, ends);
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
        const qsizetype start = pos;
        // Unquoted state: everything up to a comma, a line end or a quote.
        while (pos < size) {
            const Char c = text[pos];
            if (c == Char('"') || c == Char(',') || detail::isLineEnd(c, ends))
                break;
            ++pos;
        }
        if (pos == size) // only when the text does not end with a line end
            return fail(FormatRule::UnclosedQuote, pos);

        const Char c = text[pos];
        if (c == Char(',')) {
            sink(record, fieldNo, FieldSpan<Char>{text + start, pos - start, false}, false);
            ++fieldNo;
            ++pos;
            continue;
        }
        if (c != Char('"')) {
            sink(record, fieldNo, FieldSpan<Char>{text + start, pos - start, false}, true);
            ++record;
            fieldNo = 1;
            pos = skipLineEnd(pos);
            continue;
        }

        // An opening quote: only spaces may stand before it in this field.
        for (qsizetype i = start; i < pos; ++i)
            if (text[i] != Char(' '))
                return fail(FormatRule::TextBeforeQuote, pos);

        const qsizetype valueStart = pos + 1;
        qint64 quotes = 1;
        ++pos;
        for (;;) {
            if (pos >= size)
                return fail(FormatRule::UnclosedQuote, size);
            if (text[pos] != Char('"')) {
                ++pos;
                continue;
            }
            ++quotes;
            const bool nextIsQuote = pos + 1 < size && text[pos + 1] == Char('"');
            if ((quotes % 2) != 0 || nextIsQuote) {
                ++pos;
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

        const bool recordEnds = atEnd || text[next] != Char(',');
        sink(record, fieldNo, FieldSpan<Char>{text + valueStart, closing - valueStart, true},
             recordEnds);
        if (recordEnds) {
            ++record;
            fieldNo = 1;
            pos = atEnd ? size : skipLineEnd(next);
        } else {
            ++fieldNo;
            pos = next + 1;
        }
    }
    return result;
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
