/*
 * Drives ErrorReports through a Reports fixture. The fixture answers message boxes from a list,
 * records the program's end instead of making it, and sends the log through a FaultyFileLayer and
 * a FakeClock into a temporary program folder. Fatal reports show one box, append a ten-line
 * record to Error.log and end with unload then exit 1; non-fatal reports only show a box. File
 * errors build a longer box whose answer is returned and kept, and some error numbers become a
 * fatal report instead. DeliverGuarded is checked for turning anything thrown into an
 * UnexpectedFailure for the fatal path.
 */
#include "errors/ErrorLog.h"
#include "errors/ErrorTexts.h"
#include "errors/UnexpectedFailure.h"
#include "fakes/FakeClock.h"
#include "fakes/FaultyFileLayer.h"
#include "ui/ErrorReports.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>
#include <new>
#include <stdexcept>

using namespace qv;

namespace {

// Box texts separate their lines with a bare carriage return, while the log ends its lines with
// "\r\n".
const QString kCR = QStringLiteral("\r");

// A box as the reports asked for it.
struct Box {
    QString text;
    int flags = -1;
    QString title;
};

// Error reports on a temporary program folder, with boxes answered from a
// list and the end of the program recorded instead of made.
struct Reports {
    // This is the program folder. Error.log is written here, and it outlives each run that start()
    // makes.
    QTemporaryDir dir;
    // Lets a test make one file operation fail with a chosen errno; the log goes through it.
    FaultyFileLayer files;
    // Its starting time shows in the log as 14:05:09 on 03/09/2026, and advancing it moves the
    // next record's date line.
    FakeClock clock;
    QList<Box> boxes;
    QList<int> answers; // the next boxes' answers; OK once they run out
    QStringList ends;   // "unload", then "exit <code>"
    // Declared after files and clock, which it is given, so it is destroyed before them.
    std::unique_ptr<ErrorReports> reports;

    Reports() { start(); }

    // A run of the program; a new one keeps the folder and its log.
    void start()
    {
        ErrorReports::MessageBox box = [this](const QString& text, int flags,
                                              const QString& title) {
            boxes.append({text, flags, title});
            return answers.isEmpty() ? 1 : answers.takeFirst();
        };
        // The facts fill the record's numbered lines. activated gives 0000001 = True, the app path
        // gives both 0000002 and 0000003, menuVisible gives 0000004 = False and lastAnswer gives
        // 0000005 = 6. " Quorvel" with " - ERROR" makes the box title.
        ErrorReports::Facts facts = [this] {
            ErrorReportFacts f{"Quorvel", " Quorvel", appPath(), {}};
            f.state.activated = true;
            f.state.menuVisible = false;
            f.state.lastAnswer = 6;
            return f;
        };
        // The first callback stands for unloading, the second for exiting with a code.
        ProgramEnding ending{[this] { ends << QStringLiteral("unload"); },
                             [this](int code) {
                                 ends << QStringLiteral("exit %1").arg(code);
                             }};
        // Replacing the pointer destroys the previous ErrorReports, so a new run carries over only
        // the files on disk.
        reports = std::make_unique<ErrorReports>(box, files, clock, facts, ending);
    }

