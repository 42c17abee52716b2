#pragma once

#include "app/AppGlobals.h"
#include "app/StartupSettings.h"
#include "data/RecordStore.h"
#include "merge/SearchMerge.h"
#include "options/Options.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// What the next press of the search button does.
enum class SearchMode { Search, SearchNext };

// Everything the program knows while it runs: the facts start-up works out,
// the remembered "Startup" choices, the options, the loaded data file and the
// search. The windows are views of it; it needs no widget.
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject* parent = nullptr);

    // Facts about the program and the boxes open.
    AppGlobals app;
    // The "Startup" section's values, read at start-up and saved with it.
    StartupSettings startup;
    // The settings store's name for this copy of the program.
    QString settingsAppName;
    bool firstStart = false;
    bool saveSettingsNow = false;
    // The button code of the last question the main window asked.
    int lastAnswer = 0;

    // The options, and the remove-words list split from them.
    clsOptions& options() { return m_options; }
    const clsOptions& options() const { return m_options; }
    void setOptions(const clsOptions& options, const QStringList& removeWords);
    QStringList& removeWords() { return m_removeWords; }
    MergeOptions mergeOptions() const;

    // The loaded data file. The records stay in the store after a format
    // error, but only a file with records counts as loaded.
    RecordStore& records() { return m_records; }
    const RecordStore& records() const { return m_records; }
    bool dataLoaded() const { return m_dataLoaded; }
    void setDataLoaded(bool loaded);
    // Whether the grid's header row names the fields yet.
    bool fieldsLabelled() const { return m_labelled; }
    void setFieldsLabelled(bool labelled) { m_labelled = labelled; }
    // The number of fields the merge sees: none until the headers are named.
    qint64 mergeFieldCount() const;

    // The search string, as the search box holds it.
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text) { m_searchText = text; }
    // The search string cut into tokens for the loaded table. Compiled again
    // only when the text, the WYSIWYG flag or the number of fields changed.
    const SearchTemplate& searchTemplate();
    int templatesCompiled() const { return m_compiled; }

    SearchMode searchMode() const { return m_mode; }
    void setSearchMode(SearchMode mode);
    bool wysiwyg() const { return m_wysiwyg; }
    void setWysiwyg(bool on);

    // Merges `record` into the search string and keeps the result.
    const MergeResult& MergeSearchString(qint64 record);
    // The lowest field the search string inserts (0 for none); it depends on
    // the text and the headers only.
    qint64 lowestField();

    // The most recent merge of the current record.
    const MergeResult& merged() const { return m_merged; }
    void setMerged(const MergeResult& merged);
    const QString& preview() const { return m_merged.strMergedPreview; }

signals:
    void dataLoadedChanged(bool loaded);
    void searchModeChanged(SearchMode mode);
    void wysiwygChanged(bool on);
    void previewChanged(const QString& preview);

private:
    clsOptions m_options;
    QStringList m_removeWords;
    RecordStore m_records;
    bool m_dataLoaded = false;
    bool m_labelled = false;
    QString m_searchText;
    SearchMode m_mode = SearchMode::Search;
    bool m_wysiwyg = false;
    MergeResult m_merged;

    std::optional<SearchTemplate> m_template;
    QString m_templateText;
    qint64 m_templateFields = -1;
    bool m_templateWysiwyg = false;
    int m_compiled = 0;
};

} // namespace qv
