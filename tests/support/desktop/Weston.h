// SPDX-License-Identifier: GPL-3.0-or-later
// A Wayland compositor on the private desktop (Desktop.h): Debian's weston
// with its desktop shell, drawing with its software renderer (pixman, no GPU)
// into one window on the virtual X server. Its clients are Wayland clients
// only; they never see the X server.
//
// Why weston's X11 backend and not its headless one: weston 10's headless
// backend has no seat, so no keyboard or pointer reaches a client at all, and
// weston implements none of the protocols through which a tool could type or
// click (virtual keyboard or pointer: wtype, for instance); ydotool needs
// /dev/uinput, which a CI machine does not give, and an accessibility client
// can press buttons but type no key on Wayland. On the X11 backend, keys and
// clicks sent to weston's window with xdotool reach the focused client as
// wl_keyboard and wl_pointer events from weston's own seat, as a person's do.
//
// What the compositor knows of a window comes from its scene graph (weston's
// debug protocol, read with weston-debug): where each surface lies and which
// part of it the client declared opaque.
#pragma once

#include "Desktop.h"

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRect>

#include <memory>
#include <optional>

namespace e2e {

// A top-level window as weston has it.
struct WaylandWindow {
    QString title;
    QString appId;
    qint64 pid = 0;
    QRect surface; // the whole surface on the output, the client's decorations included
    QRect opaque;  // the part the client declared opaque; empty if none
};

class Weston {
public:
    // smaller than the X screen, so that the pointer can leave weston's window
    static constexpr QSize outputSize{1000, 740};

    explicit Weston(const Desktop& desktop) : desktop_(desktop) {}
    ~Weston() { stop(); }
    // on the desktop's X server, which must be running
    bool start(QString* why);
    void stop();
    // for a Wayland client: the compositor's socket, Qt's Wayland platform and
    // no X display
    QProcessEnvironment clientEnvironment() const;
    // the compositor's log so far, for a failure's report
    QString log() const;

    // the top-level windows, the topmost first
    QList<WaylandWindow> windows() const;
    // How many windows and menus (top-level and popup surfaces) process
    // `pid` shows; -1 when weston gave no whole answer.
    int surfacesOf(qint64 pid) const;

    // The output as it is drawn, in output coordinates; kept as `keepAs`.
    QImage screenshot(const QString& keepAs) const;
    // Input through weston's seat, at output coordinates.
    void click(QPoint at, int times = 1) const;
    void key(const QString& keys) const;

private:
    // weston's scene graph (weston-debug), whole, or nothing
    std::optional<QString> sceneGraph() const;

    const Desktop& desktop_;
    std::unique_ptr<QProcess> weston_;
    QString socket_;
    QString logFile_;
    QPoint origin_; // where weston's window lies on the X screen
};

} // namespace e2e
