# SPDX-License-Identifier: GPL-3.0-or-later
"""The game as a blind player hears it: the real screen reader, Orca, with
speech-dispatcher, on a private desktop, and the player's keys sent to the
game. Orca's debug log is the transcript: every phrase it speaks is there.

The game starts before Orca, as when a player turns the screen reader on
later. It draws the finishing orders named below, so that a game can be
played to its end: the first race pays nothing on bet 1, every later one
pays bet 1 in full.

One table, in order: the keys of each step, the phrases Orca must speak for
them, in that order, whether it may say anything else meanwhile (apart
from echoing the keys), and, for some steps, how many times words may be
heard in the step at all: none for what must not be said, once for what
was once said twice. Where Orca's own words differ between its versions
(43 in Debian 12, 48 in Debian 13, 51 in Debian testing), a step gives each
version's words, and where one version keeps no one order between two
things it says, the orders it was heard in (EitherOrder). A step's keys go
out only once the phrases of the step before were spoken, as a player who
listens types: Orca reads only where the focus is when it gets to an event,
so keys faster than its speech would skip the names in between, as it means
to.

Then the game is started again in other languages, Spanish and Russian,
each with a short table of its own (IN_LANGUAGE): the words a player of
that language hears of the field, the bets, the bankroll and a race.

Usage: /usr/bin/python3 orca_speaks.py PATH-TO-SCRIPTED-GAME
"""

import html
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import headless  # noqa: E402
from headless import log, wait_for  # noqa: E402

# Each wait ends as soon as its phrases are spoken; only a broken game (or
# screen reader) reaches these.
LIMIT = 120.0

ORDERS = ["231", "123"]  # then 123 for every later race

BET = ["Horse 1 first, horse 2 second, horse 3 third",
       "Horse 1 first, horse 2 third, horse 3 second",
       "Horse 1 second, horse 2 first, horse 3 third",
       "Horse 1 second, horse 2 third, horse 3 first",
       "Horse 1 third, horse 2 first, horse 3 second",
       "Horse 1 third, horse 2 second, horse 3 first"]

RULES = ("Press F2 To Start a New Game. The object of the game is to win $1000. You bet on "
         "the order in which the horses are going to finish the race.Correct first place earns "
         "you $50, second $20, third $10. The price of each race is $10. Your Bankroll begins "
         "at $200. Good Luck!!!")
# the rules as Say All reads them, a sentence at a time
RULE_SENTENCES = ["Press F2 To Start a New Game.",
                  "The object of the game is to win $1000.",
                  "You bet on the order in which the horses are going to finish the race.",
                  "Correct first place earns you $50, second $20, third $10.",
                  "The price of each race is $10.",
                  "Your Bankroll begins at $200.",
                  "Good Luck!!!"]


def orca_version():
    answer = subprocess.run(["orca", "--version"], capture_output=True, text=True, timeout=60)
    found = re.search(r"(\d+)\.\d+", answer.stdout)
    assert found, "orca --version says %r" % answer.stdout
    return int(found.group(1))


ORCA = orca_version()


def orca(**by_version):
    """Orca's words where its versions word a step differently, given as
    orca(v43=[...], v48=[...]): the phrases of the newest version not newer
    than the one running."""
    versions = {int(key[1:]): phrases for key, phrases in by_version.items()}
    return versions[max(v for v in versions if v <= ORCA)]


START = orca(v43=["Start push button"], v48=["Start button"])
WON_RACE = "Race over: horse 1 came first, horse 2 second, horse 3 third. Bankroll $1030."


class EitherOrder(tuple):
    """A step's phrases where Orca keeps no one order between them: each
    argument is an order it may speak them in."""

    def __new__(cls, *orders):
        return super().__new__(cls, orders)

    def phrases(self):
        """Every phrase of the step, in one of its orders."""
        return list(self[0])
# the main window as Orca greets it: Orca 51 leaves a frame's role out of
# what it says as the focus enters a window (AT-SPI still reports a frame)
WINDOW = orca(v43=["Cantrello frame"], v51=["Cantrello"])

# the panel's title is said as the bets are entered, not with each bet.
# Orca 48 says a radio button's group, named after the panel round it, with
# every radio button it reads, in any toolkit (it does not yet tell whether
# the group changed): that is left unchecked there.
PANEL_ONCE = orca(v43={"Bets": 1}, v48={})
NOT_THE_PANEL = orca(v43={"Bets": 0}, v48={})
# a display reached with Tab selects nothing, so leaving it clears nothing:
# "selected" is heard in "unselected" too
NO_SELECTION = {"selected": 0}

