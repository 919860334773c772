// A one-line text box placed in twips. The game only writes to it; what the
// player types stays in the box.
#pragma once

#include "Controls.h"

#include <QLineEdit>

namespace vb {

class TextBox final : public QLineEdit, public cantrello::TextBox {
    Q_OBJECT
public:
    TextBox(QWidget* parent, double left, double top, double width, double height);
    void setText(const std::string& text) override;
    void setVisible(bool visible) override { QLineEdit::setVisible(visible); }
};

} // namespace vb
