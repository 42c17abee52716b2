/*
 * Keeps the table of hot-key descriptions, whose 1-based positions are the ids given to the
 * grabber. It registers and releases those ids, and routes the grabber's press callbacks to the
 * process callback by looking the id up in the table. startUp, applyOption and shutDown set the
 * order of handler installation, release and registration. At construction and after each release,
 * the table holds only the marker string.
 */
#include "options/HotKeys.h"

namespace qv {

HotKeys::HotKeys(HotKeyGrabber& grabber, const clsOptions& options, ProcessHotKey process)
    : m_grabber(grabber), m_options(options), m_process(std::move(process))
{
}

HotKeys::~HotKeys()
{
    // The grabber lives on: it must neither call back nor keep our keys.
    ManageHotKeys(HotKeyMode::Remove);
    if (m_subclassed)
        SubclassMainWindow(HotKeyMode::Remove);
}

void HotKeys::ManageHotKeys(HotKeyMode mode)
{
    if (mode == HotKeyMode::Set) {
        m_count = 0;
        AddHotKey(QLatin1String(kSearchKey), m_options.intHotKeyModSearch,
                  m_options.intHotKeyKeySearch);
        return;
    }
    // Nothing is released when the table is already just the marker, so a second Remove, such as
    // the destructor's after shutDown, unregisters nothing.
    if (m_table.first() == QLatin1String(kTableCleared))
        return;
    for (int id = 1; id <= m_table.size(); ++id)
        m_grabber.unregisterHotKey(id);
    m_table = QStringList{QLatin1String(kTableCleared)};
}

void HotKeys::AddHotKey(const QString& description, int modifiers, int virtualKey)
{
    ++m_count;
    // Trims or pads the table to exactly m_count entries. Set resets the count, so its single
    // AddHotKey leaves one entry and drops any older ones.
    while (m_table.size() > m_count)
        m_table.removeLast();
    while (m_table.size() < m_count)
        m_table.append(QString());
    m_table[m_count - 1] = description;
    // A key the grabber refuses (held elsewhere, no key here) never fires;
    // nothing is said about it.
    m_grabber.registerHotKey(m_count, modifiers, virtualKey);
}

void HotKeys::SubclassMainWindow(HotKeyMode mode)
{
    if (mode == HotKeyMode::Set) {
        m_grabber.setHandler([this](int id) { MainWindowHook(id); });
        m_subclassed = true;
    } else {
        m_grabber.setHandler(nullptr);
        m_subclassed = false;
    }
}

void HotKeys::MainWindowHook(int id)
{
    // Ids outside the table, and the cleared table's marker, name no key.
    if (id < 1 || id > m_table.size())
        return;
    const QString description = m_table[id - 1];
    if (description == QLatin1String(kTableCleared) || !m_process)
        return;
    m_process(description);
}

void HotKeys::startUp()
{
    if (!m_options.booHotKeySearch)
        return;
    if (!m_subclassed)
        SubclassMainWindow(HotKeyMode::Set);
    ManageHotKeys(HotKeyMode::Set);
}

void HotKeys::applyOption()
{
    ManageHotKeys(HotKeyMode::Remove);
    if (m_options.booHotKeySearch) {
        if (!m_subclassed)
            SubclassMainWindow(HotKeyMode::Set);
        ManageHotKeys(HotKeyMode::Set);
    } else if (m_subclassed) {
        SubclassMainWindow(HotKeyMode::Remove);
    }
}

void HotKeys::shutDown()
{
    // startUp and applyOption leave nothing registered while the option is off, so there is
    // nothing to release then.
    if (!m_options.booHotKeySearch)
        return;
    ManageHotKeys(HotKeyMode::Remove);
    if (m_subclassed)
        SubclassMainWindow(HotKeyMode::Remove);
}

} // namespace qv
