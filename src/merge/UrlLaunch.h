#pragma once

#include "platform/FileLayer.h"
#include "platform/UrlOpener.h"

#include <QString>

namespace qv {

// Opens a URL or a local file through the desktop. A target that begins
// with "-", or that neither has a scheme nor names an existing file, is
// refused before anything is started: a data value never becomes a
// command-line option or a guess.
bool ShellOpen(UrlOpener& opener, FileLayer& files, const QString& target);

struct OpenOutcome {
    bool opened = false;
    QString refusedText; // what to name in the "invalid URL" tip; empty when opened
};

// Opens a merged URL or a cell's text. A field value used as a URL
// (`booURLSwitch`) gets a second try with "http://" in front.
OpenOutcome OpenMergedURL(UrlOpener& opener, FileLayer& files, const QString& text,
                          bool booURLSwitch);

// The text of the tip shown for a refused URL.
QString invalidUrlTipText(const QString& refusedText);

} // namespace qv
