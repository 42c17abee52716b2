/*
 * Tests the file layer under the data-file loader. It checks how errnos map to the program's error
 * numbers and their texts, and what loadDataFile reports for I/O failures at each step, format
 * errors and missing files. FaultyFileLayer's armed faults are shown failing a set number of times
 * and being cleared by reset(). Reads, atomic writes, appends and removes go against real files in
 * a temporary folder made afresh before each test.
 */
#include "data/DataFileLoader.h"
#include "errors/ErrorTexts.h"
#include "fakes/FaultyFileLayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <unistd.h>

using namespace qv;

// Lets FileOp serve as a data column and be read back with QFETCH.
Q_DECLARE_METATYPE(qv::FileOp)

namespace {

// A failed check here returns only from this helper, but it still marks the running test as
// failed.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // "<missing>" stands in for an absent or unreadable file, so such a file never equals the
    // expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestFileLayer : public QObject {
    Q_OBJECT

private slots:
    // QTest calls this before each test function and each data row, so every row starts with an
    // empty folder.
    void init();
    void errnoMapping_data();
    void errnoMapping();
    void errorDescriptions_data();
    void errorDescriptions();
    void loadFailsAtAStep_data();
    void loadFailsAtAStep();
    void faultIsUsedUp();
    void faultRepeats();
    void loadReadsARealFile();
    void loadReportsAFormatError();
    void missingFiles_data();
    void missingFiles();
    void unreadableFileIsPermissionDenied();
    void readAllOfAFileOfUnknownSize();
    void failedWriteKeepsTheOldFile_data();
    void failedWriteKeepsTheOldFile();
    void appendAndRemove();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }
};

void TestFileLayer::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Several errnos share one number, for example ENOSPC and EDQUOT both give 61; any errno not
// listed, such as 99999, falls back to 51.
void TestFileLayer::errnoMapping_data()
{
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number");
    QTest::newRow("EBUSY") << EBUSY << 55;
    QTest::newRow("ETXTBSY") << ETXTBSY << 55;
    QTest::newRow("EIO") << EIO << 57;
    QTest::newRow("ENOSPC") << ENOSPC << 61;
    QTest::newRow("EDQUOT") << EDQUOT << 61;
    QTest::newRow("EMFILE") << EMFILE << 67;
    QTest::newRow("ENFILE") << ENFILE << 67;
    QTest::newRow("ENXIO") << ENXIO << 68;
    QTest::newRow("ENODEV") << ENODEV << 68;
    QTest::newRow("ENOMEDIUM") << ENOMEDIUM << 68;
    QTest::newRow("EACCES") << EACCES << 70;
    QTest::newRow("EPERM") << EPERM << 70;
    QTest::newRow("EROFS") << EROFS << 75;
    QTest::newRow("ENOENT") << ENOENT << 53;
    QTest::newRow("EISDIR") << EISDIR << 51;
    QTest::newRow("EINVAL") << EINVAL << 51;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << 51;
    QTest::newRow("unknown number") << 99999 << 51;
}

void TestFileLayer::errnoMapping()
{
    QFETCH(int, err);
    QFETCH(int, number);
    QCOMPARE(errorNumberForErrno(err), number);
}

void TestFileLayer::errorDescriptions_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("7") << 7 << "Out of memory";
    QTest::newRow("51") << 51 << "Internal error";
    QTest::newRow("53") << 53 << "File not found";
}

void TestFileLayer::errorDescriptions()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(errorDescription(number), text);
}

// One row per step of a load, so each of Open, EndTest, Read and Close is shown reporting IoError
// with its own errno and step.
void TestFileLayer::loadFailsAtAStep_data()
{
    QTest::addColumn<FileOp>("op");
    QTest::addColumn<int>("err");
    QTest::newRow("open, permission") << FileOp::Open << EACCES;
    QTest::newRow("open, busy") << FileOp::Open << EBUSY;
    QTest::newRow("end test, I/O") << FileOp::EndTest << EIO;
    QTest::newRow("read, I/O") << FileOp::Read << EIO;
    QTest::newRow("read, device gone") << FileOp::Read << ENODEV;
    QTest::newRow("close, I/O") << FileOp::Close << EIO;
}

