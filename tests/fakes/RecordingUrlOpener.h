#pragma once

#include "platform/UrlOpener.h"

#include <QStringList>

namespace qv {

// Records what would have been opened. Accepts everything unless told
// otherwise.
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
