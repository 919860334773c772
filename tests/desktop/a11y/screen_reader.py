# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a screen reader meets it: a real AT-SPI client (pyatspi) on a
private accessibility bus talks to the real game on a virtual X server.

It checks what a screen reader's words cannot show: that every control has
one name of its own and nothing decorative is exposed, that the announcement
at the end of a race agrees with the place boxes and the bankroll and the
focus stays where it was, and that opening the rules from the assistive tool
returns while the dialog is still open. What Orca speaks, the bets' names
included, is orca_speaks.py's table.

Usage: /usr/bin/python3 screen_reader.py PATH-TO-GAME
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import headless  # noqa: E402
from headless import log, wait_for  # noqa: E402

# A race takes about five seconds; a loaded machine may be much slower, and
# each wait ends as soon as its condition holds.
LIMIT = 120.0

ORDINALS = {"first": "1", "second": "2", "third": "3"}
ANNOUNCEMENT = re.compile(r"Race over: horse 1 came (first|second|third), "
                          r"horse 2 (first|second|third), horse 3 (first|second|third)\. "
                          r"Bankroll (\$-?\d+)\.")


class Client:
    """The assistive tool: pyatspi, with its GLib main context pumped here."""

    def __init__(self, desktop):
        # libatspi reads these when it first connects
        os.environ["DISPLAY"] = desktop.env["DISPLAY"]
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = desktop.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["AT_SPI_BUS_ADDRESS"] = desktop.a11y_bus
        import pyatspi
        from gi.repository import Atspi, GLib
        self.pyatspi, self.Atspi, self.GLib = pyatspi, Atspi, GLib
        # a slow machine must not turn a call that returns into an error;
        # a call that never returns still ends, with an error, after this
        Atspi.set_timeout(int(LIMIT * 1000), int(LIMIT * 1000))
        self.context = GLib.MainContext.default()
        self.heard = []  # (type, role, name, detail1, detail2), in order
        self.listening = False

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def until(self, condition, what, limit=LIMIT):
        def pumped():
            self.pump()
            return condition()
        return wait_for(pumped, limit, what, 0.02)

    # -- the tree ----------------------------------------------------------

    def application(self, pid):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    # every question goes to the game, none to a stale cache
                    app.set_cache_mask(self.Atspi.Cache.NONE)
                    return app
            except Exception:
                continue  # an application that went away meanwhile
        return None

    def walk(self, root):
        yield root
        for child in root:
            if child is not None:
                yield from self.walk(child)

    # Role names as the older AT-SPI (Debian 12's) spells them: newer ones
    # (Debian 13's) call the same push button role "button".
    ROLE_NAMES = {"button": "push button"}

    def role(self, obj):
        name = obj.getRoleName()
        return self.ROLE_NAMES.get(name, name)

    def states(self, obj):
        return set(obj.getState().getStates())

    def showing(self, obj):
        return self.pyatspi.STATE_SHOWING in self.states(obj)

    def find(self, root, role, name):
        return [o for o in self.walk(root) if self.role(o) == role and o.name == name]

    def one(self, root, role, name):
        found = self.find(root, role, name)
        assert len(found) == 1, "expected one %s named %r, found %d" % (role, name, len(found))
        return found[0]

    def press(self, obj, action_name=None):
        action = obj.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = names.index(action_name) if action_name else 0
        log("doAction(%d) %r on %s %r (actions %s)" % (index, names[index], self.role(obj),
                                                         obj.name, names))
        return action.doAction(index)

    def text(self, obj):
        text = obj.queryText()
        return text.getText(0, text.characterCount)

    # -- events ------------------------------------------------------------

    EVENTS = ("object:state-changed", "object:children-changed", "object:property-change",
              "object:text-changed", "object:announcement", "window:create", "window:destroy",
              "window:activate", "window:deactivate", "focus:")

    def listen(self):
        self.pyatspi.Registry.registerEventListener(self.on_event, *self.EVENTS)
        self.listening = True

    def on_event(self, event):
        try:
            role, name = self.role(event.source), event.source.name
        except Exception as error:  # an object gone by the time we ask
            role, name = "(gone: %s)" % type(error).__name__, ""
        if event.type == "object:announcement":
            name = event.any_data  # what is to be said
        record = (event.type, role, name, event.detail1, event.detail2)
        self.heard.append(record)
        log("  heard %s on %s %r (%d, %d)" % record)

    def close(self):
        if self.listening:
            self.pyatspi.Registry.deregisterEventListener(self.on_event, *self.EVENTS)


