/*
 * Holds the fixed user-facing texts for format failures and file failures. It also holds the
 * mapping from errno values to the program's error numbers, whose descriptions come from
 * errorDescription.
 */
#include "errors/ErrorTexts.h"

#include <cerrno>

namespace qv {

QString formatErrorMessage()
{
    return QStringLiteral(
        "This file is not in proper CSV data format.  The load has been canceled.");
}

QString formatErrorMessage(FormatRule rule)
{
    // Every rule other than UTF-16-without-mark falls back to the general format message.
    if (rule != FormatRule::Utf16WithoutMark)
        return formatErrorMessage();
    return QStringLiteral(
        "This file looks like Unicode (UTF-16) text saved without its byte-order mark.  "
        "Save it again as UTF-8, or as Unicode text with the mark.  "
        "The load has been canceled.");
}

QString formatErrorDetail(const ScanResult& result)
{
    switch (result.rule) {
    case FormatRule::None:
        return QString();
    case FormatRule::OddQuoteCount:
        return QStringLiteral("the file holds an odd number of quotes");
    case FormatRule::BinaryData:
        return QStringLiteral("the file holds NUL bytes (binary data)");
    case FormatRule::Utf16WithoutMark:
        return QStringLiteral(
            "the file holds NUL bytes as UTF-16 text does (UTF-16 without a byte-order mark?)");
    case FormatRule::TooLarge:
        return QStringLiteral("the file is too large (4 GiB or more)");
    case FormatRule::TextBeforeQuote:
    case FormatRule::TextAfterQuote:
    case FormatRule::UnclosedQuote:
        // These three rules are positional, so they leave the switch and produce a record and line
        // location below. Every other rule has already returned.
        break;
    }
    QString rule;
    if (result.rule == FormatRule::TextBeforeQuote)
        rule = QStringLiteral("text before an opening quote");
    else if (result.rule == FormatRule::TextAfterQuote)
        rule = QStringLiteral("text after a closing quote");
    else
        rule = QStringLiteral("a quoted value that is never closed");
    return QStringLiteral("record %1, line %2: %3").arg(result.record).arg(result.line).arg(rule);
}

int errorNumberForErrno(int err)
{
    // Several errno values share one program number; for example, ENOSPC and EDQUOT both become
    // 61, "Disk full".
    switch (err) {
    case EBUSY:
    case ETXTBSY:
        return 55;
    case EIO:
        return 57;
    case ENOSPC:
    case EDQUOT:
        return 61;
    case EMFILE:
    case ENFILE:
        return 67;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return 68;
    case EACCES:
    case EPERM:
        return 70;
    case EROFS:
        return 75;
    // Number 53 is not among the numbers IsFileErrorNumber accepts, so a missing file planned
    // through PlanFileError takes the fatal path.
    case ENOENT:
        return 53;
    default:
        // Any errno not listed here becomes 51, "Internal error".
        return 51;
    }
}

QString errorDescription(int number)
{
    switch (number) {
    case 7:
        return QStringLiteral("Out of memory");
    case 51:
        return QStringLiteral("Internal error");
    case 53:
        return QStringLiteral("File not found");
    case 55:
        return QStringLiteral("File already open");
    case 57:
        return QStringLiteral("Device I/O error");
    case 61:
        return QStringLiteral("Disk full");
    case 67:
        return QStringLiteral("Too many files");
    case 68:
        return QStringLiteral("Device unavailable");
    case 70:
        return QStringLiteral("Permission denied");
    case 71:
        return QStringLiteral("Disk not ready");
    case 75:
        return QStringLiteral("Path/File access error");
    default:
        // Any number without a case here, including 0, gets this generic description.
        return QStringLiteral("Application-defined or object-defined error");
    }
}

QString fileErrorActivity(const QString& activity)
{
    return QStringLiteral("This error has occured while:    ") + activity;
}

} // namespace qv
