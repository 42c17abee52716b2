#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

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
};

// INI files under the user's configuration folder, one per application
// name: <config home>/Quorvel/<app>.ini.
class IniSettingsStore : public SettingsStore {
public:
    // `configHome` empty means the platform's configuration folder.
    explicit IniSettingsStore(QString configHome = QString());

    QString filePath(const QString& app) const;

    QString read(const QString& app, const QString& section, const QString& key,
                 const QString& defaultValue) override;
    void write(const QString& app, const QString& section, const QString& key,
               const QString& value) override;
    SettingsEntries listSection(const QString& app, const QString& section) override;
    void deleteSection(const QString& app, const QString& section) override;

private:
    QString m_configHome;
};

} // namespace qv
