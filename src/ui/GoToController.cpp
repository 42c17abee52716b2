/*
 * Handles Tools > Go To. The view's goToRequested signal calls mnuToolsGoTo_Click, which asks for
 * a record number in a reshaped file-name prompt. MoveToRecord then moves the cursor to that
 * record, marks it, scrolls it into view and updates the search state.
 */
#include "ui/GoToController.h"

#include "app/Session.h"
#include "app/WindowGeometry.h"
#include "data/GoToEntry.h"
#include "ui/UserDialogs.h"
#include "ui/frmGetFileName.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

GoToController::GoToController(Session& session, UserDialogs& dialogs, frmMain& view)
    : m_session(session), m_dialogs(dialogs), m_view(view)
{
    connect(&view, &frmMain::goToRequested, this, &GoToController::mnuToolsGoTo_Click);
}

qint64 GoToController::PromptGoToRecord(qint64 current, qint64 last)
{
    auto prompt = std::make_unique<frmGetFileName>(&m_view);
    frmGetFileName& f = *prompt;
    // The controls are repositioned in twips, but each keeps its vertical position and height from
    // the form.
    f.lblGet->setGeometry(px(25), f.lblGet->y(), px(815), f.lblGet->height());
    f.txtGet->setGeometry(px(975), f.txtGet->y(), px(495), f.txtGet->height());
    f.cmdOK->setGeometry(px(390), f.cmdOK->y(), px(960), f.cmdOK->height());
    f.cmdCancel->setFocusPolicy(Qt::NoFocus);
    // Tall enough to show the whole Go button below the text box, with the
    // margin the box has above it.
    const int buttonBottom = int(twips(f.cmdOK->geometry().bottom() + 1));
    const int neededHeight =
        buttonBottom + 105 + GetFrameHeight(FrameMetrics(), true, false, true, false);
    // The form is never made shorter than it already was.
    f.setOuterSizeTwips(1890, qMax(f.outerHeightTwips(), neededHeight));
    f.setWindowTitle(QStringLiteral(" Go To"));
    f.lblGet->setText(QStringLiteral("Record:"));
    f.cmdOK->setText(QStringLiteral("Go"));
    f.cmdOK->setToolTip(QStringLiteral(" Go to Record  (Enter) "));
    QPalette shadow = f.palette();
    // The form and the label share the application palette's Dark colour, and autofill makes them
    // paint it.
    shadow.setColor(QPalette::Window, QApplication::palette().color(QPalette::Dark));
    f.setPalette(shadow);
    f.setAutoFillBackground(true);
    f.lblGet->setPalette(shadow);
    f.lblGet->setAutoFillBackground(true);
    // The current record starts out selected, so typing replaces it.
    f.txtGet->setText(QString::number(current));
    f.txtGet->selectAll();

    // ShowDialog takes a DialogForm owner, so the prompt is moved into one; the answer comes back
    // only as the returned text.
    std::unique_ptr<DialogForm> form = std::move(prompt);
    const QString answer = m_dialogs.ShowDialog(form, false, true, false);
    return GoToTarget(answer, current, last);
}

void GoToController::MoveToRecord(qint64 record, bool booResetSearch, bool booFocusSearch)
{
    m_view.setCurrentCell(record, m_view.currentCol());
    m_view.MarkCurrentRecord(m_view.currentCol(), m_view.currentRow());
    // The row becomes the top row only when it is not already visible.
    if (!m_view.isRowVisible(m_view.currentRow()))
        m_view.setTopRow(m_view.currentRow());
    // The search string is merged from the new row before the search mode is reset.
    m_session.MergeSearchString(m_view.currentRow());
    if (booResetSearch)
        m_session.setSearchMode(SearchMode::Search);
    m_view.RefreshSearchStatus();
    if (booFocusSearch)
        m_view.focusSearch();
}

void GoToController::mnuToolsGoTo_Click()
{
    // last is the index of the final row, rowCount - 1.
    const qint64 record = PromptGoToRecord(m_view.currentRow(), m_view.rowCount() - 1);
    MoveToRecord(record, true, false);
}

} // namespace qv
