/*
 * Qt Test cases that check how search strings with bracketed field inserts are recognised, split
 * into tokens and merged with one record's cells into a URL, a preview and a clip text, and how
 * the Search and Search Next walk moves through a table. TableFixture implements RecordSource over
 * an in-memory list of records and supplies the cells and the record under the cursor. Each case
 * builds a fixture and MergeOptions, then calls MergeSearchString, or a SearchTemplate compiled
 * once and merged per record, or RunSearchWalk. Each *_data slot fills rows that QTest feeds to
 * the slot of the same name, and the two describe helpers turn tokens and whole merge results into
 * texts so they compare in one step. The last case builds thousands of search strings from a fixed
 * seed and checks that the plain merge and the walk agree.
 */
#include "merge/SearchMerge.h"
#include "merge/SearchWalk.h"
#include "util/BuildSettings.h"

#include <QRandomGenerator>
#include <QTest>

using namespace qv;

namespace {

// Every expected URL and preview below is built from this prefix, so the cases hold whatever text
// the build setting carries.
const QString kDefault = QString::fromUtf8(build::kDefaultSearchUrl);

// A small record table: records of their own widths, the widest one sets the
// number of fields.
class TableFixture : public RecordSource {
public:
    // Records are moved in, and current is the 1-based record under the cursor, 1 by default. The
    // loop sets m_fields to the longest record's length, so an empty list gives 0 fields and
    // {{"a"}, {"b", "c"}} gives 2.
    explicit TableFixture(QList<QStringList> records, qint64 current = 1)
        : m_records(std::move(records)), m_current(current)
    {
        for (const QStringList& r : m_records)
            m_fields = qMax(m_fields, qint64(r.size()));
    }

    qint64 recordCount() const override { return m_records.size(); }
    qint64 fieldCount() const override { return m_fields; }
    QString cellText(qint64 record, qint64 field) const override
    {
        // Records are numbered from 1, so record 0 or one past recordCount() reads as an empty
        // text instead of indexing out of range.
        if (record < 1 || record > recordCount())
            return QString();
        const QStringList& r = m_records[record - 1];
        // A record too short for the field reads empty, so {"short"} gives "" for field 2 even
        // though the table has 4 fields; the merge cases rely on this for missing cells.
        return field >= 1 && field <= r.size() ? r[field - 1] : QString();
    }
    qint64 currentRecord() const override { return m_current; }
    // Not an override; merge() and clipText() call it so that currentRecord() reports the record
    // named by the data row.
    void setCurrentRecord(qint64 record) { m_current = record; }

private:
    QList<QStringList> m_records;
    qint64 m_current;
    // Fixed by the constructor, since m_records never changes afterwards.
    qint64 m_fields = 0;
};

// The table the merge cases run against.
TableFixture mergeTable()
{
    // Six records of up to four fields: 1 holds ordinary values, 2 only blanks, control characters
    // and a no-break space, 3 non-ASCII text, an insert-looking value and a URL with blanks, 4 a
    // single field so fields 2 to 4 read empty, 5 values needing trimming and a carriage return, 6
    // an upper-case scheme and words the remove lists target.
    return TableFixture({
        {"Widget", "Acme Inc.", "www.acme.com", "Ann Lee"},
        {"", "   ", "\t\r\n", QStringLiteral(u"\u00a0")},
        {QStringLiteral(u"caf\u00e9 \u4e2d"), "<Field2> & co", "http://x.org/a b?q=1 2",
         "New York Deli"},
        {"short"},
        {QStringLiteral(u"\u00a0 padded\tvalue \u00a0"), "Line1\rLine2", "", ""},
        {"HTTP://Example.org/Path", "Best New York Deli Inc.", "", "x"},
    });
}

// One token as a short text: kind letter, then the text or field and modifier.
QString describe(const SearchToken& token)
{
    // Kinds map to the letters F, E and C; for cell data the modifier is appended as stored, and
    // "+clip" when clip is set, so <Field2:CLIP> reads "C:2+clip" and <Field1:url> reads
    // "C:1:URL".
    switch (token.kind) {
    case SearchToken::FreeText:
        return QStringLiteral("F:") + token.text;
    case SearchToken::EnclosedText:
        return QStringLiteral("E:") + token.text;
    case SearchToken::CellData:
        return QStringLiteral("C:%1%2%3")
            .arg(token.field)
            .arg(token.modifier)
            .arg(token.clip ? QStringLiteral("+clip") : QString());
    }
    // Reached only if kind holds none of the three enumerators.
    return QString();
}

// Every part of a merge result as one text, to compare two of them.
QString describe(const MergeResult& r)
{
    // The three texts and four numbers are joined with '|', bools as 0 or 1, so two results
    // compare in one QCOMPARE and a mismatch shows every part.
    return QStringList{r.strMergedURL,
                       r.strMergedPreview,
                       r.strClipText,
                       QString::number(r.field),
                       QString::number(r.booMergedData),
                       QString::number(r.booURLInsert),
                       QString::number(r.urlInsertTip)}
        .join(u'|');
}

} // namespace

