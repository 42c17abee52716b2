#include "app/CommandLine.h"

namespace qv {

CommandLineRequest ParseCommandLine(const QStringList& arguments)
{
    using Kind = CommandLineRequest::Kind;
    if (arguments.size() != 1)
        return {};
    const QString& word = arguments.first();
    if (word == QLatin1String("--help") || word == QLatin1String("-h"))
        return {Kind::Help, {}};
    if (word == QLatin1String("--next"))
        return {Kind::Next, {}};
    if (word == QLatin1String("--show"))
        return {Kind::Show, {}};
    if (!word.isEmpty() && !word.startsWith(u'-'))
        return {Kind::Load, word};
    return {};
}

QString CommandLineHelpText(const QString& exeName)
{
    return QStringLiteral("Usage:\n") + QStringLiteral("  %1            start the program\n"
                                                       "  %1 FILE       load FILE in the running "
                                                       "copy, or start with it\n"
                                                       "  %1 --next     search the next record "
                                                       "in the running copy, as the hot key does\n"
                                                       "  %1 --show     bring the running copy "
                                                       "forward\n"
                                                       "  %1 --help     show this list\n")
                                            .arg(exeName);
}

} // namespace qv
