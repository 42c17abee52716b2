/*
 * Drives the main window's search box and its Search / Search Next cycle. RunSearch walks the
 * records from the current row using the session's search template and stores the merge result in
 * the session. A plain keyword search then leaves the cursor in place, while a template with field
 * inserts marks and scrolls to the reached record; either way the merged URL may be opened. Typing
 * in the box re-merges the current record and resets the mode to Search. An event filter on the
 * box sees paste keys first, so txtSearch_KeyDown can record the clipboard line and the prior
 * text, and txtSearch_Change can decode the pasted run once. The grid's copy, open and
 * insert-field commands act only when data is loaded.
 */
#include "ui/SearchController.h"

#include "app/Session.h"
#include "app/SessionRecordSource.h"
#include "merge/SearchBoxRules.h"
#include "merge/SearchWalk.h"
#include "merge/UrlLaunch.h"
#include "platform/Platform.h"
#include "ui/RecordTableModel.h"
#include "ui/UserDialogs.h"
#include "ui/frmMain.h"
#include "util/TextHelpers.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qv {

namespace {

// Tip identifiers passed to ShowMsgTip, one for each tip this controller can show.
constexpr int kTipUrlInsert = 10;
constexpr int kTipInvalidUrl = 11;
constexpr int kTipSearchButton = 13;

Qt::KeyboardModifiers keyModifiers(const QKeyEvent& event)
{
    // Keeps only the four modifier keys, so that keypad and other flags cannot spoil exact
    // comparisons such as mods == Qt::ShiftModifier.
    return event.modifiers() &
           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

QString searchTitle(const Session& session)
{
    return session.app.gstrAppTitle + QStringLiteral(" - Search");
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

SearchController::SearchController(Session& session, Platform& platform, UserDialogs& dialogs,
                                   frmMain& view)
    : m_session(session), m_platform(platform), m_dialogs(dialogs), m_view(view)
{
    connect(&view, &frmMain::searchClicked, this, &SearchController::cmdSearch_Click);
    connect(&view, &frmMain::searchTextEdited, this, &SearchController::txtSearch_Change);
    // Each cursor move re-merges the search text silently, without the URL insert tip.
    connect(&view, &frmMain::cursorMoved, this, [this] { MergeSearchString(false); });
    connect(&view, &frmMain::insertFieldRequested, this, &SearchController::InsertField);
    connect(&view, &frmMain::copyCellRequested, this, &SearchController::copyCurrentCell);
    connect(&view, &frmMain::openCellRequested, this, &SearchController::openCurrentCell);
    // The filter sees key presses before the line edit does, so paste keys can be recorded and
    // handled there.
    view.searchBox().installEventFilter(this);
}

SearchController::~SearchController()
{
    // The filter is removed so the box no longer calls into this object once it is destroyed.
    m_view.searchBox().removeEventFilter(this);
}

qint64 SearchController::MergeSearchString(bool showTip)
{
    // The merge runs in the session against the current row; the returned field is the lowest
    // field the text used.
    const MergeResult& merged = m_session.MergeSearchString(m_view.currentRow());
    if (showTip && merged.urlInsertTip)
        m_dialogs.ShowMsgTip(kTipUrlInsert, urlInsertTipText(), QStringLiteral("TIP"), 3000, false,
                             false);
    return merged.field;
}

void SearchController::cmdSearch_Click()
{
    m_dialogs.ShowMsgTip(kTipSearchButton, searchButtonTipText(), QStringLiteral("TIP"), 3600,
                         false, false);
    RunSearch();
}

bool SearchController::RunSearch()
{
    const SearchTemplate& search = m_session.searchTemplate();
    const SessionRecordSource table(m_session, m_view.currentRow());
    // The session's current mode decides whether the walk runs as a Search Next.
    const bool searchNext = m_session.searchMode() == SearchMode::SearchNext;
    const SearchStep step =
        RunSearchWalk(search, table, m_view.currentRow(), searchNext, m_session.mergeOptions());
    m_session.setMerged(step.merge);
    const MergeResult& merged = m_session.merged();

    bool open = false;
    bool moved = false;
    if (!search.hasInsert()) {
        // A plain keyword search: the cursor stays where it is.
        m_session.setSearchMode(SearchMode::Search);
        // On AskForKeywords the window comes forward, a message asks for keywords and focus
        // returns to the search box; any other outcome opens the merged URL.
        if (step.outcome == SearchStep::AskForKeywords) {
            m_view.restoreAndActivate();
            m_dialogs.ShowMsgBox(QStringLiteral("Please enter keyword(s)."), vbOKOnly,
                                 searchTitle(m_session));
            m_view.focusSearch();
        } else {
            open = true;
        }
        m_view.RefreshSearchStatus();
    } else {
        // A template with inserts always switches to Search Next, so the next press runs in that
        // mode.
        m_session.setSearchMode(SearchMode::SearchNext);
        if (step.marked) {
            // When the walk reports no field, the current column is kept; field 0 with the cursor
            // in column 4 marks column 4.
            const qint64 col = step.field > 0 ? step.field : m_view.currentCol();
            m_view.MarkCurrentRecord(col, step.record);
            m_view.scrollIntoView(col, step.record);
            if (step.merge.booMergedData) {
                // The clipboard is replaced only when there is clip text; empty clip text leaves
                // it as it was.
                if (!merged.strClipText.isEmpty()) {
                    m_platform.clipboard.clear();
                    m_platform.clipboard.setText(merged.strClipText);
                }
                open = true;
            }
            m_view.RefreshSearchStatus();
        }
        // Reaching the end of the file counts as not moved, so a batch press reports Stopped
        // there.
        moved = step.marked && step.outcome != SearchStep::EndOfFile;
        if (step.outcome == SearchStep::EndOfFile) {
            m_view.restoreAndActivate();
            m_dialogs.ShowMsgBox(QStringLiteral("End of file."), vbOKOnly, searchTitle(m_session));
        }
    }
    // The URL opens only after the status updates and any message box.
    if (open)
        OpenMergedURL(merged.strMergedURL, false);
    return moved;
}

void SearchController::OpenMergedURL(const QString& text, bool forcedUrl)
{
    const OpenOutcome outcome = qv::OpenMergedURL(m_platform.urls, m_platform.files, text,
                                                  forcedUrl || m_session.merged().booURLInsert);
    // Nothing is shown when the URL opened or when no text was refused.
    if (outcome.opened || outcome.refusedText.isEmpty())
        return;
    m_dialogs.ShowMsgTip(kTipInvalidUrl, invalidUrlTipText(outcome.refusedText),
                         QStringLiteral("Invalid URL"), 3000, true, true);
}

void SearchController::txtSearch_Change()
{
    // The decode below sets the text itself; that change is handled here.
    if (m_inChange || !m_session.app.gbooActivated)
        return;
    QLineEdit* box = &m_view.searchBox();
    // The WYSIWYG state is recomputed on each change; while it holds, pastes are not decoded.
    m_session.setWysiwyg(IsWysiwygSearch(box->text()));
    if (!m_session.wysiwyg() && m_pastePending) {
        m_pastePending = false;
        const QString text = box->text();
        // An unchanged text means the paste inserted nothing, so there is nothing to decode.
        if (text != m_textBeforePaste) {
            const PasteDecoding decoded = decodePastedRun(text, box->cursorPosition(), m_pasteText);
            if (decoded.text != text) {
                // m_inChange makes the handler return at once for the change caused by the text
                // set here.
                m_inChange = true;
                // Replacing the whole text through the edit keeps it undoable.
                box->selectAll();
                box->insert(decoded.text);
                m_inChange = false;
                // The decoded text may differ in WYSIWYG state, so it is checked again.
                m_session.setWysiwyg(IsWysiwygSearch(box->text()));
            }
            // The caret goes where decodePastedRun puts it, even when the text needed no change.
            box->setCursorPosition(decoded.caret);
        }
    }
    // One paste is decoded once, whatever happened to it.
    m_pastePending = false;

    // Every accepted edit re-merges with tips allowed, drops back to Search mode and refreshes the
    // used-field marks.
    MergeSearchString(true);
    m_session.setSearchMode(SearchMode::Search);
    m_view.RefreshSearchStatus();
    m_view.MarkUsedFieldHeaders(m_view.currentCol(), m_view.currentRow(), true);
}

void SearchController::txtSearch_KeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (m_session.wysiwyg())
        return;
    // Only exact Shift+Insert or Ctrl+V count here; Ctrl+Shift+V, for one, does not.
    m_pastePending = (mods == Qt::ShiftModifier && key == Qt::Key_Insert) ||
                     (mods == Qt::ControlModifier && key == Qt::Key_V);
    if (!m_pastePending)
        return;
    // Saves the clipboard's first line and the current text, which txtSearch_Change compares
    // against after the paste lands.
    m_pasteText = firstClipboardLine(m_platform.clipboard.text());
    m_textBeforePaste = m_view.searchBox().text();
}

void SearchController::copyCurrentCell()
{
    // The message cell of an empty table is no data to copy or open.
    if (!m_session.dataLoaded())
        return;
    // The text comes from cellText at the view's current row and column.
    m_platform.clipboard.setText(m_view.table().cellText(m_view.currentRow(), m_view.currentCol()));
}

void SearchController::openCurrentCell()
{
    if (!m_session.dataLoaded())
        return;
    const QString cell = m_view.table().cellText(m_view.currentRow(), m_view.currentCol());
    // Spaces are cleaned first and URL handling is forced.
    OpenMergedURL(CleanSpaces(cell), true);
}

void SearchController::InsertField(InsertKind kind)
{
    if (!m_session.dataLoaded())
        return;
    // Column 3 with the URL kind inserts <Field3:URL>; the plain kind inserts <Field3>.
    QString ending = QStringLiteral(">");
    if (kind == InsertKind::Url)
        ending = QStringLiteral(":URL>");
    else if (kind == InsertKind::Wysiwyg)
        ending = QStringLiteral(":WYSIWYG>");
    // Replaces the selection, or goes in at the caret; the change handling
    // follows from the edit.
    m_view.searchBox().insert(QStringLiteral("<Field") + QString::number(m_view.currentCol()) +
                              ending);
}

bool SearchController::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses in the search box are handled; every other event passes through untouched.
    if (event->type() != QEvent::KeyPress || watched != &m_view.searchBox())
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = keyModifiers(*key);
    QLineEdit& box = m_view.searchBox();
    // Runs for every key, so outside WYSIWYG mode a non-paste key clears any pending paste.
    txtSearch_KeyDown(key->key(), mods);
    const bool pasteKey = key->matches(QKeySequence::Paste) ||
                          (mods == Qt::ShiftModifier && key->key() == Qt::Key_Insert) ||
                          (mods == Qt::ControlModifier && key->key() == Qt::Key_V);
    // The paste is done here and the event consumed, so the line edit's own paste never runs; a
    // read-only box gets the default handling.
    if (pasteKey && !box.isReadOnly()) {
        // The paste keys read the same clipboard the decoding looked at. A
        // one-line box takes the first line of a longer text.
        box.insert(firstClipboardLine(m_platform.clipboard.text()));
        return true;
    }
    return false;
}

} // namespace qv
