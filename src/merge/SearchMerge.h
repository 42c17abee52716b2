#pragma once

#include "data/RecordSource.h"
#include "merge/InsertSyntax.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace qv {

// The options the merge reads at every merge.
struct MergeOptions {
    QString defaultUrl;
    bool lowerCase = false;
    bool removeWords = false;
    QStringList removeWordList;
};

// What one merge leaves behind for the search, the status display and the
// URL launch.
struct MergeResult {
    QString strMergedPreview;
    QString strMergedURL;
    bool booMergedData = false; // some insert gave a non-empty value
    bool booURLInsert = false;  // the URL is the value of a leading :URL insert
    QString strClipText;
    qint64 field = 0;          // lowest field number used, 0 for none
    bool urlInsertTip = false; // a :URL insert stands together with other text
};

struct SearchToken {
    enum Kind { FreeText, EnclosedText, CellData };
    Kind kind = FreeText;
    QString text;     // free or enclosed text; empty for cell data
    qint64 field = 0; // cell data only
    QString modifier; // cell data only: "", ":URL" or ":WYSIWYG"
    bool clip = false;
    QString piece; // the URL piece of a text token, worked out once
};

// True when the search string, blanks trimmed, ends in ":WYSIWYG".
bool IsWysiwygSearch(const QString& search);

// True when the search string gives nothing to search for: blanks only, or
// the ":WYSIWYG" marker alone.
bool IsBlankSearch(const QString& search);

// The search string without a trailing ":WYSIWYG" marker and what follows it.
QString StripWysiwygMarker(const QString& search);

// Reads a bracketed insert such as "<Field2:URL>" against the table's headers;
// field 0 when it names none of them.
FieldInsert ParseFieldInsert(const QString& bracketed, const RecordSource& table);

// A field value as the merge inserts it: line breaks, tabs and no-break
// spaces blanked and trimmed. `nonEmpty` tells whether anything was left
// before the lower-case and remove-words options were applied.
QString PrepareFieldValue(QString cell, const MergeOptions& options, bool& nonEmpty);

// A search string cut into tokens. The tokens depend only on the string and
// the table's headers, so a walk over many records compiles them once.
class SearchTemplate {
public:
    SearchTemplate(const QString& search, const RecordSource& table, bool wysiwyg);

    MergeResult merge(const RecordSource& table, qint64 record, const MergeOptions& options) const;

    const QList<SearchToken>& tokens() const { return m_tokens; }
    bool hasInsert() const { return m_hasInsert; }
    const QString& search() const { return m_search; }
    // The lowest field the string inserts, 0 for none: what every merge
    // reports as its field.
    qint64 lowestField() const { return m_lowestField; }
    // The fields whose header the string marks as used: inserts written in
    // one of the eight header-marking forms (see FieldInsert::marksHeader).
    const QSet<qint64>& usedFields() const { return m_usedFields; }

private:
    QString m_search;
    bool m_wysiwyg = false;
    bool m_emptyAfterMarker = true;
    bool m_hasInsert = false;
    qint64 m_lowestField = 0;
    QSet<qint64> m_usedFields;
    qsizetype m_textSize = 0; // the length of the text tokens, for reserving
    QList<SearchToken> m_tokens;
};

// Merges the table's current record into the search string.
MergeResult MergeSearchString(const QString& search, const RecordSource& table,
                              const MergeOptions& options, bool wysiwyg);

} // namespace qv
