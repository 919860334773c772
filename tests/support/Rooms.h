// SPDX-License-Identifier: GPL-3.0-or-later
// The room each kind of control gives its words, as its style lays them out:
// what the fit tests measure a caption against, and where the look tests
// find a text's pixels.
#pragma once

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

namespace harness {

// within the button's frame and padding, as its style lays out the label
inline QRect captionRoom(const QPushButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    if (button->autoDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

// The room a line edit gives its text: the style's contents, less the text
// margins and the 2 pixels QLineEdit keeps clear on each side.
inline QRect textRoom(const QLineEdit* edit)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    return contents.marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);
}

// A group box's title, where its style puts it; a box that draws its title
// itself carries it as its accessible name.
inline QString titleOf(const QGroupBox* box)
{
    return box->title().isEmpty() ? box->accessibleName() : box->title();
}

// where the title is written, and `frame`, if given, the box's frame
inline QRect titleRoom(const QGroupBox* box, QRect* frame = nullptr)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = titleOf(box);
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.lineWidth = 1;
    const QStyle* style = box->style();
    if (frame)
        *frame = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
    return style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

} // namespace harness
