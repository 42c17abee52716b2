/*
 * Lays out the Options dialog: a tab bar, two page frames stacked over one client frame, the
 * controls on each page, and four buttons along the bottom, all in twips. The constructor builds
 * the pages and buttons, fills the hot-key lists and chains the tab order. It then sizes the
 * window from the frame metrics and widens or shrinks captions for the desktop font. Pages are
 * switched by moving all of them far off to the left and bringing the selected one back; each
 * tab's data names its page. The first show selects the last-used tab and marks the pages as laid
 * out, after which the layout step is skipped.
 */
#include "ui/frmOptions.h"

#include "app/WindowGeometry.h"
#include "platform/DesktopInfo.h"
#include "ui/ComboLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <algorithm>

namespace qv {

namespace {

// The page rectangle, in twips.
constexpr int kPageLeft = 120;
constexpr int kPageTop = 480;
constexpr int kPageWidth = 6915;
constexpr int kPageHeight = 3375;
// Pages out of view are moved to this x rather than hidden.
constexpr int kHiddenPageLeft = -20000;
// Height and width of the OK, Cancel and Apply buttons, in twips.
constexpr int kButtonHeight = 315;
constexpr int kButtonWidth = 1050;

// A control placed by its design rectangle, made as high as the desktop's
// font needs, around the same middle.
void placeFitted(QWidget* w, int left, int top, int width, int height)
{
    // Example: a 13-pixel control whose hint asks for 17 grows by 4 and moves up (17 - 13) / 2 =
    // 2, so its middle stays put. A control that is already tall enough is left as placed.
    placeTwips(w, left, top, width, height);
    const int needed = w->sizeHint().height();
    if (needed > w->height())
        w->setGeometry(w->x(), w->y() - (needed - w->height()) / 2, w->width(), needed);
}

// The free width right of a control: up to the next control beside it, or
// the parent's inner edge.
int roomRight(const QWidget* w)
{
    // A sibling counts as beside the control when it starts to its right and overlaps it
    // vertically. The nearest such left edge, less 2, sets the limit; with no such sibling the
    // limit is the parent's width less px(90). The control must have a parent.
    const QWidget* parent = w->parentWidget();
    const QRect own = w->geometry();
    int limit = parent->width() - px(90);
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        if (other != w && g.left() > own.right() && g.top() <= own.bottom() &&
            g.bottom() >= own.top())
            limit = std::min(limit, g.left() - 2);
    }
    // Can come out smaller than the current width, or negative; callers keep the larger of the
    // two.
    return limit - own.left();
}

// A caption that the desktop's font makes wider than the design takes the
// free room beside it.
void widenToCaption(QWidget* w)
{
    // Example: width 100, hint 140 and room 120 give 120; with room 90 the width stays 100. A
    // control is never narrowed here.
    const int needed = w->sizeHint().width();
    if (needed > w->width())
        w->resize(std::min(needed, std::max(w->width(), roomRight(w))), w->height());
}

// Sets the object name and returns the same pointer, so creating and naming fit in one expression.
// The names also drive fillHotKeyLists and focusFirstControlOf.
template <typename W> W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* b = named(new QPushButton(caption, parent), name);
    b->setToolTip(tip);
    b->setAutoDefault(true); // Enter presses the button that has the focus
    return b;
}

} // namespace

