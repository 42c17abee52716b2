/*
 * Carries out the Options dialog's commands on shared state held by reference. The edited options
 * replace the live ones, the remove-words list is split again, and the search box is merged again.
 * apply then saves both sections and registers the hot key again.
 */
#include "options/OptionsCommands.h"

#include "data/WordList.h"

namespace qv {

OptionsCommands::OptionsCommands(SettingsStore& store, QString appName, clsOptions& options,
                                 QStringList& removeWordList, HotKeys& hotKeys,
                                 OptionsCommandHooks hooks)
    : m_store(store), m_appName(std::move(appName)), m_options(options),
      m_removeWordList(removeWordList), m_hotKeys(hotKeys), m_hooks(std::move(hooks))
{
}

void OptionsCommands::updateOptions(const clsOptions& edited)
{
    m_options = edited;
    m_removeWordList = splitRemoveWords(m_options.strRemoveWords).words;
    if (m_hooks.MergeSearchString)
        m_hooks.MergeSearchString();
}

void OptionsCommands::apply(const clsOptions& edited)
{
    updateOptions(edited);
    udmSaveOptions(m_store, m_appName, m_options);
    if (m_hooks.udmSaveINI)
        m_hooks.udmSaveINI();
    applyHotKey();
}

void OptionsCommands::resetToDefaults()
{
    // With the section deleted, every option loads as its default; the hot keys and the merged
    // search box are left as they were.
    udmDeleteOptions(m_store, m_appName);
    udmLoadOptions(m_store, m_appName, m_options, m_removeWordList);
}

void OptionsCommands::applyHotKey()
{
    m_hotKeys.applyOption();
}

} // namespace qv
