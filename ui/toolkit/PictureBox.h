// A picture box: draws its picture unscaled from its top-left corner over its
// back colour and clips it to its own size. Position is kept in twips so that
// strides of 400 twips do not drift through pixel rounding.
#pragma once

#include "Controls.h"

#include <QWidget>

namespace cantrello {
class Picture;
}

namespace vb {

// A hidden holder of one picture.
class ImageHolder final : public cantrello::ImageHolder {
public:
    explicit ImageHolder(const cantrello::Picture& picture) : picture_(&picture) {}
    const cantrello::Picture& picture() const { return *picture_; }

private:
    const cantrello::Picture* picture_;
};

class PictureBox final : public QWidget, public cantrello::PictureBox {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, double left, double top, double width, double height);

    float left() const override { return left_; }
    float top() const { return top_; }
    float height() const { return height_; }
    void setLeft(float twips) override;
    void setTop(float twips) override;
    void setHeight(float twips) override;
    void setVisible(bool visible) override { QWidget::setVisible(visible); }
    void setPicture(const cantrello::ImageHolder& holder) override;
    void setPicture(const cantrello::Picture& picture);
    const cantrello::Picture* picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void updateGeometryFromTwips();

    float left_;
    float top_;
    float width_;
    float height_;
    const cantrello::Picture* picture_ = nullptr;
};

} // namespace vb
