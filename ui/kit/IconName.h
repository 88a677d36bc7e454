#pragma once

class QWidget;

namespace cofferly {

// Qt gives an X11 window its icon text as _NET_WM_ICON_NAME only; this writes it as WM_ICON_NAME
// too, which window managers that predate the extended hints read for the task bar entry. Does
// nothing on other platforms or before the window system knows the window.
void PublishIconName(QWidget& window);

} // namespace cofferly
