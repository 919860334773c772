// Option buttons that are direct children of one window form one group, as
// Qt's auto-exclusive radio buttons do among siblings.
#pragma once

#include "Controls.h"

#include <QRadioButton>

namespace vb {

class OptionButton final : public QRadioButton, public cantrello::OptionButton {
    Q_OBJECT
public:
    OptionButton(QWidget* parent, double left, double top, double width, double height);
    cantrello::VbBool value() const override { return cantrello::toVb(isChecked()); }
    void setValue(bool selected) override { setChecked(selected); }
};

} // namespace vb
