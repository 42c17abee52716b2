#pragma once

#include <QByteArray>
#include <QString>

namespace qv {

// Appends `text` to `out` as a JSON string literal in UTF-8.
void appendJsonString(QByteArray& out, const QString& text);
void appendJsonString(QByteArray& out, QByteArrayView utf8);

} // namespace qv
