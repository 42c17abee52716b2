#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace qv {

// The bytes of a text file as UTF-8. A file that starts with the byte-order
// mark of UTF-16 or UTF-32 (either byte order) is decoded from that form.
// Otherwise the bytes are kept as they are when the whole file is valid UTF-8
// (a byte-order mark dropped), and read as Windows-1252 when not. Works in
// place to keep the peak memory near the file's size.
void decodeFileText(QByteArray& bytes);

// Turns the bytes of a data file into the text the record reader splits:
// decoded as decodeFileText does, and always ending with a line end.
void prepareDataText(QByteArray& bytes);

// Whether the bytes start with the byte-order mark of UTF-16 or UTF-32.
bool startsWithWideMark(QByteArrayView bytes);

// Windows-1252 bytes as UTF-8.
QByteArray cp1252ToUtf8(const QByteArray& bytes);

// Whether bytes with NULs in them read like UTF-16 saved without its
// byte-order mark: in the first stretch, NULs stand in most of the odd
// places, or most of the even ones, and hardly ever in the others, as in text
// of mostly Latin letters.
bool looksLikeUtf16WithoutMark(QByteArrayView bytes);

} // namespace qv
