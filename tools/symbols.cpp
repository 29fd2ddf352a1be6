// Small symbols: the six resources, life, the value icons and the ability icons. Each paints
// into a rectangle of any size; the pictures that use them decide the size and the backing.
#include "symbols.h"

#include "drawgame.h"

#include <QtMath>

namespace
{

// Paint in a 20x20 design space mapped onto r.
struct Space {
    // Maps a 20 by 20 design space onto r by saving the painter, moving the origin to r's top-left
    // corner and scaling each axis on its own, so a 24 by 24 rectangle gives a factor of 1.2 and a
    // rectangle that is not square stretches the symbol. It must be held as a named local for the
    // whole drawing, because the destructor undoes the mapping.
    Space(QPainter& p, const QRectF& r) : p_(p)
    {
        // The save here pairs with the restore in the destructor, so any pen, brush or transform a
        // symbol sets is gone once the Space leaves scope.
        p_.save();
        // The translate comes before the scale so that design point (0,0) lands on r's corner and
        // (20,20) on its opposite corner.
        p_.translate(r.topLeft());
        p_.scale(r.width() / 20.0, r.height() / 20.0);
    }
    ~Space() { p_.restore(); }
    // Held by reference, so the painter must outlive the Space.
    QPainter& p_;
};

// Draws in the caller's coordinates, normally the 20 by 20 space, with hilt and tip as the blade's
// two ends. hilt and tip must differ, because their distance divides the normal.
void Sword(QPainter& p, QPointF hilt, QPointF tip, const QColor& blade)
{
    // A wider, darker stroke goes under the narrower blade stroke and shows as an outline round
    // it.
    Line(p, hilt, tip, blade.darker(150), 3.0);
    Line(p, hilt, tip, blade, 1.8);
    const QPointF d = tip - hilt;
    const qreal len = std::hypot(d.x(), d.y());
    // n is the unit vector at right angles to the blade. For hilt (4,16) and tip (16.5,3.5), d is
    // (12.5,-12.5), len is about 17.68 and n is about (0.707,0.707).
    const QPointF n(-d.y() / len, d.x() / len);
    // The crossguard sits 12% of the way up the blade and reaches 3 units to each side, 6 units in
    // all. In the example above it is centred on (5.5,14.5).
    const QPointF guard = hilt + d * 0.12;
    Line(p, guard + n * 3, guard - n * 3, QColor(200, 150, 40), 1.8);
    // The grip runs from the hilt away from the tip, 15% of the blade's length.
    Line(p, hilt, hilt - d * 0.15, QColor(100, 60, 30), 2.0);
}

// Builds a teardrop that fills r, with its point at the top centre and its round end at the
// bottom.
void Drop(QPainter& p, const QRectF& r, const QColor& c)
{
    QPainterPath drop;
    drop.moveTo(r.center().x(), r.top());
    // The right half is a cubic from the top point to the bottom centre. Its first control point
    // lies 10% of the width outside r at 60% of the height, which makes the drop bulge.
    drop.cubicTo(r.right() + r.width() * 0.1, r.top() + r.height() * 0.6, r.right(), r.bottom(),
                 r.center().x(), r.bottom());
    // The left half mirrors the right and closes the shape back at the top point.
    drop.cubicTo(r.left(), r.bottom(), r.left() - r.width() * 0.1, r.top() + r.height() * 0.6, r.center().x(),
                 r.top());
    Body(p, drop, c, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // The highlight is a small ellipse 28% in from the left and halfway down, so it sits on the
    // body's left flank.
    p.drawEllipse(
        QRectF(r.left() + r.width() * 0.28, r.top() + r.height() * 0.5, r.width() * 0.18, r.height() * 0.22));
}

// Uses fixed design-space coordinates, so it only fits its icon when a Space is already in effect.
void Shield(QPainter& p, const QColor& c)
{
    QPainterPath s;
    s.moveTo(3.5, 3);
    s.lineTo(16.5, 3);
    s.quadTo(16.5, 13, 10, 18);
    s.quadTo(3.5, 13, 3.5, 3);
    Body(p, s, c, 1.0);
}

void Skull(QPainter& p, const QColor& bone)
{
    BodyEllipse(p, QRectF(4, 2.5, 12, 11), bone);
    // The jaw is 6% darker than the skull so the two shapes stay apart where they overlap.
    Body(p, ClosedPath({{6.5, 11}, {13.5, 11}, {13, 16.5}, {7, 16.5}}), bone.darker(106), 0.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 24, 26));
    p.drawEllipse(QRectF(6, 6.5, 3.4, 3.6));
    p.drawEllipse(QRectF(10.6, 6.5, 3.4, 3.6));
    Line(p, {8.5, 14}, {8.5, 16}, QColor(60, 50, 44), 0.7);
    Line(p, {11.5, 14}, {11.5, 16}, QColor(60, 50, 44), 0.7);
}

void Sun(QPainter& p, qreal cx, qreal cy, qreal r)
{
    p.setPen(QPen(QColor(240, 170, 20), r * 0.28, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 8; ++i) {
        // The rays are 45° apart and turned by 22.5°, so none of them runs along an axis.
        const qreal a = i * M_PI / 4 + M_PI / 8;
        p.drawLine(QPointF(cx + r * 1.05 * std::cos(a), cy + r * 1.05 * std::sin(a)),
                   QPointF(cx + r * 1.55 * std::cos(a), cy + r * 1.55 * std::sin(a)));
    }
    // The disc is drawn after the rays and covers their inner ends.
    BodyEllipse(p, QRectF(cx - r, cy - r, 2 * r, 2 * r), QColor(255, 206, 40), 0.8);
}

void Flame(QPainter& p, const QRectF& r)
{
    // Each layer is the same flame shape scaled by shrink about the bottom centre of r. That keeps
    // the three layers on a common base.
    auto flame = [&](qreal shrink, const QColor& c) {
        const qreal w = r.width() * shrink;
        const qreal h = r.height() * shrink;
        const qreal x = r.center().x();
        const qreal b = r.bottom();
        QPainterPath f;
        f.moveTo(x, b);
        f.cubicTo(x - w * 0.62, b, x - w * 0.6, b - h * 0.45, x - w * 0.2, b - h * 0.7);
        f.quadTo(x - w * 0.12, b - h * 0.45, x, b - h * 0.5);
        f.quadTo(x + w * 0.05, b - h * 0.8, x + w * 0.05, b - h);
        f.cubicTo(x + w * 0.6, b - h * 0.65, x + w * 0.62, b - h * 0.1, x, b);
        // Only the full-size outer layer (shrink 1.0) gets an outline. The inner layers get a
        // width of 0, so no dark lines show inside the flame.
        Body(p, f, c, shrink > 0.9 ? 0.8 : 0);
    };
    // The layers are drawn from largest to smallest, so each lighter core sits on top of the
    // darker flame behind it.
    flame(1.0, QColor(226, 70, 20));
    flame(0.66, QColor(255, 170, 30));
    flame(0.34, QColor(255, 240, 150));
}

} // namespace

// i picks one of six resources, 0 to 5. Any other value paints nothing and leaves only the saved
// state to be restored.
void PaintResource(QPainter& p, int i, const QRectF& r)
{
    Space s(p, r);
    switch (i) {
    case 0: // sun
        Sun(p, 10, 10, 4.6);
        break;
    case 1: // fire
        Flame(p, QRectF(3, 1, 14, 18));
        break;
    case 2: { // air: a white-blue swirl
        BodyEllipse(p, QRectF(1.5, 1.5, 17, 17), QColor(180, 214, 246), 0.8);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255), 1.8, Qt::SolidLine, Qt::RoundCap));
        QPainterPath swirl;
        swirl.moveTo(10, 10);
        // arcTo takes whole degrees, with negative sweeps going clockwise. The two arcs widen
        // outward, which forms the swirl.
        swirl.arcTo(QRectF(7.5, 7.5, 5, 5), 180, -270);
        swirl.arcTo(QRectF(4.5, 4.5, 11, 11), 90, -200);
        p.drawPath(swirl);
        p.setPen(QPen(QColor(70, 130, 200), 1.2, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, hence the factor of 16: this is an 80° arc
        // starting at 200°.
        p.drawArc(QRectF(3, 3, 14, 14), 200 * 16, 80 * 16);
        break;
    }
    case 3: // water
        Drop(p, QRectF(4, 1, 12, 18), QColor(40, 120, 220));
        break;
    case 4: { // earth: a rock with a green leaf
        Body(p, ClosedPath({{2, 17}, {4, 9}, {9, 5}, {15, 7}, {18, 13}, {18, 17}}), QColor(140, 104, 66),
             0.8);
        Line(p, {7, 12}, {10, 16}, QColor(100, 72, 44), 0.8);
        QPainterPath leaf;
        leaf.moveTo(10, 9);
        leaf.quadTo(11, 1, 18, 2);
        leaf.quadTo(17, 9, 10, 9);
        Body(p, leaf, QColor(90, 180, 60), 0.6);
        Line(p, {10, 9}, {15, 4}, QColor(50, 110, 30), 0.7);
        break;
    }
    case 5: { // dark: a violet crescent with a star
        QPainterPath moon;
        moon.addEllipse(QRectF(2, 2, 16, 16));
        QPainterPath bite;
        bite.addEllipse(QRectF(7, 0.5, 14, 14));
        // The crescent is the disc with a second, offset disc cut out of it, so only a sliver on
        // the left remains.
        Body(p, moon.subtracted(bite), QColor(140, 70, 200), 0.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 190, 255));
        p.drawPolygon(
            QPolygonF({QPointF(14, 10), QPointF(15, 12.5), QPointF(17.5, 13.5), QPointF(15, 14.5),
                       QPointF(14, 17), QPointF(13, 14.5), QPointF(10.5, 13.5), QPointF(13, 12.5)}));
        break;
    }
    default:
        break;
    }
}