// Each *_data slot adds rows, and QTest runs the slot of the same name once per row; the slots
// without a _data partner are single cases.
class TestSearchMerge : public QObject {
    Q_OBJECT

private slots:
    void wysiwygMarker_data();
    void wysiwygMarker();
    void blankSearch_data();
    void blankSearch();
    void fieldInsert_data();
    void fieldInsert();
    void tokens_data();
    void tokens();
    void merge_data();
    void merge();
    void clipText_data();
    void clipText();
    void noTableLoadedNamesNoField();
    void templateMergesEveryRecordAlike();
    void walk_data();
    void walk();
    void walkToTheEndPressByPress();
    void walkOnTableWhoseLastRecordHasData();
    void randomSearchStrings();
};

// The marker counts only as the last text before trailing spaces, in any letter case. Stripping
// keeps what precedes it, blanks included, so "abc  :wysiwyg  " becomes "abc  ". A tab or text
// after it means no marker, and only the final one of two markers is removed.
void TestSearchMerge::wysiwygMarker_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("wysiwyg");
    QTest::addColumn<QString>("stripped");

    QTest::newRow("marker with blanks around") << "abc  :wysiwyg  " << true << "abc  ";
    QTest::newRow("marker alone") << ":WYSIWYG" << true << "";
    QTest::newRow("blanks and marker") << "   :WySiWyG" << true << "   ";
    QTest::newRow("marker not at the end") << "x :WYSIWYG y" << false << "x :WYSIWYG y";
    QTest::newRow("the last of two markers") << "a:wysiwyg:WYSIWYG" << true << "a:wysiwyg";
    QTest::newRow("after an insert") << "<Field1>:WYSIWYG" << true << "<Field1>";
    QTest::newRow("tab after marker") << "a :WYSIWYG\t" << false << "a :WYSIWYG\t";
    QTest::newRow("empty") << "" << false << "";
    QTest::newRow("part of a marker") << "a WYSIWYG" << false << "a WYSIWYG";
}

// Detection and stripping are checked on the same row so they must agree on where the marker is.
void TestSearchMerge::wysiwygMarker()
{
    QFETCH(QString, search);
    QFETCH(bool, wysiwyg);
    QFETCH(QString, stripped);
    QCOMPARE(IsWysiwygSearch(search), wysiwyg);
    QCOMPARE(StripWysiwygMarker(search), stripped);
}

// A search is blank when it is empty, spaces only, or spaces around one lone marker; a tab, a
// no-break space, two markers or any insert makes it non-blank.
void TestSearchMerge::blankSearch_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("blank");

    QTest::newRow("empty") << "" << true;
    QTest::newRow("blanks") << "   " << true;
    QTest::newRow("marker alone, any case") << "  :wysiwyg " << true;
    QTest::newRow("keyword and marker") << "a:WYSIWYG" << false;
    QTest::newRow("tab is text") << "\t" << false;
    QTest::newRow("no-break space is text") << QString(QChar(0xA0)) << false;
    QTest::newRow("two markers") << ":WYSIWYG:WYSIWYG" << false;
    QTest::newRow("insert") << "<Field1>" << false;
}

void TestSearchMerge::blankSearch()
{
    QFETCH(QString, search);
    QFETCH(bool, blank);
    QCOMPARE(IsBlankSearch(search), blank);
}

// Rows pin how one bracketed insert is parsed against a four-field table; field 0 with an empty
// modifier means it is not an insert. Names and modifiers are read in any case and modifiers come
// back upper-case. :WYSIWYG outranks :URL, and repeats, blanks, leading zeros, signs, out-of-range
// or overflowing numbers and unknown modifiers reject the whole insert.
void TestSearchMerge::fieldInsert_data()
{
    QTest::addColumn<QString>("bracketed");
    QTest::addColumn<qint64>("field");
    QTest::addColumn<QString>("modifier");
    QTest::addColumn<bool>("clip");

    QTest::newRow("lower case") << "<field2>" << qint64(2) << "" << false;
    QTest::newRow("upper case url") << "<FIELD2:url>" << qint64(2) << ":URL" << false;
    QTest::newRow("clip and url") << "<Field2:CLIP:URL>" << qint64(2) << ":URL" << true;
    // The :URL modifier written inside the name, before the number, is still accepted as field 2
    // with the URL modifier.
    QTest::newRow("modifier inside the name") << "<Field:URL2>" << qint64(2) << ":URL" << false;
    QTest::newRow("blank in the name") << "<Field 2>" << qint64(0) << "" << false;
    QTest::newRow("leading zero") << "<Field02>" << qint64(0) << "" << false;
    QTest::newRow("modifier twice") << "<Field2:URL:URL>" << qint64(0) << "" << false;
    QTest::newRow("clip twice") << "<Field2:clip:CLIP>" << qint64(0) << "" << false;
    QTest::newRow("wysiwyg wins over url")
        << "<Field1:URL:WYSIWYG>" << qint64(1) << ":WYSIWYG" << false;
    QTest::newRow("all three, any order")
        << "<Field4:wysiwyg:clip:url>" << qint64(4) << ":WYSIWYG" << true;
    QTest::newRow("field 0") << "<Field0>" << qint64(0) << "" << false;
    QTest::newRow("beyond the table") << "<Field5>" << qint64(0) << "" << false;
    QTest::newRow("no number") << "<Field>" << qint64(0) << "" << false;
    QTest::newRow("sign") << "<Field+1>" << qint64(0) << "" << false;
    // The number is too large for qint64, and the parser must report 0 rather than a wrapped
    // value.
    QTest::newRow("huge number") << "<Field99999999999999999999999>" << qint64(0) << "" << false;
    QTest::newRow("trailing blank") << "<Field1 >" << qint64(0) << "" << false;
    QTest::newRow("unknown modifier") << "<Field1:XYZ>" << qint64(0) << "" << false;
}