    // The trailing slash is kept: logPath joins it straight to Error.log, and the log's path lines
    // show it too.
    QString appPath() const { return dir.path() + u'/'; }
    QString logPath() const { return appPath() + QStringLiteral("Error.log"); }
    QByteArray log() const
    {
        QFile file(logPath());
        // A missing file reads as "<missing>", so a contains() check fails instead of matching
        // nothing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

QString fatalEnd()
{
    // One fatal report ends with unload first, then exit with code 1.
    return QStringLiteral("unload|exit 1");
}

QString persistWithCancel()
{
    // Shown when the box offers Cancel, with flags 1.
    return QStringLiteral("This message will persist until the problem is corrected or until the "
                          "Cancel button is pressed.");
}

QString persistWithoutCancel()
{
    // Shown when the box offers no Cancel, with flags 0. The double spaces are part of the text
    // the tests compare.
    return QStringLiteral("This message will persist until the problem is corrected.  If the "
                          "problem cannot be corrected Quorvel can be closed from the Task "
                          "Manager by selecting Quorvel and pressing the 'End Task' button.  "
                          "NOTE: THIS MAY RESULT IN A CORRUPT FILE OR DATA BEING LOST");
}

FileErrorRequest loadRequest(int number, const QString& activity)
{
    // The tag IO-1 becomes the code F2/IO-1 when a file error turns fatal.
    FileErrorRequest request;
    request.strErrorTag = QStringLiteral("IO-1");
    request.errorNumber = number;
    request.strPath = QStringLiteral("/home/user/lists/firms.csv");
    request.strActivity = activity;
    return request;
}

// Compared byte for byte inside the box, and in brackets in the log's Problem line.
const QString kLoading = QStringLiteral("This error has occured while:    Loading a data file");

} // namespace

class TestErrorReports : public QObject {
    Q_OBJECT

private slots:
    void dateLine_data();
    void dateLine();
    void logRecord();
    void logRecordKeepsItsTenLines();
    void twoFatalReportsGiveTwoRecords();
    void fatalWithoutNumber();
    void fatalWithNumberAndUserMessage();
    void fatalDuringFatalBoxShowsOneBox();
    void nonFatal();
    void unwritableLog_data();
    void unwritableLog();
    void fileErrorTexts_data();
    void fileErrorTexts();
    void fileErrorWithoutCancel();
    void diskFullWithoutActivity();
    void tooManyFilesNamesTheProgramOnce();
    void fatalFileErrors_data();
    void fatalFileErrors();
    void fileErrorAnswers_data();
    void fileErrorAnswers();
    void unexpectedFailures_data();
    void unexpectedFailures();
    void deliveryWithoutFailure();
};

// The line holds the weekday, month first, a 24-hour clock and every field zero-padded.
// 07:08:09.999 shows as 07:08:09, so milliseconds are dropped, not rounded.
void TestErrorReports::dateLine_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("line");
    QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 9), QTime(14, 5, 9))
                               << "-- Mon 03/09/2026 14:05:09 --";
    QTest::newRow("midnight") << QDateTime(QDate(2025, 12, 31), QTime(0, 0, 0))
                              << "-- Wed 12/31/2025 00:00:00 --";
    QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))
                              << "-- Thu 02/29/2024 23:59:59 --";
    QTest::newRow("milliseconds dropped")
        << QDateTime(QDate(2026, 1, 4), QTime(7, 8, 9, 999)) << "-- Sun 01/04/2026 07:08:09 --";
}

void TestErrorReports::dateLine()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, line);
    QCOMPARE(ErrorLogDateLine(when), line);
}

void TestErrorReports::logRecord()
{
    ErrorLogState state;
    state.activated = false;
    state.menuVisible = true;
    state.lastAnswer = 0;
    // Inverted state values show how each one maps. activated false gives 0000001 = False,
    // menuVisible true gives 0000004 = True and lastAnswer 0 gives 0000005 = 0. The ä in the
    // locals is written as UTF-8.
    const QByteArray record = ErrorLogRecord(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 9)),
                                             "F2/IO-9", "ZARN ERROR 51 - Internal error -- x",
                                             "strPathFile = /ä/b.qv", "/opt/quorvel/", state);
    QCOMPARE(record, QByteArray("\r\n"
                                "-- Mon 03/09/2026 14:05:09 --\r\n"
                                "Error Code:  F2/IO-9\r\n"
                                "Problem:  ZARN ERROR 51 - Internal error -- x\r\n"
                                "Locals:  strPathFile = /\xC3\xA4/b.qv\r\n"
                                "0000001 = False\r\n"
                                "0000002 = /opt/quorvel/\r\n"
                                "0000003 = /opt/quorvel/\r\n"
                                "0000004 = True\r\n"
                                "0000005 = 0\r\n"));
}

