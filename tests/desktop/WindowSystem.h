// SPDX-License-Identifier: GPL-3.0-or-later
// The window system an end-to-end test drives the game on: X11 (the private
// desktop's virtual X server, with no window manager) or Wayland (weston on
// that X server, see Weston.h). Where the game's windows lie, what the screen
// shows, and input as a person gives it, the same for a test on either.
#pragma once

#include "Desktop.h"
#include "Weston.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace e2e {

// A window as the window system has it, in its screenshots' coordinates.
struct Window {
    QString id;    // the X window; empty on Wayland, which gives clients none
    QString appId; // the application id the compositor knows it by; Wayland only
    QRect frame;   // the whole window, any decorations the client draws included
    QRect content; // the window's own content: its menu bar and what lies below
    bool operator==(const Window& o) const { return id == o.id && frame == o.frame; }
};

class WindowSystem {
public:
    explicit WindowSystem(const Desktop& desktop) : desktop_(desktop) {}
    virtual ~WindowSystem() = default;
    // what a client of it is started with
    virtual QProcessEnvironment clientEnvironment() const = 0;
    // the visible windows titled `title` of process `pid`, the topmost first
    // where the window system tells
    virtual QList<Window> windows(const QString& title, qint64 pid) const = 0;
    // the screen as it is drawn, kept as `keepAs`
    virtual QImage screenshot(const QString& keepAs) const = 0;
    virtual void click(QPoint at, int times = 1) const = 0;
    // gives `window` the keyboard, where the window system does not itself
    virtual void focus(const Window& window) const = 0;
    // asks `window` to close as a window manager's close box does; false
    // where the test has no way to
    virtual bool close(const Window& window) const = 0;
    // how many windows and open menus process `pid` shows; -1 when the
    // window system gave no whole answer
    virtual int surfacesOf(qint64 pid) const = 0;

    // keys to whichever window has the keyboard
    void key(const QString& keys) const { desktop_.keys(keys.split(' ')); }
    bool waitForWindow(const QString& title, qint64 pid, Window* window,
                       int timeoutMs = 20000) const
    {
        return waitUntil(
            [&] {
                const QList<Window> all = windows(title, pid);
                if (!all.isEmpty())
                    *window = all.first();
                return !all.isEmpty();
            },
            timeoutMs);
    }
    bool windowGone(const QString& title, qint64 pid, int timeoutMs = 10000) const
    {
        return waitUntil([&] { return windows(title, pid).isEmpty(); }, timeoutMs);
    }

protected:
    const Desktop& desktop_;
};

class X11 : public WindowSystem {
public:
    using WindowSystem::WindowSystem;
    QProcessEnvironment clientEnvironment() const override { return desktop_.env(); }
    QList<Window> windows(const QString& title, qint64 pid) const override
    {
        QList<Window> found;
        // xdotool matches names in the old WM_NAME, where Qt writes a title
        // of letters beyond ASCII (Règles du jeu, Правила игры) as UTF-8
        // bytes taken for Latin-1: those letters match anything there, and
        // the window's own title, _NET_WM_NAME, must be the one asked for.
        // (Qt's helper windows carry the application's name there, and no
        // WM_NAME at all.)
        QString pattern = title;
        pattern.replace(QRegularExpression("[^\\x{0}-\\x{7f}]+"), ".+");
        // --all: the window must be of the process and have the title both
        for (const QString& id : desktop_
                                     .xdotool({"search", "--all", "--onlyvisible", "--pid",
                                               QString::number(pid), "--name", "^" + pattern + "$"})
                                     .split('\n', Qt::SkipEmptyParts)) {
            if (desktop_.title(id) != title)
                continue;
            const QRect g = desktop_.geometry(id);
            found.prepend({id, {}, g, g}); // xdotool lists the newest last
        }
        return found;
    }
    QImage screenshot(const QString& keepAs) const override { return desktop_.screenshot(keepAs); }
    void click(QPoint at, int times) const override
    {
        QStringList args{"mousemove", QString::number(at.x()), QString::number(at.y()), "click"};
        if (times > 1)
            args << "--repeat" << QString::number(times) << "--delay"
                 << "8";
        desktop_.xdotool(args << "1");
    }
    // with no window manager, nothing else moves the keyboard to a dialog
    void focus(const Window& window) const override
    {
        desktop_.xdotool({"windowfocus", "--sync", window.id});
    }
    bool close(const Window& window) const override
    {
        run(QCoreApplication::applicationDirPath() + "/xclose", {window.id}, desktop_.env());
        return true;
    }
    int surfacesOf(qint64 pid) const override
    {
        // an open menu is a window of the game's too
        return int(desktop_.xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)})
                       .split('\n', Qt::SkipEmptyParts)
                       .size());
    }
};

class Wayland : public WindowSystem {
public:
    explicit Wayland(const Weston& weston, const Desktop& desktop)
        : WindowSystem(desktop), weston_(weston)
    {
    }
    QProcessEnvironment clientEnvironment() const override { return weston_.clientEnvironment(); }
    QList<Window> windows(const QString& title, qint64 pid) const override
    {
        QList<Window> found;
        for (const WaylandWindow& w : weston_.windows())
            if (w.title == title && w.pid == pid)
                found << Window{{}, w.appId, w.surface, w.opaque};
        return found;
    }
    QImage screenshot(const QString& keepAs) const override { return weston_.screenshot(keepAs); }
    void click(QPoint at, int times) const override { weston_.click(at, times); }
    // weston gives the keyboard to the window it shows last, a dialog too
    void focus(const Window&) const override {}
    // weston's close is the client's own decoration's button, no request a
    // test can send from outside
    bool close(const Window&) const override { return false; }
    int surfacesOf(qint64 pid) const override { return weston_.surfacesOf(pid); }

private:
    const Weston& weston_;
};

} // namespace e2e
