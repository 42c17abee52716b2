#pragma once

#include "merge/SearchMerge.h"
#include "options/BatchSettings.h"
#include "platform/SettingsStore.h"

#include <QString>
#include <QStringList>

namespace qv {

// The default search URL: the build's search host with "/search?q=".
QString defaultSearchUrl();
QString defaultRemoveWords();

// The user's options, with their defaults.
struct clsOptions {
    bool booSplashScreen = false;
    bool booHotKeySearch = false;
    int intHotKeyModSearch = 8;
    int intHotKeyKeySearch = 83;
    QString strDefaultURL = defaultSearchUrl();
    bool booLowerCase = false;
    bool booRemoveWords = false;
    QString strRemoveWords = defaultRemoveWords();
    // Tools > Search Next Batch.
    int intBatchRecords = kBatchRecordsDefault;
    double dblBatchPause = kBatchPauseDefault;
};

// The options the merge reads, with the remove-words list split from them.
MergeOptions mergeOptionsFrom(const clsOptions& options, const QStringList& removeWordList);

// Reads the "Options" section into `options`; a missing key, or one holding
// text that is not a value of its type, gives the default. Rebuilds the
// remove-words list from the words read.
void udmLoadOptions(SettingsStore& store, const QString& appName, clsOptions& options,
                    QStringList& removeWordList);
// Rewrites the section with exactly the options' keys and saves the store;
// false when saving failed.
bool udmSaveOptions(SettingsStore& store, const QString& appName, const clsOptions& options);
// Deletes the section when it holds anything and saves the store; false when
// saving failed.
bool udmDeleteOptions(SettingsStore& store, const QString& appName);

// Stored text conversions shared by every settings section.
QString boolText(bool value);
// "True"/"False" in any case, or a number (0 is false); otherwise `fallback`.
bool parseBool(const QString& text, bool fallback);
// A number in range, rounded with halves to the even neighbour; otherwise `fallback`.
qint64 parseInteger(const QString& text, qint64 fallback, qint64 min, qint64 max);

} // namespace qv
