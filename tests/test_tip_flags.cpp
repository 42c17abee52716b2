/*
 * Checks the tip-window helpers: TipFlag reading, writing and padding a string of per-tip digits,
 * TipCaption building the window title, and ComputeTipGeometry laying out the window. TipFlag
 * takes the flag string by reference, so each case compares both the returned answer and the
 * string left behind. The geometry cases pin exact sizes for one numbered tip and compare a
 * numbered tip with TIP_ALWAYS.
 */
#include "app/TipFlags.h"

#include <QTest>

using namespace qv;

class TestTipFlags : public QObject {
    Q_OBJECT

private slots:
    void tipFlag_data();
    void tipFlag();
    void askingForTip13PadsWithShownFlags();
    void captions_data();
    void captions();
    void geometry();
    void tipAlwaysHasNoCheckBox();
};

// Tips are numbered from 1 and read as the character at that position: in "1101" tip 3 is '0', so
// GET answers false. A string shorter than the tip is first padded to the tip's length, with '1'
// when padShown is set and '0' otherwise. For example, "1" asked for tip 4 without padShown
// becomes "1000" and reads false.
void TestTipFlags::tipFlag_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("padShown");
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    QTest::newRow("GET on empty flags") << "" << 3 << "GET" << true << false << true << "111";
    QTest::newRow("GET a hidden tip") << "1101" << 3 << "GET" << true << false << false << "1101";
    QTest::newRow("GET pads hidden when asked")
        << "1" << 4 << "GET" << false << false << false << "1000";
    QTest::newRow("GET beyond is shown, padded")
        << "0" << 2 << "GET" << true << false << true << "01";
    // SET writes '1' or '0' from show and returns false in these rows. On an empty string it first
    // pads with '1' up to tip 5 and then clears the fifth, giving "11110".
    QTest::newRow("SET hide") << "1111" << 2 << "SET" << true << false << false << "1011";
    QTest::newRow("SET show") << "1011" << 2 << "SET" << true << true << false << "1111";
    QTest::newRow("SET beyond pads then sets")
        << "" << 5 << "SET" << true << false << false << "11110";
    // A mode other than the exact "GET" or "SET" still pads but reads nothing, so lower-case "get"
    // returns false even though tip 2 of "111" is shown.
    QTest::newRow("other mode only pads") << "0" << 3 << "PAD" << true << false << false << "011";
    QTest::newRow("mode is exact") << "111" << 2 << "get" << true << false << false << "111";
    // Only '0' marks a hidden tip here: 'x' at position 2 reads as shown, and the string is left
    // unchanged.
    QTest::newRow("non-digit counts as shown")
        << "1x1" << 2 << "GET" << true << false << true << "1x1";
}

void TestTipFlags::tipFlag()
{
    QFETCH(QString, flags);
    QFETCH(int, tip);
    QFETCH(QString, mode);
    QFETCH(bool, padShown);
    QFETCH(bool, show);
    QFETCH(bool, result);
    QFETCH(QString, after);
    QCOMPARE(TipFlag(flags, tip, mode, padShown, show), result);
    QCOMPARE(flags, after);
}

// Walks one string through GET, SET and GET: the first GET pads an empty string to 13 ones, SET
// then hides only the last, and tip 12 stays shown.
void TestTipFlags::askingForTip13PadsWithShownFlags()
{
    QString flags;
    QVERIFY(TipFlag(flags, 13, "GET", true, false));
    QCOMPARE(flags, QString(13, u'1'));
    TipFlag(flags, 13, "SET", true, false);
    QCOMPARE(flags, QString(12, u'1') + u'0');
    QVERIFY(!TipFlag(flags, 13, "GET", true, false));
    QVERIFY(TipFlag(flags, 12, "GET", true, false));
}

// The first argument to TipCaption is the application title. An empty argument leaves the title
// alone, any other is appended after " - ", and NO_TITLE yields an empty caption.
void TestTipFlags::captions_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << ""
                           << " Quorvel";
    QTest::newRow("word") << "TIP"
                          << " Quorvel - TIP";
    QTest::newRow("two words") << "Invalid URL"
                               << " Quorvel - Invalid URL";
    QTest::newRow("no title") << "NO_TITLE"
                              << "";
}

void TestTipFlags::captions()
{
    QFETCH(QString, argument);
    QFETCH(QString, caption);
    QCOMPARE(TipCaption(" Quorvel", argument), caption);
}

void TestTipFlags::geometry()
{
    // Pins every computed field for tip 13 with default FrameMetrics, so any change to the layout
    // arithmetic shows up here.
    const TipGeometry t = ComputeTipGeometry(13, 3600, FrameMetrics());
    QCOMPARE(t.windowWidth, 6120);
    QCOMPARE(t.windowHeight, 3600);
    QCOMPARE(t.clientHeight, 3600 - 375);
    QCOMPARE(t.labelHeight, 1800);
    QCOMPARE(t.checkTop, 2325);
    QCOMPARE(t.okTop, 2805);
    QVERIFY(t.checkVisible);
}

void TestTipFlags::tipAlwaysHasNoCheckBox()
{
    // TIP_ALWAYS gets no check box. Compared with tip 22 at the same size, its window height and
    // its OK button top are both 255 smaller, while the label keeps its height.
    const TipGeometry numbered = ComputeTipGeometry(22, 7400, FrameMetrics());
    const TipGeometry always = ComputeTipGeometry(TIP_ALWAYS, 7400, FrameMetrics());
    QVERIFY(!always.checkVisible);
    QCOMPARE(numbered.windowHeight - always.windowHeight, 255);
    QCOMPARE(numbered.okTop - always.okTop, 255);
    QCOMPARE(always.labelHeight, numbered.labelHeight);
}

QTEST_GUILESS_MAIN(TestTipFlags)
#include "test_tip_flags.moc"
