// Commands from another copy of the program, as the running one takes them,
// and the command line that sends them.
#include "GuiTestEnv.h"

#include "app/CommandLine.h"
#include "ui/DataFilesController.h"
#include "ui/SearchBatchController.h"

#include <QTest>

using namespace qv;

namespace {

// Checks two things: how ParseCommandLine turns argument lists into a CommandLineRequest, and how
// a started form reacts to InstanceCommand values emitted on the last instance's commandReceived
// signal. The Running fixture starts the program on a three-record list and sets search text that
// puts each record's first field into the opened address. Tests then read what the test
// environment recorded: entries in opener.opened, message boxes in runner.boxes, and a fake clock.
// Batch steps happen only when a test advances that clock and calls batch.tick(), so the timing
// checks do not depend on real time.
const QByteArray kRecords = "alpha\r\nbeta\r\ngamma\r\n";
const QByteArray kOther = "one\r\ntwo\r\n";

// The fixture writes the startup settings and the data file before env.start(), then sets the
// search text, so every test begins on list.txt with records alpha, beta and gamma.
struct Running {
    GuiTestEnv env;
    QString list;
    ProgramHandle form;

    Running()
    {
        env.notFirstStart();
        env.setStartup("DisplayTips", "False");
        list = env.writeFile("list.txt", kRecords);
        env.setStartup("LastDataFilePath", list);
        form = env.start();
        // "<Field1>" is the search template, so the tests can expect opened entries ending in
        // "=alpha", then "=beta", in record order.
        ui(form).txtSearch->setText(QStringLiteral("<Field1>"));
    }
    void send(const InstanceCommand& command)
    {
        // Emitting the signal on the most recent instance object stands in for a command arriving
        // from another copy, without starting a second process.
        emit env.test.instances.last->commandReceived(command);
    }
};

} // namespace

class TestRemoteCommands : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void nextSearchesWithoutComingForward();
    void nextWhileBusyGivesOneNotice();
    void nextBatchRunsInTheRunningCopy();
    void nextBatchIsDeclinedOverABoxOrBesideABatch();
    void loadLoadsTheFile();
    void loadOfMissingFileGivesTheMessage();
    void loadIsDeclinedOverABox();
    void startupFileTakesThePlaceOfTheLastFile_data();
    void startupFileTakesThePlaceOfTheLastFile();
};

// kind is stored as an int because the table holds the enum that way; when there is no batch,
// count is 0 and pauseMs is -1. Pause seconds become milliseconds, so 0.5 gives 500 and 60 gives
// 60000. Counts outside 1 to 100, pauses outside 0 to 60, unknown or extra words, a missing value
// and "--pause" placed before "--next" all fall back to Start.
void TestRemoteCommands::commandLine_data()
{
    using Kind = CommandLineRequest::Kind;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pauseMs");
    QTest::newRow("nothing") << QStringList() << int(Kind::Start) << QString() << 0 << -1;
    QTest::newRow("help") << QStringList{"--help"} << int(Kind::Help) << QString() << 0 << -1;
    QTest::newRow("-h") << QStringList{"-h"} << int(Kind::Help) << QString() << 0 << -1;
    QTest::newRow("next") << QStringList{"--next"} << int(Kind::Next) << QString() << 0 << -1;
    QTest::newRow("show") << QStringList{"--show"} << int(Kind::Show) << QString() << 0 << -1;
    QTest::newRow("file") << QStringList{"my list.csv"} << int(Kind::Load) << "my list.csv" << 0
                          << -1;
    QTest::newRow("unknown option")
        << QStringList{"--bogus"} << int(Kind::Start) << QString() << 0 << -1;
    QTest::newRow("two words") << QStringList{"--next", "x"} << int(Kind::Start) << QString() << 0
                               << -1;
    QTest::newRow("two files") << QStringList{"a", "b"} << int(Kind::Start) << QString() << 0 << -1;
    QTest::newRow("empty word") << QStringList{""} << int(Kind::Start) << QString() << 0 << -1;
    const int next = int(Kind::Next), start = int(Kind::Start);
    QTest::newRow("batch") << QStringList{"--next", "3"} << next << QString() << 3 << -1;
    QTest::newRow("batch with pause")
        << QStringList{"--next", "3", "--pause", "0.5"} << next << QString() << 3 << 500;
    QTest::newRow("batch, longest pause")
        << QStringList{"--next", "100", "--pause", "60"} << next << QString() << 100 << 60000;
    QTest::newRow("batch, no pause")
        << QStringList{"--next", "1", "--pause", "0"} << next << QString() << 1 << 0;
    QTest::newRow("batch of none") << QStringList{"--next", "0"} << start << QString() << 0 << -1;
    QTest::newRow("batch too big") << QStringList{"--next", "101"} << start << QString() << 0 << -1;
    QTest::newRow("pause too long")
        << QStringList{"--next", "3", "--pause", "61"} << start << QString() << 0 << -1;
    QTest::newRow("negative pause")
        << QStringList{"--next", "3", "--pause", "-1"} << start << QString() << 0 << -1;
    QTest::newRow("pause not a number")
        << QStringList{"--next", "3", "--pause", "nan"} << start << QString() << 0 << -1;
    QTest::newRow("pause without seconds")
        << QStringList{"--next", "3", "--pause"} << start << QString() << 0 << -1;
    QTest::newRow("other option") << QStringList{"--next", "3", "--wait", "1"} << start << QString()
                                  << 0 << -1;
    QTest::newRow("pause first") << QStringList{"--pause", "1", "--next", "3"} << start << QString()
                                 << 0 << -1;
}

