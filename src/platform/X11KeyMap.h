#pragma once

#include <cstdint>
#include <optional>

namespace qv {

// The X modifier mask of a hot-key modifier code: 1 Alt is Mod1, 2 Ctrl is
// Control, 4 Shift is Shift, 8 the Windows key is Mod4 (Super), or-ed.
// Nothing for a negative code or one with any other bit.
std::optional<std::uint16_t> x11ModifierMask(int modifiers);

// The X keysym of a virtual-key code offered as a hot key (function keys,
// Print, Pause, the keypad, digits, letters, Insert, Delete and the up and
// down arrows); nothing for any other code.
std::optional<std::uint32_t> x11KeySym(int virtualKey);

} // namespace qv
