/*
 * Carries termination signals into the Qt event loop: the handler writes the signal number as one
 * byte to a nonblocking socket pair, and a QSocketNotifier on the read end runs deliver, which
 * drains the bytes and emits terminateRequested once per byte. The write end sits in a global
 * atomic because the handler can reach nothing else; only the instance that finds it unset
 * installs handlers, and its destructor restores the saved ones.
 */
#include "platform/TerminationSignals.h"

#include <QByteArray>
#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <sys/socket.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// What a signal handler may touch: the write end of the pair.
std::atomic<int> g_writeFd{-1};
struct sigaction g_previous[std::size(kSignals)];

extern "C" void onTerminationSignal(int signalNumber)
{
    // write may change errno, which the interrupted code could be reading.
    const int saved = errno;
    const int fd = g_writeFd.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signalNumber);
        [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

PosixTerminationSignals::PosixTerminationSignals(QObject* parent) : TerminationSignals(parent)
{
    if (g_writeFd.load() >= 0)
        return;
    int fds[2];
    // Nonblocking, so the handler never waits on a full socket and deliver's read loop stops once
    // it is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) != 0)
        return;
    m_readFd = fds[0];
    g_writeFd.store(fds[1]);
    m_notifier = new QSocketNotifier(m_readFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &PosixTerminationSignals::deliver);

    for (size_t i = 0; i < std::size(kSignals); ++i) {
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(kSignals[i], &action, &g_previous[i]);
    }
    m_installed = true;
}

PosixTerminationSignals::~PosixTerminationSignals()
{
    if (!m_installed)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    // The handlers read g_writeFd, so it is cleared before the descriptor closes.
    const int writeFd = g_writeFd.exchange(-1);
    delete m_notifier;
    ::close(writeFd);
    ::close(m_readFd);
}

void PosixTerminationSignals::deliver()
{
    QByteArray received;
    unsigned char bytes[64];
    for (;;) {
        const ssize_t n = ::read(m_readFd, bytes, sizeof bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        received.append(reinterpret_cast<const char*>(bytes), n);
    }
    // A receiver may end the program, and this object with it.
    const QPointer<PosixTerminationSignals> alive(this);
    for (const char byte : std::as_const(received)) {
        // The QPointer turns null if a receiver destroyed this object, stopping further emits.
        if (!alive)
            return;
        emit terminateRequested(static_cast<unsigned char>(byte));
    }
}

} // namespace qv
