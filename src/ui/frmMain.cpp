#include "ui/frmMain.h"

#include "app/AppGlobals.h"
#include "data/ColumnWidths.h"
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

QFont sansFont(double points, bool bold)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* counterLabel(QWidget* parent, const char* name, Qt::Alignment align)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(align);
    label->setFont(sansFont(9.75, true));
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

frmMain::frmMain(SettingsStore& store, QWidget* parent) : QMainWindow(parent), m_store(store)
{
    setObjectName(QStringLiteral("frmMain"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMouseTracking(true);
    buildControls();
    buildMenus();
    setDialogHost(this);
    qApp->installEventFilter(this);
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
    if (dialogHost() == this)
        setDialogHost(nullptr);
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
    Frame1->setGeometry(px(-195), 0, px(56693), px(57));

    lblRecords = counterLabel(client, "lblRecords", Qt::AlignCenter);
    lblRecords->setFrameShape(QFrame::Box);
    lblRecords->setAutoFillBackground(true);
    QPalette counter = lblRecords->palette();
    counter.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Dark));
    counter.setColor(QPalette::WindowText, palette().color(QPalette::Inactive, QPalette::Light));
    lblRecords->setPalette(counter);

    QPalette onCounter = counter;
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
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        cover.setColor(group, QPalette::Base, palette().color(QPalette::Button));
        cover.setColor(group, QPalette::Text, palette().color(QPalette::Button));
    }
    txtSearchBaseCoverUp->setPalette(cover);

    txtSearch = new QLineEdit(client);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setFont(sansFont(9.75, false));
    txtSearch->setMouseTracking(true);
    txtSearch->resize(px(6255), px(360));

    cmdSearch = new QPushButton(client);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setFont(sansFont(9.75, false));
    cmdSearch->setAutoDefault(false);
    cmdSearch->setMouseTracking(true);

    m_model = new RecordTableModel(this);
    flxCSV = new QTableView(client);
    flxCSV->setObjectName(QStringLiteral("flxCSV"));
    flxColumnHeader = new RecordHeaderView(Qt::Horizontal, flxCSV);
    flxRowHeader = new RecordHeaderView(Qt::Vertical, flxCSV);
    flxCSV->setHorizontalHeader(flxColumnHeader);
    flxCSV->setVerticalHeader(flxRowHeader);
    flxCSV->setModel(m_model);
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
    flxRowHeader->setDefaultSectionSize(flxCSV->fontMetrics().height() + 4);
    flxColumnHeader->setSectionResizeMode(QHeaderView::Interactive);
    flxColumnHeader->setDefaultSectionSize(px(kFieldColumnTwips));
    flxColumnHeader->setMinimumSectionSize(1);
    flxColumnHeader->setHighlightSections(false);
    connect(flxCSV->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { flxCSV_SelChange(); });
    connect(flxCSV, &QTableView::clicked, this, [this] {
        cmdSearch->setText(QStringLiteral("Search"));
        RefreshSearchStatus();
    });
    connect(txtSearch, &QLineEdit::textChanged, this, [this] { txtSearch_Change(); });
    connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });

    tmr1sec = new QTimer(this);
    tmr1sec->setObjectName(QStringLiteral("tmr1sec"));
    tmr60sec = new QTimer(this);
    tmr60sec->setObjectName(QStringLiteral("tmr60sec"));
    tmr60sec->setInterval(60000);
    connect(tmr1sec, &QTimer::timeout, this, [this] {
        if (hooks.tmr1sec_Timer)
            hooks.tmr1sec_Timer();
    });
    connect(tmr60sec, &QTimer::timeout, this, [this] {
        if (hooks.tmr60sec_Timer)
            hooks.tmr60sec_Timer();
    });

    m_model->reset(QString());
    setColumnWidthTwips(0, kRecordNumberColumnTwips);
    setColumnWidthTwips(1, kEmptyTableColumnTwips);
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

    const QList<QAction*> items = {mnuFileLoad,
                                   mnuFileReLoad,
                                   mnuFileExit,
                                   mnuViewMenu,
                                   mnuViewAlwaysOnTop,
                                   mnuToolsInsertFieldKeyword,
                                   mnuToolsInsertFieldWYSIWYG,
                                   mnuToolsInsertFieldURL,
                                   mnuToolsGoTo,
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
                           "mnuToolsOptions",
                           "mnuHelpDisplayTips",
                           "mnuHelpVisitWebSite",
                           "mnuHelpHelp",
                           "mnuHelpLicense",
                           "mnuHelpAbout"};
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setObjectName(QLatin1String(names[i]));

    connect(mnuFile, &QMenu::aboutToShow, this,
            [this] { mnuFileReLoad->setEnabled(!booNoDataLoaded); });
    connect(mnuView, &QMenu::aboutToShow, this, [this] { udmRefreshAlwaysOnTopMenuChecked(); });

    auto command = [this](QAction* action, std::function<void()> body) {
        connect(action, &QAction::triggered, this, [this, body] { runMenuCommand(body); });
    };
    command(mnuFileLoad, [this] {
        if (hooks.LoadDataFile)
            hooks.LoadDataFile();
    });
    command(mnuFileReLoad, [this] {
        if (hooks.ReloadDataFile)
            hooks.ReloadDataFile();
    });
    connect(mnuFileExit, &QAction::triggered, this, [this] { close(); });
    connect(mnuViewMenu, &QAction::triggered, this, [this] { mnuViewMenu_Click(); });
    connect(mnuViewAlwaysOnTop, &QAction::triggered, this, [this] { mnuViewAlwaysOnTop_Click(); });
    auto insert = [this](const QString& kind) {
        return [this, kind] {
            if (hooks.InsertField)
                hooks.InsertField(kind);
        };
    };
    command(mnuToolsInsertFieldKeyword, insert(QStringLiteral("KEYWORD")));
    command(mnuToolsInsertFieldWYSIWYG, insert(QStringLiteral("WYSIWYG")));
    command(mnuToolsInsertFieldURL, insert(QStringLiteral("URL")));
    connect(mnuToolsGoTo, &QAction::triggered, this, [this] { mnuToolsGoTo_Click(); });
    command(mnuToolsOptions, [this] {
        if (hooks.udmOptions)
            hooks.udmOptions();
    });
    connect(mnuHelpDisplayTips, &QAction::triggered, this, [this] { mnuHelpDisplayTips_Click(); });
    auto web = [this](const QString& page) {
        return [this, page] {
            if (hooks.OpenWebPage)
                hooks.OpenWebPage(page);
        };
    };
    command(mnuHelpVisitWebSite, web(QStringLiteral("HOME")));
    command(mnuHelpHelp, web(QStringLiteral("HELP")));
    command(mnuHelpLicense, web(QStringLiteral("LICENSE")));
    command(mnuHelpAbout, [this] {
        if (hooks.ShowAboutBox)
            hooks.ShowAboutBox(QString());
    });
}

void frmMain::runMenuCommand(const std::function<void()>& command)
{
    command();
    ApplyMenuVisibility(QStringLiteral("mnu"));
}

void frmMain::cmdSearch_Click()
{
    if (hooks.cmdSearch_Click)
        hooks.cmdSearch_Click();
}

void frmMain::txtSearch_Change()
{
    if (!g().gbooActivated)
        return;
    if (hooks.txtSearch_Change) {
        hooks.txtSearch_Change();
        return;
    }
    cmdSearch->setText(QStringLiteral("Search"));
    RefreshSearchStatus();
}

} // namespace qv
