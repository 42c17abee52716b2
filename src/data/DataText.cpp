#include "data/DataText.h"

#include "util/Cp1252.h"

#include <QByteArrayView>

namespace qv {

QByteArray cp1252ToUtf8(const QByteArray& bytes)
{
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

void decodeFileText(QByteArray& bytes)
{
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
    if (bytes.isEmpty() || (!bytes.endsWith('\r') && !bytes.endsWith('\n')))
        bytes.append('\r');
}

} // namespace qv
