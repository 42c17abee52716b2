/*
 * Moves entries between combo boxes and ListEntry lists, and searches the boxes. Looking up an
 * index by value reads the box through comboEntries and hands the list to the list overload.
 * Type-ahead search walks the items onward from the current one.
 */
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
    // Item data is read back as an int, so an item added without data gives 0.
    for (int i = 0; i < combo.count(); ++i)
        entries.append({combo.itemText(i), combo.itemData(i).toInt()});
    return entries;
}

int FindListIndex(const QComboBox& combo, const QVariant& value, ListMatch mode)
{
    return FindListIndex(comboEntries(combo), value, mode);
}

int NextListIndexStartingWith(const QComboBox& combo, const QString& typed)
{
    const int count = combo.count();
    // The search starts one past the current item and wraps around. With 4 items and current index
    // 3, it checks 0, 1, 2 and then 3, so the current item itself comes last. With current -1 it
    // starts at 0, and with no items it returns -1.
    for (int step = 1; step <= count; ++step) {
        const int index = (combo.currentIndex() + step) % count;
        if (combo.itemText(index).startsWith(typed, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

} // namespace qv
