/*
 * Converts system frame metrics into twips and works out where the main window and dialogs go on
 * the screen. The frame sums round and clamp to 16 bits after each added part, and the placement
 * code adds those sums to stored sizes. ComputeStartPlacement also writes a pulled-back position
 * into the settings it is given.
 */
#include "app/WindowGeometry.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// VB-style conversion to a 16-bit integer: halves to the even neighbour,
// clamped instead of overflowing.
int toInt16(double value)
{
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(value);
    // Out-of-range values stop at the ends: 40000.0 gives 32767.
    return int(std::clamp(rounded, -32768.0, 32767.0));
}

} // namespace

int GetFrameWidth(const FrameMetrics& m, bool dialogFrame, bool sizingFrame)
{
    int r = 0;
    if (dialogFrame)
        r = toInt16(double(m.dialogFrameX) * m.twipsPerPixelX * 2);
    if (sizingFrame)
        r = toInt16(r + double(m.sizingFrameX) * m.twipsPerPixelX * 2);
    return r;
}

int GetFrameHeight(const FrameMetrics& m, bool dialogFrame, bool sizingFrame, bool caption,
                   bool menu)
{
    int r = 0;
    if (dialogFrame)
        r = toInt16(double(m.dialogFrameY) * m.twipsPerPixelY * 2);
    if (sizingFrame)
        r = toInt16(r + double(m.sizingFrameY) * m.twipsPerPixelY * 2);
    // Caption and menu count once, as they lie only along the top.
    if (caption)
        r = toInt16(r + double(m.caption) * m.twipsPerPixelY);
    if (menu)
        r = toInt16(r + double(m.menu) * m.twipsPerPixelY);
    return r;
}

StartPlacement ComputeStartPlacement(StartupSettings& s, int screenWidth, int screenHeight,
                                     const FrameMetrics& metrics)
{
    StartPlacement placement;
    // Both coordinates must be -1 to mean no stored position; a single -1 is treated as a real
    // coordinate.
    if (s.lngLeft == -1 && s.lngTop == -1) {
        // The stored size is corrected by how far this desktop's sizing frame differs from 120
        // twips in width, and frame, caption and menu from 690 twips in height.
        const qint64 width = qint64(s.lngWidth) + GetFrameWidth(metrics, false, true) - 120;
        const qint64 height =
            qint64(s.lngHeight) + GetFrameHeight(metrics, false, true, true, true) - 690;
        // A screen 19200 wide and a width of 9120 give a left of (19200 - 9120) / 2 = 5040.
        placement.rect = {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
        placement.centred = true;
        return placement;
    }
    // A left within 300 twips of the right edge becomes screenWidth - 300: on a 19200 screen,
    // 19000 becomes 18900, and the caller's settings keep that value.
    if (qint64(s.lngLeft) + 300 >= screenWidth)
        s.lngLeft = screenWidth - 300;
    if (qint64(s.lngTop) + 300 >= screenHeight)
        s.lngTop = screenHeight - 300;
    placement.rect = {s.lngLeft, s.lngTop, s.lngWidth, s.lngHeight};
    return placement;
}

TwipRect CenterOverWindow(const TwipRect& main, qint64 width, qint64 height, int screenWidth,
                          int screenHeight)
{
    TwipRect r{main.left + (main.width - width) / 2, main.top + (main.height - height) / 2, width,
               height};
    // Right and bottom are clamped before left and top, so a dialog larger than the screen ends up
    // at 0.
    if (r.left + width > screenWidth)
        r.left = screenWidth - width;
    if (r.left < 0)
        r.left = 0;
    if (r.top + height > screenHeight)
        r.top = screenHeight - height;
    if (r.top < 0)
        r.top = 0;
    return r;
}

TwipRect CenterOnScreen(qint64 width, qint64 height, int screenWidth, int screenHeight)
{
    return {(screenWidth - width) / 2, (screenHeight - height) / 2, width, height};
}

int MinimumWindowWidth(const FrameMetrics& metrics)
{
    // The 120 subtracted is a 4-pixel border on both sides at 15 twips per pixel; a wider desktop
    // frame adds its excess.
    return 4000 + (GetFrameWidth(metrics, false, true) - 120);
}

} // namespace qv
