#include "util/Cp1252.h"

namespace qv::cp1252 {

namespace {

// Bytes 0x80 to 0x9F: 27 printable characters and the five unassigned bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) as C1 controls. The rest of the code page
// equals Latin-1.
constexpr char16_t kHighBytes[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

char16_t toUnicode(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighBytes[byte - 0x80];
    return byte;
}

int fromUnicode(char16_t ch)
{
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i)
        if (kHighBytes[i] == ch)
            return 0x80 + i;
    return -1;
}

} // namespace qv::cp1252
