/*
 * Takes one named part of a path by finding the last slash and the last dot once and then cutting
 * the string between them. An extension counts only when its dot comes after the last slash.
 */
#include "data/SplitPath.h"

#include "util/TextHelpers.h"

namespace qv {

QString SplitPath(const QString& path, const QString& part, bool booNormalise)
{
    if (path.isEmpty())
        return QString();
    const QString p = booNormalise ? TrimSpaces(path) : path;
    const qsizetype slash = p.lastIndexOf(QChar(u'/'));
    const qsizetype dot = p.lastIndexOf(QChar(u'.'));
    // For "a.b/c" the slash is at 3 and the dot at 1, so there is no extension and FILE is "c".
    // For "dir/f.tar.gz", FILE is "f.tar" and FILE_EXTENSION is ".gz".
    const qsizetype extensionAt = dot > slash ? dot : -1;
    const qsizetype nameEnd = extensionAt >= 0 ? extensionAt : p.size();

    if (part == QLatin1String("DIRECTORY"))
        return slash >= 0 ? p.left(slash) : QString();
    if (part == QLatin1String("FILE"))
        return p.mid(slash + 1, nameEnd - slash - 1);
    if (part == QLatin1String("FILE_EXTENSION"))
        return extensionAt >= 0 ? p.mid(extensionAt) : QString();
    return QString();
}

} // namespace qv
