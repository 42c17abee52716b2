#pragma once

#include "app/WindowGeometry.h"

namespace qv {

// Sizes of the main window's strip controls that never change, in twips.
struct StripHeights {
    int txtSearch = 360;
    int cmdSearch = 345;
};

// Places of the strip's controls and the grid for one client size, in twips
// of the client area (below the menu bar).
struct TopStripLayout {
    TwipRect lblRecords;
    TwipRect lblCurrentRecord;
    TwipRect lblTotalRecords;
    TwipRect txtSearch;
    TwipRect txtSearchBaseCoverUp;
    TwipRect cmdSearch;
    bool gridPlaced = false; // false when the client area is too low for the grid
    TwipRect flxCSV;
};

// The strip for a client area `clientWidth` wide. The search box keeps
// `previousSearchWidth` when the window is too narrow to give it at least 100
// twips.
TopStripLayout LayoutTopStrip(qint64 clientWidth, qint64 clientHeight, qint64 previousSearchWidth,
                              int onePixel = 15, StripHeights heights = {});

// Makes room for record numbers longer than the counter was designed for:
// the two counter labels grow by the given twips, the counter's box with
// them, and the search box gives up that much width (keeping at least 100).
void WidenRecordCounter(TopStripLayout& layout, qint64 extraCurrent, qint64 extraTotal);

} // namespace qv
