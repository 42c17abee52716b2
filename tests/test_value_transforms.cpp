/*
 * Table and property tests for RemoveWords, for EncodeUrlText and DecodeUrlText with
 * ConvertURLCodes as their mode-driven entry point, and for GetURLScheme. Encoding writes a
 * non-ASCII character as one escape when the code page holds it at 160 or above, and otherwise as
 * the escapes of its UTF-8 bytes; decoding accepts both forms. The encode and decode tables run
 * each row through the direct function and through ConvertURLCodes, so the two must agree.
 * Round-trip and seeded random tests check that decoding undoes encoding and never grows the text.
 */
#include "merge/ValueTransforms.h"
#include "util/Cp1252.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qv;

class TestValueTransforms : public QObject {
    Q_OBJECT

private slots:
    void removeWords_data();
    void removeWords();
    void encode_data();
    void encode();
    void encodePrintable128To159_data();
    void encodePrintable128To159();
    void decode_data();
    void decode();
    void decodePastedRun_data();
    void decodePastedRun();
    void convertUrlCodesModes();
    void encodeThenDecodeGivesTheTextBack_data();
    void encodeThenDecodeGivesTheTextBack();
    void urlScheme_data();
    void urlScheme();
    void randomTextsEnd();
};

// Matching ignores case and needs whole words bounded by spaces or the text's ends, so "Company,"
// and "Cocoa" stay. A removed word takes one neighbouring blank with it, so "a  x  b" keeps three
// of its four blanks. Entries are trimmed, blank ones are skipped, and entries apply in list
// order: "new" removed first leaves nothing for "new york" to match. The result is trimmed at both
// ends even when nothing matched.
void TestValueTransforms::removeWords_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");

    const QStringList theCompany{"the", "company"};
    QTest::newRow("any case") << theCompany << "The Acme Company"
                              << "Acme";
    QTest::newRow("a comma blocks the match") << theCompany << "Acme Company, Inc."
                                              << "Acme Company, Inc.";
    QTest::newRow("phrase") << QStringList{"new york"} << "Best New York Deli"
                            << "Best Deli";
    QTest::newRow("empty and blank entries") << QStringList{"", "   "} << "a b"
                                             << "a b";
    QTest::newRow("empty list") << QStringList{} << " a b "
                                << "a b";
    // Punctuation belongs to the word, so "Inc" leaves "Inc." alone.
    QTest::newRow("punctuation keeps a word") << QStringList{"Inc"} << "Acme Inc."
                                              << "Acme Inc.";
    QTest::newRow("entry with blanks around it") << QStringList{"  inc "} << "Acme inc"
                                                 << "Acme";
    QTest::newRow("every occurrence") << QStringList{"a"} << "a a a b a"
                                      << "b";
    QTest::newRow("blank runs stay") << QStringList{"x"} << "a  x  b"
                                     << "a   b";
    QTest::newRow("entries in list order") << QStringList{"new", "new york"} << "New York Deli"
                                           << "York Deli";
    QTest::newRow("the whole text") << QStringList{"acme"} << "Acme"
                                    << "";
    // Only the space counts as a word boundary; a tab next to "x" keeps it.
    QTest::newRow("tab is not a blank") << QStringList{"x"} << "a\tx b"
                                        << "a\tx b";
    QTest::newRow("part of a word stays") << QStringList{"co"} << "Acme Cocoa co"
                                          << "Acme Cocoa";
    // With this list every part but "Acme" goes: trimmed " the", " co." and " ltd." match "The",
    // "Co." and "Ltd.", and "and sales" matches as a phrase.
    QTest::newRow("default list") << QStringList{"inc",  " inc.", " ltd",   " ltd.",     " co",
                                                 " co.", " corp", " corp.", "and sales", " the"}
                                  << "The Acme Co. and Sales Ltd."
                                  << "Acme";
    QTest::newRow("non-ASCII, any case") << QStringList{QStringLiteral(u"soci\u00e9t\u00e9")}
                                         << QStringLiteral(u"Acme SOCI\u00c9T\u00c9") << "Acme";
    QTest::newRow("empty text") << theCompany << ""
                                << "";
}

void TestValueTransforms::removeWords()
{
    QFETCH(QStringList, words);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QCOMPARE(RemoveWords(text, words), result);
}

