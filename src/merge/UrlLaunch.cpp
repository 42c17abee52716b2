#include "merge/UrlLaunch.h"

#include "merge/ValueTransforms.h"

namespace qv {

namespace {

bool isSlash(QChar c)
{
    return c == u'/' || c == u'\\';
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
