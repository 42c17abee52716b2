// File > Load and File > Reload.
#include "ui/DataFilesController.h"

#include "app/Session.h"
#include "data/SplitPath.h"
#include "platform/Platform.h"
#include "ui/UserDialogs.h"
#include "ui/frmMain.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace qv {

namespace {

// Identifier of the load tip handed to ShowMsgTip.
constexpr int kTipLoad = 14;

} // namespace

// Builds the tip shown before the browse dialog. The paragraphs are split by two carriage returns
// (character 13), and the application name and preferences extension are spliced in wherever the
// text names them.
QString loadTipText(const QString& appName, const QString& prefsExt)
{
    const QString cr(QChar(13));
    return appName +
           QStringLiteral(" can load any CSV (Comma Separated Values) text file. Typically the "
                          "CSV text file will have been created by an application such as a "
                          "spreadsheet or database program. ") +
           appName +
           QStringLiteral(" will also load plain text files that contain a single column (field) "
                          "of data.  For example, you could copy a list from a web site, paste "
                          "the text into Notepad, save the file, then load the list into ") +
           appName + QStringLiteral(".") + cr + cr +
           QStringLiteral("If you have previously loaded a file, your preferences (search terms, "
                          "field widths, and current record) will be saved in a corresponding ") +
           prefsExt +
           QStringLiteral(" file.  To reload the same data file in the future you can either "
                          "select the ") +
           prefsExt + QStringLiteral(" file, or the data file.");
}

// A blank line separates the request from the path line, and the text ends with a carriage return
// after the path.
QString fileMissingMessage(const QString& path)
{
    const QString cr(QChar(13));
    return QStringLiteral("The specified file does not exist.  Please choose another file.") + cr +
           cr + QStringLiteral("File:    ") + path + cr;
}

// Shown by loadPicked only when the lookup of a picked preferences file reports NotFound.
QString prefsTargetMissingMessage(const QString& prefsExt, const QString& fileWord)
{
    return QStringLiteral("The data file identified in this ") + prefsExt + u' ' + fileWord +
           QStringLiteral(" cannot be found.  Please choose another file.");
}

// The order is part of the stored settings: intDataFileBrowseFilter is a 1-based index into this
// list, so 1 is All Files and 4 is the preferences type.
QStringList loadDialogFilters(const QString& appName, const QString& prefsExt)
{
    // The dialog shows each type's description, which carries its pattern
    // as the user knows it; the pattern in the last parentheses is the one
    // applied. "All Files" lists names without an extension too.
    return {QStringLiteral("All Files (*.*) (*)"),
            QStringLiteral("Comma Separated Values (*.csv) (*.csv)"),
            QStringLiteral("Text Files (*.txt) (*.txt)"),
            appName + QStringLiteral(" (*") + prefsExt + QStringLiteral(") (*") + prefsExt +
                QStringLiteral(")")};
}

// Only references are kept, so the session, platform, dialogs, error box and view must outlive the
// controller. The view's two menu signals are routed to the load and reload commands.
DataFilesController::DataFilesController(Session& session, Platform& platform, UserDialogs& dialogs,
                                         FileErrorBox& fileErrors, frmMain& view)
    : m_session(session), m_platform(platform), m_dialogs(dialogs), m_fileErrors(fileErrors),
      m_view(view)
{
    connect(&view, &frmMain::loadRequested, this, &DataFilesController::mnuFileLoad_Click);
    connect(&view, &frmMain::reloadRequested, this, &DataFilesController::mnuFileReLoad_Click);
}

