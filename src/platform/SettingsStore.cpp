#include "platform/SettingsStore.h"

#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace qv {

namespace {

// Hand-edited files may hold an unquoted list ("a, b"), which QSettings
// reads back as a string list; keep such a value as the text it was.
QString asText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

} // namespace

IniSettingsStore::IniSettingsStore(QString configHome) : m_configHome(std::move(configHome)) {}

QString IniSettingsStore::filePath(const QString& app) const
{
    const QString home =
        m_configHome.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : m_configHome;
    return home + QStringLiteral("/Quorvel/") + app + QStringLiteral(".ini");
}

QString IniSettingsStore::read(const QString& app, const QString& section, const QString& key,
                               const QString& defaultValue)
{
    QSettings settings(filePath(app), QSettings::IniFormat);
    settings.beginGroup(section);
    if (!settings.contains(key))
        return defaultValue;
    return asText(settings.value(key));
}

void IniSettingsStore::write(const QString& app, const QString& section, const QString& key,
                             const QString& value)
{
    QSettings settings(filePath(app), QSettings::IniFormat);
    settings.beginGroup(section);
    settings.setValue(key, value);
    settings.endGroup();
    settings.sync();
}

SettingsEntries IniSettingsStore::listSection(const QString& app, const QString& section)
{
    QSettings settings(filePath(app), QSettings::IniFormat);
    settings.beginGroup(section);
    SettingsEntries entries;
    const QStringList keys = settings.childKeys();
    for (const QString& key : keys)
        entries.append({key, asText(settings.value(key))});
    return entries;
}

void IniSettingsStore::deleteSection(const QString& app, const QString& section)
{
    QSettings settings(filePath(app), QSettings::IniFormat);
    settings.remove(section);
    settings.sync();
}

} // namespace qv