// Blanks become '+', and anything other than ASCII letters, digits and "*-.@_" becomes %XX with
// upper-case hex, so '&' is %26. Control characters are dropped, C1 codes 128 to 159 included. The
// exceptions are tab, which is escaped, and CR, which becomes a blank; LF is dropped.
void TestValueTransforms::encode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("query");
    QTest::addColumn<bool>("keepWhole");
    QTest::addColumn<QString>("result");

    QTest::newRow("ampersand and blank") << "AT&T Inc." << false << false << "AT%26T+Inc.";
    QTest::newRow("reserved characters") << "a/b?c=d" << false << false << "a%2Fb%3Fc%3Dd";
    QTest::newRow("tab") << "\t" << false << false << "%09";
    QTest::newRow("e acute is 233") << QStringLiteral(u"\u00e9") << false << false << "%E9";
    QTest::newRow("euro sign as UTF-8 escapes")
        << QStringLiteral(u"5\u20ac") << false << false << "5%E2%82%AC";
    QTest::newRow("S caron as UTF-8 escapes")
        << QStringLiteral(u"\u0160koda") << false << false << "%C5%A0koda";
    QTest::newRow("curly quotes as UTF-8 escapes")
        << QStringLiteral(u"\u201cx\u201d") << false << false << "%E2%80%9Cx%E2%80%9D";
    // U+0178 sits at code 159 in the code page, so it takes the UTF-8 route, giving %C5%B8 rather
    // than one escape.
    QTest::newRow("Y diaeresis, last of the 128 to 159")
        << QStringLiteral(u"\u0178") << false << false << "%C5%B8";
    // With query set, text up to the first '?' is copied as is, even characters that would
    // otherwise be escaped. After it, blanks become '+' while '=' and '&' stay, and a second '?'
    // is escaped as %3F.
    QTest::newRow("dagger after ? encoded")
        << QStringLiteral(u"\u2020?\u2020") << true << false << QStringLiteral(u"\u2020?%E2%80%A0");
    QTest::newRow("C1 controls dropped, unassigned five included")
        << QStringLiteral(u"a\u0080\u0081\u0085\u008d\u008f\u0090\u009d\u009fb") << false << false
        << "ab";
    QTest::newRow("query part kept") << "a b?c d=e&f" << true << false << "a b?c+d=e&f";
    // keepWhole matters only with query set. A text with no '?' is then returned unchanged, blanks
    // included; a text with a '?' is encoded as a query.
    QTest::newRow("keep whole without ?") << "http://x y/z" << true << true << "http://x y/z";
    QTest::newRow("keep whole with ?") << "http://x/s?q=a b" << true << true << "http://x/s?q=a+b";
    QTest::newRow("keep whole needs query") << "a b" << false << true << "a+b";
    // With query set and no '?', the whole text is treated like the part after a '?': the blank
    // becomes '+' and '=' stays.
    QTest::newRow("query without ?") << "a b=c" << true << false << "a+b=c";
    QTest::newRow("empty") << "" << false << false << "";
    QTest::newRow("empty, query") << "" << true << true << "";
    QTest::newRow("question then blank") << "what? x&y" << true << false << "what?+x&y";
    QTest::newRow("second ? encoded") << "a?b?c" << true << false << "a?b%3Fc";
    QTest::newRow("unreserved") << "Az09*-.@_" << false << false << "Az09*-.@_";
    QTest::newRow("printable others")
        << "~%+=&\"<>" << false << false << "%7E%25%2B%3D%26%22%3C%3E";
    QTest::newRow("CR is a blank, LF dropped") << "a\rb\nc" << false << false << "a+bc";
    QTest::newRow("control characters dropped")
        << QStringLiteral(u"a\u0001\u007f\u0081b") << false << false << "ab";
    QTest::newRow("no-break space and y diaeresis")
        << QStringLiteral(u"\u00a0\u00ff") << false << false << "%A0%FF";
    QTest::newRow("CJK as UTF-8 escapes")
        << QStringLiteral(u"\u4e2d") << false << false << "%E4%B8%AD";
    QTest::newRow("A macron as UTF-8 escapes")
        << QStringLiteral(u"\u0100") << false << false << "%C4%80";
    QTest::newRow("emoji as four escapes")
        << QStringLiteral(u"\U0001F600") << false << false << "%F0%9F%98%80";
    QTest::newRow("emoji before ? kept")
        << QStringLiteral(u"\U0001F600?x") << true << false << QStringLiteral(u"\U0001F600?x");
    QTest::newRow("emoji after ? encoded")
        << QStringLiteral(u"x?\U0001F600") << true << false << "x?%F0%9F%98%80";
    // A surrogate without its partner is dropped rather than escaped.
    QTest::newRow("lone surrogate dropped")
        << QString(QChar(0xD800)) + "a" << false << false << "a";
}