frmOptions::frmOptions(QWidget* owner, UserDialogs& dialogs, OptionsCommands& commands,
                       int& optionsTab, const QString& appTitle)
    : DialogForm(owner, QStringLiteral("frmOptions")), m_dialogs(dialogs), m_commands(commands),
      m_optionsTab(optionsTab), m_appTitle(appTitle)
{
    setWindowTitle(appTitle + QStringLiteral(" - Options"));
    // The design's 8-point sans-serif font.
    setFont(SansFont(8));

    // The tab strip: its tabs, and the client area the pages lie over.
    const int stripWidth = kPageWidth + 135;
    const int stripHeight = kPageHeight + 420;
    tabOptions = named(new QTabBar(this), "tabOptions");
    // The tab bar takes no focus; pages change by a click or by Ctrl+Tab.
    tabOptions->setFocusPolicy(Qt::NoFocus);
    tabOptions->setDrawBase(false);
    tabOptions->setExpanding(false);
    tabOptions->addTab(QStringLiteral("General"));
    // Tab data is the 1-based page number, and tabOptions_Click finds a tab's page in picOptions
    // through it.
    tabOptions->setTabData(0, 1);
    tabOptions->addTab(QStringLiteral("Data"));
    tabOptions->setTabData(1, 2);
    placeTwips(tabOptions, 60, 120, stripWidth, kPageTop - 120);
    auto* client = named(new QFrame(this), "fraTabClient");
    client->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // The client frame starts 15 twips above the pages and ends at the strip's bottom: 120 + 3795
    // - 465 = 3450 twips high.
    placeTwips(client, 60, kPageTop - 15, stripWidth, 120 + stripHeight - (kPageTop - 15));

    // Both pages start at the visible position; they are moved apart when a tab is first selected.
    for (int i = 0; i < 2; ++i) {
        picOptions[i] = new QFrame(this);
        picOptions[i]->setObjectName(QStringLiteral("picOptions%1").arg(i + 1));
        placeTwips(picOptions[i], kPageLeft, kPageTop, kPageWidth, kPageHeight);
    }
    // The order matters: fillHotKeyLists needs the combo boxes built, and setTabOrderChain needs
    // every control, the buttons included.
    buildGeneralPage();
    buildDataPage();
    buildButtons();
    fillHotKeyLists();
    setTabOrderChain();

    // The window: the strip with a margin, the buttons below it.
    const FrameMetrics metrics = FrameMetrics();
    // Width: the strip plus 225 twips, plus the part of the frame width beyond 90 twips.
    const int width = stripWidth + 225 + (GetFrameWidth(metrics, true, false) - 90);
    const int height = kPageHeight + GetFrameHeight(metrics, true, false, true, false) + 990;
    setOuterSizeTwips(width, height);
    // The buttons sit 3375 + 630 = 4005 twips down.
    const int buttonTop = kPageHeight + 630;
    placeTwips(cmdReset, 60, buttonTop, 2175, kButtonHeight);
    // OK, Cancel and Apply step 1140 twips apart from the window's right, with Apply ending 165
    // twips in.
    placeTwips(cmdOK, width - 3495, buttonTop, kButtonWidth, kButtonHeight);
    placeTwips(cmdCancel, width - 2355, buttonTop, kButtonWidth, kButtonHeight);
    placeTwips(cmdApply, width - 1215, buttonTop, kButtonWidth, kButtonHeight);
    // Caption fitting comes after every placement, because roomRight reads the siblings' final
    // geometry.
    fitCaptions();

    // Signals are connected last, so the setup above triggers none of these handlers.
    connect(tabOptions, &QTabBar::currentChanged, this, &frmOptions::tabOptions_Click);
    connect(chkHotKeySearch, &QCheckBox::toggled, this, &frmOptions::chkHotKeySearch_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmOptions::cmdReset_Click);
}

void frmOptions::buildGeneralPage()
{
    QFrame* page = picOptions[0];
    chkSplashScreen =
        named(new QCheckBox(QStringLiteral("&Display splash screen on startup"), page),
              "chkSplashScreen");
    chkSplashScreen->setToolTip(QStringLiteral(" show/hide the splash screen "));
    placeFitted(chkSplashScreen, 285, 315, 2610, 195);

    fraHotKey = named(new QGroupBox(QStringLiteral("Hot Key"), page), "Frame1_13");
    placeTwips(fraHotKey, 90, 810, 6675, 900);
    chkHotKeySearch =
        named(new QCheckBox(QStringLiteral("Assign a &Hot Key to the Search/Search Next button"),
                            fraHotKey),
              "chkHotKeySearch");
    chkHotKeySearch->setToolTip(
        QStringLiteral(" tip:  execute a search from within your browser using this Hot Key "));
    placeFitted(chkHotKeySearch, 195, 375, 4005, 195);
    cboHotKeyModSearch = named(new QComboBox(fraHotKey), "cboHotKeyModSearch");
    cboHotKeyModSearch->setToolTip(QStringLiteral(
        " tip:  leave blank (by pressing spacebar) to use a single key as the Hot Key "));
    placeTwips(cboHotKeyModSearch, 4275, 315, 675, 315);
    lblPlus = named(new QLabel(QStringLiteral("+"), fraHotKey), "lblPlus");
    QFont bold = lblPlus->font();
    bold.setBold(true);
    lblPlus->setFont(bold);
    lblPlus->setAlignment(Qt::AlignCenter);
    placeFitted(lblPlus, 4965, 375, 105, 165);
    cboHotKeyKeySearch = named(new QComboBox(fraHotKey), "cboHotKeyKeySearch");
    cboHotKeyKeySearch->setToolTip(QStringLiteral(
        " tip:  press the key that you want to use for this portion of the Hot Key "));
    placeTwips(cboHotKeyKeySearch, 5115, 315, 1185, 315);

    lblDefaultURL =
        named(new QLabel(QStringLiteral("Default Search Engine &URL:"), page), "lblDefaultURL");
    placeFitted(lblDefaultURL, 285, 2070, 2055, 195);
    txtDefaultURL = named(new QLineEdit(page), "txtDefaultURL");
    txtDefaultURL->setToolTip(QStringLiteral(
        " if a valid URL is not specified in the search box, this option will be used as the "
        "portion of the URL preceding the search terms  (use Shift+Click to reset to default) "));
    placeTwips(txtDefaultURL, 285, 2310, 4290, 300);
    // The buddy makes the label's Alt+U mnemonic focus the text field.
    lblDefaultURL->setBuddy(txtDefaultURL);
}

