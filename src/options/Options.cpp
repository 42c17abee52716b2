/*
 * Loads, saves and deletes the "Options" settings section, and supplies the text conversions that
 * every section uses. Values are stored as text, with booleans as "True" or "False". Each read
 * falls back to the matching field of a fresh clsOptions when the stored text is not a value of
 * its type. Loading ends by splitting the remove-words text into the list the merge uses, and
 * mergeOptionsFrom pairs that list with the merge fields.
 */
#include "options/Options.h"

#include "data/WordList.h"
#include "util/BuildSettings.h"

#include <cmath>

namespace qv {

namespace {

const QString kSection = QStringLiteral("Options");

// The section is deleted only when the listing shows it holds keys.
void deleteSectionIfAny(SettingsStore& store, const QString& appName)
{
    if (!store.listSection(appName, kSection).isEmpty())
        store.deleteSection(appName, kSection);
}

} // namespace

QString defaultSearchUrl()
{
    return QString::fromUtf8(build::kDefaultSearchUrl);
}

QString defaultRemoveWords()
{
    return QStringLiteral("inc, inc., ltd, ltd., co, co., corp, corp., \"and sales\", the");
}

MergeOptions mergeOptionsFrom(const clsOptions& options, const QStringList& removeWordList)
{
    MergeOptions merge;
    merge.defaultUrl = options.strDefaultURL;
    merge.lowerCase = options.booLowerCase;
    merge.removeWords = options.booRemoveWords;
    merge.removeWordList = removeWordList;
    return merge;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool parseBool(const QString& text, bool fallback)
{
    // The text is trimmed, so " true " counts. A number decides by zero: "0.0" is false and "-2"
    // is true, while "yes" or "inf" give the fallback.
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return fallback;
    return number != 0.0;
}

qint64 parseInteger(const QString& text, qint64 fallback, qint64 min, qint64 max)
{
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return fallback;
    // 2.5 rounds to 2 and 3.5 to 4. The range check uses the rounded value, so 32767.4 passes as
    // 32767.
    const double rounded = std::nearbyint(number); // the default mode rounds halves to even
    if (rounded < double(min) || rounded > double(max))
        return fallback;
    return qint64(rounded);
}

void udmLoadOptions(SettingsStore& store, const QString& appName, clsOptions& options,
                    QStringList& removeWordList)
{
    const clsOptions defaults;
    auto read = [&](const char* key, const QString& fallback) {
        return store.read(appName, kSection, QLatin1String(key), fallback);
    };
    auto readBool = [&](const char* key, bool fallback) {
        // The fallback is also the store's read default, so a missing key parses back to that same
        // value.
        return parseBool(read(key, boolText(fallback)), fallback);
    };
    auto readInt = [&](const char* key, int fallback) {
        // Integers are kept within -32768 to 32767; 40000 gives the default rather than being
        // clipped.
        return int(parseInteger(read(key, QString::number(fallback)), fallback, -32768, 32767));
    };

    options.booSplashScreen = readBool("SplashScreen", defaults.booSplashScreen);
    options.booHotKeySearch = readBool("HotKeySearch", defaults.booHotKeySearch);
    options.intHotKeyModSearch = readInt("HotKeyModSearch", defaults.intHotKeyModSearch);
    options.intHotKeyKeySearch = readInt("HotKeyKeySearch", defaults.intHotKeyKeySearch);
    options.strDefaultURL = read("DefaultURL", defaults.strDefaultURL);
    options.booLowerCase = readBool("DataLowerCase", defaults.booLowerCase);
    options.booRemoveWords = readBool("DataRemoveWords", defaults.booRemoveWords);
    options.strRemoveWords = read("DataRemoveWordsWords", defaults.strRemoveWords);
    // Settings of older versions have no batch keys.
    options.intBatchRecords = parseBatchRecords(read("BatchRecords", QString()));
    options.dblBatchPause = parseBatchPause(read("BatchPause", QString()));

    removeWordList = splitRemoveWords(options.strRemoveWords).words;
}

bool udmSaveOptions(SettingsStore& store, const QString& appName, const clsOptions& options)
{
    // Clearing first drops any old keys, so the section ends up with exactly the ten keys written
    // below.
    deleteSectionIfAny(store, appName);
    auto write = [&](const char* key, const QString& value) {
        store.write(appName, kSection, QLatin1String(key), value);
    };
    write("SplashScreen", boolText(options.booSplashScreen));
    write("HotKeySearch", boolText(options.booHotKeySearch));
    write("HotKeyModSearch", QString::number(options.intHotKeyModSearch));
    write("HotKeyKeySearch", QString::number(options.intHotKeyKeySearch));
    write("DefaultURL", options.strDefaultURL);
    write("DataLowerCase", boolText(options.booLowerCase));
    write("DataRemoveWords", boolText(options.booRemoveWords));
    write("DataRemoveWordsWords", options.strRemoveWords);
    write("BatchRecords", QString::number(options.intBatchRecords));
    // Written with up to six significant digits, so 2 becomes "2" and 0.5 becomes "0.5", both of
    // which parseBatchPause reads back.
    write("BatchPause", batchPauseText(options.dblBatchPause));
    return store.flush();
}

bool udmDeleteOptions(SettingsStore& store, const QString& appName)
{
    deleteSectionIfAny(store, appName);
    return store.flush();
}

} // namespace qv
