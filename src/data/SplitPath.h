#pragma once

#include <QString>

namespace qv {

// Splits a path at its last "/": "DIRECTORY" is everything before it,
// "FILE" the name after it less the extension, "FILE_EXTENSION" the last
// "." and what follows when that dot stands in the name (a dot in a folder
// name makes no extension). With `booNormalise` leading and trailing spaces
// go first. Any other part gives "".
QString SplitPath(const QString& path, const QString& part, bool booNormalise = true);

} // namespace qv