// A heart in the 20 by 20 space of a symbol.
QPainterPath HeartPath()
{
    // Uses fixed coordinates with no Space of its own, and is symmetric about x = 10. Callers must
    // map it onto their rectangle first.
    QPainterPath heart;
    heart.moveTo(10, 18);
    heart.cubicTo(1, 12, 0.5, 6, 3.5, 3.5);
    heart.cubicTo(6, 1.5, 9, 2.5, 10, 5.5);
    heart.cubicTo(11, 2.5, 14, 1.5, 16.5, 3.5);
    heart.cubicTo(19.5, 6, 19, 12, 10, 18);
    return heart;
}

void PaintHeart(QPainter& p, const QRectF& r)
{
    Space s(p, r);
    Body(p, HeartPath(), QColor(220, 30, 40), 0.9);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 200));
    // A pale spot on the upper left lobe serves as the highlight.
    p.drawEllipse(QRectF(4.5, 5, 3, 2.4));
}

// name must match one of four exact strings. Any other name paints nothing.
void PaintValueIcon(QPainter& p, const QString& name, const QRectF& r)
{
    Space s(p, r);
    if (name == "live") {
        Body(p, HeartPath(), QColor(220, 30, 40), 0.9);
    } else if (name == "speed") {
        // a winged boot
        Body(p, ClosedPath({{5, 3}, {10, 3}, {10, 12}, {17, 13}, {17.5, 17}, {4, 17}}), QColor(150, 96, 50),
             0.9);
        QPainterPath wing;
        wing.moveTo(10, 7);
        wing.quadTo(14, 1, 19, 2);
        wing.quadTo(16, 4, 18, 5);
        wing.quadTo(15, 6.5, 16.5, 8);
        wing.quadTo(13, 9, 10, 9.5);
        Body(p, wing, QColor(240, 240, 250), 0.7);
    } else if (name == "attac") {
        // Two swords, each mirrored across x = 10, cross in the middle.
        Sword(p, {4, 16}, {16.5, 3.5}, QColor(215, 220, 230));
        Sword(p, {16, 16}, {3.5, 3.5}, QColor(215, 220, 230));
    } else if (name == "D") {
        // a bow with an arrow
        QPainterPath bow;
        bow.moveTo(5, 2);
        bow.quadTo(17, 4, 18, 15);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(140, 84, 36), 2.0, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(bow);
        // The bowstring joins the two ends of the bow's curve.
        Line(p, {5, 2}, {18, 15}, QColor(230, 230, 210), 0.7);
        // The arrow runs across the bow. Its head is the triangle near (17,3) and its fletching is
        // the two red strokes at (2,18).
        Line(p, {2, 18}, {15, 5}, QColor(120, 80, 40), 1.3);
        Body(p, ClosedPath({{17, 3}, {12.5, 4.5}, {15.5, 7.5}}), QColor(200, 205, 215), 0.5);
        Line(p, {2, 18}, {4.5, 17.5}, QColor(220, 60, 50), 1.4);
        Line(p, {2, 18}, {2.5, 15.5}, QColor(220, 60, 50), 1.4);
    }
}

