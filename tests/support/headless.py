# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for tests that drive the real game: a virtual X server on
a display number it picks itself, a D-Bus session bus of its own, optionally
the accessibility bus with its registry and a window manager, and the game
itself. No sound server is reachable from it, so the game is silent.

Everything is started here and ended here, by process id, in reverse order.
Waits are for conditions, each with a generous limit; nothing depends on how
fast the machine is.
"""

import ctypes
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import tty

# Limits for waiting on things to happen; generous, because a loaded CI
# machine may be slow, and a wait ends as soon as its condition holds.
START_LIMIT = 60.0
# Orca runs once per user: how long a screen-reader test waits for another
# run's to end (ctest gives the whole test 900 s)
ORCA_TURN_LIMIT = 600.0


def log(*words):
    print(*words, flush=True)


def wait_for(condition, limit, what, interval=0.05):
    """Polls `condition` until it returns something true, which is returned;
    fails the test with `what` after `limit` seconds."""
    deadline = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out after %.0f s waiting for %s" % (limit, what))
        time.sleep(interval)


def _end_with_parent():
    # if this script is killed (a test runner's time-out), what it started
    # goes with it instead of lingering on the machine
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


PR_SET_PDEATHSIG = 1


class Desktop:
    def __init__(self, name, artefacts=None):
        self.scratch = tempfile.mkdtemp(prefix="cantrello-%s-" % name)
        self.artefacts = artefacts
        self.processes = []  # (name, Popen), in start order
        # the desktop's environment, as start_desktop gets it
        self.env = {}

    # -- processes ---------------------------------------------------------

    def spawn(self, name, argv, **kwargs):
        out = open(os.path.join(self.scratch, name + ".log"), "wb")
        kwargs.setdefault("stdout", out)
        kwargs.setdefault("stderr", subprocess.STDOUT)
        kwargs.setdefault("stdin", subprocess.DEVNULL)
        process = subprocess.Popen(argv, env=kwargs.pop("env", self.env),
                                   start_new_session=True, preexec_fn=_end_with_parent, **kwargs)
        out.close()
        self.processes.append((name, process))
        return process

    def logged(self, name):
        try:
            with open(os.path.join(self.scratch, name + ".log"), "rb") as f:
                return f.read().decode("utf-8", "replace")
        except OSError:
            return ""

    def alive(self, process, name):
        if process.poll() is not None:
            raise AssertionError("%s exited with status %s:\n%s"
                                 % (name, process.returncode, self.logged(name)))
        return True

    def close(self):
        for name, process in reversed(self.processes):
            if process.poll() is None:
                try:
                    # the process group we made for it: its own children too
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    process.wait(10)
                except subprocess.TimeoutExpired:
                    try:
                        os.killpg(process.pid, signal.SIGKILL)
                    except ProcessLookupError:
                        pass
                    process.wait()
        self.processes.clear()
        if getattr(self, "orca_log_terminal", None) is not None:
            os.close(self.orca_log_terminal)  # ends the copying thread
            self.orca_log_terminal = None
        if os.environ.get("CANTRELLO_KEEP_SCRATCH"):
            log("scratch kept in", self.scratch)
        else:
            shutil.rmtree(self.scratch, ignore_errors=True)

    # -- the services ------------------------------------------------------

    def start_desktop(self, screen=None):
        """The project's one private desktop (tests/support/desktop/private_desktop,
        which the C++ tests use as a class): a virtual X server on a display
        number it picks itself (-displayfd), so two runs never fight over
        one, and a D-Bus session bus of its own, under one isolation policy:
        nothing of the caller's session leaks in, home, configuration, cache
        and runtime folders are private, and no sound server is reachable,
        so the game is silent. Its environment becomes this desktop's.
        `screen`, "WIDTHxHEIGHT", sizes its one screen (1024x768 unless
        given)."""
        program = os.environ.get("CANTRELLO_PRIVATE_DESKTOP")
        if not program:
            raise AssertionError("CANTRELLO_PRIVATE_DESKTOP names no private_desktop "
                                 "program (ctest sets it)")
        # its standard input stays open while it should run; it writes the
        # environment, a NAME=VALUE a line, then "ready"
        size = ["--screen", screen] if screen else []
        desktop = self.spawn("private-desktop", [program, "--session-bus", *size],
                             env=dict(os.environ),
                             stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        env = {}
        deadline = time.monotonic() + START_LIMIT
        pending = b""
        while True:
            self.alive(desktop, "private-desktop")
            if time.monotonic() > deadline:
                raise AssertionError("private_desktop was not ready in %.0f s:\n%s"
                                     % (START_LIMIT, self.logged("private-desktop")))
            if not select.select([desktop.stdout], [], [], 0.2)[0]:
                continue
            chunk = os.read(desktop.stdout.fileno(), 4096)
            if not chunk:
                continue
            pending += chunk
            *lines, pending = pending.split(b"\n")
            for line in (l.decode() for l in lines):
                if line == "ready":
                    self.env = env
                    log("X server on display", env["DISPLAY"])
                    log("session bus at", env["DBUS_SESSION_BUS_ADDRESS"])
                    return
                name, _, value = line.partition("=")
                env[name] = value

    def start_accessibility_bus(self):
        """The accessibility bus as Debian ships it, and its registry. The
        game finds the bus as it does in a desktop session: through
        org.a11y.Bus on the session bus (and the X root window's AT_SPI_BUS
        property, which the launcher sets). Its address is kept in
        `a11y_bus` for clients.

        AT_SPI_BUS_ADDRESS stays out of the game's environment: Qt 6.4 takes
        the bus from it while its bridge is being built, announces
        "enabled" before the bridge listens and looks no further, so the
        application never registers and no client ever sees it."""
        launcher = self.spawn("at-spi-bus-launcher",
                              ["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])

        def address():
            self.alive(launcher, "at-spi-bus-launcher")
            answer = subprocess.run(
                ["dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                 "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                env=self.env, capture_output=True, text=True, timeout=30)
            return answer.stdout.strip() if answer.returncode == 0 else None

        self.a11y_bus = wait_for(address, START_LIMIT, "the accessibility bus", 0.2)
        log("accessibility bus at", self.a11y_bus)
        registry = self.spawn("at-spi2-registryd", ["/usr/libexec/at-spi2-registryd"])

        def registered():
            self.alive(registry, "at-spi2-registryd")
            answer = subprocess.run(
                ["dbus-send", "--bus=" + self.a11y_bus, "--print-reply=literal",
                 "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                 "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.atspi.Registry"],
                env=self.env, capture_output=True, text=True, timeout=30)
            return answer.returncode == 0 and "true" in answer.stdout

        wait_for(registered, START_LIMIT, "the accessibility registry", 0.2)

    def start_window_manager(self):
        wm = self.spawn("openbox", ["openbox", "--sm-disable"])

        def managing():
            self.alive(wm, "openbox")
            answer = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
            return "window id" in answer.stdout

        wait_for(managing, START_LIMIT, "openbox to manage the screen", 0.1)
        log("openbox manages the screen")

    def launch_game(self, binary, arguments=(), env_extra=None):
        """The game on the X server, with `env_extra` added to the desktop's
        environment. It joins the accessibility bus by itself, whether or not
        a screen reader runs yet."""
        env = dict(self.env)
        env.update(env_extra or {})
        env["QT_QPA_PLATFORM"] = "xcb"
        self.game = self.spawn("game", [binary, *arguments], env=env)
        return self.game

    def start_speech(self):
        """speech-dispatcher on a socket of this desktop, speaking through
        its dummy output module into libao's null driver: it takes speech
        as it would on a desktop and sounds nothing."""
        config = os.path.join(self.scratch, "speechd")
        os.mkdir(config)
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('LogLevel 3\nLogDir "%s"\nAudioOutputMethod "libao"\n'
                    'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' % self.scratch)
        with open(os.path.join(self.env["HOME"], ".libao"), "w") as f:
            f.write("default_driver=null\n")
        socket = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "speechd.sock")
        os.makedirs(os.path.dirname(socket))
        # every client finds it there; none starts a server of its own
        self.env["SPEECHD_ADDRESS"] = "unix_socket:" + socket
        server = self.spawn("speech-dispatcher",
                            ["speech-dispatcher", "--run-single", "--timeout", "0",
                             "--config-dir", config, "--communication-method", "unix_socket",
                             "--socket-path", socket])
        wait_for(lambda: self.alive(server, "speech-dispatcher") and os.path.exists(socket),
                 START_LIMIT, "speech-dispatcher's socket", 0.1)
        log("speech-dispatcher on", socket)

    def start_orca(self):
        """Orca with the settings of a fresh user, writing everything it does,
        and every word it speaks, to its debug log; returns the path of a
        copy of the log that grows as Orca writes.

        Orca writes its log through an ordinary buffered file, which reaches
        the disk in blocks, long after the words; a log opened on a terminal
        is written line by line. So Orca gets a pseudo-terminal for its log,
        and a thread here copies each line to the file as it comes."""
        def alone():
            # Orca refuses to start while any other Orca of this user runs,
            # another run's of the suite included, or a Debian root's, whose
            # processes this side sees
            return subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                  capture_output=True).returncode != 0

        prefs = os.path.join(self.scratch, "orca-prefs")
        os.mkdir(prefs)
        transcript = os.path.join(self.scratch, "orca-debug.out")
        master, self.orca_log_terminal = os.openpty()
        tty.setraw(self.orca_log_terminal)  # the bytes as written, nothing added

        def copy():
            with open(transcript, "ab", buffering=0) as out:
                while True:
                    try:
                        chunk = os.read(master, 65536)
                    except OSError:  # Orca and this side have closed it
                        break
                    if not chunk:
                        break
                    out.write(chunk)
            os.close(master)

        threading.Thread(target=copy, daemon=True).start()

        def launched():
            # up once it speaks; out if it ended, refused or broken
            if self.orca.poll() is not None:
                return True
            try:
                with open(transcript, "rb") as f:
                    return b"SPEECH OUTPUT" in f.read()
            except OSError:
                return False

        # Another run's Orca is waited for, as long as a whole screen-reader
        # test of its may take; one that started between the look and this
        # Orca's own is waited for again.
        while True:
            wait_for(alone, ORCA_TURN_LIMIT, "another Orca of this user to end", 0.5)
            self.orca = self.spawn("orca", ["orca", "--user-prefs", prefs, "--debug-file",
                                            os.ttyname(self.orca_log_terminal)])
            wait_for(launched, ORCA_TURN_LIMIT, "Orca to start or end")
            if self.orca.poll() is None or "Another screen reader" not in self.logged("orca"):
                return transcript
            log("another Orca of this user started first: waiting for it to end")
            self.processes.remove(("orca", self.orca))

    # -- tools -------------------------------------------------------------

    def run(self, argv, check=True):
        answer = subprocess.run(argv, env=self.env, capture_output=True, text=True, timeout=120)
        if check and answer.returncode != 0:
            raise AssertionError("%s failed (%d): %s%s" % (" ".join(argv), answer.returncode,
                                                           answer.stdout, answer.stderr))
        return answer

    def window(self, title):
        """The one X window whose title matches the regular expression."""
        def found():
            answer = self.run(["xdotool", "search", "--onlyvisible", "--name", title], check=False)
            return answer.stdout.split()
        ids = wait_for(found, START_LIMIT, "a window titled %s" % title, 0.1)
        assert len(ids) == 1, "%d windows titled %s: %s" % (len(ids), title, ids)
        return ids[0]

    def activate(self, window):
        self.run(["xdotool", "windowactivate", "--sync", window])

    def keys(self, keys, delay_ms=12):
        """Types the keys ("F1", "alt+g") with no modifier but those named:
        the xkeys program beside private_desktop (xkeys.cpp says why not
        xdotool)."""
        program = os.path.join(os.path.dirname(os.environ["CANTRELLO_PRIVATE_DESKTOP"]), "xkeys")
        return self.run([program, "--delay", str(delay_ms)] + list(keys))

    def screenshot(self, name):
        if not self.artefacts:
            return
        os.makedirs(self.artefacts, exist_ok=True)
        path = os.path.join(self.artefacts, name + ".png")
        answer = self.run(["import", "-window", "root", path], check=False)
        if answer.returncode == 0:
            log("screenshot", path)
        else:
            log("no screenshot:", answer.stderr.strip())


def main(test, name):
    """Runs `test(desktop, binary)`; a failed assertion or error exits 1."""
    if len(sys.argv) < 2:
        sys.exit("usage: %s PATH-TO-GAME [ARTEFACT-FOLDER]" % sys.argv[0])
    binary = os.path.abspath(sys.argv[1])
    artefacts = sys.argv[2] if len(sys.argv) > 2 else None
    # a polite stop (Ctrl-C, SIGTERM) still ends everything started here
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped by SIGTERM"))
    desktop = Desktop(name, artefacts)
    try:
        test(desktop, binary)
    except BaseException:
        log("game's output:\n" + desktop.logged("game"))
        raise
    finally:
        desktop.close()
    log("PASS")
