/*
 * Each environment resets the shared application globals and installs its fake desktop for as long
 * as it lives, then removes both again. A test first seeds the in-memory store, for example with
 * notFirstStart() and setStartup(), and then calls start(). start() builds the main window on that
 * store, can swap its hooks for recorders that append to `log`, and runs the load sequence.
 * Scripted answers such as answerTip() must be queued on `runner` before the step that opens the
 * dialog, because they are consumed in the order the dialogs appear.
 */
#pragma once

// A main window on fake platform services: settings in memory, a described
// desktop, and scripted answers for every box and dialog.
#include "app/AppGlobals.h"
#include "fakes/FakeDesktopInfo.h"
#include "fakes/MemorySettingsStore.h"
#include "ui/Desktop.h"
#include "ui/ModalRunner.h"
#include "ui/RecordTableModel.h"
#include "ui/frmMain.h"
#include "ui/frmMsgTip.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

struct GuiTestEnv {
    qv::MemorySettingsStore store;
    qv::FakeDesktopInfo desk;
    qv::ScopedScriptedRunner runner;
    QTemporaryDir dir;
    // Every section that startup() and notFirstStart() read or write is kept under this app name.
    const QString app = QStringLiteral("Quorvel - quorvel");
    QStringList log; // calls into the hooks, in order

    GuiTestEnv()
    {
        // Globals are reset before the fake desktop is installed, so the new environment starts
        // from reset globals with only this desktop set.
        qv::resetAppGlobals();
        qv::setDesktop(&desk);
    }
    ~GuiTestEnv()
    {
        // The desktop pointer is cleared in the destructor body, which runs before the `desk`
        // member is destroyed, so no global still points at it afterwards.
        qv::setDesktop(nullptr);
        qv::resetAppGlobals();
    }

    // Settings of an earlier run, so that this is no first start.
    void notFirstStart(bool splash = false)
    {
        store.write(app, QStringLiteral("Options"), QStringLiteral("SplashScreen"),
                    qv::boolText(splash));
    }
    void setStartup(const QString& key, const QString& value)
    {
        store.write(app, QStringLiteral("Startup"), key, value);
    }
    QString startup(const QString& key)
    {
        // The "<missing>" default lets a test tell a key that was never written apart from one
        // written as empty.
        return store.read(app, QStringLiteral("Startup"), key, QStringLiteral("<missing>"));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // If the file cannot be opened, nothing is written but the path is still returned, so the
        // failure only shows once the code under test reads it.
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    // Hooks that only record that they were called.
    void recordHooks(qv::frmMain& form)
    {
        // `note` captures `this`, and every hook copies `note`, so this environment must outlive
        // any form whose hooks were recorded.
        auto note = [this](const QString& what) {
            log << what;
        };
        // Answers that no other instance runs, so the load goes on.
        form.hooks.AnotherInstanceRunning = [note] {
            note(QStringLiteral("AnotherInstanceRunning"));
            return false;
        };
        form.hooks.ShowAboutBox = [note](const QString& mode) {
            note("ShowAboutBox:" + mode);
        };
        form.hooks.SubclassMainWindow = [note](const QString& mode) {
            note("SubclassMainWindow:" + mode);
        };
        form.hooks.ManageHotKeys = [note](const QString& mode) {
            note("ManageHotKeys:" + mode);
        };
        form.hooks.WriteSampleFiles = [note] {
            note(QStringLiteral("WriteSampleFiles"));
        };
        form.hooks.cmdSearch_Click = [note] {
            note(QStringLiteral("cmdSearch_Click"));
        };
        form.hooks.LoadDataFile = [note] {
            note(QStringLiteral("LoadDataFile"));
        };
        form.hooks.ReloadDataFile = [note] {
            note(QStringLiteral("ReloadDataFile"));
        };
        form.hooks.udmOptions = [note] {
            note(QStringLiteral("udmOptions"));
        };
    }

    // Load sequence, show, first activation.
    std::unique_ptr<qv::frmMain> start(bool record = true)
    {
        // The form reads and writes `store` directly, so the environment must outlive the form.
        auto form = std::make_unique<qv::frmMain>(store);
        // Hooks are replaced before Form_Load so that calls made during loading are logged as
        // well.
        if (record)
            recordHooks(*form);
        // A failed load returns the form without showing or activating it, so a test can check
        // what happened on the way out.
        if (!form->Form_Load())
            return form;
        form->show();
        form->Form_Activate();
        return form;
    }

    // A tip box closed with "OK", its check box ticked or not.
    void answerTip(bool tick = false, QString* caption = nullptr)
    {
        // The script runs on the next dialog the runner shows and treats it as a frmMsgTip, so
        // queue it just before the step that opens the tip. Any `caption` target must still exist
        // at that moment.
        runner.onNextDialog([tick, caption](QDialog& dialog) {
            auto& tip = static_cast<qv::frmMsgTip&>(dialog);
            if (caption)
                *caption = tip.windowTitle();
            tip.chkStopMsg->setChecked(tick);
            tip.cmdOK->click();
        });
    }
};
