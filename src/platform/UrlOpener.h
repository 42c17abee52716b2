#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// Hands a URL or a local file to the desktop's default handler.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // True when a handler was started for the target.
    virtual bool open(const QString& target) = 0;
};

// Records what would have been opened; for tests. Accepts everything unless
// told otherwise.
class RecordingUrlOpener : public UrlOpener {
public:
    bool open(const QString& target) override
    {
        opened.append(target);
        return refuseAll ? false : !refused.contains(target);
    }

    QStringList opened;
    QStringList refused;
    bool refuseAll = false;
};

} // namespace qv
