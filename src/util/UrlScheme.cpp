#include "util/UrlScheme.h"

namespace qv {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

QString LeadingScheme(const QString& target)
{
    if (target.isEmpty() || !isAsciiLetter(target[0]))
        return QString();
    for (qsizetype i = 1; i < target.size(); ++i) {
        const QChar c = target[i];
        if (c == u':')
            return target.left(i + 1);
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u'+' && c != u'-' && c != u'.')
            return QString();
    }
    return QString();
}

} // namespace qv