void TestFileLayer::loadFailsAtAStep()
{
    QFETCH(FileOp, op);
    QFETCH(int, err);
    const QString file = path("data.csv");
    writeFile(file, "a,b\r\nc,d\r\n");

    // The store held an earlier file; a failed load leaves nothing of it.
    RecordStore store;
    QByteArray earlier("x,y,z\r\n");
    store.load(earlier);
    QCOMPARE(store.recordCount(), qint64(1));

    FaultyFileLayer files;
    files.failAt(op, err);
    const DataFileLoad load = loadDataFile(files, file, store);
    QCOMPARE(load.status, DataFileLoad::IoError);
    QCOMPARE(load.io.errnoValue, err);
    QCOMPARE(load.io.op, op);
    QVERIFY(!load.io.ok());
    // The store ends empty even though it held a loaded record before the failed load.
    QCOMPARE(store.recordCount(), qint64(0));
}

void TestFileLayer::faultIsUsedUp()
{
    const QString file = path("data.csv");
    writeFile(file, "a,b\r\n");
    FaultyFileLayer files;
    // With no count given, the fault fails only the next matching operation.
    files.failAt(FileOp::Read, EIO);
    RecordStore store;
    QCOMPARE(loadDataFile(files, file, store).status, DataFileLoad::IoError);
    // A retry goes through.
    const DataFileLoad retry = loadDataFile(files, file, store);
    QCOMPARE(retry.status, DataFileLoad::Loaded);
    QVERIFY(retry.io.ok());
    // Record 1, field 2 of "a,b" shows that the second load read the whole file.
    QCOMPARE(store.cell(1, 2), QStringLiteral("b"));
}

void TestFileLayer::faultRepeats()
{
    const QString file = path("data.csv");
    writeFile(file, "a\r\n");
    FaultyFileLayer files;
    // A count of 2 fails the first two opens; the third load goes through.
    files.failAt(FileOp::Open, EMFILE, 2);
    RecordStore store;
    QCOMPARE(loadDataFile(files, file, store).io.errnoValue, EMFILE);
    QCOMPARE(loadDataFile(files, file, store).io.errnoValue, EMFILE);
    QCOMPARE(loadDataFile(files, file, store).status, DataFileLoad::Loaded);

    // reset() drops a fault armed before it, so this load succeeds.
    files.failAt(FileOp::Open, EIO);
    files.reset();
    QCOMPARE(loadDataFile(files, file, store).status, DataFileLoad::Loaded);
}

void TestFileLayer::loadReadsARealFile()
{
    const QString file = path("names.txt");
    // LF-only line ends are accepted, the lone 0xE9 byte comes back as U+00E9, and the final empty
    // line counts as a third record with an empty first cell.
    writeFile(file, "caf\xE9\nAcme\n\n");
    PosixFileLayer files;
    RecordStore store;
    const DataFileLoad load = loadDataFile(files, file, store);
    QCOMPARE(load.status, DataFileLoad::Loaded);
    QCOMPARE(store.recordCount(), qint64(3));
    QCOMPARE(store.cell(1, 1), QStringLiteral(u"caf\u00e9"));
    QCOMPARE(store.cell(3, 1), QString());
}

void TestFileLayer::loadReportsAFormatError()
{
    const QString file = path("bad.csv");
    writeFile(file, "a,b\n\"c\"d\n");
    PosixFileLayer files;
    RecordStore store;
    const DataFileLoad load = loadDataFile(files, file, store);
    QCOMPARE(load.status, DataFileLoad::FormatError);
    QCOMPARE(int(load.format.rule), int(FormatRule::TextAfterQuote));
    QCOMPARE(load.format.record, qint64(2));
    QCOMPARE(load.format.line, qint64(2));
    QCOMPARE(store.recordCount(), qint64(1));
    QVERIFY(formatErrorDetail(load.format).contains(QStringLiteral("text after a closing quote")));
}

void TestFileLayer::missingFiles_data()
{
    QTest::addColumn<QString>("name"); // relative to the temporary folder; "" for an empty path
    QTest::newRow("empty path") << QString();
    QTest::newRow("no such file") << "nothing.csv";
    QTest::newRow("a folder") << ".";
}

