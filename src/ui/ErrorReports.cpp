#include "ui/ErrorReports.h"

#include "errors/ErrorReportTexts.h"

namespace qv {

namespace {

// OK only, the box brought to the foreground.
constexpr int kReportFlags = 65536;
constexpr int kAnswerOK = 1;

} // namespace

ErrorReports::ErrorReports(MessageBox msgBox, FileLayer& files, Clock& clock, Facts facts,
                           ProgramEnding ending)
    : m_msgBox(std::move(msgBox)), m_files(files), m_clock(clock), m_facts(std::move(facts)),
      m_ending(std::move(ending))
{
}

void ErrorReports::udmNonFatalError(const QString& strUniqueSearch, int intErrorNumber)
{
    const ErrorReportFacts facts = m_facts();
    m_msgBox(NonFatalErrorText(facts.appName, strUniqueSearch, intErrorNumber), kReportFlags,
             ErrorBoxTitle(facts.appTitle));
}

void ErrorReports::udmFatalError(const QString& strUniqueSearch, int intZARN_ErrNumber,
                                 const QString& strDescForErrorLog,
                                 const QString& strLocalsForErrorLog, const QString& strUserMessage)
{
    const ErrorReportFacts facts = m_facts();
    const FatalErrorTexts texts = FatalErrorReportTexts(
        facts.appName, strUniqueSearch, intZARN_ErrNumber, strDescForErrorLog, strUserMessage);
    // A second failure while the first report's box waits (a timer tick
    // runs meanwhile) is logged, and the program ends without a second box.
    const bool first = !m_fatalShowing;
    if (first) {
        m_fatalShowing = true;
        m_msgBox(texts.message, kReportFlags, ErrorBoxTitle(facts.appTitle));
    }
    // Read again: the box kept the event loop running.
    const ErrorReportFacts now = m_facts();
    WriteErrorLog(m_files, ErrorLogPath(now.appPath),
                  ErrorLogRecord(m_clock.now(), strUniqueSearch, texts.problem,
                                 strLocalsForErrorLog, now.appPath, now.state));
    endProgram(kExitAfterFatalError);
    if (first)
        m_fatalShowing = false; // only where ending the process returns: tests
}

int ErrorReports::ShowFileError(const FileErrorRequest& request)
{
    const ErrorReportFacts facts = m_facts();
    const FileErrorPlan plan = PlanFileError(request, facts.appName);
    if (plan.fatal) {
        udmFatalError(plan.fatalTag, request.errorNumber, plan.fatalDescription, plan.fatalLocals,
                      QString());
        return FileErrorCancel; // reached only where ending the process returns
    }
    m_fileErrorAnswer = m_msgBox(plan.message, plan.flags, ErrorBoxTitle(facts.appTitle));
    if (m_fileErrorAnswer != kAnswerOK && request.booEndOnCancel)
        endProgram(kExitOnCancel);
    return m_fileErrorAnswer;
}

void ErrorReports::ReportUnexpectedFailure(const UnexpectedFailure& failure)
{
    udmFatalError(QStringLiteral("F0/EVENT"), failure.number,
                  QStringLiteral("Unexpected failure: ") + failure.detail, QString(), QString());
}

void ErrorReports::endProgram(int exitCode)
{
    if (m_ending.unloadWithoutSaving)
        m_ending.unloadWithoutSaving();
    if (m_ending.endProcess)
        m_ending.endProcess(exitCode);
}

} // namespace qv
