#pragma once

#include <QByteArray>

namespace qv {

// Turns the bytes of a data file into the text the record reader splits:
// UTF-8 when the whole file is valid UTF-8 (a byte-order mark dropped),
// otherwise Windows-1252 converted to UTF-8. The text always ends with a line
// end. Works in place to keep the peak memory near the file's size.
void prepareDataText(QByteArray& bytes);

// Windows-1252 bytes as UTF-8.
QByteArray cp1252ToUtf8(const QByteArray& bytes);

} // namespace qv
