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

IniSettingsStore::~IniSettingsStore()
{
    flush();
}

QString IniSettingsStore::filePath(const QString& app) const
{
    const QString home =
        m_configHome.isEmpty()
            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            : m_configHome;
    return home + QStringLiteral("/Quorvel/") + app + QStringLiteral(".ini");
}

QSettings& IniSettingsStore::settings(const QString& app)
{
    std::unique_ptr<QSettings>& open = m_open[app];
    if (!open)
        open = std::make_unique<QSettings>(filePath(app), QSettings::IniFormat);
    return *open;
}

QString IniSettingsStore::read(const QString& app, const QString& section, const QString& key,
                               const QString& defaultValue)
{
    QSettings& s = settings(app);
    s.beginGroup(section);
    const QString value = s.contains(key) ? asText(s.value(key)) : defaultValue;
    s.endGroup();
    return value;
}

void IniSettingsStore::write(const QString& app, const QString& section, const QString& key,
                             const QString& value)
{
    QSettings& s = settings(app);
    s.beginGroup(section);
    s.setValue(key, value);
    s.endGroup();
}

SettingsEntries IniSettingsStore::listSection(const QString& app, const QString& section)
{
    QSettings& s = settings(app);
    s.beginGroup(section);
    SettingsEntries entries;
    const QStringList keys = s.childKeys();
    for (const QString& key : keys)
        entries.append({key, asText(s.value(key))});
    s.endGroup();
    return entries;
}

void IniSettingsStore::deleteSection(const QString& app, const QString& section)
{
    settings(app).remove(section);
}

bool IniSettingsStore::flush()
{
    bool saved = true;
    for (auto it = m_open.begin(); it != m_open.end();) {
        QSettings& s = *it->second;
        s.sync();
        if (s.status() == QSettings::NoError) {
            ++it;
            continue;
        }
        saved = false;
        // A QSettings keeps its first error for good: the next access opens
        // the file afresh, so the next flush reports its own outcome. What
        // was not saved may be dropped; every save writes its whole section.
        it = m_open.erase(it);
    }
    return saved;
}

} // namespace qv
