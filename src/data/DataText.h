#pragma once

#include <QByteArray>

namespace qv {

// The bytes of a text file as UTF-8: kept as they are when the whole file is
// valid UTF-8 (a byte-order mark dropped), otherwise read as Windows-1252.
// Works in place to keep the peak memory near the file's size.
void decodeFileText(QByteArray& bytes);

// Turns the bytes of a data file into the text the record reader splits:
// decoded as decodeFileText does, and always ending with a line end.
void prepareDataText(QByteArray& bytes);

// Windows-1252 bytes as UTF-8.
QByteArray cp1252ToUtf8(const QByteArray& bytes);

} // namespace qv