# Objects that may go unnamed: they only hold or divide other objects.
STRUCTURAL = {"application", "frame", "filler", "panel", "menu bar", "popup menu", "separator",
              "scroll bar"}
# Roles a person uses or reads: each needs a name, and no two may share one.
NAMED = {"push button", "radio button", "check box", "text", "entry", "password text",
         "menu item", "check menu item", "radio menu item", "menu", "label", "notification",
         "alert", "spin button", "combo box", "slider", "list item", "page tab"}


def check_names(client, frame):
    objects = list(client.walk(frame))
    names = {}
    log("the window's objects:")
    for obj in objects:
        role, name = client.role(obj), obj.name
        log("  %-14s %r" % (role, name))
        if not name:
            assert role in STRUCTURAL, "an unnamed %s is exposed" % role
            continue
        assert not re.fullmatch(r"[\s\d$.,]*", name), \
            "a %s reads only %r: decoration, not a control" % (role, name)
        if role in NAMED or role in STRUCTURAL:
            names.setdefault(name, []).append(role)
    shared = {name: roles for name, roles in names.items() if len(roles) > 1}
    assert not shared, "names used by more than one object: %s" % shared
    for role, name in [("frame", "Cantrello"), ("filler", "Race field"), ("push button", "Start"),
                       ("text", "Place of horse 1"), ("text", "Place of horse 2"),
                       ("text", "Place of horse 3"), ("panel", "Bets"), ("panel", "Money"),
                       ("text", "Bankroll"), ("menu item", "Game"), ("menu item", "New"),
                       ("menu item", "Exit"), ("menu item", "Help"),
                       ("menu item", "Playing Instructions...")]:
        client.one(frame, role, name)
    # the Sound item says it can be checked: by its role where the bridge
    # passes no such state (Qt 6.4), by its state from Qt 6.8 on
    sound = [o for o in client.walk(frame) if o.name == "Sound" and (
        client.role(o) == "check box" or client.role(o) == "menu item"
        and client.pyatspi.STATE_CHECKABLE in client.states(o))]
    assert len(sound) == 1, "expected one Sound item that can be checked, found %d" % len(sound)
    log("(a) %d objects; every control has a name of its own" % len(objects))
    return objects


def focused(client, frame):
    return [(client.role(o), o.name) for o in client.walk(frame)
            if client.pyatspi.STATE_FOCUSED in client.states(o)]


