/*
 * Checks HotKeys, which keeps a table of hot-key descriptions with ids counted from 1. It
 * registers them on a grabber and installs the handler that turns a grabbed id back into a
 * description. Keys wires it to a FakeHotKeyGrabber, which logs each register, unregister and
 * handler change, and to options that hold the search key's on flag and combination. The tests pin
 * the order of calls: the handler is set before keys are registered and removed only after they
 * are released. They also check that Set rebuilds the table from the search key, and that startUp,
 * applyOption, shutDown and destruction leave table and grabber matching the option.
 */
#include "fakes/FakeHotKeyGrabber.h"
#include "options/HotKeys.h"

#include <QTest>

using namespace qv;

namespace {

// A cleared table is not empty: it holds this single marker entry.
const QStringList kCleared{"ARRAY_IS_CLEARED"};

// The hot keys on a fake grabber, recording the descriptions pressed.
struct Keys {
    FakeHotKeyGrabber grabber;
    clsOptions options;
    QStringList pressed;
    // Declared after the grabber and options it takes, so they exist when it is built; each
    // delivered description is appended to pressed.
    HotKeys keys{grabber, options, [this](const QString& d) {
                     pressed << d;
                 }};

    // Defaults: the search key off, modifiers 2 and key 116, which the option lists show as Ctrl
    // and F5.
    Keys(bool on = false, int modifiers = 2, int key = 116)
    {
        options.booHotKeySearch = on;
        options.intHotKeyModSearch = modifiers;
        options.intHotKeyKeySearch = key;
    }
    // The state reached by start-up, with the log emptied.
    void started()
    {
        keys.startUp();
        // Emptying the log leaves only the calls made by what the test does next.
        grabber.log.clear();
    }
};

} // namespace

class TestHotKeys : public QObject {
    Q_OBJECT

private slots:
    void startsCleared();
    void setRegistersTheSearchKeyWhateverTheOption();
    void removeReleasesEveryIdAndClears();
    void removeTwiceDoesNothingTheSecondTime();
    void setAgainStartsCountingFromOne();
    void pressesArriveOnlyWhileTheDeliveryIsInstalled();
    void pressesWithoutAKeyOfTheTableAreDropped_data();
    void pressesWithoutAKeyOfTheTableAreDropped();
    void startUp_data();
    void startUp();
    void applyOption_data();
    void applyOption();
    void changedCombinationTakesEffectAtOnce();
    void keyHeldElsewhereFailsSilently();
    void shutDown_data();
    void shutDown();
    void destructionLeavesTheGrabberClean();
};

void TestHotKeys::startsCleared()
{
    Keys k;
    // A new HotKeys starts with the marker table, a count of 0, no handler installed and no
    // grabber calls.
    QCOMPARE(k.keys.HotKeyTable(), kCleared);
    QCOMPARE(k.keys.gintHotKeyCount(), 0);
    QVERIFY(!k.keys.gbooSubclassed());
    QVERIFY(k.grabber.log.isEmpty());
}

void TestHotKeys::setRegistersTheSearchKeyWhateverTheOption()
{
    Keys k(false, 4, 120);
    // Set registers the search key even with the option off, using the combination from the
    // options.
    k.keys.ManageHotKeys(HotKeyMode::Set);
    QCOMPARE(k.keys.HotKeyTable(), QStringList{"HOTKEY_SEARCH"});
    QCOMPARE(k.keys.gintHotKeyCount(), 1);
    // Log lines read register, id, modifiers, key.
    QCOMPARE(k.grabber.log, QStringList{"register 1 4 120"});
}

void TestHotKeys::removeReleasesEveryIdAndClears()
{
    Keys k;
    k.keys.AddHotKey("FIRST", 1, 65);
    k.keys.AddHotKey("SECOND", 2, 66);
    // AddHotKey gives ids in order, 1 then 2.
    QCOMPARE(k.keys.HotKeyTable(), (QStringList{"FIRST", "SECOND"}));
    k.grabber.log.clear();
    k.keys.ManageHotKeys(HotKeyMode::Remove);
    // Remove releases ids in ascending order before clearing.
    QCOMPARE(k.grabber.log, (QStringList{"unregister 1", "unregister 2"}));
    QCOMPARE(k.keys.HotKeyTable(), kCleared);
    QVERIFY(k.grabber.registered.isEmpty());
}