void frmOptions::buildDataPage()
{
    QFrame* page = picOptions[1];
    fraMergedFields = named(new QGroupBox(QStringLiteral("Merged Fields"), page), "Frame1_8");
    placeTwips(fraMergedFields, 90, 135, 6675, 1725);
    const QString mergedTip = QStringLiteral(
        " changes merged field data dynamically when the search is being submitted ");
    chkLowerCase = named(new QCheckBox(QStringLiteral("&Convert to lower case"), fraMergedFields),
                         "chkLowerCase");
    chkLowerCase->setToolTip(mergedTip);
    placeFitted(chkLowerCase, 210, 435, 1875, 195);
    chkRemoveWords =
        named(new QCheckBox(QStringLiteral("&Remove the following words:"), fraMergedFields),
              "chkRemoveWords");
    chkRemoveWords->setToolTip(mergedTip);
    placeFitted(chkRemoveWords, 210, 870, 2370, 195);
    txtRemoveWords = named(new QLineEdit(fraMergedFields), "txtRemoveWords");
    txtRemoveWords->setToolTip(
        QStringLiteral(" separate each word/phrase with a comma - put phrases in double quotes  "
                       "(use Shift+Click to reset to default) "));
    placeTwips(txtRemoveWords, 480, 1110, 4920, 300);
}

void frmOptions::buildButtons()
{
    cmdReset = button(this, "cmdReset", QStringLiteral("Reset All Options to Default"),
                      QStringLiteral(" reset all options to what they were at installation "));
    cmdOK = button(this, "cmdOK", QStringLiteral("OK"),
                   QStringLiteral(" apply changes and close this dialog box  (Enter) "));
    cmdOK->setDefault(true);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Cancel"),
                       QStringLiteral(" close this dialog box without applying changes  (Esc) "));
    cmdApply = button(this, "cmdApply", QStringLiteral("&Apply"),
                      QStringLiteral(" apply changes now  (Alt+A) "));
}

void frmOptions::fitCaptions()
{
    // The hot-key boxes move right, as far as their frame allows, when the
    // check box's caption needs the room.
    const int deficit =
        chkHotKeySearch->sizeHint().width() - (cboHotKeyModSearch->x() - 2 - chkHotKeySearch->x());
    // spare is the gap from the key box's right edge to the frame's inner edge; a negative gap
    // counts as 0.
    const int spare = fraHotKey->width() - px(90) - 1 - cboHotKeyKeySearch->geometry().right();
    // Example: deficit 30 and spare 20 move the three boxes 20, leaving 10 for the font shrink
    // below.
    const int shift = std::clamp(deficit, 0, std::max(0, spare));
    const QList<QWidget*> hotKeyBoxes{cboHotKeyModSearch, lblPlus, cboHotKeyKeySearch};
    for (QWidget* w : hotKeyBoxes)
        w->move(w->x() + shift, w->y());
    // What the frame cannot give, a smaller font makes up.
    if (deficit > shift) {
        const QString caption = chkHotKeySearch->text();
        // box is the check box's indicator and padding: the hint width less the width of the
        // caption text with the mnemonic "&" removed.
        const int box =
            chkHotKeySearch->sizeHint().width() -
            chkHotKeySearch->fontMetrics().horizontalAdvance(QString(caption).remove(u'&'));
        // Narrowed to end 2 pixels before the moved modifier box; the font is then shrunk to that
        // width.
        chkHotKeySearch->resize(cboHotKeyModSearch->x() - 2 - chkHotKeySearch->x(),
                                chkHotKeySearch->height());
        ShrinkFontToFit(chkHotKeySearch, caption, box);
    }
    // Each of these may take free room to its right.
    const QList<QWidget*> captions{chkSplashScreen, chkHotKeySearch, lblDefaultURL,
                                   chkLowerCase,    chkRemoveWords,  cmdReset};
    for (QWidget* w : captions)
        widenToCaption(w);
}

