// A menu item with a check mark, exposed to the game as a toolkit boolean.
#pragma once

#include "Controls.h"

#include <QAction>

namespace vb {

class MenuItem final : public QAction, public cantrello::MenuItem {
    Q_OBJECT
public:
    MenuItem(const QString& caption, QObject* parent) : QAction(caption, parent) {}
    cantrello::VbBool checked() const override { return cantrello::toVb(isChecked()); }
    void setChecked(bool checked) override { QAction::setChecked(checked); }
};

} // namespace vb
