// The program's icon for the desktop's menu: the two players' castle banners, red and blue,
// over one keep on a moor at dusk. Drawn on a 64-unit grid and painted at each size, so every
// size is sharp.
#include "drawgame.h"

#include <QLinearGradient>

namespace
{

void Flag(QPainter& p, qreal x, qreal top, const QColor& colour, bool left)
{
    Line(p, {x, top}, {x, top + 15}, QColor(52, 40, 30), 1.6);
    const qreal s = left ? -1 : 1;
    QPainterPath flag;
    flag.moveTo(x, top + 0.5);
    flag.quadTo(x + s * 6, top - 0.5, x + s * 12, top + 1.5);
    flag.lineTo(x + s * 9.5, top + 5);
    flag.lineTo(x + s * 12, top + 8.5);
    flag.quadTo(x + s * 6, top + 6.5, x, top + 8);
    flag.closeSubpath();
    Body(p, flag, colour, 0.8);
}

void Turret(QPainter& p, const QRectF& r, const QColor& stone)
{
    QPainterPath body;
    body.addRect(r);
    Body(p, body, stone, 0.9);
    for (qreal x = r.left(); x < r.right() - 1; x += 4) {
        QPainterPath merlon;
        merlon.addRect(QRectF(x, r.top() - 3.5, 2.8, 3.5));
        Body(p, merlon, stone.lighter(108), 0.7);
    }
}

void PaintIcon(QPainter& p)
{
    // the tile: dusk sky over the moor
    QPainterPath tile;
    tile.addRoundedRect(QRectF(2, 2, 60, 60), 11, 11);
    QLinearGradient sky(0, 2, 0, 62);
    sky.setColorAt(0.0, QColor(38, 52, 98));
    sky.setColorAt(0.55, QColor(120, 96, 128));
    sky.setColorAt(1.0, QColor(214, 150, 96));
    p.setPen(QPen(QColor(24, 26, 44), 1.5));
    p.setBrush(sky);
    p.drawPath(tile);
    p.save();
    p.setClipPath(tile);
    // the moor
    QPainterPath moor;
    moor.moveTo(0, 50);
    moor.quadTo(18, 43, 34, 47);
    moor.quadTo(50, 51, 64, 45);
    moor.lineTo(64, 64);
    moor.lineTo(0, 64);
    moor.closeSubpath();
    Body(p, moor, QColor(70, 104, 52), 0);
    p.restore();

    // the keep between two turrets, each with a player's banner
    const QColor stone(190, 180, 160);
    Flag(p, 16, 10, QColor(214, 40, 36), true);
    Flag(p, 48, 10, QColor(44, 90, 220), false);
    Turret(p, QRectF(10, 25, 12, 25), stone.darker(104));
    Turret(p, QRectF(42, 25, 12, 25), stone.darker(110));
    Turret(p, QRectF(20, 31, 24, 19), stone);
    // the gate
    QPainterPath gate;
    gate.moveTo(27.5, 50);
    gate.lineTo(27.5, 42);
    gate.quadTo(32, 36, 36.5, 42);
    gate.lineTo(36.5, 50);
    gate.closeSubpath();
    Body(p, gate, QColor(86, 56, 34), 0.8);
    // windows in the turrets
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 40));
    p.drawRoundedRect(QRectF(14.5, 31, 3, 6), 1.5, 1.5);
    p.drawRoundedRect(QRectF(46.5, 31, 3, 6), 1.5, 1.5);
}

} // namespace

QImage AppIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    Smooth(p);
    p.scale(size / 64.0, size / 64.0);
    PaintIcon(p);
    return image;
}
