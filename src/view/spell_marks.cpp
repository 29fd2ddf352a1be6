#include "view/spell_marks.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace
{

QImage Clear(QSize size, qreal ratio)
{
    QImage image(QSize(qMax(1, qRound(size.width() * ratio)), qMax(1, qRound(size.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Both are drawn on a 100 x 100 square scaled to the picture.
void Begin(QPainter& p, const QImage& image, bool smooth)
{
    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.scale(image.width() / 100.0, image.height() / 100.0);
}

QPainterPath Gust(qreal top)
{
    // A streak of wind across the cell that curls up at its end.
    QPainterPath gust;
    gust.moveTo(14, top + 6);
    gust.cubicTo(34, top - 8, 52, top + 18, 72, top + 4);
    gust.cubicTo(84, top - 4, 86, top - 14, 76, top - 14);
    gust.cubicTo(70, top - 14, 68, top - 8, 72, top - 6);
    return gust;
}

QColor Colour(const LastingSpell& lasting)
{
    switch (lasting.Effect) {
    case SpellEffect::Power:
        return lasting.Applied >= 0 ? QColor(196, 52, 40) : QColor(110, 96, 120);
    case SpellEffect::Speed:
        return lasting.Applied >= 0 ? QColor(46, 150, 70) : QColor(60, 120, 200);
    case SpellEffect::Halve:
        return QColor(128, 122, 110);
    case SpellEffect::Ward:
        return QColor(140, 70, 190);
    default:
        return QColor(90, 90, 90);
    }
}

// The sign of the effect in white over the icon's colour.
void DrawSign(QPainter& p, const LastingSpell& lasting)
{
    const QColor ink(255, 255, 255);
    p.setPen(QPen(ink, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const bool up = lasting.Applied >= 0;
    switch (lasting.Effect) {
    case SpellEffect::Power: {
        // A blade, point up for more power, point down for less.
        const qreal tip = up ? 14 : 70;
        const qreal hilt = up ? 62 : 22;
        p.drawLine(QPointF(40, tip), QPointF(40, hilt));
        p.drawLine(QPointF(26, hilt), QPointF(54, hilt));
        p.drawLine(QPointF(40, hilt), QPointF(40, up ? 72 : 12));
        break;
    }
    case SpellEffect::Speed: {
        // Two chevrons pointing forward for speed, backward for slowness.
        for (qreal x : {20.0, 42.0}) {
            const qreal back = up ? x : x + 18;
            const qreal point = up ? x + 18 : x;
            p.drawPolyline(QPolygonF({QPointF(back, 18), QPointF(point, 40), QPointF(back, 62)}));
        }
        break;
    }
    case SpellEffect::Halve: {
        // A shield split in two.
        QPainterPath shield;
        shield.moveTo(20, 14);
        shield.lineTo(62, 14);
        shield.lineTo(62, 40);
        shield.quadTo(62, 62, 41, 72);
        shield.quadTo(20, 62, 20, 40);
        shield.closeSubpath();
        p.setPen(QPen(ink, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(shield);
        p.drawLine(QPointF(41, 16), QPointF(41, 70));
        break;
    }
    case SpellEffect::Ward: {
        // A mirror: a diamond with a gleam.
        p.setPen(QPen(ink, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolygon(QPolygonF({QPointF(41, 10), QPointF(68, 40), QPointF(41, 72), QPointF(14, 40)}));
        p.drawLine(QPointF(32, 34), QPointF(41, 24));
        break;
    }
    default:
        p.drawEllipse(QPointF(40, 40), 18, 18);
        break;
    }
}

} // namespace

QImage MakeClosedCellStamp(QSize cell, qreal ratio)
{
    QImage stamp = Clear(cell, ratio);
    {
        // Whole pixels only: a half-covered pixel would mix with the layer's key colour.
        QPainter p(&stamp);
        Begin(p, stamp, false);
        p.setPen(QPen(QColor(52, 88, 132), 5));
        p.setBrush(QColor(176, 208, 232));
        p.drawRoundedRect(QRectF(6, 4, 88, 92), 14, 14);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(250, 252, 255), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        for (qreal top : {30.0, 56.0, 82.0})
            p.drawPath(Gust(top));
        p.setPen(QPen(QColor(92, 136, 184), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 44), QPointF(44, 44));
        p.drawLine(QPointF(50, 70), QPointF(70, 70));
    }
    stamp.setDevicePixelRatio(ratio);
    return stamp;
}

QImage MakeLastingIcon(const LastingSpell& lasting, QSize size, qreal ratio)
{
    QImage icon = Clear(size, ratio);
    {
        QPainter p(&icon);
        Begin(p, icon, true);
        const QColor colour = Colour(lasting);
        p.setPen(QPen(colour.darker(160), 4));
        p.setBrush(colour);
        p.drawEllipse(QRectF(3, 3, 94, 94)); // round, as the ability icons beside it
        DrawSign(p, lasting);

        // The turns left, in a dark disc in the bottom right corner.
        const QRectF disc(54, 54, 44, 44);
        p.setPen(QPen(QColor(255, 255, 255), 3));
        p.setBrush(QColor(24, 24, 32));
        p.drawEllipse(disc);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(34);
        p.setFont(font);
        p.setPen(QColor(255, 255, 255));
        const int turns = std::clamp(lasting.TurnsLeft, 0, 99);
        p.drawText(disc, Qt::AlignCenter, turns > 9 ? QStringLiteral("+") : QString::number(turns));
    }
    // The control leaves out the colour of the bottom-left pixel: it must be the clear one.
    icon.setPixel(0, icon.height() - 1, qRgba(0, 0, 0, 0));
    icon.setDevicePixelRatio(ratio);
    return icon;
}
