/*
 * Turns a hot-key modifier code and virtual-key code into a freedesktop shortcut trigger:
 * keysymName maps the key to its keysym name, and xdgShortcutTrigger checks the modifier bits,
 * puts the modifier names in front in a fixed order and joins everything with "+".
 */
#include "platform/XdgShortcutTrigger.h"

#include <QStringList>

namespace qv {

namespace {

// Ranges are tested first, then single codes; for example 116 falls in the first range and gives
// "F" plus 116 - 111, which is "F5".
std::optional<QString> keysymName(int vk)
{
    if (vk >= 112 && vk <= 123) // F1 to F12
        return QStringLiteral("F%1").arg(vk - 111);
    if (vk >= 96 && vk <= 105) // keypad digits
        return QStringLiteral("KP_%1").arg(vk - 96);
    if (vk >= 48 && vk <= 57) // digits
        return QString(QChar(vk));
    // Letter codes are the capitals A to Z, and 'a' plus the offset gives the lower-case keysym,
    // so 66 becomes "b".
    if (vk >= 65 && vk <= 90) // letters: the unshifted keysym
        return QString(QChar(vk - 65 + 'a'));
    switch (vk) {
    case 44:
        return QStringLiteral("Print");
    case 19:
        return QStringLiteral("Pause");
    case 111:
        return QStringLiteral("KP_Divide");
    case 106:
        return QStringLiteral("KP_Multiply");
    case 109:
        return QStringLiteral("KP_Subtract");
    case 107:
        return QStringLiteral("KP_Add");
    case 110:
        return QStringLiteral("KP_Decimal");
    case 45:
        return QStringLiteral("Insert");
    case 46:
        return QStringLiteral("Delete");
    case 40:
        return QStringLiteral("Down");
    case 38:
        return QStringLiteral("Up");
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<QString> xdgShortcutTrigger(int modifiers, int virtualKey)
{
    // Only the bits 1, 2, 4 and 8 may be set; 16 or a negative code gives nothing before the key
    // is looked up.
    if (modifiers < 0 || (modifiers & ~0xF) != 0)
        return std::nullopt;
    const std::optional<QString> key = keysymName(virtualKey);
    if (!key)
        return std::nullopt;
    // The order of these tests, not the order of the bits, fixes the modifier order: modifiers 7
    // with key 70 give "CTRL+ALT+SHIFT+f".
    QStringList parts;
    if (modifiers & 2)
        parts << QStringLiteral("CTRL");
    if (modifiers & 1)
        parts << QStringLiteral("ALT");
    if (modifiers & 4)
        parts << QStringLiteral("SHIFT");
    if (modifiers & 8)
        parts << QStringLiteral("LOGO");
    parts << *key;
    return parts.join(QLatin1Char('+'));
}

} // namespace qv
