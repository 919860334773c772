# SPDX-License-Identifier: GPL-3.0-or-later
"""The game's dialogs stay out of the task bar under a real window manager.

Openbox manages a virtual X server and keeps each window's _NET_WM_STATE, the
property task bars and pagers read. The rules dialog (opened with F1) and the
end-of-game message box (provoked with storms of clicks on Start) must carry
_NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER once openbox manages
them; the main window must carry neither. Screenshots of both moments go to
the artefact folder.

Usage: /usr/bin/python3 task_bar.py PATH-TO-GAME ARTEFACT-FOLDER
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "a11y"))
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


def check_main_listed(desktop, main, what):
    line = state(desktop, main)
    log("main window (%s) while the %s is open: %s" % (main, what, line))
    assert int(main) in managed(desktop), "openbox does not manage the main window"
    for atom in SKIP:
        assert atom not in line, "the main window has %s: %s" % (atom, line)


def close_with_enter(desktop, window, what):
    desktop.activate(window)
    desktop.run(["xdotool", "key", "--clearmodifiers", "Return"])
    wait_for(lambda: int(window) not in managed(desktop), LIMIT, "the %s to close" % what)


def test(desktop, binary):
    desktop.start_x()
    desktop.start_session_bus()
    desktop.start_window_manager()
    game = desktop.launch_game(binary)
    main = desktop.window("^Cantrello$")
    wait_for(lambda: int(main) in managed(desktop), LIMIT, "openbox to manage the main window")
    desktop.activate(main)

    # the rules, with F1
    desktop.run(["xdotool", "key", "--clearmodifiers", "F1"])
    rules = desktop.window("^Playing Instructions$")
    check_skips(desktop, rules, "rules dialog")
    check_main_listed(desktop, main, "rules dialog")
    desktop.screenshot("wm-rules-dialog")
    close_with_enter(desktop, rules, "rules dialog")

    # the end of a game: Start has no guard while a race runs, and every
    # press draws and pays a race of its own, so storms of presses drive the
    # bankroll to the goal (or to nothing) in a few races; the message shows
    # when a race ends and the bankroll has reached either.
    def message_boxes():
        desktop.alive(game, "game")
        return [w for w in titled(desktop, "^Cantrello$") if w != main]

    box = None
    for storm in range(1, STORMS + 1):
        desktop.activate(main)
        desktop.run(["xdotool", "mousemove", "--window", main, str(START[0]), str(START[1])])
        desktop.run(["xdotool", "click", "--repeat", str(CLICKS_PER_STORM), "--delay", "8", "1"])
        log("storm %d: %d presses on Start" % (storm, CLICKS_PER_STORM))
        try:
            # a race lasts about five seconds; if it has not ended by then on
            # a slow machine, the next storm only adds more races
            box = wait_for(message_boxes, 30, "the end-of-game message", 0.2)
            break
        except AssertionError:
            continue
    assert box, "no end-of-game message after %d storms of presses" % STORMS
    assert len(box) == 1, "%d message boxes: %s" % (len(box), box)
    box = box[0]
    check_skips(desktop, box, "end-of-game message")
    check_main_listed(desktop, main, "end-of-game message")
    desktop.screenshot("wm-game-over-message")
    close_with_enter(desktop, box, "end-of-game message")
    desktop.alive(game, "game")


if __name__ == "__main__":
    headless.main(test, "wm")