// On acceptance it returns true with the first selected path and the 1-based index of the filter
// in use. When the dialog's filter name matches none, the index stays at the starting one. On
// cancel or an empty selection it returns false and leaves both outputs untouched.
bool DataFilesController::browse(QString& path, int& filter)
{
    const AppGlobals& gl = m_session.app;
    StartupSettings& startup = m_session.startup;
    const QStringList filters = loadDialogFilters(gl.gstrAppName, gl.gstrPrefsExt);

    QFileDialog dialog(&m_view, gl.gstrAppTitle + QStringLiteral(" - Data File Browse"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name that does not exist is accepted here and explained after.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    // A stored index may be out of range, so it is clamped to 1..4 to keep filters[first - 1]
    // valid. For example, 0 becomes 1 and 7 becomes 4.
    const int first = std::clamp(startup.intDataFileBrowseFilter, 1, int(filters.size()));
    dialog.selectNameFilter(filters[first - 1]);
    const QString folder = startup.strDataFileBrowsePath;
    // A stored folder that no longer exists falls back to the process's current directory.
    dialog.setDirectory(!folder.isEmpty() && QDir(folder).exists() ? folder : QDir::currentPath());

    m_platform.modals.runDialog(dialog);
    // The outcome is read from the dialog itself after the platform has run it.
    if (dialog.result() != QDialog::Accepted)
        return false;
    const QStringList picked = dialog.selectedFiles();
    if (picked.isEmpty())
        return false;
    path = picked.first();
    // The dialog names its filter as it shows it, without the patterns.
    const QString chosen = dialog.selectedNameFilter();
    filter = first;
    // Both the full filter and its text before the last '(' are compared. For the second filter
    // that text is "Comma Separated Values (*.csv)", so either form sets filter to 2.
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (chosen == filters[i] ||
            chosen == filters[i].left(filters[i].lastIndexOf(u'(')).trimmed())
            filter = int(i) + 1;
    return true;
}

// Shows the tip, saves the current file's preferences before anything changes, and stops the
// view's timers while the dialog is open. It then hands the path to loadPicked, which restarts the
// timers on each of its returns. A cancelled dialog restarts them here and keeps the stored
// filter.
void DataFilesController::mnuFileLoad_Click()
{
    const AppGlobals& gl = m_session.app;
    StartupSettings& startup = m_session.startup;
    m_dialogs.ShowMsgTip(kTipLoad, loadTipText(gl.gstrAppName, gl.gstrPrefsExt),
                         QStringLiteral("TIP"), 4200, false, false);
    updatePreferences();
    m_view.udmTimersEnabled(false);

    QString picked;
    int filter = startup.intDataFileBrowseFilter;
    const bool confirmed = browse(picked, filter);
    auto endCommand = [this] {
        m_view.udmTimersEnabled(true);
    };
    if (!confirmed) {
        endCommand();
        return;
    }

    // Redraws the window where the dialog was before the load starts.
    m_view.repaint();
    // The filter is remembered only after an accepted dialog.
    startup.intDataFileBrowseFilter = filter;
    loadPicked(picked);
}

// Does what the menu command does, but without the tip and the dialog. It returns false when the
// file is missing, when a preferences file's target cannot be used, or when the CSV load fails.
bool DataFilesController::loadPath(const QString& path)
{
    updatePreferences();
    m_view.udmTimersEnabled(false);
    return loadPicked(path);
}

// The caller has stopped the timers, and every return path restarts them.
bool DataFilesController::loadPicked(const QString& picked)
{
    const AppGlobals& gl = m_session.app;
    StartupSettings& startup = m_session.startup;
    auto endCommand = [this] {
        m_view.udmTimersEnabled(true);
        return false;
    };
    if (!m_platform.files.fileExists(picked)) {
        m_dialogs.ShowMsgBox(fileMissingMessage(picked), vbOKOnly, gl.gstrAppTitle);
        return endCommand();
    }

    QString dataFile = picked;
    const QString extension = SplitPath(picked, QStringLiteral("FILE_EXTENSION"), true);
    // A picked preferences file is not loaded itself; the data file it names is. NotFound gets a
    // message, while Cancelled and any other non-Found status end without one.
    if (extension.compare(gl.gstrPrefsExt, Qt::CaseInsensitive) == 0) {
        const DataPathLookup lookup = ReadPreferencesDataPath(picked);
        if (lookup.status == DataPathLookup::NotFound)
            m_dialogs.ShowMsgBox(prefsTargetMissingMessage(gl.gstrPrefsExt, gl.gstrFileWord),
                                 vbOKOnly, gl.gstrAppTitle);
        if (lookup.status != DataPathLookup::Found)
            return endCommand();
        dataFile = lookup.path;
    }

    // The last data path is recorded before the CSV load runs. The browse folder is the picked
    // file's folder, which for a preferences file may differ from the data file's folder.
    m_view.udmTimersEnabled(true);
    startup.strLastDataFilePath = dataFile;
    startup.strDataFileBrowsePath = SplitPath(picked, QStringLiteral("DIRECTORY"), true);
    const bool loaded = udmLoadCSVFileSuccessful(dataFile, true);
    m_view.focusGrid();
    return loaded;
}

// Does nothing when no data is loaded. It keeps the search box's selection or caret and the
// current cell, writes the preferences, reloads the same file, then restores the kept state,
// clamped to the new table.
void DataFilesController::mnuFileReLoad_Click()
{
    if (!m_session.dataLoaded())
        return;
    QLineEdit& box = m_view.searchBox();
    const bool selected = box.hasSelectedText();
    const int selStart = selected ? box.selectionStart() : box.cursorPosition();
    const int selLength = selected ? int(box.selectedText().size()) : 0;
    qint64 column = m_view.currentCol();
    qint64 row = m_view.currentRow();

    const QString path = m_session.startup.strLastDataFilePath;
    // The preferences are written before the reload, so the file holds the state that was on
    // screen.
    ProcessPreferencesFile(PreferencesMode::Update, path);
    udmLoadCSVFileSuccessful(path, true);

    // The file may have shrunk. For example, row 50 in a table whose rowCount is now 31 becomes
    // min(50, 30) = 30.
    column = std::min(column, m_view.colCount() - 1);
    row = std::min(row, m_view.rowCount() - 1);
    if (selLength > 0)
        box.setSelection(selStart, selLength);
    else
        box.setCursorPosition(selStart);
    m_view.setCurrentCell(row, column);
    m_view.scrollIntoView(m_view.currentCol(), m_view.currentRow());

    // The record and header marks, the merged search preview and the status are refreshed for the
    // restored row.
    m_view.MarkCurrentRecord(m_view.currentCol(), m_view.currentRow());
    m_view.MarkUsedFieldHeaders(m_view.currentCol(), m_view.currentRow(), false);
    m_session.MergeSearchString(m_view.currentRow());
    m_view.RefreshSearchStatus();
    m_view.focusGrid();
}

} // namespace qv