void TestSearchMerge::fieldInsert()
{
    QFETCH(QString, bracketed);
    QFETCH(qint64, field);
    QFETCH(QString, modifier);
    QFETCH(bool, clip);
    // One record of four fields, so <Field4> is the highest valid insert and <Field5> lies beyond
    // it.
    const TableFixture table({{"a", "b", "c", "d"}});
    const FieldInsert insert = ParseFieldInsert(bracketed, table);
    QCOMPARE(insert.field, field);
    QCOMPARE(insert.modifier, modifier);
    QCOMPARE(insert.clip, clip);
}

// Token lists use describe's letters. A '<' opens an insert only when a later '>' closes it; a
// second '<' before the close splits off the text before it, so "<a<Field1>" gives "F:<a" and
// "C:1". A closed bracket that is not a valid insert becomes enclosed text without its brackets,
// while an empty "<>" stays free text.
void TestSearchMerge::tokens_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("tokens");

    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("marker alone") << ":WYSIWYG" << QStringList{};
    QTest::newRow("insert beyond the table") << "<Field9>" << QStringList{"E:Field9"};
    QTest::newRow("a<b") << "a<b" << QStringList{"F:a", "F:<b"};
    QTest::newRow("a<") << "a<" << QStringList{"F:a<"};
    QTest::newRow("<") << "<" << QStringList{"F:<"};
    QTest::newRow("<a<Field1>") << "<a<Field1>" << QStringList{"F:<a", "C:1"};
    QTest::newRow("<<Field1>") << "<<Field1>" << QStringList{"F:<", "C:1"};
    QTest::newRow("<>x") << "<>x" << QStringList{"F:<>x"};
    QTest::newRow("<>") << "<>" << QStringList{"F:<>"};
    QTest::newRow("x>y") << "x>y" << QStringList{"F:x>y"};
    QTest::newRow("<Field1>>") << "<Field1>>" << QStringList{"C:1", "F:>"};
    QTest::newRow("<Field1><") << "<Field1><" << QStringList{"C:1", "F:<"};
    QTest::newRow("url and wysiwyg") << "<Field1:URL:WYSIWYG>" << QStringList{"C:1:WYSIWYG"};
    QTest::newRow("enclosed text") << "a<x y>b" << QStringList{"F:a", "E:x y", "F:b"};
    QTest::newRow("free text around an insert")
        << "a <Field1> b" << QStringList{"F:a ", "C:1", "F: b"};
    QTest::newRow("inserts side by side")
        << "<Field2:CLIP><Field1:url>" << QStringList{"C:2+clip", "C:1:URL"};
    QTest::newRow("invalid insert") << "<Field2:URL:URL>" << QStringList{"E:Field2:URL:URL"};
    // The trailing marker is cut before splitting, and the blanks before it stay as free text.
    QTest::newRow("marker cut") << "abc  :wysiwyg  " << QStringList{"F:abc  "};
    QTest::newRow("marker after an insert") << "<Field1> :WYSIWYG" << QStringList{"C:1", "F: "};
    QTest::newRow("only blanks") << "   " << QStringList{"F:   "};
    // An insert missing its '>' is kept whole, bracket included, as free text.
    QTest::newRow("unclosed at the end") << "x <Field1" << QStringList{"F:x ", "F:<Field1"};
}

void TestSearchMerge::tokens()
{
    QFETCH(QString, search);
    QFETCH(QStringList, tokens);
    // Three fields, so <Field9> is out of range; the wysiwyg flag comes from the search string
    // itself.
    const TableFixture table({{"a", "b", "c"}});
    const SearchTemplate compiled(search, table, IsWysiwygSearch(search));
    QStringList described;
    // lowest recomputes what the template must report: the smallest field among cell-data tokens,
    // or 0 when there is none; hasInsert() must then be true exactly when lowest is above 0.
    qint64 lowest = 0;
    for (const SearchToken& token : compiled.tokens()) {
        described << describe(token);
        if (token.kind == SearchToken::CellData && (lowest == 0 || token.field < lowest))
            lowest = token.field;
    }
    QCOMPARE(described, tokens);
    QCOMPARE(compiled.lowestField(), lowest);
    QCOMPARE(compiled.hasInsert(), lowest > 0);
}

