/*
 * Cuts a search string into text runs and bracketed runs, and reads the field number, modifier,
 * clip flag and header-marking form that a bracketed run spells. SplitSearchRuns makes the runs.
 * ReadFieldInsert strips the shared modifier constants, hands what is left to fieldNumberOf, and
 * checks the original run against isHeaderMarkForm. No state is kept between calls; the prefix and
 * the ending table are built once.
 */
#include "merge/InsertSyntax.h"

#include "util/TextHelpers.h"

#include <array>

namespace qv {

namespace {

const QString kUrl = QStringLiteral(":URL");
const QString kWysiwyg = QStringLiteral(":WYSIWYG");
const QString kClip = QStringLiteral(":CLIP");
const QString kOpening = QStringLiteral("<Field");

// Reads "<FIELD" + a decimal number without leading zeros + ">" (already
// upper-cased); 0 when the text has another shape.
qint64 fieldNumberOf(const QString& upper)
{
    static const QString prefix = kOpening.toUpper();
    if (!upper.startsWith(prefix) || !upper.endsWith(QChar(u'>')))
        return 0;
    const QStringView digits =
        QStringView(upper).mid(prefix.size(), upper.size() - prefix.size() - 1);
    // More than 18 digits could overflow qint64, whose maximum has 19 digits. A leading zero, as
    // in "<FIELD07>", also gives 0.
    if (digits.isEmpty() || digits.size() > 18 || digits[0] == u'0')
        return 0;
    qint64 n = 0;
    for (QChar d : digits) {
        if (d < u'0' || d > u'9')
            return 0;
        n = n * 10 + (d.unicode() - u'0');
    }
    return n;
}

bool isHeaderMarkForm(QStringView bracketed)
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
    if (!bracketed.startsWith(kOpening, Qt::CaseInsensitive))
        return false;
    qsizetype i = kOpening.size();
    // N must start with 1 to 9, and the loop then takes every digit with no length limit. What
    // follows must equal exactly one ending, so "<Field2:URL:URL>" matches none.
    if (i >= bracketed.size() || bracketed[i] < u'1' || bracketed[i] > u'9')
        return false;
    while (i < bracketed.size() && bracketed[i] >= u'0' && bracketed[i] <= u'9')
        ++i;
    const QStringView rest = bracketed.mid(i);
    for (const QString& ending : endings)
        if (rest.compare(ending, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QList<SearchRun> SplitSearchRuns(QStringView search)
{
    QList<SearchRun> runs;
    QString pending; // begins with the open "<" while a bracket is open
    bool open = false;
    const qsizetype length = search.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = search[i];
        const bool last = i + 1 == length;
        if (c == u'<') {
            // Text gathered so far is flushed, even an unclosed "<..." run, so "a<b<c>" gives "a",
            // "<b" and "<c>". A "<" that is the last character stays joined to the text before it.
            if (!pending.isEmpty() && !last) {
                runs.append({SearchRun::Text, pending});
                pending.clear();
            }
            open = true;
        } else if (c == u'>' && open) {
            open = false;
            if (pending.size() > 1) { // "<>" stays text
                runs.append({SearchRun::Bracketed, pending + c});
                pending.clear();
                continue;
            }
        }
        pending += c;
        if (last)
            runs.append({SearchRun::Text, pending});
    }
    return runs;
}

FieldInsert ReadFieldInsert(QStringView bracketed)
{
    FieldInsert insert;
    QString rest = bracketed.toString();
    bool clip = false;
    for (const QString* modifier : {&kUrl, &kWysiwyg, &kClip}) {
        // A modifier written twice stays in place, so the digit check later fails and the run
        // names no field. A modifier may sit anywhere, so "<Field:URL2>" still reads as field 2
        // but marks no header.
        if (CountOccurrences(rest, *modifier, false) != 1)
            continue;
        rest = ReplaceText(rest, *modifier, QString(), true, false, 1);
        if (modifier == &kClip)
            clip = true;
    }
    insert.field = fieldNumberOf(rest.toUpper());
    if (insert.field == 0)
        return insert;
    insert.clip = clip;
    // By now each modifier still present occurs once. When both are written, ":WYSIWYG" wins:
    // "<Field1:URL:WYSIWYG>" gets that modifier and marks no header.
    if (bracketed.contains(kWysiwyg, Qt::CaseInsensitive))
        insert.modifier = kWysiwyg;
    else if (bracketed.contains(kUrl, Qt::CaseInsensitive))
        insert.modifier = kUrl;
    insert.marksHeader = isHeaderMarkForm(bracketed);
    return insert;
}

} // namespace qv