void TestFileLayer::missingFiles()
{
    QFETCH(QString, name);
    FaultyFileLayer files;
    RecordStore store;
    // An empty name is passed as an empty QString rather than as the temporary folder's own path.
    const DataFileLoad load = loadDataFile(files, name.isEmpty() ? QString() : path(name), store);
    QCOMPARE(load.status, DataFileLoad::Missing);
    QCOMPARE(store.recordCount(), qint64(0));
}

void TestFileLayer::unreadableFileIsPermissionDenied()
{
    // Permission bits do not stop root, so the case cannot fail as expected under it.
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    const QString file = path("locked.csv");
    writeFile(file, "a\r\n");
    // Only the owner's write bit is left, so the open fails with EACCES, which maps to 70.
    QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
    PosixFileLayer files;
    RecordStore store;
    const DataFileLoad load = loadDataFile(files, file, store);
    QCOMPARE(load.status, DataFileLoad::IoError);
    QCOMPARE(load.io.errnoValue, EACCES);
    QCOMPARE(load.io.op, FileOp::Open);
    QCOMPARE(errorNumberForErrno(load.io.errnoValue), 70);
}

void TestFileLayer::readAllOfAFileOfUnknownSize()
{
    PosixFileLayer files;
    QByteArray bytes;
    // A /proc file reports its size as zero yet has content, so readAll must keep reading until
    // end of file.
    QVERIFY(files.readAll(QStringLiteral("/proc/self/status"), bytes).ok());
    QVERIFY(bytes.contains("Name:"));

    const FileResult missing = files.readAll(path("none"), bytes);
    QCOMPARE(missing.errnoValue, ENOENT);
    QCOMPARE(missing.op, FileOp::Open);
    // A failed read leaves the output buffer empty.
    QVERIFY(bytes.isEmpty());
}

void TestFileLayer::failedWriteKeepsTheOldFile_data()
{
    QTest::addColumn<FileOp>("op");
    QTest::addColumn<int>("err");
    QTest::newRow("open") << FileOp::Open << EROFS;
    QTest::newRow("write") << FileOp::Write << ENOSPC;
    QTest::newRow("close") << FileOp::Close << EIO;
}

// A fault at any step of writeAtomically leaves the old content in place, the next write replaces
// it, and only prefs.qv remains in the folder.
void TestFileLayer::failedWriteKeepsTheOldFile()
{
    QFETCH(FileOp, op);
    QFETCH(int, err);
    const QString file = path("prefs.qv");
    FaultyFileLayer files;
    QVERIFY(files.writeAtomically(file, "old\r\n").ok());
    files.failAt(op, err);
    const FileResult result = files.writeAtomically(file, "new\r\n");
    QCOMPARE(result.errnoValue, err);
    QCOMPARE(result.op, op);
    QCOMPARE(readFile(file), QByteArray("old\r\n"));
    QVERIFY(files.writeAtomically(file, "new\r\n").ok());
    QCOMPARE(readFile(file), QByteArray("new\r\n"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{"prefs.qv"});
}

void TestFileLayer::appendAndRemove()
{
    const QString file = path("Error.log");
    FaultyFileLayer files;
    QVERIFY(files.append(file, "one\r\n").ok());
    QVERIFY(files.append(file, "two\r\n").ok());
    // A failed append adds none of its bytes to what is already there.
    files.failAt(FileOp::Write, ENOSPC);
    QCOMPARE(files.append(file, "three\r\n").errnoValue, ENOSPC);
    QCOMPARE(readFile(file), QByteArray("one\r\ntwo\r\n"));

    files.failAt(FileOp::Delete, EBUSY);
    const FileResult busy = files.remove(file);
    QCOMPARE(busy.errnoValue, EBUSY);
    QCOMPARE(busy.op, FileOp::Delete);
    QVERIFY(QFile::exists(file));
    QVERIFY(files.remove(file).ok());
    QVERIFY(!QFile::exists(file));
    // Removing a file that is already gone reports ENOENT.
    QCOMPARE(files.remove(file).errnoValue, ENOENT);
}

// No QApplication is created; these tests need no GUI.
QTEST_APPLESS_MAIN(TestFileLayer)
#include "test_file_layer.moc"
