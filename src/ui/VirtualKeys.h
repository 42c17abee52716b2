#pragma once

#include <Qt>

namespace qv {

// The virtual-key code of a key as Qt reports it (keypad keys carry
// Qt::KeypadModifier); 0 for a key without one.
int VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

} // namespace qv