// name is compared case-sensitively against each spelling in SkillNames, and every one of those
// names has a branch here. Any other name paints nothing.
void PaintSkill(QPainter& p, const QString& name, const QRectF& r)
{
    Space s(p, r);
    const QColor steel(210, 216, 226);
    if (name == "MonMagic") {
        Body(p,
             ClosedPath({{10, 1.5}, {12, 8}, {18.5, 10}, {12, 12}, {10, 18.5}, {8, 12}, {1.5, 10}, {8, 8}}),
             QColor(190, 120, 255), 0.8);
        BodyEllipse(p, QRectF(14, 2, 4, 4), QColor(255, 220, 255), 0.4);
    } else if (name == "Attack") {
        Sword(p, {5, 15}, {17, 3}, steel);
    } else if (name == "Attacking") {
        // a charging arrow
        Body(p, ClosedPath({{2, 7.5}, {11, 7.5}, {11, 3}, {18.5, 10}, {11, 17}, {11, 12.5}, {2, 12.5}}),
             QColor(250, 140, 30), 0.9);
    } else if (name == "AttackOnBuild") {
        // A tower with two merlons, drawn as one outline.
        Body(p,
             ClosedPath({{3, 18},
                         {3, 6},
                         {5, 6},
                         {5, 4},
                         {7, 4},
                         {7, 6},
                         {9, 6},
                         {9, 4},
                         {11, 4},
                         {11, 6},
                         {13, 6},
                         {13, 18}}),
             QColor(170, 160, 146), 0.8);
        // The two dark strokes form a crack in the tower's wall.
        Line(p, {8, 8}, {6.5, 12}, QColor(50, 40, 40), 1.0);
        Line(p, {6.5, 12}, {9, 15}, QColor(50, 40, 40), 1.0);
        // a hammer striking from the right
        Line(p, {18.5, 17}, {13.5, 7}, QColor(130, 84, 40), 1.8);
        Body(p, ClosedPath({{11, 6.5}, {15.5, 3.5}, {17.5, 6.5}, {13, 9.5}}), QColor(120, 124, 134), 0.7);
    } else if (name == "BeDead") {
        Skull(p, QColor(232, 226, 204));
    } else if (name == "DrinkBlood") {
        Drop(p, QRectF(5, 4, 10, 14), QColor(200, 10, 30));
        Body(p, ClosedPath({{4, 1.5}, {8, 1.5}, {6, 6}}), QColor(250, 250, 250), 0.6);
        Body(p, ClosedPath({{12, 1.5}, {16, 1.5}, {14, 6}}), QColor(250, 250, 250), 0.6);
    } else if (name == "Extract") {
        Line(p, {4, 17}, {14, 5}, QColor(130, 84, 40), 1.8);
        QPainterPath head;
        head.moveTo(8, 2);
        head.quadTo(14, 1, 18, 7);
        head.quadTo(14, 4, 9, 4.5);
        // Closing the subpath joins the inner curve back to the start, which gives the pick head a
        // solid crescent.
        head.closeSubpath();
        Body(p, head, QColor(150, 156, 166), 0.7);
        Body(p, ClosedPath({{12, 18}, {14, 13}, {18, 13}, {19, 18}}), QColor(255, 200, 40), 0.7);
    } else if (name == "Fly") {
        QPainterPath wing;
        wing.moveTo(2, 16);
        wing.quadTo(4, 3, 18, 2);
        wing.quadTo(15, 5, 17.5, 6.5);
        wing.quadTo(13.5, 8, 16, 10);
        wing.quadTo(12, 11, 13.5, 13.5);
        wing.quadTo(8, 13.5, 2, 16);
        Body(p, wing, QColor(236, 240, 250), 0.9);
        p.setPen(QPen(QColor(150, 160, 190), 0.7));
        p.drawLine(QPointF(4, 14), QPointF(14, 5));
    } else if (name == "InOut") {
        Body(p, ClosedPath({{1.5, 6}, {6, 2}, {6, 4.5}, {13, 4.5}, {13, 7.5}, {6, 7.5}, {6, 10}}),
             QColor(90, 200, 120), 0.7);
        Body(p, ClosedPath({{18.5, 14}, {14, 10}, {14, 12.5}, {7, 12.5}, {7, 15.5}, {14, 15.5}, {14, 18}}),
             QColor(250, 170, 60), 0.7);
    } else if (name == "ItIsWall") {
        const QColor brick(184, 92, 60);
        for (int row = 0; row < 4; ++row) {
            // Rows start at y = 3, 6.8, 10.6 and 14.4. Each row is 3.2 units high, which leaves a
            // 0.6 gap of mortar.
            const qreal y = 3 + row * 3.8;
            // Odd rows start half a brick early. Each brick is clipped to x from 1 to 19. In row
            // 1, the brick at -2.5 becomes 1 to 3, and the one at 15.5 becomes 15.5 to 19.
            for (qreal x = (row % 2) ? -2.5 : 1; x < 19; x += 6) {
                QPainterPath b;
                b.addRect(QRectF(std::max(1.0, x), y, std::min(x + 5.5, 19.0) - std::max(1.0, x), 3.2));
                Body(p, b, brick, 0.5);
            }
        }
    } else if (name == "MagicalProtection") {
        Shield(p, QColor(60, 110, 220));
        Body(p,
             ClosedPath({{10, 5},
                         {11.2, 8.6},
                         {14.5, 9},
                         {12, 11.2},
                         {12.8, 14.5},
                         {10, 12.6},
                         {7.2, 14.5},
                         {8, 11.2},
                         {5.5, 9},
                         {8.8, 8.6}}),
             QColor(255, 240, 140), 0.4);
    } else if (name == "PhysicalProtection") {
        Shield(p, QColor(150, 156, 168));
        Line(p, {10, 5}, {10, 15}, QColor(90, 94, 104), 1.6);
        Line(p, {6, 8}, {14, 8}, QColor(90, 94, 104), 1.6);
    } else if (name == "Poison") {
        Drop(p, QRectF(4, 2, 11, 16), QColor(90, 190, 40));
        BodyEllipse(p, QRectF(14, 3, 4, 4), QColor(150, 230, 90), 0.4);
        BodyEllipse(p, QRectF(15.5, 9, 3, 3), QColor(150, 230, 90), 0.4);
    } else if (name == "Poisoner") {
        // a curved fang dripping green
        QPainterPath fang;
        fang.moveTo(4, 2);
        fang.quadTo(15, 3, 14, 9);
        fang.quadTo(13, 13, 9, 15);
        fang.quadTo(11, 9, 4, 6.5);
        fang.closeSubpath();
        Body(p, fang, QColor(246, 244, 232), 0.8);
        Drop(p, QRectF(6.5, 12.5, 6, 7), QColor(90, 190, 40));
    } else if (name == "Resurection") {
        const QColor gold(236, 190, 50);
        p.setBrush(Qt::NoBrush);
        // The ankh's loop is stroked wide and dark, then narrow and gold, which gives it an
        // outline.
        p.setPen(QPen(gold.darker(150), 3.2));
        p.drawEllipse(QRectF(6.5, 1.5, 7, 7));
        p.setPen(QPen(gold, 1.8));
        p.drawEllipse(QRectF(6.5, 1.5, 7, 7));
        // Both dark bars are drawn before either gold bar. Otherwise the second dark bar would
        // cover the gold of the first where they cross.
        Line(p, {10, 8.5}, {10, 18.5}, gold.darker(150), 3.4);
        Line(p, {4, 11}, {16, 11}, gold.darker(150), 3.4);
        Line(p, {10, 8.5}, {10, 18.5}, gold, 2);
        Line(p, {4, 11}, {16, 11}, gold, 2);
    } else if (name == "Shield") {
        BodyEllipse(p, QRectF(2.5, 2.5, 15, 15), QColor(160, 110, 60), 0.9);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(120, 120, 130), 1.3));
        p.drawEllipse(QRectF(3.6, 3.6, 12.8, 12.8));
        BodyEllipse(p, QRectF(8, 8, 4, 4), QColor(200, 204, 212), 0.5);
    } else if (name == "Steal") {
        QPainterPath sack;
        sack.moveTo(7, 6);
        sack.quadTo(1, 12, 4, 17.5);
        sack.lineTo(16, 17.5);
        sack.quadTo(19, 12, 13, 6);
        sack.closeSubpath();
        Body(p, sack, QColor(196, 164, 100), 0.8);
        Line(p, {7, 6}, {13, 6}, QColor(110, 80, 40), 1.6);
        Line(p, {8, 5}, {6, 2}, QColor(110, 80, 40), 1.2);
        BodyEllipse(p, QRectF(8, 10, 5, 5), QColor(255, 210, 50), 0.6);
    } else if (name == "Stone") {
        Body(p, ClosedPath({{2, 17}, {3, 8}, {8, 3}, {14, 4}, {18, 10}, {17, 17}}), QColor(150, 146, 138),
             0.9);
        Line(p, {8, 8}, {11, 12}, QColor(90, 86, 80), 0.8);
        Line(p, {11, 12}, {15, 11}, QColor(90, 86, 80), 0.8);
    } else if (name == "SunAttack") {
        Sun(p, 10, 10, 4.4);
        // The beam starts at the sun's centre and runs out to the lower right corner.
        Line(p, {10, 10}, {18.5, 18.5}, QColor(255, 250, 200), 1.4);
    } else if (name == "TakeForse") {
        // a fist-sized arrow up over a sword: takes strength
        Sword(p, {5, 17}, {15, 7}, QColor(215, 220, 230));
        Body(p, ClosedPath({{14, 1.5}, {19, 7}, {16, 7}, {16, 11}, {12, 11}, {12, 7}, {9, 7}}),
             QColor(220, 50, 50), 0.7);
    } else if (name == "WallWalk") {
        // a wall with a trail of footprints going up it
        const QColor brick(170, 96, 66);
        QPainterPath w;
        w.addRect(QRectF(2, 2, 16, 16));
        Body(p, w, brick, 0.7);
        p.setPen(QPen(brick.darker(150), 0.6));
        for (qreal y : {6.0, 10.0, 14.0})
            p.drawLine(QPointF(2, y), QPointF(18, y));
        // The vertical joints are staggered from row to row, as in laid brick.
        for (QPointF s : {QPointF(7, 2), QPointF(13, 6), QPointF(7, 10), QPointF(13, 14)})
            p.drawLine(s, s + QPointF(0, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 240, 200));
        // Each footprint is a sole ellipse with a smaller heel ellipse below it. The three prints
        // climb the wall from bottom left.
        for (QPointF f : {QPointF(6, 14.5), QPointF(12.5, 9.5), QPointF(7.5, 4.5)}) {
            p.drawEllipse(QRectF(f.x() - 1.4, f.y() - 2.2, 2.8, 3.4));
            p.drawEllipse(QRectF(f.x() - 1.1, f.y() + 1.5, 2.2, 1.8));
        }
    }
}

const QStringList& SkillNames()
{
    // The list is built once, on the first call, and lives for the rest of the program.
    // AddStylePictures writes one skill/<name>.bmp per entry, in this order, and each name must
    // match a branch in PaintSkill exactly.
    static const QStringList names = {"MonMagic", "Attack",     "Attacking",         "AttackOnBuild",
                                      "BeDead",   "DrinkBlood", "Extract",           "Fly",
                                      "InOut",    "ItIsWall",   "MagicalProtection", "PhysicalProtection",
                                      "Poison",   "Poisoner",   "Resurection",       "Shield",
                                      "Steal",    "Stone",      "SunAttack",         "TakeForse",
                                      "WallWalk"};
    return names;
}
