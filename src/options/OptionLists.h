#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace qv {

// One entry of a drop-down list: its text and its item data.
struct ListEntry {
    QString text;
    int itemData = 0;
    bool operator==(const ListEntry&) const = default;
};

// The hot-key modifier list, in its order: " " (none) 0, "Alt" 1, "Ctrl" 2,
// "Shift" 4, "Windows®" 8.
const QList<ListEntry>& hotKeyModifierList();
// The 69 keys a hot key can use, with their virtual-key codes, in their order.
const QList<ListEntry>& hotKeyKeyList();

enum class ListMatch { ItemData, ListText };

// The 0-based position of the first entry whose item data (a value that reads
// as that whole number) or text (exactly) equals `value`; -1 when none does.
int FindListIndex(const QList<ListEntry>& list, const QVariant& value, ListMatch mode);

} // namespace qv
