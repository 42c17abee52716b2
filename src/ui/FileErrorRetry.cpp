#include "ui/FileErrorRetry.h"

#include "errors/ErrorTexts.h"
#include "ui/UserDialogs.h"

namespace qv {

PlainFileErrorBox::PlainFileErrorBox(UserDialogs& dialogs, const QString& appTitle)
    : m_dialogs(dialogs), m_appTitle(appTitle)
{
}

int PlainFileErrorBox::ShowFileError(const FileErrorRequest& request)
{
    const QString cr(QChar(13));
    const QString text = QStringLiteral("Error ") + QString::number(request.errorNumber) +
                         QStringLiteral(": ") + errorDescription(request.errorNumber) + cr + cr +
                         request.strActivity + cr + cr + QStringLiteral("File:    ") +
                         request.strPath;
    const int flags = request.booAllowCancel ? vbOKCancel : vbOKOnly;
    const int answer = m_dialogs.ShowMsgBox(
        text, flags, m_appTitle + QStringLiteral(" - ERROR - ") + request.strErrorTag);
    return answer == vbOK ? FileErrorRetry : FileErrorCancel;
}

bool RetryFileStep(FileErrorBox& box, const std::function<FileResult()>& step,
                   FileErrorRequest request)
{
    for (;;) {
        const FileResult result = step();
        if (result.ok())
            return true;
        request.errorNumber = errorNumberForErrno(result.errnoValue);
        if (box.ShowFileError(request) != FileErrorRetry)
            return false;
    }
}

} // namespace qv
