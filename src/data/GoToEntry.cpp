/*
 * Reads a typed Go To entry as a leading whole number and clamps it to a record number.
 */
#include "data/GoToEntry.h"

#include "util/TextHelpers.h"

#include <cmath>

namespace qv {

double LeadingNumber(const QString& text)
{
    qsizetype start = 0;
    // Only spaces are skipped, so an entry that starts with a tab reads as 0.
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    const QStringView rest = QStringView(text).mid(start);
    const qsizetype length = LeadingNumberLength(rest);
    if (length == 0)
        return 0;
    bool ok = false;
    const double value = rest.left(length).toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    return std::floor(value);
}

qint64 GoToTarget(const QString& entry, qint64 current, qint64 last)
{
    const double n = LeadingNumber(entry);
    // With last=10, "12.7" reads as 12 and gives 10; "3" gives 3; and "0", "-2" or "abc" keep
    // current.
    if (n > double(last))
        return last;
    if (n >= 1)
        return qint64(n);
    return current;
}

} // namespace qv
