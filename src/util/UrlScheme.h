#pragma once

#include <QString>

// How a target handed to the desktop starts: its URL scheme, and the repair of
// the malformed "http:" prefixes people type.
namespace qv {

// Mends the malformed "http:" prefixes people type: "http:x", "http:/x" and
// "http:\x" become "http://x" (leading blanks go too). Anything else stays.
QString RepairHttpPrefix(const QString& target);

// The scheme the target begins with (letters, digits, "+", "-" and "." after
// a first letter, then ":"), or "".
QString LeadingScheme(const QString& target);

} // namespace qv
