/*
 * Turns the words after the program's name into one CommandLineRequest and supplies the --help
 * text. ParseCommandLine hands "--next" followed by more words to nextBatch, and otherwise accepts
 * only a single word. Every shape it does not know, including an empty list, a nonnumeric or
 * out-of-range count, or a malformed "--pause", returns the default request, whose kind is Start.
 */
#include "app/CommandLine.h"

#include <cmath>

namespace qv {

namespace {

// "--next N [--pause SECONDS]": a batch of 1 to 100 presses, 0 to 60 seconds
// apart; anything else is no request.
CommandLineRequest nextBatch(const QStringList& arguments)
{
    CommandLineRequest request{CommandLineRequest::Kind::Next, {}};
    bool ok = false;
    // value(1) gives an empty string when there is no second word, and toInt then fails.
    request.count = arguments.value(1).toInt(&ok);
    if (!ok || request.count < 1 || request.count > 100)
        return {};
    if (arguments.size() == 2)
        return request;
    if (arguments.size() != 4 || arguments[2] != QLatin1String("--pause"))
        return {};
    const double seconds = arguments[3].toDouble(&ok);
    // Written as a negated range so that a NaN, which fails both comparisons, is rejected too.
    if (!ok || !(seconds >= 0.0 && seconds <= 60.0))
        return {};
    // Rounded to the nearest millisecond: "1.5" gives 1500, "0.0004" gives 0.
    request.pauseMs = int(std::lround(seconds * 1000.0));
    return request;
}

} // namespace

CommandLineRequest ParseCommandLine(const QStringList& arguments)
{
    using Kind = CommandLineRequest::Kind;
    // A lone "--next" has size 1 and falls through to the single-word hot-key request with count
    // 0.
    if (arguments.value(0) == QLatin1String("--next") && arguments.size() > 1)
        return nextBatch(arguments);
    if (arguments.size() != 1)
        return {};
    const QString& word = arguments.first();
    if (word == QLatin1String("--help") || word == QLatin1String("-h"))
        return {Kind::Help, {}};
    if (word == QLatin1String("--next"))
        return {Kind::Next, {}};
    if (word == QLatin1String("--show"))
        return {Kind::Show, {}};
    // Any other word not starting with "-" is taken as a file path as given; an unknown option
    // such as "-x" gives Start.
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
                                                       "  %1 --next N [--pause SECONDS]\n"
                                                       "                 open the next N records "
                                                       "(1 to 100) in the running copy,\n"
                                                       "                 SECONDS (0 to 60) apart; "
                                                       "the stored pause by default\n"
                                                       "  %1 --show     bring the running copy "
                                                       "forward\n"
                                                       "  %1 --help     show this list\n")
                                            .arg(exeName);
}

} // namespace qv
