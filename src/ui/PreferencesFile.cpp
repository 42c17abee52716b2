// The preferences file of a data file: where the user left off, read when the
// data file is loaded and written whenever the window saves its state.
#include "ui/DataFilesController.h"

#include "app/Session.h"
#include "data/ColumnWidths.h"
#include "data/PreferencesFormat.h"
#include "errors/ErrorTexts.h"
#include "platform/Platform.h"
#include "ui/FileErrorRetry.h"
#include "ui/frmMain.h"

#include <QFileInfo>
#include <QLineEdit>

namespace qv {

namespace {

// For example, the action "reading" becomes "reading the " followed by the extension and the file
// word, before fileErrorActivity formats it.
QString activityText(const AppGlobals& gl, const QString& action)
{
    return fileErrorActivity(action + QStringLiteral(" the ") + gl.gstrPrefsExt + u' ' +
                             gl.gstrFileWord);
}

// QFileInfo reports 0 for a file that does not exist.
qint64 fileSizeOf(const QString& path)
{
    return QFileInfo(path).size();
}

// Every preferences error shares one tag and allows cancel without ending the program. Only the
// path and the activity text differ.
FileErrorRequest prefsError(const AppGlobals& gl, const QString& path, const QString& action)
{
    FileErrorRequest request;
    request.strErrorTag = QStringLiteral("IO-9");
    request.strPath = path;
    request.strActivity = activityText(gl, action);
    request.booAllowCancel = true;
    request.booEndOnCancel = false;
    return request;
}

} // namespace

// Reads the whole file through RetryFileStep. It returns false when the read did not succeed
// there.
bool DataFilesController::readPreferences(const QString& path, const QString& action,
                                          QByteArray& bytes)
{
    FileLayer& files = m_platform.files;
    return RetryFileStep(
        m_fileErrors, [&] { return files.readAll(path, bytes); },
        prefsError(m_session.app, path, action));
}

// Captures the last data path, the search text, the current row and the width of every column
// including column 0. These are formatted and then written in a single atomic replace.
bool DataFilesController::writePreferences(const QString& path)
{
    PreferencesData data;
    data.dataFilePath = m_session.startup.strLastDataFilePath;
    data.searchString = m_session.searchText();
    data.currentRecord = m_view.currentRow();
    const qint64 columns = m_view.colCount();
    data.columnWidths.reserve(columns);
    for (qint64 c = 0; c < columns; ++c)
        data.columnWidths.append(m_view.columnWidthTwips(c));
    const QByteArray bytes = formatPreferences(data);

    // The file is replaced in one step, so a failed save leaves the old one.
    FileLayer& files = m_platform.files;
    return RetryFileStep(
        m_fileErrors, [&] { return files.writeAtomically(path, bytes); },
        prefsError(m_session.app, path, QStringLiteral("updating")));
}

// Clears the table to the please-load message and reports Cancelled.
FileStep DataFilesController::cancelledFileError()
{
    m_view.ResetRecordTable(frmMain::pleaseLoadMessage());
    return FileStep::Cancelled;
}

// Runs only while data is loaded. It is called before loads, before reloads and on the 60-second
// tick.
void DataFilesController::updatePreferences()
{
    if (m_session.dataLoaded())
        ProcessPreferencesFile(PreferencesMode::Update, m_session.startup.strLastDataFilePath);
}

// Returns a default-built lookup for an empty, missing or oversized file, or for one whose named
// data file is absent.
DataPathLookup DataFilesController::ReadPreferencesDataPath(const QString& prefsFile)
{
    // The picked preferences file itself is read, not the one its name
    // would give.
    FileLayer& files = m_platform.files;
    if (prefsFile.isEmpty() || !files.fileExists(prefsFile) ||
        fileSizeOf(prefsFile) > kMaxPreferencesBytes)
        return {};
    QByteArray bytes;
    if (!readPreferences(prefsFile, QStringLiteral("reading"), bytes)) {
        cancelledFileError();
        return {DataPathLookup::Cancelled, QString()};
    }
    // When the data-file section holds several lines, the last one is used.
    const QStringList dataFile = parsePreferences(bytes).dataFile;
    if (dataFile.isEmpty() || !files.fileExists(dataFile.last()))
        return {};
    return {DataPathLookup::Found, dataFile.last()};
}

// An empty path does nothing. Update only writes. Load reads an existing file, or creates one with
// defaults when none exists, while Create always writes defaults. Both Load and Create then run
// afterLoad, except when an oversized or unreadable-valued file returns Done early.
FileStep DataFilesController::ProcessPreferencesFile(PreferencesMode mode,
                                                     const QString& strPathFile)
{
    if (strPathFile.isEmpty())
        return FileStep::Done;
    FileLayer& files = m_platform.files;
    const QString prefsPath = preferencesPathFor(m_session.app.gstrAppPath, strPathFile);

    if (mode == PreferencesMode::Update)
        return writePreferences(prefsPath) ? FileStep::Done : cancelledFileError();

    bool create = mode == PreferencesMode::Create;
    if (mode == PreferencesMode::Load) {
        create = !files.fileExists(prefsPath);
        if (!create) {
            if (fileSizeOf(prefsPath) > kMaxPreferencesBytes)
                return FileStep::Done;
            QByteArray bytes;
            if (!readPreferences(prefsPath, QStringLiteral("loading"), bytes))
                return cancelledFileError();
            // A bad value stops the apply midway. Sections already applied stay applied, and
            // afterLoad is skipped.
            if (applyPreferences(bytes) != Outcome::Done)
                return FileStep::Done;
        }
    }

    if (create) {
        applyDefaults();
        if (!writePreferences(prefsPath))
            return cancelledFileError();
    }
    afterLoad();
    return FileStep::Done;
}

DataFilesController::Outcome DataFilesController::applyPreferences(const QByteArray& bytes)
{
    const PreferencesSections sections = parsePreferences(bytes);

    // An empty search string was written as an empty line, which ends its
    // section at once: the box keeps the empty text the load gave it.
    for (const QString& line : sections.searchString)
        m_view.setSearchText(line);

    // Row 0 is not a record, so rowCount() - 1 is the last record number. With 101 rows, a stored
    // 250 becomes 100 and a stored -3 becomes 1.
    const qint64 records = m_view.rowCount() - 1;
    for (const QString& line : sections.currentRecord) {
        bool ok = true;
        qint64 record = leadingNumber(line, &ok);
        if (!ok)
            return Outcome::Quiet;
        if (record > records)
            record = records;
        // No record before the first: a value below 1 means the first.
        if (record < 1)
            record = 1;
        m_view.setCurrentCell(record, m_view.currentCol());
    }

    const qint64 columns = m_view.colCount();
    // A width outside 0..kMaxColumnWidthTwips aborts the apply. Widths for columns beyond the
    // table are checked but not applied.
    for (qsizetype c = 0; c < sections.fieldWidths.size(); ++c) {
        bool ok = true;
        const qint64 width = leadingNumber(sections.fieldWidths[c], &ok);
        if (!ok || width < 0 || width > kMaxColumnWidthTwips)
            return Outcome::Quiet;
        if (c < columns)
            m_view.setColumnWidthTwips(c, int(width));
    }
    return Outcome::Done;
}

void DataFilesController::applyDefaults()
{
    m_view.searchBox().clear();
    m_view.setCurrentCell(1, m_view.currentCol());
    // Column 0 holds the record numbers and gets its own width.
    m_view.setColumnWidthTwips(0, kRecordNumberColumnTwips);
    for (qint64 c = 1; c < m_view.colCount(); ++c)
        m_view.setColumnWidthTwips(c, kFieldColumnTwips);
}

void DataFilesController::afterLoad()
{
    m_session.setWysiwyg(IsWysiwygSearch(m_session.searchText()));
    const qint64 row = m_view.currentRow();
    m_session.MergeSearchString(row);
    // The lowest field the string inserts becomes the current column.
    qint64 column = m_session.lowestField();
    // A lowest field of 0 falls back to column 1, the first field column.
    if (column == 0)
        column = 1;
    m_view.setCurrentCell(row, column);
    m_view.MarkUsedFieldHeaders(m_view.currentCol(), row, false);
    m_view.MarkCurrentRecord(m_view.currentCol(), row);
    m_view.scrollIntoView(m_view.currentCol(), m_view.currentRow());
    m_view.RefreshSearchStatus();
}

} // namespace qv
