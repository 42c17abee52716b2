#pragma once

#include "app/Session.h"
#include "options/HotKeyPress.h"
#include "options/HotKeys.h"
#include "options/OptionsCommands.h"
#include "platform/InstanceChannel.h"
#include "ui/AboutBox.h"
#include "ui/DataFilesController.h"
#include "ui/ErrorReports.h"
#include "ui/GoToController.h"
#include "ui/SearchBatchController.h"
#include "ui/SearchController.h"
#include "ui/UserDialogs.h"
#include "ui/frmMain.h"

#include <QObject>

#include <memory>

namespace qv {

struct Platform;

// The running program: the session, the main window and the parts behind its
// commands, put together on one platform. It runs the load sequence, the
// first activation, the timers and every way out.
class MainProgram : public QObject {
    Q_OBJECT
public:
    explicit MainProgram(Platform& platform);
    ~MainProgram() override;

    // A data file named on the command line: the first activation loads it
    // in place of the last data file. Call before Form_Load.
    void setStartupFile(const QString& path) { m_startupFile = path; }

    // The load sequence; false when the program has to end at once (another
    // copy runs).
    bool Form_Load();
    // Shows the window; its first activation follows.
    void Main();
    // The first activation: the last data file, or the sample files of the
    // first start.
    void Form_Activate();
    // Every way out. The orderly one saves the "Startup" section and the
    // current preferences; the other saves nothing.
    void udmUnload(bool booNormalShutDown);
    bool unloaded() const { return m_unloaded; }

    // The timers' ticks.
    void tmr1sec_Timer();
    void tmr60sec_Timer();
    // A press of the global hot key.
    void udmProcessHotKey(const QString& strHotKeyDesc);
    // Another copy asks this one to come forward; declined while a box or
    // dialog holds the window.
    void comeForward();
    // Another copy's request, as the channel delivered it.
    void runInstanceCommand(const InstanceCommand& command);

    Session& session() { return m_session; }
    UserDialogs& dialogs() { return m_dialogs; }
    frmMain& window() { return m_window; }
    SearchController& search() { return m_search; }
    DataFilesController& dataFiles() { return m_dataFiles; }
    GoToController& goTo() { return m_goTo; }
    SearchBatchController& batch() { return m_batch; }
    ErrorReports& errors() { return m_errors; }
    AboutBox& about() { return m_about; }
    HotKeys& hotKeys() { return m_hotKeys; }
    // Made by the load sequence, once the program's names are known.
    OptionsCommands& optionsCommands() { return *m_optionsCommands; }

signals:
    // The first activation is done and the last data file loaded.
    void activated();
    // The program has to end without going through the window's close.
    void quitRequested(int exitCode);

private:
    void SecondInstanceExit();
    bool takesRemoteWork() const;
    void saveState();
    void OpenWebPage(WebPage page);
    void udmOptions();
    void endProcess(int exitCode);

    Platform& m_platform;
    Session m_session;
    UserDialogs m_dialogs;
    frmMain m_window;
    ErrorReports m_errors;
    SearchController m_search;
    DataFilesController m_dataFiles;
    GoToController m_goTo;
    SearchBatchController m_batch;
    HotKeys m_hotKeys;
    std::unique_ptr<HotKeyPress> m_hotKeyPress;
    std::unique_ptr<OptionsCommands> m_optionsCommands;
    AboutBox m_about;
    std::unique_ptr<InstanceChannel> m_instance;
    QString m_startupFile;
    bool m_activating = false;
    bool m_unloaded = false;
    bool m_ended = false;
};

} // namespace qv
