#pragma once

#include <QString>

namespace qv {

// The whole number at the start of a typed entry, rounded down: leading
// spaces are skipped, then an optional sign, digits, a decimal part and an
// exponent are read as far as they go. No number reads as 0.
double LeadingNumber(const QString& text);

// The record a Go To entry leads to: above `last` gives `last`, 1 to `last`
// gives that record, anything else (nothing, 0, a negative number, text)
// keeps `current`.
qint64 GoToTarget(const QString& entry, qint64 current, qint64 last);

} // namespace qv
