#pragma once

#include <QMargins>
#include <QRect>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace cofferly::test {

// What a test reads of an X display and its window manager, as any X client sees it.
class TXDisplay {
public:
    explicit TXDisplay(const std::string& name);
    TXDisplay(const TXDisplay&) = delete;
    TXDisplay& operator=(const TXDisplay&) = delete;
    ~TXDisplay();

    bool Connected() const;
    // Whether a window manager has announced itself on the root window.
    bool HasWindowManager();
    // The managed top-level window with that title, or none (0).
    xcb_window_t FindWindow(const QString& title);

    // A text property: UTF-8 (such as _NET_WM_NAME), or Latin-1 where its type is STRING (such as
    // WM_ICON_NAME). Empty where the window lacks it.
    QString Text(xcb_window_t window, const char* property);
    // The names of the atoms in an ATOM property, such as _NET_WM_ALLOWED_ACTIONS.
    QStringList AtomNames(xcb_window_t window, const char* property);
    // The 32-bit values of a property, such as _NET_FRAME_EXTENTS or _MOTIF_WM_HINTS.
    std::vector<std::uint32_t> Values(xcb_window_t window, const char* property);
    QMargins FrameExtents(xcb_window_t window);
    // The client area on the screen.
    QRect ClientRect(xcb_window_t window);
    // The frame around it, as the window manager reports its extents.
    QRect FrameRect(xcb_window_t window);
    // The colour of one screen pixel, as 0xRRGGBB.
    std::uint32_t PixelAt(int x, int y);
    // Asks the window manager to add or remove both maximized states, as a pager or a title bar
    // button does.
    void RequestMaximized(xcb_window_t window, bool maximized);

private:
    xcb_atom_t Atom(const char* name);

    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
};

} // namespace cofferly::test
