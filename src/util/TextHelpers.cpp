/*
 * Provides text helpers that count positions from 1 and report "not found" as 0. FindFromEnd and
 * CountOccurrences compare case-insensitively by upper-casing both sides. ReplaceText instead
 * passes Qt's case sensitivity to QString::indexOf.
 */
#include "util/TextHelpers.h"

namespace qv {

namespace {

Qt::CaseSensitivity sensitivity(bool caseSensitive)
{
    return caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

// Case-insensitive comparison means "both upper-cased, then compared".
bool equalAt(QStringView text, qsizetype pos, QStringView find, bool caseSensitive)
{
    const QStringView part = text.mid(pos, find.size());
    if (caseSensitive)
        return part == find;
    return part.toString().toUpper() == find.toString().toUpper();
}

} // namespace

bool IsOdd(qint64 n)
{
    return n % 2 != 0;
}

// p is the 1-based start of a candidate and moves leftward. Example: "abcXYabcXY", "abc",
// startFromEnd 1: p starts at 10-3-1+2=8 and matches at 6, giving 10-6-3+2=3, which is the two
// trailing characters plus one.
int FindFromEnd(QStringView text, QStringView find, int startFromEnd, bool caseSensitive)
{
    const qsizetype L = text.size();
    const qsizetype F = find.size();
    if (F == 0)
        return 0;
    for (qsizetype p = L - F - startFromEnd + 2; p >= 1; --p) {
        // A startFromEnd below 1 puts the first candidates past the last start that fits, and
        // these are skipped.
        if (p + F - 1 > L)
            continue;
        if (equalAt(text, p - 1, find, caseSensitive))
            return int(L - p - F + 2);
    }
    return 0;
}

// Every start index is tried, so matches may overlap: "aaaa" holds "aa" 3 times.
int CountOccurrences(QStringView text, QStringView find, bool caseSensitive)
{
    const qsizetype F = find.size();
    if (F == 0 || text.size() < F)
        return 0;
    int count = 0;
    if (caseSensitive) {
        for (qsizetype i = 0; i + F <= text.size(); ++i)
            if (text.mid(i, F) == find)
                ++count;
        return count;
    }
    const QString upperText = text.toString().toUpper();
    const QString upperFind = find.toString().toUpper();
    for (qsizetype i = 0; i + F <= upperText.size(); ++i)
        if (QStringView(upperText).mid(i, F) == upperFind)
            ++count;
    return count;
}

QString ReplaceText(const QString& text, const QString& find, const QString& replacement,
                    bool firstOnly, bool caseSensitive, int start)
{
    QString result = text;
    if (find.isEmpty())
        return result;
    // A start below 1 counts as 1. A start past the end leaves the text unchanged.
    qsizetype from = start < 1 ? 0 : qsizetype(start) - 1;
    while (from <= result.size()) {
        const qsizetype at = result.indexOf(find, from, sensitivity(caseSensitive));
        if (at < 0)
            break;
        result.replace(at, find.size(), replacement);
        if (firstOnly)
            break;
        // Resuming past the replacement ends the loop: "aaa" with "a"→"aa" gives "aaaaaa", not
        // endless growth. An empty find is refused earlier, because with it and an empty
        // replacement, from would never advance.
        from = at + replacement.size();
    }
    return result;
}

QString TrimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin).toString();
}

// Examples: "-12.5e3x" gives 7, ".5" gives 2, "5e+" gives 1, and "-" or "." gives 0.
qsizetype LeadingNumberLength(QStringView text)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - from;
    };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype mantissa = digits();
    if (i < n && text[i] == u'.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        const qsizetype mark = i;
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        if (digits() == 0) // "5e" or "5e+": the exponent is not part of the number
            i = mark;
    }
    return i;
}

// Only U+00A0 is converted. Tabs and other blanks stay.
QString CleanSpaces(const QString& text)
{
    QString spaced = text;
    spaced.replace(QChar(0xA0), QChar(u' '));
    return TrimSpaces(spaced);
}

QString TrimLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

// Row-major: 4 columns, column 1, row 2 gives 9. Nothing is range-checked.
qint64 GridCellIndex(qint64 columnCount, qint64 column, qint64 row)
{
    return row * columnCount + column;
}

// Text already at width comes back unchanged, whatever the mode. Short text with an unknown mode
// gives an empty string. Example: "7", width 3, LEFT_ZEROES gives "007".
QString PadText(const QString& text, int width, const QString& mode)
{
    if (text.size() >= width)
        return text;
    const qsizetype missing = width - text.size();
    if (mode == QLatin1String("LEFT_SPACES"))
        return QString(missing, u' ') + text;
    if (mode == QLatin1String("RIGHT_SPACES"))
        return text + QString(missing, u' ');
    if (mode == QLatin1String("LEFT_ZEROES"))
        return QString(missing, u'0') + text;
    return QString();
}

qint64 HexToLong(QStringView text, bool caseSensitive)
{
    // At most 15 digits keeps the value below 16^15 = 2^60, so it cannot overflow qint64.
    if (text.isEmpty() || text.size() > 15)
        return -1;
    qint64 value = 0;
    for (QChar ch : text) {
        // When case-sensitive, lowercase a–f fall through to -1.
        const char16_t c = caseSensitive ? ch.unicode() : ch.toUpper().unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

} // namespace qv
