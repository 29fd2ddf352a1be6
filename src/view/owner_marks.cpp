/*
 * Builds the owner marks drawn with each monster. DefaultOwnerLook gives each side's default
 * colour and shape, and OwnerShapeOf turns a style word into a shape. MakeOwnerStamps paints an
 * Under and an Over image on clear device-resolution canvases, working in a 100 by 100 unit cell.
 */
#include "view/owner_marks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cctype>

OwnerLook DefaultOwnerLook(int player)
{
    return player == 0 ? OwnerLook{QColor(206, 40, 36), OwnerShape::Banner}
                       : OwnerLook{QColor(36, 92, 214), OwnerShape::Shield};
}

bool OwnerShapeOf(const std::string& word, OwnerShape& shape)
{
    // Lower-cases the word and trims spaces and tabs at both ends, so " Ring\t" matches "ring"; a
    // word of only blanks ends up empty and matches nothing.
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    lower.erase(lower.find_last_not_of(" \t") + 1);
    lower.erase(0, lower.find_first_not_of(" \t"));
    const struct {
        const char* word;
        OwnerShape shape;
    } shapes[] = {{"banner", OwnerShape::Banner},
                  {"shield", OwnerShape::Shield},
                  {"ring", OwnerShape::Ring},
                  {"none", OwnerShape::None}};
    for (const auto& s : shapes)
        if (lower == s.word) {
            // The output is written only on a match; on false, shape keeps its previous value.
            shape = s.shape;
            return true;
        }
    return false;
}

namespace
{

QImage Clear(QSize cell, qreal ratio)
{
    // Sized in device pixels and at least 1 by 1: a 40 by 40 cell at ratio 1.5 gives 60 by 60.
    QImage image(QSize(qMax(1, qRound(cell.width() * ratio)), qMax(1, qRound(cell.height() * ratio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Whole pixels only: a half-covered pixel would mix with a layer's key colour.
void Begin(QPainter& p, const QImage& image)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    // Scaling by size over 100 lets every shape below use fixed 0 to 100 coordinates.
    p.scale(image.width() / 100.0, image.height() / 100.0); // the marks are drawn on a 100 x 100 cell
}

} // namespace

OwnerStamps MakeOwnerStamps(const OwnerLook& look, QSize cell, qreal ratio)
{
    OwnerStamps stamps{Clear(cell, ratio), Clear(cell, ratio)};
    // With no shape both stamps stay fully clear.
    if (look.Shape == OwnerShape::None)
        return stamps;
    const QColor rim = look.Colour.darker(190);
    {
        // The base: a flat oval under the monster's feet, or a ring round it.
        QPainter p(&stamps.Under);
        Begin(p, stamps.Under);
        const QRectF base(12, 78, 76, 18);
        // A ring is an unfilled outline 4 units wider than the oval on every side; the other
        // shapes get the filled oval with a darker rim.
        if (look.Shape == OwnerShape::Ring) {
            p.setPen(QPen(look.Colour, 7));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(base.adjusted(-4, -4, 4, 4));
        } else {
            p.setPen(QPen(rim, 3));
            p.setBrush(look.Colour);
            p.drawEllipse(base);
        }
    }
    QPainter p(&stamps.Over);
    Begin(p, stamps.Over);
    p.setPen(QPen(rim, 3));
    p.setBrush(look.Colour);
    switch (look.Shape) {
    case OwnerShape::Banner: {
        // A pennant on its pole in the top left corner.
        p.drawRect(QRectF(4, 3, 4, 34));
        p.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(32, 12), QPointF(8, 21)}));
        break;
    }
    case OwnerShape::Shield: {
        // A shield in the top right corner.
        QPainterPath shield;
        shield.moveTo(70, 4);
        shield.lineTo(96, 4);
        shield.lineTo(96, 18);
        shield.quadTo(96, 30, 83, 37);
        shield.quadTo(70, 30, 70, 18);
        shield.closeSubpath();
        p.drawPath(shield);
        p.setPen(QPen(look.Colour.lighter(170), 3));
        p.drawLine(QPointF(83, 9), QPointF(83, 28));
        break;
    }
    case OwnerShape::Ring:
    // Ring and None draw nothing above the monster, so Over stays clear.
    case OwnerShape::None:
        break;
    }
    p.end();
    // The ratio is set only after painting, which worked in raw pixels through Begin's scale, so
    // that each stamp reports the cell's logical size.
    stamps.Under.setDevicePixelRatio(ratio);
    stamps.Over.setDevicePixelRatio(ratio);
    return stamps;
}
