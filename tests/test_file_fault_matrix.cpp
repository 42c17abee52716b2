// Every file failure at every place the running program touches a file: the
// data file's load, its preferences file read and written, the sample files
// of the first start. OK retries, Cancel leaves each caller's own state, and
// a failure the user cannot mend ends the program without saving.
#include "DataFilesTestEnv.h"

#include "errors/ErrorTexts.h"

#include <QSignalSpy>
#include <QTest>

#include <cerrno>

using namespace qv;

namespace {

// The four places a failure is put in. DataLoad fails a read of the data file at start-up.
// PrefsRead fails a read of the preferences file during a LOAD. PrefsWrite fails a write of the
// preferences file from the 60-second timer. Samples fails a write of the sample files on a first
// start.
enum class Caller { DataLoad, PrefsRead, PrefsWrite, Samples };

// Written as links.csv for every caller except Samples, whose first start makes its own data
// files.
const QByteArray kData = "name,url\r\nalpha,a.example\r\nbeta,b.example\r\ngamma,c.example\r\n";
// kKept is the search text stored in the preferences file; kEdited is typed after the load, so a
// write that succeeds carries kEdited and a read that succeeds brings back kKept.
const QString kKept = QStringLiteral("<Field1> kept");
const QString kEdited = QStringLiteral("<Field2> edited");
// Rows with this answer still queue vbOK; their checks then expect the fatal box, one log entry
// and a quit.
constexpr int kFatal = 0; // no answer: the failure ends the program

// Gathers every entry of the Startup and Options sections as "Section/key" pairs, so two snapshots
// compare equal only when nothing in those sections changed.
SettingsEntries storeSnapshot(GuiTestEnv& env)
{
    SettingsEntries all;
    for (const char* section : {"Startup", "Options"})
        for (const auto& entry : env.store.listSection(env.app, QLatin1String(section)))
            all << qMakePair(QLatin1String(section) + u'/' + entry.first, entry.second);
    return all;
}

// An empty string means no sample file exists in the folder; otherwise the names are joined by
// single spaces.
QString sampleNamesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("sample*")}, QDir::Files).join(u' ');
}

// One run of the program with one failure put in at one caller.
struct FaultRun {
    DataFilesEnv t;
    Caller caller;
    QString dataPath;
    QString failedPath; // the file the box names
    QString tag;
    SettingsEntries storeBefore; // just before the failure
    QByteArray prefsBefore;
    // Made in run() right after the program, so it sees any quit during Form_Load or the first
    // activation.
    std::unique_ptr<QSignalSpy> quits;

    // Every caller except Samples gets a later start: tips are off, a data file is written and
    // recorded as LastDataFilePath, and a preferences file names that file and holds kKept.
    // Samples keeps a first start so the program writes the sample files itself.
    explicit FaultRun(Caller c) : caller(c)
    {
        const bool firstStart = caller == Caller::Samples;
        if (!firstStart) {
            t.env.notFirstStart();
            t.env.setStartup(QStringLiteral("DisplayTips"), boolText(false));
            dataPath = t.dataFile(QStringLiteral("links.csv"), kData);
            t.env.setStartup(QStringLiteral("LastDataFilePath"), dataPath);
            DataFilesEnv::writeAt(prefsPath(),
                                  DataFilesEnv::prefsBytes(dataPath, kKept, 2, {915, 900, 900}));
        }
        // The tag expected in the box and the log: IO-9 stands for both preferences callers.
        tag = caller == Caller::DataLoad  ? QStringLiteral("IO-1")
              : caller == Caller::Samples ? QStringLiteral("IO-9b")
                                          : QStringLiteral("IO-9");
        failedPath = caller == Caller::DataLoad  ? dataPath
                     : caller == Caller::Samples ? t.appDir + QStringLiteral("sample1.csv")
                                                 : prefsPath();
    }
    // The preferences path the environment gives for "links", the base name of the data file.
    QString prefsPath() const { return t.prefsPath(QStringLiteral("links")); }

