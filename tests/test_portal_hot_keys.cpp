// Hot keys through the desktop portal, against a fake portal on a private
// session bus.
#include "options/HotKeys.h"
#include "options/Options.h"
#include "platform/PortalHotKeyGrabber.h"
#include "platform/XdgShortcutTrigger.h"
#include "portal/PrivateSessionBus.h"

#include <QTest>

using namespace qv;

namespace {

// This table maps hot-key ids to a portal shortcut name and description. It holds only the Search
// key, so presses under any other shortcut name belong to nothing. These strings also appear in
// the BindShortcuts log line.
const QHash<int, PortalShortcutName> kNames{
    {HotKeys::kSearchKeyId,
     {QStringLiteral("search-next"), QStringLiteral("Search / Search Next")}}};

// These are the codes for Ctrl+F5, as the triggers rows show (2 is CTRL, 116 is F5).
constexpr int kCtrl = 2;
constexpr int kF5 = 116;

// The grabber on a private bus, with the presses it delivers.
struct PortalFixture {
    PrivateSessionBus bus;
    std::unique_ptr<PortalHotKeyGrabber> grabber;
    QList<int> presses;

    // If no bus is ready, or the portal does not start, grabber stays null and ready() is false.
    // Passing withPortal as false leaves a bus with no portal, for the silent cases.
    explicit PortalFixture(const QStringList& portalOptions = {}, bool withPortal = true)
    {
        if (!bus.ready())
            return;
        if (withPortal && !bus.startPortal(portalOptions))
            return;
        grabber = std::make_unique<PortalHotKeyGrabber>(bus.bus(), kNames);
        // Each delivered id is appended, so tests can compare the count and the order of presses.
        grabber->setHandler([this](int id) { presses << id; });
    }
    bool ready() const { return grabber != nullptr; }

    // Waits until the grabber holds a bound session.
    bool waitBound(int binds = 1) { return bus.waitForLog(QStringLiteral("BindShortcuts"), binds); }

    // Registers Ctrl+F5 as the Search key and waits until its session is bound.
    bool bindSearchKey()
    {
        grabber->registerHotKey(HotKeys::kSearchKeyId, kCtrl, kF5);
        // The log entry alone is not enough, because the grabber learns its handle later. The
        // session handle is also polled for up to 5000 ms.
        return waitBound() &&
               QTest::qWaitFor([this] { return !grabber->sessionHandle().isEmpty(); }, 5000);
    }
};

} // namespace

class TestPortalHotKeys : public QObject {
    Q_OBJECT
private slots:
    void triggers_data();
    void triggers();

    void bindsTheSearchKeyWithItsTrigger();
    void pressRunsTheHandler();
    void pressesOfOtherSessionsOrSendersAreIgnored();
    void registeringAgainStartsAFreshSession();
    void releasingClosesTheSession();
    void optionsApplyRebindsAndShutdownCloses();
    void codesWithoutATriggerAreRefused();
    void silentWithoutAPortal();
    void silentWhenThePortalRefuses();
    void endingTheGrabberClosesTheSession();
};

// The rows show the modifier bits: 1 ALT, 2 CTRL, 4 SHIFT, 8 LOGO. They are written in the order
// CTRL, ALT, SHIFT, LOGO, so 15 gives all four and 5 gives ALT+SHIFT. Letters come out lower case,
// and keypad codes such as 105 come out as KP_ names. A key or modifier with no mapping, such as
// 200, 16 or -1, yields no trigger.
void TestPortalHotKeys::triggers_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("ctrl f5") << 2 << 116 << "CTRL+F5";
    QTest::newRow("no modifier f12") << 0 << 123 << "F12";
    QTest::newRow("all modifiers, in order") << 15 << 65 << "CTRL+ALT+SHIFT+LOGO+a";
    QTest::newRow("alt shift letter z") << 5 << 90 << "ALT+SHIFT+z";
    QTest::newRow("digit") << 1 << 48 << "ALT+0";
    QTest::newRow("keypad digit") << 2 << 105 << "CTRL+KP_9";
    QTest::newRow("keypad operators") << 8 << 107 << "LOGO+KP_Add";
    QTest::newRow("keypad decimal") << 0 << 110 << "KP_Decimal";
    QTest::newRow("print") << 2 << 44 << "CTRL+Print";
    QTest::newRow("pause") << 0 << 19 << "Pause";
    QTest::newRow("insert") << 4 << 45 << "SHIFT+Insert";
    QTest::newRow("delete") << 2 << 46 << "CTRL+Delete";
    QTest::newRow("arrows") << 2 << 40 << "CTRL+Down";
    QTest::newRow("up") << 2 << 38 << "CTRL+Up";
    QTest::newRow("unknown key") << 2 << 200 << "";
    QTest::newRow("unknown modifier bit") << 16 << 116 << "";
    QTest::newRow("negative modifier") << -1 << 116 << "";
}

