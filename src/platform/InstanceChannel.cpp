/*
 * Turns instance commands into one-line UTF-8 messages and back. EncodeInstanceCommand writes
 * "show", "next" (bare, with a count, or with a count and a pause) or "load" with a path.
 * ParseInstanceCommand first rejects empty or overlong lines, malformed UTF-8 and control
 * characters, then matches the command word. A "next" argument goes to parseNextBatch, which
 * checks the count and the pause through plainNumber. Each accepted line stands for exactly one
 * command, and encoding that command gives the line back.
 */
#include "platform/InstanceChannel.h"

#include <QStringDecoder>

namespace qv {

namespace {

// Plain decimal digits (no sign, no blanks, no leading zero: a number has
// one way to be written) for a number in [min, max].
std::optional<int> plainNumber(const QString& text, int min, int max)
{
    // Six digits at most keeps toInt within int. "0" passes, but "007" fails.
    if (text.isEmpty() || text.size() > 6 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const int value = text.toInt();
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<InstanceCommand> parseNextBatch(const QString& arguments)
{
    // Splitting on single spaces turns a doubled or trailing space into an empty word. For
    // example, "5 " gives "5" and "", and plainNumber then refuses the empty word.
    const QStringList words = arguments.split(u' ');
    if (words.size() > 2)
        return std::nullopt;
    const std::optional<int> count = plainNumber(words[0], 1, kMaxInstanceBatch);
    if (!count)
        return std::nullopt;
    if (words.size() == 1)
        return InstanceCommand::nextBatch(*count);
    const std::optional<int> pause = plainNumber(words[1], 0, kMaxInstancePauseMs);
    if (!pause)
        return std::nullopt;
    return InstanceCommand::nextBatch(*count, *pause);
}

} // namespace

QByteArray EncodeInstanceCommand(const InstanceCommand& command)
{
    switch (command.kind) {
    case InstanceCommand::Kind::Show:
        return QByteArrayLiteral("show\n");
    case InstanceCommand::Kind::Next:
        // A count of 0 or less stands for one hot-key press, so it is written as a bare "next".
        if (command.count <= 0)
            return QByteArrayLiteral("next\n");
        if (command.pauseMs < 0)
            return "next " + QByteArray::number(command.count) + '\n';
        return "next " + QByteArray::number(command.count) + ' ' +
               QByteArray::number(command.pauseMs) + '\n';
    case InstanceCommand::Kind::Load:
        break;
    }
    // Load leaves the switch to reach this line. The path is written as given, so a relative one
    // would be refused by the parser.
    return QByteArrayLiteral("load ") + command.path.toUtf8() + '\n';
}

std::optional<InstanceCommand> ParseInstanceCommand(const QByteArray& line)
{
    // The line comes without its "\n". A 4095-byte line plus "\n" makes 4096 and passes; a
    // 4096-byte line does not.
    if (line.isEmpty() || line.size() >= kMaxInstanceMessage)
        return std::nullopt;
    // Stateless decoding makes hasError report any malformed byte sequence in this one line.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    if (utf8.hasError())
        return std::nullopt;
    // Tab and DEL are refused too, so a line never carries a second command or hidden text.
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;

    // A command word, then (for commands that take one) one space and an
    // argument.
    const qsizetype space = text.indexOf(u' ');
    // "show " has an empty argument, which still counts as one. Such a line is refused, while
    // "next " reaches parseNextBatch and fails there.
    const QString word = space < 0 ? text : text.left(space);
    const bool hasArgument = space >= 0;
    if (word == QLatin1String("show") && !hasArgument)
        return InstanceCommand(InstanceCommand::Kind::Show);
    if (word == QLatin1String("next"))
        return hasArgument ? parseNextBatch(text.mid(space + 1))
                           : InstanceCommand(InstanceCommand::Kind::Next);
    if (word == QLatin1String("load") && hasArgument) {
        // Only an absolute path: the sender's working folder is not ours.
        const QString path = text.mid(space + 1);
        // "load" alone, or "load" with a relative path, falls through to nothing.
        if (path.startsWith(u'/'))
            return InstanceCommand(InstanceCommand::Kind::Load, path);
    }
    return std::nullopt;
}

} // namespace qv
