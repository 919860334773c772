// SPDX-License-Identifier: GPL-3.0-or-later
#include "FontDpi.h"

#include "Layout.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#ifdef CANTRELLO_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

namespace cantrello {

namespace {

#ifdef CANTRELLO_HAVE_XCB
// The root window's resources, as the X server holds them; empty where
// there are none or no server answers.
QByteArray rootResources()
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    QByteArray resources;
    if (!xcb_connection_has_error(connection)) {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        for (int i = 0; i < screenNumber && screen.rem; ++i)
            xcb_screen_next(&screen);
        if (screen.rem) {
            // Qt reads at most this much of it too
            const xcb_get_property_cookie_t cookie =
                xcb_get_property(connection, 0, screen.data->root, XCB_ATOM_RESOURCE_MANAGER,
                                 XCB_ATOM_STRING, 0, 1024 * 1024);
            std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
                xcb_get_property_reply(connection, cookie, nullptr), &std::free);
            if (reply && reply->format == 8)
                resources =
                    QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
        }
    }
    xcb_disconnect(connection);
    return resources;
}
#endif

// Whether Qt will run on an X server: asked for, or its choice where nothing
// is asked and no Wayland compositor is there.
bool onX11()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    return platform.startsWith("xcb") ||
           (platform.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

} // namespace

void holdFontDpiInBounds()
{
#ifdef CANTRELLO_HAVE_XCB
    if (qEnvironmentVariableIsSet("QT_FONT_DPI") || !onX11())
        return;
    for (const QByteArray& line : rootResources().split('\n')) {
        if (!line.startsWith("Xft.dpi:"))
            continue;
        // read as Qt reads it: a whole number, or nothing
        bool whole = false;
        const int dpi = line.mid(int(sizeof "Xft.dpi:" - 1)).trimmed().toInt(&whole);
        if (whole && (dpi < layout::Scale::minDpi || dpi > layout::Scale::maxDpi))
            qputenv("QT_FONT_DPI", QByteArray::number(int(layout::designDpi)));
    }
#endif
}

} // namespace cantrello
