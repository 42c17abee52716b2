#include "ui/SearchController.h"

#include "app/AppGlobals.h"
#include "merge/SearchBoxRules.h"
#include "merge/UrlLaunch.h"
#include "options/Options.h"
#include "platform/Clipboard.h"
#include "platform/FileLayer.h"
#include "platform/UrlOpener.h"
#include "ui/RecordTableModel.h"
#include "ui/UserDialogs.h"
#include "ui/frmMain.h"
#include "util/TextHelpers.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>


namespace qv {

namespace {

constexpr int kTipUrlInsert = 10;
constexpr int kTipInvalidUrl = 11;
constexpr int kTipSearchButton = 13;

const QString kSearch = QStringLiteral("Search");
const QString kSearchNext = QStringLiteral("Search Next");

// The record table as the merge sees it. While no data file is loaded the
// header row names no field, so every insert reads as plain text.
class FormRecordSource : public RecordSource {
public:
    explicit FormRecordSource(frmMain& form) : m_form(form) {}

    qint64 recordCount() const override
    {
        return m_form.booNoDataLoaded ? 0 : m_form.table().store().recordCount();
    }
    qint64 fieldCount() const override
    {
        const RecordTableModel& model = m_form.table();
        return m_form.booNoDataLoaded || !model.labelled() ? 0 : model.store().fieldCount();
    }
    QString cellText(qint64 record, qint64 field) const override
    {
        return m_form.table().store().cell(record, field);
    }
    qint64 currentRecord() const override { return m_form.currentRow(); }

private:
    frmMain& m_form;
};

Qt::KeyboardModifiers keyModifiers(const QKeyEvent& event)
{
    return event.modifiers() &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

QString searchTitle()
{
    return g().gstrAppTitle + QStringLiteral(" - Search");
}

} // namespace

QString searchButtonTipText()
{
    return QStringLiteral("You can assign a hot key to the Search/Search Next button, on the "
                          "General tab of the Options dialog box.  The hot key will allow you to "
                          "merge/search each record of the data file without having to leave "
                          "your browser.") +
           QStringLiteral("\r\r") +
           QStringLiteral("Note:  Once an initial search has been made, the 'Search' button "
                          "changes to 'Search Next' allowing you to cycle through the records of "
                          "the data file.");
}

QString urlInsertTipText()
{
    return QStringLiteral(
        "A <Field:URL> insert is designed to be used alone, without any other text.  Any text "
        "entered before a <Field:URL> insert will cause the insert to be invalid (the insert "
        "will be treated as a keyword, not a URL).  Any text entered after a valid <Field:URL> "
        "insert will be ignored.");
}

SearchController::SearchController(frmMain& form, UrlOpener& opener, Clipboard& clipboard)
    : m_form(form), m_opener(opener), m_clipboard(clipboard)
{
    MainWindowHooks& hooks = form.hooks;
    hooks.cmdSearch_Click = [this] {
        cmdSearch_Click();
    };
    hooks.MergeSearchString = [this](bool showTip) {
        MergeSearchString(showTip);
    };
    hooks.txtSearch_Change = [this] {
        txtSearch_Change();
    };
    hooks.InsertField = [this](const QString& kind) {
        InsertField(kind);
    };
    form.txtSearch->installEventFilter(this);
    form.flxCSV->installEventFilter(this);
}

SearchController::~SearchController()
{
    MainWindowHooks& hooks = m_form.hooks;
    hooks.cmdSearch_Click = nullptr;
    hooks.MergeSearchString = nullptr;
    hooks.txtSearch_Change = nullptr;
    hooks.InsertField = nullptr;
    m_form.txtSearch->removeEventFilter(this);
    m_form.flxCSV->removeEventFilter(this);
}

MergeOptions SearchController::mergeOptions() const
{
    if (!m_form.gobjOptions)
        return mergeOptionsFrom(clsOptions(), m_form.astrRemoveWords);
    return mergeOptionsFrom(*m_form.gobjOptions, m_form.astrRemoveWords);
}

const SearchTemplate& SearchController::searchTemplate()
{
    // The tokens depend on the text, the WYSIWYG flag and the number of
    // fields only, so a walk reuses them for every record it visits.
    const QString text = m_form.txtSearch->text();
    const FormRecordSource source(m_form);
    const qint64 fields = source.fieldCount();
    if (!m_template || fields != m_templateFields || m_form.booWYSIWYG != m_templateWysiwyg ||
        text != m_templateText) {
        m_template.emplace(text, source, m_form.booWYSIWYG);
        m_templateText = text;
        m_templateFields = fields;
        m_templateWysiwyg = m_form.booWYSIWYG;
        ++m_compiled;
    }
    return *m_template;
}

void SearchController::applyMerge(const MergeResult& result)
{
    m_merge = result;
    m_form.strMergedPreview = result.strMergedPreview;
}

qint64 SearchController::MergeSearchString(bool showTip)
{
    const SearchTemplate& search = searchTemplate();
    const FormRecordSource source(m_form);
    applyMerge(search.merge(source, m_form.currentRow(), mergeOptions()));
    if (showTip && m_merge.urlInsertTip)
        ShowMsgTip(kTipUrlInsert, urlInsertTipText(), QStringLiteral("TIP"), 3000, false, false);
    return m_merge.field;
}

void SearchController::cmdSearch_Click()
{
    ShowMsgTip(kTipSearchButton, searchButtonTipText(), QStringLiteral("TIP"), 3600, false, false);
    RunSearch();
}

void SearchController::restoreAndActivate()
{
    // A minimised window comes back in its last normal or maximised state.
    const Qt::WindowStates wanted =
        (m_form.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
        (m_form.intWindowState == 2 ? Qt::WindowMaximized : Qt::WindowNoState);
    if (m_form.windowState() != wanted)
        m_form.setWindowState(wanted);
    m_form.raise();
    m_form.activateWindow();
}

void SearchController::RunSearch()
{
    const SearchTemplate& search = searchTemplate();
    const FormRecordSource source(m_form);
    const bool searchNext = m_form.cmdSearch->text().toUpper() != QLatin1String("SEARCH");
    const SearchStep step =
        RunSearchWalk(search, source, m_form.currentRow(), searchNext, mergeOptions());
    applyMerge(step.merge);

    bool open = false;
    if (!search.hasInsert()) {
        // A plain keyword search: the cursor stays where it is.
        m_form.cmdSearch->setText(kSearch);
        if (step.outcome == SearchStep::AskForKeywords) {
            restoreAndActivate();
            ShowMsgBox(QStringLiteral("Please enter keyword(s)."), vbOKOnly, searchTitle());
            m_form.txtSearch->setFocus();
        } else {
            open = true;
        }
        m_form.RefreshSearchStatus();
    } else {
        m_form.cmdSearch->setText(kSearchNext);
        if (step.marked) {
            const qint64 col = step.field > 0 ? step.field : m_form.currentCol();
            m_form.MarkCurrentRecord(col, step.record);
            m_form.scrollIntoView(col, step.record);
            if (step.merge.booMergedData) {
                if (!m_merge.strClipText.isEmpty()) {
                    m_clipboard.clear();
                    m_clipboard.setText(m_merge.strClipText);
                }
                open = true;
            }
            m_form.RefreshSearchStatus();
        }
        if (step.outcome == SearchStep::EndOfFile) {
            restoreAndActivate();
            ShowMsgBox(QStringLiteral("End of file."), vbOKOnly, searchTitle());
        }
    }
    if (open)
        OpenMergedURL(m_merge.strMergedURL, false);
}

void SearchController::OpenMergedURL(const QString& text, bool forcedUrl)
{
    const OpenOutcome outcome =
        qv::OpenMergedURL(m_opener, FileLayer::instance(), text, forcedUrl || m_merge.booURLInsert);
    if (outcome.opened || outcome.refusedText.isEmpty())
        return;
    ShowMsgTip(kTipInvalidUrl, invalidUrlTipText(outcome.refusedText),
               QStringLiteral("Invalid URL"), 3000, true, true);
}

void SearchController::txtSearch_Change()
{
    // The decode below sets the text itself; that change is handled here.
    if (m_inChange || !g().gbooActivated)
        return;
    QLineEdit* box = m_form.txtSearch;
    m_form.booWYSIWYG = IsWysiwygSearch(box->text());
    if (!m_form.booWYSIWYG && m_pastePending) {
        m_pastePending = false;
        const QString text = box->text();
        if (text != m_textBeforePaste) {
            const PasteDecoding decoded = decodePastedRun(text, box->cursorPosition(), m_pasteText);
            if (decoded.text != text) {
                m_inChange = true;
                // Replacing the whole text through the edit keeps it undoable.
                box->selectAll();
                box->insert(decoded.text);
                m_inChange = false;
                m_form.booWYSIWYG = IsWysiwygSearch(box->text());
            }
            box->setCursorPosition(decoded.caret);
        }
    }
    // One paste is decoded once, whatever happened to it.
    m_pastePending = false;

    MergeSearchString(true);
    m_form.cmdSearch->setText(kSearch);
    m_form.RefreshSearchStatus();
    m_form.MarkUsedFieldHeaders(m_form.currentCol(), m_form.currentRow(), true);
}

void SearchController::txtSearch_KeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (m_form.booWYSIWYG)
        return;
    m_pastePending = (mods == Qt::ShiftModifier && key == Qt::Key_Insert) ||
                     (mods == Qt::ControlModifier && key == Qt::Key_V);
    if (!m_pastePending)
        return;
    m_pasteText = firstClipboardLine(m_clipboard.text());
    m_textBeforePaste = m_form.txtSearch->text();
}

bool SearchController::flxCSV_KeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (mods != Qt::ControlModifier || (key != Qt::Key_C && key != Qt::Key_U))
        return false;
    // The message cell of an empty table is no data to copy or open.
    if (m_form.booNoDataLoaded)
        return true;
    const QString cell = m_form.table().cellText(m_form.currentRow(), m_form.currentCol());
    if (key == Qt::Key_C)
        m_clipboard.setText(cell);
    else
        OpenMergedURL(CleanSpaces(cell), true);
    return true;
}

void SearchController::InsertField(const QString& kind)
{
    if (m_form.booNoDataLoaded)
        return;
    QString ending = QStringLiteral(">");
    if (kind == QLatin1String("URL"))
        ending = QStringLiteral(":URL>");
    else if (kind == QLatin1String("WYSIWYG"))
        ending = QStringLiteral(":WYSIWYG>");
    // Replaces the selection, or goes in at the caret; the change handling
    // follows from the edit.
    m_form.txtSearch->insert(QStringLiteral("<Field") + QString::number(m_form.currentCol()) +
                             ending);
}

bool SearchController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = keyModifiers(*key);
    if (watched == m_form.txtSearch) {
        txtSearch_KeyDown(key->key(), mods);
        const bool pasteKey = key->matches(QKeySequence::Paste) ||
                              (mods == Qt::ShiftModifier && key->key() == Qt::Key_Insert) ||
                              (mods == Qt::ControlModifier && key->key() == Qt::Key_V);
        if (pasteKey && !m_form.txtSearch->isReadOnly()) {
            // The paste keys read the same clipboard the decoding looked at.
            // A one-line box takes the first line of a longer text.
            m_form.txtSearch->insert(firstClipboardLine(m_clipboard.text()));
            return true;
        }
        return false;
    }
    if (watched == m_form.flxCSV)
        return flxCSV_KeyDown(key->key(), mods);
    return false;
}

} // namespace qv
