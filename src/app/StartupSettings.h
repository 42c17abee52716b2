#pragma once

#include "platform/SettingsStore.h"

#include <QString>

namespace qv {

// The window placement and the other choices the main window remembers
// between runs, as kept in the "Startup" section. Placement values are twips.
struct StartupSettings {
    int intWindowState = 0; // 0 normal, 2 maximised
    qint32 lngLeft = -1;
    qint32 lngTop = -1;
    qint32 lngWidth = 9120;
    qint32 lngHeight = 5850;
    bool gbooAlwaysOnTop = false;
    QString strLastDataFilePath;
    QString strDataFileBrowsePath;
    int intDataFileBrowseFilter = 1;
    QString gstrTips;
    bool gbooDisplayTips = true;
    bool booMenuVisible = true;
    int gintOptionsTab = 1;
};

inline const QString kStartupSection = QStringLiteral("Startup");

// Reads the thirteen keys; a missing key, or one whose text is not a value of
// its type, gives that key's default.
StartupSettings ReadStartupSettings(SettingsStore& store, const QString& appName);

// Deletes the section (when it holds anything) and writes the thirteen keys in
// their fixed order, so that no other key survives a save.
void SaveStartupSettings(SettingsStore& store, const QString& appName,
                         const StartupSettings& settings);

// Deletes the section only when it holds at least one value.
void DeleteStartupSettings(SettingsStore& store, const QString& appName);

// A first start: neither the "Startup" nor the "Options" section holds anything.
bool IsFirstStart(SettingsStore& store, const QString& appName);

} // namespace qv