# keys (keysym names, as xkeys takes them; "x12" repeats a key), phrases in
# order, quiet, and optionally {words: times heard in the step}
TABLE = [
    ("", WINDOW + ["Race field", "Horse 1 is brown with a rider in magenta"], False),
    ("Tab", START + ["Start a race; each race costs $10"], False),
    # where am I (KP_Enter): the button and what it does, and no key it
    # does not have
    ("KP_Enter", START + ["Start a race; each race costs $10"], True),
    ("Tab", ["Bets", BET[0], "selected radio button"], False, PANEL_ONCE),
    ("Right", [BET[1]], False, NOT_THE_PANEL),
    ("Right", [BET[2]], False, NOT_THE_PANEL),
    ("Right", [BET[3]], False, NOT_THE_PANEL),
    ("Right", [BET[4]], False, NOT_THE_PANEL),
    ("Right", [BET[5]], False, NOT_THE_PANEL),
    ("Left", [BET[4]], False, NOT_THE_PANEL),
    ("Left", [BET[3]], False, NOT_THE_PANEL),
    ("Left", [BET[2]], False, NOT_THE_PANEL),
    ("Left", [BET[1]], False, NOT_THE_PANEL),
    ("Left", [BET[0]], False, NOT_THE_PANEL),
    # the figure whole, not one digit short, and once
    ("Tab", ["Bankroll read only text", "$200"], False, dict(NO_SELECTION, **{"$200": 1})),
    ("KP_Up", ["$200"], True),
    ("KP_Begin", ["$200"], True),
    # the character as Orca logs it; speech-dispatcher may name it "dollar"
    ("KP_Down", ["$"], False, {"blank": 0}),
    ("Tab", ["Race field"], False, NO_SELECTION),
    # all that is said of Start, so that none of it falls into the race
    ("Tab", START + ["Start a race; each race costs $10"], False),
    # a race: nothing until the last horse is home, then its result
    ("space", ["Race over: horse 1 came second, horse 2 third, horse 3 first. Bankroll $190."],
     True),
    # flat review (the keypad) from a place box and from the figure: the
    # line, the word and the character under review, each from the first
    # character of what the display shows
    ("Tab", ["Place of horse 1", "2"], False),
    ("KP_Up", ["2"], True),
    ("KP_Begin", ["2"], True),
    ("KP_Down", ["2"], True),
    ("shift+Tab", START, False),
    # Start again during the race: said, and the second race's result after
    ("space x2", ["Race started again",
                  "Race over: horse 1 came first, horse 2 second, horse 3 third. Bankroll $330."],
     False),
    # a game to its end: ten Starts in one race, each paying $70 net; Orca
    # 48 speaks the announcement of the race after the message that took the
    # focus, Orca 43 before it; Orca 51 takes them as they come, the one or
    # the other first from run to run
    ("space x10", orca(
        v43=[WON_RACE, "alert Cantrello", "You Won!!!", "OK push button"],
        v48=["alert Cantrello", "You Won!!!", "OK button", WON_RACE],
        v51=EitherOrder([WON_RACE, "alert Cantrello", "You Won!!!", "OK button"],
                        ["alert Cantrello", "You Won!!!", WON_RACE, "OK button"])),
     False),
    ("Return", ["New game. Bankroll $200."], False),
    ("F2", ["New game. Bankroll $200."], False),
    # Orca 48 says an item's shortcut on its own
    ("alt+h", orca(v43=["Playing Instructions... F1"], v48=["Playing Instructions...", "F1"]),
     False),
    ("Escape", ["Help"], False),
    ("Escape", START, False),
    ("alt+g", orca(v43=["New F2"], v48=["New", "F2"]), False),
    # a check menu item: Orca 48 says only its state
    ("Down", orca(v43=["Sound check box checked"], v48=["Sound checked"]), False),
    # Space switches it and the menu stays on it
    ("space", ["Sound off"], False, {"New": 0}),
    ("Escape", ["Game"], False),
    ("Escape", START, False),
    ("alt+g", orca(v43=["New F2"], v48=["New", "F2"]), False),
    ("Down", orca(v43=["Sound check box not checked"], v48=["Sound not checked"]), False),
    ("Return", ["Sound on"], False),
    # the rules once, as the dialog opens with the focus on OK; Orca 51 says
    # the rules announced on opening before or after the dialog's name
    ("F1", orca(v43=["Playing Instructions dialog " + RULES, "OK push button"],
                v48=["Playing Instructions dialog", "OK button", RULES],
                v51=EitherOrder(["Playing Instructions dialog", RULES, "OK button"],
                                [RULES, "Playing Instructions dialog", "OK button"])), False),
    ("KP_Enter", orca(v43=["OK push button"], v48=["OK button"]), True),
    # the rules' text from its first words, then line by line at the caret,
    # as laid out on screen, the empty line too. Not edited here: Orca 48
    # now and then says nothing for a caret moved just after a Return, and
    # the window test reviews the text however it is edited
    ("Tab", ["Playing instructions", "Press F2 To Start a New Game."], False),
    ("Down", ["blank"], False),
    ("Down", ["The object of the game"], False, {"the race": 0}),
    # all of the rules from the top with Say All (KP_Add), sentence after
    # sentence to the end, a blank line read with the sentence after it.
    # Orca 48 reads them through as well (the notices Qt 6.8's bridge gave
    # of each sentence scrolled into view are quiet now), but in 2 runs of
    # 13 it stopped after handing a sentence to speech-dispatcher, whose
    # client can miss the end of an utterance the dummy output module ends
    # at once: on Orca 48 the step waits for a speech module that takes time
    *orca(v43=[("ctrl+Home", ["blank"], False),
               ("KP_Add", RULE_SENTENCES, False, {"blank": 0})],
          v48=[]),
    ("Escape", orca(v43=["Cantrello frame"], v48=START), False),
]
# words that must be heard once in any step that says them, not again
ONCE = [RULES]

