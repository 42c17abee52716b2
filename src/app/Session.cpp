/*
 * Holds the session's options, data state, search text and last merge, and caches the compiled
 * search template. searchTemplate rebuilds the template only when the text, the WYSIWYG flag or
 * the merge field count differ from those it was built with. MergeSearchString and lowestField
 * both go through it, so a walk over many records compiles once. The setters emit their signals
 * only when the value changes.
 */
#include "app/Session.h"

#include "app/SessionRecordSource.h"

namespace qv {

Session::Session(QObject* parent) : QObject(parent) {}

void Session::setOptions(const clsOptions& options, const QStringList& removeWords)
{
    m_options = options;
    m_removeWords = removeWords;
}

MergeOptions Session::mergeOptions() const
{
    return mergeOptionsFrom(m_options, m_removeWords);
}

void Session::setDataLoaded(bool loaded)
{
    if (m_dataLoaded == loaded)
        return;
    m_dataLoaded = loaded;
    emit dataLoadedChanged(loaded);
}

qint64 Session::mergeFieldCount() const
{
    // Either condition missing gives 0, so the merge sees no field at all.
    return m_dataLoaded && m_labelled ? m_records.fieldCount() : 0;
}

const SearchTemplate& Session::searchTemplate()
{
    // The tokens depend on the text, the WYSIWYG flag and the number of
    // fields only, so a walk reuses them for every record it visits.
    const qint64 fields = mergeFieldCount();
    // Records and options are not part of this test: changing them keeps the cached tokens.
    if (!m_template || fields != m_templateFields || m_wysiwyg != m_templateWysiwyg ||
        m_searchText != m_templateText) {
        // Compiling sees the table at record 1; each merge passes its own record.
        SessionRecordSource table(*this, 1);
        m_template.emplace(m_searchText, table, m_wysiwyg);
        m_templateText = m_searchText;
        m_templateFields = fields;
        m_templateWysiwyg = m_wysiwyg;
        ++m_compiled;
    }
    return *m_template;
}

const MergeResult& Session::MergeSearchString(qint64 record)
{
    const SearchTemplate& compiled = searchTemplate();
    const SessionRecordSource table(*this, record);
    // Merge options are rebuilt from the options and remove words on every merge.
    setMerged(compiled.merge(table, record, mergeOptions()));
    return m_merged;
}

qint64 Session::lowestField()
{
    return searchTemplate().lowestField();
}

void Session::setSearchMode(SearchMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    emit searchModeChanged(mode);
}

void Session::setWysiwyg(bool on)
{
    if (m_wysiwyg == on)
        return;
    m_wysiwyg = on;
    emit wysiwygChanged(on);
}

void Session::setMerged(const MergeResult& merged)
{
    // The comparison must come before the assignment, after which both texts would be equal.
    const bool changed = merged.strMergedPreview != m_merged.strMergedPreview;
    m_merged = merged;
    if (changed)
        emit previewChanged(m_merged.strMergedPreview);
}

} // namespace qv
