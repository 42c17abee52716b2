// The main window's layout, view commands and keyboard handling.
#include "ui/frmMain.h"

#include "app/Session.h"
#include "platform/Platform.h"
#include "ui/WindowFlags.h"
#include "util/TextHelpers.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include <algorithm>

namespace qv {

namespace {

void place(QWidget* w, const TwipRect& r)
{
    // Turns a twip rectangle into pixel geometry.
    w->setGeometry(px(r.left), px(r.top), px(r.width), px(r.height));
}

// Keeps a pixel value inside what a window system accepts.
int windowPixels(qint64 twipsValue)
{
    // The clamp works in twips before conversion, so 600000 becomes 491505 and -600000 becomes
    // -491505.
    return px(std::clamp<qint64>(twipsValue, -32767 * 15, 32767 * 15));
}

} // namespace

int frmMain::clientWidthTwips() const
{
    return int(twips(centralWidget()->width()));
}

int frmMain::clientHeightTwips() const
{
    return int(twips(centralWidget()->height()));
}

int frmMain::outerWidthTwips() const
{
    // Adds the frame width from the frame metrics. applyOuterRect subtracts the same amount with
    // the same arguments, so the two must change together.
    return int(twips(width())) + GetFrameWidth(m_platform.desktop.frameMetrics(), false, true);
}

int frmMain::outerHeightTwips() const
{
    // The menu bar lies inside the window's own height here.
    return int(twips(height())) +
           GetFrameHeight(m_platform.desktop.frameMetrics(), false, true, true, false);
}

void frmMain::applyOuterRect(const TwipRect& rect)
{
    const FrameMetrics m = m_platform.desktop.frameMetrics();
    // Turns the outer rectangle back into a client size; each side is at least 1 pixel, so a
    // rectangle smaller than its frame still gives a valid size.
    const int w = windowPixels(rect.width - GetFrameWidth(m, false, true));
    const int h = windowPixels(rect.height - GetFrameHeight(m, false, true, true, false));
    resize(qMax(1, w), qMax(1, h));
    move(windowPixels(rect.left), windowPixels(rect.top));
}

TwipRect frmMain::hostOuterRect()
{
    // The position is taken as it stands, and only the size has frame amounts added.
    return {twips(pos().x()), twips(pos().y()), outerWidthTwips(), outerHeightTwips()};
}

bool frmMain::hostTopmost()
{
    return IsTopmost(*this);
}

void frmMain::setHostTopmost(bool on)
{
    SetTopmost(*this, on);
}

void frmMain::LayoutTopStrip()
{
    // These widgets stay hidden while they are placed, so no half-moved layout is drawn.
    QWidget* moving[] = {lblCurrentRecord, lblTotalRecords, txtSearch, cmdSearch};
    for (QWidget* w : moving)
        w->setVisible(false);
    // The layout uses the client size and the search box's present width. The counter is then
    // widened by the overflow that fitCounterLabels last found.
    m_layout =
        qv::LayoutTopStrip(clientWidthTwips(), clientHeightTwips(), twips(txtSearch->width()));
    WidenRecordCounter(m_layout, m_counterExtra.first, m_counterExtra.second);
    place(lblRecords, m_layout.lblRecords);
    place(lblCurrentRecord, m_layout.lblCurrentRecord);
    place(lblTotalRecords, m_layout.lblTotalRecords);
    place(txtSearch, m_layout.txtSearch);
    place(txtSearchBaseCoverUp, m_layout.txtSearchBaseCoverUp);
    place(cmdSearch, m_layout.cmdSearch);
    for (QWidget* w : moving)
        w->setVisible(true);
    // Raised so the counters stay above any widget placed over them.
    lblCurrentRecord->raise();
    lblTotalRecords->raise();
}

void frmMain::fitCounterLabels()
{
    // Numbers beyond the designed range first get a smaller font, then, when
    // even that is too wide, wider labels: the whole number always shows.
    const QString current = lblCurrentRecord->text();
    const QString total = lblTotalRecords->text();
    // The widths from a zero-sized layout serve as the designed room for each counter.
    const TopStripLayout designed = qv::LayoutTopStrip(0, 0, 0);
    const int currentRoom = px(designed.lblCurrentRecord.width);
    const int totalRoom = px(designed.lblTotalRecords.width);
    QFont font = lblRecords->font();
    font.setPointSizeF(kCounterPoints);
    auto overflow = [&](const QString& text, int room) {
        // Overflow is the text width plus 2 pixels, minus the room; text 45 pixels wide in 40
        // pixels of room gives 7.
        return qMax(0, QFontMetrics(font).horizontalAdvance(text) + 2 - room);
    };
    // The font shrinks in 0.25-point steps until both numbers fit or the smallest size is reached.
    while ((overflow(current, currentRoom) > 0 || overflow(total, totalRoom) > 0) &&
           font.pointSizeF() > kSmallestCounterPoints)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    for (QLabel* label : {lblCurrentRecord, lblTotalRecords})
        if (label->font() != font)
            label->setFont(font);
    const std::pair<qint64, qint64> extra{twips(overflow(current, currentRoom)),
                                          twips(overflow(total, totalRoom))};
    // The strip is laid out again only when the overflow changes. LayoutTopStrip does not call
    // back here, so this cannot loop.
    if (extra != m_counterExtra) {
        m_counterExtra = extra;
        LayoutTopStrip();
    }
}

void frmMain::Form_Resize()
{
    // A minimised window keeps its layout and its stored size.
    if (isMinimized())
        return;
    LayoutTopStrip();
    if (m_layout.gridPlaced)
        place(flxCSV, m_layout.flxCSV);

    const int minimum = MinimumWindowWidth(m_platform.desktop.frameMetrics());
    // Also tell the window manager, so that a drag stops at the minimum.
    setMinimumWidth(px(minimum - GetFrameWidth(m_platform.desktop.frameMetrics(), false, true)));
    if (minimum > outerWidthTwips() && !isMaximized())
        resize(px(minimum - GetFrameWidth(m_platform.desktop.frameMetrics(), false, true)),
               height());

    // Before the first activation, resizes are not recorded into the start-up settings.
    if (!m_session.app.gbooActivated)
        return;
    StartupSettings& s = m_session.startup;
    if (s.gbooAlwaysOnTop)
        setHostTopmost(true);
    s.intWindowState = isMaximized() ? 2 : 0;
    // The size is stored only in the normal state, so a maximised window leaves the last normal
    // size in place.
    if (s.intWindowState != 0)
        return;
    s.lngWidth = outerWidthTwips();
    s.lngHeight = outerHeightTwips();
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    // Both a resize and a state change lead to Form_Resize.
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmMain::ApplyMenuVisibility(const QString& caller)
{
    // "Form_KeyDown" shows the menus for the moment without touching the stored flag or the check
    // mark. Every other caller applies the stored flag again, so the next mouse move hides a shown
    // menu once more.
    bool visible = true;
    if (TrimSpaces(caller) != QLatin1String("Form_KeyDown")) {
        visible = m_session.startup.booMenuVisible;
        mnuViewMenu->setChecked(visible);
    }
    for (QMenu* menu : {mnuFile, mnuView, mnuTools, mnuHelp})
        menu->menuAction()->setVisible(visible);
    menuBar()->setVisible(visible);
    // Callers whose name begins with "mnu" changed a setting, so a save is requested.
    if (caller.startsWith(QLatin1String("mnu")))
        emit saveRequested();
}

void frmMain::udmRefreshAlwaysOnTopMenuChecked()
{
    mnuViewAlwaysOnTop->setChecked(hostTopmost());
}

void frmMain::mnuViewMenu_Click()
{
    // The action has already turned its check mark over.
    const bool wasChecked = !mnuViewMenu->isChecked();
    mnuViewMenu->setChecked(wasChecked);
    if (wasChecked) {
        const int answer = m_session.lastAnswer = m_dialogs.ShowMsgBox(
            QStringLiteral("CAUTION:  This will hide the menu.  The only way to access the hidden "
                           "menu is by using one of the menu access shortcuts (Alt+V, for "
                           "example)."),
            vbOKCancel + vbDefaultButton2, m_session.app.gstrAppTitle);
        if (answer == vbOK)
            m_session.startup.booMenuVisible = false;
    } else {
        m_session.startup.booMenuVisible = true;
    }
    ApplyMenuVisibility(QStringLiteral("mnu"));
}

void frmMain::mnuViewAlwaysOnTop_Click()
{
    // The stored flag follows the check mark, and the "mnu" call then requests a save.
    const bool on = mnuViewAlwaysOnTop->isChecked();
    setHostTopmost(on);
    m_session.startup.gbooAlwaysOnTop = on;
    ApplyMenuVisibility(QStringLiteral("mnu"));
}

void frmMain::mnuHelpDisplayTips_Click()
{
    StartupSettings& s = m_session.startup;
    if (mnuHelpDisplayTips->isChecked()) {
        s.gbooDisplayTips = true;
        const QString cr(QChar(13));
        const int answer = m_session.lastAnswer = m_dialogs.ShowMsgBox(
            QStringLiteral("Tip Messages are now set to be displayed.") + cr + cr +
                QStringLiteral("Do you want to Reset Tip Messages (show all messages that you "
                               "have previously chosen not to show) ?"),
            vbYesNo + vbDefaultButton2, m_session.app.gstrAppTitle);
        // Answering Yes empties gstrTips; answering No keeps it.
        if (answer == vbYes)
            s.gstrTips.clear();
    } else {
        s.gbooDisplayTips = false;
    }
    ApplyMenuVisibility(QStringLiteral("mnu"));
}

QPoint frmMain::helpPopupPosition() const
{
    // Centred on the window horizontally, and raised by a fixed offset above the vertical middle.
    const int x = px(outerWidthTwips() / 2);
    const int y = px(outerHeightTwips() / 2 - 3105);
    return QPoint(x, y);
}

bool frmMain::Form_KeyDown(QKeyEvent* event, bool shortcutOverride)
{
    // Each key comes twice, first as a shortcut override that only decides whether the key is
    // claimed and then as a key press that acts. The message box closes only on the press.
    if (!shortcutOverride && IsFormLoaded(QStringLiteral("frmMsgBox2")))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmMsgBox2"))
                w->close();

    // Keypad and other bits are masked out, so Enter on the keypad still counts as plain.
    const Qt::KeyboardModifiers mods =
        event->modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const int key = event->key();
    const bool plain = mods == Qt::NoModifier;
    const bool alt = mods == Qt::AltModifier;
    const bool ctrl = mods == Qt::ControlModifier;

    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (!shortcutOverride)
            emit(batchShowing() ? batchStopRequested() : searchClicked());
        return true;
    }
    if (plain && key == Qt::Key_Escape && batchShowing()) {
        if (!shortcutOverride)
            emit batchStopRequested();
        return true;
    }
    if (plain && key == Qt::Key_F1) {
        if (!shortcutOverride) {
            const QPoint at = helpPopupPosition();
            const QSize size = mnuHelp->sizeHint();
            mnuHelp->popup(mapToGlobal(QPoint(at.x() - size.width() / 2, at.y())));
        }
        return true;
    }
    if (alt && key == Qt::Key_F4) {
        if (!shortcutOverride)
            close();
        // Returns false so that the key is not claimed and goes on to the window system.
        return false;
    }
    if (!m_session.startup.booMenuVisible && alt &&
        (key == Qt::Key_F || key == Qt::Key_V || key == Qt::Key_T || key == Qt::Key_H)) {
        // The menus are shown first so that the menu for the letter can be opened in the menu bar.
        if (!shortcutOverride) {
            ApplyMenuVisibility(QStringLiteral("Form_KeyDown"));
            QMenu* menu = key == Qt::Key_F   ? mnuFile
                          : key == Qt::Key_V ? mnuView
                          : key == Qt::Key_T ? mnuTools
                                             : mnuHelp;
            menuBar()->setActiveAction(menu->menuAction());
        }
        return false;
    }
    // These Ctrl keys are handled here only while the menu bar is hidden.
    if (!m_session.startup.booMenuVisible && ctrl &&
        (key == Qt::Key_L || key == Qt::Key_R || key == Qt::Key_G || key == Qt::Key_B ||
         key == Qt::Key_O)) {
        if (!shortcutOverride) {
            if (key == Qt::Key_L)
                mnuFileLoad->trigger();
            else if (key == Qt::Key_R)
                mnuFileReLoad->trigger();
            else if (key == Qt::Key_G)
                emit goToRequested();
            else if (key == Qt::Key_B)
                emit batchRequested();
            else
                mnuToolsOptions->trigger();
        }
        return true;
    }
    return false;
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // A resize of the central area lays out the strip and, once placed, the grid again.
    if (watched == centralWidget() && type == QEvent::Resize) {
        LayoutTopStrip();
        if (m_layout.gridPlaced)
            place(flxCSV, m_layout.flxCSV);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride && type != QEvent::MouseMove)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets inside this window are handled.
    if (!widget || widget->window() != this)
        return false;

    if (type == QEvent::MouseMove) {
        if (qobject_cast<QMenuBar*>(widget))
            return false;
        QString name = widget->objectName();
        // Mouse moves over the grid's child widgets or its viewport count as the grid. Unnamed
        // widgets, "client" and the window itself count as "Form".
        if (widget->parentWidget() == flxCSV || widget == flxCSV->viewport())
            name = QStringLiteral("flxCSV");
        if (name.isEmpty() || name == QLatin1String("client") || widget == this)
            name = QStringLiteral("Form");
        ApplyMenuVisibility(name + QStringLiteral("_MouseMove"));
        return false;
    }

    auto* key = static_cast<QKeyEvent*>(event);
    const bool shortcutOverride = type == QEvent::ShortcutOverride;
    bool consumed = Form_KeyDown(key, shortcutOverride);
    // Ctrl+C and Ctrl+U on the grid are claimed here; the copy or open request is emitted only on
    // the key press.
    if (!consumed && watched == flxCSV && key->modifiers() == Qt::ControlModifier &&
        (key->key() == Qt::Key_C || key->key() == Qt::Key_U)) {
        // The grid's own copy would take the key otherwise.
        consumed = true;
        if (!shortcutOverride)
            emit(key->key() == Qt::Key_C ? copyCellRequested() : openCellRequested());
    }
    if (consumed)
        event->accept();
    return consumed;
}

} // namespace qv