void TestValueTransforms::encodePrintable128To159_data()
{
    // The count check keeps this list in step with the 27 printable characters the code page
    // places at 128 to 159.
    QTest::addColumn<QString>("character");
    // The code page's printable characters with codes 128 to 159.
    const QString printable = QStringLiteral(u"\u20ac\u201a\u0192\u201e\u2026\u2020\u2021\u02c6"
                                             u"\u2030\u0160\u2039\u0152\u017d\u2018\u2019\u201c"
                                             u"\u201d\u2022\u2013\u2014\u02dc\u2122\u0161\u203a"
                                             u"\u0153\u017e\u0178");
    QCOMPARE(printable.size(), 27);
    for (QChar c : printable)
        QTest::newRow(qPrintable(QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QChar(u'0'))))
            << QString(c);
}

void TestValueTransforms::encodePrintable128To159()
{
    // Each is written as the escapes of its UTF-8 bytes and pasted back as itself.
    QFETCH(QString, character);
    // fromUnicode confirms that each character sits at 128 to 159, so a wrong entry fails with its
    // code printed.
    const int code = cp1252::fromUnicode(character[0].unicode());
    QVERIFY2(code >= 128 && code <= 159, qPrintable(QString::number(code)));
    // toHex('%') puts '%' only between bytes, hence the leading one. The euro sign's bytes give
    // "E2%82%AC" and then "%E2%82%AC".
    const QString utf8Escapes =
        QStringLiteral("%") + QString::fromLatin1(character.toUtf8().toHex('%').toUpper());
    const QString encoded = EncodeUrlText(character, false, false);
    QCOMPARE(encoded, utf8Escapes);
    QCOMPARE(DecodeUrlText(encoded, false, QString(), 0), character);
}

// Each row also goes through ConvertURLCodes in TO_CODES mode, whose arguments come in a different
// order, and it must give the same result.
void TestValueTransforms::encode()
{
    QFETCH(QString, text);
    QFETCH(bool, query);
    QFETCH(bool, keepWhole);
    QFETCH(QString, result);
    QCOMPARE(EncodeUrlText(text, query, keepWhole), result);
    QCOMPARE(ConvertURLCodes(QStringLiteral("TO_CODES"), query, text, keepWhole, QString(), 0),
             result);
}

