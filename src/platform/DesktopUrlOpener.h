#pragma once

#include "platform/UrlOpener.h"

namespace qv {

// Opens through QDesktopServices: web URLs go to the program named by
// $BROWSER or the desktop's default browser, local files to their handler.
// No shell is involved.
class DesktopUrlOpener : public UrlOpener {
public:
    bool open(const QString& target) override;
};

} // namespace qv
