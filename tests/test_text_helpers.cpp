/*
 * Table-driven checks for the free text and number helpers. Each _data slot lists rows of inputs
 * with the expected result, and the matching slot fetches one row and compares what the helper
 * returns. The tables pin the helpers' conventions: positions counted from 1 at the end with 0 for
 * no match, replacement beginning at a 1-based start, padding modes matched with exact case, and
 * -1 for text that is not hexadecimal. QTEST_APPLESS_MAIN runs them without an application object.
 */
#include "util/TextHelpers.h"

#include <QTest>

using namespace qv;

class TestTextHelpers : public QObject {
    Q_OBJECT

private slots:
    void isOdd_data();
    void isOdd();
    void findFromEnd_data();
    void findFromEnd();
    void findFromEndSplitsAPath();
    void countOccurrences_data();
    void countOccurrences();
    void replaceText_data();
    void replaceText();
    void replaceTextLeavesItsArgumentAlone();
    void cleanSpaces_data();
    void cleanSpaces();
    void trimLeadingBlanks_data();
    void trimLeadingBlanks();
    void gridCellIndex_data();
    void gridCellIndex();
    void padText_data();
    void padText();
    void hexToLong_data();
    void hexToLong();
    void leadingNumberLength_data();
    void leadingNumberLength();
};

// In C++ -7 % 2 is -1, so a test of the remainder against 1 would call it even; the negative rows
// catch that, and the last row takes a value beyond 32 bits.
void TestTextHelpers::isOdd_data()
{
    QTest::addColumn<qint64>("n");
    QTest::addColumn<bool>("odd");
    QTest::newRow("zero") << qint64(0) << false;
    QTest::newRow("one") << qint64(1) << true;
    QTest::newRow("minus seven") << qint64(-7) << true;
    QTest::newRow("minus four") << qint64(-4) << false;
    QTest::newRow("minus three") << qint64(-3) << true;
    QTest::newRow("32767") << qint64(32767) << true;
    QTest::newRow("-32768") << qint64(-32768) << false;
    QTest::newRow("beyond 16 bits, odd") << qint64(4294967297LL) << true;
}

void TestTextHelpers::isOdd()
{
    QFETCH(qint64, n);
    QFETCH(bool, odd);
    QCOMPARE(IsOdd(n), odd);
}

// The result counts positions from the end, with 1 as the last character, and gives the position
// of the match's last character; 0 means no match. In "C:\dir\file.txt" (15 characters) the last
// backslash has index 6, so the result is 15 - 6 = 9, and for "XY" in "abXYcdXYe" the final Y is
// 2nd from the end, giving 2.
void TestTextHelpers::findFromEnd_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("startFromEnd");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("result");
    const QString path = QStringLiteral("C:\\dir\\file.txt");
    QTest::newRow("last backslash") << path << "\\" << 1 << true << 9;
    QTest::newRow("last dot") << path << "." << 1 << true << 4;
    QTest::newRow("not found") << "abc"
                               << "x" << 1 << true << 0;
    QTest::newRow("text shorter than find") << "ab"
                                            << "abc" << 1 << true << 0;
    QTest::newRow("empty text") << ""
                                << "x" << 1 << true << 0;
    QTest::newRow("match at the very end, any case") << "Name:wysiwyg"
                                                     << ":WYSIWYG" << 1 << false << 1;
    QTest::newRow("match at the very end, exact case") << "Name:wysiwyg"
                                                       << ":WYSIWYG" << 1 << true << 0;
    QTest::newRow("whole text") << "abc"
                                << "abc" << 1 << true << 1;
    QTest::newRow("last of several") << "a/b/c"
                                     << "/" << 1 << true << 2;
    QTest::newRow("longer find") << "abXYcdXYe"
                                 << "XY" << 1 << true << 2;
    QTest::newRow("first character") << "xab"
                                     << "x" << 1 << true << 3;
    // startFromEnd is the position from the end where the search begins: in "a/b/" a start of 2
    // passes over the final slash and finds the earlier one, 3 from the end, while in "/ab" a
    // start of 4 lies beyond the whole text and gives 0.
    QTest::newRow("startFromEnd skips the last character") << "a/b/"
                                                           << "/" << 2 << true << 3;
    QTest::newRow("startFromEnd beyond every match") << "/ab"
                                                     << "/" << 4 << true << 0;
    QTest::newRow("lower-case find, any case") << "ABC.TXT"
                                               << ".txt" << 1 << false << 1;
}

