/*
 * The store keeps sections in memory and adds counters a test can check: deleteCount() and
 * flushCount() count calls to deleteSection() and flush(). Setting failFlush makes flush() report
 * failure, while the stored values stay as they are either way.
 */
#pragma once

#include "platform/SettingsStore.h"

namespace qv {

// Keeps everything in memory.
class MemorySettingsStore : public SettingsStore {
public:
    QString read(const QString& app, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void write(const QString& app, const QString& section, const QString& key,
               const QString& value) override;
    SettingsEntries listSection(const QString& app, const QString& section) override;
    void deleteSection(const QString& app, const QString& section) override;
    // Keeps everything as it is; reports `failFlush`.
    bool flush() override
    {
        ++m_flushes;
        return !failFlush;
    }

    int deleteCount() const { return m_deletes; }
    int flushCount() const { return m_flushes; }
    // Changes only what flush() returns; reads and writes keep working.
    bool failFlush = false;

private:
    // Entries stay in the order they were first written.
    struct Section {
        QString app;
        QString name;
        SettingsEntries entries;
    };
    Section* find(const QString& app, const QString& section);
    QList<Section> m_sections;
    int m_deletes = 0;
    int m_flushes = 0;
};

} // namespace qv