void TestErrorReports::logRecordKeepsItsTenLines()
{
    // A file name may hold a line break; the record still has ten lines.
    const QByteArray record = ErrorLogRecord(QDateTime(QDate(2026, 3, 9), QTime(1, 2, 3)), "F1",
                                             "p", "strPathFile = /a\nb\rc", "/x/", {});
    // One leading blank line plus nine lines makes ten line ends. Equal counts of "\r\n", '\n' and
    // '\r' mean the breaks in the file name became spaces, not stray line ends.
    QCOMPARE(record.count("\r\n"), 10);
    QCOMPARE(record.count('\n'), 10);
    QCOMPARE(record.count('\r'), 10);
    QVERIFY(record.contains("Locals:  strPathFile = /a b c\r\n"));
}

void TestErrorReports::twoFatalReportsGiveTwoRecords()
{
    Reports r;
    // The log starts missing; the first record creates it and the second run appends to it.
    QVERIFY(!QFile::exists(r.logPath()));
    r.reports->udmFatalError("F2/IO-1", 0, "first", "strPathFile = /a", "");
    // 61 seconds after 14:05:09 gives the second date line, 14:06:10.
    r.clock.advanceMs(61 * 1000);
    r.start(); // the second run
    r.reports->udmFatalError("F7", 70, "second", "", "");

    const QByteArray log = r.log();
    // Number 0 leaves the number text empty, so the Problem line starts with " -- ", while 70
    // gives "ZARN ERROR 70 - Permission denied". Empty locals still leave the "Locals:  " line.
    QCOMPARE(log, QByteArray("\r\n"
                             "-- Mon 03/09/2026 14:05:09 --\r\n"
                             "Error Code:  F2/IO-1\r\n"
                             "Problem:   -- first\r\n"
                             "Locals:  strPathFile = /a\r\n"
                             "0000001 = True\r\n"
                             "0000002 = ") +
                      r.appPath().toUtf8() + "\r\n0000003 = " + r.appPath().toUtf8() +
                      "\r\n"
                      "0000004 = False\r\n"
                      "0000005 = 6\r\n"
                      "\r\n"
                      "-- Mon 03/09/2026 14:06:10 --\r\n"
                      "Error Code:  F7\r\n"
                      "Problem:  ZARN ERROR 70 - Permission denied -- second\r\n"
                      "Locals:  \r\n"
                      "0000001 = True\r\n"
                      "0000002 = " +
                      r.appPath().toUtf8() + "\r\n0000003 = " + r.appPath().toUtf8() +
                      "\r\n"
                      "0000004 = False\r\n"
                      "0000005 = 6\r\n");
    QCOMPARE(r.ends.join(u'|'), fatalEnd() + u'|' + fatalEnd());
}

void TestErrorReports::fatalWithoutNumber()
{
    Reports r;
    r.reports->udmFatalError("F2/IO-1", 0, "desc", "", "");
    QCOMPARE(r.boxes.size(), 1);
    // With no number the first line is empty, hence the two leading carriage returns. The empty
    // user message follows the last one.
    QCOMPARE(r.boxes[0].text, kCR + kCR + "Quorvel Error #F2/IO-1" + kCR);
    // These are the same flags the non-fatal box gets below.
    QCOMPARE(r.boxes[0].flags, 65536);
    QCOMPARE(r.boxes[0].title, QStringLiteral(" Quorvel - ERROR"));
    QVERIFY(r.log().contains("\r\nProblem:   -- desc\r\n"));
    QCOMPARE(r.ends.join(u'|'), fatalEnd());
}

