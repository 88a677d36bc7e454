#include "ui/kit/IconName.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdint>
#include <xcb/xcb.h>

namespace cofferly {

void PublishIconName(QWidget& window) {
    // Only X11 has the property; other platforms may offer the interface too (offscreen does),
    // without an X11 connection.
    if (QGuiApplication::platformName() != QLatin1StringView("xcb")) {
        return;
    }
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr ||
        !window.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    // The property is of type STRING, which is Latin-1.
    const QByteArray name = window.windowIconText().toLatin1();
    xcb_connection_t* connection = x11->connection();
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window.winId()), XCB_ATOM_WM_ICON_NAME,
                        XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(name.size()),
                        name.constData());
    xcb_flush(connection);
}

} // namespace cofferly