def check_race(client, frame):
    bankroll = client.one(frame, "text", "Bankroll")
    assert client.text(bankroll) == "$200", "a new game's bankroll reads %r" % client.text(bankroll)
    # the window is active, so something in it has the focus a race must
    # leave where it is
    focus_before = client.until(lambda: focused(client, frame), "a focused object in the window")
    log("focused before the race:", focus_before)

    start = client.one(frame, "push button", "Start")
    client.heard.clear()
    log("(c) pressing Start; what the client heard:")
    assert client.press(start), "Start refused its action"

    def announced():
        # what a screen reader speaks: Qt's announcement (from Qt 6.8), or a
        # notification (or alert) that shows (Qt 6.4)
        return [h for h in client.heard
                if (h[0] == "object:announcement"
                    or h[0] == "object:state-changed:showing" and h[3] == 1
                    and h[1] in ("notification", "alert")) and h[2].startswith("Race over")]

    said = client.until(announced, "an announcement that the race is over")[0]
    field = client.one(frame, "filler", "Race field")
    notes = [o for o in field if o is not None and client.role(o) in ("notification", "alert")]
    if said[0] == "object:announcement":
        assert not notes, "an announcement, and notifications in the tree: %s" % notes
        told = said[2]
        log("announced: %r" % told)
    else:
        # the same notification, as the tree has it once the race is over
        assert len(notes) == 1, "the field holds %d notifications" % len(notes)
        note = notes[0]
        log("notification in the tree: %s %r" % (client.role(note), note.name))
        assert client.showing(note), "the notification is not showing"
        assert note.name in [h[2] for h in announced()], "the tree's notification was not heard"
        told = note.name

    match = ANNOUNCEMENT.fullmatch(told)
    assert match, "the announcement reads %r" % told
    places = [ORDINALS[word] for word in match.groups()[:3]]
    assert sorted(places) == ["1", "2", "3"], "places %s are not first, second, third" % places
    for horse, place in enumerate(places, 1):
        box = client.one(frame, "text", "Place of horse %d" % horse)
        assert client.showing(box), "place box %d is hidden after the race" % horse
        assert client.text(box) == place, "horse %d: box says %r, notification %r" % (
            horse, client.text(box), place)
    assert match.group(4) == client.text(bankroll), "notification says %s, bankroll reads %s" % (
        match.group(4), client.text(bankroll))

    focus_changes = [h for h in client.heard
                     if h[0] in ("object:state-changed:focused", "focus:") and h[3] == 1]
    assert not focus_changes, "the focus moved during the race: %s" % focus_changes
    assert focused(client, frame) == focus_before, "focus was %s, is %s" % (
        focus_before, focused(client, frame))
    log("(c) heard %d events; announced %r" % (len(client.heard), told))


def check_rules(client, game_app, frame):
    item = client.one(frame, "menu item", "Playing Instructions...")
    client.heard.clear()
    # if the game opened the dialog in a nested event loop, this call would
    # not come back until the dialog closed (or the call's limit ran out)
    try:
        returned = client.press(item)
    except client.GLib.Error as error:
        raise AssertionError("opening the rules did not return: %s" % error.message)
    assert returned, "the menu item refused its action"

    def dialog():
        return [w for w in game_app if w is not None and client.role(w) == "dialog"
                and w.name == "Playing Instructions" and client.showing(w)]

    # it was shown before the call returned; the event that says so may
    # still be on its way to us
    rules = client.until(dialog, "the rules dialog to show")[0]
    log("(d) the call returned and %s %r is showing" % (client.role(rules), rules.name))
    buttons = [o for o in client.walk(rules) if client.role(o) == "push button"]
    assert [b.name for b in buttons] == ["OK"], "the rules dialog's buttons: %s" % (
        [b.name for b in buttons])
    assert client.press(buttons[0]), "OK refused its action"
    client.until(lambda: not dialog(), "the rules dialog to close")
    log("(d) OK closed the rules")


def test(desktop, binary):
    desktop.start_desktop()
    desktop.start_accessibility_bus()
    desktop.start_window_manager()
    client = Client(desktop)
    client.listen()
    game = desktop.launch_game(binary)
    try:
        app = client.until(lambda: desktop.alive(game, "game") and client.application(game.pid),
                           "the game on the accessibility bus")
        frames = client.until(lambda: [w for w in app if w is not None
                                       and client.role(w) == "frame" and w.name == "Cantrello"],
                              "the game's window")
        assert len(frames) == 1, "%d windows named Cantrello" % len(frames)
        frame = frames[0]
        client.until(lambda: client.showing(frame), "the game's window to show")
        desktop.activate(desktop.window("^Cantrello$"))
        check_names(client, frame)
        check_race(client, frame)
        check_rules(client, app, frame)
        # what a race and the rules leave behind is named once too
        check_names(client, frame)
        desktop.alive(game, "game")
    finally:
        client.close()


if __name__ == "__main__":
    headless.main(test, "a11y")
