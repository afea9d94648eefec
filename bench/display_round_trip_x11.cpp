#include "bench/display_round_trip.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>

namespace cw::bench {

void display_round_trip()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    // The server answers requests in order, so the reply comes after it has taken in the
    // frames sent before the request.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace cw::bench
