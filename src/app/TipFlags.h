#pragma once

#include "platform/DesktopInfo.h"

#include <QString>

namespace qv {

// A tip number that is never remembered as hidden; its box has no check box.
inline constexpr int TIP_ALWAYS = 32767;

// Reads or sets one tip's flag in `flags` (character n belongs to tip n, "0"
// hides it). The text is first padded to `tipNumber` characters with "1"
// (padShown) or "0". "GET" answers whether the tip shows; "SET" stores
// `show` and answers false; any other mode only pads.
bool TipFlag(QString& flags, int tipNumber, const QString& mode, bool padShown, bool show);

// The tip box's caption for a title argument.
QString TipCaption(const QString& appTitle, const QString& titleArgument);

// The tip box's geometry for a box height H, in twips.
struct TipGeometry {
    int windowWidth = 6120;
    int windowHeight = 0; // outer
    int clientHeight = 0;
    int labelHeight = 0;
    int checkTop = 0;
    int okTop = 0;
    bool checkVisible = true;
};
TipGeometry ComputeTipGeometry(int tipNumber, int boxHeight, const FrameMetrics& metrics);

inline constexpr int kTipCheckHeight = 210;

} // namespace qv
