/*
 * Repeats a file step until it succeeds or the user's answer to the file-error box is anything but
 * retry.
 */
#include "ui/FileErrorRetry.h"

#include "errors/ErrorTexts.h"

namespace qv {

bool RetryFileStep(FileErrorBox& box, const std::function<FileResult()>& step,
                   FileErrorRequest request)
{
    for (;;) {
        const FileResult result = step();
        if (result.ok())
            return true;
        // The request is a copy, so the number set here never reaches the caller.
        request.errorNumber = errorNumberForErrno(result.errnoValue);
        if (box.ShowFileError(request) != FileErrorRetry)
            return false;
    }
}

} // namespace qv