// In these rows '+' becomes a blank and escapes decode on both sides of '?', whether or not query
// is set. A percent produced by decoding can start a new escape, so "%2541" gives "%41" and then
// "A". Escapes such as %00, %1F, %7F, %80 and %9F are left as written. CR becomes a blank and LF
// is removed, so "%0D%0A" ends as one blank.
void TestValueTransforms::decode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("query");
    QTest::addColumn<QString>("result");

    QTest::newRow("query part stays") << "q?a+b%20c" << true << "q?a b c";
    QTest::newRow("plus before ? too") << "a+b?c+d" << true << "a b?c d";
    QTest::newRow("escape after ? decodes before it too") << "a%41?b%41" << true << "aA?bA";
    QTest::newRow("plain") << "a%20b%21" << false << "a b!";
    QTest::newRow("letter") << "x%41" << false << "xA";
    QTest::newRow("decoded percent decodes again") << "%2541" << false << "A";
    QTest::newRow("percent cascade") << "%2525" << false << "%";
    QTest::newRow("NUL stays") << "%00" << false << "%00";
    QTest::newRow("1F stays") << "%1F" << false << "%1F";
    QTest::newRow("7F stays") << "%7F" << false << "%7F";
    QTest::newRow("80 stays") << "%80" << false << "%80";
    QTest::newRow("9F stays") << "%9F" << false << "%9F";
    QTest::newRow("not hex") << "%zz" << false << "%zz";
    QTest::newRow("too short") << "a%4" << false << "a%4";
    QTest::newRow("CR becomes a blank") << "a%0Db" << false << "a b";
    QTest::newRow("LF removed") << "a%0Ab" << false << "ab";
    QTest::newRow("CR LF") << "%0D%0A" << false << " ";
    QTest::newRow("tab") << "%09" << false << "\t";
    QTest::newRow("lower-case digits") << "%2f" << false << "/";
    QTest::newRow("every occurrence") << "%41-%41" << false << "A-A";
    QTest::newRow("percent before an escape") << "%%41" << false << "%A";
    QTest::newRow("CR stays, plus goes") << "a\rb+c" << false << "a\rb c";
    // A byte that does not begin a valid UTF-8 sequence decodes alone as a code-page character, so
    // %E9 gives é. A valid sequence such as %C3%A9 gives one character, and the two forms may be
    // mixed.
    QTest::newRow("e acute as Windows-1252") << "caf%E9" << false << QStringLiteral(u"caf\u00e9");
    QTest::newRow("A0 and FF") << "%A0%FF" << false << QStringLiteral(u"\u00a0\u00ff");
    QTest::newRow("UTF-8 e acute") << "caf%C3%A9" << false << QStringLiteral(u"caf\u00e9");
    QTest::newRow("UTF-8, lower-case digits")
        << "caf%c3%a9" << false << QStringLiteral(u"caf\u00e9");
    QTest::newRow("UTF-8 CJK") << "%E4%B8%AD" << false << QStringLiteral(u"\u4e2d");
    QTest::newRow("UTF-8 euro") << "%E2%82%AC" << false << QStringLiteral(u"\u20ac");
    QTest::newRow("UTF-8 emoji") << "a%F0%9F%98%80b" << false << QStringLiteral(u"a\U0001F600b");
    QTest::newRow("UTF-8 every occurrence")
        << "%C3%A9 et %C3%A9" << false << QStringLiteral(u"\u00e9 et \u00e9");
    QTest::newRow("UTF-8 then a single byte")
        << "%C3%A9%E9" << false << QStringLiteral(u"\u00e9\u00e9");
    // When a sequence is broken, overlong, a surrogate or led by a byte above F4, its bytes fall
    // back to single characters one by one. Bytes 80 to 9F among them stay as escapes, as
    // "%ED%A0%80" shows.
    QTest::newRow("lead without continuation") << "%C3%28" << false << QStringLiteral(u"\u00c3(");
    QTest::newRow("lone lead byte") << "%C3" << false << QStringLiteral(u"\u00c3");
    QTest::newRow("overlong lead") << "%C0%AF" << false << QStringLiteral(u"\u00c0\u00af");
    QTest::newRow("encoded surrogate")
        << "%ED%A0%80" << false << QStringLiteral(u"\u00ed\u00a0%80");
    QTest::newRow("lead above F4") << "%F5%80%80%80" << false << QStringLiteral(u"\u00f5%80%80%80");
    QTest::newRow("truncated three-byte") << "%E4%B8" << false << QStringLiteral(u"\u00e4\u00b8");
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("no escapes") << "plain text" << true << "plain text";
}

void TestValueTransforms::decode()
{
    QFETCH(QString, text);
    QFETCH(bool, query);
    QFETCH(QString, result);
    QCOMPARE(DecodeUrlText(text, query, QString(), 0), result);
    QCOMPARE(ConvertURLCodes(QStringLiteral("FROM_CODES"), query, text, false, QString(), 0),
             result);
}

// With a pasted run, only its first occurrence at or after the 1-based start is decoded, and the
// rest of the text is untouched. Start 0 counts as 1, and when no such occurrence exists nothing
// changes. In "x%41 x%41" from 3, the search skips the run at 1 and decodes the one at 6.
void TestValueTransforms::decodePastedRun_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("result");

    QTest::newRow("pasted into an empty box") << "q?a+b%20c"
                                              << "q?a+b%20c" << 1 << "q?a b c";
    QTest::newRow("only the pasted run") << "a+b x%41 c+d"
                                         << "x%41" << 5 << "a+b xA c+d";
    QTest::newRow("second occurrence") << "x%41 x%41"
                                       << "x%41" << 3 << "x%41 xA";
    QTest::newRow("start 0 as 1") << "x%41"
                                  << "x%41" << 0 << "xA";
    QTest::newRow("no occurrence at or after start") << "x%41"
                                                     << "x%41" << 2 << "x%41";
    QTest::newRow("pasted not in the text") << "abc"
                                            << "%41" << 1 << "abc";
    QTest::newRow("query part of the pasted run")
        << "k http://x/?q=a%20b"
        << "http://x/?q=a%20b" << 3 << "k http://x/?q=a b";
}

void TestValueTransforms::decodePastedRun()
{
    QFETCH(QString, text);
    QFETCH(QString, pasted);
    QFETCH(int, start);
    QFETCH(QString, result);
    QCOMPARE(DecodeUrlText(text, true, pasted, start), result);
}