void TestErrorReports::fatalWithNumberAndUserMessage()
{
    Reports r;
    r.reports->udmFatalError("F3/GRID", 57, "reading the grid", "row = 4", "Please restart.");
    QCOMPARE(r.boxes.size(), 1);
    // The user message takes the last line. In the log, the number's text and the description are
    // joined by " -- ".
    QCOMPARE(r.boxes[0].text, "ZARN ERROR 57 - Device I/O error" + kCR + kCR +
                                  "Quorvel Error #F3/GRID" + kCR + "Please restart.");
    QVERIFY(r.log().contains(
        "Error Code:  F3/GRID\r\nProblem:  ZARN ERROR 57 - Device I/O error -- reading the "
        "grid\r\nLocals:  row = 4\r\n"));
}

void TestErrorReports::fatalDuringFatalBoxShowsOneBox()
{
    // A timer tick fails while the first report's box waits.
    Reports r;
    // Only the first box call raises the second report. Any later box call just answers 1, so the
    // nesting stops at one level.
    bool nested = false;
    ErrorReports* reports = nullptr;
    auto box = [&](const QString&, int, const QString&) {
        if (!nested) {
            nested = true;
            reports->udmFatalError("F5/TIMER", 51, "tick", "", "");
        }
        return 1;
    };
    // A separate ErrorReports is built because the box must reach the reports object through a
    // pointer set after construction. It shares the fixture's files and clock, so both records
    // land in the same Error.log.
    ErrorReports own(box, r.files, r.clock,
                     [&] {
                         return ErrorReportFacts{"Quorvel", " Quorvel", r.appPath(), {}};
                     },
                     {[&] { r.ends << "unload"; },
                      [&](int code) {
                          // Codes are recorded bare here, so the ends read "unload|1|unload|1":
                          // each of the two reports ends the program.
                          r.ends << QString::number(code);
                      }});
    // Set before the first report, since the box lambda dereferences it.
    reports = &own;
    own.udmFatalError("F1/FIRST", 0, "first", "", "");
    QVERIFY(nested);
    QCOMPARE(r.log().count("Error Code:  "), 2);
    QVERIFY(r.log().contains("Error Code:  F5/TIMER"));
    QCOMPARE(r.ends.join(u'|'), QStringLiteral("unload|1|unload|1"));
}

void TestErrorReports::nonFatal()
{
    Reports r;
    r.reports->udmNonFatalError("NF4/OPTIONS", 61);
    QCOMPARE(r.boxes.size(), 1);
    // Unlike a fatal box, the text stops at the code line with no trailing carriage return.
    QCOMPARE(r.boxes[0].text,
             "ZARN ERROR 61 - Disk full" + kCR + kCR + "Quorvel Error #NF4/OPTIONS");
    QCOMPARE(r.boxes[0].flags, 65536);
    QCOMPARE(r.boxes[0].title, QStringLiteral(" Quorvel - ERROR"));
    // No record and no end: a non-fatal report only shows its box.
    QVERIFY(!QFile::exists(r.logPath()));
    QVERIFY(r.ends.isEmpty());
}

void TestErrorReports::unwritableLog_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a folder named Error.log") << "folder";
    QTest::newRow("no permission") << "EACCES";
    QTest::newRow("disk full while writing") << "ENOSPC";
    QTest::newRow("read-only file system") << "EROFS";
}

void TestErrorReports::unwritableLog()
{
    QFETCH(QString, how);
    Reports r;
    // Each row blocks the log a different way: a folder in its place, an open failing with EACCES
    // or EROFS, or a write failing with ENOSPC.
    if (how == QLatin1String("folder"))
        QVERIFY(QDir(r.appPath()).mkdir(QStringLiteral("Error.log")));
    else if (how == QLatin1String("EACCES"))
        r.files.failAt(FileOp::Open, EACCES);
    else if (how == QLatin1String("ENOSPC"))
        r.files.failAt(FileOp::Write, ENOSPC);
    else
        r.files.failAt(FileOp::Open, EROFS);

    r.reports->udmFatalError("F2/IO-9", 70, "desc", "", "");

    QCOMPARE(r.boxes.size(), 1); // the report's own, and no second one
    QCOMPARE(r.ends.join(u'|'), fatalEnd());
    // At least one file call shows the log was attempted before it failed.
    QVERIFY(r.files.callCount() >= 1);
    // In the folder row Error.log exists as a folder, so only the other rows check that no file
    // appeared.
    if (how != QLatin1String("folder"))
        QVERIFY(!QFile::exists(r.logPath()));
}

