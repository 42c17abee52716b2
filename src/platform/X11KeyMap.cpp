/*
 * Translates the program's portable modifier bits and virtual key numbers into an X modifier mask
 * and keysym, with nullopt for anything it cannot map.
 */
#include "platform/X11KeyMap.h"

#include <X11/keysym.h>
#include <xcb/xproto.h>

namespace qv {

std::optional<std::uint16_t> x11ModifierMask(int modifiers)
{
    // Only the bits 1, 2, 4 and 8 are accepted; 16 or a negative value yields nullopt, and 6 gives
    // Control with Shift.
    if (modifiers < 0 || (modifiers & ~0xF) != 0)
        return std::nullopt;
    std::uint16_t mask = 0;
    if (modifiers & 1)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & 2)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & 4)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & 8)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

std::optional<std::uint32_t> x11KeySym(int vk)
{
    // Ranges map by offset from their first keysym: 114 gives XK_F1 + 2, F3, and 67 gives XK_a +
    // 2, lowercase c.
    if (vk >= 112 && vk <= 123) // F1 to F12
        return XK_F1 + std::uint32_t(vk - 112);
    if (vk >= 96 && vk <= 105) // keypad digits
        return XK_KP_0 + std::uint32_t(vk - 96);
    if (vk >= 48 && vk <= 57) // digits
        return XK_0 + std::uint32_t(vk - 48);
    if (vk >= 65 && vk <= 90) // letters: the unshifted keysym
        return XK_a + std::uint32_t(vk - 65);
    switch (vk) {
    case 44:
        return XK_Print;
    case 19:
        return XK_Pause;
    case 111:
        return XK_KP_Divide;
    case 106:
        return XK_KP_Multiply;
    case 109:
        return XK_KP_Subtract;
    case 107:
        return XK_KP_Add;
    case 110:
        return XK_KP_Decimal;
    case 45:
        return XK_Insert;
    case 46:
        return XK_Delete;
    case 40:
        return XK_Down;
    case 38:
        return XK_Up;
    default:
        return std::nullopt;
    }
}

} // namespace qv
