/*
 * The helper starts its own dbus-daemon in a temporary folder, reads the bus address from the
 * daemon's first output line, and connects to it under a unique connection name. ready() reports
 * whether that worked, and every other call assumes it did. startPortal() runs the fake portal
 * program with this bus address in its environment and the log path as its first argument. It then
 * waits until the portal's well-known name is registered. log() and waitForLog() read the file the
 * portal writes, and press() calls the fake's Activate method. Destruction stops the portal first,
 * then the connection, then the daemon.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// A session bus of the test's own, and on it, on demand, the fake portal.
class PrivateSessionBus {
public:
    PrivateSessionBus()
    {
        // --print-address=1 writes the address to standard output, where it is read below.
        // --nofork keeps the daemon as this child process so that kill() reaches it.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1"),
                        QStringLiteral("--address=unix:tmpdir=") + m_dir.path()});
        // On a timeout the constructor returns with `m_bus` unconnected, so ready() is false.
        if (!m_daemon.waitForStarted(5000) || !m_daemon.waitForReadyRead(5000))
            return;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // Qt keeps connections by name and connectToBus reuses an existing one, so each bus gets a
        // fresh name from the counter.
        m_connectionName = QStringLiteral("test-bus-%1").arg(++s_connections);
        m_bus = QDBusConnection::connectToBus(m_address, m_connectionName);
    }

    ~PrivateSessionBus()
    {
        // The portal is stopped while its bus still exists.
        stopPortal();
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }

    bool ready() const { return m_bus.isConnected(); }
    QDBusConnection bus() const { return m_bus; }
    QString logPath() const { return m_dir.filePath(QStringLiteral("portal.log")); }

    // Starts the fake portal and waits until it owns the portal's name.
    bool startPortal(const QStringList& options = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the portal at this private bus instead of the user's session bus.
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_portal.setProcessEnvironment(env);
        m_portal.setProcessChannelMode(QProcess::ForwardedChannels);
        // The program path comes from the QUORVEL_FAKE_PORTAL macro. Its log path is passed first,
        // ahead of any extra options.
        m_portal.start(QStringLiteral(QUORVEL_FAKE_PORTAL), QStringList{logPath()} + options);
        if (!m_portal.waitForStarted(5000))
            return false;
        // qWaitFor keeps the event loop running between polls. A failed name query gives false, so
        // polling continues until the 5000 ms limit.
        return QTest::qWaitFor(
            [this] {
                return m_bus.interface()
                    ->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"))
                    .value();
            },
            5000);
    }

    void stopPortal()
    {
        if (m_portal.state() == QProcess::NotRunning)
            return;
        m_portal.kill();
        m_portal.waitForFinished(5000);
    }

    QStringList log() const
    {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // SkipEmptyParts drops the empty piece after a trailing newline.
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until the log holds a line starting with `prefix`.
    bool waitForLog(const QString& prefix, int count = 1) const
    {
        // The log file is read again on every poll. With a `count` of 2, two separate lines
        // starting with `prefix` must be present.
        return QTest::qWaitFor(
            [&] {
                int found = 0;
                for (const QString& line : log())
                    found += line.startsWith(prefix) ? 1 : 0;
                return found >= count;
            },
            5000);
    }

    // Has the fake portal signal a press of the shortcut.
    void press(const QString& shortcut)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.portal.Desktop"),
            QStringLiteral("/org/freedesktop/portal/desktop"),
            QStringLiteral("org.quorvel.FakePortal"), QStringLiteral("Activate"));
        call << shortcut;
        // A blocking call whose reply is ignored, so a failed call goes unnoticed here.
        m_bus.call(call);
    }

private:
    static inline int s_connections = 0;
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QProcess m_portal;
    QString m_address;
    QString m_connectionName;
    // Starts unconnected, so ready() stays false if the daemon never printed an address.
    QDBusConnection m_bus{QString()};
};
