#pragma once

// Default column widths of the record table, in twips.
namespace qv {

// Column 0, the record numbers.
inline constexpr int kRecordNumberColumnTwips = 915;
// The one field column of the empty table.
inline constexpr int kEmptyTableColumnTwips = 3015;
// Every field column of a data file that has no preferences file yet.
inline constexpr int kFieldColumnTwips = 2700;

} // namespace qv
