/*
 * Reads and changes a window's stay-on-top hint, preferring the native window's flags when one
 * exists.
 */
#include "ui/WindowFlags.h"

#include <QWidget>
#include <QWindow>

namespace qv {

bool IsTopmost(const QWidget& window)
{
    if (const QWindow* handle = window.windowHandle())
        return handle->flags().testFlag(Qt::WindowStaysOnTopHint);
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void SetTopmost(QWidget& window, bool on)
{
    Qt::WindowFlags flags = window.windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (QWindow* handle = window.windowHandle()) {
        // overrideWindowFlags updates the widget's record without re-creating the window; the
        // native flags are set only if they differ.
        window.overrideWindowFlags(flags);
        if (handle->flags() != flags)
            handle->setFlags(flags);
    } else if (window.windowFlags() != flags) {
        window.setWindowFlags(flags);
    }
}

} // namespace qv
