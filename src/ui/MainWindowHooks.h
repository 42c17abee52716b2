#pragma once

#include "errors/FileErrorTexts.h"

#include <QString>

#include <functional>

namespace qv {

// The main window's calls into the parts of the program that live outside
// it. An unset hook does nothing (or, where noted, the window's own simple
// behaviour applies), so the window works before those parts are attached.
struct MainWindowHooks {
    // The data file's preferences: "LOAD", "UPDATE", "CREATE", "READ_PATH".
    // Unset: a loaded table starts at record 1 with default column widths.
    std::function<QString(const QString& mode, const QString& path)> ProcessPreferencesFile;
    std::function<void()> WriteSampleFiles;

    // The search: the Search button (tip and search walk), merging the
    // current record into the preview, the used-header marks, the search
    // box's change handling, the Insert Field commands.
    std::function<void()> cmdSearch_Click;
    std::function<void(bool showTip)> MergeSearchString;
    std::function<void()> txtSearch_Change;
    std::function<void(const QString& kind)> InsertField;

    // File errors. Unset: a plain retry/cancel box.
    std::function<int(const FileErrorRequest&)> ShowFileError;

    // The global hot key and the window's message hook ("SET"/"REMOVE").
    std::function<void(const QString& mode)> ManageHotKeys;
    std::function<void(const QString& mode)> SubclassMainWindow;

    // About box and splash ("S" for the splash), and the Help menu's web pages.
    std::function<void(const QString& mode)> ShowAboutBox;
    std::function<void(const QString& page)> OpenWebPage;

    // Another copy runs: tell the user, bring it forward and end.
    std::function<bool()> AnotherInstanceRunning;
    std::function<void()> SecondInstanceExit;

    // Timer ticks.
    std::function<void()> tmr1sec_Timer;
    std::function<void()> tmr60sec_Timer;

    // File > Load, File > Reload, Tools > Options.
    std::function<void()> LoadDataFile;
    std::function<void()> ReloadDataFile;
    std::function<void()> udmOptions;
};

} // namespace qv