// Columns are the search, the 1-based record of mergeTable() under the cursor, the two options,
// then the expected URL and preview, the reported field, whether inserts produced data, whether
// the URL came from a :URL insert, and the tip flag.
void TestSearchMerge::merge_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<qint64>("record");
    QTest::addColumn<bool>("lowerCase");
    QTest::addColumn<QStringList>("removeWords"); // empty: the option is off
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<qint64>("field");
    QTest::addColumn<bool>("mergedData");
    QTest::addColumn<bool>("urlInsert");
    QTest::addColumn<bool>("tip");

    const QStringList none;
    const QString d = kDefault;

    // An empty search or a lone marker gives the bare default URL and reports no field.
    QTest::newRow("empty") << "" << qint64(1) << false << none << d << d << qint64(0) << false
                           << false << false;
    QTest::newRow("marker alone") << ":WYSIWYG" << qint64(1) << false << none << d << d << qint64(0)
                                  << false << false << false;
    // Blanks are kept: each space becomes '+' in the URL and stays a space in the preview.
    QTest::newRow("blanks only") << "   " << qint64(1) << false << none << d + "+++" << d + "   "
                                 << qint64(0) << false << false << false;
    QTest::newRow("keywords") << "AT&T news" << qint64(1) << false << none << d + "AT&T+news"
                              << d + "AT&T news" << qint64(0) << false << false << false;
    QTest::newRow("insert beyond the table")
        << "<Field9>" << qint64(1) << false << none << d + "Field9" << d + "Field9" << qint64(0)
        << false << false << false;
    // The URL has '<' and '>' percent-encoded, while the '&' of "AT&T" above stays as typed; the
    // preview keeps the text as typed.
    QTest::newRow("<>x") << "<>x" << qint64(1) << false << none << d + "%3C%3Ex" << d + "<>x"
                         << qint64(0) << false << false << false;
    // Record 1 field 2 is "Acme Inc."; lower-casing gives "acme inc.", and in the URL the quotes
    // become %22 and the blanks '+', while the preview keeps both.
    QTest::newRow("worked example")
        << "employment OR career \"<Field2>\"" << qint64(1) << true << none
        << d + "employment+OR+career+%22acme+inc.%22" << d + "employment OR career \"acme inc.\""
        << qint64(2) << true << false << false;
    // The reported field is the lowest number among the inserts, 1 here, not the first one
    // written.
    QTest::newRow("lowest field") << "<Field3> <Field1> <Field2>" << qint64(1) << false << none
                                  << d + "www.acme.com+Widget+Acme+Inc."
                                  << d + "www.acme.com Widget Acme Inc." << qint64(1) << true
                                  << false << false;
    // A :URL insert that is the whole search replaces the default URL with the cell value itself
    // and sets the URL-insert flag.
    QTest::newRow("url insert alone")
        << "<Field3:URL>" << qint64(1) << false << none << "www.acme.com"
        << "www.acme.com" << qint64(3) << true << true << false;
    QTest::newRow("url insert with a scheme")
        << "<Field1:url>" << qint64(6) << false << none << "HTTP://Example.org/Path"
        << "HTTP://Example.org/Path" << qint64(1) << true << true << false;
    // Text after a :URL insert is dropped from the URL and sets the tip flag; with text before it,
    // the insert is merged like a plain one and the tip is still set.
    QTest::newRow("url insert then text")
        << "<Field3:URL> more" << qint64(1) << false << none << "www.acme.com"
        << "www.acme.com" << qint64(3) << true << true << true;
    QTest::newRow("text then url insert")
        << "x <Field3:URL>" << qint64(1) << false << none << d + "x+www.acme.com"
        << d + "x www.acme.com" << qint64(3) << true << false << true;
    // Record 2 field 3 is only whitespace, so the :URL insert yields nothing: the default URL
    // alone, with mergedData false but field 3 still reported.
    QTest::newRow("empty url insert") << "<Field3:URL>" << qint64(2) << false << none << d << d
                                      << qint64(3) << false << false << false;
    QTest::newRow("url insert lower-cased")
        << "<Field2:URL>" << qint64(1) << true << none << "acme inc."
        << "acme inc." << qint64(2) << true << true << false;
    // Record 6 field 2 is "Best New York Deli Inc."; the expected text shows the listed words
    // removed without regard to case and the leftover blanks reduced to one. Under :WYSIWYG the
    // blank is not turned into '+'.
    QTest::newRow("wysiwyg insert loses listed words")
        << "<Field2:WYSIWYG>" << qint64(6) << false << QStringList{"new york", " inc. "}
        << d + "Best Deli" << d + "Best Deli" << qint64(2) << true << false << false;
    QTest::newRow("plain insert loses listed words")
        << "<Field2>" << qint64(6) << true << QStringList{"new york", " inc. "} << d + "best+deli"
        << d + "best deli" << qint64(2) << true << false << false;
    // Record 3 field 2 is "<Field2> & co": an inserted value is encoded as text and never parsed
    // again as an insert.
    QTest::newRow("value holding an insert is not parsed")
        << "<Field2>" << qint64(3) << false << none << d + "%3CField2%3E+%26+co"
        << d + "<Field2> & co" << qint64(2) << true << false << false;
    // Record 4 has only one field, so field 2 reads empty and only the default URL results, while
    // field still reports 2.
    QTest::newRow("missing field reads empty") << "<Field2>" << qint64(4) << false << none << d << d
                                               << qint64(2) << false << false << false;
    // Record 2's values all clean to nothing, so only the blanks between the inserts remain and
    // field reports the lowest, 1.
    QTest::newRow("all inserts blank")
        << "<Field1> <Field2> <Field4>" << qint64(2) << false << none << d + "++" << d + "  "
        << qint64(1) << false << false << false;
    // Record 5 field 1 has no-break spaces and blanks around it and a tab inside; cleaning trims
    // the ends and turns the tab into one blank, giving "padded value".
    QTest::newRow("value cleaned") << "<Field1>" << qint64(5) << false << none << d + "padded+value"
                                   << d + "padded value" << qint64(1) << true << false << false;
    // The carriage return inside the value becomes one blank.
    QTest::newRow("line break in a value")
        << "<Field2>" << qint64(5) << false << none << d + "Line1+Line2" << d + "Line1 Line2"
        << qint64(2) << true << false << false;
    // Non-ASCII text is percent-encoded in the URL and kept as is in the preview.
    QTest::newRow("non-ASCII value")
        << "<Field1>" << qint64(3) << false << none << d + "caf%E9+%E4%B8%AD"
        << d + QStringLiteral(u"caf\u00e9 \u4e2d") << qint64(1) << true << false << false;
    // With :WYSIWYG the value goes in unencoded, even though :URL is also present.
    QTest::newRow("wysiwyg modifier not encoded")
        << "<Field1:URL:WYSIWYG>" << qint64(3) << false << none
        << d + QStringLiteral(u"caf\u00e9 \u4e2d") << d + QStringLiteral(u"caf\u00e9 \u4e2d")
        << qint64(1) << true << false << false;
    // In wysiwyg mode the typed text stays as written, but inserted values still have their blanks
    // turned into '+', as "Acme+Inc." shows.
    QTest::newRow("wysiwyg mode") << "<Field1> in <Field2>:WYSIWYG" << qint64(1) << false << none
                                  << d + "Widget in Acme+Inc." << d + "Widget in Acme+Inc."
                                  << qint64(1) << true << false << false;
    // Enclosed text loses its brackets and keeps its blank; the marker is cut, leaving the blank
    // before it.
    QTest::newRow("wysiwyg mode, enclosed text")
        << "<x y> <Field1> :wysiwyg" << qint64(1) << false << none << d + "x y Widget "
        << d + "x y Widget " << qint64(1) << true << false << false;
    // A search that starts with a scheme and holds '?' is used as the URL itself without the
    // default prefix, and only the inserted values are encoded, blanks as '+'.
    QTest::newRow("url template") << "http://www.example.com/find?name=<Field1>&city=<Field4>"
                                  << qint64(1) << false << none
                                  << "http://www.example.com/find?name=Widget&city=Ann+Lee"
                                  << "http://www.example.com/find?name=Widget&city=Ann Lee"
                                  << qint64(1) << true << false << false;
    QTest::newRow("scheme with ?q= then insert")
        << "http://x.org/search?q=<Field2>" << qint64(1) << false << none
        << "http://x.org/search?q=Acme+Inc."
        << "http://x.org/search?q=Acme Inc." << qint64(2) << true << false << false;
    // Blanks before the scheme are trimmed.
    QTest::newRow("blanks before a scheme")
        << "  http://x.org/?q=<Field1>" << qint64(1) << false << none << "http://x.org/?q=Widget"
        << "http://x.org/?q=Widget" << qint64(1) << true << false << false;
    // Without a '?', a scheme string passes unchanged, blank included, and reports no field.
    QTest::newRow("scheme without ? passes whole")
        << "http://x.org/a b" << qint64(1) << false << none << "http://x.org/a b"
        << "http://x.org/a b" << qint64(0) << false << false << false;
    // A plain insert that opens the search and holds a URL becomes the URL, and only the part
    // after '?' has its blanks turned into '+'.
    QTest::newRow("plain insert holding a URL, first")
        << "<Field3>" << qint64(3) << false << none << "http://x.org/a b?q=1+2"
        << "http://x.org/a b?q=1 2" << qint64(3) << true << false << false;
    // The same value after a keyword is fully encoded behind the default prefix.
    QTest::newRow("plain insert holding a URL, later")
        << "see <Field3>" << qint64(3) << false << none
        << d + "see+http%3A%2F%2Fx.org%2Fa+b%3Fq%3D1+2" << d + "see http://x.org/a b?q=1 2"
        << qint64(3) << true << false << false;
    // A scheme typed after an insert is an ordinary keyword and is encoded like one.
    QTest::newRow("insert then keyword that is a scheme")
        << "<Field1> http://y" << qint64(1) << false << none << d + "Widget+http%3A%2F%2Fy"
        << d + "Widget http://y" << qint64(1) << true << false << false;
}

