/*
 * Sections sit in one list of (app, name, entries) and are found by a linear, case-sensitive
 * search. Within a section, entries keep the order they were first written in. Writing an existing
 * key replaces its value in place, so a key never appears twice.
 */
#include "fakes/MemorySettingsStore.h"

namespace qv {

// Returns the first match. The pointer is invalidated by any later append to or removal from
// m_sections.
MemorySettingsStore::Section* MemorySettingsStore::find(const QString& app, const QString& section)
{
    for (Section& s : m_sections)
        if (s.app == app && s.name == section)
            return &s;
    return nullptr;
}

QString MemorySettingsStore::read(const QString& app, const QString& section, const QString& key,
                                  const QString& defaultValue)
{
    // A missing section and a missing key both give `defaultValue`.
    if (const Section* s = find(app, section))
        for (const auto& entry : s->entries)
            if (entry.first == key)
                return entry.second;
    return defaultValue;
}

void MemorySettingsStore::write(const QString& app, const QString& section, const QString& key,
                                const QString& value)
{
    Section* s = find(app, section);
    // A section is created on its first write only; reads never create one.
    if (!s) {
        m_sections.append(Section{app, section, {}});
        s = &m_sections.last();
    }
    for (auto& entry : s->entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    // New keys go to the end, which is the order listSection() returns.
    s->entries.append({key, value});
}

SettingsEntries MemorySettingsStore::listSection(const QString& app, const QString& section)
{
    const Section* s = find(app, section);
    return s ? s->entries : SettingsEntries();
}

void MemorySettingsStore::deleteSection(const QString& app, const QString& section)
{
    // Counted even when no section matched, so the count is of calls made, not of sections
    // removed.
    ++m_deletes;
    m_sections.removeIf([&](const Section& s) { return s.app == app && s.name == section; });
}

} // namespace qv
