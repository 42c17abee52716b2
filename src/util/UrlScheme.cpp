/*
 * Looks at how a target string begins. It mends typed "http:" prefixes and extracts a leading URL
 * scheme.
 */
#include "util/UrlScheme.h"

#include "util/TextHelpers.h"

namespace qv {

namespace {

bool isSlash(QChar c)
{
    return c == u'/' || c == u'\\';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

QString RepairHttpPrefix(const QString& target)
{
    const QString t = TrimLeadingBlanks(target);
    if (!t.startsWith(QLatin1String("http:")))
        return target;
    if (t.size() >= 6 && isSlash(t[5])) {
        if (t.size() >= 7 && isSlash(t[6]))
            return t;
        return QStringLiteral("http://") + t.mid(6);
    }
    return QStringLiteral("http://") + t.mid(5);
}

// The scheme keeps its colon: "mailto:x" gives "mailto:", and text without a colon gives "".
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
