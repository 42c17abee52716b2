/*
 * Splits the option as if it were a one-record data file, reusing the record reader's scanner with
 * CR line ends. Each field the scanner reports, unquoted when needed, becomes one word.
 */
#include "data/WordList.h"

#include "data/RecordReader.h"
#include "util/TextHelpers.h"

namespace qv {

WordListSplit splitRemoveWords(const QString& option)
{
    QString text = option;
    // Ending the text in CR makes the last word end the way a record does.
    if (!text.endsWith(QChar(u'\r')))
        text += QChar(u'\r');

    WordListSplit split;
    split.words = QStringList{QString()};
    // An odd quote count can never form a valid record, so scanning is skipped and the list keeps
    // only its single empty word.
    if (IsOdd(CountOccurrences(text, u"\"", true))) {
        split.complete = false;
        return split;
    }

    const auto* chars = reinterpret_cast<const char16_t*>(text.constData());
    qsizetype stored = 0;
    const ScanResult result = scanRecords(
        chars, text.size(), LineEnds::CarriageReturn,
        [&](qint64, qint64, FieldSpan<char16_t> span, bool) {
            // Unquoting never makes a value longer than its quoted span, so a buffer of span.size
            // fits it; truncate then trims it to the unquoted length.
            QString word(span.size, Qt::Uninitialized);
            auto* out = reinterpret_cast<char16_t*>(word.data());
            const qsizetype length =
                span.quoted ? unquoteValue(span.begin, span.size, LineEnds::CarriageReturn, out)
                            : (std::copy_n(span.begin, span.size, out), span.size);
            word.truncate(length);
            // The first word replaces the list's initial empty entry.
            if (stored == 0)
                split.words[0] = word;
            else
                split.words.append(word);
            ++stored;
        });
    // Words from before a format error stay in the list, but the split is marked incomplete.
    split.complete = result.rule == FormatRule::None;
    return split;
}

} // namespace qv
