#pragma once

// A main window on fake platform services: settings in memory, a described
// desktop, and scripted answers for every box and dialog.
#include "MainWindowParts.h"

#include "app/Session.h"
#include "fakes/TestPlatform.h"
#include "options/Options.h"
#include "ui/RecordTableModel.h"
#include "ui/frmMain.h"
#include "ui/frmMsgTip.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

struct GuiTestEnv {
    qv::TestPlatform test;
    qv::MemorySettingsStore& store = test.store;
    qv::FakeDesktopInfo& desk = test.desk;
    qv::ScriptedModalRunner& runner = test.runner;
    qv::Platform& platform = test.platform;
    QTemporaryDir dir;
    const QString app = QStringLiteral("Quorvel - quorvel");
    QStringList log; // the window's commands, in order

    // The program runs from a folder of the test's own, so that the
    // preferences files it writes go there.
    GuiTestEnv()
    {
        QDir().mkpath(appFolder());
        desk.exePath = appFolder() + QStringLiteral("quorvel");
    }
    QString appFolder() const { return dir.filePath(QStringLiteral("quorvel")) + u'/'; }
    // The preferences files in the program folder.
    QStringList prefsFiles() const
    {
        return QDir(appFolder()).entryList({QStringLiteral("*.qv")}, QDir::Files, QDir::Name);
    }

    // Notes each command the window gives, under the name of its handler.
    void recordCommands(qv::frmMain& window)
    {
        auto note = [this](const char* what) {
            return [this, what] {
                log << QLatin1String(what);
            };
        };
        QObject::connect(&window, &qv::frmMain::searchClicked, note("cmdSearch_Click"));
        QObject::connect(&window, &qv::frmMain::loadRequested, note("LoadDataFile"));
        QObject::connect(&window, &qv::frmMain::reloadRequested, note("ReloadDataFile"));
        QObject::connect(&window, &qv::frmMain::optionsRequested, note("udmOptions"));
        QObject::connect(&window, &qv::frmMain::goToRequested, note("GoTo"));
        QObject::connect(&window, &qv::frmMain::aboutRequested, note("ShowAboutBox"));
        QObject::connect(&window, &qv::frmMain::saveRequested, note("save"));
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
        return store.read(app, QStringLiteral("Startup"), key, QStringLiteral("<missing>"));
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return path;
    }

    // A program on this platform, not started yet.
    std::unique_ptr<qv::MainProgram> make() { return std::make_unique<qv::MainProgram>(platform); }

    // Load sequence, show, first activation.
    ProgramHandle start()
    {
        ProgramHandle handle(make());
        recordCommands(*handle);
        if (!handle.program().Form_Load())
            return handle;
        handle->show();
        handle.program().Form_Activate();
        return handle;
    }

    // A tip box closed with "OK", its check box ticked or not.
    void answerTip(bool tick = false, QString* caption = nullptr)
    {
        runner.onNextDialog([tick, caption](QDialog& dialog) {
            auto& tip = static_cast<qv::frmMsgTip&>(dialog);
            if (caption)
                *caption = tip.windowTitle();
            tip.chkStopMsg->setChecked(tick);
            tip.cmdOK->click();
        });
    }
};
