#include "platform/InstanceChannel.h"

#include <QStringDecoder>

namespace qv {

QByteArray EncodeInstanceCommand(const InstanceCommand& command)
{
    switch (command.kind) {
    case InstanceCommand::Kind::Show:
        break;
    }
    return QByteArrayLiteral("show\n");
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
        return InstanceCommand{InstanceCommand::Kind::Show};
    return std::nullopt;
}

} // namespace qv