    // Starts the program; a failure at start-up is put in after the load
    // sequence, before the first activation reaches the file.
    void run(int err)
    {
        t.form = ProgramHandle(t.env.make());
        t.data = &t.form.program().dataFiles();
        // A quit is signalled with its exit code as the first argument; quitCode() reads it from
        // here.
        quits = std::make_unique<QSignalSpy>(&t.form.program(), &MainProgram::quitRequested);
        QVERIFY(t.form.program().Form_Load());
        t.form->resize(800, 500);
        t.form->show();
        // Start-up callers fail between Form_Load and Form_Activate, so the first file access of
        // the activation hits the armed fault and nothing after it runs here.
        const bool atStartUp = caller == Caller::DataLoad || caller == Caller::Samples;
        if (atStartUp)
            inject(err);
        t.form.program().Form_Activate();
        if (atStartUp)
            return;
        // A failed QVERIFY only returns from run(), so the test function checks
        // QTest::currentTestFailed() after calling it.
        QVERIFY(session(t.form).dataLoaded());
        ui(t.form).txtSearch->setText(kEdited);
        inject(err);
        // A LOAD of the same data file reads the preferences again; the timer writes them.
        if (caller == Caller::PrefsRead)
            t.process(QStringLiteral("LOAD"), dataPath);
        else
            t.form.program().tmr60sec_Timer();
    }
    void inject(int err)
    {
        // Taken at the moment of arming, so expectNothingSaved() also catches saves made after the
        // failure, such as one on close.
        storeBefore = storeSnapshot(t.env);
        prefsBefore = DataFilesEnv::readAt(prefsPath());
        // The count of 1 makes only the first matching operation fail, so a retry after OK goes
        // through.
        t.files.failAt(caller == Caller::DataLoad || caller == Caller::PrefsRead ? FileOp::Read
                                                                                 : FileOp::Write,
                       err, 1);
    }
    // -1 when quitRequested was never emitted.
    int quitCode() const { return quits->isEmpty() ? -1 : quits->at(0).at(0).toInt(); }

    void expectEmptyTable() const
    {
        QVERIFY(!session(t.form).dataLoaded());
        QCOMPARE(t.form->table().cellText(1, 1), frmMain::pleaseLoadMessage());
        QCOMPARE(t.form->windowTitle(), QStringLiteral("Quorvel"));
    }
    void expectNothingSaved()
    {
        QCOMPARE(storeSnapshot(t.env), storeBefore);
        QCOMPARE(DataFilesEnv::readAt(prefsPath()), prefsBefore);
    }
};

// One errno under test, the row label for it, and the error number the program is expected to show
// for it.
struct ErrnoCase {
    const char* name;
    int err;
    int number;
};

} // namespace

class TestFileFaultMatrix : public QObject {
    Q_OBJECT

private slots:
    void eachFailureAtEachCaller_data();
    void eachFailureAtEachCaller();
    void diskFullWithoutActivityLeavesThatParagraphOut();
};

