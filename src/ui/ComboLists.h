#pragma once

#include "options/OptionLists.h"

class QComboBox;

namespace qv {

// Appends the entries in their order, each with its item data.
void fillCombo(QComboBox& combo, const QList<ListEntry>& entries);
// The combo box's entries as a list.
QList<ListEntry> comboEntries(const QComboBox& combo);
int FindListIndex(const QComboBox& combo, const QVariant& value, ListMatch mode);
// The next entry after the current one, round, whose text begins with
// `typed` (any letter case); -1 when none does.
int NextListIndexStartingWith(const QComboBox& combo, const QString& typed);

} // namespace qv
