/*
 * Checks the twip arithmetic behind window frames, start placement, dialog centring, minimum width
 * and the search strip above the grid. Each _data method fills a table that its partner test reads
 * row by row with QFETCH, and each expected value is worked out by hand. Every rect is a TwipRect,
 * and most rows use a 19200 by 14400 screen. The expected frame sizes fit 15 twips per pixel.
 */
#include "app/TopStripLayout.h"
#include "app/WindowGeometry.h"

#include <QTest>

using namespace qv;

// Registering TwipRect as a metatype lets it be used as a QTest column and read back with QFETCH.
Q_DECLARE_METATYPE(qv::TwipRect)

namespace qv {
// Found by argument lookup, so a failed QCOMPARE of two TwipRects prints their coordinates; QTest
// frees the returned string.
char* toString(const TwipRect& r)
{
    return QTest::toString(
        QStringLiteral("(%1,%2 %3x%4)").arg(r.left).arg(r.top).arg(r.width).arg(r.height));
}
} // namespace qv

class TestWindowGeometry : public QObject {
    Q_OBJECT

private slots:
    void frameSums_data();
    void frameSums();
    void startPlacement_data();
    void startPlacement();
    void centringCorrectsForWiderFrames();
    void dialogOverMainWindow_data();
    void dialogOverMainWindow();
    void dialogOnScreenIsNotClamped();
    void minimumWidth();
    void stripAtTheDefaultSize();
    void narrowWindowKeepsTheSearchWidth_data();
    void narrowWindowKeepsTheSearchWidth();
    void gridStaysWhenTheClientIsTooLow();
};

void TestWindowGeometry::frameSums_data()
{
    QTest::addColumn<int>("sizing");
    QTest::addColumn<int>("caption");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameHeightAll");
    QTest::addColumn<int>("tipFrame");
    // Classic metrics: 4-pixel borders, 19-pixel caption and menu, 3-pixel dialog frame.
    QTest::newRow("classic") << 4 << 19 << 120 << 690 << 375;
    // Each value is pixels times 15: the classic width is 2×4 = 8 px = 120, the full height is 2×4
    // + 19 + 19 = 46 px = 690, and the tip frame is 2×3 + 19 = 25 px = 375.
    QTest::newRow("thin borders") << 1 << 19 << 30 << 600 << 375;
    QTest::newRow("tall caption") << 4 << 30 << 120 << 855 << 540;
}

void TestWindowGeometry::frameSums()
{
    QFETCH(int, sizing);
    QFETCH(int, caption);
    QFETCH(int, frameWidth);
    QFETCH(int, frameHeightAll);
    QFETCH(int, tipFrame);
    FrameMetrics m;
    m.sizingFrameX = m.sizingFrameY = sizing;
    m.caption = caption;
    QCOMPARE(GetFrameWidth(m, false, true), frameWidth);
    QCOMPARE(GetFrameHeight(m, false, true, true, true), frameHeightAll);
    QCOMPARE(GetFrameHeight(m, true, false, true, false), tipFrame);
    // With no sizing border requested, the width comes out as zero.
    QCOMPARE(GetFrameWidth(m, false, false), 0);
}

