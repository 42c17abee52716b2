#pragma once

#include "options/HotKeys.h"
#include "options/Options.h"
#include "platform/SettingsStore.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qv {

// What applying the options needs of the main window.
struct OptionsCommandHooks {
    // Merges the search box again for the current record and refreshes the
    // record labels.
    std::function<void()> MergeSearchString;
    // Saves the "Startup" section (with the Options dialog's tab).
    std::function<void()> udmSaveINI;
};

// The work behind the Options dialog's OK, Apply and Reset, on the options
// object, its settings section, the remove-words list and the hot keys.
class OptionsCommands {
public:
    OptionsCommands(SettingsStore& store, QString appName, clsOptions& options,
                    QStringList& removeWordList, HotKeys& hotKeys, OptionsCommandHooks hooks);

    const clsOptions& options() const { return m_options; }

    // Takes the edited values, rebuilds the remove-words list and merges the
    // search box again.
    void updateOptions(const clsOptions& edited);
    // OK and Apply: the values taken, the options and "Startup" saved, and
    // the hot key released and registered again as the options now say.
    void apply(const clsOptions& edited);
    // Reset: the "Options" section deleted and the defaults read back. The
    // section is written again only by the next apply.
    void resetToDefaults();
    // The hot key as the options now say.
    void applyHotKey();

private:
    SettingsStore& m_store;
    QString m_appName;
    clsOptions& m_options;
    QStringList& m_removeWordList;
    HotKeys& m_hotKeys;
    OptionsCommandHooks m_hooks;
};

} // namespace qv
