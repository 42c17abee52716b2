#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <map>
#include <memory>

class QSettings;

namespace qv {

using SettingsEntries = QList<QPair<QString, QString>>;

// Per-user text values addressed by application name, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored text, or `defaultValue` when the key does not exist. A key
    // stored with an empty value reads as empty.
    virtual QString read(const QString& app, const QString& section, const QString& key,
                         const QString& defaultValue) = 0;
    virtual void write(const QString& app, const QString& section, const QString& key,
                       const QString& value) = 0;
    // Every key of the section with its value, in the store's order.
    virtual SettingsEntries listSection(const QString& app, const QString& section) = 0;
    virtual void deleteSection(const QString& app, const QString& section) = 0;
    // Writes and deletes may wait in memory until this saves them; false
    // when saving failed, after which the unsaved changes may be gone.
    virtual bool flush() = 0;
};

// INI files under the user's configuration folder, one per application
// name: <config home>/Quorvel/<app>.ini.
// Each file stays open and is written out once per flush; the store flushes
// when it ends.
class IniSettingsStore : public SettingsStore {
public:
    // `configHome` empty means the platform's configuration folder.
    explicit IniSettingsStore(QString configHome = QString());
    ~IniSettingsStore() override;
    IniSettingsStore(const IniSettingsStore&) = delete;
    IniSettingsStore& operator=(const IniSettingsStore&) = delete;

    QString filePath(const QString& app) const;

    QString read(const QString& app, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void write(const QString& app, const QString& section, const QString& key,
               const QString& value) override;
    SettingsEntries listSection(const QString& app, const QString& section) override;
    void deleteSection(const QString& app, const QString& section) override;
    bool flush() override;

private:
    QSettings& settings(const QString& app);

    QString m_configHome;
    std::map<QString, std::unique_ptr<QSettings>> m_open; // by application name
};

} // namespace qv
