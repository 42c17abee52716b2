#include "platform/LocalInstanceChannel.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace qv {

namespace {

// Connections served at the same time. A newcomer beyond them pushes out the
// oldest: clients that connect and then hang must not shut out the copy that
// has a command to send right now.
constexpr int kMaxConnections = 8;
const QByteArray kTaken = QByteArrayLiteral("ok\n");

QString safePart(const QString& text, int maxLength)
{
    QString out;
    for (const QChar c : text.left(maxLength)) {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                           (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'_';
        out += plain ? c : QChar(u'_');
    }
    return out;
}

} // namespace

QString CurrentUserName()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    const QString fromEnvironment = qEnvironmentVariable("USER");
    return fromEnvironment.isEmpty() ? QString::number(::getuid()) : fromEnvironment;
}

QString InstanceBaseName(const QString& userName, const QString& appName)
{
    // Short enough that the socket's path stays within the 107 bytes a local
    // socket address holds, even in the /tmp fallback of the runtime folder.
    const QByteArray full = userName.toUtf8() + '\0' + appName.toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(full, QCryptographicHash::Sha1).toHex().left(8));
    return safePart(userName, 16) + u'-' + safePart(appName, 32) + u'-' + hash;
}

LocalInstanceChannel::LocalInstanceChannel(const QString& folder, const QString& userName,
                                           const QString& appName, QObject* parent)
    : InstanceChannel(parent),
      m_lockPath(QDir(folder).filePath(InstanceBaseName(userName, appName) + ".lock")),
      m_socketPath(QDir(folder).filePath(InstanceBaseName(userName, appName) + ".socket")),
      m_lock(m_lockPath)
{
    // The claim lasts as long as the program runs; only a dead holder's
    // lock is stale.
    m_lock.setStaleLockTime(0);
}

LocalInstanceChannel::~LocalInstanceChannel()
{
    if (m_server)
        m_server->close(); // removes the socket file before the lock goes
}

std::unique_ptr<LocalInstanceChannel> LocalInstanceChannel::forCurrentUser(const QString& appName)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return std::make_unique<LocalInstanceChannel>(folder, CurrentUserName(), appName);
}

bool LocalInstanceChannel::listening() const
{
    return m_server && m_server->isListening();
}

bool LocalInstanceChannel::acquire()
{
    if (m_lock.isLocked())
        return true;
    QDir().mkpath(QFileInfo(m_lockPath).absolutePath());
    // A lock whose holder has died is removed by tryLock itself.
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return false;
        // The folder cannot hold a lock: better two copies than none.
        qWarning("Cannot create the single-instance lock %s", qPrintable(m_lockPath));
        return true;
    }

    // Holding the lock, any socket there is a dead copy's.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &LocalInstanceChannel::acceptConnections);
    if (!m_server->listen(m_socketPath))
        qWarning("Cannot listen on %s: %s", qPrintable(m_socketPath),
                 qPrintable(m_server->errorString()));
    return true;
}

void LocalInstanceChannel::acceptConnections()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_pending.size() >= kMaxConnections && !m_arrivals.isEmpty())
            drop(m_arrivals.constFirst());
        m_pending.insert(socket, QByteArray());
        m_arrivals.append(socket);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { drop(socket); });
        QTimer::singleShot(m_idleTimeoutMs, socket, [this, socket] { drop(socket); });
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LocalInstanceChannel::readFrom(QLocalSocket* socket)
{
    QPointer<QLocalSocket> alive(socket);
    while (alive && m_pending.contains(socket)) {
        QByteArray& buffer = m_pending[socket];
        buffer += socket->read(kMaxInstanceMessage + 1 - buffer.size());
        const qsizetype end = buffer.indexOf('\n');
        if (end < 0) {
            if (buffer.size() >= kMaxInstanceMessage)
                drop(socket); // too long to be a command
            return;
        }
        const QByteArray line = buffer.left(end);
        buffer.remove(0, end + 1);
        const std::optional<InstanceCommand> command = ParseInstanceCommand(line);
        if (!command) {
            drop(socket);
            return;
        }
        socket->write(kTaken);
        socket->flush();
        // Handled from the event loop, not inside the socket's signal: a
        // handler that opens a modal box runs a nested loop in which the
        // socket can disconnect and be deleted under Qt's own frames.
        QMetaObject::invokeMethod(
            this, [this, taken = *command] { emit commandReceived(taken); }, Qt::QueuedConnection);
    }
}

void LocalInstanceChannel::drop(QLocalSocket* socket)
{
    if (!m_pending.remove(socket))
        return;
    m_arrivals.removeOne(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

bool LocalInstanceChannel::send(const InstanceCommand& command, int timeoutMs)
{
    if (listening())
        return false; // this copy is the running one
    QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(EncodeInstanceCommand(command));
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())) && socket.bytesToWrite() > 0)
        return false;
    QByteArray reply;
    while (!reply.contains('\n') && reply.size() < kTaken.size()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime())))
            return false;
        reply += socket.readAll();
    }
    socket.disconnectFromServer();
    return reply.startsWith(kTaken);
}

} // namespace qv
