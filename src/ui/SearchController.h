#pragma once

#include <QObject>
#include <QString>

namespace qv {

class Session;
class UserDialogs;
class frmMain;
struct Platform;
enum class InsertKind;

// Tip texts of the search.
QString searchButtonTipText();
QString urlInsertTipText();

// The Search / Search Next cycle of the main window: the Search button and
// the walk over the records, the search box's typing and pasting, the
// grid's copy and open keys, and the Insert Field commands.
class SearchController : public QObject {
    Q_OBJECT
public:
    SearchController(Session& session, Platform& platform, UserDialogs& dialogs, frmMain& view);
    ~SearchController() override;

    // The Search button: tip 13, then the search.
    void cmdSearch_Click();
    // One press of Search / Search Next (also the global hot key's entry).
    // True when it reached a record with data, so that Search Next can go on.
    bool RunSearch();
    // Merges the current record into the search box's text; returns the
    // lowest field used (0 for none). `showTip` allows tip 10.
    qint64 MergeSearchString(bool showTip);
    void txtSearch_Change();
    void InsertField(InsertKind kind);
    // Opens a merged URL or a cell's text; tip 11 when it is refused.
    void OpenMergedURL(const QString& text, bool forcedUrl);
    // Ctrl+C and Ctrl+U on the grid.
    void copyCurrentCell();
    void openCurrentCell();

    bool pastePending() const { return m_pastePending; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtSearch_KeyDown(int key, Qt::KeyboardModifiers mods);

    Session& m_session;
    Platform& m_platform;
    UserDialogs& m_dialogs;
    frmMain& m_view;

    bool m_pastePending = false;
    QString m_pasteText;
    QString m_textBeforePaste; // the search box's Tag
    bool m_inChange = false;
};

} // namespace qv