// Each file-error number comes with its title and the solution the box gives. The titles are also
// what errorDescription returns.
void TestErrorReports::fileErrorTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("solution");
    QTest::newRow("55") << 55 << "File already open"
                        << "If this file is open by another application, close it.  If you are on "
                           "a network ensure you are the only one using this file.";
    QTest::newRow("57") << 57 << "Device I/O error"
                        << "If you are using a portable drive, check power to the device and any "
                           "cables connecting it to your computer.";
    QTest::newRow("61") << 61 << "Disk full"
                        << "Move or delete some files to free space on your disk.";
    QTest::newRow("67") << 67 << "Too many files"
                        << "1.) More files open in memory than the operating system permits - "
                           "close files that are open by other applications.   2.) More files in "
                           "the root directory than the operating system permits - move files "
                           "from the root directory  (then reinstall Quorvel in a subdirectory "
                           "after it has been closed).";
    QTest::newRow("68") << 68 << "Device unavailable"
                        << "If you are using a portable drive, check power to the device and any "
                           "cables connecting it to your computer.  If you are on a network check "
                           "your connection to the network.";
    QTest::newRow("70") << 70 << "Permission denied"
                        << "Check if the file or disk is write-protected or locked.  If you are on "
                           "a network ensure you are the only one using this file.";
    QTest::newRow("71") << 71 << "Disk not ready"
                        << "Put a disk in the drive or close the drive door.";
    QTest::newRow("75") << 75 << "Path/File access error"
                        << "The file is read-only.  If this file is open by another application, "
                           "close it.  If you are on a network ensure you are the only one using "
                           "this file.";
}

void TestErrorReports::fileErrorTexts()
{
    QFETCH(int, number);
    QFETCH(QString, title);
    QFETCH(QString, solution);
    Reports r;
    // The fixture answers 1 when no answer is queued, and ShowFileError returns that answer.
    QCOMPARE(r.reports->ShowFileError(loadRequest(number, kLoading)), 1);
    QCOMPARE(r.boxes.size(), 1);
    // The sections come in order, each pair split by two carriage returns: error title, activity,
    // file, solution, then the closing text.
    QCOMPARE(r.boxes[0].text, "The following error has occured:    " + title + kCR + kCR +
                                  kLoading + kCR + kCR + "File:    /home/user/lists/firms.csv" +
                                  kCR + kCR + "Possible solution:    " + solution + kCR + kCR +
                                  persistWithCancel());
    // Flags 1 goes with a box that offers Cancel.
    QCOMPARE(r.boxes[0].flags, 1);
    QCOMPARE(r.boxes[0].title, QStringLiteral(" Quorvel - ERROR"));
    QCOMPARE(errorDescription(number), title);
    QVERIFY(r.ends.isEmpty());
    // A file error, unlike a fatal one, writes no record.
    QVERIFY(!QFile::exists(r.logPath()));
}

void TestErrorReports::fileErrorWithoutCancel()
{
    Reports r;
    FileErrorRequest request = loadRequest(75, kLoading);
    // With Cancel not offered, the flags drop to 0 and the closing text names no Cancel button.
    // The answer 1 ends nothing even with booEndOnCancel set.
    request.booAllowCancel = false;
    request.booEndOnCancel = true;
    QCOMPARE(r.reports->ShowFileError(request), 1);
    QCOMPARE(r.boxes[0].flags, 0);
    QVERIFY(r.boxes[0].text.endsWith(kCR + kCR + persistWithoutCancel()));
    QVERIFY(!r.boxes[0].text.contains(QLatin1String("Cancel")));
    QVERIFY(r.ends.isEmpty());
}

