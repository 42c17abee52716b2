// The preferences file of a data file: where the user left off, read when the
// data file is loaded and written whenever the window saves its state.
#include "ui/DataFilesController.h"

#include "app/AppGlobals.h"
#include "data/ColumnWidths.h"
#include "data/PreferencesFormat.h"
#include "data/StoreRecordSource.h"
#include "errors/ErrorTexts.h"
#include "merge/SearchMerge.h"
#include "options/Options.h"
#include "ui/RecordTableModel.h"
#include "ui/frmMain.h"

#include <QFileInfo>
#include <QLineEdit>

namespace qv {

namespace {

QString activityText(const QString& action)
{
    const AppGlobals& gl = g();
    return fileErrorActivity(action + QStringLiteral(" the ") + gl.gstrPrefsExt + u' ' +
                             gl.gstrFileWord);
}

qint64 fileSizeOf(const QString& path)
{
    return QFileInfo(path).size();
}

FileErrorRequest prefsError(const QString& path, const QString& action)
{
    FileErrorRequest request;
    request.strErrorTag = QStringLiteral("IO-9");
    request.strPath = path;
    request.strActivity = activityText(action);
    request.booAllowCancel = true;
    request.booEndOnCancel = false;
    return request;
}

} // namespace

bool DataFilesController::withRetry(const std::function<FileResult()>& step,
                                    FileErrorRequest request)
{
    for (;;) {
        const FileResult result = step();
        if (result.ok())
            return true;
        request.errorNumber = errorNumberForErrno(result.errnoValue);
        if (m_form.ShowFileError(request) != FileErrorRetry)
            return false;
    }
}

bool DataFilesController::readPreferences(const QString& path, const QString& action,
                                          QByteArray& bytes)
{
    FileLayer& files = FileLayer::instance();
    return withRetry([&] { return files.readAll(path, bytes); }, prefsError(path, action));
}

bool DataFilesController::writePreferences(const QString& path)
{
    PreferencesData data;
    data.dataFilePath = m_form.strLastDataFilePath;
    data.searchString = m_form.txtSearch->text();
    data.currentRecord = m_form.currentRow();
    const qint64 columns = m_form.colCount();
    data.columnWidths.reserve(columns);
    for (qint64 c = 0; c < columns; ++c)
        data.columnWidths.append(m_form.columnWidthTwips(c));
    const QByteArray bytes = formatPreferences(data);

    // The file is replaced in one step, so a failed save leaves the old one.
    FileLayer& files = FileLayer::instance();
    return withRetry([&] { return files.writeAtomically(path, bytes); },
                     prefsError(path, QStringLiteral("updating")));
}

QString DataFilesController::cancelledFileError()
{
    m_form.ResetRecordTable(frmMain::pleaseLoadMessage());
    return QStringLiteral("FILE_ERROR");
}

QString DataFilesController::ProcessPreferencesFile(const QString& mode, const QString& strPathFile)
{
    if (strPathFile.isEmpty())
        return QString();
    const AppGlobals& gl = g();
    FileLayer& files = FileLayer::instance();
    const QString prefsPath = preferencesPathFor(gl.gstrAppPath, strPathFile);

    if (mode == QLatin1String("READ_PATH")) {
        // The picked preferences file itself is read, not the one its name
        // would give.
        if (!files.fileExists(strPathFile) || fileSizeOf(strPathFile) > kMaxPreferencesBytes)
            return QString();
        QByteArray bytes;
        if (!readPreferences(strPathFile, QStringLiteral("reading"), bytes))
            return cancelledFileError();
        const QStringList dataFile = parsePreferences(bytes).dataFile;
        if (dataFile.isEmpty())
            return QString();
        const QString candidate = dataFile.last();
        return files.fileExists(candidate) ? candidate : QString();
    }

    if (mode == QLatin1String("UPDATE"))
        return writePreferences(prefsPath) ? QString() : cancelledFileError();

    bool create = mode == QLatin1String("CREATE");
    if (mode == QLatin1String("LOAD")) {
        create = !files.fileExists(prefsPath);
        if (!create) {
            if (fileSizeOf(prefsPath) > kMaxPreferencesBytes)
                return QString();
            QByteArray bytes;
            if (!readPreferences(prefsPath, QStringLiteral("loading"), bytes))
                return cancelledFileError();
            if (applyPreferences(bytes) != Outcome::Done)
                return QString();
        }
    } else if (!create) {
        return QString();
    }

    if (create) {
        applyDefaults();
        if (!writePreferences(prefsPath))
            return cancelledFileError();
    }
    afterLoad();
    return QString();
}

DataFilesController::Outcome DataFilesController::applyPreferences(const QByteArray& bytes)
{
    const PreferencesSections sections = parsePreferences(bytes);

    // An empty search string was written as an empty line, which ends its
    // section at once: the box keeps the empty text the load gave it.
    for (const QString& line : sections.searchString)
        m_form.txtSearch->setText(line);

    const qint64 records = m_form.rowCount() - 1;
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
        m_form.setCurrentCell(record, m_form.currentCol());
    }

    const qint64 columns = m_form.colCount();
    for (qsizetype c = 0; c < sections.fieldWidths.size(); ++c) {
        bool ok = true;
        const qint64 width = leadingNumber(sections.fieldWidths[c], &ok);
        if (!ok || width < 0 || width > kMaxColumnWidthTwips)
            return Outcome::Quiet;
        if (c < columns)
            m_form.setColumnWidthTwips(c, int(width));
    }
    return Outcome::Done;
}

void DataFilesController::applyDefaults()
{
    m_form.txtSearch->clear();
    m_form.setCurrentCell(1, m_form.currentCol());
    m_form.setColumnWidthTwips(0, kRecordNumberColumnTwips);
    for (qint64 c = 1; c < m_form.colCount(); ++c)
        m_form.setColumnWidthTwips(c, kFieldColumnTwips);
}

qint64 DataFilesController::mergeSearchString()
{
    const StoreRecordSource source(m_form.table().store());
    const SearchTemplate compiled(m_form.txtSearch->text(), source, m_form.booWYSIWYG);
    if (m_form.hooks.MergeSearchString) {
        m_form.hooks.MergeSearchString(false);
    } else {
        const MergeOptions options =
            m_form.gobjOptions ? mergeOptionsFrom(*m_form.gobjOptions, m_form.astrRemoveWords)
                               : MergeOptions{};
        m_form.strMergedPreview =
            compiled.merge(source, m_form.currentRow(), options).strMergedPreview;
    }
    // The lowest field the string inserts depends on the headers only.
    qint64 lowest = 0;
    for (const SearchToken& token : compiled.tokens())
        if (token.kind == SearchToken::CellData && token.field > 0 &&
            (lowest == 0 || token.field < lowest))
            lowest = token.field;
    return lowest;
}

void DataFilesController::afterLoad()
{
    m_form.booWYSIWYG = IsWysiwygSearch(m_form.txtSearch->text());
    qint64 column = mergeSearchString();
    if (column == 0)
        column = 1;
    const qint64 row = m_form.currentRow();
    m_form.setCurrentCell(row, column);
    m_form.MarkUsedFieldHeaders(m_form.currentCol(), row, false);
    m_form.MarkCurrentRecord(m_form.currentCol(), row);
    m_form.scrollIntoView(m_form.currentCol(), m_form.currentRow());
    m_form.RefreshSearchStatus();
}

} // namespace qv
