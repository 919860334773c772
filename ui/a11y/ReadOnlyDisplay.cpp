// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReadOnlyDisplay.h"

#include "InterfaceFactory.h"
#include "TextInterface.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

namespace cantrello {

namespace {

// What screen readers see of a display: read-only text, offered as one run.
class DisplayInterface final : public TextInterface {
public:
    explicit DisplayInterface(ReadOnlyDisplay* display) : TextInterface(display) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        if (index == 0 && display()->hasSelectedText()) {
            *start = display()->selectionStart();
            *end = *start + int(display()->selectedText().size());
        }
    }
    int selectionCount() const override { return display()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { display()->deselect(); }
    void setSelection(int, int start, int end) override
    {
        display()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return display()->caretForScreenReaders(); }
    void setCursorPosition(int position) override { display()->moveCaretForScreenReader(position); }
    QString text(int start, int end) const override
    {
        return display()->text().mid(start, end - start);
    }
    int characterCount() const override { return int(display()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QString text = display()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics = display()->fontMetrics();
        const QRect area = display()->contentsRect();
        const int width = metrics.horizontalAdvance(text);
        const Qt::Alignment align =
            QStyle::visualAlignment(display()->layoutDirection(), display()->alignment());
        int x = area.left();
        if (align & Qt::AlignRight)
            x = area.right() - width;
        else if (align & Qt::AlignHCenter)
            x = area.center().x() - width / 2;
        const QRect r(x + metrics.horizontalAdvance(text.left(offset)),
                      area.center().y() - metrics.height() / 2,
                      metrics.horizontalAdvance(text.at(offset)), metrics.height());
        return r.translated(display()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return display()->cursorPositionAt(display()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    ReadOnlyDisplay* display() const { return static_cast<ReadOnlyDisplay*>(widget()); }
};

QAccessibleInterface* describe(ReadOnlyDisplay* display) { return new DisplayInterface(display); }

} // namespace

const QAccessible::InterfaceFactory displayInterfaces = interfaceFactory<ReadOnlyDisplay, describe>;

ReadOnlyDisplay::ReadOnlyDisplay(QWidget* parent) : QLineEdit(parent)
{
    // what it shows is the game's to say: a figure the player could
    // overwrite would show a bankroll or a place that is not so
    setReadOnly(true);
    // a new text puts the caret after it; the player has not moved it there
    connect(this, &QLineEdit::textChanged, this, [this] { caretMoved_ = false; });
}

int ReadOnlyDisplay::caretForScreenReaders() const { return caretMoved_ ? cursorPosition() : 0; }

void ReadOnlyDisplay::moveCaretForScreenReader(int position)
{
    setCursorPosition(position);
    caretMoved_ = true;
}

void ReadOnlyDisplay::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    // a key the line edit took is one that moves or keeps its caret
    caretMoved_ = caretMoved_ || event->isAccepted();
}

void ReadOnlyDisplay::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    caretMoved_ = true;
}

void ReadOnlyDisplay::focusInEvent(QFocusEvent* event)
{
    // the reasons on which QLineEdit selects all; any other selects nothing
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason) {
        QLineEdit::focusInEvent(event);
        return;
    }
    QFocusEvent unselecting(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&unselecting);
}

void ReadOnlyDisplay::initStyleOption(QStyleOptionFrame* option) const
{
    QLineEdit::initStyleOption(option);
    // drawn as without the focus: a framed box would otherwise light its
    // frame, a second cue inside the ring
    option->state &= ~QStyle::State_HasFocus;
}

} // namespace cantrello