void TestWindowGeometry::startPlacement_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<TwipRect>("expected");
    QTest::addColumn<bool>("centred");

    // With both values at -1, the default 9120×5850 is centred: (19200−9120)/2 = 5040 and
    // (14400−5850)/2 = 4275.
    QTest::newRow("nothing stored: centred")
        << -1 << -1 << 19200 << 14400 << TwipRect{5040, 4275, 9120, 5850} << true;
    // Only the upper bound is clamped, to 300 twips short of the screen edge: 19200−300 = 18900
    // and 14400−300 = 14100. A -1 on one side alone is kept and does not trigger centring, and
    // negatives pass through.
    QTest::newRow("left far right is clamped")
        << 30000 << 600 << 19200 << 14400 << TwipRect{18900, 600, 9120, 5850} << false;
    QTest::newRow("left just inside stays")
        << 18899 << 600 << 19200 << 14400 << TwipRect{18899, 600, 9120, 5850} << false;
    QTest::newRow("left at the limit set again")
        << 18900 << 600 << 19200 << 14400 << TwipRect{18900, 600, 9120, 5850} << false;
    QTest::newRow("top far down is clamped")
        << 600 << 20000 << 19200 << 14400 << TwipRect{600, 14100, 9120, 5850} << false;
    QTest::newRow("only left stored: top stays -1")
        << 450 << -1 << 19200 << 14400 << TwipRect{450, -1, 9120, 5850} << false;
    QTest::newRow("only top stored: left stays -1")
        << -1 << 450 << 19200 << 14400 << TwipRect{-1, 450, 9120, 5850} << false;
    QTest::newRow("negative left is kept")
        << -3000 << 300 << 19200 << 14400 << TwipRect{-3000, 300, 9120, 5850} << false;
}

void TestWindowGeometry::startPlacement()
{
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(TwipRect, expected);
    QFETCH(bool, centred);
    StartupSettings s;
    s.lngLeft = left;
    s.lngTop = top;
    const StartPlacement p = ComputeStartPlacement(s, screenWidth, screenHeight, FrameMetrics());
    QCOMPARE(p.rect, expected);
    QCOMPARE(p.centred, centred);
    if (!centred) { // the clamped position becomes the stored one
        // The casts match the qint64 fields of TwipRect, because QCOMPARE needs both sides to have
        // one type.
        QCOMPARE(qint64(s.lngLeft), expected.left);
        QCOMPARE(qint64(s.lngTop), expected.top);
    }
}

void TestWindowGeometry::centringCorrectsForWiderFrames()
{
    FrameMetrics m;
    m.sizingFrameX = m.sizingFrameY = 6; // 60 twips more across, 60 more down
    m.caption = 23;                      // 60 more down
    StartupSettings s;
    const StartPlacement p = ComputeStartPlacement(s, 19200, 14400, m);
    // The rect grows by the frame difference, while the left is centred on the wider width:
    // (19200−9180)/2 = 5010.
    QCOMPARE(p.rect.width, 9120 + 60);
    QCOMPARE(p.rect.height, 5850 + 120);
    QCOMPARE(p.rect.left, (19200 - 9180) / 2);
    QCOMPARE(s.lngWidth, 9120); // the stored size is not changed
}

void TestWindowGeometry::dialogOverMainWindow_data()
{
    QTest::addColumn<TwipRect>("main");
    QTest::addColumn<TwipRect>("expected");
    const qint64 w = 6120, h = 3000;
    // Worked example: 3000 + (9120−6120)/2 = 4500 and 3000 + (5850−3000)/2 = 4425.
    QTest::newRow("centred") << TwipRect{3000, 3000, 9120, 5850}
                             << TwipRect{3000 + (9120 - w) / 2, 3000 + (5850 - h) / 2, w, h};
    // The centred left of 16500 would overrun the 19200 edge, so the dialog is pushed back to
    // 13080. The other rows clamp the same way, to 0 or to 14400−3000 = 11400.
    QTest::newRow("main partly off the right edge")
        << TwipRect{15000, 3000, 9120, 5850} << TwipRect{19200 - w, 3000 + 1425, w, h};
    QTest::newRow("main off the left edge")
        << TwipRect{-8000, 3000, 9120, 5850} << TwipRect{0, 4425, w, h};
    QTest::newRow("main below the screen")
        << TwipRect{3000, 13000, 9120, 5850} << TwipRect{4500, 14400 - h, w, h};
    QTest::newRow("main above the screen")
        << TwipRect{3000, -6000, 9120, 5850} << TwipRect{4500, 0, w, h};
}

void TestWindowGeometry::dialogOverMainWindow()
{
    QFETCH(TwipRect, main);
    QFETCH(TwipRect, expected);
    QCOMPARE(CenterOverWindow(main, 6120, 3000, 19200, 14400), expected);
}

