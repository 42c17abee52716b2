#include "merge/SearchMerge.h"

#include "merge/ValueTransforms.h"
#include "util/TextHelpers.h"

#include <algorithm>

namespace qv {

namespace {

const QString kWysiwyg = QStringLiteral(":WYSIWYG");
const QString kUrl = QStringLiteral(":URL");
const QString kClip = QStringLiteral(":CLIP");

// Reads "<FIELD" + a decimal number without leading zeros + ">" (already
// upper-cased); 0 when the text has another shape.
qint64 fieldNumberOf(const QString& upper)
{
    static const QString prefix = QStringLiteral("<FIELD");
    if (!upper.startsWith(prefix) || !upper.endsWith(QChar(u'>')))
        return 0;
    const QStringView digits =
        QStringView(upper).mid(prefix.size(), upper.size() - prefix.size() - 1);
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
    const int fromEnd = FindFromEnd(search, kWysiwyg, 1, false);
    return search.left(search.size() - fromEnd - kWysiwyg.size() + 1);
}

FieldInsert ParseFieldInsert(const QString& bracketed, const RecordSource& table)
{
    FieldInsert insert;
    QString rest = bracketed;
    for (const QString* modifier : {&kUrl, &kWysiwyg, &kClip}) {
        if (CountOccurrences(rest, *modifier, false) != 1)
            continue;
        rest = ReplaceText(rest, *modifier, QString(), true, false, 1);
        if (modifier == &kClip)
            insert.clip = true;
    }
    const QString upper = rest.toUpper();
    const qint64 n = fieldNumberOf(upper);
    if (n < 1 || n > table.fieldCount() || table.headerText(n).toUpper() != upper) {
        insert.clip = false;
        return insert;
    }
    insert.field = n;
    if (bracketed.contains(kWysiwyg, Qt::CaseInsensitive))
        insert.modifier = kWysiwyg;
    else if (bracketed.contains(kUrl, Qt::CaseInsensitive))
        insert.modifier = kUrl;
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

    QString pending;
    bool open = false;
    const qsizetype length = s.size();
    for (qsizetype i = 1; i <= length; ++i) {
        const QChar c = s[i - 1];
        enum { None, OnPrev, OnCurr, Insert } close = None;
        SearchToken token;

        if (c == u'<') {
            if (!pending.isEmpty() && i != length) {
                close = OnPrev;
                token.kind = SearchToken::FreeText;
            }
            open = true;
        } else if (c == u'>' && open) {
            const QString bracketed = pending + c;
            if (pending.left(6).toUpper() == QLatin1String("<FIELD")) {
                const FieldInsert insert = ParseFieldInsert(bracketed, table);
                if (insert.field != 0) {
                    close = Insert;
                    token.kind = SearchToken::CellData;
                    token.field = insert.field;
                    token.modifier = insert.modifier;
                    token.clip = insert.clip;
                }
            }
            if (close == None && bracketed != QLatin1String("<>")) {
                close = OnCurr;
                token.kind = SearchToken::EnclosedText;
            }
            open = false;
        }
        if (close == None && i == length) {
            close = OnCurr;
            token.kind = SearchToken::FreeText;
        }
        if (close == None) {
            pending += c;
            continue;
        }

        if (close == OnCurr)
            pending += c;
        if (token.kind == SearchToken::EnclosedText)
            token.text = pending.mid(1, pending.size() - 2);
        else if (token.kind == SearchToken::FreeText)
            token.text = pending;
        m_tokens.append(token);
        pending.clear();
        if (close == OnPrev)
            pending = c;
    }

    // The URL piece of a text token does not depend on the record.
    m_textSize = 0;
    for (qsizetype k = 0; k < m_tokens.size(); ++k) {
        SearchToken& token = m_tokens[k];
        if (token.kind == SearchToken::FreeText) {
            const bool keepWhole = k == 0 && !GetURLScheme(token.text).isEmpty();
            token.piece = encodedText(token.text, m_wysiwyg, true, keepWhole);
        } else if (token.kind == SearchToken::EnclosedText) {
            token.piece = encodedText(token.text, m_wysiwyg, false, false);
        } else {
            m_hasInsert = true;
        }
        m_textSize += std::max(token.text.size(), token.piece.size());
    }
}

MergeResult SearchTemplate::merge(const RecordSource& table, qint64 record,
                                  const MergeOptions& options) const
{
    MergeResult result;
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
        if (result.booMergedData && token.clip)
            result.strClipText = value;

        QString piece;
        if (!token.modifier.isEmpty()) {
            piece = value;
            if (token.modifier == kUrl) {
                if (k == 0) {
                    urlValue = value;
                    urlNoted = true;
                }
                if (n > 1)
                    result.urlInsertTip = true;
            }
        } else {
            const bool isUrl = k == 0 && !GetURLScheme(value).isEmpty();
            piece = EncodeUrlText(value, isUrl, isUrl);
        }
        if (result.field == 0 || token.field < result.field)
            result.field = token.field;
        result.strMergedPreview += value;
        result.strMergedURL += piece;
    }
    if (!m_emptyAfterMarker && m_wysiwyg)
        result.strMergedPreview = result.strMergedURL;

    if (!GetURLScheme(result.strMergedURL).isEmpty()) {
        result.strMergedPreview = TrimLeadingBlanks(result.strMergedPreview);
        result.strMergedURL = TrimLeadingBlanks(result.strMergedURL);
    } else {
        const QString prefix = TrimLeadingBlanks(options.defaultUrl);
        result.strMergedPreview.prepend(prefix);
        result.strMergedURL.prepend(prefix);
    }
    if (urlNoted && !urlValue.isEmpty()) {
        result.booURLInsert = true;
        result.strMergedPreview = result.strMergedURL = TrimLeadingBlanks(urlValue);
    }
    return result;
}

MergeResult MergeSearchString(const QString& search, const RecordSource& table,
                              const MergeOptions& options, bool wysiwyg)
{
    return SearchTemplate(search, table, wysiwyg).merge(table, table.currentRecord(), options);
}

} // namespace qv
