// Loading a data file into the record table.
#include "ui/DataFilesController.h"

#include "app/Session.h"
#include "data/DataFileLoader.h"
#include "data/SplitPath.h"
#include "errors/ErrorTexts.h"
#include "platform/Platform.h"
#include "ui/FileErrorRetry.h"
#include "ui/HourGlass.h"
#include "ui/RecordTableModel.h"
#include "ui/UserDialogs.h"
#include "ui/frmMain.h"

#include <QApplication>

namespace qv {

namespace {

// Rules the reader checks before it splits anything: nothing is loaded.
bool isPreCheck(FormatRule rule)
{
    return rule == FormatRule::OddQuoteCount || rule == FormatRule::BinaryData ||
           rule == FormatRule::Utf16WithoutMark || rule == FormatRule::TooLarge;
}

} // namespace

bool DataFilesController::udmLoadCSVFileSuccessful(const QString& strPathFile, bool booHourGlass)
{
    const AppGlobals& gl = m_session.app;
    FileLayer& files = m_platform.files;
    // An empty or missing path returns before the wait pointer or the hidden grid are set up, so
    // finish is not needed here.
    if (strPathFile.isEmpty() || !files.fileExists(strPathFile)) {
        m_view.ResetRecordTable(frmMain::pleaseLoadMessage());
        return false;
    }

    // repaint draws the loading message now, before the blocking read starts.
    m_view.ResetRecordTable(frmMain::loadingMessage());
    m_view.repaint();
    HourGlass hourGlass(booHourGlass);
    m_view.setGridVisible(false);
    RecordTableModel& model = m_view.table();
    // Every exit after this point goes through finish, which shows the grid again; HourGlass::end
    // does nothing on a second call because it clears its flag.
    auto finish = [&](bool result) {
        m_view.setGridVisible(true);
        hourGlass.end();
        return result;
    };

    // Read the whole file, retrying as often as the user asks.
    DataFileLoad load;
    for (;;) {
        // beginLoad and endLoad bracket every attempt, retries included.
        model.beginLoad();
        load = loadDataFile(files, strPathFile, m_session.records());
        model.endLoad();
        if (load.status != DataFileLoad::IoError)
            break;
        FileErrorRequest request;
        request.strErrorTag = QStringLiteral("IO-1");
        request.errorNumber = errorNumberForErrno(load.io.errnoValue);
        request.strPath = strPathFile;
        request.strActivity =
            fileErrorActivity(QStringLiteral("Loading a data ") + gl.gstrFileWord);
        request.booAllowCancel = true;
        request.booEndOnCancel = false;
        // The wait pointer is ended before the box, and it stays off for any later attempts.
        hourGlass.end();
        // Any answer other than retry leaves the table showing the load prompt.
        if (m_fileErrors.ShowFileError(request) != FileErrorRetry) {
            model.setMessage(frmMain::pleaseLoadMessage());
            return finish(false);
        }
    }
    if (load.status == DataFileLoad::Missing) {
        // The file went away while the user retried.
        m_view.ResetRecordTable(frmMain::pleaseLoadMessage());
        return finish(false);
    }

    // These failures load nothing, so the session's loaded flag is left as it was and only the
    // prompt message is set.
    if (isPreCheck(load.format.rule)) {
        hourGlass.end();
        m_dialogs.ShowMsgBox(formatErrorMessage(load.format.rule), vbOKOnly, gl.gstrAppTitle);
        model.setMessage(frmMain::pleaseLoadMessage());
        return finish(false);
    }

    // Any other format error keeps whatever was split: the session counts as loaded when at least
    // one record arrived.
    m_session.setDataLoaded(m_session.records().recordCount() > 0);
    m_view.showLoadedTable(SplitPath(strPathFile, QStringLiteral("FILE")));
    bool result = true;
    if (load.status == DataFileLoad::FormatError) {
        hourGlass.end();
        m_dialogs.ShowMsgBox(formatErrorMessage(), vbOKOnly, gl.gstrAppTitle);
        if (!m_session.dataLoaded())
            model.setMessage(frmMain::pleaseLoadMessage());
        result = false;
    }
    // The preferences file is applied even after a format error, and its result does not change
    // the value returned.
    model.label();
    ProcessPreferencesFile(PreferencesMode::Load, strPathFile);
    return finish(result);
}

} // namespace qv