void TestErrorReports::diskFullWithoutActivity()
{
    Reports r;
    // An empty activity drops its line and the separator after it, so the File line follows the
    // title directly.
    r.reports->ShowFileError(loadRequest(61, QString()));
    QCOMPARE(r.boxes.size(), 1);
    QCOMPARE(r.boxes[0].text, "The following error has occured:    Disk full" + kCR + kCR +
                                  "File:    /home/user/lists/firms.csv" + kCR + kCR +
                                  "Possible solution:    Move or delete some files to free "
                                  "space on your disk." +
                                  kCR + kCR + persistWithCancel());
}

void TestErrorReports::tooManyFilesNamesTheProgramOnce()
{
    Reports r;
    r.reports->ShowFileError(loadRequest(67, kLoading));
    const QString& text = r.boxes[0].text;
    const qsizetype from = text.indexOf(QLatin1String("Possible solution:"));
    const qsizetype to = text.indexOf(QLatin1String("This message will persist"));
    // Only the solution section is counted, from its label up to the closing text.
    const QString solution = text.mid(from, to - from);
    QCOMPARE(solution.count(QLatin1String("Quorvel")), 1);
    // Three spaces, not two, lie between the first point and the second.
    QVERIFY(solution.contains(QLatin1String("applications.   2.) More files")));
}

void TestErrorReports::fatalFileErrors_data()
{
    // errorNumberForErrno maps ENOENT to 53 and both EINVAL and EISDIR to 51. Unlike the numbers
    // in fileErrorTexts, these lead to a fatal report.
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("allowCancel");
    QTest::newRow("ENOENT") << ENOENT << 53 << "File not found" << true;
    QTest::newRow("EINVAL") << EINVAL << 51 << "Internal error" << true;
    QTest::newRow("EISDIR, without Cancel") << EISDIR << 51 << "Internal error" << false;
}

void TestErrorReports::fatalFileErrors()
{
    QFETCH(int, err);
    QFETCH(int, number);
    QFETCH(QString, description);
    QFETCH(bool, allowCancel);
    Reports r;
    // The mapping is checked first, so a wrong number fails here and not in the box text.
    FileErrorRequest request = loadRequest(errorNumberForErrno(err), kLoading);
    QCOMPARE(request.errorNumber, number);
    request.booAllowCancel = allowCancel;
    r.reports->ShowFileError(request);

    // No file-error box: the fatal report, its record, and the end.
    QCOMPARE(r.boxes.size(), 1);
    // The fatal box carries the code F2/ plus the request's tag, IO-1.
    QCOMPARE(r.boxes[0].text, "ZARN ERROR " + QString::number(number) + " - " + description + kCR +
                                  kCR + "Quorvel Error #F2/IO-1" + kCR);
    QCOMPARE(r.boxes[0].flags, 65536);
    const QByteArray log = r.log();
    QVERIFY(log.contains("Error Code:  F2/IO-1\r\n"));
    // The description appears twice, once from the number and once as the problem. The activity
    // follows in brackets after four spaces.
    QVERIFY(log.contains(("Problem:  ZARN ERROR " + QString::number(number) + " - " + description +
                          " -- " + description + "    (" + kLoading + ")\r\n")
                             .toUtf8()));
    QVERIFY(log.contains("Locals:  strPathFile = /home/user/lists/firms.csv\r\n"));
    // The report is fatal whether or not Cancel was allowed. The kept answer stays 0 because no
    // file-error box was answered.
    QCOMPARE(r.ends.join(u'|'), fatalEnd());
    QCOMPARE(r.reports->gintFileErrorAnswer(), 0);
}

