/*
 * Assembles the texts of error reports from the error catalogue's descriptions, the program name
 * and a caller's tag. Lines within a message are separated by CR characters.
 */
#include "errors/ErrorReportTexts.h"

#include "errors/ErrorTexts.h"

namespace qv {

QString ErrorNumberLine(int number)
{
    return QStringLiteral("ZARN ERROR ") + QString::number(number) + QStringLiteral(" - ") +
           errorDescription(number);
}

QString NonFatalErrorText(const QString& appName, const QString& tag, int number)
{
    // For number 53 and tag "X1" this gives "ZARN ERROR 53 - File not found", a blank line, then
    // "<app> Error #X1".
    return ErrorNumberLine(number) + QStringLiteral("\r\r") + appName + QStringLiteral(" Error #") +
           tag;
}

FatalErrorTexts FatalErrorReportTexts(const QString& appName, const QString& tag, int number,
                                      const QString& descForLog, const QString& userMessage)
{
    // With number 0 the first line is empty, so the message starts with "\r\r" and the problem
    // text starts with " -- ".
    const QString first = number != 0 ? ErrorNumberLine(number) : QString();
    FatalErrorTexts texts;
    texts.message = first + QStringLiteral("\r\r") + appName + QStringLiteral(" Error #") + tag +
                    u'\r' + userMessage;
    texts.problem = first + QStringLiteral(" -- ") + descForLog;
    return texts;
}

QString ErrorBoxTitle(const QString& appTitle)
{
    return appTitle + QStringLiteral(" - ERROR");
}

} // namespace qv
