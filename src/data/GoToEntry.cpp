#include "data/GoToEntry.h"

#include <cmath>

namespace qv {

double LeadingNumber(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i) == u' ')
        ++i;
    QString number;
    if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
        number += text.at(i++);
    auto digits = [&] {
        qsizetype count = 0;
        while (i < n && text.at(i) >= u'0' && text.at(i) <= u'9') {
            number += text.at(i++);
            ++count;
        }
        return count;
    };
    qsizetype mantissa = digits();
    if (i < n && text.at(i) == u'.') {
        number += u'.';
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0)
        return 0;
    if (i < n && (text.at(i) == u'e' || text.at(i) == u'E')) {
        const qsizetype mark = i;
        const QString before = number;
        number += u'e';
        ++i;
        if (i < n && (text.at(i) == u'+' || text.at(i) == u'-'))
            number += text.at(i++);
        if (digits() == 0) { // "5e" or "5e+": the exponent is not part of the number
            i = mark;
            number = before;
        }
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || std::isnan(value))
        return 0;
    return std::floor(value);
}

qint64 GoToTarget(const QString& entry, qint64 current, qint64 last)
{
    const double n = LeadingNumber(entry);
    if (n > double(last))
        return last;
    if (n >= 1)
        return qint64(n);
    return current;
}

} // namespace qv
