// The window's share of start-up, its timers and its close.
#include "ui/frmMain.h"

#include "app/Session.h"
#include "app/WindowGeometry.h"
#include "platform/Platform.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace qv {

void frmMain::prepareStart()
{
    const AppGlobals& gl = m_session.app;
    setWindowTitle(gl.gstrAppName);
    mnuHelpDisplayTips->setChecked(m_session.startup.gbooDisplayTips);
    mnuViewMenu->setChecked(m_session.startup.booMenuVisible);

    // Texts, strip and grid.
    lblCurrentRecord->setText(QString());
    lblTotalRecords->setText(QStringLiteral("/"));
    txtSearch->setText(QString());
    m_session.setSearchMode(SearchMode::Search);
    showSearchMode();
    LayoutTopStrip();
    flxCSV->setWordWrap(false);
    m_session.setDataLoaded(false);
    mnuToolsInsertFieldWYSIWYG->setVisible(false);

    applyStartPlacement();

    // Timers.
    tmr1sec->setInterval(250);
    tmr1sec->start();
    m_tmr1secTag = QStringLiteral("ON");
    tmr60sec->start();
    m_tmr60secTag = QStringLiteral("ON");

    // Captions that carry the program's name.
    mnuHelpVisitWebSite->setText(QStringLiteral("web:  ") + gl.gstrAppName +
                                 QStringLiteral(" Home &Page"));
    mnuHelpAbout->setText(QStringLiteral("&About ") + gl.gstrAppName + QStringLiteral("..."));
}

void frmMain::showStarted()
{
    show();
    repaint();
}

bool frmMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        emit windowActivated();
    return QMainWindow::event(e);
}

void frmMain::applyStartPlacement()
{
    DesktopInfo& info = m_platform.desktop;
    StartupSettings& s = m_session.startup;
    const StartPlacement placement = ComputeStartPlacement(
        s, info.screenWidthTwips(), info.screenHeightTwips(), info.frameMetrics());
    applyOuterRect(placement.rect);
    // Only "maximised" is restored; a normal window is the rest.
    if (s.intWindowState == 2)
        setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::udmTimersEnabled(bool booTrueFalse)
{
    if (booTrueFalse) {
        if (m_tmr1secTag == QLatin1String("ON"))
            tmr1sec->start();
        if (m_tmr60secTag == QLatin1String("ON"))
            tmr60sec->start();
    } else {
        tmr1sec->stop();
        tmr60sec->stop();
    }
}

void frmMain::stopTimers()
{
    tmr1sec->stop();
    tmr60sec->stop();
}

void frmMain::setTimerTag(WindowTimer timer, bool on)
{
    QString& tag = timer == WindowTimer::OneSecond ? m_tmr1secTag : m_tmr60secTag;
    tag = on ? QStringLiteral("ON") : QString();
}

bool frmMain::timerTag(WindowTimer timer) const
{
    return (timer == WindowTimer::OneSecond ? m_tmr1secTag : m_tmr60secTag) == QLatin1String("ON");
}

void frmMain::closeEvent(QCloseEvent* event)
{
    emit closing();
    event->accept();
}

} // namespace qv
