#pragma once

#include <QString>

namespace qv {

// The desktop clipboard, plain text only. Failures are silent by design:
// a search never stops because the clipboard is busy.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual QString text() = 0;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
};

} // namespace qv
