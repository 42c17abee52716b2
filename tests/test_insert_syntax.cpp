/*
 * Checks the two parsers in merge/InsertSyntax. SplitSearchRuns cuts a search string into
 * plain-text runs and bracketed runs. ReadFieldInsert reads one bracketed run into a field number,
 * a modifier, a clip flag and a header mark. Every check is data-driven: each `_data` slot lists
 * named rows, and QtTest runs the slot of the same name once per row, fetching the columns by
 * name. describe flattens the runs to strings so that a whole list is compared in one QCOMPARE.
 */
#include "merge/InsertSyntax.h"

#include <QTest>

using namespace qv;

namespace {

// Runs as short texts: "T:" for text, "B:" for a bracketed run.
QStringList describe(const QList<SearchRun>& runs)
{
    // The prefix keeps the kind visible in a failure message, so "T:<a" and "B:<a>" can never be
    // confused.
    QStringList described;
    for (const SearchRun& run : runs)
        described << (run.kind == SearchRun::Text ? QStringLiteral("T:") : QStringLiteral("B:")) +
                         run.text;
    return described;
}

} // namespace

class TestInsertSyntax : public QObject {
    Q_OBJECT

private slots:
    void runs_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("runs");
        // These rows pin down the bracket rules. "<>" is never a bracket. A later '<' restarts the
        // bracket, so in "<a<b>" only "<b>" is bracketed. An unclosed '<' stays text. A stray '>'
        // stays text.
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("text") << "a b" << QStringList{"T:a b"};
        QTest::newRow("insert between text")
            << "a <Field1> b" << QStringList{"T:a ", "B:<Field1>", "T: b"};
        QTest::newRow("any bracket") << "<x y>" << QStringList{"B:<x y>"};
        QTest::newRow("<> is text") << "<>x" << QStringList{"T:<>x"};
        QTest::newRow("<> then a bracket") << "<><a>" << QStringList{"T:<>", "B:<a>"};
        QTest::newRow("> without <") << "x>y" << QStringList{"T:x>y"};
        QTest::newRow("second < wins") << "<a<b>" << QStringList{"T:<a", "B:<b>"};
        QTest::newRow("<< then a bracket") << "<<b>" << QStringList{"T:<", "B:<b>"};
        QTest::newRow("< last stays in the text") << "a<" << QStringList{"T:a<"};
        QTest::newRow("< alone") << "<" << QStringList{"T:<"};
        // An unclosed bracket comes back as its own text run and is not merged with the text
        // before it, so "x <Field1" gives two T runs.
        QTest::newRow("unclosed at the end") << "x <Field1" << QStringList{"T:x ", "T:<Field1"};
        QTest::newRow("> after a bracket") << "<a>>" << QStringList{"B:<a>", "T:>"};
        QTest::newRow("< after a bracket") << "<a><" << QStringList{"B:<a>", "T:<"};
        QTest::newRow("brackets side by side") << "<a><b>" << QStringList{"B:<a>", "B:<b>"};
    }

    void runs()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, runs);
        QCOMPARE(describe(SplitSearchRuns(search)), runs);
    }

    void fieldInsert_data()
    {
        QTest::addColumn<QString>("bracketed");
        QTest::addColumn<qint64>("field");
        QTest::addColumn<QString>("modifier");
        QTest::addColumn<bool>("clip");
        QTest::addColumn<bool>("marksHeader");

        // The modifier comes back upper-cased with its leading colon, whatever case was typed.
        // CLIP is reported only through the clip flag, in either position, and never as the
        // modifier.
        QTest::newRow("plain") << "<Field2>" << qint64(2) << "" << false << true;
        QTest::newRow("any case") << "<fIELD3:url>" << qint64(3) << ":URL" << false << true;
        QTest::newRow("wysiwyg") << "<Field1:WYSIWYG>" << qint64(1) << ":WYSIWYG" << false << true;
        QTest::newRow("clip") << "<Field4:CLIP>" << qint64(4) << "" << true << true;
        QTest::newRow("clip then url")
            << "<Field5:CLIP:URL>" << qint64(5) << ":URL" << true << true;
        QTest::newRow("url then clip")
            << "<Field6:URL:CLIP>" << qint64(6) << ":URL" << true << true;
        QTest::newRow("clip then wysiwyg")
            << "<Field7:clip:wysiwyg>" << qint64(7) << ":WYSIWYG" << true << true;
        QTest::newRow("wysiwyg then clip")
            << "<Field8:WYSIWYG:CLIP>" << qint64(8) << ":WYSIWYG" << true << true;
        // Larger numbers are accepted as long as they fit in qint64, as with 123456 here.
        QTest::newRow("large number") << "<Field123456>" << qint64(123456) << "" << false << true;
        // Forms the merge reads that mark no header.
        QTest::newRow("url and wysiwyg")
            << "<Field2:URL:WYSIWYG>" << qint64(2) << ":WYSIWYG" << false << false;
        // "<Field:URL2>" shows that the number may follow the modifier. It still reads as field 2
        // with ":URL", but marks no header.
        QTest::newRow("modifier inside the name")
            << "<Field:URL2>" << qint64(2) << ":URL" << false << false;
        QTest::newRow("all three")
            << "<Field3:CLIP:URL:WYSIWYG>" << qint64(3) << ":WYSIWYG" << true << false;
        // No field at all.
        QTest::newRow("leading zero") << "<Field02>" << qint64(0) << "" << false << false;
        QTest::newRow("field 0") << "<Field0>" << qint64(0) << "" << false << false;
        QTest::newRow("blank") << "<Field 2>" << qint64(0) << "" << false << false;
        QTest::newRow("modifier twice") << "<Field2:URL:URL>" << qint64(0) << "" << false << false;
        QTest::newRow("clip twice") << "<Field2:CLIP:clip>" << qint64(0) << "" << false << false;
        QTest::newRow("unknown modifier") << "<Field1:XYZ>" << qint64(0) << "" << false << false;
        QTest::newRow("no number") << "<Field>" << qint64(0) << "" << false << false;
        QTest::newRow("huge number")
            << "<Field99999999999999999999999>" << qint64(0) << "" << false << false;
        QTest::newRow("not a field") << "<x>" << qint64(0) << "" << false << false;
    }

    void fieldInsert()
    {
        QFETCH(QString, bracketed);
        QFETCH(qint64, field);
        QFETCH(QString, modifier);
        QFETCH(bool, clip);
        QFETCH(bool, marksHeader);
        const FieldInsert insert = ReadFieldInsert(bracketed);
        QCOMPARE(insert.field, field);
        QCOMPARE(insert.modifier, modifier);
        QCOMPARE(insert.clip, clip);
        QCOMPARE(insert.marksHeader, marksHeader);
    }
};

// No application object is created, because only pure string parsing is tested.
QTEST_APPLESS_MAIN(TestInsertSyntax)
#include "test_insert_syntax.moc"