void TestErrorReports::fileErrorAnswers_data()
{
    // Answer 1 is OK and 2 is Cancel. Only Cancel with booEndOnCancel ends the program, and it
    // exits with 0 rather than a fatal report's 1.
    QTest::addColumn<bool>("endOnCancel");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("ends");
    QTest::newRow("OK goes on") << false << 1 << "";
    QTest::newRow("OK, even where Cancel ends") << true << 1 << "";
    QTest::newRow("Cancel goes back") << false << 2 << "";
    QTest::newRow("Cancel ends without saving") << true << 2 << "unload|exit 0";
}

void TestErrorReports::fileErrorAnswers()
{
    QFETCH(bool, endOnCancel);
    QFETCH(int, answer);
    QFETCH(QString, ends);
    Reports r;
    FileErrorRequest request = loadRequest(70, kLoading);
    request.strErrorTag = QStringLiteral("IO-9b");
    request.booEndOnCancel = endOnCancel;
    // Queues the row's answer for the one box.
    r.answers = {answer};
    QCOMPARE(r.reports->ShowFileError(request), answer);
    QCOMPARE(r.reports->gintFileErrorAnswer(), answer);
    QCOMPARE(r.ends.join(u'|'), ends);
    // Neither answer writes a record.
    QVERIFY(!QFile::exists(r.logPath()));

    // The answer stays until the next box.
    r.reports->udmNonFatalError("NF1", 57);
    // The non-fatal box got the default answer 1, yet the kept answer is still the row's.
    QCOMPARE(r.reports->gintFileErrorAnswer(), answer);
}

void TestErrorReports::unexpectedFailures_data()
{
    // Kind 0 throws std::bad_alloc, 1 a std::runtime_error and 2 a plain int. Out of memory gives
    // number 7, the other two give 51.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("out of memory") << 0 << 7 << "ZARN ERROR 7 - Out of memory";
    QTest::newRow("standard exception") << 1 << 51 << "ZARN ERROR 51 - Internal error";
    QTest::newRow("anything thrown") << 2 << 51 << "ZARN ERROR 51 - Internal error";
}

void TestErrorReports::unexpectedFailures()
{
    QFETCH(int, kind);
    QFETCH(int, number);
    QFETCH(QString, firstLine);
    Reports r;
    // DeliverGuarded runs the first callable. When it throws, it hands an UnexpectedFailure to the
    // second callable and returns false.
    const bool delivered = DeliverGuarded(
        [kind]() -> bool {
            if (kind == 0)
                throw std::bad_alloc();
            if (kind == 1)
                throw std::runtime_error("grid index 7 out of range");
            throw 42;
        },
        [&](const UnexpectedFailure& failure) {
            QCOMPARE(failure.number, number);
            r.reports->ReportUnexpectedFailure(failure);
        });
    QVERIFY(!delivered);
    QCOMPARE(r.boxes.size(), 1);
    // The box shows the number's line, then the code F0/EVENT.
    QVERIFY(r.boxes[0].text.startsWith(firstLine + kCR + kCR + "Quorvel Error #F0/EVENT"));
    QVERIFY(r.log().contains(("Problem:  " + firstLine + " -- Unexpected failure: ").toUtf8()));
    // Only the standard exception carries a message, and the log includes it.
    if (kind == 1)
        QVERIFY(r.log().contains("grid index 7 out of range"));
    QCOMPARE(r.ends.join(u'|'), fatalEnd());
}

void TestErrorReports::deliveryWithoutFailure()
{
    int failures = 0;
    auto count = [&](const UnexpectedFailure&) {
        ++failures;
    };
    // Without a throw, the callable's own result comes back, false included, and the handler is
    // never called.
    QVERIFY(DeliverGuarded([] { return true; }, count));
    QVERIFY(!DeliverGuarded([] { return false; }, count));
    QCOMPARE(failures, 0);
}

QTEST_GUILESS_MAIN(TestErrorReports)
#include "test_error_reports.moc"
