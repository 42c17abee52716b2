/*
 * Derives a folder's last component and the per-folder settings name from paths, treating only '/'
 * as a separator.
 */
#include "app/SettingsAppName.h"

#include <QFileInfo>

namespace qv {

QString FolderName(const QString& folder)
{
    QString path = folder;
    // Trailing slashes go but one character is kept: "/opt/tools/" becomes "/opt/tools", then
    // "tools"; "/" gives an empty name, and a path with no slash is returned whole.
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.mid(slash + 1);
}

QString SettingsAppName(const QString& executablePath)
{
    return QLatin1String(kProductName) + QStringLiteral(" - ") +
           FolderName(QFileInfo(executablePath).absolutePath());
}

} // namespace qv