void TestHotKeys::removeTwiceDoesNothingTheSecondTime()
{
    Keys k;
    k.keys.ManageHotKeys(HotKeyMode::Set);
    k.keys.ManageHotKeys(HotKeyMode::Remove);
    k.grabber.log.clear();
    // A second Remove finds the marker table and makes no grabber call.
    k.keys.ManageHotKeys(HotKeyMode::Remove);
    QVERIFY(k.grabber.log.isEmpty());
    QCOMPARE(k.keys.HotKeyTable(), kCleared);
}

void TestHotKeys::setAgainStartsCountingFromOne()
{
    Keys k;
    k.keys.AddHotKey("FIRST", 1, 65);
    k.keys.AddHotKey("SECOND", 2, 66);
    // Set replaces the earlier entries: the table holds only the search key, again as id 1.
    k.keys.ManageHotKeys(HotKeyMode::Set);
    QCOMPARE(k.keys.gintHotKeyCount(), 1);
    QCOMPARE(k.keys.HotKeyTable(), QStringList{"HOTKEY_SEARCH"});
    QCOMPARE(k.grabber.registered.value(1), qMakePair(2, 116));
}

void TestHotKeys::pressesArriveOnlyWhileTheDeliveryIsInstalled()
{
    Keys k;
    k.keys.ManageHotKeys(HotKeyMode::Set);
    // The grabber reports whether a press was delivered; with the key registered but no handler,
    // it is not.
    QVERIFY(!k.grabber.press(2, 116)); // registered, but nobody listens yet
    k.keys.SubclassMainWindow(HotKeyMode::Set);
    QVERIFY(k.keys.gbooSubclassed());
    QVERIFY(k.grabber.press(2, 116));
    QCOMPARE(k.pressed, QStringList{"HOTKEY_SEARCH"});
    k.keys.SubclassMainWindow(HotKeyMode::Remove);
    QVERIFY(!k.keys.gbooSubclassed());
    QVERIFY(!k.grabber.press(2, 116));
    QCOMPARE(k.pressed.size(), 1);
}

void TestHotKeys::pressesWithoutAKeyOfTheTableAreDropped_data()
{
    // Id 0, an id past the one entry, a negative id, and id 1 against the cleared marker table all
    // deliver nothing.
    QTest::addColumn<bool>("set");
    QTest::addColumn<int>("id");
    QTest::newRow("id 0") << true << 0;
    QTest::newRow("id past the table") << true << 2;
    QTest::newRow("negative id") << true << -1;
    QTest::newRow("the cleared table's marker") << false << 1;
}

void TestHotKeys::pressesWithoutAKeyOfTheTableAreDropped()
{
    QFETCH(bool, set);
    QFETCH(int, id);
    Keys k;
    k.keys.SubclassMainWindow(HotKeyMode::Set);
    if (set)
        k.keys.ManageHotKeys(HotKeyMode::Set);
    // Calls the installed handler directly with the id, bypassing the key combination.
    k.grabber.handler(id);
    QVERIFY(k.pressed.isEmpty());
}

void TestHotKeys::startUp_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("calls");
    // With the option on, start-up installs the handler before registering the key; with it off
    // nothing happens and no handler is installed.
    QTest::newRow("on: delivery before the key")
        << true << QStringList{"handler set", "register 1 2 116"};
    QTest::newRow("off: nothing") << false << QStringList{};
}

void TestHotKeys::startUp()
{
    QFETCH(bool, on);
    QFETCH(QStringList, calls);
    Keys k(on);
    k.keys.startUp();
    QCOMPARE(k.grabber.log, calls);
    QCOMPARE(k.keys.gbooSubclassed(), on);
}

