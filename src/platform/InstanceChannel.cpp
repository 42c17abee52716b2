#include "platform/InstanceChannel.h"

#include <QStringDecoder>

namespace qv {

QByteArray EncodeInstanceCommand(const InstanceCommand& command)
{
    switch (command.kind) {
    case InstanceCommand::Kind::Show:
        return QByteArrayLiteral("show\n");
    case InstanceCommand::Kind::Next:
        return QByteArrayLiteral("next\n");
    case InstanceCommand::Kind::Load:
        break;
    }
    return QByteArrayLiteral("load ") + command.path.toUtf8() + '\n';
}

std::optional<InstanceCommand> ParseInstanceCommand(const QByteArray& line)
{
    if (line.isEmpty() || line.size() >= kMaxInstanceMessage)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(line);
    if (utf8.hasError())
        return std::nullopt;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;

    // A command word, then (for commands that take one) one space and an
    // argument.
    const qsizetype space = text.indexOf(u' ');
    const QString word = space < 0 ? text : text.left(space);
    const bool hasArgument = space >= 0;
    if (word == QLatin1String("show") && !hasArgument)
        return InstanceCommand(InstanceCommand::Kind::Show);
    if (word == QLatin1String("next") && !hasArgument)
        return InstanceCommand(InstanceCommand::Kind::Next);
    if (word == QLatin1String("load") && hasArgument) {
        // Only an absolute path: the sender's working folder is not ours.
        const QString path = text.mid(space + 1);
        if (path.startsWith(u'/'))
            return InstanceCommand(InstanceCommand::Kind::Load, path);
    }
    return std::nullopt;
}

} // namespace qv
