#pragma once

#include "app/Session.h"
#include "ui/DataFilesController.h"
#include "ui/FileErrorRetry.h"
#include "ui/GoToController.h"
#include "ui/SearchController.h"
#include "ui/UserDialogs.h"
#include "ui/frmMain.h"

#include <QObject>

namespace qv {

struct Platform;

// The running program: the session, the main window and the parts behind its
// commands, put together on one platform. It runs the load sequence, the
// first activation and the way out.
class MainProgram : public QObject {
    Q_OBJECT
public:
    explicit MainProgram(Platform& platform);
    ~MainProgram() override;

    // The load sequence; false when the program has to end at once.
    bool Form_Load();
    // Shows the window; its first activation follows.
    void Main();
    // The first activation: the last data file, or the sample files of the
    // first start.
    void Form_Activate();
    // Every way out. The orderly one saves the "Startup" section and the
    // current preferences; the other saves nothing.
    void udmUnload(bool booNormalShutDown);

    Session& session() { return m_session; }
    UserDialogs& dialogs() { return m_dialogs; }
    frmMain& window() { return m_window; }
    SearchController& search() { return m_search; }
    DataFilesController& dataFiles() { return m_dataFiles; }
    GoToController& goTo() { return m_goTo; }

signals:
    // The first activation is done and the last data file loaded.
    void activated();
    // The program has to end without going through the window's close.
    void quitRequested(int exitCode);

private:
    void saveState();

    Platform& m_platform;
    Session m_session;
    UserDialogs m_dialogs;
    frmMain m_window;
    PlainFileErrorBox m_fileErrors;
    SearchController m_search;
    DataFilesController m_dataFiles;
    GoToController m_goTo;
    bool m_activating = false;
    bool m_unloaded = false;
};

} // namespace qv
