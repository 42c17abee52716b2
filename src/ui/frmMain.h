#pragma once

#include "app/TopStripLayout.h"
#include "ui/UserDialogs.h"

#include <QMainWindow>
#include <QPoint>

#include <memory>
#include <utility>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;

namespace qv {

class RecordHeaderView;
class RecordTableModel;
class Session;
struct Platform;

// What the Insert Field commands put into the search box.
enum class InsertKind { Keyword, Wysiwyg, Url };
// The main window's two timers.
enum class WindowTimer { OneSecond, SixtySeconds };
// The Help menu's web pages.
enum class WebPage { Home, Help, License };

// The main window: the record counter, the search box and the Search button
// along the top, the record grid below. A view of the session: the commands
// it offers go out as signals, and the parts behind them call back in.
class frmMain : public QMainWindow, public DialogHost {
    Q_OBJECT
public:
    frmMain(Session& session, Platform& platform, UserDialogs& dialogs);
    ~frmMain() override;

    // Start-up: the window's own share of the load sequence (texts, strip,
    // placement, timers, captions), and the show that follows it.
    void prepareStart();
    void showStarted();

    // The record table. Rows and columns count as the grid has them: row 0
    // and column 0 are the fixed header row and column.
    RecordTableModel& table() { return *m_model; }
    qint64 rowCount() const;
    qint64 colCount() const;
    qint64 currentRow() const;
    qint64 currentCol() const;
    void setCurrentCell(qint64 row, qint64 col);
    int columnWidthTwips(qint64 col) const;
    void setColumnWidthTwips(qint64 col, int twips);
    bool isRowVisible(qint64 row) const;
    void setTopRow(qint64 row);
    qint64 topRow() const;
    // Scrolls a column or row that is out of sight to the first place.
    void scrollIntoView(qint64 col, qint64 row);
    // An empty table showing `message`, with the search reset.
    void ResetRecordTable(const QString& message);
    // A freshly read table with records: the caption names its file.
    void showLoadedTable(const QString& fileName);
    void MarkCurrentRecord(qint64 column, qint64 row);
    void MarkUsedFieldHeaders(qint64 column, qint64 row, bool scroll);
    void RefreshSearchStatus();
    // A running batch of Search Next presses: the counter shows "Batch
    // `step` of `count`" and the Search button stops the batch. A count of 0
    // ends the display.
    void showBatchProgress(int step, int count);
    bool batchShowing() const { return m_batchCount > 0; }
    void setGridVisible(bool visible);

    // The search box. The controllers that edit it work on it directly.
    QLineEdit& searchBox() { return *txtSearch; }
    void setSearchText(const QString& text);
    void focusGrid();
    void focusSearch();
    // A minimised window comes back in its last state and to the front.
    void restoreAndActivate();

    // The menu bar as the user chose it; a menu command also saves.
    void ApplyMenuVisibility(const QString& caller);
    void udmRefreshAlwaysOnTopMenuChecked();

    // Layout and placement, in twips.
    void LayoutTopStrip();
    TopStripLayout lastLayout() const { return m_layout; }
    QPoint helpPopupPosition() const; // client coordinates, pixels
    int clientWidthTwips() const;
    int clientHeightTwips() const;
    int outerWidthTwips() const;
    int outerHeightTwips() const;
    void applyOuterRect(const TwipRect& rect);

    // The two timers, and whether their ticks are wanted ("ON" tags).
    void udmTimersEnabled(bool booTrueFalse) override;
    void stopTimers();
    // Whether udmTimersEnabled starts a timer again (its "ON" tag).
    void setTimerTag(WindowTimer timer, bool on);
    bool timerTag(WindowTimer timer) const;

    // DialogHost
    QWidget* hostWidget() override { return this; }
    bool hostTopmost() override;
    void setHostTopmost(bool on) override;
    TwipRect hostOuterRect() override;

    // The record counter's designed font size, and the smallest it shrinks
    // to before its labels grow instead.
    static constexpr double kCounterPoints = 9.75;
    static constexpr double kSmallestCounterPoints = 7.0;

    static QString pleaseLoadMessage();
    static QString loadingMessage();

signals:
    // The user's commands.
    void searchClicked();
    void loadRequested();
    void reloadRequested();
    void goToRequested();
    void batchRequested();
    // The Search button, Enter or Esc while a batch runs.
    void batchStopRequested();
    void optionsRequested();
    void insertFieldRequested(InsertKind kind);
    void webPageRequested(WebPage page);
    void aboutRequested();
    // Ctrl+C and Ctrl+U on the grid.
    void copyCellRequested();
    void openCellRequested();
    // After a menu command: the "Startup" section and the preferences are due.
    void saveRequested();
    // The search box's text changed after the first activation.
    void searchTextEdited();
    // The user moved the grid's cursor.
    void cursorMoved();
    // The window system activated the window.
    void windowActivated();
    // The window is closing in the orderly way.
    void closing();
    void tick1sec();
    void tick60sec();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void Form_Resize();
    bool Form_KeyDown(QKeyEvent* event, bool shortcutOverride);
    void flxCSV_SelChange();
    void txtSearch_Change();
    void mnuViewMenu_Click();
    void mnuViewAlwaysOnTop_Click();
    void mnuHelpDisplayTips_Click();
    void menuCommand(QAction* action, void (frmMain::*command)());
    void setMenuItemsForData(bool loaded);
    void showSearchMode();
    void applyStartPlacement();
    void setLeftCol(qint64 col);
    bool isColVisible(qint64 col) const;
    void fitCounterLabels();

    Session& m_session;
    Platform& m_platform;
    UserDialogs& m_dialogs;
    RecordTableModel* m_model = nullptr;
    TopStripLayout m_layout;
    bool m_programMove = false;
    // How much wider than designed the two counter labels are, in twips.
    std::pair<qint64, qint64> m_counterExtra{0, 0};
    QString m_tmr1secTag;
    QString m_tmr60secTag;
    int m_batchStep = 0;
    int m_batchCount = 0;

    QFrame* Frame1 = nullptr;
    QLabel* lblRecords = nullptr;
    QLabel* lblCurrentRecord = nullptr;
    QLabel* lblTotalRecords = nullptr;
    QLineEdit* txtSearch = nullptr;
    QLineEdit* txtSearchBaseCoverUp = nullptr;
    QPushButton* cmdSearch = nullptr;
    QTableView* flxCSV = nullptr;
    RecordHeaderView* flxRowHeader = nullptr;
    RecordHeaderView* flxColumnHeader = nullptr;
    QTimer* tmr1sec = nullptr;
    QTimer* tmr60sec = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileLoad = nullptr;
    QAction* mnuFileReLoad = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewMenu = nullptr;
    QAction* mnuViewAlwaysOnTop = nullptr;
    QMenu* mnuTools = nullptr;
    QAction* mnuToolsInsertFieldKeyword = nullptr;
    QAction* mnuToolsInsertFieldWYSIWYG = nullptr;
    QAction* mnuToolsInsertFieldURL = nullptr;
    QAction* mnuToolsGoTo = nullptr;
    QAction* mnuToolsSearchBatch = nullptr;
    QAction* mnuToolsOptions = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpDisplayTips = nullptr;
    QAction* mnuHelpVisitWebSite = nullptr;
    QAction* mnuHelpHelp = nullptr;
    QAction* mnuHelpLicense = nullptr;
    QAction* mnuHelpAbout = nullptr;
};

} // namespace qv
