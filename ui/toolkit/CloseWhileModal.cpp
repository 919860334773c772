/*
 * Filters native X11 events for the main window's close request. The constructor looks up the atom
 * that marks such a request and installs the filter, and the destructor removes it. Without a
 * modal widget, or off X11, events pass through untouched.
 */
#include "CloseWhileModal.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace vb {

namespace {
unsigned internAtom(xcb_connection_t* connection, const char* name)
{
    // The 1 means "only if it exists": an unknown name yields 0, as does a failed reply.
    const auto cookie =
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : 0;
}
} // namespace

CloseWhileModal::CloseWhileModal(QWidget* mainWindow) : main_(mainWindow)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return; // not on X11: nothing to add
    deleteWindowAtom_ = internAtom(x11->connection(), "WM_DELETE_WINDOW");
    qApp->installNativeEventFilter(this);
}

CloseWhileModal::~CloseWhileModal()
{
    // qApp is null if the application object has already gone.
    if (qApp)
        qApp->removeNativeEventFilter(this);
}

bool CloseWhileModal::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    if (type != "xcb_generic_event_t" || !main_ || !QApplication::activeModalWidget())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks an event as sent by another client, so it is masked off before
    // comparing.
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
        return false;
    const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
    if (client->window != main_->winId() || client->data.data32[0] != deleteWindowAtom_)
        return false;
    // closing the dialogs ends their event loops; closing the main window last ends the game
    QTimer::singleShot(0, qApp, [] { QApplication::closeAllWindows(); });
    // Consumes the request, so Qt does not handle it as well.
    return true;
}

} // namespace vb
