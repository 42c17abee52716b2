/*
 * Builds the main window's controls and menus and wires them to the session and to outgoing
 * signals. The constructor creates the top strip, the record grid over a RecordTableModel and the
 * two timers, then the menu bar. User commands leave as signals, while session signals flow back
 * in to relabel the Search button and set menu items. An application-wide event filter is
 * installed for the window's lifetime and removed in the destructor.
 */
#include "ui/frmMain.h"

#include "app/Session.h"
#include "data/ColumnWidths.h"
#include "platform/Platform.h"
#include "ui/RecordHeaderView.h"
#include "ui/RecordTableModel.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace qv {

namespace {

// Makes one record-counter label at kCounterPoints, showing plain text. Mouse tracking is on, so
// moves over the label produce events without a button held.
QLabel* counterLabel(QWidget* parent, const char* name, Qt::Alignment align)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    label->setFont(SansFont(frmMain::kCounterPoints, true));
    label->setMouseTracking(true);
    return label;
}

} // namespace

QString frmMain::pleaseLoadMessage()
{
    return QStringLiteral(" please load a data file (File menu)");
}

QString frmMain::loadingMessage()
{
    return QStringLiteral(" loading ...");
}

frmMain::frmMain(Session& session, Platform& platform, UserDialogs& dialogs)
    : m_session(session), m_platform(platform), m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("frmMain"));
    // Closing hides the window but does not delete it; its owner has to.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    // Controls and menus exist before the session signals are connected, so those handlers find
    // cmdSearch and the menu actions in place.
    buildControls();
    buildMenus();
    connect(&m_session, &Session::searchModeChanged, this, [this] { showSearchMode(); });
    connect(&m_session, &Session::dataLoadedChanged, this,
            [this](bool loaded) { setMenuItemsForData(loaded); });
    // Filters events for the whole application, not only this window, until the destructor removes
    // the filter.
    qApp->installEventFilter(this);
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
}

void frmMain::showSearchMode()
{
    // The button reads Stop while a batch shows. Otherwise it reads Search Next or Search,
    // following the session's search mode.
    cmdSearch->setText(batchShowing() ? QStringLiteral("Stop")
                       : m_session.searchMode() == SearchMode::SearchNext
                           ? QStringLiteral("Search Next")
                           : QStringLiteral("Search"));
}

