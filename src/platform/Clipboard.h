#pragma once

#include <QString>
#include <QStringList>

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

// Keeps the text in memory and logs the calls; for tests.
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