void TestTextHelpers::findFromEnd()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(int, startFromEnd);
    QFETCH(bool, caseSensitive);
    QFETCH(int, result);
    QCOMPARE(FindFromEnd(text, find, startFromEnd, caseSensitive), result);
}

void TestTextHelpers::findFromEndSplitsAPath()
{
    // The callers cut a path with the result: the name is the last r - 1
    // characters, the folder the first L - r.
    const QString path = QStringLiteral("C:\\dir\\file.txt");
    const int r = FindFromEnd(path, u"\\", 1, true);
    QCOMPARE(path.right(r - 1), QStringLiteral("file.txt"));
    QCOMPARE(path.left(path.size() - r), QStringLiteral("C:\\dir"));

    // For a longer find, the text before the match is the first L - r - F + 1.
    const QString search = QStringLiteral("abc  :wysiwyg  ");
    const int w = FindFromEnd(search, u":WYSIWYG", 1, false);
    // Here L is 15, the match's last character is 3 from the end and F is 8, so 15 - 3 - 8 + 1 = 5
    // characters precede the match.
    QCOMPARE(search.left(search.size() - w - 8 + 1), QStringLiteral("abc  "));
}

// Matches may overlap: "aa" is counted at both the first and second position of "aaa", giving 2,
// so a match does not skip past the characters it covered.
void TestTextHelpers::countOccurrences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("count");
    QTest::newRow("overlapping") << "aaa"
                                 << "aa" << true << 2;
    QTest::newRow("any case") << "x:url"
                              << ":URL" << false << 1;
    QTest::newRow("exact case") << "x:url"
                                << ":URL" << true << 0;
    QTest::newRow("text shorter than find") << "a"
                                            << "ab" << true << 0;
    QTest::newRow("empty text") << ""
                                << "\"" << true << 0;
    QTest::newRow("quotes") << "\"a\"\"b\""
                            << "\"" << true << 4;
    QTest::newRow("twice, mixed case") << "<Field1:url:URL>"
                                       << ":URL" << false << 2;
    QTest::newRow("whole text") << "abc"
                                << "abc" << true << 1;
}

void TestTextHelpers::countOccurrences()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(bool, caseSensitive);
    QFETCH(int, count);
    QCOMPARE(CountOccurrences(text, find, caseSensitive), count);
}

// start is a 1-based index where replacing begins; 0 and negative values act as 1, and a start
// past the end changes nothing. With start 3 in "a-b-c" the dash at position 2 lies before the
// start and stays, giving "a-bc", while start 2 lands on that dash and replaces it.
void TestTextHelpers::replaceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("firstOnly");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("result");
    QTest::newRow("all") << "a-b-c"
                         << "-"
                         << "" << false << true << 1 << "abc";
    QTest::newRow("first only") << "a-b-c"
                                << "-"
                                << "" << true << true << 1 << "ab-c";
    QTest::newRow("start 3") << "a-b-c"
                             << "-"
                             << "" << false << true << 3 << "a-bc";
    QTest::newRow("start 0 acts as 1") << "a-b-c"
                                       << "-"
                                       << "" << false << true << 0 << "abc";
    QTest::newRow("negative start acts as 1") << "a-b-c"
                                              << "-"
                                              << "" << false << true << -5 << "abc";
    QTest::newRow("start beyond the text") << "a-b-c"
                                           << "-"
                                           << "" << false << true << 99 << "a-b-c";
    QTest::newRow("start on the match") << "a-b-c"
                                        << "-"
                                        << "+" << false << true << 2 << "a+b+c";
    // The match ignores case, but the replacement is inserted exactly as given, lower case
    // included.
    QTest::newRow("any case, replacement kept as given")
        << "HTTP:x"
        << "http:"
        << "http://" << true << false << 1 << "http://x";
    QTest::newRow("exact case misses") << "HTTP:x"
                                       << "http:"
                                       << "http://" << true << true << 1 << "HTTP:x";
    // Inserted text is not searched again: "aba" with each "a" made "aa" becomes "aabaa" and does
    // not keep growing.
    QTest::newRow("replacement holding find is not rescanned")
        << "aba"
        << "a"
        << "aa" << false << true << 1 << "aabaa";
    // Pairs are taken from the left without overlap, so four quotes become two, and three become
    // two because only the first two form a pair.
    QTest::newRow("doubled quotes, left to right") << "a\"\"\"\"b"
                                                   << "\"\""
                                                   << "\"" << false << true << 1 << "a\"\"b";
    QTest::newRow("three quotes") << "\"\"\""
                                  << "\"\""
                                  << "\"" << false << true << 1 << "\"\"";
    QTest::newRow("nothing matches") << "abc"
                                     << "x"
                                     << "y" << false << true << 1 << "abc";
    QTest::newRow("empty text") << ""
                                << "x"
                                << "y" << false << true << 1 << "";
    // An empty find must leave the text unchanged.
    QTest::newRow("empty find ends") << "abc"
                                     << ""
                                     << "y" << false << true << 1 << "abc";
    QTest::newRow("whole text") << "abc"
                                << "ABC"
                                << "" << false << false << 1 << "";
}

