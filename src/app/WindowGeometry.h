#pragma once

#include "app/StartupSettings.h"
#include "platform/DesktopInfo.h"

namespace qv {

// A rectangle in twips: left, top, width, height.
struct TwipRect {
    qint64 left = 0;
    qint64 top = 0;
    qint64 width = 0;
    qint64 height = 0;
    bool operator==(const TwipRect&) const = default;
};

// Sums of frame metrics in twips, each step rounded to a 16-bit integer.
int GetFrameWidth(const FrameMetrics& m, bool dialogFrame, bool sizingFrame);
int GetFrameHeight(const FrameMetrics& m, bool dialogFrame, bool sizingFrame, bool caption,
                   bool menu);

// Where the main window opens. With no stored position the window is centred
// and its size corrected for this desktop's frame; otherwise a position too
// close to the right or bottom screen edge is pulled back (and written back
// into `settings`, as the stored placement).
struct StartPlacement {
    TwipRect rect; // outer rectangle of the normal window
    bool centred = false;
};
StartPlacement ComputeStartPlacement(StartupSettings& settings, int screenWidth, int screenHeight,
                                     const FrameMetrics& metrics);

// A dialog centred over the main window, then kept on the screen.
TwipRect CenterOverWindow(const TwipRect& main, qint64 width, qint64 height, int screenWidth,
                          int screenHeight);
// A dialog centred on the screen; no clamping.
TwipRect CenterOnScreen(qint64 width, qint64 height, int screenWidth, int screenHeight);

// The smallest outer width of the main window: 4000 twips with 4-pixel borders.
int MinimumWindowWidth(const FrameMetrics& metrics);

} // namespace qv