void frmMain::buildControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setMouseTracking(true);
    client->installEventFilter(this);
    setCentralWidget(client);

    Frame1 = new QFrame(client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::HLine);
    Frame1->setFrameShadow(QFrame::Sunken);
    // The line starts left of the client's edge and is made far wider, so it reaches both sides at
    // any window width.
    Frame1->setGeometry(px(-195), 0, px(56693), px(57));

    // lblRecords alone gets a frame and a filled background; the other two counter labels take its
    // palette with a changed text colour.
    lblRecords = counterLabel(client, "lblRecords", Qt::AlignCenter);
    lblRecords->setFrameShape(QFrame::Box);
    lblRecords->setAutoFillBackground(true);
    QPalette counter = lblRecords->palette();
    // The counter box uses the inactive Dark colour behind the inactive Light colour, both taken
    // from the window's palette.
    counter.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Dark));
    counter.setColor(QPalette::WindowText, palette().color(QPalette::Inactive, QPalette::Light));
    lblRecords->setPalette(counter);

    QPalette onCounter = counter;
    // The current and total labels share that palette but draw their text in the Button colour.
    onCounter.setColor(QPalette::WindowText, palette().color(QPalette::Button));
    lblCurrentRecord = counterLabel(client, "lblCurrentRecord", Qt::AlignRight | Qt::AlignTop);
    lblCurrentRecord->setPalette(onCounter);
    lblTotalRecords = counterLabel(client, "lblTotalRecords", Qt::AlignLeft | Qt::AlignTop);
    lblTotalRecords->setPalette(onCounter);

    // The cover strip is created before the search box, so the box is drawn
    // in front of it where they overlap.
    txtSearchBaseCoverUp = new QLineEdit(client);
    txtSearchBaseCoverUp->setObjectName(QStringLiteral("txtSearchBaseCoverUp"));
    txtSearchBaseCoverUp->setFrame(false);
    txtSearchBaseCoverUp->setReadOnly(true);
    txtSearchBaseCoverUp->setEnabled(false);
    txtSearchBaseCoverUp->setFocusPolicy(Qt::NoFocus);
    QPalette cover = txtSearchBaseCoverUp->palette();
    // Base and Text both get the Button colour in every group. The disabled, read-only strip
    // therefore shows as a plain band of button colour with no visible text.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        cover.setColor(group, QPalette::Base, palette().color(QPalette::Button));
        cover.setColor(group, QPalette::Text, palette().color(QPalette::Button));
    }
    txtSearchBaseCoverUp->setPalette(cover);

    txtSearch = new QLineEdit(client);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setFont(SansFont(9.75, false));
    txtSearch->setMouseTracking(true);
    // The search box is only sized here; this constructor sets no position for it.
    txtSearch->resize(px(6255), px(360));

    cmdSearch = new QPushButton(client);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setFont(SansFont(9.75, false));
    cmdSearch->setAutoDefault(false);
    cmdSearch->setMouseTracking(true);

    m_model = new RecordTableModel(m_session, this);
    flxCSV = new QTableView(client);
    flxCSV->setObjectName(QStringLiteral("flxCSV"));
    // Custom header views replace both default headers before the model is set.
    flxColumnHeader = new RecordHeaderView(Qt::Horizontal, flxCSV);
    flxRowHeader = new RecordHeaderView(Qt::Vertical, flxCSV);
    flxCSV->setHorizontalHeader(flxColumnHeader);
    flxCSV->setVerticalHeader(flxRowHeader);
    flxCSV->setModel(m_model);
    // The grid shows one cell at a time, read-only, and scrolls by whole rows and columns. Tab
    // leaves the grid instead of moving between cells.
    flxCSV->setSelectionMode(QAbstractItemView::SingleSelection);
    flxCSV->setSelectionBehavior(QAbstractItemView::SelectItems);
    flxCSV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    flxCSV->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    flxCSV->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    flxCSV->setCornerButtonEnabled(false);
    flxCSV->setWordWrap(false);
    flxCSV->setTabKeyNavigation(false);
    flxCSV->viewport()->setMouseTracking(true);
    flxCSV->setMouseTracking(true);
    // Rows keep one height: a million of them need no per-row measuring.
    flxRowHeader->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is the font height plus 4 pixels, for example 16 + 4 = 20.
    flxRowHeader->setDefaultSectionSize(flxCSV->fontMetrics().height() + 4);
    flxColumnHeader->setSectionResizeMode(QHeaderView::Interactive);
    flxColumnHeader->setDefaultSectionSize(px(kFieldColumnTwips));
    // Lets the user drag a column down to one pixel.
    flxColumnHeader->setMinimumSectionSize(1);
    flxColumnHeader->setHighlightSections(false);
    // Any change of the current cell, including one made from code, reaches flxCSV_SelChange.
    connect(flxCSV->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { flxCSV_SelChange(); });
    // A click on a cell drops back from Search Next to a fresh Search.
    connect(flxCSV, &QTableView::clicked, this, [this] {
        m_session.setSearchMode(SearchMode::Search);
        RefreshSearchStatus();
    });
    // The session gets the text first, so handlers of searchTextEdited already see it. This also
    // runs when the text is set from code.
    connect(txtSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_session.setSearchText(text);
        txtSearch_Change();
    });
    // emit expands to nothing, so the conditional calls one of the two signals: Stop while a batch
    // shows, Search otherwise.
    connect(cmdSearch, &QPushButton::clicked, this,
            [this] { emit(batchShowing() ? batchStopRequested() : searchClicked()); });

    tmr1sec = new QTimer(this);
    tmr1sec->setObjectName(QStringLiteral("tmr1sec"));
    tmr60sec = new QTimer(this);
    tmr60sec->setObjectName(QStringLiteral("tmr60sec"));
    // The interval is 60000 ms. Neither timer is started here.
    tmr60sec->setInterval(60000);
    connect(tmr1sec, &QTimer::timeout, this, &frmMain::tick1sec);
    connect(tmr60sec, &QTimer::timeout, this, &frmMain::tick60sec);

    // The window starts with an empty table: column 0 gets the record-number width and column 1
    // the empty-table width.
    m_model->reset(QString());
    setColumnWidthTwips(0, kRecordNumberColumnTwips);
    setColumnWidthTwips(1, kEmptyTableColumnTwips);
    showSearchMode();
}

