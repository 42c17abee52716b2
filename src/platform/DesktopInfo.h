#pragma once

#include <QString>

namespace qv {

// Window-frame metrics in pixels, as the desktop draws them.
struct FrameMetrics {
    int dialogFrameX = 3;
    int dialogFrameY = 3;
    int sizingFrameX = 4;
    int sizingFrameY = 4;
    int caption = 19;
    int menu = 19;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
};

// Facts about the process and the desktop that start-up and the window
// layout need.
class DesktopInfo {
public:
    virtual ~DesktopInfo() = default;

    // The executable's full path.
    virtual QString executablePath() = 0;
    // Whether the program may write files into this folder.
    virtual bool folderWritable(const QString& folder) = 0;
    // The per-user data folder used when the program's own folder is read-only.
    virtual QString userDataFolder() = 0;
    // The user's home folder, with a trailing "/".
    virtual QString homeFolder() = 0;
    // The arguments after the program name, joined by spaces.
    virtual QString commandLine() = 0;
    // The primary screen's size in twips.
    virtual int screenWidthTwips() = 0;
    virtual int screenHeightTwips() = 0;
    virtual FrameMetrics frameMetrics() = 0;
};

} // namespace qv
