#include "merge/SearchWalk.h"

namespace qv {

SearchStep RunSearchWalk(const SearchTemplate& search, const RecordSource& table,
                         qint64 currentRecord, bool searchNext, const MergeOptions& options)
{
    SearchStep step;
    step.record = currentRecord;

    // Whether the string holds a valid insert depends on the string and the
    // headers only, so the record under the cursor need not be merged first.
    if (!search.hasInsert()) {
        step.merge = search.merge(table, currentRecord, options);
        // No valid insert: a plain keyword search that never moves the cursor.
        step.outcome =
            IsBlankSearch(search.search()) ? SearchStep::AskForKeywords : SearchStep::OpenUrl;
        step.searchNext = false;
        return step;
    }

    const qint64 last = table.recordCount();
    qint64 row = currentRecord;
    bool next = searchNext;
    for (;;) {
        if (next) {
            if (row >= last) {
                step.merge = search.merge(table, row, options);
                step.outcome = SearchStep::EndOfFile;
                step.searchNext = true;
                step.record = row;
                return step;
            }
            ++row;
        }
        next = true;
        step.searchNext = true;
        step.merge = search.merge(table, row, options);
        ++step.recordsVisited;
        step.record = row;
        if (step.merge.booMergedData || row >= last) {
            step.marked = true;
            step.field = step.merge.field;
            step.outcome = step.merge.booMergedData ? SearchStep::OpenUrl : SearchStep::EndOfFile;
            return step;
        }
    }
}

} // namespace qv
