#pragma once

#include "platform/FileLayer.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace qv {

// The program state a log record notes beside the error.
struct ErrorLogState {
    bool activated = false;  // the main window's first activation handled
    bool menuVisible = true; // the menu bar is shown
    int lastAnswer = 0;      // button code of the last question answered
};

// "-- Mon 03/09/2026 14:05:09 --", with English weekday names so that logs
// read the same on every desktop.
QString ErrorLogDateLine(const QDateTime& when);

// One record: ten lines, each ending in CR LF, as UTF-8. `appPath` is the
// program folder (with its trailing "/").
QByteArray ErrorLogRecord(const QDateTime& when, const QString& code, const QString& problem,
                          const QString& locals, const QString& appPath,
                          const ErrorLogState& state);

// Appends one record to the log in one flushed write. A log that cannot be
// written (a folder of that name, no permission, a full disk) is left as it
// is: the result is only for tests, callers show nothing.
FileResult WriteErrorLog(FileLayer& files, const QString& logPath, const QByteArray& record);

// "Error.log" in the program folder.
QString ErrorLogPath(const QString& appPath);

} // namespace qv
