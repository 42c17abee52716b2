/*
 * Helpers for the tip box: a string of per-tip show or hide flags, the caption built from a title
 * argument, and the box's layout worked out from its height.
 */
#include "app/TipFlags.h"

#include "app/WindowGeometry.h"

namespace qv {

bool TipFlag(QString& flags, int tipNumber, const QString& mode, bool padShown, bool show)
{
    if (tipNumber < 1)
        return false;
    // Flags "10", tip 5 and padShown false give "10000" before the mode is checked, so even a GET
    // can grow the string.
    if (flags.size() < tipNumber)
        flags += QString(tipNumber - flags.size(), padShown ? u'1' : u'0');
    if (mode == QLatin1String("SET")) {
        flags[tipNumber - 1] = show ? u'1' : u'0';
        return false;
    }
    if (mode == QLatin1String("GET"))
        return flags.at(tipNumber - 1) != u'0';
    return false;
}

QString TipCaption(const QString& appTitle, const QString& titleArgument)
{
    if (titleArgument == QLatin1String("NO_TITLE"))
        return QString();
    if (titleArgument.isEmpty())
        return appTitle;
    return appTitle + QStringLiteral(" - ") + titleArgument;
}

TipGeometry ComputeTipGeometry(int tipNumber, int boxHeight, const FrameMetrics& metrics)
{
    TipGeometry t;
    const int frame = GetFrameHeight(metrics, true, false, true, false);
    // With H 3000 and a frame of 600 this gives window 3225, label 1200, check 1725 and OK 2205.
    t.windowHeight = boxHeight + frame - 375;
    t.labelHeight = boxHeight - 1800;
    t.checkTop = boxHeight - 1275;
    t.okTop = boxHeight - 795;
    // The always-shown tip has no check box, so the window and the OK button move up by 210 plus
    // 45, 255 twips: 3225 becomes 2970 and 2205 becomes 1950.
    if (tipNumber == TIP_ALWAYS) {
        t.checkVisible = false;
        t.windowHeight -= kTipCheckHeight + 45;
        t.okTop -= kTipCheckHeight + 45;
    }
    // Client height is taken after that change, so it follows the shortened window.
    t.clientHeight = t.windowHeight - frame;
    return t;
}

} // namespace qv
