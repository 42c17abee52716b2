#pragma once

#include "platform/Clipboard.h"

namespace qv {

// The application's QClipboard.
class QtClipboard : public Clipboard {
public:
    QString text() override;
    void clear() override;
    void setText(const QString& text) override;
};

} // namespace qv
