#pragma once

#include <QString>
#include <QStringList>

namespace qv {

struct WordListSplit {
    QStringList words; // index 0 holds the first word
    bool complete = true;
};

// Splits the remove-words option, a comma-separated list whose phrases may
// stand in double quotes, with the record reader's rules. The list always
// holds at least one (possibly empty) word; on a format error it keeps the
// words read before it.
WordListSplit splitRemoveWords(const QString& option);

} // namespace qv