void TestSearchMerge::merge()
{
    QFETCH(QString, search);
    QFETCH(qint64, record);
    QFETCH(bool, lowerCase);
    QFETCH(QStringList, removeWords);
    QFETCH(QString, url);
    QFETCH(QString, preview);
    QFETCH(qint64, field);
    QFETCH(bool, mergedData);
    QFETCH(bool, urlInsert);
    QFETCH(bool, tip);

    // A fresh table per row, with the cursor moved to the record the row names.
    TableFixture table = mergeTable();
    table.setCurrentRecord(record);
    MergeOptions options;
    options.defaultUrl = kDefault;
    options.lowerCase = lowerCase;
    // An empty word list in the row turns the removal option off altogether.
    options.removeWords = !removeWords.isEmpty();
    options.removeWordList = removeWords;

    const MergeResult result = MergeSearchString(search, table, options, IsWysiwygSearch(search));
    QCOMPARE(result.strMergedURL, url);
    QCOMPARE(result.strMergedPreview, preview);
    QCOMPARE(result.field, field);
    QCOMPARE(result.booMergedData, mergedData);
    QCOMPARE(result.booURLInsert, urlInsert);
    QCOMPARE(result.urlInsertTip, tip);
}

// In every row the clip text is the cleaned value of the last :CLIP insert. It is empty when that
// value is blank or there is no valid clip insert, and :CLIP written twice makes the insert
// invalid.
void TestSearchMerge::clipText_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<qint64>("record");
    QTest::addColumn<QString>("clip");

    QTest::newRow("clip insert") << "<Field1:CLIP> <Field2>" << qint64(1) << "Widget";
    QTest::newRow("clip with url") << "<Field3:CLIP:URL>" << qint64(1) << "www.acme.com";
    QTest::newRow("no clip insert") << "<Field1> <Field2>" << qint64(1) << "";
    QTest::newRow("blank clip after data") << "<Field1> <Field4:CLIP>" << qint64(5) << "";
    QTest::newRow("the last clip wins, even empty")
        << "<Field1:CLIP> <Field4:CLIP>" << qint64(5) << "";
    QTest::newRow("blank clip before any data is not taken")
        << "<Field4:CLIP> <Field1:CLIP>" << qint64(5) << "padded value";
    QTest::newRow("no data at all") << "<Field1:CLIP>" << qint64(2) << "";
    QTest::newRow("clip twice is no insert") << "<Field1:CLIP:CLIP>" << qint64(1) << "";
}