void TestValueTransforms::convertUrlCodesModes()
{
    // Modes are compared exactly; any other mode changes nothing.
    QCOMPARE(ConvertURLCodes(QStringLiteral("to_codes"), false, QStringLiteral("a b"), false,
                             QString(), 0),
             QStringLiteral("a b"));
    QCOMPARE(ConvertURLCodes(QString(), false, QStringLiteral("a+b"), false, QString(), 0),
             QStringLiteral("a+b"));
}

// Every sample must come back unchanged after encoding and decoding, including the code page's 128
// to 159 characters that are written as UTF-8.
void TestValueTransforms::encodeThenDecodeGivesTheTextBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII") << "AT&T, Inc. / 50% off?";
    QTest::newRow("Latin-1") << QStringLiteral(u"caf\u00e9 na\u00efve \u00fcber");
    QTest::newRow("CJK and emoji") << QStringLiteral(u"\u4e2d\u6587 \U0001F600 \u0100");
    QTest::newRow("mixed") << QStringLiteral(u"\u00e9\u4e2d\u00e9");
    QTest::newRow("Windows-1252 128 to 159")
        << QStringLiteral(u"\u20ac 5 \u0160koda \u201cn\u00e9e\u201d \u2026 \u0178");
}

void TestValueTransforms::encodeThenDecodeGivesTheTextBack()
{
    QFETCH(QString, text);
    QCOMPARE(DecodeUrlText(EncodeUrlText(text, false, false), false, QString(), 0), text);
}

// GetURLScheme recognises only a fixed set of schemes, matched in any case but returned as written
// with the colon. Leading spaces are skipped, but a tab or any other character before the scheme
// gives an empty result, as does "ftp:".
void TestValueTransforms::urlScheme_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("scheme");

    QTest::newRow("mailto") << "mailto:x"
                            << "mailto:";
    QTest::newRow("ftp is not recognised") << "ftp:x"
                                           << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks only") << "   "
                                 << "";
    QTest::newRow("as written, after blanks") << "  HTTP://x"
                                              << "HTTP:";
    QTest::newRow("https") << "https://x"
                           << "https:";
    QTest::newRow("scheme alone") << "http:"
                                  << "http:";
    QTest::newRow("no colon") << "http//x"
                              << "";
    QTest::newRow("shttp") << "sHttp://x"
                           << "sHttp:";
    QTest::newRow("file") << "file:///tmp/a"
                          << "file:";
    QTest::newRow("news") << "news:comp.lang"
                          << "news:";
    QTest::newRow("snews") << "snews:x"
                           << "snews:";
    QTest::newRow("tab is not a blank") << "\thttp://x"
                                        << "";
    QTest::newRow("not at the start") << "xhttp://x"
                                      << "";
    QTest::newRow("too short") << "mail"
                               << "";
}

void TestValueTransforms::urlScheme()
{
    QFETCH(QString, text);
    QFETCH(QString, scheme);
    QCOMPARE(GetURLScheme(text), scheme);
}

void TestValueTransforms::randomTextsEnd()
{
    // Texts made of the characters the decoder acts on: every decode ends,
    // never grows the text, and encoding gives plain ASCII.
    static const char16_t alphabet[] = {
        u'%', u'%', u'+', u'?', u'\r', u'0', u'2', u'5',      u'A',      u'c',      u'E',
        u'F', u'9', u'8', u'D', u' ',  u'=', u'&', u'\u00e9', u'\u4e2d', u'\u20ac', 0xD83D};
    // The fixed seed draws the same 2000 texts on every run, so a failure repeats, and lengths run
    // from 0 to 39. '%' appears twice in the alphabet so escapes turn up more often.
    QRandomGenerator random(7);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        const int length = int(random.bounded(40));
        for (int i = 0; i < length; ++i)
            text += QChar(alphabet[random.bounded(int(std::size(alphabet)))]);
        const bool query = random.bounded(2);
        QVERIFY(DecodeUrlText(text, query, QString(), 0).size() <= text.size());
        const QString encoded = EncodeUrlText(text, false, false);
        // The bounds 32 and 127 exclude blanks and control characters, so encoding must have
        // turned every blank into '+' and escaped or dropped everything else.
        for (QChar c : encoded)
            QVERIFY2(c.unicode() > 32 && c.unicode() < 127, qPrintable(text));
    }
}

QTEST_APPLESS_MAIN(TestValueTransforms)
#include "test_value_transforms.moc"