void TestPortalHotKeys::triggers()
{
    QFETCH(int, modifiers);
    QFETCH(int, key);
    QFETCH(QString, trigger);
    // value_or turns a missing trigger into an empty string, so refused combinations match the
    // empty trigger column.
    QCOMPARE(xdgShortcutTrigger(modifiers, key).value_or(QString()), trigger);
}

void TestPortalHotKeys::bindsTheSearchKeyWithItsTrigger()
{
    PortalFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.grabber->registerHotKey(HotKeys::kSearchKeyId, kCtrl, kF5));
    QVERIFY(f.waitBound());
    const QStringList log = f.bus.log();
    // Exactly two portal calls happen, CreateSession and then BindShortcuts. The session path is
    // the second word of the first entry.
    QCOMPARE(log.size(), 2);
    QVERIFY(log[0].startsWith(QStringLiteral("CreateSession ")));
    const QString session = log[0].section(QLatin1Char(' '), 1);
    QCOMPARE(
        log[1],
        QStringLiteral("BindShortcuts %1 search-next CTRL+F5 Search / Search Next").arg(session));
    // The handle is polled with QTRY because the grabber learns it only after the reply arrives.
    QTRY_COMPARE(f.grabber->sessionHandle(), session);
}

void TestPortalHotKeys::pressRunsTheHandler()
{
    PortalFixture f;
    QVERIFY(f.ready());
    f.grabber->registerHotKey(HotKeys::kSearchKeyId, kCtrl, kF5);
    QVERIFY(f.waitBound());
    f.bus.press(QStringLiteral("search-next"));
    QTRY_COMPARE(f.presses, QList<int>{HotKeys::kSearchKeyId});
    f.bus.press(QStringLiteral("search-next"));
    QTRY_COMPARE(f.presses.size(), 2);
    // A shortcut the program did not bind is nobody's.
    f.bus.press(QStringLiteral("something-else"));
    // A fixed wait is used here, since the check is that nothing arrives.
    QTest::qWait(100);
    QCOMPARE(f.presses.size(), 2);
}

void TestPortalHotKeys::pressesOfOtherSessionsOrSendersAreIgnored()
{
    PortalFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.bindSearchKey());

    // Another program on the bus claims to be the portal: it is not heard.
    QDBusMessage forged = QDBusMessage::createSignal(
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.GlobalShortcuts"), QStringLiteral("Activated"));
    // The forged signal carries the real session handle and a bound shortcut name, so only its
    // sender sets it apart from a genuine activation.
    forged << QVariant::fromValue(QDBusObjectPath(f.grabber->sessionHandle()))
           << QStringLiteral("search-next") << qulonglong(0) << QVariantMap();
    QVERIFY(f.bus.bus().send(forged));
    QTest::qWait(200);
    QVERIFY(f.presses.isEmpty());
}

void TestPortalHotKeys::registeringAgainStartsAFreshSession()
{
    PortalFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.bindSearchKey());
    const QString first = f.grabber->sessionHandle();

    // Registering Alt+F6 (1, 117) while bound closes the old session, then creates and binds a new
    // one.
    f.grabber->registerHotKey(HotKeys::kSearchKeyId, 1, 117);
    QVERIFY(f.waitBound(2));
    const QStringList log = f.bus.log();
    // The log now reads CreateSession, BindShortcuts, Close of the first session, CreateSession,
    // BindShortcuts.
    QCOMPARE(log.size(), 5);
    QCOMPARE(log[2], QStringLiteral("Close ") + first);
    QVERIFY(log[3].startsWith(QStringLiteral("CreateSession ")));
    QVERIFY(log[4].endsWith(QStringLiteral(" search-next ALT+F6 Search / Search Next")));

    // Only the new session's presses count.
    f.bus.press(QStringLiteral("search-next"));
    // One press gives one delivery: the closed first session adds no second one.
    QTRY_COMPARE(f.presses.size(), 1);
}

void TestPortalHotKeys::releasingClosesTheSession()
{
    PortalFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.bindSearchKey());
    const QString session = f.grabber->sessionHandle();

    f.grabber->unregisterHotKey(HotKeys::kSearchKeyId);
    // Closed in step, before the call returns.
    QCOMPARE(f.bus.log().last(), QStringLiteral("Close ") + session);
    QVERIFY(f.grabber->sessionHandle().isEmpty());
    f.bus.press(QStringLiteral("search-next"));
    // The fake portal logs that it had no session to activate. Waiting for that entry shows the
    // press was handled before presses is checked.
    QVERIFY(f.bus.waitForLog(QStringLiteral("Activate without a session")));
    QVERIFY(f.presses.isEmpty());
}

