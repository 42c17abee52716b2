// The Options dialog and the hot key as the running program has them: the
// menu command, the remembered tab, and a press that searches.
#include "GuiTestEnv.h"

#include "ui/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabBar>
#include <QTest>

using namespace qv;

namespace {

// Three CRLF-separated records. The hot-key test expects the first search to end in "=alpha" and
// the next one in "=beta".
const QByteArray kRecords = "alpha\r\nbeta\r\ngamma\r\n";

} // namespace

class TestOptionsInProgram : public QObject {
    Q_OBJECT

private slots:
    void menuOpensTheDialogThroughShowDialog();
    void chosenTabSurvivesARestart();
    void applyRegistersTheHotKeyThatThenSearches();
    void hotKeyInStoredSettingsIsSetAtStartAndReleasedAtTheEnd();
};

void TestOptionsInProgram::menuOpensTheDialogThroughShowDialog()
{
    GuiTestEnv env;
    env.notFirstStart();
    auto form = env.start();
    bool timersStopped = false;
    // The handler runs while the modal dialog is up. The timer is sampled there to show it is
    // stopped during the dialog, and again afterwards to show it runs once more.
    env.runner.onNextDialog([&](QDialog& d) {
        timersStopped = !ui(form).tmr1sec->isActive();
        static_cast<frmOptions&>(d).cmdCancel_Click();
    });
    ui(form).mnuToolsOptions->trigger();
    // The runner lists every dialog shown through it, so exactly one frmOptions shows the menu
    // command went through it.
    QCOMPARE(env.runner.dialogs, QStringList{"frmOptions"});
    QVERIFY(timersStopped);
    QVERIFY(ui(form).tmr1sec->isActive());
}

void TestOptionsInProgram::chosenTabSurvivesARestart()
{
    GuiTestEnv env;
    env.notFirstStart();
    {
        auto form = env.start();
        env.runner.onNextDialog([](QDialog& d) {
            auto& options = static_cast<frmOptions&>(d);
            options.tabOptions->setCurrentIndex(1);
            options.cmdOK_Click();
        });
        ui(form).mnuToolsOptions->trigger();
        form->close();
    }
    // Tab index 1 is stored as "2" because the stored tab counts from 1.
    QCOMPARE(env.startup("OptionsTab"), QStringLiteral("2"));

    auto again = env.start();
    int shownTab = 0;
    env.runner.onNextDialog([&shownTab](QDialog& d) {
        auto& options = static_cast<frmOptions&>(d);
        // Adding 1 turns the zero-based index into the stored numbering.
        shownTab = options.tabOptions->currentIndex() + 1;
        options.cmdCancel_Click();
    });
    ui(again).mnuToolsOptions->trigger();
    QCOMPARE(shownTab, 2);
}

void TestOptionsInProgram::applyRegistersTheHotKeyThatThenSearches()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.setStartup("DisplayTips", "False");
    env.setStartup("LastDataFilePath", env.writeFile("list.txt", kRecords));
    auto form = env.start();
    ui(form).txtSearch->setText(QStringLiteral("<Field1>"));
    // Nothing is registered at start.
    QVERIFY(env.test.hotKeys.registered.isEmpty());

    env.runner.onNextDialog([](QDialog& d) {
        auto& options = static_cast<frmOptions&>(d);
        options.chkHotKeySearch->setChecked(true);
        // setChecked does not emit clicked, so the click handler is called directly to enable the
        // boxes, as a user's click would.
        options.chkHotKeySearch_Click();
        // Items are picked by their data values, modifier 2 and key 116. The fake grabber must
        // then hold that same pair.
        options.cboHotKeyModSearch->setCurrentIndex(options.cboHotKeyModSearch->findData(2));
        options.cboHotKeyKeySearch->setCurrentIndex(options.cboHotKeyKeySearch->findData(116));
        options.cmdOK_Click();
    });
    ui(form).mnuToolsOptions->trigger();
    QCOMPARE(env.test.hotKeys.registered.size(), 1);
    QCOMPARE(env.test.hotKeys.registered.first(), FakeHotKeyGrabber::Combination(2, 116));

    // The press reaches the program through the event loop, as a message.
    QVERIFY(env.test.hotKeys.press(2, 116));
    // QTRY_COMPARE keeps the event loop running until the press has been handled and a search
    // opened.
    QTRY_COMPARE(env.test.opener.opened.size(), 1);
    QVERIFY(env.test.opener.opened.first().endsWith(QStringLiteral("=alpha")));
    // A second press searches again and reaches the next record.
    QVERIFY(env.test.hotKeys.press(2, 116));
    QTRY_COMPARE(env.test.opener.opened.size(), 2);
    QVERIFY(env.test.opener.opened.last().endsWith(QStringLiteral("=beta")));
}

void TestOptionsInProgram::hotKeyInStoredSettingsIsSetAtStartAndReleasedAtTheEnd()
{
    GuiTestEnv env;
    env.notFirstStart();
    env.store.write(env.app, "Options", "HotKeySearch", "True");
    env.store.write(env.app, "Options", "HotKeyModSearch", "2");
    env.store.write(env.app, "Options", "HotKeyKeySearch", "116");
    auto form = env.start();
    QCOMPARE(env.test.hotKeys.registered.size(), 1);
    QVERIFY(env.test.hotKeys.handler);
    form->close();
    // Closing the form releases the hot key and clears the handler.
    QVERIFY(env.test.hotKeys.registered.isEmpty());
    QVERIFY(!env.test.hotKeys.handler);
}

QTEST_MAIN(TestOptionsInProgram)
#include "test_options_in_program.moc"
