// Every way out of the running program, its two timers and the second copy,
// on fake platform services.
#include "DataFilesTestEnv.h"

#include "errors/UnexpectedFailure.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <new>
#include <stdexcept>

using namespace qv;

namespace {

// Three data rows under a header, with CRLF line ends.
const QByteArray kData = "name,url\r\nalpha,a.example\r\nbeta,b.example\r\ngamma,c.example\r\n";

// Both sections of the settings store, to see whether anything was saved.
SettingsEntries storeSnapshot(GuiTestEnv& env)
{
    // Each entry is keyed "Section/key", so comparing two snapshots catches any write or delete in
    // either section.
    SettingsEntries all;
    for (const char* section : {"Startup", "Options"})
        for (const auto& entry : env.store.listSection(env.app, QLatin1String(section)))
            all << qMakePair(QLatin1String(section) + u'/' + entry.first, entry.second);
    return all;
}

// A program that runs with a data file loaded (and the hot key on, when
// asked), the file's preferences written once by its load.
struct RunningProgram {
    // t owns the fake environment and the program's window; path stays empty when no data file is
    // made.
    DataFilesEnv t;
    QString path;
    std::unique_ptr<QSignalSpy> spy;

    // The hot-key option is written to the store before start, so Form_Load finds it switched on;
    // the data file is likewise made before start so the load opens it.
    explicit RunningProgram(bool withData = true, bool hotKey = true)
    {
        if (hotKey)
            t.env.store.write(t.env.app, QStringLiteral("Options"), QStringLiteral("HotKeySearch"),
                              QStringLiteral("True"));
        if (withData)
            path = t.dataFile(QStringLiteral("links.csv"), kData);
        t.start(path);
        // The spy is made after start, so it counts only quitRequested signals from then on.
        spy = std::make_unique<QSignalSpy>(&t.form.program(), &MainProgram::quitRequested);
    }
    MainProgram& program() { return t.form.program(); }
    // The preferences file of the data file named "links", as bytes.
    QByteArray prefs() const { return t.prefs(QStringLiteral("links")); }
};

// Runs event handlers through a guard, as the program's application does,
// handing an escaped exception to whoever listens.
class GuardedTestApplication : public QApplication {
public:
    using QApplication::QApplication;
    // When this is empty, a caught failure goes unreported.
    std::function<void(const UnexpectedFailure&)> onFailure;

