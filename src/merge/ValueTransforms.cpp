#include "merge/ValueTransforms.h"

#include "util/Cp1252.h"
#include "util/TextHelpers.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isUnreserved(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
           c == u'*' || c == u'-' || c == u'.' || c == u'@' || c == u'_';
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

// Builds an encoded text in place: the merge encodes a value for every
// record of a walk, so characters go straight into the string's buffer.
class EscapeWriter {
public:
    explicit EscapeWriter(qsizetype capacity) : m_text(capacity, Qt::Uninitialized)
    {
        m_out = reinterpret_cast<char16_t*>(m_text.data());
        m_end = m_out + capacity;
    }

    void put(char16_t c)
    {
        if (m_out == m_end) [[unlikely]]
            grow(1);
        *m_out++ = c;
    }
    void append(const char16_t* chars, qsizetype count)
    {
        if (m_end - m_out < count)
            grow(count);
        std::copy_n(chars, count, m_out);
        m_out += count;
    }
    void putEscape(unsigned value)
    {
        if (m_end - m_out < 3)
            grow(3);
        m_out[0] = u'%';
        m_out[1] = char16_t(kHexDigits[(value >> 4) & 0xF]);
        m_out[2] = char16_t(kHexDigits[value & 0xF]);
        m_out += 3;
    }
    // Writes the escapes of a character's UTF-8 bytes.
    void putUtf8Escapes(char32_t codePoint)
    {
        const QByteArray bytes = QString::fromUcs4(&codePoint, 1).toUtf8();
        for (char b : bytes)
            putEscape(static_cast<unsigned char>(b));
    }
    QString take()
    {
        m_text.truncate(m_out - reinterpret_cast<const char16_t*>(m_text.constData()));
        return std::move(m_text);
    }

private:
    void grow(qsizetype needed)
    {
        const qsizetype used = m_out - reinterpret_cast<const char16_t*>(m_text.constData());
        m_text.resize(std::max(used + needed, m_text.size() * 2));
        m_out = reinterpret_cast<char16_t*>(m_text.data()) + used;
        m_end = reinterpret_cast<char16_t*>(m_text.data()) + m_text.size();
    }

    QString m_text;
    char16_t* m_out;
    char16_t* m_end;
};

// True when `prefix`, lower-cased, equals `lower`. ASCII letters are compared
// directly; any other character takes the full Unicode lower-casing, which may
// change the text's length.
bool lowerEquals(QStringView prefix, QLatin1StringView lower)
{
    if (prefix.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < prefix.size(); ++i) {
        char16_t c = prefix[i].unicode();
        if (c >= 0x80)
            return prefix.toString().toLower() == lower;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (c != char16_t(lower[i].unicode()))
            return false;
    }
    return true;
}

} // namespace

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
    const qsizetype n = text.size();
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    // Most characters pass as one; the buffer grows when escapes need more.
    EscapeWriter out(n + n / 2 + 16);
    qsizetype i = 0;
    if (booQuery) { // the part up to the first "?" passes as it is
        out.append(in, q);
        i = q;
    }
    for (; i < n; ++i) {
        const char16_t c = in[i];
        if (isUnreserved(c) || (booQuery && (c == u'=' || c == u'&'))) {
            out.put(c);
            continue;
        }
        if (c == u' ' || c == u'\r') {
            out.put(u'+');
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            out.putUtf8Escapes(QChar::surrogateToUcs4(c, in[i + 1]));
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c))
            continue; // a lone half of a pair is no character at all
        if (c >= 0x80 && c <= 0x9F)
            continue; // C1 control characters, the code page's unassigned five among them
        const int code = cp1252::fromUnicode(c);
        if (code == 9 || (code >= 32 && code <= 126) || code >= 160) {
            out.putEscape(unsigned(code));
        } else if (code < 0 || (code >= 128 && code <= 159)) {
            // Characters the code page lacks, and its printable 128 to 159
            // (the euro sign, curly quotes ...), go out as UTF-8 escapes.
            out.putUtf8Escapes(c);
        }
        // Every other code is a control character and is dropped.
    }
    return out.take();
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

QString ConvertURLCodes(const QString& mode, bool booQuery, const QString& text, bool booKeepWhole,
                        const QString& pasted, int start)
{
    if (mode == QLatin1String("TO_CODES"))
        return EncodeUrlText(text, booQuery, booKeepWhole);
    if (mode == QLatin1String("FROM_CODES"))
        return DecodeUrlText(text, booQuery, pasted, start);
    return text;
}

QString GetURLScheme(const QString& text)
{
    static constexpr std::array<QLatin1StringView, 7> schemes = {
        QLatin1StringView("http:"),   QLatin1StringView("https:"), QLatin1StringView("shttp:"),
        QLatin1StringView("file:"),   QLatin1StringView("news:"),  QLatin1StringView("snews:"),
        QLatin1StringView("mailto:"),
    };
    qsizetype begin = 0;
    while (begin < text.size() && text[begin] == u' ')
        ++begin;
    const QStringView rest = QStringView(text).mid(begin);
    // Most texts are plain words: an ASCII first letter that starts no scheme
    // settles it at once.
    if (rest.isEmpty())
        return QString();
    if (const char16_t first = rest.front().unicode(); first < 0x80) {
        const char16_t lower = (first >= u'A' && first <= u'Z') ? char16_t(first + 32) : first;
        if (lower != u'h' && lower != u's' && lower != u'f' && lower != u'n' && lower != u'm')
            return QString();
    }
    for (const QLatin1StringView scheme : schemes) {
        const QStringView prefix = rest.left(scheme.size());
        if (lowerEquals(prefix, scheme))
            return prefix.toString();
    }
    return QString();
}

} // namespace qv
