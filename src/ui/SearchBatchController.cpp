/*
 * Wires a SearchBatch to the main window. The Tools menu dialog collects a record count and a
 * pause, stores them in the options and starts the batch, while a QTimer firing every kTickMs
 * calls the batch's tick. The batch gets four callbacks at construction: one search press that
 * reports Moved or Stopped, a check for any showing message box, dialog or modal widget, a
 * progress display, and a finish handler. The timer runs only between a successful start and that
 * finish handler.
 */
#include "ui/SearchBatchController.h"

#include "app/Session.h"
#include "options/Options.h"
#include "platform/Platform.h"
#include "ui/SearchController.h"
#include "ui/UserDialogs.h"
#include "ui/frmMain.h"
#include "ui/frmSearchBatch.h"

#include <QApplication>

namespace qv {

SearchBatchController::SearchBatchController(Session& session, Platform& platform,
                                             UserDialogs& dialogs, frmMain& view,
                                             SearchController& search)
    : m_session(session), m_platform(platform), m_dialogs(dialogs), m_view(view),
      m_batch(platform.clock,
              {[&search] { return search.RunSearch() ? BatchPress::Moved : BatchPress::Stopped; },
               [this] {
                   // True while any message box, dialog or modal widget is showing.
                   const AppGlobals& gl = m_session.app;
                   return gl.gbooMsgBoxShowing || gl.gbooDialogShowing ||
                          QApplication::activeModalWidget() != nullptr;
               },
               [this](int step, int count) { m_view.showBatchProgress(step, count); },
               [this] {
                   // Stopping the timer here ends the ticks once the batch finishes or is stopped;
                   // progress is then reported as 0 of 0.
                   m_timer.stop();
                   m_view.showBatchProgress(0, 0);
               }})
{
    m_timer.setObjectName(QStringLiteral("tmrBatch"));
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &SearchBatchController::tick);
    connect(&view, &frmMain::batchRequested, this,
            &SearchBatchController::mnuToolsSearchBatch_Click);
    connect(&view, &frmMain::batchStopRequested, this, &SearchBatchController::stop);
}

void SearchBatchController::mnuToolsSearchBatch_Click()
{
    // Ignored while a batch runs or when no data file is loaded.
    if (running() || !m_session.dataLoaded())
        return;
    clsOptions& options = m_session.options();
    std::unique_ptr<DialogForm> form = std::make_unique<frmSearchBatch>(
        &m_view, BatchChoice{options.intBatchRecords, options.dblBatchPause},
        m_session.app.gstrAppTitle);
    const std::optional<BatchChoice> choice =
        parseBatchChoiceTag(m_dialogs.ShowDialog(form, true, false, false));
    // An empty choice leaves the options untouched and starts nothing.
    if (!choice)
        return;
    options.intBatchRecords = choice->records;
    options.dblBatchPause = choice->pauseSeconds;
    // The options are saved before starting, so the chosen values persist even if the batch then
    // fails to start.
    udmSaveOptions(m_platform.settings, m_session.settingsAppName, options);
    start(choice->records, batchPauseMs(choice->pauseSeconds));
}

bool SearchBatchController::start(int count, int pauseMs)
{
    if (running() || !m_session.dataLoaded())
        return false;
    if (pauseMs < 0)
        pauseMs = batchPauseMs(m_session.options().dblBatchPause);
    // The timer starts before the batch; if the batch refuses to start, the timer is stopped again
    // and false returned.
    m_timer.start();
    if (!m_batch.start(count, pauseMs)) {
        m_timer.stop();
        return false;
    }
    return true;
}

void SearchBatchController::stop()
{
    m_batch.stop();
}

} // namespace qv