    // Every event delivery goes through DeliverGuarded, which returns the normal notify result and
    // passes any failure caught there to onFailure.
    bool notify(QObject* receiver, QEvent* event) override
    {
        return DeliverGuarded([&] { return QApplication::notify(receiver, event); },
                              [this](const UnexpectedFailure& failure) {
                                  if (onFailure)
                                      onFailure(failure);
                              });
    }
};

GuardedTestApplication& guardedApp()
{
    // The cast holds only because main creates a GuardedTestApplication as the application.
    return *static_cast<GuardedTestApplication*>(QCoreApplication::instance());
}

QString readText(const QString& path)
{
    QFile file(path);
    // An unopenable or missing file gives an empty string, so the checks on its text then fail.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class TestShutdown : public QObject {
    Q_OBJECT

private slots:
    void closingSavesStartupAndPreferences();
    void closingWithoutDataWritesNoPreferences();
    void abnormalEndSavesNothing_data();
    void abnormalEndSavesNothing();
    void minuteTimerRewritesThePreferences();
    void minuteTimerWithoutDataDoesNothing();
    void quarterSecondTimerRecordsThePosition_data();
    void quarterSecondTimerRecordsThePosition();
    void quarterSecondTimerWaitsForActivation();
    void twoFatalReportsShareOneLog();
    void secondCopyEndsWithoutSaving_data();
    void secondCopyEndsWithoutSaving();
    void showCommandBringsTheWindowForward();
    void showCommandIsDeclinedWhileModal_data();
    void showCommandIsDeclinedWhileModal();
    void escapedExceptionEndsTheProgram_data();
    void escapedExceptionEndsTheProgram();
};

void TestShutdown::closingSavesStartupAndPreferences()
{
    RunningProgram r;
    // One registration, from the HotKeySearch=True that RunningProgram wrote before start.
    QCOMPARE(r.t.env.test.hotKeys.registered.size(), 1);
    QWidget other; // a window of the program besides the main one
    other.show();
    ui(r.t.form).txtSearch->setText(QStringLiteral("<Field1> closing"));
    r.t.form->resize(640, 420);
    // The flush count before closing, so a save made by the close shows as an increase.
    const int flushes = r.t.env.store.flushCount();
    // Cleared so that the first log entry after the close must be the unregistering of the hot
    // key.
    r.t.env.test.hotKeys.log.clear();

    QVERIFY(r.t.form->close());

    QVERIFY(r.prefs().contains("<Field1> closing"));
    QCOMPARE(r.t.env.startup(QStringLiteral("Width")),
             QString::number(r.program().session().startup.lngWidth));
    QCOMPARE(r.t.env.startup(QStringLiteral("LastDataFilePath")), r.path);
    QVERIFY(r.t.env.store.flushCount() > flushes);
    QVERIFY(r.t.env.test.hotKeys.log.value(0).startsWith(QStringLiteral("unregister ")));
    QVERIFY(r.t.env.test.hotKeys.registered.isEmpty());
    QVERIFY(!other.isVisible());
    QVERIFY(!ui(r.t.form).tmr1sec->isActive());
    QVERIFY(!ui(r.t.form).tmr60sec->isActive());
    QVERIFY(r.program().unloaded());
    // The window's own close ends the program: no second way out.
    QCOMPARE(r.spy->count(), 0);
}

void TestShutdown::closingWithoutDataWritesNoPreferences()
{
    // No data file and no hot key: nothing should be written for preferences, and nothing
    // unregistered.
    RunningProgram r(false, false);
    r.t.form->resize(610, 405);
    QVERIFY(r.t.form->close());
    QCOMPARE(r.t.env.prefsFiles(), QStringList());
    QCOMPARE(r.t.env.startup(QStringLiteral("Width")),
             QString::number(r.program().session().startup.lngWidth));
    // The window state saved as "0" for a window that is neither maximised nor minimised.
    QCOMPARE(r.t.env.startup(QStringLiteral("WindowState")), QStringLiteral("0"));
    QVERIFY(r.t.env.test.hotKeys.log.filter(QStringLiteral("unregister")).isEmpty());
}

void TestShutdown::abnormalEndSavesNothing_data()
{
    QTest::addColumn<bool>("fatal");
    QTest::newRow("udmUnload without saving") << false;
    QTest::newRow("a fatal report") << true;
}

void TestShutdown::abnormalEndSavesNothing()
{
    QFETCH(bool, fatal);
    RunningProgram r;
    ui(r.t.form).txtSearch->setText(QStringLiteral("<Field2> lost"));
    r.t.form->resize(700, 450);
    // The tick records the resized window into the session, so any later save of "Startup" would
    // differ from this snapshot.
    r.program().tmr1sec_Timer();
    const SettingsEntries before = storeSnapshot(r.t.env);
    const QByteArray prefs = r.prefs();
    QWidget other;
    other.show();

    if (fatal) {
        // Queues the answer for the message box that the fatal report shows.
        r.t.env.runner.answerNextBox(vbOK);
        r.program().errors().udmFatalError(QStringLiteral("F9"), 0, QStringLiteral("test"),
                                           QString(), QString());
        QCOMPARE(r.spy->count(), 1);
        QCOMPARE(r.spy->at(0).at(0).toInt(), kExitAfterFatalError);
    } else {
        r.program().udmUnload(false);
    }
    QVERIFY(r.program().unloaded());
    // A close arriving afterwards saves nothing either, nor does a tick.
    r.t.form->close();
    r.program().tmr60sec_Timer();

    QCOMPARE(storeSnapshot(r.t.env), before);
    QCOMPARE(r.prefs(), prefs);
    QVERIFY(!prefs.contains("<Field2> lost"));
    QVERIFY(r.t.env.test.hotKeys.registered.isEmpty());
    QVERIFY(!other.isVisible());
    QVERIFY(!ui(r.t.form).tmr1sec->isActive());
    QVERIFY(!ui(r.t.form).tmr60sec->isActive());
}

void TestShutdown::minuteTimerRewritesThePreferences()
{
    RunningProgram r;
    // 60000 ms between rewrites.
    QCOMPARE(ui(r.t.form).tmr60sec->interval(), 60000);
    QVERIFY(ui(r.t.form).tmr60sec->isActive());
    const SettingsEntries before = storeSnapshot(r.t.env);
    ui(r.t.form).txtSearch->setText(QStringLiteral("<Field1> a minute later"));
    r.t.form->resize(720, 460);
    QVERIFY(!r.prefs().contains("a minute later"));

    r.program().tmr60sec_Timer();
    QVERIFY(r.prefs().contains("<Field1> a minute later"));
    // Written whether or not anything changed.
    QVERIFY(QFile::remove(r.t.prefsPath(QStringLiteral("links"))));
    r.program().tmr60sec_Timer();
    QVERIFY(r.prefs().contains("<Field1> a minute later"));
    // The "Startup" section waits for the close.
    QCOMPARE(storeSnapshot(r.t.env), before);
    QCOMPARE(r.t.env.runner.boxes.size(), 0);
}

void TestShutdown::minuteTimerWithoutDataDoesNothing()
{
    RunningProgram r(false);
    // The file double's call count before the tick; an unchanged count proves the tick touched no
    // file.
    const int calls = r.t.files.callCount();
    ui(r.t.form).txtSearch->setText(QStringLiteral("nothing loaded"));
    r.program().tmr60sec_Timer();
    QCOMPARE(r.t.files.callCount(), calls);
    QCOMPARE(r.t.env.prefsFiles(), QStringList());
}

void TestShutdown::quarterSecondTimerRecordsThePosition_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("normal") << int(Qt::WindowNoState) << true;
    QTest::newRow("maximised") << int(Qt::WindowMaximized) << false;
    QTest::newRow("minimised") << int(Qt::WindowMinimized) << false;
}

