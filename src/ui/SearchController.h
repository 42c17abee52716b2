#pragma once

#include "merge/SearchMerge.h"
#include "merge/SearchWalk.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace qv {

class Clipboard;
class UrlOpener;
class frmMain;

// Tip texts of the search.
QString searchButtonTipText();
QString urlInsertTipText();

// The Search / Search Next cycle of the main window: the Search button and
// the walk over the records, the used-field marks, the search box's typing
// and pasting, the grid's copy and open keys, and the Insert Field commands.
// Attaches itself to the window's hooks and events; the window must outlive
// it.
class SearchController : public QObject {
    Q_OBJECT
public:
    SearchController(frmMain& form, UrlOpener& opener, Clipboard& clipboard);
    ~SearchController() override;

    // The Search button: tip 13, then the search.
    void cmdSearch_Click();
    // One press of Search / Search Next (also the global hot key's entry).
    void RunSearch();
    // Merges the current record into the search box's text; returns the
    // lowest field used (0 for none). `showTip` allows tip 10.
    qint64 MergeSearchString(bool showTip);
    void txtSearch_Change();
    // "KEYWORD", "URL" or "WYSIWYG".
    void InsertField(const QString& kind);
    // Opens a merged URL or a cell's text; tip 11 when it is refused.
    void OpenMergedURL(const QString& text, bool forcedUrl);

    // The most recent merge.
    const MergeResult& merged() const { return m_merge; }
    bool pastePending() const { return m_pastePending; }
    // How many times the search text was cut into tokens (for tests of the cache).
    int templatesCompiled() const { return m_compiled; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const SearchTemplate& searchTemplate();
    MergeOptions mergeOptions() const;
    void applyMerge(const MergeResult& result);
    void restoreAndActivate();
    void txtSearch_KeyDown(int key, Qt::KeyboardModifiers mods);
    bool flxCSV_KeyDown(int key, Qt::KeyboardModifiers mods);

    frmMain& m_form;
    UrlOpener& m_opener;
    Clipboard& m_clipboard;
    MergeResult m_merge;

    // The compiled search text and what it was compiled for.
    std::optional<SearchTemplate> m_template;
    QString m_templateText;
    qint64 m_templateFields = -1;
    bool m_templateWysiwyg = false;
    int m_compiled = 0;

    QSet<qint64> m_markedFields; // headers this controller has coloured
    bool m_pastePending = false;
    QString m_pasteText;
    QString m_textBeforePaste; // the search box's Tag
    bool m_inChange = false;
};

} // namespace qv
