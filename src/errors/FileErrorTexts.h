#pragma once

#include <QString>

namespace qv {

// A file failure to put before the user, with the choice to retry.
struct FileErrorRequest {
    QString strErrorTag;
    int errorNumber = 0;
    QString strPath;
    QString strActivity;
    bool booAllowCancel = true;
    bool booEndOnCancel = false;
};

// Answers of the file-error box.
enum FileErrorAnswer { FileErrorRetry = 1, FileErrorCancel = 2 };

// Whether the user can do something about a failure of this number; every
// other number is fatal.
bool IsFileErrorNumber(int number);

// The possible solution for one of those numbers; empty for any other.
QString FileErrorSolution(int number, const QString& appName);

// What the file-error routine does with a request: either a box to show, or
// a fatal report to make instead.
struct FileErrorPlan {
    bool fatal = false;
    // The box (also built on the fatal path, where it is never shown).
    QString message;
    int flags = 0;
    // The fatal report.
    QString fatalTag;
    QString fatalDescription;
    QString fatalLocals;
};

FileErrorPlan PlanFileError(const FileErrorRequest& request, const QString& appName);

} // namespace qv
