#pragma once

#include "errors/FileErrorTexts.h"
#include "platform/FileLayer.h"

#include <QString>

#include <functional>

namespace qv {

// Explains a file failure and asks whether to try again.
class FileErrorBox {
public:
    virtual ~FileErrorBox() = default;
    virtual int ShowFileError(const FileErrorRequest& request) = 0;
};

// Runs a file step until it succeeds or the user gives up; each failure is
// put before the user with its error number. True when the step succeeded.
bool RetryFileStep(FileErrorBox& box, const std::function<FileResult()>& step,
                   FileErrorRequest request);

} // namespace qv
