#pragma once

#include "errors/ErrorLog.h"
#include "errors/FileErrorTexts.h"
#include "errors/UnexpectedFailure.h"
#include "platform/Clock.h"
#include "platform/FileLayer.h"
#include "ui/FileErrorRetry.h"

#include <QString>

#include <functional>

namespace qv {

// What the reports say about the program; read afresh for every report, so
// that it may be set up before start-up has found the program folder.
struct ErrorReportFacts {
    QString appName;     // "Quorvel"
    QString appTitle;    // " Quorvel", the title of every box
    QString appPath;     // the program folder, with its trailing "/"; holds Error.log
    ErrorLogState state; // what a log record notes
};

// How a report ends the program: the main window's unload without saving,
// then the end of the process (which returns only in tests).
struct ProgramEnding {
    std::function<void()> unloadWithoutSaving;
    std::function<void(int exitCode)> endProcess;
};

// The program's error reports: a message it survives, a fatal report that
// is logged and ends the program, and the file-error box with its retry.
class ErrorReports : public FileErrorBox {
public:
    // The message box service: text, button flags, title; returns the
    // button code.
    using MessageBox = std::function<int(const QString&, int, const QString&)>;
    using Facts = std::function<ErrorReportFacts()>;

    ErrorReports(MessageBox msgBox, FileLayer& files, Clock& clock, Facts facts,
                 ProgramEnding ending);

    void udmNonFatalError(const QString& strUniqueSearch, int intErrorNumber);

    // Shows the report, appends it to Error.log and ends the program.
    void udmFatalError(const QString& strUniqueSearch, int intZARN_ErrNumber,
                       const QString& strDescForErrorLog, const QString& strLocalsForErrorLog,
                       const QString& strUserMessage);

    // 1 when the user chose OK (retry), 2 for Cancel. A number the user can
    // do nothing about is fatal, and so is Cancel with booEndOnCancel.
    int ShowFileError(const FileErrorRequest& request) override;
    // The answer of the last file-error box shown; 0 before the first.
    int gintFileErrorAnswer() const { return m_fileErrorAnswer; }

    // An exception that escaped an event handler, as DeliverGuarded reports
    // it: a fatal report with the tag "F0/EVENT".
    void ReportUnexpectedFailure(const UnexpectedFailure& failure);

private:
    void endProgram(int exitCode);

    MessageBox m_msgBox;
    FileLayer& m_files;
    Clock& m_clock;
    Facts m_facts;
    ProgramEnding m_ending;
    int m_fileErrorAnswer = 0;
    bool m_fatalShowing = false;
};

// Exit codes of the ends a report makes.
inline constexpr int kExitAfterFatalError = 1;
inline constexpr int kExitOnCancel = 0;

} // namespace qv
