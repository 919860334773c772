/*
 * Builds a form's simple pieces from positions in twips, and shows message boxes. Each constructor
 * converts its coordinates and sets its colours once; after that Qt lays out and paints the
 * widgets, except Line, which draws itself.
 */
#include "Decor.h"

#include "Twips.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>

namespace vb {

Line::Line(QWidget* parent, double x1, double y1, double x2, double y2, std::uint32_t bbggrr)
    : QWidget(parent), color_(color(bbggrr))
{
    const QPoint a(px(x1), px(y1));
    const QPoint b(px(x2), px(y2));
    const QRect bounds = QRect(a, b).normalized(); // both ends included
    setGeometry(bounds);
    // Painting uses the widget's own coordinates, so the ends are stored relative to its top-left
    // corner.
    from_ = a - bounds.topLeft();
    to_ = b - bounds.topLeft();
    // The widget's rectangle may lie over other controls; clicks go through to them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::paintEvent(QPaintEvent*)
{
    // one logical pixel wide through the pixel centres, ends included, so the
    // line covers the same pixels at any density
    QPainter painter(this);
    painter.setPen(QPen(color_, 1, Qt::SolidLine, Qt::SquareCap));
    const QPointF centre(0.5, 0.5);
    painter.drawLine(QPointF(from_) + centre, QPointF(to_) + centre);
}

Frame::Frame(QWidget* parent, const QString& caption, double left, double top, double width,
             double height)
    : QGroupBox(caption, parent)
{
    setBackColor(this, green);
    place(this, left, top, width, height);
}

Label::Label(QWidget* parent, const QString& caption, double left, double top, double width,
             double height, std::uint32_t foreColor, std::uint32_t backColor)
    : QLabel(caption, parent)
{
    setBackColor(this, backColor);
    setForeColor(this, foreColor);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(this, left, top, width, height);
}

CommandButton::CommandButton(QWidget* parent, const QString& caption, double left, double top,
                             double width, double height)
    : QPushButton(caption, parent)
{
    place(this, left, top, width, height);
}

void CommandButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Runs a full click, with its signals, and keeps the key from the base class. Space and
        // other keys take the normal path.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// Blocks in its own event loop until the box is closed, while timers and other events go on.
void msgBox(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text, QMessageBox::Ok,
                    parent);
    // Otherwise Qt guesses the format and could read text with tags in it as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace vb
