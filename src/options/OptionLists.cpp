/*
 * Builds the two fixed drop-down lists used to choose a hot key and finds entries in them by item
 * data or by text. Each list is a function-local static, built once on its first call and then
 * shared.
 */
#include "options/OptionLists.h"

namespace qv {

namespace {

QList<ListEntry> buildKeyList()
{
    QList<ListEntry> keys;
    // F1 to F12 take 112 to 123 (111 + n).
    for (int n = 1; n <= 12; ++n)
        keys.append({QStringLiteral("F%1").arg(n), 111 + n});
    keys.append({QStringLiteral("PrintScrn"), 44});
    keys.append({QStringLiteral("Pause"), 19});
    keys.append({QStringLiteral("Numpad /"), 111});
    keys.append({QStringLiteral("Numpad *"), 106});
    keys.append({QStringLiteral("Numpad -"), 109});
    keys.append({QStringLiteral("Numpad +"), 107});
    keys.append({QStringLiteral("Numpad ."), 110});
    // Numpad 0 to 9 take 96 to 105, the digit row 48 to 57, and the letters their character codes,
    // 'A' 65 to 'Z' 90. With the 12 F-keys and 11 single keys, this gives 69 entries.
    for (int n = 0; n <= 9; ++n)
        keys.append({QStringLiteral("Numpad %1").arg(n), 96 + n});
    for (int n = 0; n <= 9; ++n)
        keys.append({QString::number(n), 48 + n});
    for (char c = 'A'; c <= 'Z'; ++c)
        keys.append({QString(QLatin1Char(c)), int(c)});
    keys.append({QStringLiteral("Insert"), 45});
    keys.append({QStringLiteral("Delete"), 46});
    keys.append({QStringLiteral("DownArrow"), 40});
    keys.append({QStringLiteral("UpArrow"), 38});
    return keys;
}

} // namespace

const QList<ListEntry>& hotKeyModifierList()
{
    static const QList<ListEntry> modifiers{{QStringLiteral(" "), 0},
                                            {QStringLiteral("Alt"), 1},
                                            {QStringLiteral("Ctrl"), 2},
                                            {QStringLiteral("Shift"), 4},
                                            {QStringLiteral("Windows\u00AE"), 8}};
    return modifiers;
}

const QList<ListEntry>& hotKeyKeyList()
{
    static const QList<ListEntry> keys = buildKeyList();
    return keys;
}

int FindListIndex(const QList<ListEntry>& list, const QVariant& value, ListMatch mode)
{
    bool isNumber = false;
    // ItemData matches only when the value converts to a number, so a value such as "Alt" matches
    // nothing and gives -1. ListText compares the value's text exactly, letter case included.
    const qlonglong number = value.toLongLong(&isNumber);
    const QString text = value.toString();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const bool match = mode == ListMatch::ItemData ? isNumber && list[i].itemData == number
                                                       : list[i].text == text;
        if (match)
            return int(i);
    }
    return -1;
}

} // namespace qv
