/*
 * A see-through widget over a player's status. setLook chooses between a coloured frame and
 * dimming and repaints only when the look really changes. setParts stores the status rectangles
 * and moves the widget onto their bounding box. paintEvent shifts each rectangle from the parent's
 * coordinates into the widget's own before drawing, so setParts must come before the first paint
 * for anything to show.
 */
#include "view/turn_mark.h"

#include <QPainter>
#include <QRegion>

TurnMark::TurnMark(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TurnMark::setLook(bool onTurn, const QColor& colour)
{
    // Repeated calls with the same look are common, so returning early avoids a needless repaint.
    if (onTurn_ == onTurn && colour_ == colour)
        return;
    onTurn_ = onTurn;
    colour_ = colour;
    update();
}

void TurnMark::setParts(const QVector<QRect>& parts)
{
    // A default QRect is null, and uniting a null rectangle with another gives the other, so
    // bounds grows from the first part; with no parts the widget gets an empty geometry and paints
    // nothing.
    QRect bounds;
    for (const QRect& part : parts)
        bounds |= part;
    parts_ = parts;
    setGeometry(bounds);
    update();
}

void TurnMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // pos() is the bounding box's top-left in the parent, so subtracting it maps each part into
    // widget coordinates.
    const QPoint origin = pos();
    if (onTurn_) {
        // A frame just inside each part's edge, so nothing of it falls outside the status.
        const qreal half = FrameWidth / 2.0;
        QPen pen(colour_, FrameWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        for (const QRect& part : parts_)
            painter.drawRect(QRectF(part.translated(-origin)).adjusted(half, half, -half, -half));
        return;
    }
    // Off turn, the parts are clipped as one region, so a single translucent fill dims only them
    // and not the gaps of the bounding box between them.
    QRegion dimmed;
    for (const QRect& part : parts_)
        dimmed |= part.translated(-origin);
    painter.setClipRegion(dimmed);
    painter.fillRect(rect(), QColor(0, 0, 0, Dimming));
}
