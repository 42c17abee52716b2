#include "ui/ComboLists.h"

#include <QComboBox>

namespace qv {

void fillCombo(QComboBox& combo, const QList<ListEntry>& entries)
{
    for (const ListEntry& entry : entries)
        combo.addItem(entry.text, entry.itemData);
}

QList<ListEntry> comboEntries(const QComboBox& combo)
{
    QList<ListEntry> entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.append({combo.itemText(i), combo.itemData(i).toInt()});
    return entries;
}

int FindListIndex(const QComboBox& combo, const QVariant& value, ListMatch mode)
{
    return FindListIndex(comboEntries(combo), value, mode);
}

} // namespace qv