void TestWindowGeometry::dialogOnScreenIsNotClamped()
{
    // (19200−1890)/2 = 8655 and (14400−1365)/2 = 6517 after integer division. A dialog wider than
    // the screen gets the negative left (19200−30000)/2 = −5400, with no clamping.
    QCOMPARE(CenterOnScreen(1890, 1365, 19200, 14400), (TwipRect{8655, 6517, 1890, 1365}));
    QCOMPARE(CenterOnScreen(30000, 1365, 19200, 14400).left, qint64(-5400));
}

void TestWindowGeometry::minimumWidth()
{
    FrameMetrics m;
    QCOMPARE(MinimumWindowWidth(m), 4000);
    m.sizingFrameX = 2;
    // Two pixels less sizing border on each side takes 2×2×15 = 60 twips off.
    QCOMPARE(MinimumWindowWidth(m), 3940);
}

void TestWindowGeometry::stripAtTheDefaultSize()
{
    // At 9000 twips wide, the search box runs from 1125 to 1620 short of the right edge and the
    // button sits 1485 from that edge. The grid fills the height below 570: 5160−570 = 4590.
    const TopStripLayout l = LayoutTopStrip(9000, 5160, 100);
    QCOMPARE(l.txtSearch, (TwipRect{1125, 165, 6255, 360}));
    QCOMPARE(l.txtSearch.left + l.txtSearch.width, qint64(7380));
    QCOMPARE(l.cmdSearch, (TwipRect{7515, 150, 1350, 345}));
    QCOMPARE(l.cmdSearch.left + l.cmdSearch.width, qint64(8865));
    QCOMPARE(l.txtSearchBaseCoverUp, (TwipRect{30, 465, 7350, 60}));
    QCOMPARE(l.lblRecords, (TwipRect{30, 180, 945, 300}));
    QCOMPARE(l.lblCurrentRecord, (TwipRect{75, 210, 345, 330}));
    QCOMPARE(l.lblTotalRecords, (TwipRect{465, 210, 435, 330}));
    QVERIFY(l.gridPlaced);
    QCOMPARE(l.flxCSV, (TwipRect{0, 570, 9000, 4590}));
}

void TestWindowGeometry::narrowWindowKeepsTheSearchWidth_data()
{
    QTest::addColumn<qint64>("clientWidth");
    QTest::addColumn<qint64>("searchWidth");
    // The search width is the client width minus 2745. A width of 2845 gives 100, which is used;
    // 2844 would give 99, so the current width passed in (777) is kept.
    QTest::newRow("just wide enough") << qint64(2845) << qint64(100);
    QTest::newRow("one twip too narrow") << qint64(2844) << qint64(777);
    QTest::newRow("very narrow") << qint64(500) << qint64(777);
}

void TestWindowGeometry::narrowWindowKeepsTheSearchWidth()
{
    QFETCH(qint64, clientWidth);
    QFETCH(qint64, searchWidth);
    const TopStripLayout l = LayoutTopStrip(clientWidth, 5000, 777);
    QCOMPARE(l.txtSearch.width, searchWidth);
    QCOMPARE(l.cmdSearch.left, clientWidth - 1485);
    // The cover-up starts at 30 and ends at the search box's right edge.
    QCOMPARE(l.txtSearchBaseCoverUp.width, 1125 + searchWidth - 30);
}

void TestWindowGeometry::gridStaysWhenTheClientIsTooLow()
{
    // A client lower than 570 twips leaves the grid unplaced; exactly 570 places it with zero
    // height.
    QVERIFY(!LayoutTopStrip(9000, 569, 100).gridPlaced);
    const TopStripLayout l = LayoutTopStrip(9000, 570, 100);
    QVERIFY(l.gridPlaced);
    QCOMPARE(l.flxCSV.height, qint64(0));
}

// Runs the tests without a GUI, and the moc include supplies the meta-object code for the Q_OBJECT
// class declared in this file.
QTEST_GUILESS_MAIN(TestWindowGeometry)
#include "test_window_geometry.moc"