# The game in other languages, each a short table run after the one above:
# the game started again as a player whose desktop speaks the language
# starts it (LANGUAGE), the same races drawn, and Orca still running. Orca's
# own words (roles, states) are in Orca's language, not the game's, so these
# steps name the game's words alone: the field, Start, the bets, the
# bankroll and a race's result.
IN_LANGUAGE = {
    "es": [
        ("", ["Pista de carreras", "El caballo 1 es castaño"], False),
        ("Tab", ["¡Ya!", "Empezar una carrera; cada carrera cuesta $10"], False),
        ("Tab", ["Apuestas", "Caballo 1 primero, caballo 2 segundo, caballo 3 tercero"], False),
        ("Tab", ["Saldo", "$200"], False, {"$200": 1}),
        ("Tab", ["Pista de carreras"], False),
        ("Tab", ["¡Ya!"], False),
        ("space", ["Carrera terminada: el caballo 1 llegó segundo, el caballo 2 tercero, "
                   "el caballo 3 primero. Saldo $190."], True),
    ],
    "ru": [
        ("", ["Ипподром", "Лошадь 1 коричневая"], False),
        ("Tab", ["Пуск", "Начать забег; каждый забег стоит $10"], False),
        ("Tab", ["Ставки", "Лошадь 1 первая, лошадь 2 вторая, лошадь 3 третья"], False),
        ("Tab", ["Баланс", "$200"], False, {"$200": 1}),
        ("Tab", ["Ипподром"], False),
        ("Tab", ["Пуск"], False),
        ("space", ["Забег окончен: лошадь 1 — вторая, лошадь 2 — третья, лошадь 3 — первая. "
                   "Баланс $190."], True),
    ],
}

# "SPEECH OUTPUT: 'words'" then the voice, "{'established': ...}", or a list
# of voices, "[{'established': ...}]" (Orca 43's for a word of flat review),
# which may begin with a change of voice, as for a capital letter: "{'average-pitch':
# ...". Orca says what it does before it echoes a key: "Presenting keyboard
# event" up to Orca 48, "TYPING ECHO PRESENTER: Echoing space keyboard event:
# True." from Orca 51. Every utterance of more than a character then goes to
# speech-dispatcher, logged as "SPEECH DISPATCHER: Speaking
# '<speak>...</speak>'", the words with marks between them; what Say All
# reads goes there alone, with no SPEECH OUTPUT line
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)' ?\[?\{'[\w-]+':"
                       r"|(Presenting keyboard event|Echoing [^\n]* keyboard event: True)"
                       r"|SPEECH DISPATCHER: Speaking '<speak>(.*?)</speak>'", re.S)


class Transcript:
    def __init__(self, path):
        self.path = path

    def utterances(self):
        """Everything spoken so far, as (words, is a key echo)."""
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except OSError:
            return []
        spoken = []
        echo = False
        passed_on = None  # the last SPEECH OUTPUT, until speech-dispatcher gets it
        for m in UTTERANCE.finditer(text):
            if m.group(2):
                echo = True  # the next words are the key's
            elif m.group(3) is not None:
                words = " ".join(html.unescape(re.sub(r"<[^>]*>", "", m.group(3))).split())
                if words == passed_on:
                    passed_on = None  # heard already, as its SPEECH OUTPUT
                elif words:
                    spoken.append((words, False))  # Say All's
            else:
                spoken.append((m.group(1), echo))
                passed_on = " ".join(m.group(1).split())
                echo = False
        return spoken


def says(utterance, phrase):
    # whole: "$200" is not heard in "$20", nor "$20" in "$200"
    return re.search(re.escape(phrase) + r"(?![\w$])", " ".join(utterance.split())) is not None


def heard_whole(spoken, phrases):
    """Whether `phrases` were spoken in their order, or in one of the orders
    of an EitherOrder."""
    orders = phrases if isinstance(phrases, EitherOrder) else (phrases,)
    return any(heard_in_order(spoken, order) == len(order) for order in orders)