void TestSearchMerge::clipText()
{
    QFETCH(QString, search);
    QFETCH(qint64, record);
    QFETCH(QString, clip);
    TableFixture table = mergeTable();
    table.setCurrentRecord(record);
    MergeOptions options;
    options.defaultUrl = kDefault;
    // wysiwyg is false, so the clip text is checked apart from marker handling.
    const MergeResult result = MergeSearchString(search, table, options, false);
    QCOMPARE(result.strClipText, clip);
}

// With no fields every insert is out of range, so <Field1> becomes the enclosed text "Field1"
// appended to the default URL, whose leading blanks are trimmed.
void TestSearchMerge::noTableLoadedNamesNoField()
{
    // The reset table has no fields: inserts are enclosed text.
    const TableFixture empty({});
    MergeOptions options;
    options.defaultUrl = QStringLiteral("  http://d/?q=");
    const MergeResult result = MergeSearchString(QStringLiteral("<Field1>"), empty, options, false);
    QCOMPARE(result.strMergedURL, QStringLiteral("http://d/?q=Field1"));
    QCOMPARE(result.field, qint64(0));

    // An empty default URL puts nothing in front.
    options.defaultUrl.clear();
    // Without a default prefix, the encoded keywords are the whole URL.
    QCOMPARE(MergeSearchString(QStringLiteral("a b"), empty, options, false).strMergedURL,
             QStringLiteral("a+b"));
}

// One compiled template is merged over all six records, forwards then backwards, and must give
// each record's expected result both times; any state carried from one merge to the next would
// show as a mismatch on the second pass.
void TestSearchMerge::templateMergesEveryRecordAlike()
{
    // One compiled template merges each record on its own: the same texts
    // whichever order the records come in.
    struct Expected {
        QString url;
        QString preview;
        QString clip;
        bool mergedData;
    };
    // Texts are lower-cased; the first field and the quoted second are encoded, while the trailing
    // :URL value is appended unencoded, as "ann lee" keeps its blank. Only record 2 merges no
    // data, since all its values clean to nothing.
    const QList<Expected> expected = {
        {"q+widget+%22acme+inc.%22+ann lee", "q widget \"acme inc.\" ann lee", "widget", true},
        {"q++%22%22+", "q  \"\" ", "", false},
        {"q+caf%E9+%E4%B8%AD+%22%3Cfield2%3E+%26+co%22+new york deli",
         QStringLiteral(u"q caf\u00e9 \u4e2d \"<field2> & co\" new york deli"),
         QStringLiteral(u"caf\u00e9 \u4e2d"), true},
        {"q+short+%22%22+", "q short \"\" ", "short", true},
        {"q+padded+value+%22line1+line2%22+", "q padded value \"line1 line2\" ", "padded value",
         true},
        {"q+http%3A%2F%2Fexample.org%2Fpath+%22best+new+york+deli+inc.%22+x",
         "q http://example.org/path \"best new york deli inc.\" x", "http://example.org/path",
         true},
    };
    const TableFixture table = mergeTable();
    // expected is indexed by r - 1, so it must hold one entry per record.
    QCOMPARE(table.recordCount(), expected.size());
    MergeOptions options;
    options.defaultUrl = kDefault;
    options.lowerCase = true;
    const SearchTemplate compiled(QStringLiteral("q <Field1:CLIP> \"<Field2>\" <Field4:URL>"),
                                  table, false);
    // Records 1 to 6, then 6 to 1, so each record is merged twice after different predecessors.
    QList<qint64> order;
    for (qint64 r = 1; r <= table.recordCount(); ++r)
        order << r;
    for (qint64 r = table.recordCount(); r >= 1; --r)
        order << r;
    for (const qint64 r : order) {
        const Expected& e = expected[r - 1];
        const MergeResult result = compiled.merge(table, r, options);
        QCOMPARE(result.strMergedURL, kDefault + e.url);
        QCOMPARE(result.strMergedPreview, kDefault + e.preview);
        QCOMPARE(result.strClipText, e.clip);
        QCOMPARE(result.booMergedData, e.mergedData);
        // Field1 is the lowest insert on every record, even where its value is empty, and text
        // before the :URL insert sets the tip each time.
        QCOMPARE(result.field, qint64(1));
        QVERIFY(!result.booURLInsert);
        QVERIFY(result.urlInsertTip);
    }
}

