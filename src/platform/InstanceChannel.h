#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

namespace qv {

// A request from a second copy of the program to the running one.
struct InstanceCommand {
    enum class Kind {
        Show, // come forward: restore, raise and activate the main window
        Next, // what a press of the search hot key does, or a batch of presses
        Load, // load the data file `path`, as File > Load does
    };
    InstanceCommand() = default;
    explicit InstanceCommand(Kind k, QString p = {}) : kind(k), path(std::move(p)) {}
    // A batch of `n` Search Next presses, `ms` apart (the stored pause when
    // negative).
    static InstanceCommand nextBatch(int n, int ms = -1)
    {
        InstanceCommand command(Kind::Next);
        command.count = n;
        command.pauseMs = ms;
        return command;
    }

    Kind kind = Kind::Show;
    QString path;     // Load only: an absolute path
    int count = 0;    // Next only: presses of a batch; 0 for one hot-key press
    int pauseMs = -1; // Next with a count: the pause, or -1 for the stored one
    bool operator==(const InstanceCommand&) const = default;
};

// One command per message: a line of UTF-8 text ending in "\n". A batch is
// "next COUNT" or "next COUNT PAUSE_MS".
QByteArray EncodeInstanceCommand(const InstanceCommand& command);
// The command a line stands for (without its "\n"); nothing for a line that
// is malformed or names no known command.
std::optional<InstanceCommand> ParseInstanceCommand(const QByteArray& line);

// The longest message accepted, "\n" included; a longer one is dropped.
inline constexpr int kMaxInstanceMessage = 4096;
// The largest batch and pause a command may ask for.
inline constexpr int kMaxInstanceBatch = 100;
inline constexpr int kMaxInstancePauseMs = 60000;

// Keeps a second copy of the program from running beside the first, and
// carries the second copy's requests to it.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // True when no other copy runs: this copy then holds the claim until it
    // ends, and receives the commands others send.
    virtual bool acquire() = 0;
    // For a second copy: hands one command to the running copy and waits at
    // most `timeoutMs` for it to be taken. True when it was taken.
    virtual bool send(const InstanceCommand& command, int timeoutMs) = 0;

signals:
    // A well-formed command from another copy.
    void commandReceived(const qv::InstanceCommand& command);
};

// Opens the channel of one settings name: the platform's way to it, since
// the name is known only once start-up has found the program folder.
class InstanceChannels {
public:
    virtual ~InstanceChannels() = default;
    virtual std::unique_ptr<InstanceChannel> open(const QString& appName) = 0;
};

} // namespace qv