def heard_in_order(spoken, phrases):
    """How many of `phrases` were spoken in order; a phrase may share an
    utterance with the one before it."""
    found = 0
    for words, echo in spoken:
        while not echo and found < len(phrases) and says(words, phrases[found]):
            words = words.split(phrases[found], 1)[1]
            found += 1
    return found


def focused_on_game(desktop, game):
    """Whether the X input focus is on one of the game's windows, where the
    keys go: after a dialog closes, the window manager gives it back to the
    main window a moment later, and keys sent before that reach nobody."""
    answer = desktop.run(["xdotool", "getwindowfocus", "getwindowpid"], check=False)
    return answer.returncode == 0 and answer.stdout.strip() == str(game.pid)


def press(desktop, game, keys):
    """Sends the keys; "space x12" is a burst of twelve, at a fast typist's
    pace."""
    for word in keys.split():
        wait_for(lambda: desktop.alive(game, "game") and focused_on_game(desktop, game),
                 LIMIT, "the keyboard focus on the game")
        burst = re.fullmatch(r"x(\d+)", word)
        if burst:
            desktop.keys([last] * (int(burst.group(1)) - 1), delay_ms=80)
        else:
            desktop.keys([word])
        last = word


def follow(desktop, game, name, transcript, started, table):
    """Plays `table` on the game (logging as `name`) and returns what Orca
    did not say as it must; `started` is where in the transcript the game's
    start-up begins."""
    window = desktop.window("^Cantrello$")
    failures = []
    for keys, expected, quiet, *counted in table:
        phrases = expected.phrases() if isinstance(expected, EitherOrder) else expected
        times_heard = dict(counted[0]) if counted else {}
        times_heard.update({w: 1 for w in ONCE if any(w in p for p in phrases)})
        desktop.alive(game, name)
        if keys:
            mark = len(transcript.utterances())
            press(desktop, game, keys)
        else:  # start-up: whatever Orca said of the game since it started
            mark = started
            desktop.activate(window)

        def spoken():
            return transcript.utterances()[mark:]

        try:
            wait_for(lambda: heard_whole(spoken(), expected), LIMIT,
                     "Orca to say %s" % (expected,), 0.1)
        except AssertionError:
            # what follows builds on this step: the table stops here
            heard = [w for w, echo in spoken() if not echo]
            failures.append("%-14r expected %s, heard %s" % (keys, expected, heard))
            break
        # a quiet step: nothing else from the keys to its last phrase
        extra = [w for w, echo in spoken() if not echo
                 and not any(says(w, p) for p in phrases)]
        if quiet and extra:
            failures.append("%-14r said more than %s: %s" % (keys, phrases, extra))
            continue
        for phrase, expected in times_heard.items():
            times = sum(" ".join(w.split()).count(phrase) for w, echo in spoken() if not echo)
            if times != expected:
                failures.append("%-14r said %r %d times, not %d"
                                % (keys, phrase[:30] + "...", times, expected))
        log("ok  %-14r %s" % (keys, " | ".join(w for w, echo in spoken() if not echo)))
    desktop.alive(game, name)
    # nothing from Qt's bridge or the game while a screen reader talks to it,
    # questions about dialogs that closed included
    if desktop.logged(name):
        failures.append("the game printed:\n" + desktop.logged(name))
    return failures


def test(desktop, binary):
    desktop.start_desktop()
    desktop.start_accessibility_bus()
    desktop.start_window_manager()
    desktop.start_speech()
    game = desktop.launch_game(binary, ORDERS)
    desktop.window("^Cantrello$")
    transcript = Transcript(desktop.start_orca())
    wait_for(lambda: desktop.alive(desktop.orca, "orca") and transcript.utterances(),
             LIMIT, "Orca to speak")
    log("Orca is up:", transcript.utterances()[0][0])
    failures = follow(desktop, game, "game", transcript, 0, TABLE)
    for language, table in IN_LANGUAGE.items():
        if failures:
            break
        game.terminate()
        game.wait(LIMIT)
        wait_for(lambda: not desktop.run(["xdotool", "search", "--name", "^Cantrello$"],
                                         check=False).stdout.split(),
                 LIMIT, "the game's window to go")
        log("the game in", language)
        started = len(transcript.utterances())
        name = "game-" + language
        game = desktop.spawn(name, [binary, *ORDERS],
                             env=dict(desktop.env, QT_QPA_PLATFORM="xcb", LANGUAGE=language))
        failures = ["%s: %s" % (language, f)
                    for f in follow(desktop, game, name, transcript, started, table)]
    assert not failures, "Orca did not say what it must:\n  " + "\n  ".join(failures)


if __name__ == "__main__":
    headless.main(test, "orca")
