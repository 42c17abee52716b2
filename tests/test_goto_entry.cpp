/*
 * Checks GoToTarget, which turns a typed entry into a record number given the current record and
 * the count, and LeadingNumber, which reads the number at the start of a text. The rows show that
 * leading spaces are skipped but a tab is not, that a decimal is rounded down, and that an
 * exponent is applied. An entry above the count becomes the last record. An entry that reads as
 * below 1, or that has no number where one is expected, keeps the current record.
 */
#include "data/GoToEntry.h"

#include <QTest>

using namespace qv;

class TestGoToEntry : public QObject {
    Q_OBJECT

private slots:
    void target_data();
    void target();
    void leadingNumber_data();
    void leadingNumber();
};

void TestGoToEntry::target_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<qint64>("expected");
    // The table has 50 records and record 20 is current.
    QTest::newRow("plain") << "7" << qint64(7);
    QTest::newRow("decimal rounds down") << "12.9" << qint64(12);
    QTest::newRow("spaces around") << " 7 " << qint64(7);
    QTest::newRow("digits then letters") << "5abc" << qint64(5);
    QTest::newRow("first") << "1" << qint64(1);
    QTest::newRow("last") << "50" << qint64(50);
    QTest::newRow("above the last") << "51" << qint64(50);
    QTest::newRow("far above") << "99999999999999999999" << qint64(50);
    QTest::newRow("exponent") << "1e1" << qint64(10);
    QTest::newRow("exponent above") << "1e9" << qint64(50);
    QTest::newRow("dangling exponent") << "5e" << qint64(5);
    // 0.9 rounds down to 0, which is below the first record, so record 20 stays.
    QTest::newRow("fraction below one") << "0.9" << qint64(20);
    QTest::newRow("zero") << "0" << qint64(20);
    QTest::newRow("negative") << "-3" << qint64(20);
    QTest::newRow("letters") << "abc" << qint64(20);
    QTest::newRow("letters before digits") << "x5" << qint64(20);
    QTest::newRow("empty (cancelled)") << "" << qint64(20);
    QTest::newRow("only a sign") << "+" << qint64(20);
    QTest::newRow("plus sign") << "+8" << qint64(8);
    QTest::newRow("leading dot") << ".5" << qint64(20);
    // Only spaces are skipped, so a tab before the digit reads as no number.
    QTest::newRow("tab is no space") << "\t7" << qint64(20);
}

void TestGoToEntry::target()
{
    QFETCH(QString, entry);
    QFETCH(qint64, expected);
    // The current record is 20 and the count 50, as the rows assume.
    QCOMPARE(GoToTarget(entry, 20, 50), expected);
}

void TestGoToEntry::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    // Rounding down goes toward minus infinity, so -0.5 becomes -1 rather than 0.
    QTest::newRow("negative decimal rounds down") << "-0.5" << -1.0;
    QTest::newRow("integer") << "42" << 42.0;
    // Empty text reads as 0.
    QTest::newRow("nothing") << "" << 0.0;
    QTest::newRow("trailing dot") << "3." << 3.0;
}

void TestGoToEntry::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    QCOMPARE(LeadingNumber(text), number);
}

QTEST_GUILESS_MAIN(TestGoToEntry)
#include "test_goto_entry.moc"
