// File > Load and File > Reload.
#include "ui/DataFilesController.h"

#include "app/AppGlobals.h"
#include "data/SplitPath.h"
#include "platform/SettingsStore.h"
#include "ui/ModalRunner.h"
#include "ui/frmMain.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace qv {

namespace {

constexpr int kTipLoad = 14;

} // namespace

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

QString fileMissingMessage(const QString& path)
{
    const QString cr(QChar(13));
    return QStringLiteral("The specified file does not exist.  Please choose another file.") + cr +
           cr + QStringLiteral("File:    ") + path + cr;
}

QString prefsTargetMissingMessage(const QString& prefsExt, const QString& fileWord)
{
    return QStringLiteral("The data file identified in this ") + prefsExt + u' ' + fileWord +
           QStringLiteral(" cannot be found.  Please choose another file.");
}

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

DataFilesController::DataFilesController(frmMain& form, SettingsStore& store)
    : m_form(form), m_store(store)
{
    m_form.hooks.ProcessPreferencesFile = [this](const QString& mode, const QString& path) {
        return ProcessPreferencesFile(mode, path);
    };
    m_form.hooks.LoadDataFile = [this] {
        mnuFileLoad_Click();
    };
    m_form.hooks.ReloadDataFile = [this] {
        mnuFileReLoad_Click();
    };
    m_form.hooks.WriteSampleFiles = [this] {
        WriteSampleFiles();
    };
}

DataFilesController::~DataFilesController()
{
    m_form.hooks.ProcessPreferencesFile = nullptr;
    m_form.hooks.LoadDataFile = nullptr;
    m_form.hooks.ReloadDataFile = nullptr;
    m_form.hooks.WriteSampleFiles = nullptr;
}

bool DataFilesController::browse(QString& path, int& filter)
{
    const AppGlobals& gl = g();
    const QStringList filters = loadDialogFilters(gl.gstrAppName, gl.gstrPrefsExt);

    QFileDialog dialog(&m_form, gl.gstrAppTitle + QStringLiteral(" - Data File Browse"));
    dialog.setObjectName(QStringLiteral("CommonDialog1"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // A typed name that does not exist is accepted here and explained after.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(filters);
    const int first = std::clamp(m_form.intDataFileBrowseFilter, 1, int(filters.size()));
    dialog.selectNameFilter(filters[first - 1]);
    const QString folder = m_form.strDataFileBrowsePath;
    dialog.setDirectory(!folder.isEmpty() && QDir(folder).exists() ? folder : QDir::currentPath());

    ModalRunner::instance().runDialog(dialog);
    if (dialog.result() != QDialog::Accepted)
        return false;
    const QStringList picked = dialog.selectedFiles();
    if (picked.isEmpty())
        return false;
    path = picked.first();
    // The dialog names its filter as it shows it, without the patterns.
    const QString chosen = dialog.selectedNameFilter();
    filter = first;
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (chosen == filters[i] ||
            chosen == filters[i].left(filters[i].lastIndexOf(u'(')).trimmed())
            filter = int(i) + 1;
    return true;
}

void DataFilesController::mnuFileLoad_Click()
{
    const AppGlobals& gl = g();
    ShowMsgTip(kTipLoad, loadTipText(gl.gstrAppName, gl.gstrPrefsExt), QStringLiteral("TIP"), 4200,
               false, false);
    if (!m_form.booNoDataLoaded)
        ProcessPreferencesFile(QStringLiteral("UPDATE"), m_form.strLastDataFilePath);
    m_form.udmTimersEnabled(false);

    QString picked;
    int filter = m_form.intDataFileBrowseFilter;
    const bool confirmed = browse(picked, filter);
    auto endCommand = [this] {
        m_form.udmTimersEnabled(true);
    };
    if (!confirmed) {
        endCommand();
        return;
    }

    m_form.repaint();
    m_form.intDataFileBrowseFilter = filter;
    FileLayer& files = FileLayer::instance();
    if (!files.fileExists(picked)) {
        ShowMsgBox(fileMissingMessage(picked), vbOKOnly, gl.gstrAppTitle);
        endCommand();
        return;
    }

    QString dataFile = picked;
    const QString extension = SplitPath(picked, QStringLiteral("FILE_EXTENSION"), true);
    if (extension.compare(gl.gstrPrefsExt, Qt::CaseInsensitive) == 0) {
        dataFile = ProcessPreferencesFile(QStringLiteral("READ_PATH"), picked);
        if (dataFile.isEmpty()) {
            ShowMsgBox(prefsTargetMissingMessage(gl.gstrPrefsExt, gl.gstrFileWord), vbOKOnly,
                       gl.gstrAppTitle);
            endCommand();
            return;
        }
        if (dataFile == QLatin1String("FILE_ERROR")) {
            endCommand();
            return;
        }
    }

    m_form.udmTimersEnabled(true);
    m_form.strLastDataFilePath = dataFile;
    m_form.strDataFileBrowsePath = SplitPath(picked, QStringLiteral("DIRECTORY"), true);
    m_form.udmLoadCSVFileSuccessful(dataFile, true);
    m_form.flxCSV->setFocus();
}

void DataFilesController::mnuFileReLoad_Click()
{
    if (m_form.booNoDataLoaded)
        return;
    QLineEdit* box = m_form.txtSearch;
    const bool selected = box->hasSelectedText();
    const int selStart = selected ? box->selectionStart() : box->cursorPosition();
    const int selLength = selected ? int(box->selectedText().size()) : 0;
    qint64 column = m_form.currentCol();
    qint64 row = m_form.currentRow();

    ProcessPreferencesFile(QStringLiteral("UPDATE"), m_form.strLastDataFilePath);
    m_form.udmLoadCSVFileSuccessful(m_form.strLastDataFilePath, true);

    column = std::min(column, m_form.colCount() - 1);
    row = std::min(row, m_form.rowCount() - 1);
    if (selLength > 0)
        box->setSelection(selStart, selLength);
    else
        box->setCursorPosition(selStart);
    m_form.setCurrentCell(row, column);
    m_form.scrollIntoView(m_form.currentCol(), m_form.currentRow());

    m_form.MarkCurrentRecord(m_form.currentCol(), m_form.currentRow());
    m_form.MarkUsedFieldHeaders(m_form.currentCol(), m_form.currentRow(), false);
    mergeSearchString();
    m_form.RefreshSearchStatus();
    m_form.flxCSV->setFocus();
}

} // namespace qv
