/*
 * Opens a target through the desktop: text with a leading scheme is parsed as a URL, and anything
 * else as a local file path.
 */
#include "platform/DesktopUrlOpener.h"

#include "util/UrlScheme.h"

#include <QDesktopServices>
#include <QUrl>

namespace qv {

bool DesktopUrlOpener::open(const QString& target)
{
    const QUrl url = LeadingScheme(target).isEmpty() ? QUrl::fromLocalFile(target)
                                                     : QUrl(target, QUrl::TolerantMode);
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace qv
