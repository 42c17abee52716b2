#pragma once

// The Options dialog on fakes: options and their store in memory, hot keys
// on a fake grabber, every box and dialog answered by a script.
#include "OptionsTestData.h"
#include "app/Session.h"
#include "fakes/TestPlatform.h"
#include "ui/UserDialogs.h"
#include "ui/frmOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

#include <functional>

inline const QString kTitle = QStringLiteral(" Quorvel");

// The options, their store and hot keys on fakes, with the Options dialog
// opened on them and operated by a script.
struct OptionsEnv {
    qv::TestPlatform test;
    qv::MemorySettingsStore& store = test.store;
    qv::ScriptedModalRunner& runner = test.runner;
    qv::Session session;
    qv::UserDialogs dialogs{session, test.platform};
    const QString app = QStringLiteral("Quorvel - quorvel");
    qv::clsOptions options;
    QStringList removeWords;
    qv::FakeHotKeyGrabber& grabber = test.hotKeys;
    std::function<void(const QString&)> onHotKey;
    qv::HotKeys hotKeys{grabber, options, [this](const QString& d) {
                            if (onHotKey)
                                onHotKey(d);
                        }};
    QStringList log; // the main window's part of applying
    int optionsTab = 1;
    qv::OptionsCommands commands{store, app, options, removeWords, hotKeys, hooks()};

    qv::OptionsCommandHooks hooks()
    {
        qv::OptionsCommandHooks h;
        h.MergeSearchString = [this] {
            log << QStringLiteral("merge");
        };
        h.udmSaveINI = [this] {
            log << QStringLiteral("saveINI tab %1").arg(optionsTab);
        };
        return h;
    }

    // Opens the dialog and runs the script while it is shown.
    void open(const std::function<void(qv::frmOptions&)>& script)
    {
        runner.onNextDialog([script](QDialog& d) { script(static_cast<qv::frmOptions&>(d)); });
        qv::ShowOptionsDialog(nullptr, dialogs, commands, optionsTab, kTitle);
    }
    qv::SettingsEntries stored() { return store.listSection(app, QStringLiteral("Options")); }
    // Options saved by an earlier Apply, with the hot key as start-up sets it.
    void savedAndStarted(const qv::clsOptions& o)
    {
        options = o;
        qv::udmSaveOptions(store, app, options);
        hotKeys.startUp();
        grabber.log.clear();
    }
};

// Selects a combo box entry by its text.
inline void choose(QComboBox* combo, const QString& text)
{
    combo->setCurrentIndex(combo->findText(text));
}

// Every value changed by hand, nothing applied.
inline void editEverything(qv::frmOptions& f)
{
    f.chkSplashScreen->setChecked(!f.chkSplashScreen->isChecked());
    f.chkHotKeySearch->setChecked(!f.chkHotKeySearch->isChecked());
    choose(f.cboHotKeyModSearch, QStringLiteral("Shift"));
    choose(f.cboHotKeyKeySearch, QStringLiteral("F7"));
    f.txtDefaultURL->setText(QStringLiteral("edited"));
    f.chkLowerCase->setChecked(!f.chkLowerCase->isChecked());
    f.chkRemoveWords->setChecked(!f.chkRemoveWords->isChecked());
    f.txtRemoveWords->setText(QStringLiteral("edited words"));
}
