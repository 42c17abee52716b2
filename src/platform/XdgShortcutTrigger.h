#pragma once

#include <QString>

#include <optional>

namespace qv {

// A hot key written as a trigger of the freedesktop "shortcuts" format, as
// desktop portals take it: modifiers in the order CTRL, ALT, SHIFT, LOGO,
// then the key's keysym name, joined by "+" ("CTRL+F5", "ALT+SHIFT+a").
// Nothing for a modifier code or virtual-key code that has no trigger.
std::optional<QString> xdgShortcutTrigger(int modifiers, int virtualKey);

} // namespace qv
