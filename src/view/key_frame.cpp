#include "view/key_frame.h"

#include <QPainter>
#include <QPen>

namespace
{

constexpr int Outside = 3; // how far the frame reaches past the cell's edge
constexpr int Thickness = 4;

} // namespace

KeyFrame::KeyFrame(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
}

void KeyFrame::frameCell(const QRect& cell)
{
    setGeometry(cell.adjusted(-Outside, -Outside, Outside, Outside));
}

void KeyFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A dark band with a white one inside: seen on light ground and on dark ground alike, and
    // unlike the selection marker's yellow corners.
    const QRectF outer = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(20, 20, 30), 2));
    painter.drawRect(outer);
    const QRectF inner = outer.adjusted(Thickness / 2.0 + 0.5, Thickness / 2.0 + 0.5, -Thickness / 2.0 - 0.5,
                                        -Thickness / 2.0 - 0.5);
    painter.setPen(QPen(QColor(255, 255, 255), Thickness - 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(inner);
}
