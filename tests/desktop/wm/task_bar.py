# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's dialogs under a real window manager: out of the task bar, and
centred over the main window at every showing.

Openbox manages a virtual X server and keeps each window's _NET_WM_STATE, the
property task bars and pagers read. The rules dialog (opened with F1) and the
end-of-game message box (provoked with storms of clicks on Start) must carry
_NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER once openbox manages
them; the main window must carry neither. Each is opened three times (each
showing has a new X window, which openbox frames afresh) and must open with
its client area centred over the main window's, as QDialog centres it, and
so where it opened the first time. Screenshots of the first showings go to
the artefact folder.

Usage: /usr/bin/python3 task_bar.py PATH-TO-GAME ARTEFACT-FOLDER
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import headless  # noqa: E402
from headless import log, wait_for  # noqa: E402

LIMIT = 120.0
SKIP = ("_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER")
# The Start button is 41 x 113 pixels at 24, 224 in the race field, which
# lies under the menu bar: this point is on it for any menu bar up to 56
# pixels high.
START = (44, 280)
CLICKS_PER_STORM = 90
STORMS = 10
SHOWINGS = 3


def managed(desktop):
    """The windows openbox manages, from the root window's _NET_CLIENT_LIST."""
    answer = desktop.run(["xprop", "-root", "_NET_CLIENT_LIST"], check=False).stdout
    return {int(w, 16) for w in re.findall(r"0x[0-9a-f]+", answer)}


def state(desktop, window):
    return desktop.run(["xprop", "-id", window, "_NET_WM_STATE"]).stdout.strip()


def titled(desktop, title):
    answer = desktop.run(["xdotool", "search", "--onlyvisible", "--name", title], check=False)
    return answer.stdout.split()


def check_skips(desktop, window, what):
    """Waits for openbox to manage `window`, then for its state to say it
    skips the task bar and the pager; returns the xprop line."""
    wait_for(lambda: int(window) in managed(desktop), LIMIT, "openbox to manage the " + what)

    def skipping():
        line = state(desktop, window)
        return line if all(atom in line for atom in SKIP) else None

    try:
        line = wait_for(skipping, LIMIT, "the %s's state to skip task bar and pager" % what, 0.1)
    except AssertionError:
        raise AssertionError("the %s's state is %r, without %s"
                             % (what, state(desktop, window), " and ".join(SKIP)))
    log("%s (window %s): %s" % (what, window, line))
    return line


def client_area(desktop, window):
    """The window's client area on the screen: x, y, width, height."""
    answer = desktop.run(["xwininfo", "-id", window]).stdout
    fields = dict(re.findall(r"^\s*(Absolute upper-left X|Absolute upper-left Y|Width|Height):"
                             r"\s+(-?\d+)$", answer, re.M))
    return tuple(int(fields[name]) for name in
                 ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


def check_place(desktop, main, window, what, first):
    """Once openbox manages the window (check_skips), its client area must be
    centred over the main window's, as QDialog centres it, and at the first
    showing's place (`first`, None at the first showing) if its size is the
    same; returns the area."""
    area = client_area(desktop, window)
    x, y, width, height = area
    mx, my, mwidth, mheight = client_area(desktop, main)
    log("%s at %d,%d, %d x %d; main window at %d,%d, %d x %d"
        % (what, x, y, width, height, mx, my, mwidth, mheight))
    centre = (x + width // 2, y + height // 2)
    main_centre = (mx + mwidth // 2, my + mheight // 2)
    assert centre == main_centre, "the %s is centred at %s, the main window at %s" % (
        what, centre, main_centre)
    if first and first[2:] == area[2:]:
        assert area == first, "the %s opened at %d,%d, the first time at %d,%d" % (
            what, x, y, first[0], first[1])
    return area


def check_main_listed(desktop, main, what):
    line = state(desktop, main)
    log("main window (%s) while the %s is open: %s" % (main, what, line))
    assert int(main) in managed(desktop), "openbox does not manage the main window"
    for atom in SKIP:
        assert atom not in line, "the main window has %s: %s" % (atom, line)


def check_dialog(desktop, main, window, what, first):
    """All that is checked of each showing of a dialog; returns its client
    area."""
    check_skips(desktop, window, what)
    check_main_listed(desktop, main, what)
    return check_place(desktop, main, window, what, first)


def close_with_enter(desktop, window, what):
    desktop.activate(window)
    desktop.keys(["Return"])
    wait_for(lambda: int(window) not in managed(desktop), LIMIT, "the %s to close" % what)


def test(desktop, binary):
    desktop.start_desktop()
    desktop.start_window_manager()
    game = desktop.launch_game(binary)
    main = desktop.window("^Cantrello$")
    wait_for(lambda: int(main) in managed(desktop), LIMIT, "openbox to manage the main window")

    # the rules, with F1
    first = None
    for showing in range(1, SHOWINGS + 1):
        what = "rules dialog (showing %d)" % showing
        desktop.activate(main)
        desktop.keys(["F1"])
        rules = desktop.window("^Playing Instructions$")
        area = check_dialog(desktop, main, rules, what, first)
        if showing == 1:
            first = area
            desktop.screenshot("wm-rules-dialog")
        close_with_enter(desktop, rules, what)

    # the end of a game: Start has no guard while a race runs, and every
    # press draws and pays a race of its own, so storms of presses drive the
    # bankroll to the goal (or to nothing) in a few races; the message shows
    # when a race ends and the bankroll has reached either. Closing it starts
    # a new game.
    def message_boxes():
        desktop.alive(game, "game")
        return [w for w in titled(desktop, "^Cantrello$") if w != main]

    def end_of_game():
        for storm in range(1, STORMS + 1):
            desktop.activate(main)
            desktop.run(["xdotool", "mousemove", "--window", main, str(START[0]), str(START[1])])
            desktop.run(["xdotool", "click", "--repeat", str(CLICKS_PER_STORM), "--delay", "8",
                         "1"])
            log("storm %d: %d presses on Start" % (storm, CLICKS_PER_STORM))
            try:
                # a race lasts about five seconds; if it has not ended by then
                # on a slow machine, the next storm only adds more races
                box = wait_for(message_boxes, 30, "the end-of-game message", 0.2)
            except AssertionError:
                continue
            assert len(box) == 1, "%d message boxes: %s" % (len(box), box)
            return box[0]
        raise AssertionError("no end-of-game message after %d storms of presses" % STORMS)

    first = None
    for showing in range(1, SHOWINGS + 1):
        what = "end-of-game message (showing %d)" % showing
        box = end_of_game()
        area = check_dialog(desktop, main, box, what, first)
        if showing == 1:
            first = area
            desktop.screenshot("wm-game-over-message")
        close_with_enter(desktop, box, what)
    desktop.alive(game, "game")


if __name__ == "__main__":
    headless.main(test, "wm")
