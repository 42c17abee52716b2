/*
 * Declares the DesktopInfo implementation that answers from Qt's application, filesystem and
 * primary-screen queries.
 */
#pragma once

#include "platform/DesktopInfo.h"

namespace qv {

// The desktop as Qt reports it.
class QtDesktopInfo : public DesktopInfo {
public:
    QString executablePath() override;
    bool folderWritable(const QString& folder) override;
    QString userDataFolder() override;
    QString homeFolder() override;
    QString commandLine() override;
    // Primary screen pixels times 15, or a fixed size without a screen.
    int screenWidthTwips() override;
    int screenHeightTwips() override;
    FrameMetrics frameMetrics() override;
};

} // namespace qv
