/*
 * Turns a search string and one table record into a preview text and a URL. SearchTemplate cuts
 * the string once into free-text, enclosed-text and cell-data tokens. It checks each field insert
 * against the table headers through ParseFieldInsert and encodes the pieces that do not depend on
 * the record. merge then fills in one record's cells through PrepareFieldValue and EncodeUrlText,
 * puts the default URL in front when no scheme leads, and lets a leading :URL insert replace the
 * result. MergeSearchString does both steps for the current record.
 */
#include "merge/SearchMerge.h"

#include "merge/ValueTransforms.h"
#include "util/TextHelpers.h"

#include <algorithm>

namespace qv {

namespace {

const QString kWysiwyg = QStringLiteral(":WYSIWYG");
const QString kUrl = QStringLiteral(":URL");

QString encodedText(const QString& text, bool wysiwyg, bool query, bool keepWhole)
{
    return wysiwyg ? text : EncodeUrlText(text, query, keepWhole);
}

} // namespace

bool IsWysiwygSearch(const QString& search)
{
    return TrimSpaces(search).endsWith(kWysiwyg, Qt::CaseInsensitive);
}

bool IsBlankSearch(const QString& search)
{
    const QString trimmed = TrimSpaces(search);
    return trimmed.isEmpty() || trimmed.toUpper() == kWysiwyg;
}

QString StripWysiwygMarker(const QString& search)
{
    if (!IsWysiwygSearch(search))
        return search;
    // IsWysiwygSearch passed, so only blanks can follow the last marker. The cut drops the marker
    // and those blanks.
    const int fromEnd = FindFromEnd(search, kWysiwyg, 1, false);
    return search.left(search.size() - fromEnd - kWysiwyg.size() + 1);
}

FieldInsert ParseFieldInsert(const QString& bracketed, const RecordSource& table)
{
    const FieldInsert insert = ReadFieldInsert(bracketed);
    const qint64 n = insert.field;
    // Besides the range check, the column's header must still read "<Field" N in any letter case.
    // A renamed header makes the insert name no field, and the template then keeps it as enclosed
    // text.
    if (n < 1 || n > table.fieldCount() ||
        table.headerText(n).toUpper() != QStringLiteral("<FIELD%1>").arg(n))
        return FieldInsert();
    return insert;
}

QString PrepareFieldValue(QString value, const MergeOptions& options, bool& nonEmpty)
{
    // Most values hold none of these characters; the text is copied only for
    // one that does.
    const auto blanked = [](char16_t u) {
        return u == 13 || u == 10 || u == 9 || u == 8 || u == 0xA0;
    };
    const qsizetype size = value.size();
    const char16_t* chars = reinterpret_cast<const char16_t*>(value.constData());
    qsizetype first = 0;
    while (first < size && !blanked(chars[first]))
        ++first;
    if (first < size) {
        // data() may copy a shared buffer, so chars must point at the writable copy. Read through
        // the old pointer, the blanks just written would be missed by the trimming below.
        char16_t* writable = reinterpret_cast<char16_t*>(value.data());
        for (qsizetype i = first; i < size; ++i)
            if (blanked(writable[i]))
                writable[i] = u' ';
        chars = writable;
    }

    qsizetype begin = 0;
    qsizetype end = size;
    while (begin < end && chars[begin] == u' ')
        ++begin;
    while (end > begin && chars[end - 1] == u' ')
        --end;
    if (begin == end) {
        value.detach(); // nothing left gives an empty text, never a null one
        value = TrimSpaces(value);
    } else if (begin > 0 || end < size) {
        value.truncate(end);
        value.remove(0, begin);
    }
    nonEmpty = !value.isEmpty();
    if (options.lowerCase)
        value = value.toLower();
    if (options.removeWords)
        value = RemoveWords(value, options.removeWordList);
    return value;
}

SearchTemplate::SearchTemplate(const QString& search, const RecordSource& table, bool wysiwyg)
    : m_search(search), m_wysiwyg(wysiwyg)
{
    const QString s = StripWysiwygMarker(search);
    m_emptyAfterMarker = s.isEmpty();

    for (const SearchRun& run : SplitSearchRuns(s)) {
        SearchToken token;
        if (run.kind == SearchRun::Text) {
            token.text = run.text;
            m_tokens.append(token);
            continue;
        }
        FieldInsert insert;
        // Only runs that start with "<FIELD", in any case, are read as inserts. Any other
        // bracketed run, such as "<b>", becomes the enclosed text "b" without its brackets.
        if (run.text.left(6).toUpper() == QLatin1String("<FIELD"))
            insert = ParseFieldInsert(run.text, table);
        if (insert.field == 0) {
            token.kind = SearchToken::EnclosedText;
            token.text = run.text.mid(1, run.text.size() - 2);
            m_tokens.append(token);
            continue;
        }
        token.kind = SearchToken::CellData;
        token.field = insert.field;
        token.modifier = insert.modifier;
        token.clip = insert.clip;
        m_tokens.append(token);
        if (m_lowestField == 0 || insert.field < m_lowestField)
            m_lowestField = insert.field;
        if (insert.marksHeader)
            m_usedFields.insert(insert.field);
    }

    // The URL piece of a text token does not depend on the record.
    m_textSize = 0;
    for (qsizetype k = 0; k < m_tokens.size(); ++k) {
        SearchToken& token = m_tokens[k];
        if (token.kind == SearchToken::FreeText) {
            // Free text passes unencoded up to and including its first "?". A leading text with a
            // scheme and no "?" passes whole.
            const bool keepWhole = k == 0 && !GetURLScheme(token.text).isEmpty();
            token.piece = encodedText(token.text, m_wysiwyg, true, keepWhole);
        } else if (token.kind == SearchToken::EnclosedText) {
            token.piece = encodedText(token.text, m_wysiwyg, false, false);
        } else {
            m_hasInsert = true;
        }
        // The longer of text and piece is counted, because merge appends text to the preview and
        // piece to the URL, and it reserves this size for both.
        m_textSize += std::max(token.text.size(), token.piece.size());
    }
}

MergeResult SearchTemplate::merge(const RecordSource& table, qint64 record,
                                  const MergeOptions& options) const
{
    MergeResult result;
    result.field = m_lowestField;
    QString urlValue;
    bool urlNoted = false;
    const qsizetype n = m_tokens.size();
    // Room for the default URL and some text, so that the pieces and the
    // prefix go in without moving the text to a new buffer.
    const qsizetype room = options.defaultUrl.size() + m_textSize + 64;
    result.strMergedPreview.reserve(room);
    result.strMergedURL.reserve(room);

    for (qsizetype k = 0; k < n; ++k) {
        const SearchToken& token = m_tokens[k];
        if (token.kind != SearchToken::CellData) {
            result.strMergedPreview += token.text;
            result.strMergedURL += token.piece;
            continue;
        }
        bool nonEmpty = false;
        const QString value =
            PrepareFieldValue(table.cellText(record, token.field), options, nonEmpty);
        if (nonEmpty)
            result.booMergedData = true;
        // A :CLIP insert fills the clip text only once some value has been non-empty. A later clip
        // insert replaces an earlier one.
        if (result.booMergedData && token.clip)
            result.strClipText = value;

        QString piece;
        if (!token.modifier.isEmpty()) {
            piece = value;
            if (token.modifier == kUrl) {
                // A :URL insert counts as the whole URL only as the very first token, with no text
                // before it.
                if (k == 0) {
                    urlValue = value;
                    urlNoted = true;
                }
                if (n > 1)
                    result.urlInsertTip = true;
            }
        } else {
            // A value with no modifier is encoded. A first-token value that carries a scheme keeps
            // its part up to "?" unencoded, or all of it when there is no "?"; other values are
            // encoded in full.
            const bool isUrl = k == 0 && !GetURLScheme(value).isEmpty();
            piece = EncodeUrlText(value, isUrl, isUrl);
        }
        result.strMergedPreview += value;
        result.strMergedURL += piece;
    }
    // In WYSIWYG mode the preview shows the URL text, so a cell value with no modifier appears
    // there encoded.
    if (!m_emptyAfterMarker && m_wysiwyg)
        result.strMergedPreview = result.strMergedURL;

    // A merged URL that starts with a scheme is used as it is, apart from leading blanks.
    // Otherwise the trimmed default URL goes in front of both texts.
    if (!GetURLScheme(result.strMergedURL).isEmpty()) {
        result.strMergedPreview = TrimLeadingBlanks(result.strMergedPreview);
        result.strMergedURL = TrimLeadingBlanks(result.strMergedURL);
    } else {
        const QString prefix = TrimLeadingBlanks(options.defaultUrl);
        result.strMergedPreview.prepend(prefix);
        result.strMergedURL.prepend(prefix);
    }
    // A non-empty leading :URL value replaces everything merged above. An empty one leaves the
    // merge as it is.
    if (urlNoted && !urlValue.isEmpty()) {
        result.booURLInsert = true;
        result.strMergedPreview = result.strMergedURL = TrimLeadingBlanks(urlValue);
    }
    return result;
}

MergeResult MergeSearchString(const QString& search, const RecordSource& table,
                              const MergeOptions& options, bool wysiwyg)
{
    // The template is compiled anew on each call. A walk over many records builds one
    // SearchTemplate and calls merge for each record.
    return SearchTemplate(search, table, wysiwyg).merge(table, table.currentRecord(), options);
}

} // namespace qv
