#pragma once

#include "platform/InstanceChannel.h"

#include <QHash>
#include <QLockFile>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace qv {

// One copy per user and settings name: a lock file held for the process's
// life, and a local socket, private to the user, on which the running copy
// listens. A lock or socket that a crashed copy left behind is taken over.
class LocalInstanceChannel : public InstanceChannel {
    Q_OBJECT
public:
    // `folder`: where the lock and the socket live (the user's runtime
    // folder); `userName` and `appName` make their names.
    LocalInstanceChannel(const QString& folder, const QString& userName, const QString& appName,
                         QObject* parent = nullptr);
    ~LocalInstanceChannel() override;

    // In the user's runtime folder, named after the login name and `appName`.
    static std::unique_ptr<LocalInstanceChannel> forCurrentUser(const QString& appName);

    bool acquire() override;
    bool send(const InstanceCommand& command, int timeoutMs) override;

    QString lockPath() const { return m_lockPath; }
    QString socketPath() const { return m_socketPath; }
    bool listening() const;
    // How long a connection may stay open without sending a whole message.
    void setIdleTimeout(int ms) { m_idleTimeoutMs = ms; }

private:
    void acceptConnections();
    void readFrom(QLocalSocket* socket);
    void drop(QLocalSocket* socket);

    QString m_lockPath;
    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer* m_server = nullptr;
    QHash<QLocalSocket*, QByteArray> m_pending;
    QList<QLocalSocket*> m_arrivals; // the pending connections, oldest first
    int m_idleTimeoutMs = 5000;
};

// The login name of the user running the program.
QString CurrentUserName();

// A name made of the user's and the program's names that fits a socket path:
// letters, digits, ".", "-" and "_" only, shortened, with a hash of the full
// names so that different names never meet.
QString InstanceBaseName(const QString& userName, const QString& appName);

// Local channels in the user's runtime folder.
class LocalInstanceChannels : public InstanceChannels {
public:
    std::unique_ptr<InstanceChannel> open(const QString& appName) override
    {
        return LocalInstanceChannel::forCurrentUser(appName);
    }
};

} // namespace qv