void TestTextHelpers::replaceText()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(bool, firstOnly);
    QFETCH(bool, caseSensitive);
    QFETCH(int, start);
    QFETCH(QString, result);
    QCOMPARE(ReplaceText(text, find, replacement, firstOnly, caseSensitive, start), result);
}

void TestTextHelpers::replaceTextLeavesItsArgumentAlone()
{
    const QString text = QStringLiteral("a-b");
    const QString copy = text;
    // ReplaceText must hand back a new string; the copy taken beforehand shows that the caller's
    // text was not altered.
    const QString result = ReplaceText(text, QStringLiteral("-"), QString(), false, true, 1);
    QCOMPARE(result, QStringLiteral("ab"));
    QCOMPARE(text, copy);
}

// CleanSpaces turns each no-break space (U+00A0) into a plain space and removes spaces at both
// ends, so the first row's text becomes "a b". Tabs, line breaks and inner runs of spaces are
// kept.
void TestTextHelpers::cleanSpaces_data()
{
    const QChar nbsp(0xA0);
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("no-break spaces and trailing blanks") << QString(nbsp) + "a" + nbsp + "b  "
                                                         << "a b";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("only no-break spaces") << QString(3, nbsp) << "";
    QTest::newRow("tabs and line breaks stay") << "\ta b\r\n"
                                               << "\ta b\r\n";
    QTest::newRow("inner runs stay") << "  a   b  "
                                     << "a   b";
}

void TestTextHelpers::cleanSpaces()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(CleanSpaces(text), result);
}

// Only the plain space counts as a blank here: a tab or a no-break space ends the trim, and
// trailing spaces are kept.
void TestTextHelpers::trimLeadingBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::newRow("leading blanks go, trailing stay") << "  a b  "
                                                      << "a b  ";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("tab is no blank") << "\t a"
                                     << "\t a";
    QTest::newRow("no-break space is no blank")
        << QString(QChar(0xA0)) + " a" << QString(QChar(0xA0)) + " a";
}

void TestTextHelpers::trimLeadingBlanks()
{
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(TrimLeadingBlanks(text), result);
}

// Cells are numbered row by row from zero, index = row * columnCount + column: row 1, column 1 of
// a four-column grid is 4 + 1 = 5, and row 1000000, column 5 of six columns is 6000005.
void TestTextHelpers::gridCellIndex_data()
{
    QTest::addColumn<qint64>("columnCount");
    QTest::addColumn<qint64>("column");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<qint64>("index");
    QTest::newRow("origin") << qint64(4) << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("first data cell") << qint64(4) << qint64(1) << qint64(1) << qint64(5);
    QTest::newRow("last column of row 2") << qint64(4) << qint64(3) << qint64(2) << qint64(11);
    QTest::newRow("a million rows") << qint64(6) << qint64(5) << qint64(1000000) << qint64(6000005);
}

void TestTextHelpers::gridCellIndex()
{
    QFETCH(qint64, columnCount);
    QFETCH(qint64, column);
    QFETCH(qint64, row);
    QFETCH(qint64, index);
    QCOMPARE(GridCellIndex(columnCount, column, row), index);
}

