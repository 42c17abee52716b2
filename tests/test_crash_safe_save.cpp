// A process saving a preferences file is killed at random moments: the file
// must be the old version or the new one, whole, every time; on a full disk
// too. The full-disk runs need a small tmpfs, which only root may mount.
#include "reliability/SaveVersions.h"

#include "platform/FileLayer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

namespace {

constexpr int kTrials = 1000;

QByteArray readAt(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeAt(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A tmpfs of `kib` KiB mounted for the test's life, when permitted.
class SmallDisk {
public:
    explicit SmallDisk(int kib)
    {
        if (!m_dir.isValid() || ::geteuid() != 0)
            return;
        const QByteArray where = QFile::encodeName(m_dir.path());
        const QByteArray options = "size=" + QByteArray::number(kib) + "k";
        m_mounted = ::mount("tmpfs", where.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

struct KillTally {
    int oldVersion = 0;
    int newVersion = 0;
    int leftovers = 0; // temporary files a killed save left beside the file
};

} // namespace

class TestCrashSafeSave : public QObject {
    Q_OBJECT

private slots:
    void killedSaveLeavesAWholeVersion_data();
    void killedSaveLeavesAWholeVersion();
    void fullDiskKeepsTheOldFile();

private:
    KillTally killLoop(const QString& folder);
};

KillTally TestCrashSafeSave::killLoop(const QString& folder)
{
    KillTally tally;
    const QString path = QDir(folder).filePath(QStringLiteral("data.qv"));
    const QByteArray versions[2] = {savedVersion(0), savedVersion(1)};
    writeAt(path, versions[0]);
    QRandomGenerator random(20261216);
    for (int trial = 0; trial < kTrials; ++trial) {
        const QByteArray before = readAt(path);
        const int current = before == versions[0] ? 0 : 1;
        QProcess saver;
        saver.start(QStringLiteral(QUORVEL_SAVE_LOOP), {path, QString::number(1 - current)});
        if (!saver.waitForReadyRead(10000)) {
            QTest::qFail("the saving process did not start", __FILE__, __LINE__);
            return tally;
        }
        // Anywhere from before the first write to some saves later.
        QThread::usleep(random.bounded(3000));
        ::kill(pid_t(saver.processId()), SIGKILL);
        saver.waitForFinished(10000);

        const QByteArray after = readAt(path);
        if (after != versions[0] && after != versions[1]) {
            QTest::qFail(qPrintable(QStringLiteral("trial %1: the file is neither version whole "
                                                   "(%2 bytes)")
                                        .arg(trial)
                                        .arg(after.size())),
                         __FILE__, __LINE__);
            return tally;
        }
        (after == before ? tally.oldVersion : tally.newVersion)++;
        // Temporary files of killed saves: counted, then cleared.
        const QStringList stray =
            QDir(folder).entryList({QStringLiteral("data.qv.*")}, QDir::Files);
        tally.leftovers += stray.size();
        for (const QString& name : stray)
            QFile::remove(QDir(folder).filePath(name));
    }
    return tally;
}

void TestCrashSafeSave::killedSaveLeavesAWholeVersion_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("ordinary folder") << false;
    QTest::newRow("full disk") << true;
}

void TestCrashSafeSave::killedSaveLeavesAWholeVersion()
{
    QFETCH(bool, fullDisk);
    QTemporaryDir ordinary;
    // Room for the file and a part of a second copy: every save that has to
    // write a whole new file beside the old one runs out of space.
    SmallDisk disk(savedVersion(1).size() * 3 / 2 / 1024 + 8);
    QString folder = ordinary.path();
    if (fullDisk) {
        if (!disk.mounted())
            QSKIP("mounting a tmpfs needs root");
        folder = disk.path();
    }
    const KillTally tally = killLoop(folder);
    if (QTest::currentTestFailed())
        return;
    qInfo("%d kills: %d left the old version, %d the new one, %d temporary files left behind",
          kTrials, tally.oldVersion, tally.newVersion, tally.leftovers);
    QCOMPARE(tally.oldVersion + tally.newVersion, kTrials);
    if (!fullDisk)
        QVERIFY(tally.newVersion > 0); // the kills did land in the middle of saving
}

void TestCrashSafeSave::fullDiskKeepsTheOldFile()
{
    SmallDisk disk(64);
    if (!disk.mounted())
        QSKIP("mounting a tmpfs needs root");
    const QString path = QDir(disk.path()).filePath(QStringLiteral("data.qv"));
    const QByteArray old = savedVersion(0);
    writeAt(path, old);
    // A new version that cannot fit beside the old one.
    QByteArray large = savedVersion(1);
    while (large.size() < 40 * 1024)
        large += large;
    qv::PosixFileLayer files;
    const qv::FileResult result = files.writeAtomically(path, large);
    QCOMPARE(result.errnoValue, ENOSPC);
    QCOMPARE(readAt(path), old);
    QCOMPARE(QDir(disk.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.qv")});
}

QTEST_GUILESS_MAIN(TestCrashSafeSave)
#include "test_crash_safe_save.moc"
