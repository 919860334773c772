// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReviewableText.h"

#include "InterfaceFactory.h"
#include "TextInterface.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace cantrello {

namespace {

// Offsets count the characters of the plain text, a line break as one, as
// the document's positions do; every offset asked is brought inside the text
// before a cursor goes there.
class ReviewableTextInterface final : public TextInterface {
public:
    explicit ReviewableTextInterface(QTextEdit* edit) : TextInterface(edit) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.multiLine = true;
        s.selectableText = true;
        if (edit()->isReadOnly())
            s.readOnly = true;
        else
            s.editable = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override
    {
        *start = *end = 0;
        const QTextCursor cursor = edit()->textCursor();
        if (index == 0 && cursor.hasSelection()) {
            *start = cursor.selectionStart();
            *end = cursor.selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(inside(start));
        cursor.setPosition(inside(end), QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override
    {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(inside(position));
        edit()->setTextCursor(cursor);
    }
    QString text(int start, int end) const override
    {
        start = inside(start);
        end = inside(end);
        return end > start ? edit()->toPlainText().mid(start, end - start) : QString();
    }
    int characterCount() const override { return edit()->document()->characterCount() - 1; }

    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return {};
        QTextCursor cursor(edit()->document());
        cursor.setPosition(offset);
        const QRect here = edit()->cursorRect(cursor);
        cursor.setPosition(offset + 1);
        const QRect next = edit()->cursorRect(cursor);
        // the next character's place, where it follows on the same line
        const int width = next.top() == here.top() && next.left() > here.left()
                              ? next.left() - here.left()
                              : edit()->fontMetrics().averageCharWidth();
        return QRect(edit()->viewport()->mapToGlobal(here.topLeft()), QSize(width, here.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint local = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(local))
            return -1;
        return edit()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int start, int) override
    {
        QTextCursor cursor(edit()->document());
        cursor.setPosition(inside(start));
        const QRect place = edit()->cursorRect(cursor);
        if (!edit()->viewport()->rect().contains(place))
            edit()->verticalScrollBar()->setValue(edit()->verticalScrollBar()->value() +
                                                  place.top());
    }
    QString attributes(int, int* start, int* end) const override
    {
        // one run, without attributes: readers that build a line from the
        // runs at its offsets then have the whole of it
        *start = 0;
        *end = characterCount();
        return {};
    }

    // Every unit is worked out here: Qt's fallback answers to these three
    // loop for ever on some texts as of Qt 6.4 (the word at the rules'
    // opening line break, for one).
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                             int* end) const override
    {
        const int first = span(offset, unit).first;
        if (first <= 0)
            return read({-1, -1}, start, end);
        return read(span(first - 1, unit), start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                         int* end) const override
    {
        return read(span(offset, unit), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType unit, int* start,
                            int* end) const override
    {
        const int last = span(offset, unit).second;
        if (last < 0 || last >= characterCount())
            return read({-1, -1}, start, end);
        return read(span(last, unit), start, end);
    }

private:
    QTextEdit* edit() const { return static_cast<QTextEdit*>(widget()); }

    // -1 stands for the end, as in Qt's own text interfaces
    int inside(int offset) const
    {
        const int count = characterCount();
        return offset == -1 ? count : std::clamp(offset, 0, count);
    }

    // The line, as the text is laid out on screen, that holds `offset`, from
    // its first character to the one after its line break: lines read one
    // after another read the whole text. A paragraph not laid out yet is one
    // line.
    std::pair<int, int> lineAt(int offset) const
    {
        offset = inside(offset);
        const QTextBlock block = edit()->document()->findBlock(offset);
        const int blockStart = block.position();
        const int blockEnd = blockStart + block.length() - 1; // before its break
        std::pair<int, int> line{blockStart, blockEnd};
        const QTextLayout* layout = block.layout();
        if (layout && layout->lineCount() > 0) {
            const QTextLine laidOut = layout->lineForTextPosition(offset - blockStart);
            if (laidOut.isValid()) {
                const int start = blockStart + laidOut.textStart();
                const int end = std::min(start + laidOut.textLength(), blockEnd);
                if (start <= offset && offset <= end)
                    line = {start, end};
            }
        }
        if (line.second == blockEnd && block.next().isValid())
            ++line.second;
        return line;
    }

    // The character, word, sentence, paragraph or line holding `offset`, or
    // the whole text; {-1, -1} when there is none. Lines and paragraphs take
    // their line break along; at the end, the caret is on the last line, and
    // past the last character.
    std::pair<int, int> span(int offset, QAccessible::TextBoundaryType unit) const
    {
        const int count = characterCount();
        offset = inside(offset);
        switch (unit) {
        case QAccessible::LineBoundary:
            return lineAt(offset);
        case QAccessible::ParagraphBoundary: {
            const QString whole = edit()->toPlainText();
            const int breakAfter = int(whole.indexOf(QLatin1Char('\n'), offset));
            return {offset == 0 ? 0 : int(whole.lastIndexOf(QLatin1Char('\n'), offset - 1)) + 1,
                    breakAfter < 0 ? count : breakAfter + 1};
        }
        case QAccessible::NoBoundary:
            return {0, count};
        case QAccessible::CharBoundary:
            if (offset == count)
                return {count, count};
            return between(QTextBoundaryFinder::Grapheme, offset);
        case QAccessible::WordBoundary:
            if (count == 0)
                return {-1, -1};
            return between(QTextBoundaryFinder::Word, std::min(offset, count - 1));
        case QAccessible::SentenceBoundary:
            if (count == 0)
                return {-1, -1};
            return sentenceAt(std::min(offset, count - 1));
        }
        return {-1, -1};
    }

    // The sentence holding `offset`, as QTextBoundaryFinder finds it, but
    // for blank lines: it makes a sentence of each, and a screen reader
    // reading sentence after sentence stopped at one now and then (Orca's
    // Say All). Line breaks and spaces alone belong to the sentence after
    // them, or, at the end of the text, to the one before them; a text of
    // nothing else is one sentence.
    std::pair<int, int> sentenceAt(int offset) const
    {
        const QString whole = edit()->toPlainText();
        const auto space = [](QChar c) { return c.isSpace(); };
        // past the last character that is neither a line break nor a space
        const int wordsEnd =
            int(std::find_if_not(whole.rbegin(), whole.rend(), space).base() - whole.begin());
        QTextBoundaryFinder finder(QTextBoundaryFinder::Sentence, whole);
        int start = 0;
        int from = 0; // the boundary before, kept or not
        for (int to = int(finder.toNextBoundary()); 0 < to && to < wordsEnd;
             from = to, to = int(finder.toNextBoundary())) {
            if (std::all_of(whole.begin() + from, whole.begin() + to, space))
                continue; // blank: it goes with the sentence after it
            if (to > offset)
                return {start, to};
            start = to;
        }
        return {start, int(whole.size())};
    }

    // From the boundary of `type` at or before `offset` to the next one.
    std::pair<int, int> between(QTextBoundaryFinder::BoundaryType type, int offset) const
    {
        QTextBoundaryFinder finder(type, edit()->toPlainText());
        finder.setPosition(offset);
        const int start =
            finder.isAtBoundary() ? offset : std::max(0, int(finder.toPreviousBoundary()));
        finder.setPosition(start);
        const int end = int(finder.toNextBoundary());
        return {start, end < 0 ? characterCount() : end};
    }

    QString read(std::pair<int, int> piece, int* start, int* end) const
    {
        *start = piece.first;
        *end = piece.second;
        return piece.first < 0 ? QString() : text(piece.first, piece.second);
    }
};

QAccessibleInterface* describe(ReviewableText* text) { return new ReviewableTextInterface(text); }

} // namespace

const QAccessible::InterfaceFactory reviewableTextInterfaces =
    interfaceFactory<ReviewableText, describe>;

} // namespace cantrello
