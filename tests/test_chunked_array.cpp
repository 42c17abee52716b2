// The offset arrays of a loaded table: values read back where they were
// pushed, whether they sit in the growing first block or in later ones.
#include "util/ChunkedArray.h"

#include <QTest>

using namespace qv;

namespace {

using Array = ChunkedArray<quint32>;

// 0, 1, 2, ... n - 1, each raised by `offset`.
Array filled(qint64 n, quint32 offset = 0)
{
    Array array;
    for (qint64 i = 0; i < n; ++i)
        array.push(quint32(i) + offset);
    return array;
}

// Every value, not just the ends: a first block that grew by copying must
// keep all it held.
bool holdsCount(const Array& array, qint64 n, quint32 offset = 0)
{
    if (array.size() != n)
        return false;
    for (qint64 i = 0; i < n; ++i)
        if (array[i] != quint32(i) + offset)
            return false;
    return true;
}

} // namespace

class TestChunkedArray : public QObject {
    Q_OBJECT

private slots:
    void pushAndRead_data();
    void pushAndRead();
    void appendShifted_data();
    void appendShifted();
    void clearStartsOver();
    void shortListsStaySmall();
};

void TestChunkedArray::pushAndRead_data()
{
    QTest::addColumn<qint64>("count");
    QTest::newRow("empty") << qint64(0);
    QTest::newRow("one") << qint64(1);
    QTest::newRow("the first capacity") << Array::kFirstCapacity;
    QTest::newRow("one past it") << Array::kFirstCapacity + 1;
    QTest::newRow("a full first block") << Array::kBlock;
    QTest::newRow("into the second block") << Array::kBlock + 1;
    QTest::newRow("three blocks and a bit") << 3 * Array::kBlock + 17;
}

void TestChunkedArray::pushAndRead()
{
    QFETCH(qint64, count);
    const Array array = filled(count);
    QVERIFY(holdsCount(array, count));
    QCOMPARE(array.empty(), count == 0);
    QVERIFY(array.memoryBytes() >= count * qint64(sizeof(quint32)));
}

void TestChunkedArray::appendShifted_data()
{
    QTest::addColumn<qint64>("before");
    QTest::addColumn<qint64>("added");
    QTest::newRow("small onto empty") << qint64(0) << qint64(5);
    QTest::newRow("small onto small") << qint64(3) << qint64(70);
    QTest::newRow("a block onto small") << qint64(10) << Array::kBlock + 3;
    QTest::newRow("small onto a block") << Array::kBlock - 2 << qint64(9);
    QTest::newRow("nothing added") << qint64(40) << qint64(0);
}

void TestChunkedArray::appendShifted()
{
    QFETCH(qint64, before);
    QFETCH(qint64, added);
    Array array = filled(before);
    Array other = filled(added);
    array.appendShifted(std::move(other), quint32(before));
    // The second part continues the count where the first ended.
    QVERIFY(holdsCount(array, before + added));
    QVERIFY(other.empty());
    QCOMPARE(other.memoryBytes(), qint64(0));
}

void TestChunkedArray::clearStartsOver()
{
    Array array = filled(Array::kBlock + 5);
    array.clear();
    QVERIFY(array.empty());
    QCOMPARE(array.memoryBytes(), qint64(0));
    // It grows again from a small first block.
    for (qint64 i = 0; i < 100; ++i)
        array.push(quint32(i));
    QVERIFY(holdsCount(array, 100));
    QVERIFY(array.memoryBytes() < Array::kBlock * qint64(sizeof(quint32)));
}

void TestChunkedArray::shortListsStaySmall()
{
    // A ten-record file must not cost a whole block per array.
    const Array array = filled(10);
    QCOMPARE(array.memoryBytes(), Array::kFirstCapacity * qint64(sizeof(quint32)));
    // A long one costs whole blocks, no more.
    const Array longer = filled(2 * Array::kBlock + 1);
    QCOMPARE(longer.memoryBytes(), 3 * Array::kBlock * qint64(sizeof(quint32)));
}

QTEST_APPLESS_MAIN(TestChunkedArray)
#include "test_chunked_array.moc"
