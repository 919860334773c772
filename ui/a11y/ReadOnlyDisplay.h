// SPDX-License-Identifier: GPL-3.0-or-later
// A figure the game shows and the player only reads: a place box or the
// bankroll. It looks and takes the focus like a borderless text box, but
// takes no typing, and screen readers read its text whole.
//
// Its accessible interface stands in for Qt's own line-edit interface, which
// answers every question about text attributes with an empty run at the
// offset asked; screen readers that build the line they speak from those runs
// (Orca 43 does) then drop its last character, and "$200" is heard as "$20".
// Still needed as of Qt 6.8, which answers so too; check again on each newer
// Qt. Orca 48 no longer builds the line that way, but other readers may.
//
// Reached with Tab, a QLineEdit selects all its text, and leaving it clears
// that selection; screen readers then say "selected" as the player arrives,
// after the name and value, and "unselected" as the player leaves. A display
// takes the focus as from a click instead, selecting nothing, as long as
// QLineEdit selects on Tab (it still does as of Qt 6.8). It shows no caret
// and no focus indication of its own: the window's focus ring, round it,
// shows where the focus is.
//
// A new text puts a line edit's caret after its last character, and a screen
// reader's review of the screen begins at the caret: on nothing. Screen
// readers are told of a caret before the first character instead, until the
// player moves it. The widget's own caret stays where Qt puts it, since a
// line edit scrolls a text that nearly fills it by where its caret is.
#pragma once

#include <QAccessible>
#include <QLineEdit>

namespace cantrello {

class ReadOnlyDisplay final : public QLineEdit {
    Q_OBJECT
public:
    explicit ReadOnlyDisplay(QWidget* parent);

    // the caret as screen readers are told of it, and moved by them
    int caretForScreenReaders() const;
    void moveCaretForScreenReader(int position);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void initStyleOption(QStyleOptionFrame* option) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool caretMoved_ = false; // by the player, since the text last changed
};

// Installed by adaptForScreenReaders.
extern const QAccessible::InterfaceFactory displayInterfaces;

} // namespace cantrello