void TestHotKeys::applyOption_data()
{
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("table");
    QTest::newRow("off to on") << false << true << QStringList{"handler set", "register 1 2 116"}
                               << QStringList{"HOTKEY_SEARCH"};
    QTest::newRow("on to on: released, then registered again, delivery kept")
        << true << true << QStringList{"unregister 1", "register 1 2 116"}
        << QStringList{"HOTKEY_SEARCH"};
    QTest::newRow("on to off: released before the delivery goes")
        << true << false << QStringList{"unregister 1", "handler removed"} << kCleared;
    QTest::newRow("off to off") << false << false << QStringList{} << kCleared;
}

void TestHotKeys::applyOption()
{
    QFETCH(bool, before);
    QFETCH(bool, after);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, table);
    Keys k(before);
    // Start-up runs as the earlier option leaves it, and only the calls applyOption makes are
    // logged.
    k.started();
    k.options.booHotKeySearch = after;
    k.keys.applyOption();
    QCOMPARE(k.grabber.log, calls);
    QCOMPARE(k.keys.HotKeyTable(), table);
    // The handler ends installed exactly when the option ends on.
    QCOMPARE(k.keys.gbooSubclassed(), after);
}

void TestHotKeys::changedCombinationTakesEffectAtOnce()
{
    // Starts with modifiers 8 and key 83, S in the key list.
    Keys k(true, 8, 83);
    k.started();
    k.options.intHotKeyModSearch = 0;
    k.options.intHotKeyKeySearch = 120;
    k.keys.applyOption();
    // The old combination no longer reaches the handler, and the new one, no modifier with 120,
    // does.
    QVERIFY(!k.grabber.press(8, 83));
    QVERIFY(k.grabber.press(0, 120));
    QCOMPARE(k.pressed, QStringList{"HOTKEY_SEARCH"});
}

void TestHotKeys::keyHeldElsewhereFailsSilently()
{
    Keys k(true);
    // The fake grabber refuses this combination as held elsewhere.
    k.grabber.heldElsewhere << qMakePair(2, 116);
    k.keys.startUp();
    // The refused key still takes its place in the table without any error, and presses on it
    // deliver nothing.
    QCOMPARE(k.keys.HotKeyTable(), QStringList{"HOTKEY_SEARCH"});
    QVERIFY(!k.grabber.press(2, 116));
    // Released as any other key: nothing is left behind.
    k.options.booHotKeySearch = false;
    k.keys.applyOption();
    // Switching off releases it like any other key and removes the handler.
    QCOMPARE(k.keys.HotKeyTable(), kCleared);
    QVERIFY(!k.keys.gbooSubclassed());
}

void TestHotKeys::shutDown_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("on: keys released, then the delivery")
        << true << QStringList{"unregister 1", "handler removed"};
    QTest::newRow("off: nothing") << false << QStringList{};
}

void TestHotKeys::shutDown()
{
    QFETCH(bool, on);
    QFETCH(QStringList, calls);
    Keys k(on);
    k.started();
    // shutDown releases keys before removing the handler, and leaves the table cleared either way.
    k.keys.shutDown();
    QCOMPARE(k.grabber.log, calls);
    QCOMPARE(k.keys.HotKeyTable(), kCleared);
    QVERIFY(!k.keys.gbooSubclassed());
}

void TestHotKeys::destructionLeavesTheGrabberClean()
{
    FakeHotKeyGrabber grabber;
    clsOptions options;
    options.booHotKeySearch = true;
    {
        // An empty delivery function is accepted; startUp registers the key and installs the
        // handler.
        HotKeys keys(grabber, options, {});
        keys.startUp();
    }
    // Leaving the scope releases every key and clears the grabber's handler.
    QVERIFY(grabber.registered.isEmpty());
    QVERIFY(!grabber.handler);
}

QTEST_GUILESS_MAIN(TestHotKeys)
#include "test_hot_keys.moc"
