// SPDX-License-Identifier: GPL-3.0-or-later
// A box of plain text the player may type in, which a screen reader can
// review at any offset and by any unit, whatever has been typed.
//
// Its accessible interface stands in for Qt's own text-edit interface, which
// moves a text cursor to every offset a screen reader names without checking
// it: asked for the text before offset 0, or at the end's offset after the
// text has changed, it prints "QTextCursor::setPosition: Position '-1' out of
// range" and the like on the game's standard error. Its lines also leave out
// their line break, so an empty line reads as nothing at all, and a reader
// going line by line from the top stops at the rules' first line, which is
// empty. Still so as of Qt 6.8; check again on each newer Qt, and retire this
// once Qt's own interface answers every offset quietly.
#pragma once

#include <QAccessible>
#include <QTextEdit>

namespace cantrello {

class ReviewableText final : public QTextEdit {
    Q_OBJECT
public:
    explicit ReviewableText(QWidget* parent) : QTextEdit(parent) {}
};

// Installed by adaptForScreenReaders.
extern const QAccessible::InterfaceFactory reviewableTextInterfaces;

} // namespace cantrello
