/*
 * Reads, writes and tests the Startup section of the settings store for one program name. Reading
 * fetches each key as text through small lambdas, giving the field's StartupSettings default as
 * fallback, then parses it to its type. Saving deletes the section first and writes every key as
 * text in a fixed order. IsFirstStart and DeleteStartupSettings only check whether a section lists
 * any entry.
 */
#include "app/StartupSettings.h"

#include "options/Options.h"

#include <limits>

namespace qv {

namespace {

// The bounds are widened to qint64 so each can be passed to parseInteger as one type.
constexpr qint64 kInt16Min = std::numeric_limits<qint16>::min();
constexpr qint64 kInt16Max = std::numeric_limits<qint16>::max();
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();

} // namespace

StartupSettings ReadStartupSettings(SettingsStore& store, const QString& appName)
{
    const StartupSettings defaults;
    StartupSettings s;
    // Each key is read with its default as the fallback text; the typed readers pass the default's
    // own text, so a missing key parses back to the default.
    auto text = [&](const char* key, const QString& fallback) {
        return store.read(appName, kStartupSection, QLatin1String(key), fallback);
    };
    // These keys are bounded by the qint16 range, -32768 to 32767, though the field they fill is
    // an int.
    auto int16 = [&](const char* key, int fallback) {
        return int(
            parseInteger(text(key, QString::number(fallback)), fallback, kInt16Min, kInt16Max));
    };
    // Window position and size use the full qint32 range, so off-screen or large placements
    // survive a read.
    auto int32 = [&](const char* key, qint32 fallback) {
        return qint32(
            parseInteger(text(key, QString::number(fallback)), fallback, kInt32Min, kInt32Max));
    };
    auto boolean = [&](const char* key, bool fallback) {
        return parseBool(text(key, boolText(fallback)), fallback);
    };

    // Each key is read on its own; a bad value in one key does not affect the others.
    s.intWindowState = int16("WindowState", defaults.intWindowState);
    s.lngLeft = int32("Left", defaults.lngLeft);
    s.lngTop = int32("Top", defaults.lngTop);
    s.lngWidth = int32("Width", defaults.lngWidth);
    s.lngHeight = int32("Height", defaults.lngHeight);
    s.gbooAlwaysOnTop = boolean("AlwaysOnTop", defaults.gbooAlwaysOnTop);
    s.strLastDataFilePath = text("LastDataFilePath", defaults.strLastDataFilePath);
    s.strDataFileBrowsePath = text("DataFileBrowsePath", defaults.strDataFileBrowsePath);
    s.intDataFileBrowseFilter = int16("DataFileBrowseFilter", defaults.intDataFileBrowseFilter);
    s.gstrTips = text("Tips", defaults.gstrTips);
    s.gbooDisplayTips = boolean("DisplayTips", defaults.gbooDisplayTips);
    s.booMenuVisible = boolean("Menu", defaults.booMenuVisible);
    s.gintOptionsTab = int16("OptionsTab", defaults.gintOptionsTab);
    return s;
}

void SaveStartupSettings(SettingsStore& store, const QString& appName, const StartupSettings& s)
{
    // Deleting first leaves only the thirteen keys below in the section after a save.
    DeleteStartupSettings(store, appName);
    auto write = [&](const char* key, const QString& value) {
        store.write(appName, kStartupSection, QLatin1String(key), value);
    };
    write("WindowState", QString::number(s.intWindowState));
    write("Left", QString::number(s.lngLeft));
    write("Top", QString::number(s.lngTop));
    write("Width", QString::number(s.lngWidth));
    write("Height", QString::number(s.lngHeight));
    write("AlwaysOnTop", boolText(s.gbooAlwaysOnTop));
    write("LastDataFilePath", s.strLastDataFilePath);
    write("DataFileBrowsePath", s.strDataFileBrowsePath);
    write("DataFileBrowseFilter", QString::number(s.intDataFileBrowseFilter));
    write("Tips", s.gstrTips);
    write("DisplayTips", boolText(s.gbooDisplayTips));
    write("Menu", boolText(s.booMenuVisible));
    write("OptionsTab", QString::number(s.gintOptionsTab));
}

void DeleteStartupSettings(SettingsStore& store, const QString& appName)
{
    // An empty or absent section causes no delete call on the store.
    if (!store.listSection(appName, kStartupSection).isEmpty())
        store.deleteSection(appName, kStartupSection);
}

bool IsFirstStart(SettingsStore& store, const QString& appName)
{
    // Both sections must be empty: a store holding only Options entries is not a first start.
    return store.listSection(appName, kStartupSection).isEmpty() &&
           store.listSection(appName, QStringLiteral("Options")).isEmpty();
}

} // namespace qv