// width is a minimum length. Text already that long, or a width of zero or less, comes back
// unchanged. The mode must match "LEFT_ZEROES", "RIGHT_SPACES" or "LEFT_SPACES" exactly; any other
// mode gives an empty string when padding is needed, but returns the text itself when it is
// already wide enough.
void TestTextHelpers::padText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("result");
    QTest::newRow("two zeroes") << "5" << 2 << "LEFT_ZEROES"
                                << "05";
    QTest::newRow("never shortened") << "123" << 2 << "LEFT_ZEROES"
                                     << "123";
    QTest::newRow("four zeroes") << "7" << 4 << "LEFT_ZEROES"
                                 << "0007";
    QTest::newRow("right spaces") << "ab" << 4 << "RIGHT_SPACES"
                                  << "ab  ";
    QTest::newRow("left spaces") << "ab" << 4 << "LEFT_SPACES"
                                 << "  ab";
    QTest::newRow("unknown mode") << "ab" << 4 << "CENTER"
                                  << "";
    QTest::newRow("mode compared exactly") << "ab" << 4 << "left_spaces"
                                           << "";
    QTest::newRow("unknown mode, already wide") << "abcd" << 4 << "CENTER"
                                                << "abcd";
    QTest::newRow("exact width") << "ab" << 2 << "LEFT_SPACES"
                                 << "ab";
    QTest::newRow("empty text") << "" << 3 << "LEFT_ZEROES"
                                << "000";
    QTest::newRow("width zero") << "" << 0 << "LEFT_ZEROES"
                                << "";
    QTest::newRow("negative width") << "ab" << -3 << "RIGHT_SPACES"
                                    << "ab";
}

void TestTextHelpers::padText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, mode);
    QFETCH(QString, result);
    QCOMPARE(PadText(text, width, mode), result);
}

// Gives the value of text made only of hexadecimal digits, or -1 for empty text or any other
// character, including a blank, a sign, '%' or full-width digits. With caseSensitive set only
// upper-case A-F count, so "2f" fails while "2F" gives 2 * 16 + 15 = 47.
void TestTextHelpers::hexToLong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<qint64>("value");
    QTest::newRow("lower case accepted") << "2f" << false << qint64(47);
    QTest::newRow("lower case refused") << "2f" << true << qint64(-1);
    QTest::newRow("upper case, exact") << "2F" << true << qint64(47);
    QTest::newRow("empty") << "" << false << qint64(-1);
    QTest::newRow("not a digit") << "G1" << false << qint64(-1);
    QTest::newRow("00") << "00" << false << qint64(0);
    QTest::newRow("FF") << "ff" << false << qint64(255);
    QTest::newRow("one digit") << "A" << false << qint64(10);
    QTest::newRow("blank") << " 1" << false << qint64(-1);
    QTest::newRow("sign") << "-1" << false << qint64(-1);
    QTest::newRow("full-width digit") << QStringLiteral(u"\uFF11\uFF12") << false << qint64(-1);
    QTest::newRow("percent") << "%2" << false << qint64(-1);
}

void TestTextHelpers::hexToLong()
{
    QFETCH(QString, text);
    QFETCH(bool, caseSensitive);
    QFETCH(qint64, value);
    QCOMPARE(HexToLong(text, caseSensitive), value);
}

// Counts the leading characters that form a decimal number: an optional sign, at least one digit
// around an optional point, and an exponent only when digits follow its optional sign. "-3.25 x"
// gives 5 and "1e+3," gives 4. "5e" and "5e-x" give 1 because the exponent is left out. A lone
// sign or point, a leading blank or a full-width digit gives 0.
void TestTextHelpers::leadingNumberLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qsizetype>("length");
    QTest::newRow("digits then text") << "12abc" << qsizetype(2);
    QTest::newRow("sign and decimal part") << "-3.25 x" << qsizetype(5);
    QTest::newRow("trailing point") << "3." << qsizetype(2);
    QTest::newRow("leading point") << ".5" << qsizetype(2);
    QTest::newRow("exponent with sign") << "1e+3," << qsizetype(4);
    QTest::newRow("upper-case exponent") << "2E5" << qsizetype(3);
    QTest::newRow("exponent without digits") << "5e" << qsizetype(1);
    QTest::newRow("exponent sign without digits") << "5e-x" << qsizetype(1);
    QTest::newRow("sign only") << "+" << qsizetype(0);
    QTest::newRow("point only") << "." << qsizetype(0);
    QTest::newRow("empty") << "" << qsizetype(0);
    QTest::newRow("leading blank") << " 7" << qsizetype(0);
    QTest::newRow("full-width digit") << QStringLiteral(u"\uFF11") << qsizetype(0);
}

void TestTextHelpers::leadingNumberLength()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, length);
    QCOMPARE(LeadingNumberLength(text), length);
}

QTEST_APPLESS_MAIN(TestTextHelpers)
#include "test_text_helpers.moc"
