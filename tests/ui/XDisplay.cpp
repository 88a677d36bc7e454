/*
 * Asks an X server about windows, properties and pixels over one xcb connection, so that a test
 * can see what another program put on the screen. Each query sends its request and waits for the
 * reply before it returns. Property readers turn the name into an atom first, and the window list
 * is read from the root window that the constructor found. A failed query gives an empty or zero
 * result, the same as for a property that is absent. Asking for a maximized state is the
 * exception: it sends an event and awaits nothing.
 */
#include "XDisplay.h"

#include <cstdlib>
#include <memory>

namespace cofferly::test {

namespace {

// xcb hands replies over in memory that the caller frees.
template <class T> std::unique_ptr<T, decltype(&std::free)> Owned(T* reply) {
    // A null reply makes an empty pointer, for which the deleter is not run, so callers wrap first
    // and test afterwards.
    return {reply, &std::free};
}

} // namespace

TXDisplay::TXDisplay(const std::string& name) : connection_(xcb_connect(name.c_str(), nullptr)) {
    // xcb_connect hands back an object even when it fails, so the error state is asked and not the
    // pointer. On failure root_ stays 0.
    if (Connected()) {
        // The iterator starts at the first screen, so its root is used whatever screen number the
        // display name carries.
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    }
}

TXDisplay::~TXDisplay() {
    // A connection in error is freed this way too, so the destructor does not ask Connected first.
    xcb_disconnect(connection_);
}

bool TXDisplay::Connected() const {
    return xcb_connection_has_error(connection_) == 0;
}

xcb_atom_t TXDisplay::Atom(const char* name) {
    const std::string text(name);
    // The 0 lets the server create an unknown atom, so a property that no client has set still
    // gets a valid atom and then reads as empty.
    auto reply = Owned(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(text.size()), text.c_str()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> TXDisplay::Values(xcb_window_t window, const char* property) {
    auto reply =
        Owned(xcb_get_property_reply(connection_,
                                     xcb_get_property(connection_, 0, window, Atom(property),
                                                      XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                     nullptr));
    // An absent property has format 0 and leaves here, as do those of 8 or 16 bits, which would be
    // misread as 32-bit values.
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length counts bytes, so 16 bytes give 4 values. The 1024 in the request counts 32-bit
    // units, so a longer property is cut at 1024 values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

bool TXDisplay::HasWindowManager() {
    return !Values(root_, "_NET_SUPPORTING_WM_CHECK").empty();
}

QStringList TXDisplay::AtomNames(xcb_window_t window, const char* property) {
    QStringList names;
    for (const std::uint32_t atom : Values(window, property)) {
        auto reply = Owned(
            xcb_get_atom_name_reply(connection_, xcb_get_atom_name(connection_, atom), nullptr));
        // An atom without a reply is left out, so the list can be shorter than the property.
        if (reply) {
            names << QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                                         xcb_get_atom_name_name_length(reply.get()));
        }
    }
    return names;
}

QString TXDisplay::Text(xcb_window_t window, const char* property) {
    auto reply =
        Owned(xcb_get_property_reply(connection_,
                                     xcb_get_property(connection_, 0, window, Atom(property),
                                                      XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                                     nullptr));
    if (!reply || reply->format != 8) {
        return {};
    }
    const auto* text = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    // The bytes carry no closing zero, hence the explicit length. Every type other than STRING is
    // read as UTF-8.
    return reply->type == XCB_ATOM_STRING ? QString::fromLatin1(text, length)
                                          : QString::fromUtf8(text, length);
}

xcb_window_t TXDisplay::FindWindow(const QString& title) {
    for (const std::uint32_t window : Values(root_, "_NET_CLIENT_LIST")) {
        // The first exact match in list order wins. An empty title also matches a window without
        // the property, since Text gives an empty string for it.
        if (Text(window, "_NET_WM_NAME") == title) {
            return window;
        }
    }
    return 0;
}

QMargins TXDisplay::FrameExtents(xcb_window_t window) {
    const std::vector<std::uint32_t> extents = Values(window, "_NET_FRAME_EXTENTS");
    // Without extents the margins are zero, and FrameRect then equals ClientRect.
    if (extents.size() != 4) {
        return {};
    }
    // The property lists left, right, top, bottom.
    return {static_cast<int>(extents[0]), static_cast<int>(extents[2]),
            static_cast<int>(extents[1]), static_cast<int>(extents[3])};
}

QRect TXDisplay::ClientRect(xcb_window_t window) {
    auto geometry =
        Owned(xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr));
    // A window's own position is relative to its parent, which may be a frame, so its corner 0,0
    // is translated to the root.
    auto place = Owned(xcb_translate_coordinates_reply(
        connection_, xcb_translate_coordinates(connection_, window, root_, 0, 0), nullptr));
    if (!geometry || !place) {
        return {};
    }
    return {place->dst_x, place->dst_y, geometry->width, geometry->height};
}

QRect TXDisplay::FrameRect(xcb_window_t window) {
    // A client at 100,130 of 400x300 with 1 left, 1 right, 30 top and 1 bottom gives 99,100 of
    // 402x331.
    return ClientRect(window).marginsAdded(FrameExtents(window));
}

std::uint32_t TXDisplay::PixelAt(int x, int y) {
    auto image = Owned(xcb_get_image_reply(connection_,
                                           xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP,
                                                         root_, static_cast<std::int16_t>(x),
                                                         static_cast<std::int16_t>(y), 1, 1, ~0U),
                                           nullptr));
    // Four bytes are needed for one pixel; a failed read gives 0, which looks the same as black.
    if (!image || xcb_get_image_data_length(image.get()) < 4) {
        return 0;
    }
    const std::uint8_t* bgrx = xcb_get_image_data(image.get());
    // The bytes are taken as blue, green, red and one unused: 0x33, 0x22, 0x11 give 0x112233.
    return static_cast<std::uint32_t>(bgrx[2] << 16 | bgrx[1] << 8 | bgrx[0]);
}

void TXDisplay::RequestMaximized(xcb_window_t window, bool maximized) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom("_NET_WM_STATE");
    message.data.data32[0] = maximized ? 1 : 0;
    message.data.data32[1] = Atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[2] = Atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[3] = 1;
    // With these masks on the root the event goes to the window manager, which holds the redirect
    // there, and not to the window itself.
    xcb_send_event(connection_, 0, root_,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // No reply is awaited, so without the flush the event could stay in the buffer. The window
    // manager acts later, in its own time.
    xcb_flush(connection_);
}

} // namespace cofferly::test
