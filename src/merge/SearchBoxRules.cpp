#include "merge/SearchBoxRules.h"

#include "merge/ValueTransforms.h"

#include <array>

namespace qv {

QSet<qint64> usedFieldHeaders(const QString& searchText, qint64 fieldCount)
{
    static const std::array<QString, 8> endings = {
        QStringLiteral(">"),
        QStringLiteral(":URL>"),
        QStringLiteral(":WYSIWYG>"),
        QStringLiteral(":CLIP>"),
        QStringLiteral(":CLIP:URL>"),
        QStringLiteral(":URL:CLIP>"),
        QStringLiteral(":CLIP:WYSIWYG>"),
        QStringLiteral(":WYSIWYG:CLIP>"),
    };
    static const QString opening = QStringLiteral("<Field");

    // Looks at each "<Field" once instead of testing every field number, so
    // the cost follows the search text, not the width of the table.
    QSet<qint64> used;
    const QStringView text(searchText);
    for (qsizetype at = text.indexOf(opening, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(opening, at + 1, Qt::CaseInsensitive)) {
        qsizetype i = at + opening.size();
        if (i >= text.size() || text[i] < u'1' || text[i] > u'9')
            continue;
        qint64 n = 0;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9' && n <= fieldCount) {
            n = n * 10 + (text[i].unicode() - u'0');
            ++i;
        }
        if (n > fieldCount || (i < text.size() && text[i] >= u'0' && text[i] <= u'9'))
            continue;
        const QStringView rest = text.mid(i);
        for (const QString& ending : endings) {
            if (rest.startsWith(ending, Qt::CaseInsensitive)) {
                used.insert(n);
                break;
            }
        }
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
        const int start = before > length + 1 ? before - length + 1 : 1;
        result.text = DecodeUrlText(text, true, pasted, start);
    }
    result.caret = qMax(0, int(result.text.size()) - after);
    return result;
}

} // namespace qv
