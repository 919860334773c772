// SPDX-License-Identifier: GPL-3.0-or-later
#include "TaskBar.h"

#include <QGuiApplication>
#include <QWidget>

// Built with the X11 connection library (CANTRELLO_HAVE_XCB, set by
// CMakeLists.txt) and a Qt that speaks X11; otherwise there is no hint to give.
#if defined(CANTRELLO_HAVE_XCB) && QT_CONFIG(xcb)
#define CANTRELLO_X11_HINT 1
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace cantrello {

#ifdef CANTRELLO_X11_HINT
namespace {
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}
} // namespace

void keepOutOfTaskBar(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return; // other platforms keep dialogs out of task bars themselves
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    // added to the states Qt sets; Qt keeps states it finds on an unmapped window
    const std::array<xcb_atom_t, 2> skip{atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, atom(connection, "_NET_WM_STATE"),
                        XCB_ATOM_ATOM, 32, skip.size(), skip.data());
    xcb_flush(connection);
}
#else
void keepOutOfTaskBar(QWidget*)
{
    // Qt's transient marking is all a window manager is told in this build
}
#endif

} // namespace cantrello
