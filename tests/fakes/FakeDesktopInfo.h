/*
 * Each override just returns the public field beside it, so a test sets a field before the code
 * asks for it. No value is computed or checked.
 */
#pragma once

#include "platform/DesktopInfo.h"

namespace qv {

// A desktop described by plain values.
class FakeDesktopInfo : public DesktopInfo {
public:
    QString exePath = QStringLiteral("/home/user/apps/quorvel/quorvel");
    bool writable = true;
    QString dataFolder = QStringLiteral("/home/user/.local/share/quorvel/");
    QString home = QStringLiteral("/home/user/");
    // Empty by default, so the code sees a command line with no arguments.
    QString arguments;
    int screenWidth = 19200;
    int screenHeight = 14400;
    FrameMetrics metrics;

    QString executablePath() override { return exePath; }
    // The path is ignored: one flag answers for every folder.
    bool folderWritable(const QString&) override { return writable; }
    QString userDataFolder() override { return dataFolder; }
    QString homeFolder() override { return home; }
    QString commandLine() override { return arguments; }
    int screenWidthTwips() override { return screenWidth; }
    int screenHeightTwips() override { return screenHeight; }
    FrameMetrics frameMetrics() override { return metrics; }
};

} // namespace qv
