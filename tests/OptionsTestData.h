#pragma once

#include "options/Options.h"

#include <QList>
#include <QVariant>

// Options with every value away from its default.
inline qv::clsOptions everythingChanged()
{
    qv::clsOptions o;
    o.booSplashScreen = true;
    o.booHotKeySearch = true;
    o.intHotKeyModSearch = 2;
    o.intHotKeyKeySearch = 116;
    o.strDefaultURL = QStringLiteral("https://search.example.net/?q=");
    o.booLowerCase = true;
    o.booRemoveWords = true;
    o.strRemoveWords = QStringLiteral("llc, \"& co\", gmbh");
    o.intBatchRecords = 12;
    o.dblBatchPause = 0.5;
    return o;
}

// The eight values of the Options dialog in their order, to compare whole sets of options.
inline QList<QVariant> optionValues(const qv::clsOptions& o)
{
    return {o.booSplashScreen, o.booHotKeySearch, o.intHotKeyModSearch, o.intHotKeyKeySearch,
            o.strDefaultURL,   o.booLowerCase,    o.booRemoveWords,     o.strRemoveWords};
}
