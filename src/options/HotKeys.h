#pragma once

#include "options/Options.h"
#include "platform/HotKeyGrabber.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qv {

enum class HotKeyMode { Set, Remove };

// The program's hot keys: the table of their descriptions (the position is
// the id, from 1), their registration with the grabber, and the delivery of
// presses to the main window. The grabber must outlive this object.
class HotKeys {
public:
    using ProcessHotKey = std::function<void(const QString& strHotKeyDesc)>;

    static constexpr auto kTableCleared = "ARRAY_IS_CLEARED";
    static constexpr auto kSearchKey = "HOTKEY_SEARCH";
    // The Search key is the first of the table.
    static constexpr int kSearchKeyId = 1;

    // `options` is read whenever the keys are set; `process` receives the
    // description of every hot key pressed while the delivery is installed.
    HotKeys(HotKeyGrabber& grabber, const clsOptions& options, ProcessHotKey process);
    ~HotKeys();
    HotKeys(const HotKeys&) = delete;
    HotKeys& operator=(const HotKeys&) = delete;

    // Set: registers the Search key as the options say (not looking at
    // whether it is wanted). Remove: releases every key in the table.
    void ManageHotKeys(HotKeyMode mode);
    void AddHotKey(const QString& description, int modifiers, int virtualKey);
    // Installs or removes the delivery of presses.
    void SubclassMainWindow(HotKeyMode mode);
    // A press of the key with this id.
    void MainWindowHook(int id);

    // The orders of release and registration: at the end of start-up, after
    // the options were applied or reset, and at shutdown.
    void startUp();
    void applyOption();
    void shutDown();

    const QStringList& HotKeyTable() const { return m_table; }
    int gintHotKeyCount() const { return m_count; }
    bool gbooSubclassed() const { return m_subclassed; }

private:
    HotKeyGrabber& m_grabber;
    const clsOptions& m_options;
    ProcessHotKey m_process;
    QStringList m_table{QLatin1String(kTableCleared)};
    int m_count = 0;
    bool m_subclassed = false;
};

} // namespace qv
