#pragma once

#include "platform/FileLayer.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv {

class FileErrorBox;
class Session;
class UserDialogs;
class frmMain;
struct FileErrorRequest;
struct Platform;

// Texts of the Load command.
QString loadTipText(const QString& appName, const QString& prefsExt);
QString fileMissingMessage(const QString& path);
QString prefsTargetMissingMessage(const QString& prefsExt, const QString& fileWord);

// The Load dialog's file types, in the order the dialog lists them. Each
// entry is the text the user sees, then its patterns in parentheses.
QStringList loadDialogFilters(const QString& appName, const QString& prefsExt);

// What to do with a data file's preferences file.
enum class PreferencesMode {
    Load,   // apply it, or create it when missing
    Create, // write the defaults
    Update, // write the current state
};

// Whether a file step went through, or the user cancelled its file error.
enum class FileStep { Done, Cancelled };

// The data file a picked preferences file names.
struct DataPathLookup {
    enum Status { Found, NotFound, Cancelled };
    Status status = NotFound;
    QString path;
};

// The data files of the main window: loading one into the table, the Load
// and Reload commands, the preferences file that every data file keeps in
// the program folder, and the sample files of the first start.
class DataFilesController : public QObject {
    Q_OBJECT
public:
    DataFilesController(Session& session, Platform& platform, UserDialogs& dialogs,
                        FileErrorBox& fileErrors, frmMain& view);

    // Reads a data file into the table, then applies its preferences file.
    // False when nothing, or not all of it, could be loaded.
    bool udmLoadCSVFileSuccessful(const QString& strPathFile, bool booHourGlass);

    FileStep ProcessPreferencesFile(PreferencesMode mode, const QString& strPathFile);
    DataPathLookup ReadPreferencesDataPath(const QString& prefsFile);
    // Writes the current file's preferences when a file is loaded.
    void updatePreferences();

    // File > Load and File > Reload.
    void mnuFileLoad_Click();
    void mnuFileReLoad_Click();
    // Loads `path` as File > Load does with a picked file: the current
    // file's preferences first, then the same checks and messages. False
    // when nothing was loaded.
    bool loadPath(const QString& path);

    // The first start: the sample files, sample1 loaded, the welcome tip.
    // False when the user gave up writing them: the program must end.
    bool WriteSampleFiles();

    // A preferences file is a few lines per column: one larger than this is
    // not read.
    static constexpr qint64 kMaxPreferencesBytes = qint64(64) << 20;
    // The widest column the grid takes, in twips (100,000 pixels).
    static constexpr qint64 kMaxColumnWidthTwips = qint64(1500000);

private:
    enum class Outcome { Done, Quiet };

    bool readPreferences(const QString& path, const QString& action, QByteArray& bytes);
    bool writePreferences(const QString& path);
    FileStep cancelledFileError();

    Outcome applyPreferences(const QByteArray& bytes);
    void applyDefaults();
    void afterLoad();
    void defaultPreferences();

    // The Load dialog: true with the picked path and filter, false on Cancel.
    bool browse(QString& path, int& filter);
    // The Load command from its picked file on; the timers are off until it
    // ends.
    bool loadPicked(const QString& picked);

    Session& m_session;
    Platform& m_platform;
    UserDialogs& m_dialogs;
    FileErrorBox& m_fileErrors;
    frmMain& m_view;
};

} // namespace qv
