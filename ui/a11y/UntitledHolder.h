// SPDX-License-Identifier: GPL-3.0-or-later
// A holder, covering a titled group box, for controls that the title must
// not name to screen readers. It draws nothing and takes no focus.
//
// Qt tells screen readers that each control held directly by a group box
// with a title is labelled by that box. Orca takes that label of a radio
// button for the name of its group, and, as Qt reports no group membership
// with which it could tell that the group did not change, says it again on
// every move between the buttons: "Bets panel. Bets." on entering the bets,
// "Bets." on every arrow. The box itself is still said as it is entered.
// Still needed as of Qt 6.8, which labels a group box's controls the same
// way; check again on each newer Qt.
//
// The holder is nameless to screen readers: Qt would name it after the box's
// title too, and Orca passes over a box whose one child bears its name, so
// the box was no longer said at all.
#pragma once

#include <QAccessible>
#include <QWidget>

namespace cantrello {

class UntitledHolder final : public QWidget {
    Q_OBJECT
public:
    // covering `box` whole, so that its controls keep their coordinates
    explicit UntitledHolder(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Installed by adaptForScreenReaders.
extern const QAccessible::InterfaceFactory holderInterfaces;

} // namespace cantrello