// Walk cases on a six-record, one-field table with data only in records 1 and 4. Columns are the
// search, the start record, whether the press is Search Next, the outcome, the record the cursor
// ends on, whether it is marked, the Search Next state afterwards, and the URL when one opens.
void TestSearchMerge::walk_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<bool>("searchNext");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<qint64>("record");
    QTest::addColumn<bool>("marked");
    QTest::addColumn<bool>("searchNextAfter");
    QTest::addColumn<QString>("url");

    // Outcomes are stored as int so they fit the int column.
    const int open = SearchStep::OpenUrl;
    const int eof = SearchStep::EndOfFile;
    const int ask = SearchStep::AskForKeywords;
    const QString d = kDefault;

    // A search without valid inserts opens at once and leaves the cursor and the Search Next state
    // untouched.
    QTest::newRow("keywords only, cursor stays") << "news today" << qint64(3) << true << open
                                                 << qint64(3) << false << false << d + "news+today";
    QTest::newRow("invalid insert is a keyword")
        << "<Field9>" << qint64(2) << false << open << qint64(2) << false << false << d + "Field9";
    // Blank searches ask for keywords instead of opening, so their URL column is never compared.
    QTest::newRow("empty string") << "" << qint64(1) << false << ask << qint64(1) << false << false
                                  << d;
    QTest::newRow("blanks only") << "   " << qint64(1) << true << ask << qint64(1) << false << false
                                 << d + "+++";
    QTest::newRow("marker alone") << "  :wysiwyg " << qint64(1) << false << ask << qint64(1)
                                  << false << false << d;
    QTest::newRow("search merges the record under the cursor")
        << "<Field1>" << qint64(1) << false << open << qint64(1) << true << true << d + "Acme";
    // Search starts at the cursor record and moves forward past records without data: from 2,
    // records 2 and 3 are passed and 4 opens.
    QTest::newRow("search skips empty records")
        << "<Field1>" << qint64(2) << false << open << qint64(4) << true << true << d + "Beta";
    // Search Next first steps past the cursor record, so from 1 it lands on 4 even though record 1
    // has data.
    QTest::newRow("search next moves on first")
        << "<Field1>" << qint64(1) << true << open << qint64(4) << true << true << d + "Beta";
    // From 4, records 5 and 6 are empty, so the walk stops on the last record, marks it and
    // reports end of file.
    QTest::newRow("remaining records empty: last marked, end of file")
        << "<Field1>" << qint64(4) << true << eof << qint64(6) << true << true << d;
    // On the last record Search Next has nowhere to go: end of file, nothing marked and the cursor
    // unchanged, with Search Next still on afterwards.
    QTest::newRow("search next on the last record")
        << "<Field1>" << qint64(6) << true << eof << qint64(6) << false << true << QString();
    QTest::newRow("search on the empty last record")
        << "<Field1>" << qint64(6) << false << eof << qint64(6) << true << true << d;
    QTest::newRow("keyword with insert skips the same way")
        << "review <Field1>" << qint64(1) << true << open << qint64(4) << true << true
        << d + "review+Beta";
}

void TestSearchMerge::walk()
{
    QFETCH(QString, search);
    QFETCH(qint64, start);
    QFETCH(bool, searchNext);
    QFETCH(int, outcome);
    QFETCH(qint64, record);
    QFETCH(bool, marked);
    QFETCH(bool, searchNextAfter);
    QFETCH(QString, url);

    // Records 2, 3, 5 and 6 give nothing to merge.
    const TableFixture table({{"Acme"}, {""}, {"  "}, {"Beta"}, {"\t"}, {""}}, start);
    MergeOptions options;
    options.defaultUrl = kDefault;
    const SearchTemplate compiled(search, table, IsWysiwygSearch(search));
    const SearchStep step = RunSearchWalk(compiled, table, start, searchNext, options);
    QCOMPARE(int(step.outcome), outcome);
    QCOMPARE(step.record, record);
    QCOMPARE(step.marked, marked);
    QCOMPARE(step.searchNext, searchNextAfter);
    // Only an opened URL is compared, and a marked record's field must equal the field its merge
    // reports.
    if (step.outcome == SearchStep::OpenUrl)
        QCOMPARE(step.merge.strMergedURL, url);
    if (step.marked)
        QCOMPARE(step.field, step.merge.field);
}

void TestSearchMerge::walkToTheEndPressByPress()
{
    // Search, then Search Next until "End of file.": every record with data
    // once, in order; the clip value of each comes with it.
    const TableFixture table({{"", "x"}, {"Acme", "a"}, {""}, {"Beta", "b"}, {"", "y"}});
    MergeOptions options;
    options.defaultUrl = kDefault;
    const SearchTemplate compiled(QStringLiteral("<Field1> <Field2:CLIP>"), table, false);

    // The second field alone counts as data too.
    QStringList urls;
    QStringList clips;
    // current and next carry the cursor and the Search Next state from one press into the next.
    qint64 current = 1;
    bool next = false;
    // Ten presses exceed the five records, so a walk that never ended would fail the comparisons
    // instead of looping forever.
    for (int press = 0; press < 10; ++press) {
        const SearchStep step = RunSearchWalk(compiled, table, current, next, options);
        current = step.record;
        next = step.searchNext;
        if (step.outcome != SearchStep::OpenUrl)
            break;
        urls << step.merge.strMergedURL;
        clips << step.merge.strClipText;
    }
    QCOMPARE(urls, (QStringList{kDefault + "+x", kDefault + "Acme+a", kDefault + "Beta+b",
                                kDefault + "+y"}));
    QCOMPARE(clips, (QStringList{"x", "a", "b", "y"}));
    // The last record opened is 5, and the following press ends without moving.
    QCOMPARE(current, qint64(5));
}