void TestRemoteCommands::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, kind);
    QFETCH(QString, path);
    QFETCH(int, count);
    QFETCH(int, pauseMs);
    CommandLineRequest expected{CommandLineRequest::Kind(kind), path};
    expected.count = count;
    expected.pauseMs = pauseMs;
    QCOMPARE(ParseCommandLine(arguments), expected);
    // Every row also checks that the help text names each option form, including the batch syntax.
    const QString help = CommandLineHelpText(QStringLiteral("quorvel"));
    for (const char* word : {"--next", "--show", "--help", "FILE", "--next N [--pause SECONDS]"})
        QVERIFY(help.contains(QLatin1String(word)));
}

void TestRemoteCommands::nextSearchesWithoutComingForward()
{
    // The form is minimized first, so the final check shows that a Next command searches without
    // restoring the window.
    Running r; // the hot-key option is off
    QVERIFY(r.env.test.hotKeys.registered.isEmpty());
    r.form->setWindowState(Qt::WindowMinimized);
    r.send(InstanceCommand(InstanceCommand::Kind::Next));
    r.send(InstanceCommand(InstanceCommand::Kind::Next));
    // QTRY_COMPARE polls until both commands have been handled; two Next commands step through
    // consecutive records, alpha then beta.
    QTRY_COMPARE(r.env.test.opener.opened.size(), 2);
    QVERIFY(r.env.test.opener.opened[0].endsWith(QStringLiteral("=alpha")));
    QVERIFY(r.env.test.opener.opened[1].endsWith(QStringLiteral("=beta")));
    QVERIFY(r.form->isMinimized());
}

void TestRemoteCommands::nextWhileBusyGivesOneNotice()
{
    Running r;
    // A command while a box is open gets the notice; another one while the
    // notice itself is open adds nothing.
    r.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        r.send(InstanceCommand(InstanceCommand::Kind::Next));
        return int(vbOK);
    });
    r.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        r.send(InstanceCommand(InstanceCommand::Kind::Next));
        return int(vbOK);
    });
    r.form.program().dialogs().ShowMsgBox(QStringLiteral("busy"), 0, QStringLiteral("t"));
    // The short wait lets any pending events run before the box count and the opener are checked.
    QTest::qWait(50);
    QCOMPARE(r.env.runner.boxes.size(), 2);
    QVERIFY(r.env.runner.boxes[1].text.contains(QStringLiteral("temporarily suspended")));
    QVERIFY(r.env.test.opener.opened.isEmpty());
}

void TestRemoteCommands::nextBatchRunsInTheRunningCopy()
{
    Running r;
    // The first search of the batch opens at once; the second is due 500 ms later on the fake
    // clock, so 499 ms is not enough and the 1 ms after it is.
    r.send(InstanceCommand::nextBatch(2, 500));
    SearchBatchController& batch = r.form.program().batch();
    QVERIFY(batch.running());
    QCOMPARE(r.env.test.opener.opened.size(), 1);
    r.env.test.clock.advanceMs(499);
    batch.tick();
    QCOMPARE(r.env.test.opener.opened.size(), 1);
    r.env.test.clock.advanceMs(1);
    batch.tick();
    QCOMPARE(r.env.test.opener.opened.size(), 2);
    QVERIFY(r.env.test.opener.opened[1].endsWith(QStringLiteral("=beta")));
    QVERIFY(!batch.running());

    // Without a pause of its own it takes the stored one.
    r.form.session().options().dblBatchPause = 1.5;
    r.send(InstanceCommand::nextBatch(2));
    r.env.test.clock.advanceMs(1499);
    batch.tick();
    QCOMPARE(r.env.test.opener.opened.size(), 3);
    r.env.test.clock.advanceMs(1);
    batch.tick();
    QCOMPARE(r.env.test.opener.opened.size(), 3); // the end of the file
    QCOMPARE(r.env.runner.boxes.size(), 1);
    QCOMPARE(r.env.runner.boxes[0].text, QStringLiteral("End of file."));
}

