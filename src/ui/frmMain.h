#pragma once

#include "app/StartupSettings.h"
#include "app/TopStripLayout.h"
#include "options/Options.h"
#include "platform/SettingsStore.h"
#include "ui/MainWindowHooks.h"
#include "ui/UserDialogs.h"

#include <QMainWindow>
#include <QPoint>
#include <QStringList>

#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QTimer;
class QAction;

namespace qv {

class RecordHeaderView;
class RecordTableModel;

// The main window: the record counter, the search box and the Search button
// along the top, the record grid below.
class frmMain : public QMainWindow, public DialogHost {
    Q_OBJECT
public:
    explicit frmMain(SettingsStore& store, QWidget* parent = nullptr);
    ~frmMain() override;

    MainWindowHooks hooks;

    // Start-up: the load sequence (false when the program has to end at
    // once), then the entry's show and the first activation.
    bool Form_Load();
    static void Main(frmMain& form);
    void Form_Activate();

    // Public methods other parts call.
    void udmUnload(int intMode, bool booNormalShutDown);
    void udmSaveINI();
    void udmRefreshAlwaysOnTopMenuChecked();
    void udmTimersEnabled(bool booTrueFalse) override;
    bool udmLoadCSVFileSuccessful(const QString& strPathFile, bool booHourGlass);

    // The record table.
    void ResetRecordTable(const QString& message);
    void LabelRecordTable();
    void MarkCurrentRecord(qint64 column, qint64 row);
    void MarkUsedFieldHeaders(qint64 column, qint64 row, bool scroll);
    void RefreshSearchStatus();
    qint64 PromptGoToRecord(qint64 current, qint64 last);
    void MoveToRecord(qint64 record, bool booResetSearch, bool booFocusSearch);
    int ShowFileError(const FileErrorRequest& request);

    // Grid access for the other parts. Rows and columns count as the grid
    // has them: row 0 and column 0 are the fixed header row and column.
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
    bool isColVisible(qint64 col) const;
    void setLeftCol(qint64 col);
    // Scrolls a column or row that is out of sight to the first place.
    void scrollIntoView(qint64 col, qint64 row);

    // Layout and view commands.
    void LayoutTopStrip();
    void Form_Resize();
    void ApplyMenuVisibility(const QString& caller);
    QPoint helpPopupPosition() const; // client coordinates, pixels
    TopStripLayout lastLayout() const { return m_layout; }
    int clientWidthTwips() const;
    int clientHeightTwips() const;
    int outerWidthTwips() const;
    int outerHeightTwips() const;
    void applyOuterRect(const TwipRect& rect);

    // Menu commands.
    void mnuViewMenu_Click();
    void mnuViewAlwaysOnTop_Click();
    void mnuHelpDisplayTips_Click();
    void mnuToolsGoTo_Click();
    void cmdSearch_Click();

    // DialogHost
    QWidget* hostWidget() override { return this; }
    bool hostTopmost() override;
    void setHostTopmost(bool on) override;
    TwipRect hostOuterRect() override;

    // Members start-up sets.
    QString strSettingsAppName;
    int intOnePixel = 15;
    bool booNoDataLoaded = true;
    bool booFirstStart = false;
    bool booSaveSettingsNow = false;
    int intWindowState = 0;
    qint32 lngLeft = -1;
    qint32 lngTop = -1;
    qint32 lngWidth = 9120;
    qint32 lngHeight = 5850;
    QString strLastDataFilePath;
    QString strDataFileBrowsePath;
    int intDataFileBrowseFilter = 1;
    bool booMenuVisible = true;
    int intLastAnswer = 0;
    bool booWYSIWYG = false;
    QString strMergedPreview;
    std::unique_ptr<clsOptions> gobjOptions;
    QStringList astrRemoveWords;
    bool hotKeyHookInstalled = false;
    QString tmr1secTag;
    QString tmr60secTag;

    // Controls.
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
    QAction* mnuToolsOptions = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpDisplayTips = nullptr;
    QAction* mnuHelpVisitWebSite = nullptr;
    QAction* mnuHelpHelp = nullptr;
    QAction* mnuHelpLicense = nullptr;
    QAction* mnuHelpAbout = nullptr;

    static QString pleaseLoadMessage();
    static QString loadingMessage();
    StartupSettings currentStartupSettings() const;

signals:
    // The first activation is done and the last data file loaded.
    void activated();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void ReadStartupSettings();
    void applyStartPlacement();
    bool Form_KeyDown(QKeyEvent* event, bool shortcutOverride);
    void flxCSV_SelChange();
    void txtSearch_Change();
    void runMenuCommand(const std::function<void()>& command);
    void setMenuItemsForData(bool loaded);
    void defaultPreferences();

    SettingsStore& m_store;
    RecordTableModel* m_model = nullptr;
    TopStripLayout m_layout;
    bool m_programMove = false;
    bool m_activating = false;
    bool m_unloaded = false;
};

} // namespace qv
