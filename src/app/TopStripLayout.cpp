/*
 * Computes, in twips, the places of the main window's top strip controls and of the grid below
 * them, from the client size and one pixel's twips. LayoutTopStrip builds the whole layout from
 * scratch; WidenRecordCounter can then adjust that layout in place, moving the search box right by
 * the counter's extra width.
 */
#include "app/TopStripLayout.h"

namespace qv {

TopStripLayout LayoutTopStrip(qint64 clientWidth, qint64 clientHeight, qint64 previousSearchWidth,
                              int onePixel, StripHeights heights)
{
    const qint64 P = onePixel;
    const qint64 T = 10 * P;
    TopStripLayout l;

    l.lblRecords = {2 * P, T + 2 * P, 945, 300};
    l.lblCurrentRecord = {2 * P + 3 * P, T + 4 * P, 345, 330};
    l.lblTotalRecords = {l.lblCurrentRecord.left + l.lblCurrentRecord.width + 3 * P, T + 4 * P, 435,
                         330};

    // W is the client width less the left margin on both sides; with P 15 and clientWidth 9000, W
    // is 9000 - 60 = 8940.
    const qint64 W = clientWidth - 2 * l.lblRecords.left;
    qint64 searchWidth = previousSearchWidth;
    // The box takes W less 179 pixels when that leaves at least 100 twips, 8940 - 2685 = 6255
    // here; otherwise it keeps its previous width.
    if (W - 179 * P >= 100)
        searchWidth = W - 179 * P;
    l.txtSearch = {l.lblRecords.left + l.lblRecords.width + 10 * P, T + P, searchWidth,
                   heights.txtSearch};
    l.txtSearchBaseCoverUp = {l.lblRecords.left, l.txtSearch.top + l.txtSearch.height - 4 * P,
                              l.txtSearch.left + l.txtSearch.width - 2 * P, 60};
    // The button's left is W less its 90-pixel width and five more pixels: 8940 - 1350 - 75 =
    // 7515.
    l.cmdSearch = {W - 90 * P - 2 * 2 * P - P, T, 90 * P, heights.cmdSearch};

    // The grid starts five pixels under the button, 150 + 345 + 75 = 570 with the defaults; a
    // lower client area leaves gridPlaced false and flxCSV empty.
    const qint64 G = l.cmdSearch.top + l.cmdSearch.height + 5 * P;
    if (clientHeight >= G) {
        l.gridPlaced = true;
        l.flxCSV = {0, G, clientWidth, clientHeight - G};
    }
    return l;
}

void WidenRecordCounter(TopStripLayout& l, qint64 extraCurrent, qint64 extraTotal)
{
    const qint64 extra = extraCurrent + extraTotal;
    // Nothing moves unless the sum is positive; a negative part is still applied when the sum is
    // positive.
    if (extra <= 0)
        return;
    l.lblCurrentRecord.width += extraCurrent;
    l.lblTotalRecords.left += extraCurrent;
    l.lblTotalRecords.width += extraTotal;
    l.lblRecords.width += extra;
    const qint64 right = l.txtSearch.left + l.txtSearch.width;
    l.txtSearch.left += extra;
    // The right edge stays put unless that would leave under 100 twips, in which case the box
    // reaches further right.
    l.txtSearch.width = qMax<qint64>(100, right - l.txtSearch.left);
    l.txtSearchBaseCoverUp.width = l.txtSearch.left + l.txtSearch.width - 2 * 15;
}

} // namespace qv
