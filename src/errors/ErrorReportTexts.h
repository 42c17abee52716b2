#pragma once

#include <QString>

namespace qv {

// "ZARN ERROR <number> - <description>"; the description is the error
// catalogue's.
QString ErrorNumberLine(int number);

// The message of a report the program survives.
QString NonFatalErrorText(const QString& appName, const QString& tag, int number);

// A report that ends the program: what the user reads and the log's problem
// line. Number 0 means the caller has no error number.
struct FatalErrorTexts {
    QString message;
    QString problem;
};
FatalErrorTexts FatalErrorReportTexts(const QString& appName, const QString& tag, int number,
                                      const QString& descForLog, const QString& userMessage);

// The title of both kinds of report.
QString ErrorBoxTitle(const QString& appTitle);

} // namespace qv
