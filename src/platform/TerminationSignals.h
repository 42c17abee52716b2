#pragma once

#include <QObject>

class QSocketNotifier;

namespace qv {

// Requests from outside the program to end it (a logout, `kill`, Ctrl+C in
// the terminal it was started from), delivered in the event loop. Tests emit
// the signal on an instance of this class itself.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // The program should close as the user closing its window would.
    void terminateRequested(int signalNumber);
};

// SIGTERM, SIGINT and SIGHUP, passed from their handlers through a socket
// pair into the event loop. One instance at a time owns the handlers; the
// previous handlers come back when it is destroyed.
class PosixTerminationSignals : public TerminationSignals {
    Q_OBJECT
public:
    explicit PosixTerminationSignals(QObject* parent = nullptr);
    ~PosixTerminationSignals() override;

    // False when another instance already owns the handlers, or the socket
    // pair could not be made.
    bool installed() const { return m_installed; }

private:
    void deliver();

    bool m_installed = false;
    int m_readFd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace qv
