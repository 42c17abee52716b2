#pragma once

#include <QChar>

// The Windows-1252 code page, which the program uses for character codes in
// URLs and for data files that are not valid UTF-8.
namespace qv::cp1252 {

// The character for a byte. The five bytes the code page leaves undefined map
// to the C1 control characters of the same value, as Windows does.
char16_t toUnicode(unsigned char byte);

// The code page's code of a character, or -1 when the code page lacks it.
int fromUnicode(char16_t ch);

} // namespace qv::cp1252