// Each of the four callers gets seven mended errnos answered with OK and with Cancel, plus three
// fatal errnos: 17 rows per caller and 68 in all, named like "IO-9 write ENOSPC Cancel".
void TestFileFaultMatrix::eachFailureAtEachCaller_data()
{
    QTest::addColumn<int>("caller");
    QTest::addColumn<int>("err");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("answer");

    // 71 ("Disk not ready") stands for no errno of this platform.
    const ErrnoCase mended[] = {{"EBUSY", EBUSY, 55},   {"EIO", EIO, 57},
                                {"ENOSPC", ENOSPC, 61}, {"EMFILE", EMFILE, 67},
                                {"ENXIO", ENXIO, 68},   {"EACCES", EACCES, 70},
                                {"EROFS", EROFS, 75}};
    // EFBIG and EINVAL both yield 51, and ENOENT yields 53; these are the numbers the fatal branch
    // looks for in the box text.
    const ErrnoCase fatal[] = {
        {"EFBIG", EFBIG, 51}, {"EINVAL", EINVAL, 51}, {"ENOENT", ENOENT, 53}};
    const QPair<Caller, const char*> callers[] = {{Caller::DataLoad, "IO-1 load"},
                                                  {Caller::PrefsRead, "IO-9 read"},
                                                  {Caller::PrefsWrite, "IO-9 write"},
                                                  {Caller::Samples, "IO-9b samples"}};
    for (const auto& [caller, callerName] : callers) {
        for (const ErrnoCase& e : mended)
            for (const int answer : {int(vbOK), int(vbCancel)})
                QTest::addRow("%s %s %s", callerName, e.name, answer == vbOK ? "OK" : "Cancel")
                    << int(caller) << e.err << e.number << answer;
        for (const ErrnoCase& e : fatal)
            QTest::addRow("%s %s fatal", callerName, e.name)
                << int(caller) << e.err << e.number << kFatal;
    }
}

void TestFileFaultMatrix::eachFailureAtEachCaller()
{
    QFETCH(int, caller);
    QFETCH(int, err);
    QFETCH(int, number);
    QFETCH(int, answer);
    // The caller column holds the enum as an int, so it is cast back here.
    FaultRun r{Caller(caller)};
    if (answer != kFatal)
        r.t.env.runner.answerNextBox(answer);
    else
        r.t.env.runner.answerNextBox(vbOK);
    r.run(err);
    // run() stops at its first failed check; going on would test a half-started program.
    if (QTest::currentTestFailed())
        return;

    QList<MsgBoxRequest> boxes = r.t.env.runner.boxes;
    // One box per row: with the fault used up after one failure, an OK retry does not fail again.
    QCOMPARE(boxes.size(), 1);
    const MsgBoxRequest& box = boxes[0];
    QCOMPARE(box.title, QStringLiteral(" Quorvel - ERROR"));
    const QString log = QString::fromUtf8(DataFilesEnv::readAt(r.t.appDir + "Error.log"));

    // Fatal branch: the box gives the number and its description, the F2 code with the caller's
    // tag and flags 65536, and the log holds exactly one entry with that code and the failed path.
    // The program quits with kExitAfterFatalError and is unloaded.
    if (answer == kFatal) {
        QVERIFY(box.text.startsWith(QStringLiteral("ZARN ERROR %1 - ").arg(number) +
                                    errorDescription(number)));
        QVERIFY(box.text.contains(QStringLiteral("Quorvel Error #F2/") + r.tag));
        QCOMPARE(box.flags, 65536);
        QCOMPARE(log.count(QStringLiteral("Error Code:  ")), 1);
        QVERIFY(log.contains(QStringLiteral("Error Code:  F2/") + r.tag + "\r\n"));
        QVERIFY(log.contains(QStringLiteral("Locals:  strPathFile = ") + r.failedPath + "\r\n"));
        QCOMPARE(r.quits->size(), 1);
        QCOMPARE(r.quitCode(), kExitAfterFatalError);
        QVERIFY(r.t.form.program().unloaded());
        // Not even the close that may follow saves anything.
        r.t.form->close();
        r.expectNothingSaved();
        // A first start that ends this way leaves no sample file behind.
        if (r.caller == Caller::Samples)
            QCOMPARE(sampleNamesIn(r.t.appDir), QString());
        return;
    }

    // Mended branch: the box names the description and the file, offers OK and Cancel, writes no
    // Error.log, and the answer is kept in gintFileErrorAnswer.
    QVERIFY(box.text.startsWith(QStringLiteral("The following error has occured:    ") +
                                errorDescription(number)));
    QVERIFY(box.text.contains(QStringLiteral("File:    ") + r.failedPath));
    QCOMPARE(box.flags, int(vbOKCancel));
    QCOMPARE(log, QStringLiteral("<missing>"));
    QCOMPARE(r.t.form.program().errors().gintFileErrorAnswer(), answer);

    // After OK the retry succeeds for each caller. A reload shows the full table and the stored
    // search text; a prefs read replaces kEdited with kKept; a prefs write stores kEdited; the
    // samples are all written and sample1.csv becomes the last data file.
    if (answer == vbOK) {
        QCOMPARE(r.quits->size(), 0);
        QVERIFY(session(r.t.form).dataLoaded());
        switch (r.caller) {
        case Caller::DataLoad:
            QCOMPARE(r.t.form->rowCount(), qint64(5)); // four records and the header row
            QCOMPARE(ui(r.t.form).txtSearch->text(), kKept);
            break;
        case Caller::PrefsRead:
            QCOMPARE(ui(r.t.form).txtSearch->text(), kKept);
            break;
        case Caller::PrefsWrite:
            QVERIFY(DataFilesEnv::readAt(r.prefsPath()).contains(kEdited.toUtf8()));
            break;
        case Caller::Samples:
            QCOMPARE(sampleNamesIn(r.t.appDir),
                     QStringLiteral("sample1.csv sample1.qv sample2.qv sample2.txt"));
            QCOMPARE(session(r.t.form).startup.strLastDataFilePath, r.failedPath);
            break;
        }
        return;
    }

    // After Cancel the data and preferences callers keep running with an empty table and an
    // unchanged preferences file, while the samples caller quits with kExitOnCancel and writes
    // neither settings nor any sample file.
    switch (r.caller) {
    case Caller::DataLoad:
        r.expectEmptyTable();
        QCOMPARE(r.quits->size(), 0);
        QCOMPARE(DataFilesEnv::readAt(r.prefsPath()), r.prefsBefore);
        break;
    case Caller::PrefsRead:
    case Caller::PrefsWrite:
        r.expectEmptyTable();
        QCOMPARE(r.quits->size(), 0);
        QCOMPARE(DataFilesEnv::readAt(r.prefsPath()), r.prefsBefore);
        break;
    case Caller::Samples:
        QCOMPARE(r.quits->size(), 1);
        QCOMPARE(r.quitCode(), kExitOnCancel);
        QVERIFY(r.t.form.program().unloaded());
        r.t.form->close();
        r.expectNothingSaved();
        QCOMPARE(sampleNamesIn(r.t.appDir), QString());
        break;
    }
}

