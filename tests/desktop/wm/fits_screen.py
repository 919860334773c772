# SPDX-License-Identifier: GPL-3.0-or-later
"""The whole window on the screen, however large the desktop's font: under a
real window manager (openbox) on virtual X screens of the smallest sizes the
game is played on, the window with its frame lies within the work area, so
every control is in reach; grown where the font asks for it, the design's own
size on the design's desktop, and no warning from Qt about the fonts or the
painting it was given.

Each row is a desktop of its own: the screen's size, Xft.dpi on the root
window (as a desktop's settings daemon puts it there) and the general font in
qt6ct's configuration, the platform theme that hands it to Qt.

Usage: /usr/bin/python3 fits_screen.py PATH-TO-GAME ARTEFACT-FOLDER
"""

import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import headless  # noqa: E402
from headless import log, wait_for  # noqa: E402

LIMIT = 120.0
DESIGN_WIDTH = 609  # the window's client area at the design's size
# name, screen, Xft.dpi, the general font's points, how wide the client is
# ("design": exactly the design's, and as high as on the design's desktop, so
# with the menu bar in its font; "grown": wider than it)
ROWS = [
    ("design", "1024x768", 96, 9, "design"),
    ("28pt-on-1366x768", "1366x768", 96, 28, "grown"),
    ("xft-dpi-192-on-1024x768", "1024x768", 192, 9, "grown"),
    ("200pt-on-1024x768", "1024x768", 96, 200, "grown"),
    ("half-a-point-on-1024x768", "1024x768", 96, 0.5, "smaller"),
    # dots per inch no screen has: the design's desktop, Qt's menus included
    ("xft-dpi-10000-on-1024x768", "1024x768", 10000, 9, "design"),
    ("xft-dpi-1-on-1024x768", "1024x768", 1, 9, "design"),
]
# what a font of no size or a window beyond any screen makes Qt say
WARNINGS = re.compile(r"QFont::setPointSize|QPainter|QWidget::setGeometry|QWidget::resize")


def numbers(text):
    return [int(n) for n in re.findall(r"-?\d+", text)]


def frame_of(desktop, window):
    """The window's frame on the screen, as (left, top, right, bottom), once
    openbox has framed it."""
    def extents():
        answer = desktop.run(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], check=False).stdout
        found = numbers(answer.partition("=")[2])
        return found if len(found) == 4 else None

    left, right, top, bottom = wait_for(extents, LIMIT, "openbox to frame the window", 0.1)
    info = desktop.run(["xwininfo", "-id", window]).stdout
    x = numbers(re.search(r"Absolute upper-left X:\s*-?\d+", info).group(0))[0]
    y = numbers(re.search(r"Absolute upper-left Y:\s*-?\d+", info).group(0))[0]
    width = numbers(re.search(r"Width:\s*\d+", info).group(0))[0]
    height = numbers(re.search(r"Height:\s*\d+", info).group(0))[0]
    return (x - left, y - top, x + width + right, y + height + bottom), (width, height)


def check_row(desktop, binary, name, screen, dpi, points, width_is, design_client):
    """Checks one row; returns the client area's size."""
    desktop.start_desktop(screen)

    def set_dpi():
        desktop.run(["xprop", "-root", "-format", "RESOURCE_MANAGER", "8s", "-set",
                     "RESOURCE_MANAGER", "Xft.dpi:\t%d\n" % dpi])

    # openbox draws its title bars at whatever Xft.dpi it finds as it starts,
    # 10000 included, off any screen: a setting no screen can mean is given
    # after it started, for the game alone
    broken = width_is == "design" and dpi != 96
    if not broken:
        set_dpi()
    config = os.path.join(desktop.env["XDG_CONFIG_HOME"], "qt6ct")
    os.makedirs(config, exist_ok=True)
    with open(os.path.join(config, "qt6ct.conf"), "w") as f:
        f.write("[Appearance]\nstyle=Fusion\n[Fonts]\n"
                'general="DejaVu Sans,%s,-1,5,50,0,0,0,0,0"\n'
                'fixed="DejaVu Sans Mono,%s,-1,5,50,0,0,0,0,0"\n' % (points, points))
    desktop.start_window_manager()
    if broken:
        set_dpi()
    game = desktop.launch_game(binary, env_extra={"QT_QPA_PLATFORMTHEME": "qt6ct"})
    window = desktop.window("^Cantrello$")
    (left, top, right, bottom), client = frame_of(desktop, window)
    client_width = client[0]
    area = numbers(desktop.run(["xprop", "-root", "_NET_WORKAREA"]).stdout.partition("=")[2])
    area_left, area_top, area_width, area_height = area[:4]
    desktop.screenshot("fits-screen-" + name)
    log(name, "frame", (left, top, right, bottom), "work area", area[:4],
        "client width", client_width)
    assert area_left <= left and area_top <= top, "%s: the window's frame starts off the " \
        "work area: %s" % (name, (left, top))
    assert right <= area_left + area_width and bottom <= area_top + area_height, \
        "%s: the window's frame ends off the work area %s: %s" % (name, area[:4], (right, bottom))
    if width_is == "design":
        assert client_width == DESIGN_WIDTH, "%s: %d pixels wide" % (name, client_width)
        assert design_client in (None, client), "%s: %s, not %s as on the design's desktop" \
            % (name, client, design_client)
    elif width_is == "grown":
        assert client_width > DESIGN_WIDTH, "%s: not grown, %d wide" % (name, client_width)
    else:
        assert client_width < DESIGN_WIDTH, "%s: not smaller, %d wide" % (name, client_width)
    desktop.alive(game, "the game")
    warned = WARNINGS.findall(desktop.logged("game"))
    assert not warned, "%s: Qt warned:\n%s" % (name, desktop.logged("game"))
    return client


def fits(_, binary):
    artefacts = sys.argv[2] if len(sys.argv) > 2 else None
    design_client = None  # the first row's: the design's desktop
    for name, screen, dpi, points, width_is in ROWS:
        log("row", name)
        desktop = headless.Desktop("fits-" + name, artefacts)
        try:
            client = check_row(desktop, binary, name, screen, dpi, points, width_is,
                               design_client)
            design_client = design_client or client
        except BaseException:
            log("game's output:\n" + desktop.logged("game"))
            raise
        finally:
            desktop.close()


if __name__ == "__main__":
    headless.main(fits, "fits-screen")
