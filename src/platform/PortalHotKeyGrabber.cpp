/*
 * Gives system-wide hot keys through the desktop portal's GlobalShortcuts interface over D-Bus.
 * registerHotKey and unregisterHotKey edit m_triggers and schedule one restart. restartSession
 * closes the old session and asks for a new one asynchronously. The portal's Response signal,
 * matched by request path in m_pending, delivers the session handle; bindShortcuts then sends
 * every trigger. Activated signals for that session map portal shortcut ids back to the caller's
 * ids for the handler. m_generation, raised on each restart, marks late answers to superseded
 * requests, whose sessions are closed rather than used.
 */
#include "platform/PortalHotKeyGrabber.h"

#include "platform/PortalShortcutList.h"
#include "platform/XdgShortcutTrigger.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

namespace qv {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");

// How long closing a session may hold up the caller: it is the one call made
// in step, so that the desktop frees the keys even when the program ends
// right after.
constexpr int kCloseTimeoutMs = 1000;

QString pathText(const QVariant& value)
{
    // A session handle may arrive as an object path or as a plain string.
    if (value.canConvert<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}

} // namespace

PortalHotKeyGrabber::PortalHotKeyGrabber(QDBusConnection bus, QHash<int, PortalShortcutName> names,
                                         QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_names(std::move(names))
{
    RegisterPortalShortcutTypes();
    // Without a bus no signal is connected, and registerHotKey refuses every key.
    if (!m_bus.isConnected())
        return;
    // Tied to the portal's name, so that only its owner is heard.
    m_bus.connect(kService, QString(), kRequest, QStringLiteral("Response"), this,
                  SLOT(onResponse(QDBusMessage)));
    m_bus.connect(kService, kPath, kShortcuts, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusMessage)));
    // Closed is heard for any path; onSessionClosed keeps only the current session's.
    m_bus.connect(kService, QString(), kSession, QStringLiteral("Closed"), this,
                  SLOT(onSessionClosed(QDBusMessage)));
}

PortalHotKeyGrabber::~PortalHotKeyGrabber()
{
    // Cleared first, so no press is delivered once destruction has begun.
    m_handler = nullptr;
    closeSession(m_session);
}

bool PortalHotKeyGrabber::registerHotKey(int id, int modifiers, int virtualKey)
{
    const std::optional<QString> trigger = xdgShortcutTrigger(modifiers, virtualKey);
    // A failed registration also gives up the id's earlier combination, as the interface promises.
    if (!trigger || !m_bus.isConnected()) {
        unregisterHotKey(id);
        return false;
    }
    m_triggers.insert(id, *trigger);
    // True means only that the key was accepted here. The portal may still refuse the binding, and
    // that is never reported.
    scheduleRestart();
    return true;
}

void PortalHotKeyGrabber::unregisterHotKey(int id)
{
    // An id that is not registered changes nothing.
    if (!m_triggers.remove(id))
        return;
    if (m_triggers.isEmpty()) {
        // Freed at once: the program may be about to end.
        ++m_generation;
        // The raised generation makes a CreateSession answer still on its way close its session.
        closeSession(m_session);
        m_session.clear();
        return;
    }
    scheduleRestart();
}

void PortalHotKeyGrabber::setHandler(Handler handler)
{
    m_handler = std::move(handler);
}

// Several changes in a row (release, then register again) make one new
// session.
void PortalHotKeyGrabber::scheduleRestart()
{
    // An unregister followed by a register in the same turn of the event loop leads to one
    // restart.
    if (m_restartScheduled)
        return;
    m_restartScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_restartScheduled = false;
        restartSession();
    });
}

void PortalHotKeyGrabber::restartSession()
{
    ++m_generation;
    closeSession(m_session);
    m_session.clear();
    // With no triggers left, no new session is made.
    if (!m_triggers.isEmpty())
        createSession();
}

void PortalHotKeyGrabber::closeSession(const QString& handle)
{
    if (handle.isEmpty() || !m_bus.isConnected())
        return;
    QDBusMessage close =
        QDBusMessage::createMethodCall(kService, handle, kSession, QStringLiteral("Close"));
    // This waits at most kCloseTimeoutMs, and the reply is ignored.
    m_bus.call(close, QDBus::Block, kCloseTimeoutMs);
}

QString PortalHotKeyGrabber::nextToken()
{
    // The counter gives each request a fresh token within this object.
    return QStringLiteral("quorvel%1").arg(++m_tokens);
}

