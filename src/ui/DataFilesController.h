#pragma once

#include "platform/FileLayer.h"

#include <QString>
#include <QStringList>

#include <functional>

class QFileDialog;

namespace qv {

class SettingsStore;
class frmMain;
struct FileErrorRequest;

// Texts of the Load command.
QString loadTipText(const QString& appName, const QString& prefsExt);
QString fileMissingMessage(const QString& path);
QString prefsTargetMissingMessage(const QString& prefsExt, const QString& fileWord);

// The Load dialog's file types, in the order the dialog lists them. Each
// entry is the text the user sees, then its patterns in parentheses.
QStringList loadDialogFilters(const QString& appName, const QString& prefsExt);

// The data files of the main window: the Load and Reload commands, the
// preferences file that every data file keeps in the program folder, and the
// sample files of the first start. Attaches itself to the window's hooks; the
// window must outlive it.
class DataFilesController {
public:
    DataFilesController(frmMain& form, SettingsStore& store);
    ~DataFilesController();
    DataFilesController(const DataFilesController&) = delete;
    DataFilesController& operator=(const DataFilesController&) = delete;

    // "LOAD", "CREATE", "UPDATE" or "READ_PATH". Gives "" or, after a file
    // error the user cancelled, "FILE_ERROR"; "READ_PATH" gives the data
    // file the picked preferences file names ("" when there is none).
    QString ProcessPreferencesFile(const QString& mode, const QString& strPathFile);

    // File > Load and File > Reload. The window's menu handling runs the
    // closing menu step after each.
    void mnuFileLoad_Click();
    void mnuFileReLoad_Click();

    // The first start: the sample files, sample1 loaded, the welcome tip.
    void WriteSampleFiles();

    // Ends the process at once after the window has been unloaded without
    // saving; tests put a recorder here.
    std::function<void()> endProcess;

    // A preferences file is a few lines per column: one larger than this is
    // not read.
    static constexpr qint64 kMaxPreferencesBytes = qint64(64) << 20;
    // The widest column the grid takes, in twips (100,000 pixels).
    static constexpr qint64 kMaxColumnWidthTwips = qint64(1500000);

private:
    enum class Outcome { Done, Cancelled, Quiet };

    // A file step with the retry box; false when the user cancelled.
    bool withRetry(const std::function<FileResult()>& step, FileErrorRequest request);
    bool readPreferences(const QString& path, const QString& action, QByteArray& bytes);
    bool writePreferences(const QString& path);
    QString cancelledFileError();

    Outcome applyPreferences(const QByteArray& bytes);
    void applyDefaults();
    void afterLoad();
    qint64 mergeSearchString();

    // The Load dialog: true with the picked path and filter, false on Cancel.
    bool browse(QString& path, int& filter);

    frmMain& m_form;
    SettingsStore& m_store;
};

} // namespace qv
