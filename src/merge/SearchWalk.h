#pragma once

#include "merge/SearchMerge.h"

namespace qv {

// The outcome of pressing Search (or Search Next) once.
struct SearchStep {
    enum Outcome {
        AskForKeywords, // nothing to search for: "Please enter keyword(s)."
        OpenUrl,        // open merge.strMergedURL
        EndOfFile,      // no further record with data: "End of file."
    };
    Outcome outcome = AskForKeywords;
    bool searchNext = false;   // the button reads "Search Next" afterwards
    qint64 record = 0;         // the current record afterwards
    bool marked = false;       // the walk reached a record and marked it
    qint64 field = 0;          // the current column to set when marked
    qint64 recordsVisited = 0; // records merged by the walk
    MergeResult merge;         // the merge of the last record visited
};

// One press of the Search button: merges the current record, or with
// `searchNext` first moves on, and skips records that give nothing to merge.
// The template must come from the same search string and table.
SearchStep RunSearchWalk(const SearchTemplate& search, const RecordSource& table,
                         qint64 currentRecord, bool searchNext, const MergeOptions& options);

} // namespace qv
