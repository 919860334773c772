/*
 * Builds a green radio button, placed in twips, that excludes its siblings when selected.
 */
#include "OptionButton.h"

#include "Twips.h"

namespace vb {

OptionButton::OptionButton(QWidget* parent, double left, double top, double width, double height)
    : QRadioButton(parent)
{
    setAutoExclusive(true);
    setBackColor(this, green);
    place(this, left, top, width, height);
}

} // namespace vb