void TestShutdown::quarterSecondTimerRecordsThePosition()
{
    QFETCH(int, state);
    QFETCH(bool, recorded);
    RunningProgram r(false, false);
    QCOMPARE(ui(r.t.form).tmr1sec->interval(), 250);
    StartupSettings& s = r.program().session().startup;
    // A first tick sets the baseline, since the stored position may not match the window before
    // it.
    r.program().tmr1sec_Timer();
    const qint32 left = s.lngLeft;
    const qint32 top = s.lngTop;

    // Shifts the window by 37 and 23 pixels, so a recorded position must differ from the baseline.
    r.t.form->move(r.t.form->pos() + QPoint(37, 23));
    r.t.form->setWindowState(Qt::WindowStates(state));
    r.program().tmr1sec_Timer();

    if (recorded) {
        // Recorded as the window's pixel position times 15.
        QCOMPARE(s.lngLeft, qint32(r.t.form->pos().x() * 15));
        QCOMPARE(s.lngTop, qint32(r.t.form->pos().y() * 15));
        QVERIFY(s.lngLeft != left || s.lngTop != top);
    } else {
        // Maximised or minimised, the tick leaves the last normal position as it was.
        QCOMPARE(s.lngLeft, left);
        QCOMPARE(s.lngTop, top);
    }
}

void TestShutdown::quarterSecondTimerWaitsForActivation()
{
    GuiTestEnv env;
    env.notFirstStart();
    ProgramHandle form(env.make());
    QVERIFY(form.program().Form_Load());
    form->show();
    const qint32 left = form.session().startup.lngLeft;
    form->move(form->pos() + QPoint(50, 0));
    // Before Form_Activate has run, a tick records nothing.
    form.program().tmr1sec_Timer();
    QCOMPARE(form.session().startup.lngLeft, left);
    form.program().Form_Activate();
    form.program().tmr1sec_Timer();
    QCOMPARE(form.session().startup.lngLeft, qint32(form->pos().x() * 15));
}

