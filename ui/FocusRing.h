// SPDX-License-Identifier: GPL-3.0-or-later
// The ring that shows which control has the keyboard's focus: a band of
// yellow and one of black, each two of the design's pixels thick, a pixel out
// from the control so that green lies between it and the control whatever the
// control's own colours. The style's own focus cues are a pixel wide, blue or
// dotted, and barely stand out from the green field; the ring does in every
// palette, and where it crosses the design's own yellow or black one of its
// bands still does.
//
// A control draws nothing outside itself, so whatever it stands on paints
// the ring round it (the field round Start and the place boxes, the panels
// round the bets and the figure), after its own drawing; the field, which
// fills the window, has its ring just inside its edge. As Qt's styles do, the
// ring shows once the keyboard has moved the focus in the window (Tab, or a
// shortcut), not after a click alone or at start.
#pragma once

#include "Layout.h"

#include <QObject>

class QAbstractButton;
class QPainter;
class QWidget;

namespace cantrello {

class FocusRing final : public QObject {
    Q_OBJECT
public:
    // Repaints the rings in `window` as the focus moves.
    FocusRing(QWidget* window, const layout::Scale& scale);

    // The ring round each child of `container` that shows it, and inside the
    // edge of `container` itself when it shows it.
    static void paint(QWidget* container, QPainter& painter, const layout::Scale& scale);

    // A dialog's button shows the ring just inside its own edge, over its
    // own drawing, on whatever it stands: the style's focus cue on it is a
    // pixel wide and hardly differs from its unfocused look. At the design's
    // width whatever the font: the style keeps the same few pixels between
    // a button's edge and its words at any font size.
    static void onButton(QAbstractButton* button);

private:
    // Whether `control` shows the ring now.
    static bool shown(const QWidget* control);
    void repaintRing(QWidget* control) const;

    QWidget* window_;
    layout::Scale scale_;
};

} // namespace cantrello
