/*
 * Turns a file's raw bytes into UTF-8 text. A leading UTF-16 or UTF-32 byte-order mark selects
 * wideToUtf8, which decodes code units, joins surrogate pairs, and writes broken units as U+FFFD
 * through putUtf8. Text without such a mark stays as it is when it is valid UTF-8, with any UTF-8
 * mark removed; otherwise it is converted from Windows-1252. prepareDataText adds a line end so
 * that the record reader always sees a terminated last line.
 */
#include "data/DataText.h"

#include "util/Cp1252.h"

#include <algorithm>

namespace qv {

namespace {

enum class Wide { Utf16LE, Utf16BE, Utf32LE, Utf32BE };

struct ByteOrderMark {
    QByteArrayView bytes;
    Wide encoding;
};

// UTF-32 LE first: its mark starts with the mark of UTF-16 LE.
constexpr ByteOrderMark kMarks[] = {
    {QByteArrayView("\xFF\xFE\x00\x00", 4), Wide::Utf32LE},
    {QByteArrayView("\x00\x00\xFE\xFF", 4), Wide::Utf32BE},
    {QByteArrayView("\xFF\xFE", 2), Wide::Utf16LE},
    {QByteArrayView("\xFE\xFF", 2), Wide::Utf16BE},
};

constexpr char32_t kReplacement = 0xFFFD;

// Writes the UTF-8 bytes of one code point and returns the position after them: U+00E9 becomes C3
// A9.
char* putUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

// The text after the mark as UTF-8. Broken text (a lone surrogate, a code
// point out of range, an incomplete last unit) reads as U+FFFD.
QByteArray wideToUtf8(const QByteArray& bytes, qsizetype markSize, Wide encoding)
{
    // The code units begin after the byte-order mark, and any incomplete trailing unit is left out
    // of units.
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData()) + markSize;
    const qsizetype size = bytes.size() - markSize;
    const bool wide32 = encoding == Wide::Utf32LE || encoding == Wide::Utf32BE;
    const bool big = encoding == Wide::Utf16BE || encoding == Wide::Utf32BE;
    const qsizetype unit = wide32 ? 4 : 2;
    const qsizetype units = size / unit;
    // In UTF-32 LE the first byte is the lowest, so bytes 41 00 00 00 read as 0x41.
    auto unitAt = [&](qsizetype i) -> char32_t {
        const uchar* p = in + i * unit;
        if (wide32)
            return big ? char32_t(p[0]) << 24 | char32_t(p[1]) << 16 | char32_t(p[2]) << 8 | p[3]
                       : char32_t(p[3]) << 24 | char32_t(p[2]) << 16 | char32_t(p[1]) << 8 | p[0];
        return big ? char32_t(p[0]) << 8 | p[1] : char32_t(p[1]) << 8 | p[0];
    };
    auto isHigh = [](char32_t c) {
        return c >= 0xD800 && c <= 0xDBFF;
    };
    auto isLow = [](char32_t c) {
        return c >= 0xDC00 && c <= 0xDFFF;
    };

    // At most three bytes for each unit of UTF-16 (a pair gives four), four
    // for each of UTF-32, three for the replacement of a broken end. Pages of
    // the buffer never written are never touched.
    QByteArray out;
    out.resize(units * (wide32 ? 4 : 3) + 3);
    char* w = out.data();
    for (qsizetype i = 0; i < units; ++i) {
        char32_t c = unitAt(i);
        if (wide32) {
            if (c > 0x10FFFF || isHigh(c) || isLow(c))
                c = kReplacement;
        } else if (isHigh(c) && i + 1 < units && isLow(unitAt(i + 1))) {
            // A high surrogate followed by a low one combines: D83D DE00 gives 0x10000 + (0x3D <<
            // 10) + 0x200 = 0x1F600. The ++i consumes the low unit.
            c = 0x10000 + ((c - 0xD800) << 10) + (unitAt(++i) - 0xDC00);
        } else if (isHigh(c) || isLow(c)) {
            c = kReplacement;
        }
        w = putUtf8(w, c);
    }
    // An odd byte left over, for example the fifth byte of UTF-16 text, becomes a single U+FFFD at
    // the end.
    if (size % unit != 0)
        w = putUtf8(w, kReplacement);
    out.truncate(w - out.constData());
    return out;
}

} // namespace

QByteArray cp1252ToUtf8(const QByteArray& bytes)
{
    // The first pass counts the high bytes, so the reserve covers the three bytes each of them can
    // take.
    qsizetype high = 0;
    for (char c : bytes)
        high += (static_cast<unsigned char>(c) >= 0x80) ? 1 : 0;
    QByteArray out;
    out.reserve(bytes.size() + high * 2 + 1);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.append(c);
            continue;
        }
        const char16_t u = cp1252::toUnicode(byte);
        if (u < 0x800) {
            out.append(char(0xC0 | (u >> 6)));
            out.append(char(0x80 | (u & 0x3F)));
        } else {
            out.append(char(0xE0 | (u >> 12)));
            out.append(char(0x80 | ((u >> 6) & 0x3F)));
            out.append(char(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

bool startsWithWideMark(QByteArrayView bytes)
{
    for (const ByteOrderMark& mark : kMarks)
        if (bytes.startsWith(mark.bytes))
            return true;
    return false;
}

bool looksLikeUtf16WithoutMark(QByteArrayView bytes)
{
    constexpr qsizetype kSample = qsizetype(1) << 16;
    // Only the first 64 KiB are sampled, taken as whole byte pairs, so an odd final byte is
    // ignored.
    const qsizetype pairs = std::min(bytes.size(), kSample) / 2;
    qsizetype nulAt[2] = {0, 0};
    for (qsizetype i = 0; i < pairs * 2; ++i)
        nulAt[i % 2] += bytes[i] == 0 ? 1 : 0;
    const qsizetype heavy = std::max(nulAt[0], nulAt[1]);
    const qsizetype light = std::min(nulAt[0], nulAt[1]);
    // For "A\0B\0C\0", pairs=3 and the NULs at odd offsets give heavy=3 and light=0. Since 3≥2,
    // 6≥3 and 0≤3, the result is true.
    return heavy >= 2 && heavy * 2 >= pairs && light * 8 <= heavy;
}

void decodeFileText(QByteArray& bytes)
{
    for (const ByteOrderMark& mark : kMarks) {
        if (bytes.startsWith(mark.bytes)) {
            bytes = wideToUtf8(bytes, mark.bytes.size(), mark.encoding);
            return;
        }
    }
    // The UTF-8 mark is dropped only when the whole file is valid UTF-8. In a Windows-1252 file
    // those bytes are converted as ordinary characters.
    if (QByteArrayView(bytes).isValidUtf8()) {
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes.remove(0, 3);
    } else {
        bytes = cp1252ToUtf8(bytes);
    }
}

void prepareDataText(QByteArray& bytes)
{
    decodeFileText(bytes);
    // An empty file becomes a single "\r", and a file ending in "x" becomes "x\r", so the last
    // record always ends with a line end.
    if (bytes.isEmpty() || (!bytes.endsWith('\r') && !bytes.endsWith('\n')))
        bytes.append('\r');
}

} // namespace qv
