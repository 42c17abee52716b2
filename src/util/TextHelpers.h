#pragma once

#include <QString>
#include <QStringView>

// Small pure text and number helpers shared by the whole program.
// Positions are 1-based; "not found" is 0.
namespace qv {

bool IsOdd(qint64 n);

// Backwards search: returns one more than the number of characters that follow
// the last match, or 0 when there is none.
int FindFromEnd(QStringView text, QStringView find, int startFromEnd, bool caseSensitive);

// Counts overlapping occurrences.
int CountOccurrences(QStringView text, QStringView find, bool caseSensitive);

// Replaces from position `start` on; the search resumes behind each inserted
// replacement, so a replacement that contains `find` is not replaced again.
QString ReplaceText(const QString& text, const QString& find, const QString& replacement,
                    bool firstOnly, bool caseSensitive, int start);

// No-break spaces become spaces, then leading and trailing spaces go.
QString CleanSpaces(const QString& text);

qint64 GridCellIndex(qint64 columnCount, qint64 column, qint64 row);

// Pads to `width` with "LEFT_SPACES", "RIGHT_SPACES" or "LEFT_ZEROES"; never shortens.
QString PadText(const QString& text, int width, const QString& mode);

// Reads hexadecimal digits; -1 when the text is empty or not hexadecimal.
qint64 HexToLong(QStringView text, bool caseSensitive);

// Leading and trailing spaces (code 32 only) removed.
QString TrimSpaces(QStringView text);

// Leading spaces (code 32 only) removed.
QString TrimLeadingBlanks(const QString& text);

// The length of the decimal number `text` starts with: an optional sign,
// ASCII digits with an optional decimal point, then an exponent when digits
// follow its "e". 0 when no digit stands before or after the point.
qsizetype LeadingNumberLength(QStringView text);

} // namespace qv
