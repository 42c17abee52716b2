#pragma once

#include <QString>

namespace qv {

// Hands a URL or a local file to the desktop's default handler.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when a handler was started for the target.
    virtual bool open(const QString& target) = 0;
};

} // namespace qv
