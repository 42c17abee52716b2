// A stand-in for the desktop portal's global shortcuts, for tests on a
// private session bus. It owns the portal's name, answers CreateSession,
// BindShortcuts and Session.Close as a portal does, and writes each call to
// the log file named on its command line, one line each:
//   CreateSession <session>
//   BindShortcuts <session> <id> <preferred trigger> <description>
//   Close <session>
// A test presses a shortcut by calling org.quorvel.FakePortal.Activate(s id)
// on /org/freedesktop/portal/desktop: the portal then signals Activated for
// the newest open session. With --refuse every request is answered with
// "cancelled".
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {

// The well-known name this process takes on the bus; main asks for it only after the object at
// kPath is registered, so clients that see the name can already reach the object.
const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kShortcuts = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString kSession = QStringLiteral("org.freedesktop.portal.Session");
const QString kControl = QStringLiteral("org.quorvel.FakePortal");

// One instance serves the portal path and every session path it registers. Each incoming call
// reaches handleMessage and is routed by interface and member, so the same object answers both
// GlobalShortcuts calls and Session.Close.
class FakePortal : public QDBusVirtualObject {
public:
    FakePortal(QDBusConnection bus, QString logPath, bool refuse)
        : m_bus(std::move(bus)), m_logPath(std::move(logPath)), m_refuse(refuse)
    {
    }

    // Returns no introspection data, so callers must already know the interfaces and signatures
    // they use.
    QString introspect(const QString&) const override { return {}; }

    // Returns true for every message, so Qt never adds its own reply. Calls that match no pair,
    // including those sent without an interface name, get an UnknownMethod error instead.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override
    {
        const QString member = message.member();
        if (message.interface() == kShortcuts && member == QLatin1String("CreateSession"))
            createSession(message);
        else if (message.interface() == kShortcuts && member == QLatin1String("BindShortcuts"))
            bindShortcuts(message);
        else if (message.interface() == kSession && member == QLatin1String("Close"))
            closeSession(message);
        else if (message.interface() == kControl && member == QLatin1String("Activate"))
            activate(message);
        else
            m_bus.send(message.createErrorReply(QDBusError::UnknownMethod, member));
        return true;
    }

private:
    // Turns the caller's unique name into the path element that portal request and session paths
    // use: ":1.42" loses its leading colon and its dots become underscores, giving "1_42".
    static QString senderPart(const QDBusMessage& message)
    {
        QString sender = message.service();
        sender.remove(0, 1);
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        return sender;
    }

    // Options may arrive still marshalled as a QDBusArgument, which qdbus_cast unpacks into a map;
    // anything else falls back to QVariant::toMap.
    static QVariantMap vardict(const QVariant& value)
    {
        if (value.canConvert<QDBusArgument>())
            return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
        return value.toMap();
    }

    // Opens, appends one line and closes on each call, so every line is in the file once the
    // handler returns. If the file cannot be opened, the line is dropped without a word.
    void log(const QString& line)
    {
        QFile file(m_logPath);
        if (file.open(QIODevice::Append)) {
            file.write(line.toUtf8() + '\n');
            file.close();
        }
    }

    // Answers the call with its request's handle, then, as a portal does,
    // signals the outcome on the request object.
    void respond(const QDBusMessage& call, const QString& token, const QVariantMap& results)
    {
        // For a call from ":1.42" with handle_token "t1" this is
        // /org/freedesktop/portal/desktop/request/1_42/t1, the path a client predicts from its
        // token.
        const QString request =
            kPath + QStringLiteral("/request/") + senderPart(call) + QLatin1Char('/') + token;
        m_bus.send(call.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        // A Response code of 0 means success and 1 means the user cancelled.
        const uint response = m_refuse ? 1 : 0;
        const QString peer = call.service();
        // The Response signal is deferred by 10 ms so that the reply carrying the handle goes out
        // first. The lambda captures copies, so it does not depend on the call message.
        QTimer::singleShot(10, [bus = m_bus, peer, request, response, results]() mutable {
            QDBusMessage signal = QDBusMessage::createTargetedSignal(
                peer, request, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"));
            // A refusal carries an empty results map, so no session_handle leaks out for a session
            // that was never created.
            signal << response << (response == 0 ? results : QVariantMap());
            bus.send(signal);
        });
    }

    void createSession(const QDBusMessage& call)
    {
        // Argument 0 is the a{sv} options. A missing token reads as an empty string, leaving a
        // path that ends in a slash.
        const QVariantMap options = vardict(call.arguments().value(0));
        const QString token = options.value(QStringLiteral("handle_token")).toString();
        const QString session = kPath + QStringLiteral("/session/") + senderPart(call) +
                                QLatin1Char('/') +
                                options.value(QStringLiteral("session_handle_token")).toString();
        if (!m_refuse) {
            // Sessions are appended in creation order, so the last entry is always the newest for
            // activate.
            m_sessions.append({session, call.service()});
            // Registering this object at the session path is what routes that session's Close
            // calls to closeSession.
            m_bus.registerVirtualObject(session, this);
            log(QStringLiteral("CreateSession ") + session);
        }
        respond(call, token, {{QStringLiteral("session_handle"), session}});
    }

    void bindShortcuts(const QDBusMessage& call)
    {
        const QList<QVariant> arguments = call.arguments();
        // Argument 0 is the session handle, argument 1 the a(sa{sv}) shortcut list and argument 3
        // the options; argument 2 is not read.
        const QString session = arguments.value(0).value<QDBusObjectPath>().path();
        const QDBusArgument list = arguments.value(1).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString id;
            QVariantMap properties;
            list.beginStructure();
            list >> id >> properties;
            list.endStructure();
            // Missing properties leave empty fields, so the line still has four space-separated
            // places after the keyword.
            log(QStringLiteral("BindShortcuts %1 %2 %3 %4")
                    .arg(session, id,
                         properties.value(QStringLiteral("preferred_trigger")).toString(),
                         properties.value(QStringLiteral("description")).toString()));
        }
        list.endArray();
        const QVariantMap options = vardict(arguments.value(3));
        // Answers with no results. Bound ids are kept only in the log, so Activate accepts any id.
        respond(call, options.value(QStringLiteral("handle_token")).toString(), {});
    }

    void closeSession(const QDBusMessage& call)
    {
        // Logs the path even when no open session has it.
        log(QStringLiteral("Close ") + call.path());
        // Removes every entry with this path; the i-- keeps the index on the element that shifts
        // into the removed slot.
        for (int i = 0; i < m_sessions.size(); ++i)
            if (m_sessions[i].path == call.path())
                m_sessions.removeAt(i--);
        m_bus.unregisterObject(call.path());
        m_bus.send(call.createReply());
    }

    void activate(const QDBusMessage& call)
    {
        // The call is still answered below, so a test's Activate does not fail when no session is
        // open.
        if (m_sessions.isEmpty()) {
            log(QStringLiteral("Activate without a session"));
        } else {
            const OpenSession& newest = m_sessions.last();
            // The signal goes only to the session's owner, from the portal path, with the session
            // handle, the shortcut id, a zero timestamp and empty options.
            QDBusMessage signal = QDBusMessage::createTargetedSignal(
                newest.owner, kPath, kShortcuts, QStringLiteral("Activated"));
            signal << QVariant::fromValue(QDBusObjectPath(newest.path))
                   << call.arguments().value(0).toString() << qulonglong(0) << QVariantMap();
            m_bus.send(signal);
        }
        m_bus.send(call.createReply());
    }

    // One entry per accepted CreateSession; owner is the caller's unique name and becomes the
    // target of Activated.
    struct OpenSession {
        QString path;
        QString owner;
    };

    QDBusConnection m_bus;
    QString m_logPath;
    bool m_refuse;
    QList<OpenSession> m_sessions;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Argument 1 is the log path; --refuse is looked for anywhere in the argument list.
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: fake_portal LOG [--refuse]\n");
        return 2;
    }
    // Uses whichever session bus the environment names, which for tests is their private bus.
    QDBusConnection bus = QDBusConnection::sessionBus();
    FakePortal portal(bus, arguments.at(1), arguments.contains(QStringLiteral("--refuse")));
    // The || stops early, so the name is not requested if the object cannot be registered. Failing
    // to take the name, for instance because another process holds it, exits with status 1.
    if (!bus.registerVirtualObject(kPath, &portal) || !bus.registerService(kService)) {
        std::fprintf(stderr, "fake_portal: cannot take the portal's name\n");
        return 1;
    }
    // Serves calls until the process is killed; nothing here ends the loop.
    return app.exec();
}