void TestSearchMerge::walkOnTableWhoseLastRecordHasData()
{
    // The last record holds data, so the walk from 1 must reach it after passing the empty record
    // 2.
    const TableFixture table({{"a"}, {""}, {"b"}});
    MergeOptions options;
    options.defaultUrl = kDefault;
    const SearchTemplate compiled(QStringLiteral("<Field1>"), table, false);

    const SearchStep toLast = RunSearchWalk(compiled, table, 1, true, options);
    QCOMPARE(int(toLast.outcome), int(SearchStep::OpenUrl));
    QCOMPARE(toLast.record, qint64(3));
    // recordsVisited counts the records stepped onto after leaving the start, records 2 and 3
    // here, and is zero when the walk cannot move.
    QCOMPARE(toLast.recordsVisited, qint64(2));
    QCOMPARE(toLast.merge.strMergedURL, kDefault + "b");

    const SearchStep past = RunSearchWalk(compiled, table, 3, true, options);
    QCOMPARE(int(past.outcome), int(SearchStep::EndOfFile));
    QCOMPARE(past.record, qint64(3));
    QVERIFY(!past.marked);
    QCOMPARE(past.recordsVisited, qint64(0));

    // A one-record table: Search opens it, Search Next ends.
    const TableFixture single({{"only"}});
    const SearchTemplate one(QStringLiteral("<Field1>"), single, false);
    // With a single record, Search opens record 1 while Search Next finds nothing after it.
    QCOMPARE(int(RunSearchWalk(one, single, 1, false, options).outcome), int(SearchStep::OpenUrl));
    QCOMPARE(int(RunSearchWalk(one, single, 1, true, options).outcome), int(SearchStep::EndOfFile));
}

void TestSearchMerge::randomSearchStrings()
{
    // Search strings made of insert fragments: every merge ends, the field it
    // reports is one the table has, and the plain merge agrees with the walk.
    static const char* const pieces[] = {"<",    ">",    "<Field",   "1",     "2",  "5",     "0",
                                         ":URL", ":url", ":WYSIWYG", ":CLIP", " ",  "http:", "?",
                                         "=",    "&",    "x",        "%",     "\"", "<>"};
    const TableFixture table = mergeTable();
    MergeOptions options;
    options.defaultUrl = kDefault;
    options.removeWords = true;
    options.removeWordList = QStringList{"inc.", "new york"};
    // A fixed seed builds the same strings on every run, so a failure can be reproduced, and
    // QVERIFY2 prints the string.
    QRandomGenerator random(11);
    for (int round = 0; round < 3000; ++round) {
        QString search;
        // Zero to eleven fragments, so empty search strings are included.
        const int count = int(random.bounded(12));
        for (int i = 0; i < count; ++i)
            search += QLatin1String(pieces[random.bounded(int(std::size(pieces)))]);
        const qint64 record = 1 + random.bounded(int(table.recordCount()));
        const SearchTemplate compiled(search, table, IsWysiwygSearch(search));
        const MergeResult result = compiled.merge(table, record, options);
        QVERIFY2(result.field >= 0 && result.field <= table.fieldCount(), qPrintable(search));
        // No search string may merge to an empty URL.
        QVERIFY2(!result.strMergedURL.isEmpty(), qPrintable(search));
        const SearchStep step = RunSearchWalk(compiled, table, record, false, options);
        QVERIFY2(step.record >= record && step.record <= table.recordCount(), qPrintable(search));
        // The walk opens exactly what the plain merge of the record it stops
        // on gives, and passes over only records without data.
        QCOMPARE(describe(step.merge), describe(compiled.merge(table, step.record, options)));
        // Without inserts the walk must stay on the start record and give exactly the plain merge
        // of it.
        if (!compiled.hasInsert()) {
            QCOMPARE(step.record, record);
            QCOMPARE(describe(step.merge), describe(result));
            continue;
        }
        // Every record the walk passed over must merge to no data.
        for (qint64 r = record; r < step.record; ++r)
            QVERIFY2(!compiled.merge(table, r, options).booMergedData, qPrintable(search));
        // A start record with data is opened on the spot.
        if (result.booMergedData) {
            QCOMPARE(step.record, record);
            QCOMPARE(int(step.outcome), int(SearchStep::OpenUrl));
        }
        // The walk opens only when the record it stops on has data, and otherwise reports end of
        // file.
        QCOMPARE(int(step.outcome),
                 int(step.merge.booMergedData ? SearchStep::OpenUrl : SearchStep::EndOfFile));
        // The reported field is the template's lowest insert, the same on every record, so the
        // walk's matches the start record's merge.
        QCOMPARE(step.field, result.field);
    }
}

// No QApplication object is created, as these cases need no event loop or GUI.
QTEST_APPLESS_MAIN(TestSearchMerge)
#include "test_search_merge.moc"