void TestShutdown::twoFatalReportsShareOneLog()
{
    GuiTestEnv env;
    env.notFirstStart();
    // Two program runs share one environment, so both fatal reports go to the same application
    // folder.
    for (const char* tag : {"F1/first", "F2/second"}) {
        ProgramHandle form = env.start();
        QSignalSpy quits(&form.program(), &MainProgram::quitRequested);
        env.runner.answerNextBox(vbOK);
        form.program().errors().udmFatalError(QLatin1String(tag), 57, QStringLiteral("what"),
                                              QStringLiteral("x = 1"), QString());
        QCOMPARE(quits.count(), 1);
    }
    const QString log = readText(env.appFolder() + QStringLiteral("Error.log"));
    // Both reports must be appended, in order: one "Error Code:" heading each, with F1 before F2.
    QVERIFY(log.startsWith(QStringLiteral("\r\n-- ")));
    QCOMPARE(log.count(QStringLiteral("\r\nError Code:  ")), 2);
    const qsizetype second = log.indexOf(QStringLiteral("Error Code:  F2/second"));
    QVERIFY(log.indexOf(QStringLiteral("Error Code:  F1/first")) < second);
    QCOMPARE(log.count(QStringLiteral("\r\n")), 20);
}

void TestShutdown::secondCopyEndsWithoutSaving_data()
{
    QTest::addColumn<bool>("firstStart");
    QTest::newRow("settings of an earlier run") << false;
    QTest::newRow("no settings yet") << true;
}

void TestShutdown::secondCopyEndsWithoutSaving()
{
    QFETCH(bool, firstStart);
    GuiTestEnv env;
    if (!firstStart)
        env.notFirstStart();
    // The instance double reports another copy as running, so Form_Load must give way to it.
    env.test.instances.anotherCopyRuns = true;
    const SettingsEntries before = storeSnapshot(env);
    ProgramHandle form(env.make());
    // Given a title so the message can name the window; the check below expects the title to be
    // cleared afterwards.
    form->setWindowTitle(QStringLiteral("Quorvel"));

    QVERIFY(!form.program().Form_Load());

    QCOMPARE(env.runner.boxes.size(), 1);
    QCOMPARE(env.runner.boxes[0].text, QStringLiteral("'Quorvel' is already open."));
    QCOMPARE(env.runner.boxes[0].flags, 65536);
    QCOMPARE(env.runner.boxes[0].title, QStringLiteral(" "));
    QVERIFY(env.test.instances.last);
    QCOMPARE(env.test.instances.last->sent.size(), 1);
    // The one command sent to the running copy asks it to show itself.
    QVERIFY(env.test.instances.last->sent[0].kind == InstanceCommand::Kind::Show);
    QCOMPARE(form->windowTitle(), QString());
    QVERIFY(!form->isVisible());
    QVERIFY(form.program().unloaded());
    QCOMPARE(storeSnapshot(env), before);
    QCOMPARE(env.test.hotKeys.registered.size(), 0);
    // No file at all is made in the application folder, not even an error log.
    QCOMPARE(QDir(env.appFolder()).entryList(QDir::Files), QStringList());
}

void TestShutdown::showCommandBringsTheWindowForward()
{
    RunningProgram r(false, false);
    r.t.form->setWindowState(Qt::WindowMinimized);
    QVERIFY(r.t.form->isMinimized());
    // A default-built command from the running instance's channel must bring back the minimised
    // window.
    emit r.t.env.test.instances.last->commandReceived(InstanceCommand{});
    QVERIFY(!r.t.form->isMinimized());
    QVERIFY(r.t.form->isVisible());
}

void TestShutdown::showCommandIsDeclinedWhileModal_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::newRow("a message box") << false;
    QTest::newRow("the About box") << true;
}

