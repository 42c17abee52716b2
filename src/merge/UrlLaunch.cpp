/*
 * Opens a merged URL or a file path through UrlOpener, using FileLayer to check that a path
 * exists. A field value gets a second try with an http prefix. Also builds the tip text for a
 * refused target.
 */
#include "merge/UrlLaunch.h"

#include "util/UrlScheme.h"

namespace qv {

bool ShellOpen(UrlOpener& opener, FileLayer& files, const QString& target)
{
    const QString repaired = RepairHttpPrefix(target);
    if (repaired.isEmpty() || repaired.startsWith(QLatin1Char('-')))
        return false;
    if (LeadingScheme(repaired).isEmpty() && !files.fileExists(repaired))
        return false;
    return opener.open(repaired);
}

OpenOutcome OpenMergedURL(UrlOpener& opener, FileLayer& files, const QString& text,
                          bool booURLSwitch)
{
    OpenOutcome outcome;
    if (text.isEmpty())
        return outcome;
    if (ShellOpen(opener, files, text)) {
        outcome.opened = true;
        return outcome;
    }
    QString tried = text;
    if (booURLSwitch) {
        if (!tried.startsWith(QLatin1String("http:")))
            tried.prepend(QStringLiteral("http://"));
        if (ShellOpen(opener, files, tried)) {
            outcome.opened = true;
            return outcome;
        }
    }
    outcome.refusedText = tried;
    return outcome;
}

QString invalidUrlTipText(const QString& refusedText)
{
    return QStringLiteral("The following URL is invalid:\r\r") + refusedText;
}

} // namespace qv
