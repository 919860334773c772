/*
 * Draws one picture in a movable box. The setters change the position in twips and recompute the
 * pixel geometry from it, so rounding never feeds back into the stored value.
 */
#include "PictureBox.h"

#include "Artwork.h"
#include "Twips.h"

#include <QPainter>

namespace vb {

PictureBox::PictureBox(QWidget* parent, double left, double top, double width, double height)
    : QWidget(parent), left_(static_cast<float>(left)), top_(static_cast<float>(top)),
      width_(static_cast<float>(width)), height_(static_cast<float>(height))
{
    setBackColor(this, green);
    setFocusPolicy(Qt::StrongFocus);
    updateGeometryFromTwips();
}

void PictureBox::updateGeometryFromTwips() { place(this, left_, top_, width_, height_); }

void PictureBox::setLeft(float twips)
{
    left_ = twips;
    updateGeometryFromTwips();
}

void PictureBox::setTop(float twips)
{
    top_ = twips;
    updateGeometryFromTwips();
}

void PictureBox::setHeight(float twips)
{
    height_ = twips;
    updateGeometryFromTwips();
}

void PictureBox::setPicture(const cantrello::ImageHolder& holder)
{
    // An unchecked cast: the holder must be a vb::ImageHolder.
    setPicture(static_cast<const ImageHolder&>(holder).picture());
}

void PictureBox::setPicture(const cantrello::Picture& picture)
{
    // Compares addresses, so setting the same picture again costs no repaint. Only the pointer is
    // kept; the picture must outlive its use here.
    if (picture_ == &picture)
        return;
    picture_ = &picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*)
{
    if (!picture_)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_->pixmap(devicePixelRatioF()));
}

} // namespace vb
