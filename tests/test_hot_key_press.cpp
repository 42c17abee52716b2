/*
 * Checks how HotKeyPress handles one hot-key press through the hooks it is given. Timers are
 * switched off, then either the search runs or, when a message box or dialog is showing, a notice
 * is shown instead. Press records each hook call as a log line and lets a test set the busy flags
 * and run code inside the notice or the search, which is how nested presses are produced. The
 * expected logs pin the order of calls, that one notice is open at a time, and that the outer
 * press is the one that switches the timers back on.
 */
#include "options/HotKeyPress.h"

#include <QTest>

#include <stdexcept>

using namespace qv;

namespace {

// A hot-key press on recording hooks: the calls in order, the busy flags
// as set by the test.
struct Press {
    QStringList log;
    bool msgBox = false;
    bool dialog = false;
    std::function<void()> onNotice; // runs while the notice is open
    std::function<void()> onSearch; // runs inside the search
    // Declared after the fields its hooks read and built from hooks(), whose lambdas hold this, so
    // a Press is used only where it is created.
    HotKeyPress press{QStringLiteral("Quorvel"), QStringLiteral(" Quorvel"), hooks()};

    HotKeyPressHooks hooks()
    {
        HotKeyPressHooks h;
        h.udmTimersEnabled = [this](bool on) {
            log << (on ? "timers on" : "timers off");
        };
        h.msgBoxShowing = [this] {
            return msgBox;
        };
        h.dialogShowing = [this] {
            return dialog;
        };
        // Logs flags, title and text as one line, then marks a message box as showing while
        // onNotice runs, so a nested press sees the notice; the earlier flag is restored
        // afterwards.
        h.ShowMsgBox = [this](const QString& text, int flags, const QString& title) {
            log << QStringLiteral("box %1 [%2] %3").arg(flags).arg(title, text);
            const bool wasBusy = msgBox;
            msgBox = true;
            if (onNotice)
                onNotice();
            msgBox = wasBusy;
            // Returns 1 as the button pressed.
            return 1;
        };
        h.RunSearch = [this] {
            log << QStringLiteral("search");
            if (onSearch)
                onSearch();
        };
        return h;
    }
};

// The log line the busy notice gives: flags 0, the title in brackets, then the text.
const QString kNotice = QStringLiteral(
    "box 0 [ Quorvel     ] This Hot Key is temporarily suspended when Quorvel has a message box "
    "or a dialog box displayed.");

} // namespace

class TestHotKeyPress : public QObject {
    Q_OBJECT

private slots:
    void searchesWhenNothingIsOpen_data();
    void searchesWhenNothingIsOpen();
    void busyGivesTheNoticeInsteadOfASearch_data();
    void busyGivesTheNoticeInsteadOfASearch();
    void onlyOneNoticeAtATime();
    void aClosedNoticeCanComeAgain();
    void searchErrorsAreSwallowed();
    void pressInsideASearchLeavesTheTimersToTheOuterOne();
};

void TestHotKeyPress::searchesWhenNothingIsOpen_data()
{
    QTest::addColumn<QString>("description");
    QTest::addColumn<QStringList>("calls");
    // A search press switches the timers off, runs the search and switches them back on.
    const QStringList search{"timers off", "search", "timers on"};
    QTest::newRow("the Search key") << "HOTKEY_SEARCH" << search;
    // Descriptions match regardless of letter case.
    QTest::newRow("any letter case") << "HotKey_Search" << search;
    // Other descriptions still turn the timers off and on but run nothing.
    QTest::newRow("another description")
        << "HOTKEY_OTHER" << QStringList{"timers off", "timers on"};
}

void TestHotKeyPress::searchesWhenNothingIsOpen()
{
    QFETCH(QString, description);
    QFETCH(QStringList, calls);
    Press p;
    p.press.udmProcessHotKey(description);
    QCOMPARE(p.log, calls);
}

void TestHotKeyPress::busyGivesTheNoticeInsteadOfASearch_data()
{
    QTest::addColumn<bool>("msgBox");
    QTest::addColumn<bool>("dialog");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("message box open")
        << true << false << QStringList{"timers off", kNotice, "timers on"};
    // The dialog keeps the timers off until it closes.
    QTest::newRow("dialog open") << false << true << QStringList{"timers off", kNotice};
    // A dialog wins over a message box: the timers stay off.
    QTest::newRow("both") << true << true << QStringList{"timers off", kNotice};
}

void TestHotKeyPress::busyGivesTheNoticeInsteadOfASearch()
{
    QFETCH(bool, msgBox);
    QFETCH(bool, dialog);
    QFETCH(QStringList, calls);
    Press p;
    p.msgBox = msgBox;
    p.dialog = dialog;
    p.press.udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    QCOMPARE(p.log, calls);
}

void TestHotKeyPress::onlyOneNoticeAtATime()
{
    Press p;
    p.msgBox = true;
    // The second press arrives while the first notice is still open.
    p.onNotice = [&p] {
        p.press.udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    };
    p.press.udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    // The nested press shows no second notice, no search runs, and the timers end switched on.
    QCOMPARE(p.log.count(kNotice), 1);
    QVERIFY(!p.log.contains("search"));
    QCOMPARE(p.log.last(), QStringLiteral("timers on"));
}

void TestHotKeyPress::aClosedNoticeCanComeAgain()
{
    Press p;
    p.msgBox = true;
    p.press.udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    // The flag is still set, but the first notice has closed, so the second press shows its own.
    p.press.udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    QCOMPARE(p.log.count(kNotice), 2);
}

void TestHotKeyPress::searchErrorsAreSwallowed()
{
    Press p;
    // The search throws; the press must catch it and still switch the timers back on.
    p.onSearch = [] {
        throw std::runtime_error("search failed");
    };
    p.press.udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    QCOMPARE(p.log, (QStringList{"timers off", "search", "timers on"}));
}

void TestHotKeyPress::pressInsideASearchLeavesTheTimersToTheOuterOne()
{
    // The search shows "End of file." and the key is pressed again meanwhile.
    Press p;
    p.onSearch = [&p] {
        p.msgBox = true;
        p.press.udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
        p.msgBox = false;
    };
    p.press.udmProcessHotKey(QStringLiteral("HOTKEY_SEARCH"));
    // The inner press logs timers off and the notice but no timers on; the outer press switches
    // them back on once, at the end.
    QCOMPARE(p.log, (QStringList{"timers off", "search", "timers off", kNotice, "timers on"}));
}

QTEST_GUILESS_MAIN(TestHotKeyPress)
#include "test_hot_key_press.moc"
