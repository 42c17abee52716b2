#pragma once

#include "platform/Clipboard.h"

#include <QStringList>

namespace qv {

// Keeps the text in memory and logs the calls.
class FakeClipboard : public Clipboard {
public:
    QString text() override { return content; }
    void clear() override
    {
        calls.append(QStringLiteral("clear"));
        content.clear();
    }
    void setText(const QString& text) override
    {
        calls.append(QStringLiteral("set:") + text);
        content = text;
    }

    QString content;
    QStringList calls;
};

} // namespace qv