void frmMain::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("menuBar"));

    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuFileLoad = mnuFile->addAction(QStringLiteral("&Load Data File..."));
    mnuFileLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    mnuFileReLoad = mnuFile->addAction(QStringLiteral("&Reload Data File"));
    mnuFileReLoad->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    mnuFile->addSeparator();
    mnuFileExit = mnuFile->addAction(QStringLiteral("E&xit"));

    mnuView = bar->addMenu(QStringLiteral("&View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewMenu = mnuView->addAction(QStringLiteral("&Menu"));
    mnuViewMenu->setCheckable(true);
    mnuView->addSeparator();
    mnuViewAlwaysOnTop = mnuView->addAction(QStringLiteral("&Always On Top"));
    mnuViewAlwaysOnTop->setCheckable(true);

    mnuTools = bar->addMenu(QStringLiteral("&Tools"));
    mnuTools->setObjectName(QStringLiteral("mnuTools"));
    mnuToolsInsertFieldKeyword = mnuTools->addAction(QStringLiteral("Insert Field - &Keyword"));
    mnuToolsInsertFieldWYSIWYG =
        mnuTools->addAction(QStringLiteral("Insert Field - Keyword / &WYSIWYG"));
    mnuToolsInsertFieldURL = mnuTools->addAction(QStringLiteral("Insert Field - &URL"));
    mnuTools->addSeparator();
    mnuToolsGoTo = mnuTools->addAction(QStringLiteral("&Go To..."));
    mnuToolsGoTo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    mnuToolsSearchBatch = mnuTools->addAction(QStringLiteral("Search Next &Batch..."));
    mnuToolsSearchBatch->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    mnuTools->addSeparator();
    mnuToolsOptions = mnuTools->addAction(QStringLiteral("&Options..."));
    mnuToolsOptions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));

    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpDisplayTips = mnuHelp->addAction(QStringLiteral("&Display Tip Messages"));
    mnuHelpDisplayTips->setCheckable(true);
    mnuHelp->addSeparator();
    mnuHelpVisitWebSite = mnuHelp->addAction(QStringLiteral("web:  Home &Page"));
    mnuHelpHelp = mnuHelp->addAction(QStringLiteral("web:  &Help"));
    mnuHelpLicense = mnuHelp->addAction(QStringLiteral("web:  &License Agreement"));
    mnuHelp->addSeparator();
    mnuHelpAbout = mnuHelp->addAction(QStringLiteral("&About..."));

    // items and names are parallel lists, and the loop names items[i] from names[i]. Both lists
    // must keep the same order and length.
    const QList<QAction*> items = {mnuFileLoad,
                                   mnuFileReLoad,
                                   mnuFileExit,
                                   mnuViewMenu,
                                   mnuViewAlwaysOnTop,
                                   mnuToolsInsertFieldKeyword,
                                   mnuToolsInsertFieldWYSIWYG,
                                   mnuToolsInsertFieldURL,
                                   mnuToolsGoTo,
                                   mnuToolsSearchBatch,
                                   mnuToolsOptions,
                                   mnuHelpDisplayTips,
                                   mnuHelpVisitWebSite,
                                   mnuHelpHelp,
                                   mnuHelpLicense,
                                   mnuHelpAbout};
    const char* names[] = {"mnuFileLoad",
                           "mnuFileReLoad",
                           "mnuFileExit",
                           "mnuViewMenu",
                           "mnuViewAlwaysOnTop",
                           "mnuToolsInsertFieldKeyword",
                           "mnuToolsInsertFieldWYSIWYG",
                           "mnuToolsInsertFieldURL",
                           "mnuToolsGoTo",
                           "mnuToolsSearchBatch",
                           "mnuToolsOptions",
                           "mnuHelpDisplayTips",
                           "mnuHelpVisitWebSite",
                           "mnuHelpHelp",
                           "mnuHelpLicense",
                           "mnuHelpAbout"};
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setObjectName(QLatin1String(names[i]));

    // Reload is enabled each time the File menu opens, and only when data is loaded.
    connect(mnuFile, &QMenu::aboutToShow, this,
            [this] { mnuFileReLoad->setEnabled(m_session.dataLoaded()); });
    // The Always On Top check mark is refreshed each time the View menu opens.
    connect(mnuView, &QMenu::aboutToShow, this, [this] { udmRefreshAlwaysOnTopMenuChecked(); });

    // Most commands end by applying the menu's visibility, which saves.
    auto command = [this](QAction* action, auto emitCommand) {
        // The command wrapper runs ApplyMenuVisibility("mnu") after the emitter. Exit, View Menu,
        // Always On Top, Go To, Search Next Batch and Display Tips are connected without it.
        connect(action, &QAction::triggered, this, [this, emitCommand] {
            emitCommand();
            ApplyMenuVisibility(QStringLiteral("mnu"));
        });
    };
    command(mnuFileLoad, [this] { emit loadRequested(); });
    command(mnuFileReLoad, [this] { emit reloadRequested(); });
    // Exit goes through close(), so closeEvent runs; with WA_DeleteOnClose off, the window is not
    // deleted.
    connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });
    connect(mnuViewMenu, &QAction::triggered, this, [this] { mnuViewMenu_Click(); });
    connect(mnuViewAlwaysOnTop, &QAction::triggered, this, [this] { mnuViewAlwaysOnTop_Click(); });
    command(mnuToolsInsertFieldKeyword, [this] { emit insertFieldRequested(InsertKind::Keyword); });
    command(mnuToolsInsertFieldWYSIWYG, [this] { emit insertFieldRequested(InsertKind::Wysiwyg); });
    command(mnuToolsInsertFieldURL, [this] { emit insertFieldRequested(InsertKind::Url); });
    // The action is forwarded signal to signal, and triggered's checked argument is dropped.
    connect(mnuToolsGoTo, &QAction::triggered, this, &frmMain::goToRequested);
    connect(mnuToolsSearchBatch, &QAction::triggered, this, &frmMain::batchRequested);
    command(mnuToolsOptions, [this] { emit optionsRequested(); });
    connect(mnuHelpDisplayTips, &QAction::triggered, this, [this] { mnuHelpDisplayTips_Click(); });
    command(mnuHelpVisitWebSite, [this] { emit webPageRequested(WebPage::Home); });
    command(mnuHelpHelp, [this] { emit webPageRequested(WebPage::Help); });
    command(mnuHelpLicense, [this] { emit webPageRequested(WebPage::License); });
    command(mnuHelpAbout, [this] { emit aboutRequested(); });
}

void frmMain::txtSearch_Change()
{
    // Until the first activation (gbooActivated), text changes emit nothing, though the session
    // still receives them through the textChanged handler.
    if (!m_session.app.gbooActivated)
        return;
    emit searchTextEdited();
}

} // namespace qv
