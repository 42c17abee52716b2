#pragma once

#include "platform/FileLayer.h"

#include <QString>

#include <functional>

namespace qv {

class UserDialogs;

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

// Explains a file failure and asks whether to try again.
class FileErrorBox {
public:
    virtual ~FileErrorBox() = default;
    virtual int ShowFileError(const FileErrorRequest& request) = 0;
};

// The error, the file and the choice to retry, in a plain message box.
class PlainFileErrorBox : public FileErrorBox {
public:
    // `appTitle` is read at each box: start-up sets it after this is made.
    PlainFileErrorBox(UserDialogs& dialogs, const QString& appTitle);
    int ShowFileError(const FileErrorRequest& request) override;

private:
    UserDialogs& m_dialogs;
    const QString& m_appTitle;
};

// Runs a file step until it succeeds or the user gives up; each failure is
// put before the user with its error number. True when the step succeeded.
bool RetryFileStep(FileErrorBox& box, const std::function<FileResult()>& step,
                   FileErrorRequest request);

} // namespace qv
