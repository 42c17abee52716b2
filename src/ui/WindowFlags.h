#pragma once

class QWidget;

namespace qv {

// Whether a window stays above other windows, as the window reports it.
bool IsTopmost(const QWidget& window);
// Changes the topmost state of a window in place, without re-creating it.
void SetTopmost(QWidget& window, bool on);

} // namespace qv
