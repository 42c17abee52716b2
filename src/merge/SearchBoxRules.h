#pragma once

#include <QSet>
#include <QString>

namespace qv {

// The fields whose header counts as used: the search text holds, in any
// letter case, "<Field" N followed by ">", ":URL>", ":WYSIWYG>", ":CLIP>",
// ":CLIP:URL>", ":URL:CLIP>", ":CLIP:WYSIWYG>" or ":WYSIWYG:CLIP>", for N
// from 1 to `fieldCount`. Other forms the merge accepts mark nothing. A
// compiled SearchTemplate answers the same as its usedFields().
QSet<qint64> usedFieldHeaders(const QString& searchText, qint64 fieldCount);

// The first line of a clipboard text: cut before its first CR or LF.
QString firstClipboardLine(const QString& clipboardText);

struct PasteDecoding {
    QString text;
    int caret = 0; // 0-based caret position in `text`
};

// Decodes a URL-encoded paste in place. `text` is the box text after the
// paste and `caret` the caret there; `pasted` is the first line of the
// clipboard at the paste key (empty: decode the whole text). The caret keeps
// its distance from the end of the text.
PasteDecoding decodePastedRun(const QString& text, int caret, const QString& pasted);

} // namespace qv