void TestShutdown::showCommandIsDeclinedWhileModal()
{
    QFETCH(bool, dialog);
    RunningProgram r(false, false);
    r.t.form->setWindowState(Qt::WindowMinimized);
    bool minimisedMeanwhile = false;
    bool enabledMeanwhile = true;
    // Runs while the modal box is open: it records whether the main window is enabled, sends a
    // command, and records whether the window stayed minimised.
    auto ask = [&] {
        enabledMeanwhile = r.t.form->isEnabled();
        emit r.t.env.test.instances.last->commandReceived(InstanceCommand{});
        minimisedMeanwhile = r.t.form->isMinimized();
    };
    if (dialog) {
        // The callback runs while the About box is open; reject then closes it.
        r.t.env.runner.onNextDialog([&](QDialog& d) {
            ask();
            d.reject();
        });
        r.program().about().ShowAboutBox(QStringLiteral("A"));
    } else {
        r.t.env.runner.answerNextBox([&](QMessageBox&, const MsgBoxRequest&) {
            ask();
            return int(vbOK);
        });
        r.program().dialogs().ShowMsgBox(QStringLiteral("busy"), 0, QStringLiteral("t"));
    }
    // Only the message-box row checks that the main window is disabled meanwhile.
    QVERIFY(dialog || !enabledMeanwhile);
    QVERIFY(minimisedMeanwhile);
    // Once the box is gone the next request is taken.
    emit r.t.env.test.instances.last->commandReceived(InstanceCommand{});
    QVERIFY(!r.t.form->isMinimized());
}

void TestShutdown::escapedExceptionEndsTheProgram_data()
{
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<QString>("heading");
    QTest::newRow("out of memory") << true << QStringLiteral("ZARN ERROR 7 - Out of memory");
    QTest::newRow("any other") << false << QStringLiteral("ZARN ERROR 51 - Internal error");
}

void TestShutdown::escapedExceptionEndsTheProgram()
{
    QFETCH(bool, outOfMemory);
    QFETCH(QString, heading);
    RunningProgram r;
    ui(r.t.form).txtSearch->setText(QStringLiteral("<Field1> unsaved"));
    const SettingsEntries before = storeSnapshot(r.t.env);
    const QByteArray prefs = r.prefs();
    // Escaped failures are handed to the program's own report, which is expected to end the
    // program.
    guardedApp().onFailure = [&](const UnexpectedFailure& failure) {
        r.program().errors().ReportUnexpectedFailure(failure);
    };
    r.t.env.runner.answerNextBox(vbOK);
    // The exception is thrown inside an event handler, so it escapes through notify into the
    // guard.
    QTimer::singleShot(0, r.t.form.get(), [outOfMemory] {
        if (outOfMemory)
            throw std::bad_alloc();
        throw std::runtime_error("broken handler");
    });
    // QTRY_COMPARE keeps processing events until the quit request arrives or the wait times out.
    QTRY_COMPARE(r.spy->count(), 1);
    // Cleared because the callback captures r, which ends with this test.
    guardedApp().onFailure = nullptr;

    QCOMPARE(r.spy->at(0).at(0).toInt(), kExitAfterFatalError);
    QCOMPARE(r.t.env.runner.boxes.size(), 1);
    QVERIFY(r.t.env.runner.boxes[0].text.startsWith(heading));
    QCOMPARE(r.t.env.runner.boxes[0].flags, 65536);
    const QString log = readText(r.t.appDir + QStringLiteral("Error.log"));
    QVERIFY(log.contains(QStringLiteral("Error Code:  F0/EVENT\r\n")));
    QVERIFY(log.contains(QStringLiteral("Problem:  ") + heading));
    // The exception's message is checked only for the runtime_error row.
    QVERIFY(outOfMemory || log.contains(QStringLiteral("broken handler")));
    QCOMPARE(storeSnapshot(r.t.env), before);
    QCOMPARE(r.prefs(), prefs);
}

int main(int argc, char* argv[])
{
    // A custom main is needed because the guarded application must exist before any test runs; the
    // usual test main would create a plain QApplication.
    GuardedTestApplication app(argc, argv);
    // Qt then assumes 96 DPI whatever the screen, so window sizes and positions stay the same from
    // one machine to another.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestShutdown test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_shutdown.moc"