void TestRemoteCommands::nextBatchIsDeclinedOverABoxOrBesideABatch()
{
    Running r;
    SearchBatchController& batch = r.form.program().batch();
    r.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        // A batch sent while a box is open is dropped quietly: it starts no batch, opens nothing
        // and shows no notice.
        r.send(InstanceCommand::nextBatch(3, 0));
        return int(vbOK);
    });
    r.form.program().dialogs().ShowMsgBox(QStringLiteral("busy"), 0, QStringLiteral("t"));
    QVERIFY(!batch.running());
    QVERIFY(r.env.test.opener.opened.isEmpty());
    QCOMPARE(r.env.runner.boxes.size(), 1); // no notice either

    // The second batch arrives while the first still waits out its 1000 ms pause and is declined,
    // so only the first batch's immediate search is recorded.
    r.send(InstanceCommand::nextBatch(3, 1000));
    r.send(InstanceCommand::nextBatch(3, 0));
    QCOMPARE(r.env.test.opener.opened.size(), 1);
}

void TestRemoteCommands::loadLoadsTheFile()
{
    Running r;
    const QString other = r.env.writeFile("other.csv", kOther);
    r.send(InstanceCommand(InstanceCommand::Kind::Load, other));
    // After a load, the last-file path, the row count (one above the record count, here 2), the
    // window title and the preferences files all reflect the new file, and no box is shown.
    QCOMPARE(r.form.program().session().startup.strLastDataFilePath, other);
    QCOMPARE(r.form->rowCount() - 1, 2);
    QCOMPARE(r.form->windowTitle(), QStringLiteral("Quorvel - other"));
    // The file it replaced kept its preferences; the new one has its own.
    QCOMPARE(r.env.prefsFiles(), (QStringList{"list.qv", "other.qv"}));
    QVERIFY(r.env.runner.boxes.isEmpty());
}

void TestRemoteCommands::loadOfMissingFileGivesTheMessage()
{
    Running r;
    const QString missing = r.env.dir.filePath(QStringLiteral("gone.csv"));
    // A missing file gives exactly one box with fileMissingMessage's text, and list.txt stays
    // loaded with its 3 records.
    r.send(InstanceCommand(InstanceCommand::Kind::Load, missing));
    QCOMPARE(r.env.runner.boxes.size(), 1);
    QCOMPARE(r.env.runner.boxes[0].text, fileMissingMessage(missing));
    QCOMPARE(r.form.program().session().startup.strLastDataFilePath, r.list);
    QCOMPARE(r.form->rowCount() - 1, 3);
}

void TestRemoteCommands::loadIsDeclinedOverABox()
{
    Running r;
    const QString other = r.env.writeFile("other.csv", kOther);
    r.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
        // The load sent while the box is open is declined, so the last-file path still names
        // list.txt.
        r.send(InstanceCommand(InstanceCommand::Kind::Load, other));
        return int(vbOK);
    });
    r.form.program().dialogs().ShowMsgBox(QStringLiteral("busy"), 0, QStringLiteral("t"));
    QCOMPARE(r.form.program().session().startup.strLastDataFilePath, r.list);
}

void TestRemoteCommands::startupFileTakesThePlaceOfTheLastFile_data()
{
    QTest::addColumn<bool>("exists");
    QTest::newRow("file") << true;
    QTest::newRow("missing file") << false;
}

void TestRemoteCommands::startupFileTakesThePlaceOfTheLastFile()
{
    QFETCH(bool, exists);
    // This test builds its own environment instead of Running, because the startup file has to be
    // set between make() and Form_Load(), followed by show() and Form_Activate() in that order.
    GuiTestEnv env;
    env.notFirstStart();
    const QString list = env.writeFile("list.txt", kRecords);
    env.setStartup("LastDataFilePath", list);
    const QString other =
        exists ? env.writeFile("other.csv", kOther) : env.dir.filePath(QStringLiteral("gone.csv"));
    env.desk.arguments = other;

    ProgramHandle form(env.make());
    form.program().setStartupFile(other);
    QVERIFY(form.program().Form_Load());
    form->show();
    form.program().Form_Activate();

    // The one argument the program takes brings no command-line tip.
    QVERIFY(!env.runner.dialogs.contains(QStringLiteral("frmMsgTip")));
    // An existing file replaces list.txt with 2 records and shows no box. A missing one keeps
    // list.txt with 3 records and shows one message.
    QCOMPARE(form.program().session().startup.strLastDataFilePath, exists ? other : list);
    QCOMPARE(form->rowCount() - 1, exists ? 2 : 3);
    QCOMPARE(env.runner.boxes.size(), exists ? 0 : 1);
}

QTEST_MAIN(TestRemoteCommands)
#include "test_remote_commands.moc"
