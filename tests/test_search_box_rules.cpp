/*
 * Window-free tests of the search box rules: which field headers a search string marks, the first
 * clipboard line, and the decoding of a pasted run. The header rows are checked twice, once
 * through usedFieldHeaders and once through a compiled SearchTemplate over a table of empty
 * records, and both answers must match the same set.
 */
#include "merge/SearchBoxRules.h"
#include "merge/SearchMerge.h"

#include <QTest>

using namespace qv;

using FieldSet = QSet<qint64>;

namespace {

// A table of empty records with the given number of fields.
class FieldsOnly : public RecordSource {
public:
    // One empty record with the given number of fields, so a compiled template can depend only on
    // the field count. The current record is record 1.
    explicit FieldsOnly(qint64 fields) : m_fields(fields) {}
    qint64 recordCount() const override { return 1; }
    qint64 fieldCount() const override { return m_fields; }
    QString cellText(qint64, qint64) const override { return QString(); }
    qint64 currentRecord() const override { return 1; }

private:
    qint64 m_fields;
};

} // namespace

// Slots ending in _data supply rows for the test of the same name.
class TestSearchBoxRules : public QObject {
    Q_OBJECT

private slots:
    // Rows against a nine-field table. "<Field12>" is not read as Field1, and neither 0 nor 10 is
    // in range. A number too long for any integer marks nothing. Three modifiers together mark
    // nothing. An opening '<' before the insert or text around it still lets the inner insert
    // count. A repeated field is reported once.
    void usedHeaders_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<FieldSet>("used");
        QTest::newRow("plain") << "jobs <Field2>" << FieldSet{2};
        QTest::newRow("any case") << "<fIELD3:url>" << FieldSet{3};
        QTest::newRow("all eight forms")
            << "<Field1><Field2:URL><Field3:WYSIWYG><Field4:CLIP><Field5:CLIP:URL>"
               "<Field6:URL:CLIP><Field7:CLIP:WYSIWYG><Field8:WYSIWYG:CLIP>"
            << FieldSet{1, 2, 3, 4, 5, 6, 7, 8};
        QTest::newRow("merge-only forms mark nothing")
            << "<Field2:URL:WYSIWYG> <Field:URL2> <Field3:CLIP:URL:WYSIWYG>" << FieldSet{};
        QTest::newRow("beyond the table") << "<Field10> <Field0>" << FieldSet{};
        QTest::newRow("leading zero and blanks") << "<Field01> <Field 2>" << FieldSet{};
        QTest::newRow("longer number is another field") << "<Field12>" << FieldSet{};
        QTest::newRow("nested opening") << "<<Field4>>" << FieldSet{4};
        QTest::newRow("unclosed") << "<Field4" << FieldSet{};
        QTest::newRow("huge number") << "<Field99999999999999999999999>" << FieldSet{};
        QTest::newRow("before the wysiwyg marker") << "<Field4:WYSIWYG> :wysiwyg" << FieldSet{4};
        QTest::newRow("same field twice") << "<Field2> or <field2:clip>" << FieldSet{2};
        QTest::newRow("modifier inside the opening") << "<Fi:URLeld1>" << FieldSet{};
        QTest::newRow("inside enclosed text") << "<a <Field5> b>" << FieldSet{5};
        QTest::newRow("last field") << "<Field9>" << FieldSet{9};
    }

    void usedHeaders()
    {
        QFETCH(QString, search);
        QFETCH(FieldSet, used);
        // Nine is the field count, so "<Field9>" is the last field that can be marked.
        QCOMPARE(usedFieldHeaders(search, 9), used);
        // The compiled search string answers the same without a second scan.
        const FieldsOnly table(9);
        // The compiled template is given the same WYSIWYG flag that the live search string would
        // carry.
        QCOMPARE(SearchTemplate(search, table, IsWysiwygSearch(search)).usedFields(), used);
    }

    // With zero fields no insert names a real field, so both paths return an empty set.
    void noFieldsMarkNothing()
    {
        const QString search = QStringLiteral("<Field1> <Field2:URL>");
        QCOMPARE(usedFieldHeaders(search, 0), FieldSet{});
        const FieldsOnly table(0);
        QCOMPARE(SearchTemplate(search, table, false).usedFields(), FieldSet{});
    }

    // The first line is cut at the first CR or LF, so a leading CR yields an empty line and CR LF
    // leaves only "x".
    void firstLine_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("line");
        QTest::newRow("one line") << "a%20b"
                                  << "a%20b";
        QTest::newRow("LF") << "x%41\nmore\nlines"
                            << "x%41";
        QTest::newRow("CR LF") << "x\r\ny"
                               << "x";
        QTest::newRow("CR first") << "\rx"
                                  << "";
        QTest::newRow("empty") << ""
                               << "";
    }

    void firstLine()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, line);
        QCOMPARE(firstClipboardLine(clipboard), line);
    }

    // The caret sits just after the pasted run. For example, in "jobs a%20b end" with the caret at
    // 10, the run is the five characters "a%20b" from 5 to 10. It decodes to "a b", which moves
    // the caret to 8. With nothing pasted, the row still expects "a%20b" before the caret to
    // become "a b", with the caret at 3.
    void decodePaste_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("decoded");
        QTest::addColumn<int>("newCaret");
        QTest::newRow("into an empty box") << "a%20b%21" << 8 << "a%20b%21"
                                           << "a b!" << 4;
        QTest::newRow("between text") << "jobs a%20b end" << 10 << "a%20b"
                                      << "jobs a b end" << 8;
        QTest::newRow("only the pasted run") << "%41 x%41" << 8 << "x%41"
                                             << "%41 xA" << 6;
        QTest::newRow("query part kept") << "q?a+b%20c" << 9 << "q?a+b%20c"
                                         << "q?a b c" << 7;
        QTest::newRow("nothing on the clipboard") << "a%20b" << 5 << ""
                                                  << "a b" << 3;
        // The escapes are read as UTF-8, and the caret counts the result in characters: "café"
        // gives 4.
        QTest::newRow("utf-8 escapes") << "caf%C3%A9" << 9 << "caf%C3%A9"
                                       << "café" << 4;
    }

    void decodePaste()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        QFETCH(QString, decoded);
        QFETCH(int, newCaret);
        const PasteDecoding result = decodePastedRun(text, caret, pasted);
        QCOMPARE(result.text, decoded);
        QCOMPARE(result.caret, newCaret);
    }
};

// QTEST_GUILESS_MAIN runs without a GUI application, since these rules need no widgets.
QTEST_GUILESS_MAIN(TestSearchBoxRules)
#include "test_search_box_rules.moc"