void frmOptions::fillHotKeyLists()
{
    // Every hot-key box gets a list by its name.
    const QString prefix = QStringLiteral("cboHotKey");
    // Every combo box whose name starts with cboHotKey is refilled: names with "Mod" get modifier
    // entries, the rest get key entries. Clearing first keeps a repeat call from duplicating
    // entries.
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        if (!combo->objectName().startsWith(prefix))
            continue;
        combo->clear();
        fillCombo(*combo, combo->objectName().startsWith(prefix + QStringLiteral("Mod"))
                              ? hotKeyModifierList()
                              : hotKeyKeyList());
    }
}

void frmOptions::setTabOrderChain()
{
    // This list is also the set the event filter watches and the order focusFirstControlOf
    // searches, so a control left out gets neither key previewing nor first focus.
    m_tabOrder = {chkSplashScreen, chkHotKeySearch, cboHotKeyModSearch, cboHotKeyKeySearch,
                  txtDefaultURL,   chkLowerCase,    chkRemoveWords,     txtRemoveWords,
                  cmdReset,        cmdOK,           cmdCancel,          cmdApply};
    for (qsizetype i = 0; i + 1 < m_tabOrder.size(); ++i)
        setTabOrder(m_tabOrder[i], m_tabOrder[i + 1]);
    for (QWidget* w : m_tabOrder)
        w->installEventFilter(this);
}

int frmOptions::selectedTab() const
{
    // Tabs are numbered from 1; with no current tab this gives 0.
    return tabOptions->currentIndex() + 1;
}

void frmOptions::selectTab(int number)
{
    if (tabOptions->currentIndex() == number - 1)
        tabOptions_Click(number - 1); // no change, so no signal
    else
        tabOptions->setCurrentIndex(number - 1);
}

void frmOptions::tabOptions_Click(int index)
{
    // An index of -1 arrives when the bar has no current tab; nothing is laid out then.
    if (index < 0)
        return;
    // Every page out of sight and disabled, then the selected one in place.
    for (int i = 0; i < tabOptions->count(); ++i) {
        QFrame* page = picOptions[tabOptions->tabData(i).toInt() - 1];
        // Pages get their frame style and design rectangle only until the first show finishes;
        // after that only their x changes.
        if (!m_pagesLaidOut) {
            page->setFrameStyle(QFrame::Box | QFrame::Plain);
            placeTwips(page, kPageLeft, kPageTop, kPageWidth, kPageHeight);
        }
        // Off to the left, disabled so its controls cannot take focus, and visible so that moving
        // it back shows it at once.
        page->move(px(kHiddenPageLeft), page->y());
        page->setEnabled(false);
        page->setVisible(true);
    }
    QFrame* selected = picOptions[tabOptions->tabData(index).toInt() - 1];
    selected->move(px(kPageLeft), selected->y());
    selected->setEnabled(true);
    // Written through the reference at once, so the remembered tab is current even when the dialog
    // is cancelled.
    m_optionsTab = index + 1;
    focusFirstControlOf(selected);
}

void frmOptions::focusFirstControlOf(QWidget* page)
{
    // Only controls whose names have these prefixes take first focus; buttons and labels are
    // passed over.
    static const QStringList kinds{QStringLiteral("chk"), QStringLiteral("txt"),
                                   QStringLiteral("rtf"), QStringLiteral("cbo"),
                                   QStringLiteral("opt")};
    for (QWidget* w : m_tabOrder) {
        // Skips controls on other pages, disabled ones (such as the hot-key boxes while their
        // check box is clear), and ones hidden within the page.
        if (!page->isAncestorOf(w) || !w->isEnabled() || !w->isVisibleTo(page))
            continue;
        const QString name = w->objectName();
        if (std::any_of(kinds.begin(), kinds.end(),
                        [&](const QString& kind) { return name.startsWith(kind); })) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void frmOptions::showEvent(QShowEvent* event)
{
    DialogForm::showEvent(event);
    // Later shows keep the tab that was last on screen.
    if (m_pagesLaidOut)
        return;
    // The first activation opens the tab selected last.
    if (m_optionsTab < 1 || m_optionsTab > tabOptions->count())
        m_optionsTab = 1;
    // A remembered tab out of range, such as 0 or 3 with two tabs, has already fallen back to 1.
    selectTab(m_optionsTab);
    m_pagesLaidOut = true;
}

} // namespace qv
