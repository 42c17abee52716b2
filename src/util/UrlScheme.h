#pragma once

#include <QString>

namespace qv {

// The scheme the target begins with (letters, digits, "+", "-" and "." after
// a first letter, then ":"), or "".
QString LeadingScheme(const QString& target);

} // namespace qv