void TestFileFaultMatrix::diskFullWithoutActivityLeavesThatParagraphOut()
{
    // Calls ShowFileError directly, with no file operation behind it, so the box text can be
    // compared whole for error 61.
    DataFilesEnv t;
    t.start();
    FileErrorRequest request;
    request.strErrorTag = QStringLiteral("IO-1");
    request.errorNumber = 61;
    request.strPath = QStringLiteral("/media/stick/firms.csv");
    request.booAllowCancel = true;
    t.env.runner.answerNextBox(vbOK);
    QCOMPARE(t.form.program().errors().ShowFileError(request), int(vbOK));
    QCOMPARE(t.env.runner.boxes.size(), 1);
    // Paragraphs are separated by two carriage returns: the description, the file, a possible
    // solution and the note on how the message ends.
    QCOMPARE(t.env.runner.boxes[0].text,
             QStringLiteral("The following error has occured:    Disk full\r\r"
                            "File:    /media/stick/firms.csv\r\r"
                            "Possible solution:    Move or delete some files to free space on "
                            "your disk.\r\r"
                            "This message will persist until the problem is corrected or until "
                            "the Cancel button is pressed."));
    // Answering OK here ends no process.
    QCOMPARE(t.processEnds, 0);
}

QTEST_MAIN(TestFileFaultMatrix)
#include "test_file_fault_matrix.moc"
