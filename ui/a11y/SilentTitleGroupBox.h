// SPDX-License-Identifier: GPL-3.0-or-later
// A group box whose title is drawn, and said once as the group's name, but
// labels none of its controls for screen readers.
//
// Qt tells screen readers that every control in a group box with a title is
// labelled by that title, and Orca, taking a radio button's label for its
// group's name, then says the title again at every move between the
// buttons. So the title is not set; the box is named by it and draws it
// itself, exactly where the style draws a title it was given. Still so as of
// Qt 6.8 (QAccessibleWidget's label relations); it can go once a Qt release
// stops giving a titled group's controls that relation.
#pragma once

#include <QColor>
#include <QGroupBox>

namespace cantrello {

class SilentTitleGroupBox : public QGroupBox {
public:
    SilentTitleGroupBox(const QString& title, QWidget* parent);
    // the title on a chip of this colour; none when invalid
    void setTitleChip(const QColor& chip);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QColor titleChip_;
};

} // namespace cantrello
