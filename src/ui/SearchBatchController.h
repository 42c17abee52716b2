#pragma once

#include "app/SearchBatch.h"

#include <QObject>
#include <QTimer>

namespace qv {

class Session;
class SearchController;
class UserDialogs;
class frmMain;
struct Platform;

// Tools > Search Next Batch: the dialog, and the batch it starts, shown in
// the main window's strip while it runs.
class SearchBatchController : public QObject {
    Q_OBJECT
public:
    SearchBatchController(Session& session, Platform& platform, UserDialogs& dialogs, frmMain& view,
                          SearchController& search);

    // Asks for the count and the pause, keeps them with the options and
    // starts the batch.
    void mnuToolsSearchBatch_Click();
    // Starts a batch with the stored pause when `pauseMs` is negative; false
    // when none can start (one runs, or no data file is loaded).
    bool start(int count, int pauseMs = -1);
    // No further press; the one under way finishes.
    void stop();
    bool running() const { return m_batch.running(); }
    // What the timer does: the next press when it is due.
    void tick() { m_batch.tick(); }

    // How often the timer looks at the clock while a batch runs.
    static constexpr int kTickMs = 50;

private:
    Session& m_session;
    Platform& m_platform;
    UserDialogs& m_dialogs;
    frmMain& m_view;
    QTimer m_timer;
    SearchBatch m_batch;
};

} // namespace qv
