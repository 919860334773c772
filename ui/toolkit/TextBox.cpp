/*
 * Places a QLineEdit in twips and converts the game's strings before showing them.
 */
#include "TextBox.h"

#include "Twips.h"

namespace vb {

TextBox::TextBox(QWidget* parent, double left, double top, double width, double height)
    : QLineEdit(parent)
{
    place(this, left, top, width, height);
}

void TextBox::setText(const std::string& s) { QLineEdit::setText(vb::text(s)); }

} // namespace vb
