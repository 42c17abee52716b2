/*
 * Decides how a file failure is presented to the user. A number in the retryable set produces a
 * box with a solution and Retry/Cancel wording. Any other number produces the pieces of a fatal
 * report instead. IsFileErrorNumber, FileErrorSolution and PlanFileError use the same eight
 * numbers.
 */
#include "errors/FileErrorTexts.h"

#include "errors/ErrorTexts.h"

namespace qv {

namespace {

// Paragraph separator used between every section of the box text.
const QString kTwoLines = QStringLiteral("\r\r");

} // namespace

// These eight numbers are exactly the ones FileErrorSolution has a text for, so a known number
// never gets an empty solution.
bool IsFileErrorNumber(int number)
{
    switch (number) {
    case 55:
    case 57:
    case 61:
    case 67:
    case 68:
    case 70:
    case 71:
    case 75:
        return true;
    default:
        return false;
    }
}

QString FileErrorSolution(int number, const QString& appName)
{
    switch (number) {
    case 55:
        return QStringLiteral("If this file is open by another application, close it.  If you are "
                              "on a network ensure you are the only one using this file.");
    case 57:
        return QStringLiteral("If you are using a portable drive, check power to the device and "
                              "any cables connecting it to your computer.");
    case 61:
        return QStringLiteral("Move or delete some files to free space on your disk.");
    case 67:
        return QStringLiteral("1.) More files open in memory than the operating system permits - "
                              "close files that are open by other applications.   ") +
               QStringLiteral("2.) More files in the root directory than the operating system "
                              "permits - move files from the root directory  (then reinstall ") +
               appName + QStringLiteral(" in a subdirectory after it has been closed).");
    case 68:
        return QStringLiteral("If you are using a portable drive, check power to the device and "
                              "any cables connecting it to your computer.  If you are on a "
                              "network check your connection to the network.");
    case 70:
        return QStringLiteral("Check if the file or disk is write-protected or locked.  If you are "
                              "on a network ensure you are the only one using this file.");
    case 71:
        return QStringLiteral("Put a disk in the drive or close the drive door.");
    case 75:
        return QStringLiteral("The file is read-only.  If this file is open by another "
                              "application, close it.  If you are on a network ensure you are "
                              "the only one using this file.");
    default:
        return QString();
    }
}

FileErrorPlan PlanFileError(const FileErrorRequest& request, const QString& appName)
{
    const int number = request.errorNumber;
    const bool known = IsFileErrorNumber(number);
    // For 61 the heading reads "The following error has occured:    Disk full". An unknown number
    // shows its bare description.
    const QString heading =
        known ? QStringLiteral("The following error has occured:    ") + errorDescription(number)
              : errorDescription(number);

    FileErrorPlan plan;
    plan.message = heading;
    // The activity paragraph is omitted when no activity is given, but the File paragraph is
    // always added.
    if (!request.strActivity.isEmpty())
        plan.message += kTwoLines + request.strActivity;
    plan.message += kTwoLines + QStringLiteral("File:    ") + request.strPath;

    // The fatal plan returns early, before any solution or persistence text is added.
    if (!known) {
        plan.fatal = true;
        // A request tag of "Save" becomes "F2/Save".
        plan.fatalTag = QStringLiteral("F2/") + request.strErrorTag;
        // The activity is bracketed even when it is empty; for 53 with activity "opening" this
        // gives "File not found    (opening)".
        plan.fatalDescription =
            errorDescription(number) + QStringLiteral("    (") + request.strActivity + u')';
        plan.fatalLocals = QStringLiteral("strPathFile = ") + request.strPath;
        return plan;
    }

    plan.message +=
        kTwoLines + QStringLiteral("Possible solution:    ") + FileErrorSolution(number, appName);
    // flags records whether the box offers Cancel, 1 when it does and 0 when it does not, matching
    // the wording chosen for each branch.
    if (request.booAllowCancel) {
        plan.message +=
            kTwoLines + QStringLiteral("This message will persist until the problem is corrected "
                                       "or until the Cancel button is pressed.");
        plan.flags = 1;
    } else {
        // Without Cancel the user learns how to end the program from outside.
        plan.message += kTwoLines +
                        QStringLiteral("This message will persist until the problem is "
                                       "corrected.  If the problem cannot be corrected ") +
                        appName +
                        QStringLiteral(" can be closed from the Task Manager by selecting ") +
                        appName +
                        QStringLiteral(" and pressing the 'End Task' button.  NOTE: THIS MAY "
                                       "RESULT IN A CORRUPT FILE OR DATA BEING LOST");
        plan.flags = 0;
    }
    return plan;
}

} // namespace qv
