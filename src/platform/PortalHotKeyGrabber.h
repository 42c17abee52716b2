#pragma once

#include "platform/HotKeyGrabber.h"

#include <QDBusConnection>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>

class QDBusMessage;

namespace qv {

// How the desktop lists one of the program's hot keys.
struct PortalShortcutName {
    QString id;          // stable name, such as "search-next"
    QString description; // shown to the user in the desktop's settings
};

// Hot keys through the desktop portal's global shortcuts, for Wayland
// sessions, where key grabs on the X root window see no key presses while a
// Wayland window has the focus. The portal takes a session and the list of
// shortcuts bound to it, each with a preferred trigger the desktop may offer
// the user or change. Every change of the list starts a fresh session, since
// portals need not accept a second binding on one session.
//
// The portal answers asynchronously: registration reports only whether the
// request could be made. A missing portal or a refused request leaves the
// key silent, as a key held by another program does on X11. Presses are
// taken only from the portal itself and only for the current session.
class PortalHotKeyGrabber : public QObject, public HotKeyGrabber {
    Q_OBJECT
public:
    // `names` gives the portal's names of the caller's ids; an id without one
    // is offered as "hotkey-<id>".
    PortalHotKeyGrabber(QDBusConnection bus, QHash<int, PortalShortcutName> names,
                        QObject* parent = nullptr);
    ~PortalHotKeyGrabber() override;

    bool registerHotKey(int id, int modifiers, int virtualKey) override;
    void unregisterHotKey(int id) override;
    void setHandler(Handler handler) override;

    // The session whose shortcuts are bound now; empty when there is none.
    QString sessionHandle() const { return m_session; }

private:
    enum class Step { CreateSession, BindShortcuts };
    struct PendingRequest {
        Step step;
        int generation;
    };

    void scheduleRestart();
    void restartSession();
    void closeSession(const QString& handle);
    void createSession();
    void bindShortcuts();
    QString nextToken();
    QString expectedRequestPath(const QString& token) const;
    void expectResponse(const QString& token, Step step);
    PortalShortcutName nameOf(int id) const;

private slots:
    void onResponse(const QDBusMessage& message);
    void onActivated(const QDBusMessage& message);
    void onSessionClosed(const QDBusMessage& message);

private:
    QDBusConnection m_bus;
    QHash<int, PortalShortcutName> m_names;
    QMap<int, QString> m_triggers;            // id -> trigger, for the registered ids
    QHash<QString, PendingRequest> m_pending; // request path -> what it answers
    QString m_session;
    int m_generation = 0; // counts sessions, so stale answers are recognised
    int m_tokens = 0;
    bool m_restartScheduled = false;
    Handler m_handler;
};

} // namespace qv