// The portal makes the request object's path from the caller's unique bus
// name and the token; listening there before the call leaves no gap for an
// early answer.
QString PortalHotKeyGrabber::expectedRequestPath(const QString& token) const
{
    // For example, the unique name ":1.42" becomes "1_42", giving the path kPath +
    // "/request/1_42/" + token.
    QString sender = m_bus.baseService();
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return kPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

void PortalHotKeyGrabber::expectResponse(const QString& token, Step step)
{
    // The generation is recorded at the time of the call, so a later restart can spot a stale
    // answer.
    m_pending.insert(expectedRequestPath(token), PendingRequest{step, m_generation});
}

void PortalHotKeyGrabber::createSession()
{
    const QString token = nextToken();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kShortcuts,
                                                       QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token},
                        {QStringLiteral("session_handle_token"), token}};
    // The request is registered before the call is sent, so that onResponse cannot miss it.
    expectResponse(token, Step::CreateSession);

    // An older portal may answer on another path than the expected one.
    const QString expected = expectedRequestPath(token);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, expected](auto* w) {
        w->deleteLater();
        QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            // Removing the entry keeps failed calls from piling up in m_pending.
            m_pending.remove(expected); // no portal here: the key stays silent
            return;
        }
        const QString actual = reply.value().path();
        // The entry moves only while it is still waiting, so an answer already taken is not
        // revived.
        if (actual != expected && m_pending.contains(expected))
            m_pending.insert(actual, m_pending.take(expected));
    });
}

void PortalHotKeyGrabber::bindShortcuts()
{
    // Every trigger is sent each time, because each session starts empty.
    PortalShortcutList shortcuts;
    for (auto it = m_triggers.cbegin(); it != m_triggers.cend(); ++it) {
        const PortalShortcutName name = nameOf(it.key());
        shortcuts.append(PortalShortcut{
            name.id, QVariantMap{{QStringLiteral("description"), name.description},
                                 {QStringLiteral("preferred_trigger"), it.value()}}});
    }
    const QString token = nextToken();
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kShortcuts,
                                                       QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts)
         << QString() << QVariantMap{{QStringLiteral("handle_token"), token}};
    expectResponse(token, Step::BindShortcuts);
    // The reply is ignored. The Response only clears its pending entry, since onResponse acts on
    // CreateSession alone.
    m_bus.asyncCall(call);
}

PortalShortcutName PortalHotKeyGrabber::nameOf(int id) const
{
    if (auto it = m_names.constFind(id); it != m_names.cend())
        return *it;
    // For example, id 7 without a given name becomes "hotkey-7" with an empty description.
    return PortalShortcutName{QStringLiteral("hotkey-%1").arg(id), QString()};
}

void PortalHotKeyGrabber::onResponse(const QDBusMessage& message)
{
    // Responses to requests this object did not make, or already handled, are ignored.
    const auto found = m_pending.constFind(message.path());
    if (found == m_pending.cend())
        return;
    const PendingRequest request = *found;
    m_pending.erase(found);

    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2)
        return;
    const uint response = arguments.at(0).toUInt();
    const QVariantMap results = PortalResults(arguments.at(1));
    // A response code other than 0 means the request was refused or cancelled.
    if (request.step != Step::CreateSession || response != 0)
        return; // a refused binding, like a held key, is not reported
    const QString session = pathText(results.value(QStringLiteral("session_handle")));
    if (session.isEmpty())
        return;
    // Answers from an older generation arrive after the keys have changed.
    if (request.generation != m_generation) {
        closeSession(session); // the keys changed while it was being made
        return;
    }
    m_session = session;
    bindShortcuts();
}

void PortalHotKeyGrabber::onActivated(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2 || m_session.isEmpty())
        return;
    // Presses belonging to any other session, including an earlier one of ours, are dropped.
    if (pathText(arguments.at(0)) != m_session)
        return;
    const QString shortcut = arguments.at(1).toString();
    for (auto it = m_triggers.cbegin(); it != m_triggers.cend(); ++it) {
        if (nameOf(it.key()).id == shortcut) {
            if (m_handler)
                m_handler(it.key());
            return;
        }
    }
}

void PortalHotKeyGrabber::onSessionClosed(const QDBusMessage& message)
{
    // Once the portal closes the session, the keys stay silent until the next restart makes a new
    // one.
    if (!m_session.isEmpty() && message.path() == m_session)
        m_session.clear();
}

} // namespace qv
