#include "ui/WebLinks.h"

namespace qv {

QString WebSiteLinkAddress(const QString& webSite)
{
    return QStringLiteral("http://") + webSite + QStringLiteral("/shareware/");
}

QString WebPageAddress(const QString& page, const WebFacts& facts)
{
    const QString base =
        WebSiteLinkAddress(facts.webSite) + facts.productNumber + u'/' + facts.majorVersion + u'/';
    if (page == QLatin1String("HOME"))
        return base;
    if (page == QLatin1String("HELP"))
        return base + QStringLiteral("help.htm");
    if (page == QLatin1String("LICENSE"))
        return base + QStringLiteral("license.htm");
    return QString();
}

QString CopyrightLine(const QString& copyright, const QString& revision)
{
    return copyright + QStringLiteral(" (build ") + revision + u')';
}

} // namespace qv
