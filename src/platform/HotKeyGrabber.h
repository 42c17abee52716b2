#pragma once

#include <functional>

namespace qv {

// System-wide hot keys. A hot key is a modifier code (1 Alt, 2 Ctrl, 4 Shift,
// 8 Windows key, or-ed; 0 for a key alone) with a virtual-key code, and the
// caller's id. Presses reach the handler on the GUI thread, from the event
// loop, never from inside the call that registered the key.
class HotKeyGrabber {
public:
    using Handler = std::function<void(int id)>;

    virtual ~HotKeyGrabber() = default;

    // False when the combination cannot be had: held by another program,
    // codes without a key here, or no window system that offers hot keys.
    // An id registered again gives up its earlier combination.
    virtual bool registerHotKey(int id, int modifiers, int virtualKey) = 0;
    // An id that is not registered is ignored.
    virtual void unregisterHotKey(int id) = 0;
    // Installs the receiver of presses; an empty handler removes it, and
    // presses are then dropped.
    virtual void setHandler(Handler handler) = 0;
};

} // namespace qv
