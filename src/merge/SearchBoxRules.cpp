/*
 * Helpers for the search box: the field headers the text marks as used, the first line of a
 * clipboard text, and a decode of a pasted run that keeps the caret in place.
 */
#include "merge/SearchBoxRules.h"

#include "merge/InsertSyntax.h"
#include "merge/ValueTransforms.h"

namespace qv {

QSet<qint64> usedFieldHeaders(const QString& searchText, qint64 fieldCount)
{
    QSet<qint64> used;
    for (const SearchRun& run : SplitSearchRuns(searchText)) {
        if (run.kind != SearchRun::Bracketed)
            continue;
        const FieldInsert insert = ReadFieldInsert(run.text);
        // A marking form always carries a field of at least 1, so this keeps fields 1 to
        // fieldCount. Header texts are not checked here.
        if (insert.marksHeader && insert.field <= fieldCount)
            used.insert(insert.field);
    }
    return used;
}

QString firstClipboardLine(const QString& clipboardText)
{
    qsizetype end = clipboardText.size();
    for (qsizetype i = 0; i < clipboardText.size(); ++i) {
        if (clipboardText[i] == u'\r' || clipboardText[i] == u'\n') {
            end = i;
            break;
        }
    }
    return clipboardText.left(end);
}

PasteDecoding decodePastedRun(const QString& text, int caret, const QString& pasted)
{
    const int after = int(text.size()) - caret;
    const int before = caret;
    PasteDecoding result;
    if (pasted.isEmpty()) {
        result.text = DecodeUrlText(text, true, QString(), 1);
    } else {
        const int length = int(pasted.size());
        // This is the 1-based start of the spot where the paste begins if it ends at the caret.
        // For example, caret 10 with a 4-character paste searches from 0-based index 6. A caret
        // too near the start searches the whole text.
        const int start = before > length + 1 ? before - length + 1 : 1;
        result.text = DecodeUrlText(text, true, pasted, start);
    }
    result.caret = qMax(0, int(result.text.size()) - after);
    return result;
}

} // namespace qv