// The program's own hot-key table on the portal: Options > Apply releases and
// registers again, shutdown releases.
void TestPortalHotKeys::optionsApplyRebindsAndShutdownCloses()
{
    PortalFixture f;
    QVERIFY(f.ready());
    // HotKeys links the options to the grabber. startUp registers what the options hold,
    // applyOption registers again after they change, and shutDown releases. The callback receives
    // the key's name.
    clsOptions options;
    options.booHotKeySearch = true;
    options.intHotKeyModSearch = kCtrl;
    options.intHotKeyKeySearch = kF5;
    QStringList processed;
    HotKeys keys(*f.grabber, options, [&](const QString& d) { processed << d; });
    keys.startUp();
    QVERIFY(f.waitBound());
    f.bus.press(QStringLiteral("search-next"));
    QTRY_COMPARE(processed, QStringList{QLatin1String(HotKeys::kSearchKey)});

    // Shift+F9 (4, 120) takes the place of Ctrl+F5, and the new binding shows in the log.
    options.intHotKeyModSearch = 4;
    options.intHotKeyKeySearch = 120;
    keys.applyOption();
    QVERIFY(f.waitBound(2));
    QVERIFY(
        f.bus.log().last().endsWith(QStringLiteral(" search-next SHIFT+F9 Search / Search Next")));
    QTRY_VERIFY(!f.grabber->sessionHandle().isEmpty());
    f.bus.press(QStringLiteral("search-next"));
    QTRY_COMPARE(processed.size(), 2);

    // With the option off, applyOption closes the session, and later presses are dropped.
    options.booHotKeySearch = false;
    keys.applyOption();
    QVERIFY(f.bus.log().last().startsWith(QStringLiteral("Close ")));
    f.bus.press(QStringLiteral("search-next"));
    QTest::qWait(100);
    QCOMPARE(processed.size(), 2);

    // Turning the option back on binds a third time before shutDown closes the session.
    options.booHotKeySearch = true;
    keys.applyOption();
    QVERIFY(f.waitBound(3));
    QTRY_VERIFY(!f.grabber->sessionHandle().isEmpty());
    keys.shutDown();
    QVERIFY(f.bus.log().last().startsWith(QStringLiteral("Close ")));
}

void TestPortalHotKeys::codesWithoutATriggerAreRefused()
{
    PortalFixture f;
    QVERIFY(f.ready());
    // Key 200 and modifier bit 32 have no trigger. Registering fails at once, and the portal is
    // never called.
    QVERIFY(!f.grabber->registerHotKey(HotKeys::kSearchKeyId, kCtrl, 200));
    QVERIFY(!f.grabber->registerHotKey(HotKeys::kSearchKeyId, 32, kF5));
    QTest::qWait(100);
    QVERIFY(f.bus.log().isEmpty());
}

void TestPortalHotKeys::silentWithoutAPortal()
{
    // With no portal on the bus, registering still reports success, but no session ever forms.
    // Releasing afterwards delivers nothing.
    PortalFixture f({}, false);
    QVERIFY(f.ready());
    QVERIFY(f.grabber->registerHotKey(HotKeys::kSearchKeyId, kCtrl, kF5));
    QTest::qWait(200);
    QVERIFY(f.grabber->sessionHandle().isEmpty());
    f.grabber->unregisterHotKey(HotKeys::kSearchKeyId);
    QVERIFY(f.presses.isEmpty());
}

void TestPortalHotKeys::silentWhenThePortalRefuses()
{
    // With "--refuse" the fake portal declines. No session handle appears, the log stays empty,
    // and presses go nowhere.
    PortalFixture f({QStringLiteral("--refuse")});
    QVERIFY(f.ready());
    QVERIFY(f.grabber->registerHotKey(HotKeys::kSearchKeyId, kCtrl, kF5));
    QTest::qWait(200);
    QVERIFY(f.grabber->sessionHandle().isEmpty());
    QVERIFY(f.bus.log().isEmpty());
    f.bus.press(QStringLiteral("search-next"));
    QTest::qWait(100);
    QVERIFY(f.presses.isEmpty());
}

void TestPortalHotKeys::endingTheGrabberClosesTheSession()
{
    PortalFixture f;
    QVERIFY(f.ready());
    QVERIFY(f.bindSearchKey());
    const QString session = f.grabber->sessionHandle();
    // Destroying the grabber must close its session, and the Close shows as the last log entry.
    f.grabber.reset();
    QCOMPARE(f.bus.log().last(), QStringLiteral("Close ") + session);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPortalHotKeys)
#include "test_portal_hot_keys.moc"
