#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the game's vector artwork into assets/: twelve horse frames, the
note stack and the program icon.

Run from anywhere: python3 tools/make_artwork.py [output root]
The output is plain SVG text and is committed; running this again must leave
git status clean (a test writes into a scratch root and compares).
"""
import sys
from pathlib import Path

ROOT = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent
ART = ROOT / "assets" / "art"
ICONS = ROOT / "assets" / "icons"

FIELD = "#008000"  # the field green, (0, 128, 0)
OUTLINE = "#140c06"
SKIN = "#f0c090"

# horse body, far-side legs, mane and tail, spots, rider's silks
HORSES = {
    1: dict(body="#8b4a1c", far="#6b3712", mane="#3b1f0e", spots=None, silks="#e020c0"),
    2: dict(body="#f4f1ea", far="#d6cfc2", mane="#7a4a20", spots="#8a5a2b", silks="#14237a"),
    3: dict(body="#1e1e1e", far="#0c0c0c", mane="#000000", spots=None, silks="#fff3a0"),
}

# Legs as hip/shoulder -> knee -> hoof. The whole horse is drawn inside the
# top-left 81 x 57 pixels, the part of a frame a lane shows.
GATHERED = {
    "far_hind": [(25, 35), (21, 44), (26, 52)],
    "far_front": [(47, 35), (53, 44), (57, 51)],
    "near_hind": [(22, 34), (28, 43), (32, 52)],
    "near_front": [(51, 34), (56, 43), (50, 51)],
}
STRETCHED = {
    "far_hind": [(25, 35), (18, 44), (11, 52)],
    "far_front": [(47, 35), (56, 44), (63, 53)],
    "near_hind": [(22, 34), (13, 42), (4, 47)],
    "near_front": [(51, 34), (61, 41), (70, 46)],
}


def leg(points, colour):
    (x0, y0), (x1, y1), (x2, y2) = points
    return (
        f'<path d="M{x0},{y0} L{x1},{y1} L{x2},{y2}" fill="none" stroke="{OUTLINE}" '
        f'stroke-width="4.6" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<path d="M{x0},{y0} L{x1},{y1} L{x2},{y2}" fill="none" stroke="{colour}" '
        f'stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>'
        f'<circle cx="{x2}" cy="{y2}" r="1.9" fill="{OUTLINE}"/>'
    )


def horse(number, stretched, variant):
    h = HORSES[number]
    legs = STRETCHED if stretched else GATHERED
    # frames 2 and 3 repeat 0 and 1 with the tail and mane caught a moment later
    lift = 3 if variant else 0
    if stretched:
        tail = f"M19,25 C12,23 7,{25 + lift} 2,{29 + lift} C7,{31 + lift} 13,30 19,29 Z"
    else:
        tail = f"M19,25 C12,27 8,{33 - lift} 5,{41 - lift} C10,{38 - lift} 14,33 20,29 Z"
    mane_tip = 6 - (1 if variant else 0)
    spots = ""
    if h["spots"]:
        spots = (
            f'<g clip-path="url(#body{number})" fill="{h["spots"]}">'
            '<ellipse cx="27" cy="25" rx="3.6" ry="2.6"/>'
            '<ellipse cx="41" cy="32" rx="4" ry="2.8"/>'
            '<ellipse cx="48" cy="24" rx="2.4" ry="2"/>'
            '<ellipse cx="21" cy="32" rx="2.2" ry="1.8"/>'
            '<ellipse cx="34" cy="36" rx="2" ry="1.4"/>'
            "</g>"
        )
    body = "M17,28 C17,20 26,19 36,19.5 C46,19 56,21 55,30 C55,37 46,38.5 36,38.5 C25,38.5 17,36 17,28 Z"
    neck = "M46,25 C51,18 55,12 61,8.5 L67,13.5 C63,19 60,26 56,34 Z"
    head = "M59.5,8 C63.5,4.5 70,7.5 78,14.5 C79.6,16.4 77.6,20 74.2,19 L62.5,15.5 Z"
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="106" height="61" viewBox="0 0 106 61">',
        f'<defs><clipPath id="body{number}"><path d="{body}"/></clipPath></defs>',
        f'<rect width="106" height="61" fill="{FIELD}"/>',
        leg(legs["far_hind"], h["far"]),
        leg(legs["far_front"], h["far"]),
        f'<path d="{tail}" fill="{h["mane"]}" stroke="{OUTLINE}" stroke-width="0.8"/>',
        f'<path d="{neck}" fill="{h["body"]}" stroke="{OUTLINE}" stroke-width="0.9"/>',
        f'<path d="{body}" fill="{h["body"]}" stroke="{OUTLINE}" stroke-width="0.9"/>',
        spots,
        f'<path d="{head}" fill="{h["body"]}" stroke="{OUTLINE}" stroke-width="0.9"/>',
        f'<path d="M61,8.5 L62,2.5 L65,7 Z" fill="{h["body"]}" stroke="{OUTLINE}" stroke-width="0.7"/>',
        f'<path d="M49,22 C53,15 57,10 62,{mane_tip} L62.5,10 C58.5,13.5 55,18.5 52,25 Z" fill="{h["mane"]}"/>',
        f'<circle cx="67.5" cy="10.8" r="1.1" fill="{OUTLINE}"/>',
        f'<circle cx="76.3" cy="16.2" r="0.7" fill="{OUTLINE}"/>',
        leg(legs["near_hind"], h["body"]),
        leg(legs["near_front"], h["body"]),
        # saddle cloth in the rider's colour
        f'<path d="M31,19.5 L43,19.5 L42,26 L32,26 Z" fill="{h["silks"]}" stroke="{OUTLINE}" stroke-width="0.7"/>',
        # the jockey, crouched forward: thigh and boot, silks, head and cap, arm and reins
        f'<path d="M37,17 L45,21.5 L42,28" fill="none" stroke="{OUTLINE}" stroke-width="4.2" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="M37,17 L45,21.5 L42,28" fill="none" stroke="#ffffff" stroke-width="2.8" stroke-linecap="round" stroke-linejoin="round"/>',
        f'<path d="M43.6,24.5 L42,28.5" stroke="#111111" stroke-width="3" stroke-linecap="round"/>',
        f'<path d="M33.5,18.5 C37,12 42,8.5 48.5,7.5 L50.5,12 C45,13.5 41,16.5 39,20.5 Z" fill="{h["silks"]}" stroke="{OUTLINE}" stroke-width="0.8"/>',
        f'<path d="M48,10 L56,14.5" stroke="{OUTLINE}" stroke-width="3.2" stroke-linecap="round"/>',
        f'<path d="M48,10 L56,14.5" stroke="{h["silks"]}" stroke-width="2" stroke-linecap="round"/>',
        f'<path d="M56,14.5 L73,15.5" stroke="{OUTLINE}" stroke-width="0.6"/>',
        f'<circle cx="51.5" cy="5.6" r="3.1" fill="{SKIN}" stroke="{OUTLINE}" stroke-width="0.7"/>',
        f'<path d="M48.3,5.4 C48.5,1.4 54.5,1.2 54.8,4.6 L57.2,5.2 L54.6,6 Z" fill="{h["silks"]}" stroke="{OUTLINE}" stroke-width="0.6"/>',
        "</svg>",
    ]
    return "\n".join(p for p in parts if p) + "\n"


# The "$10" on a note, drawn as strokes rather than set in a font: nothing
# loaded to draw it, and the same on every machine. Its straight strokes run
# along pixel centres, a pixel wide, so at 1x they cover whole pixels as a
# pixel font's would; the bends of the S and the nought's corners are real
# curves and the one's flag a slant, which a denser screen draws finer instead
# of repeating each 1x pixel. The label spans columns 5 to 17, centred on the
# note, and rows 1.5 to 7.5: the ends of the dollar's bar stop half a pixel
# short of the outline, a clear device pixel at 2x.
NOTE_LABEL = (
    # the dollar sign: an S, and the ends of its bar above and below it
    "M9,2.5 H6.5 C5.95,2.5 5.5,2.95 5.5,3.5 C5.5,4.05 5.95,4.5 6.5,4.5 H7.5 "
    "C8.05,4.5 8.5,4.95 8.5,5.5 C8.5,6.05 8.05,6.5 7.5,6.5 H5 "
    "M7.5,1.5 V2 M7.5,7 V7.5 "
    # one: stem, slanted flag and foot
    "M11.5,2 V7 M11.3,2.6 L10,3.9 M10,6.5 H13 "
    # nought, its corners rounded
    "M15.5,2.5 H16.5 A1,1 0 0 1 17.5,3.5 V5.5 A1,1 0 0 1 16.5,6.5 H15.5 "
    "A1,1 0 0 1 14.5,5.5 V3.5 A1,1 0 0 1 15.5,2.5 Z"
)


def notes(paper="none"):
    """The column of ten $10 notes; `paper` fills each note within its
    outline (white for a desktop that asks for higher contrast, where the
    label reads black on white rather than black on the green)."""
    out = [
        '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="103" viewBox="0 0 24 103">',
        f'<rect width="24" height="103" fill="{FIELD}"/>',
    ]
    for i in range(10):
        top = 3 + 10 * i
        # a 19 x 9 pixel note: the outline runs along the pixel centres
        out.append(
            f'<rect x="2.5" y="{top + 0.5}" width="18" height="8" fill="{paper}" stroke="#000000" stroke-width="1"/>'
        )
        out.append(
            f'<path transform="translate(0,{top})" d="{NOTE_LABEL}" fill="none" '
            f'stroke="#000000" stroke-width="1"/>'
        )
    out.append("</svg>")
    return "\n".join(out) + "\n"


# The icon on the 128-unit grid of the desktop's icon guidelines. The tile
# keeps a margin of 12 units (24 px at 256, 3 px at 32) on every side, as the
# icons beside it in a launcher do, and the horse keeps clear of the tile's
# frame. The horse's drawing spans x 1.7 to 79.7 and y 1.0 to 55.3.
ICON_GRID = 128
ICON_MARGIN = 12
ICON_FRAME = 4  # the tile's outline
ICON_PADDING = 6  # between the outline and the horse
HORSE_BOX = (1.7, 1.0, 79.7, 55.3)


def icon():
    """Horse 1 in full stride on a bright green tile."""
    inner = horse(1, True, 0).split("\n")
    # drop the outer svg element and the field, keep the drawing
    drawing = "\n".join(
        line for line in inner[1:-2] if not line.startswith("<rect width=\"106\"")
    )
    tile = ICON_GRID - 2 * ICON_MARGIN
    edge = ICON_MARGIN + ICON_FRAME / 2  # the outline's centre line
    room = tile - 2 * (ICON_FRAME + ICON_PADDING)
    left, top, right, bottom = HORSE_BOX
    scale = room / (right - left)
    dx = ICON_GRID / 2 - scale * (left + right) / 2
    dy = ICON_GRID / 2 - scale * (top + bottom) / 2
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON_GRID}" height="{ICON_GRID}" '
        f'viewBox="0 0 {ICON_GRID} {ICON_GRID}">\n'
        f'<rect x="{edge:g}" y="{edge:g}" width="{tile - ICON_FRAME:g}" height="{tile - ICON_FRAME:g}" '
        f'rx="10" fill="#22dd22" stroke="#0a6a0a" stroke-width="{ICON_FRAME}"/>\n'
        f'<g transform="translate({dx:.2f},{dy:.2f}) scale({scale:.4f})">\n{drawing}\n</g>\n</svg>\n'
    )


def main():
    ART.mkdir(parents=True, exist_ok=True)
    ICONS.mkdir(parents=True, exist_ok=True)
    for number in HORSES:
        for frame in range(4):
            svg = horse(number, stretched=frame % 2 == 1, variant=frame >= 2)
            (ART / f"horse{number}-{frame}.svg").write_text(svg)
    (ART / "notes.svg").write_text(notes())
    (ART / "notes-contrast.svg").write_text(notes("#ffffff"))
    (ICONS / "cantrello.svg").write_text(icon())


if __name__ == "__main__":
    main()
