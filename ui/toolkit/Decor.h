// The static pieces of a form: lines, captioned frames and labels.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstdint>

namespace vb {

// A line between two points in twips, drawn one pixel wide.
class Line final : public QWidget {
    Q_OBJECT
public:
    Line(QWidget* parent, double x1, double y1, double x2, double y2, std::uint32_t bbggrr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    QPoint from_;
    QPoint to_;
};

class Frame final : public QGroupBox {
    Q_OBJECT
public:
    Frame(QWidget* parent, const QString& caption, double left, double top, double width,
          double height);
};

class Label final : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& caption, double left, double top, double width,
          double height, std::uint32_t foreColor, std::uint32_t backColor);
};

// A command button also answers Enter while it has the focus.
class CommandButton final : public QPushButton {
    Q_OBJECT
public:
    CommandButton(QWidget* parent, const QString& caption, double left, double top, double width,
                  double height);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A modal message with an OK button, titled with the application's name.
void msgBox(QWidget* parent, const QString& text);

} // namespace vb
