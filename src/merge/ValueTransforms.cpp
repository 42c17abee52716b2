#include "merge/ValueTransforms.h"

#include "util/Cp1252.h"
#include "util/TextHelpers.h"

#include <array>

namespace qv {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

void appendEscape(QString& out, unsigned value)
{
    out += QChar(u'%');
    out += QChar(kHexDigits[(value >> 4) & 0xF]);
    out += QChar(kHexDigits[value & 0xF]);
}

bool isUnreserved(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'*' || c == u'-' || c == u'.' || c == u'@' || c == u'_';
}

// Characters the code page lacks go out as the escapes of their UTF-8 bytes.
void appendUtf8Escapes(QString& out, char32_t codePoint)
{
    const QByteArray bytes = QString::fromUcs4(&codePoint, 1).toUtf8();
    for (char b : bytes)
        appendEscape(out, static_cast<unsigned char>(b));
}

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

// The byte of a "%XY" escape at `pos` (0-based), or -1.
int escapeAt(const QString& w, qsizetype pos)
{
    if (pos < 0 || pos + 2 >= w.size() || w[pos] != u'%')
        return -1;
    const int hi = hexValue(w[pos + 1]);
    const int lo = hexValue(w[pos + 2]);
    return (hi < 0 || lo < 0) ? -1 : hi * 16 + lo;
}

// When the escape at `pos` (lead byte `lead`) and the escapes right after it
// spell one valid multi-byte UTF-8 character, returns that character and the
// length of the escape run; otherwise an empty text.
QString utf8EscapeRun(const QString& w, qsizetype pos, int lead, qsizetype& runLength)
{
    int count = 0;
    if (lead >= 0xC2 && lead <= 0xDF)
        count = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
        count = 3;
    else if (lead >= 0xF0 && lead <= 0xF4)
        count = 4;
    else
        return QString();
    QByteArray bytes(1, char(lead));
    for (int k = 1; k < count; ++k) {
        const int b = escapeAt(w, pos + 3 * k);
        if (b < 0x80 || b > 0xBF)
            return QString();
        bytes.append(char(b));
    }
    if (!QByteArrayView(bytes).isValidUtf8())
        return QString();
    runLength = 3 * count;
    return QString::fromUtf8(bytes);
}

} // namespace

QString TrimLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString RemoveWords(const QString& text, const QStringList& words)
{
    QString x = QStringLiteral(" ") + text + QStringLiteral(" ");
    for (const QString& entry : words) {
        const QString w = TrimSpaces(entry);
        if (w.isEmpty())
            continue;
        const QString pattern = QStringLiteral(" ") + w + QStringLiteral(" ");
        for (;;) {
            const qsizetype at = x.indexOf(pattern, 0, Qt::CaseInsensitive);
            if (at < 0)
                break;
            x.remove(at + 1, w.size() + 1); // the blank before the word stays
        }
    }
    return TrimSpaces(x);
}

QString EncodeUrlText(const QString& text, bool booQuery, bool booKeepWhole)
{
    qsizetype q = 0;
    if (booQuery) {
        q = text.indexOf(QChar(u'?')) + 1;
        if (q == 0 && booKeepWhole)
            q = text.size();
    }
    QString out;
    out.reserve(text.size() * 3);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (booQuery && i + 1 <= q) {
            out += QChar(c);
            continue;
        }
        if (booQuery && (c == u'=' || c == u'&')) {
            out += QChar(c);
            continue;
        }
        if (c == u' ' || c == u'\r') {
            out += QChar(u'+');
            continue;
        }
        if (isUnreserved(c)) {
            out += QChar(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            appendUtf8Escapes(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            continue; // a lone half of a pair is no character at all
        const int code = cp1252::fromUnicode(c);
        if (code < 0) {
            appendUtf8Escapes(out, c);
            continue;
        }
        if (code == 9 || (code >= 32 && code <= 126) || code >= 160)
            appendEscape(out, unsigned(code));
        // Every other code is a control character and is dropped.
    }
    return out;
}

QString DecodeUrlText(const QString& text, bool booQuery, const QString& pasted, int start)
{
    QString w = pasted.isEmpty() ? text : pasted;
    const qsizetype q = booQuery ? w.indexOf(QChar(u'?')) + 1 : 0;

    // i is 1-based, as the scan is defined; it may step back over decoded text.
    for (qsizetype i = 1; i <= w.size(); ++i) {
        const QChar c = w[i - 1];
        if (booQuery && i <= q)
            continue;
        if (c == u'+' || c == u'\r') {
            w.replace(QChar(u'+'), QChar(u' '));
            continue;
        }
        if (i < 3)
            continue;
        const int v = escapeAt(w, i - 3);
        if (v < 0)
            continue;
        const QString g = w.mid(i - 3, 3);
        qsizetype runLength = 0;
        const QString utf8Char = utf8EscapeRun(w, i - 3, v, runLength);
        if (!utf8Char.isEmpty()) {
            w.replace(w.mid(i - 3, runLength), utf8Char);
            i = i - 3 + utf8Char.size();
        } else if (v == 13) {
            w.replace(g, QStringLiteral(" "));
            i -= 2;
        } else if (v == 10) {
            w.replace(g, QString());
            i -= 3;
        } else if (v == 9 || (v >= 32 && v <= 126) || v >= 160) {
            w.replace(g, QString(QChar(cp1252::toUnicode(static_cast<unsigned char>(v)))));
            i -= 2;
        }
    }

    if (pasted.isEmpty())
        return w;
    const qsizetype at = text.indexOf(pasted, qMax<qsizetype>(start, 1) - 1);
    if (at < 0)
        return text;
    QString result = text;
    result.replace(at, pasted.size(), w);
    return result;
}

QString ConvertURLCodes(const QString& mode, bool booQuery, const QString& text,
                        bool booKeepWhole, const QString& pasted, int start)
{
    if (mode == QLatin1String("TO_CODES"))
        return EncodeUrlText(text, booQuery, booKeepWhole);
    if (mode == QLatin1String("FROM_CODES"))
        return DecodeUrlText(text, booQuery, pasted, start);
    return text;
}

QString GetURLScheme(const QString& text)
{
    static const std::array<QString, 7> schemes = {
        QStringLiteral("http:"),  QStringLiteral("https:"), QStringLiteral("shttp:"),
        QStringLiteral("file:"),  QStringLiteral("news:"),  QStringLiteral("snews:"),
        QStringLiteral("mailto:"),
    };
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == u' ')
        ++begin;
    const QStringView rest = QStringView(text).mid(begin);
    for (const QString& scheme : schemes) {
        const QStringView prefix = rest.left(scheme.size());
        if (prefix.size() == scheme.size() && prefix.toString().toLower() == scheme)
            return prefix.toString();
    }
    return QString();
}

} // namespace qv
