// The creatures of the default game, one 40x40 sprite each, light from the top-left.
#include "drawgame.h"

#include <QtMath>

#include <map>

namespace
{

// Face and hand colour shared by the Militia, Miner, Archer, Thief, Priestess and Mage sprites.
const QColor Skin(232, 190, 150);
// Metal colour shared by blades, spear and arrow heads, the shield boss and the armour of the
// Knight and the Lancer's rider.
const QColor Steel(170, 178, 190);
// Shaft colour for the Militia's spear and the Miner's pickaxe.
const QColor Wood(140, 92, 48);
// Default colour for Eye and for dark detail lines such as mouths, visor slits and empty eye
// sockets.
const QColor Ink(24, 18, 20);

// Paints a filled disc of radius r centred on (x, y) with the pen switched off, so no outline
// widens it. Besides eyes it is used for hands, the lantern's glow, the club's knots and tail
// tufts. It leaves the painter with no pen and brush c, so any direct QPainter drawing after it
// must set its own pen and brush, as the Spider and Ghost code does.
void Eye(QPainter& p, qreal x, qreal y, const QColor& c = Ink, qreal r = 1.1)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawEllipse(QPointF(x, y), r, r);
}

// Turns a centre and radius into the bounding square that BodyEllipse takes: Head(p, 20, 14, 7.5,
// ...) becomes QRectF(12.5, 6.5, 15, 15).
void Head(QPainter& p, qreal cx, qreal cy, qreal r, const QColor& skin)
{
    BodyEllipse(p, QRectF(cx - r, cy - r, 2 * r, 2 * r), skin);
}

// Every sprite is drawn back to front in units of a 40x40 box, y growing downwards, so each later
// shape covers the ones before it; the order of the calls is what decides overlap.
void Goblin(QPainter& p)
{
    // One green for arms, ears and head, with darker legs, so the skin reads as one piece.
    const QColor green(104, 168, 58);
    // legs
    Line(p, {17, 30}, {16, 37}, green.darker(130), 3);
    Line(p, {23, 30}, {24, 37}, green.darker(130), 3);
    // tunic
    Body(p, ClosedPath({{14, 20}, {26, 20}, {28, 32}, {12, 32}}), QColor(128, 84, 44));
    Line(p, {13, 26}, {27, 26}, QColor(80, 52, 26), 1.5);
    // arm and knife
    Line(p, {25, 22}, {30, 27}, green, 3);
    // The blade rises from the hand at (30, 27) to a point at (33, 15); the hilt on the next line
    // is drawn after it so it crosses over the blade's foot.
    BodyPolygon(p, {{30, 27}, {33, 15}, {34.5, 16}, {32, 27.5}}, QColor(210, 215, 225), 0.6);
    Line(p, {28.5, 27.5}, {33, 27}, QColor(90, 60, 30), 2);
    Line(p, {15, 22}, {11, 29}, green, 3);
    // ears and head
    BodyPolygon(p, {{14, 11}, {2.5, 7}, {7, 14}, {14, 17}}, green);
    BodyPolygon(p, {{26, 11}, {37.5, 7}, {33, 14}, {26, 17}}, green);
    // Pink inner-ear lines lie over the ears but are drawn before the head, so it clips their
    // inner ends too.
    Line(p, {12, 13}, {6, 10}, QColor(200, 120, 110), 1.0);
    Line(p, {28, 13}, {34, 10}, QColor(200, 120, 110), 1.0);
    Head(p, 20, 14, 7.5, green);
    // Yellow irises of radius 1.6 come first; the pupils on the next two lines are shifted 0.3
    // right and 0.2 down inside them, so the goblin glances to the right.
    Eye(p, 17, 13, QColor(250, 220, 40), 1.6);
    Eye(p, 23, 13, QColor(250, 220, 40), 1.6);
    Eye(p, 17.3, 13.2, Ink, 0.7);
    Eye(p, 23.3, 13.2, Ink, 0.7);
    Line(p, {17, 18}, {23, 18}, QColor(40, 60, 20), 1);
    // A short white stroke below the mouth line is a single tooth.
    Line(p, {19, 18}, {19.5, 19.5}, Qt::white, 1);
}

// The spear is drawn first so the body, head and shield all lie in front of its shaft.
void Militia(QPainter& p)
{
    // spear
    Line(p, {30, 4}, {30, 38}, Wood, 2);
    // The spearhead spans y 1 to 9 and covers the top of the shaft, which starts at y 4.
    BodyPolygon(p, {{30, 1}, {32.5, 7}, {30, 9}, {27.5, 7}}, Steel, 0.6);
    // legs and tunic
    Line(p, {18, 30}, {17, 37}, QColor(90, 70, 50), 3);
    Line(p, {23, 30}, {24, 37}, QColor(90, 70, 50), 3);
    Body(p, ClosedPath({{14, 16}, {26, 16}, {28, 31}, {12, 31}}), QColor(196, 168, 110));
    Line(p, {13, 24}, {27, 24}, QColor(110, 70, 40), 2);
    // The right arm ends at x 30, on the shaft, so the hand seems to grip the spear.
    Line(p, {26, 19}, {30, 22}, Skin, 3);
    // head with leather cap
    Head(p, 20, 10, 6, Skin);
    // The cap runs from y 2.5 to 9 over a head that spans y 4 to 16, so it covers the upper half.
    Body(p, ClosedPath({{13.5, 9}, {15, 3.5}, {20, 2.5}, {25, 3.5}, {26.5, 9}}), QColor(120, 82, 46));
    Eye(p, 18, 11);
    Eye(p, 22, 11);
    // round wooden shield
    BodyEllipse(p, QRectF(4, 15, 16, 16), QColor(160, 110, 60), 1.2);
    // The brush is cleared so the next ellipse draws only a metal rim, inset by 1.2 on each side
    // (4 + 1.2 = 5.2, 16 - 2.4 = 13.6).
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 110, 118), 1.4));
    p.drawEllipse(QRectF(5.2, 16.2, 13.6, 13.6));
    Line(p, {12, 16}, {12, 30}, QColor(110, 72, 38), 1);
    // The boss is centred on (12, 23), the same centre as the shield.
    BodyEllipse(p, QRectF(10, 21, 4, 4), Steel, 0.5);
}

void Miner(QPainter& p)
{
    // pickaxe over the shoulder
    Line(p, {22, 24}, {34, 6}, Wood, 2.2);
    // Two quadratic curves out to (39, 9) and back make a crescent-shaped pick blade.
    QPainterPath head;
    head.moveTo(26, 4);
    head.quadTo(33, 1, 39, 9);
    head.quadTo(33, 5, 27, 7);
    head.closeSubpath();
    Body(p, head, Steel, 0.6);
    // stout body
    Line(p, {16, 31}, {15, 37}, QColor(70, 55, 45), 4);
    Line(p, {24, 31}, {25, 37}, QColor(70, 55, 45), 4);
    // The body reaches y 33, covering the leg tops that start at y 31.
    Body(p, ClosedPath({{10, 18}, {30, 18}, {31, 33}, {9, 33}}), QColor(70, 110, 150));
    Line(p, {9, 28}, {31, 28}, QColor(60, 40, 25), 2.5);
    // lantern in the left hand
    Line(p, {10, 21}, {7, 27}, Skin, 3);
    // A short dark stroke is the lantern's handle between the hand at (7, 27) and the glass below.
    Line(p, {6, 27}, {6, 29}, Ink, 1);
    BodyEllipse(p, QRectF(2.5, 29, 7, 8), QColor(255, 210, 70), 0.8);
    // The bright core sits at (6, 33), the centre of the lantern ellipse (2.5 to 9.5 by 29 to 37).
    Eye(p, 6, 33, QColor(255, 250, 200), 1.5);
    // head, helmet and beard
    Head(p, 20, 12, 6.5, Skin);
    // The helmet covers the head from y 3 to 11, leaving the eyes at y 12 below its rim.
    Body(p, ClosedPath({{12.5, 11}, {14, 4.5}, {20, 3}, {26, 4.5}, {27.5, 11}}), QColor(150, 150, 160));
    Eye(p, 17.5, 12);
    Eye(p, 22.5, 12);
    // The beard starts at chin height (y 13), hangs to a point at (20, 26) and ends back where it
    // began; it is drawn after the body so it lies over the chest.
    QPainterPath beard;
    beard.moveTo(13.5, 13);
    beard.quadTo(20, 16, 26.5, 13);
    beard.quadTo(25, 25, 20, 26);
    beard.quadTo(15, 25, 13.5, 13);
    Body(p, beard, QColor(200, 110, 40), 0.7);
}

// Cloak colour is used for the cloak, a darker sleeve and a lighter hood.
void Archer(QPainter& p)
{
    const QColor cloak(46, 104, 74);
    // longbow and string
    QPainterPath bow;
    bow.moveTo(29, 2);
    bow.quadTo(40, 20, 29, 38);
    // The bow is an open curve; with a brush set, the area between the curve and its chord would
    // be filled, so only the stroke is drawn.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 74, 34), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bow);
    // The string joins the bow's two ends at x 29, just inside the curve's ends at y 2 and y 38.
    Line(p, {29, 3}, {29, 37}, QColor(230, 230, 210), 0.8);
    // arrow nocked
    Line(p, {22, 20}, {37, 20}, QColor(150, 110, 60), 1.2);
    BodyPolygon(p, {{38.5, 20}, {35, 18}, {35, 22}}, Steel, 0.4);
    // cloak
    Body(p, ClosedPath({{13, 12}, {25, 12}, {29, 36}, {9, 36}}), cloak);
    // The sleeve is drawn over the cloak and the hidden part of the arrow, as the drawing arm.
    Line(p, {24, 18}, {29, 20}, cloak.darker(120), 3);
    // quiver
    Body(p, ClosedPath({{9, 10}, {13, 9}, {15, 24}, {11, 25}}), QColor(130, 80, 40), 0.6);
    Line(p, {10, 9}, {9, 5}, QColor(230, 230, 220), 1);
    Line(p, {12, 9}, {12, 5}, QColor(230, 230, 220), 1);
    // hood
    QPainterPath hood;
    hood.moveTo(19, 2);
    hood.quadTo(27, 5, 26, 16);
    hood.lineTo(12, 16);
    hood.quadTo(11, 5, 19, 2);
    Body(p, hood, cloak.lighter(110));
    BodyEllipse(p, QRectF(15, 8, 8, 8), Skin, 0.5);
    Eye(p, 17.5, 11.5);
    Eye(p, 20.8, 11.5);
}

void Thief(QPainter& p)
{
    const QColor cloak(58, 52, 78);
    // sack on the back
    BodyEllipse(p, QRectF(21, 14, 15, 16), QColor(190, 160, 100));
    Line(p, {28, 14}, {30, 11}, QColor(120, 90, 50), 2);
    // cloak
    QPainterPath body;
    body.moveTo(14, 12);
    body.lineTo(25, 12);
    body.quadTo(29, 26, 28, 36);
    body.lineTo(9, 36);
    body.quadTo(9, 24, 14, 12);
    Body(p, body, cloak);
    Line(p, {12, 33}, {26, 33}, cloak.darker(140), 1);
    // dagger at the belt
    Line(p, {13, 24}, {9, 29}, QColor(200, 205, 215), 1.6);
    // hooded head with mask
    Head(p, 19, 9, 6.5, cloak.lighter(120));
    BodyEllipse(p, QRectF(14, 6, 10, 9), Skin, 0.5);
    // The mask band is painted straight with the painter, so pen and brush are set here.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 26, 34));
    // The band spans y 8.3 to 11.5; the eyes on the next lines sit at its middle, y 9.9.
    p.drawRect(QRectF(13.5, 8.3, 11, 3.2));
    Eye(p, 16.8, 9.9, Qt::white, 1.1);
    Eye(p, 21.2, 9.9, Qt::white, 1.1);
    // A dark scarf covers the lower face below the mask.
    Body(p, ClosedPath({{14, 13}, {24, 13}, {22, 16}, {16, 16}}), QColor(40, 36, 46), 0.4);
}

void Wolf(QPainter& p)
{
    const QColor fur(150, 150, 156);
    // tail
    QPainterPath tail;
    // The tail is painted first so the body hides its root at x 30 to 31.
    tail.moveTo(31, 20);
    tail.quadTo(39, 20, 38, 30);
    tail.quadTo(35, 24, 30, 24);
    Body(p, tail, fur.darker(110));
    // legs
    for (qreal x : {12.0, 16.0, 26.0, 30.0})
        Line(p, {x, 24}, {x - 0.5, 36}, fur.darker(125), 2.8);
    // body
    BodyEllipse(p, QRectF(9, 15, 25, 13), fur);
    // head
    BodyPolygon(p, {{8, 9}, {10, 3}, {13, 9}}, fur.darker(110));
    BodyPolygon(p, {{12, 9}, {15, 3}, {17, 10}}, fur.darker(110));
    BodyEllipse(p, QRectF(6, 8, 13, 11), fur.lighter(108));
    // The snout reaches left to x 1; the next line puts the nose at its tip.
    BodyPolygon(p, {{8, 13}, {1, 15}, {1.5, 18}, {9, 18}}, fur.lighter(112));
    Eye(p, 1.6, 15.3, Ink, 1.1);
    // A yellow eye with a pupil shifted 0.2 to the left, so the wolf looks the way it faces.
    Eye(p, 10, 12, QColor(250, 200, 40), 1.3);
    Eye(p, 9.8, 12, Ink, 0.5);
    Line(p, {2, 18}, {8, 18.5}, QColor(60, 60, 66), 0.8);
    // belly highlight
    Line(p, {14, 26}, {28, 26}, fur.lighter(140), 1.2);
}

void Spider(QPainter& p)
{
    const QColor black(44, 38, 44);
    // Legs are open two-segment paths; without clearing the brush, the triangle between hip, knee
    // and foot would be filled.
    p.setBrush(Qt::NoBrush);
    // side -1 draws the left legs and +1 the right, mirrored about x 20.
    for (int side : {-1, 1}) {
        for (int i = 0; i < 4; ++i) {
            // For i 0 and the right side the leg runs from (23, 18) to a knee at (29, 9) to a foot
            // at (37, 14); for i 3 it runs from (23, 24.6) to (32.9, 24) to (38, 36.5). The i % 2
            // term moves every second foot one unit further out.
            const qreal y0 = 18 + i * 2.2;
            const qreal kneeX = 20 + side * (9 + i * 1.3);
            const qreal kneeY = 9 + i * 5;
            const qreal footX = 20 + side * (17 + (i % 2));
            const qreal footY = 14 + i * 7.5;
            QPainterPath leg;
            leg.moveTo(20 + side * 3, y0);
            leg.lineTo(kneeX, kneeY);
            leg.lineTo(footX, footY);
            // The pen is set again on every pass because the knee dot below replaces it.
            p.setPen(QPen(black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(leg);
            p.setPen(QPen(QColor(150, 30, 30), 0.8));
            p.drawPoint(QPointF(kneeX, kneeY));
        }
    }
    // The abdomen, spanning x 12 to 28, is drawn after the legs so their roots at x 17 and 23 are
    // hidden.
    BodyEllipse(p, QRectF(12, 19, 16, 17), black, 1);
    // Two red polygons meeting at (20, 27.5) form an hourglass on the abdomen.
    BodyPolygon(p, {{20, 22}, {23, 26.5}, {20, 27.5}, {17, 26.5}}, QColor(210, 30, 30), 0.4);
    BodyPolygon(p, {{20, 27.5}, {23, 32}, {17, 32}}, QColor(210, 30, 30), 0.4);
    BodyEllipse(p, QRectF(14.5, 11, 11, 10), black.lighter(120), 1);
    // A larger pair of eyes at y 15 and a smaller pair above at y 13.4.
    for (qreal x : {17.5, 22.5})
        Eye(p, x, 15, QColor(255, 60, 40), 1.2);
    for (qreal x : {19.0, 21.0})
        Eye(p, x, 13.4, QColor(255, 60, 40), 0.8);
    // Two short red strokes below the head are fangs.
    Line(p, {18, 20}, {17, 23}, QColor(180, 40, 40), 1.2);
    Line(p, {22, 20}, {23, 23}, QColor(180, 40, 40), 1.2);
}

void Skeleton(QPainter& p)
{
    const QColor bone(232, 226, 200);
    // rusty sword raised
    BodyPolygon(p, {{27.6, 24}, {34, 5}, {35.5, 5.5}, {30, 25}}, QColor(186, 110, 60), 0.6);
    Line(p, {30.5, 17}, {33, 12}, QColor(140, 70, 36), 0.8);
    // A crossguard and, on the next line, a grip below it.
    Line(p, {25.5, 23}, {32, 25.5}, QColor(90, 70, 50), 1.8);
    Line(p, {28.5, 25}, {27.5, 28}, QColor(90, 70, 50), 1.8);
    // legs, pelvis
    Line(p, {17, 28}, {15, 37}, bone, 2);
    Line(p, {23, 28}, {25, 37}, bone, 2);
    BodyEllipse(p, QRectF(15, 26, 10, 4), bone, 0.6);
    // spine and ribs
    Line(p, {20, 16}, {20, 27}, bone.darker(110), 1.8);
    // Each pass draws two curves from the spine, the second starting a new subpath with moveTo so
    // no line joins them. Rows sit at y 18, 20.6 and 23.2, and their outer ends move in by i (14,
    // 15, 16 on the left; 26, 25, 24 on the right), so the cage narrows downwards.
    for (int i = 0; i < 3; ++i) {
        const qreal y = 18 + i * 2.6;
        QPainterPath rib;
        rib.moveTo(20, y);
        rib.quadTo(13, y, 14 + i, y + 2);
        rib.moveTo(20, y);
        rib.quadTo(27, y, 26 - i, y + 2);
        // The brush is cleared so the open rib curves are only stroked, not filled.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(bone, 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(rib);
    }
    // arms
    Line(p, {15, 17}, {10, 24}, bone, 1.8);
    Line(p, {10, 24}, {12, 29}, bone, 1.6);
    Line(p, {25, 17}, {28, 26}, bone, 1.8);
    // skull
    Head(p, 20, 9.5, 6.5, bone);
    // The jaw sits below the skull circle, which spans y 3 to 16.
    Body(p, ClosedPath({{16.5, 13}, {23.5, 13}, {22.5, 17}, {17.5, 17}}), bone.darker(105), 0.5);
    // Dark sockets of radius 1.8 come first; ember-coloured points of radius 0.6 are then drawn at
    // the same centres.
    Eye(p, 17.5, 9.5, Ink, 1.8);
    Eye(p, 22.5, 9.5, Ink, 1.8);
    Eye(p, 17.5, 9.5, QColor(255, 90, 40), 0.6);
    Eye(p, 22.5, 9.5, QColor(255, 90, 40), 0.6);
    Line(p, {18.5, 15}, {21.5, 15}, Ink, 0.8);
}

void Zombie(QPainter& p)
{
    const QColor flesh(122, 156, 98);
    const QColor rags(86, 96, 120);
    // legs
    Line(p, {16, 29}, {14, 37}, rags.darker(120), 3.2);
    Line(p, {23, 29}, {25, 37}, flesh.darker(115), 3);
    // ragged shirt
    Body(p,
         ClosedPath(
             {{13, 15}, {26, 15}, {27, 30}, {25, 28}, {23, 31}, {20, 28}, {17, 31}, {15, 28}, {12, 30}}),
         rags);
    // arms reaching forward (to the left)
    Line(p, {15, 18}, {4, 20}, flesh, 3);
    Line(p, {24, 19}, {7, 24}, flesh.darker(108), 3);
    Eye(p, 3.5, 20, flesh.lighter(110), 1.6);
    Eye(p, 6.5, 24, flesh, 1.6);
    // head, tilted
    Head(p, 20, 9, 6.5, flesh);
    // The eyes differ in size and height so the head looks tilted.
    Eye(p, 17.5, 8.5, QColor(240, 240, 180), 1.5);
    Eye(p, 22.5, 9.5, QColor(240, 240, 180), 1.2);
    Line(p, {17, 13}, {22, 13.5}, QColor(60, 30, 30), 1.3);
    // A short greenish stroke on the scalp.
    Line(p, {21, 3}, {24, 6}, QColor(60, 70, 40), 1.2);
}

void Bat(QPainter& p)
{
    const QColor wing(84, 56, 74);
    // One closed path runs from the body at (20, 14) out to the left tip (1, 9), along a scalloped
    // lower edge to the right tip (39, 9) and back to the start, so both wings are one shape.
    QPainterPath wings;
    wings.moveTo(20, 14);
    wings.quadTo(10, 4, 1, 9);
    wings.quadTo(3, 14, 2, 20);
    wings.quadTo(5, 18, 7, 22);
    wings.quadTo(10, 19, 12, 24);
    wings.quadTo(15, 21, 20, 24);
    wings.quadTo(25, 21, 28, 24);
    wings.quadTo(30, 19, 33, 22);
    wings.quadTo(35, 18, 38, 20);
    wings.quadTo(37, 14, 39, 9);
    wings.quadTo(30, 4, 20, 14);
    Body(p, wings, wing);
    p.setPen(QPen(wing.darker(170), 0.8));
    // Four finger bones fan out from (20, 15) to points on y 20 at x 5, 10, 30 and 35.
    for (qreal x : {5.0, 10.0, 30.0, 35.0})
        p.drawLine(QPointF(20, 15), QPointF(x, x < 20 ? 20 : 20));
    // The body covers the wing roots and the starts of the finger bones.
    BodyEllipse(p, QRectF(15, 13, 10, 14), QColor(110, 78, 70));
    BodyPolygon(p, {{16, 14}, {15, 8}, {19, 12}}, QColor(110, 78, 70));
    BodyPolygon(p, {{24, 14}, {25, 8}, {21, 12}}, QColor(110, 78, 70));
    Eye(p, 18, 16, QColor(255, 30, 30), 1.3);
    Eye(p, 22, 16, QColor(255, 30, 30), 1.3);
    // Two small white triangles hanging below y 20 are fangs.
    BodyPolygon(p, {{18.5, 20}, {19.3, 22.5}, {20, 20}}, Qt::white, 0);
    BodyPolygon(p, {{20, 20}, {20.7, 22.5}, {21.5, 20}}, Qt::white, 0);
    // Feet below the body at y 27 to 31.
    Line(p, {18, 27}, {17, 31}, QColor(90, 60, 50), 1);
    Line(p, {22, 27}, {23, 31}, QColor(90, 60, 50), 1);
}

void Priestess(QPainter& p)
{
    const QColor gold(228, 180, 40);
    // staff with the sun
    Line(p, {30, 12}, {31, 38}, QColor(170, 120, 40), 2);
    p.setPen(QPen(gold, 1.2, Qt::SolidLine, Qt::RoundCap));
    // Eight rays 45 degrees apart around (30, 8), each stroked from radius 5 to 7.5: i 0 goes from
    // (35, 8) to (37.5, 8), and i 2 from (30, 13) to (30, 15.5), since y grows downwards.
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(QPointF(30 + 5 * std::cos(a), 8 + 5 * std::sin(a)),
                   QPointF(30 + 7.5 * std::cos(a), 8 + 7.5 * std::sin(a)));
    }
    // The sun disc has radius 3.5, so a gap of 1.5 units stays between it and the rays.
    BodyEllipse(p, QRectF(26.5, 4.5, 7, 7), QColor(255, 214, 60), 0.6);
    // white robe with a gold hem
    QPainterPath robe;
    robe.moveTo(15, 14);
    robe.lineTo(24, 14);
    robe.quadTo(27, 26, 29, 37);
    robe.lineTo(10, 37);
    robe.quadTo(12, 26, 15, 14);
    Body(p, robe, QColor(240, 238, 228));
    // A gold hem at the robe's foot and a gold stripe down its middle.
    Line(p, {10.5, 35.5}, {28.5, 35.5}, gold, 2);
    Line(p, {19.5, 15}, {19.5, 35}, gold, 1.2);
    // The sleeve reaches the staff; the disc on the next line is the hand on it.
    Line(p, {23, 17}, {29, 20}, QColor(240, 238, 228), 3);
    Eye(p, 29.5, 20, Skin, 1.6);
    // head with golden hair
    BodyEllipse(p, QRectF(12, 3, 15, 14), QColor(220, 170, 60));
    Head(p, 19.5, 9.5, 5, Skin);
    Eye(p, 17.8, 9.5);
    Eye(p, 21.2, 9.5);
    // A gold circlet on top of the hair.
    BodyEllipse(p, QRectF(16.5, 2, 6, 3), gold, 0.5);
}

void Knight(QPainter& p)
{
    // sword raised
    Line(p, {30, 24}, {34, 4}, QColor(220, 225, 235), 2.4);
    Line(p, {27.5, 23}, {32.5, 25}, QColor(180, 140, 40), 2);
    // armoured body and legs
    Line(p, {17, 29}, {16, 37}, Steel.darker(115), 3.6);
    Line(p, {23, 29}, {24, 37}, Steel.darker(115), 3.6);
    // The body reaches y 31, over the tops of the legs that start at y 29.
    Body(p, ClosedPath({{13, 14}, {27, 14}, {27, 31}, {13, 31}}), Steel);
    Line(p, {26, 17}, {30, 24}, Steel, 3.4);
    // helm with plume
    QPainterPath plume;
    plume.moveTo(20, 3);
    plume.quadTo(28, -1, 30, 7);
    plume.quadTo(25, 4, 21, 6);
    Body(p, plume, QColor(200, 40, 40), 0.5);
    Body(p, ClosedPath({{14, 13}, {14, 5}, {20, 2}, {26, 5}, {26, 13}}), Steel.lighter(108));
    // The visor slit, and on the next line a nose guard running down from it.
    Line(p, {15.5, 8.5}, {24.5, 8.5}, Ink, 1.4);
    Line(p, {20, 9}, {20, 13}, Steel.darker(150), 1);
    // kite shield
    QPainterPath shield;
    shield.moveTo(4, 15);
    shield.lineTo(17, 15);
    shield.quadTo(17, 28, 10.5, 35);
    shield.quadTo(4, 28, 4, 15);
    Body(p, shield, QColor(236, 236, 228), 1.2);
    // A gold cross on the shield.
    Line(p, {10.5, 16.5}, {10.5, 31}, QColor(200, 160, 40), 2.2);
    Line(p, {5.5, 21}, {15.5, 21}, QColor(200, 160, 40), 2.2);
}

void Ram(QPainter& p)
{
    // roof
    Body(p, ClosedPath({{3, 17}, {14, 5}, {26, 5}, {37, 17}}), QColor(150, 100, 52));
    // The roof planks are at x 9, 14, 19, 24 and 29, each slanting two units left as it goes down.
    p.setPen(QPen(QColor(96, 62, 30), 0.8));
    for (qreal x = 9; x < 34; x += 5)
        p.drawLine(QPointF(x, 7), QPointF(x - 2, 16));
    // frame
    Body(p, ClosedPath({{5, 17}, {35, 17}, {35, 29}, {5, 29}}), QColor(112, 74, 40));
    Line(p, {6, 23}, {34, 23}, QColor(80, 52, 28), 1);
    // ram beam with iron head, pointing left
    Body(p, ClosedPath({{4, 20}, {32, 20}, {32, 25}, {4, 25}}), QColor(168, 120, 70), 0.8);
    BodyPolygon(p, {{0.5, 19}, {7, 18.5}, {7, 26.5}, {0.5, 26}}, QColor(120, 124, 132), 0.8);
    // wheels
    for (qreal x : {11.0, 29.0}) {
        BodyEllipse(p, QRectF(x - 5, 27, 10, 10), QColor(96, 66, 40), 1.0);
        BodyEllipse(p, QRectF(x - 1.5, 30.5, 3, 3), QColor(120, 124, 132), 0.4);
        Line(p, {x - 4, 32}, {x + 4, 32}, QColor(70, 46, 28), 0.8);
        Line(p, {x, 28}, {x, 36}, QColor(70, 46, 28), 0.8);
    }
}

void Lancer(QPainter& p)
{
    const QColor horse(122, 78, 46);
    // horse legs
    for (qreal x : {11.0, 15.0, 28.0, 32.0})
        Line(p, {x, 27}, {x + (x < 20 ? -1 : 1), 37}, horse.darker(120), 2.4);
    // tail
    Line(p, {35, 20}, {38, 30}, QColor(50, 34, 24), 2.2);
    // horse body and head (facing left)
    BodyEllipse(p, QRectF(8, 17, 28, 12), horse);
    // The neck rises to the head polygon drawn next, whose muzzle reaches x 1.
    BodyPolygon(p, {{13, 20}, {6, 9}, {9, 8}, {17, 18}}, horse.lighter(105));
    BodyPolygon(p, {{6, 9}, {1, 13}, {2.5, 16}, {9, 13}}, horse.lighter(110));
    Eye(p, 6.3, 10.8, Ink, 0.9);
    // The mane runs along the back of the neck.
    Line(p, {9, 8}, {15, 15}, QColor(50, 34, 24), 1.6);
    // blanket
    Body(p, ClosedPath({{19, 17}, {30, 17}, {31, 25}, {18, 25}}), QColor(60, 110, 170), 0.6);
    // rider: armoured, a red plume on the helm
    Body(p, ClosedPath({{21, 9}, {28, 9}, {29, 19}, {20, 19}}), Steel);
    // The rider's leg hangs down over the blanket.
    Line(p, {22, 19}, {21, 24}, Steel.darker(115), 2.6);
    QPainterPath plume;
    plume.moveTo(25, 2);
    plume.quadTo(31, 0, 33, 6);
    plume.quadTo(29, 3.5, 26, 4);
    Body(p, plume, QColor(210, 40, 40), 0.4);
    // The helm is a circle of radius 3.8 in a lighter steel, drawn after the plume so it covers
    // the plume's base.
    Head(p, 24.5, 5.5, 3.8, Steel.lighter(110));
    Line(p, {21.5, 5.5}, {26.5, 5.5}, Ink, 0.9);
    // The rider's arm reaches forward to hold the lance.
    Line(p, {27, 13}, {21, 13}, Steel.darker(110), 2.4);
    // lance forward with a pennant
    Line(p, {34, 17}, {1, 4}, QColor(200, 180, 140), 1.8);
    // Two corners of the pennant lie on the lance line: at x 7 the lance is at y about 6.36 and at
    // x 12 at about 8.33, matching 6.4 and 8.4; the third corner hangs below.
    BodyPolygon(p, {{7, 6.4}, {12, 8.4}, {9, 11}}, QColor(230, 60, 50), 0.4);
}

void Golem(QPainter& p)
{
    const QColor stone(128, 122, 112);
    // legs
    Body(p, ClosedPath({{11, 28}, {18, 28}, {18, 37}, {10, 37}}), stone.darker(110));
    Body(p, ClosedPath({{22, 28}, {29, 28}, {30, 37}, {22, 37}}), stone.darker(110));
    // arms, massive
    Body(p, ClosedPath({{3, 12}, {10, 11}, {11, 27}, {3, 30}}), stone.darker(104));
    Body(p, ClosedPath({{30, 11}, {37, 12}, {37, 30}, {29, 27}}), stone.darker(104));
    // torso
    Body(p, ClosedPath({{9, 10}, {31, 10}, {29, 29}, {11, 29}}), stone);
    // Cracks are drawn straight with a darker pen over the torso.
    p.setPen(QPen(stone.darker(160), 0.9));
    p.drawLine(QPointF(12, 18), QPointF(20, 20));
    p.drawLine(QPointF(20, 20), QPointF(28, 16));
    p.drawLine(QPointF(18, 24), QPointF(25, 26));
    // rune
    Line(p, {20, 21}, {20, 26}, QColor(80, 220, 230), 1.4);
    Line(p, {17.5, 23}, {22.5, 23}, QColor(80, 220, 230), 1.4);
    // head
    Body(p, ClosedPath({{15, 2}, {25, 2}, {26, 11}, {14, 11}}), stone.lighter(108));
    Line(p, {16.5, 6.5}, {18.5, 6.5}, QColor(90, 240, 250), 1.8);
    Line(p, {21.5, 6.5}, {23.5, 6.5}, QColor(90, 240, 250), 1.8);
}

void Ogre(QPainter& p)
{
    const QColor hide(196, 132, 86);
    // club, raised on the right
    QPainterPath club;
    // The club widens from a grip near the hand at (29 to 33, 27 to 28) to a rounded head at the
    // top right.
    club.moveTo(29, 27);
    club.lineTo(31, 7);
    club.quadTo(36, 0, 39, 6);
    club.lineTo(33, 28);
    club.closeSubpath();
    Body(p, club, QColor(128, 86, 46));
    // Three dark discs on the club are knots.
    for (QPointF k : {QPointF(34, 5), QPointF(36, 11), QPointF(33.5, 15)})
        Eye(p, k.x(), k.y(), QColor(84, 56, 28), 0.9);
    // thick legs
    Body(p, ClosedPath({{10, 29}, {17, 29}, {17, 37}, {9, 37}}), hide.darker(118));
    Body(p, ClosedPath({{21, 29}, {28, 29}, {29, 37}, {21, 37}}), hide.darker(118));
    // broad body: shoulders over a big belly
    Body(p, ClosedPath({{5, 14}, {31, 14}, {29, 24}, {7, 24}}), hide);
    BodyEllipse(p, QRectF(6, 16, 25, 16), hide);
    Line(p, {15, 24}, {20, 25}, hide.darker(140), 0.8);
    // fur loincloth and belt
    Body(p, ClosedPath({{8, 27}, {29, 27}, {28, 33}, {24, 31}, {19, 34}, {14, 31}, {9, 33}}),
         QColor(110, 96, 86));
    Line(p, {7.5, 27}, {29.5, 27}, QColor(70, 44, 24), 1.6);
    // arms: the left hangs to a fist, the right holds the club
    Line(p, {7, 16}, {3, 27}, hide.darker(108), 5);
    BodyEllipse(p, QRectF(0.5, 25.5, 6, 6), hide.darker(104), 0.8);
    Line(p, {29, 16}, {31, 24}, hide.darker(108), 5);
    BodyEllipse(p, QRectF(28, 22.5, 6.5, 6.5), hide.darker(104), 0.8);
    // head sunk between the shoulders, heavy brow, tusks, a tuft of hair
    BodyEllipse(p, QRectF(11.5, 2, 13, 13), hide.lighter(106), 1.0);
    // A dark tuft of hair on top of the head.
    Body(p, ClosedPath({{14, 3}, {18, 0.5}, {22, 3}, {18, 4.5}}), QColor(70, 44, 26), 0.5);
    // A heavy brow line just above the eyes.
    Line(p, {13.5, 7}, {22.5, 7}, hide.darker(160), 1.6);
    Eye(p, 15.8, 8.6, Ink, 1.0);
    Eye(p, 20.2, 8.6, Ink, 1.0);
    Line(p, {15, 12.5}, {21, 12.5}, QColor(90, 40, 30), 1.2);
    // Two tusks rise from the lip line at y 12.5 to points at y 10.
    BodyPolygon(p, {{15, 12.5}, {15.6, 10}, {16.4, 12.5}}, QColor(250, 246, 230), 0);
    BodyPolygon(p, {{19.6, 12.5}, {20.4, 10}, {21, 12.5}}, QColor(250, 246, 230), 0);
}

void Ghost(QPainter& p)
{
    // The outline is a dome from (8, 20) over (20, 3) to (32, 20), a right side down to (33, 31),
    // a wavy hem of scallops back left to (4, 30), and a return to (8, 20).
    QPainterPath shape;
    shape.moveTo(8, 20);
    shape.quadTo(8, 3, 20, 3);
    shape.quadTo(32, 3, 32, 20);
    shape.lineTo(33, 31);
    shape.quadTo(30, 36, 28, 31);
    shape.quadTo(25, 37, 22, 32);
    shape.quadTo(19, 37, 16, 32);
    shape.quadTo(12, 37, 10, 31);
    shape.quadTo(7, 34, 4, 30);
    shape.quadTo(8, 27, 8, 20);
    // A vertical gradient from y 3 to y 36 makes the ghost pale at the top and bluer towards the
    // hem.
    QLinearGradient g(0, 3, 0, 36);
    g.setColorAt(0, QColor(236, 246, 255));
    g.setColorAt(0.6, QColor(196, 222, 242));
    g.setColorAt(1, QColor(150, 184, 214));
    p.setBrush(g);
    p.setPen(QPen(QColor(120, 150, 190), 0.8));
    p.drawPath(shape);
    p.setPen(Qt::NoPen);
    // A white highlight on the upper left of the dome.
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QRectF(11, 6, 6, 4));
    BodyEllipse(p, QRectF(13, 12, 5, 7), QColor(40, 50, 80), 0);
    BodyEllipse(p, QRectF(22, 12, 5, 7), QColor(40, 50, 80), 0);
    BodyEllipse(p, QRectF(17.5, 21, 5, 6), QColor(60, 70, 100), 0);
    // wispy arms
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(206, 228, 246), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arm;
    arm.moveTo(8, 20);
    arm.quadTo(2, 18, 2, 12);
    p.drawPath(arm);
}

void Vampire(QPainter& p)
{
    // cape, spread, red lining
    QPainterPath cape;
    cape.moveTo(20, 8);
    cape.quadTo(4, 10, 2, 34);
    cape.lineTo(38, 34);
    cape.quadTo(36, 10, 20, 8);
    // The cape is painted first and spreads from x 2 to 38; the lining drawn next is a smaller
    // shape inside it.
    Body(p, cape, QColor(34, 26, 40));
    QPainterPath lining;
    lining.moveTo(20, 14);
    lining.quadTo(9, 17, 8, 34);
    lining.lineTo(32, 34);
    lining.quadTo(31, 17, 20, 14);
    Body(p, lining, QColor(170, 20, 36), 0);
    // body
    Body(p, ClosedPath({{16, 14}, {24, 14}, {25, 37}, {15, 37}}), QColor(40, 34, 48));
    // A white shirt front with a red jewel at (20, 18).
    Line(p, {20, 15}, {20, 22}, QColor(236, 236, 236), 2.2);
    Eye(p, 20, 18, QColor(200, 20, 30), 1.1);
    // high collar
    BodyPolygon(p, {{12, 4}, {16, 13}, {14, 14}}, QColor(170, 20, 36), 0.5);
    BodyPolygon(p, {{28, 4}, {24, 13}, {26, 14}}, QColor(170, 20, 36), 0.5);
    // pale face, black hair with widow's peak
    Head(p, 20, 8, 5.2, QColor(226, 224, 216));
    // The hair's last vertex dips to (20, 5.6), the widow's peak in the middle of the brow.
    Body(p, ClosedPath({{14.8, 7}, {15.5, 3.5}, {20, 2.4}, {24.5, 3.5}, {25.2, 7}, {20, 5.6}}),
         QColor(20, 18, 26), 0);
    Eye(p, 18, 8.5, QColor(220, 20, 20), 1.0);
    Eye(p, 22, 8.5, QColor(220, 20, 20), 1.0);
    // Two small white triangles below the eyes are fangs.
    BodyPolygon(p, {{18.5, 11}, {19, 12.8}, {19.5, 11}}, Qt::white, 0);
    BodyPolygon(p, {{20.5, 11}, {21, 12.8}, {21.5, 11}}, Qt::white, 0);
}

void Griffin(QPainter& p)
{
    const QColor lion(204, 160, 84);
    const QColor feather(150, 96, 52);
    // raised wing
    QPainterPath wing;
    // The wing is drawn first so the body and head lie in front of its base; two darker lines then
    // mark feathers.
    wing.moveTo(18, 17);
    wing.quadTo(22, 2, 38, 1);
    wing.quadTo(35, 6, 37, 8);
    wing.quadTo(33, 10, 34, 13);
    wing.quadTo(28, 16, 27, 20);
    wing.closeSubpath();
    Body(p, wing, feather);
    p.setPen(QPen(feather.darker(160), 0.7));
    p.drawLine(QPointF(22, 12), QPointF(34, 4));
    p.drawLine(QPointF(24, 16), QPointF(33, 10));
    // lion legs and tail
    for (qreal x : {13.0, 17.0, 28.0, 32.0})
        Line(p, {x, 26}, {x, 37}, lion.darker(112), 2.6);
    QPainterPath tail;
    tail.moveTo(35, 22);
    tail.quadTo(39, 28, 37, 33);
    // The tail is an open curve, so the brush is cleared and it is only stroked; the disc after it
    // is the tuft at its end, (37, 33).
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(lion.darker(120), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tail);
    Eye(p, 37, 33, QColor(110, 70, 40), 1.4);
    // lion body
    BodyEllipse(p, QRectF(10, 17, 27, 12), lion);
    // eagle breast and head (facing left)
    BodyEllipse(p, QRectF(6, 14, 12, 14), QColor(240, 236, 224));
    // The eagle head lies over the breast; the beak polygon drawn next reaches left to x 0.5.
    BodyEllipse(p, QRectF(5, 5, 12, 11), QColor(246, 244, 236));
    BodyPolygon(p, {{6, 9}, {0.5, 11.5}, {2, 14.5}, {7, 12.5}}, QColor(240, 180, 30), 0.6);
    Eye(p, 9, 9, Ink, 1.1);
    Line(p, {14, 5}, {17, 3}, QColor(220, 216, 200), 1.2);
}

void Mage(QPainter& p)
{
    const QColor robe(184, 34, 30);
    // fire ray to the left from the hand
    QPainterPath ray;
    // The ray starts at the hand (x 12, y 20 to 22) and widens to the left edge with a notch at
    // (4, 21).
    ray.moveTo(12, 20);
    ray.quadTo(6, 16, 0.5, 19);
    ray.quadTo(4, 21, 0.5, 24);
    ray.quadTo(6, 25, 12, 22);
    ray.closeSubpath();
    // A horizontal gradient from x 12, pale at the hand, to x 0, deep orange at the tip.
    QLinearGradient fire(12, 0, 0, 0);
    fire.setColorAt(0, QColor(255, 250, 180));
    fire.setColorAt(0.4, QColor(255, 200, 40));
    fire.setColorAt(1, QColor(240, 90, 20));
    p.setBrush(fire);
    p.setPen(Qt::NoPen);
    p.drawPath(ray);
    // robe
    QPainterPath body;
    body.moveTo(17, 13);
    body.lineTo(25, 13);
    body.quadTo(29, 26, 31, 37);
    body.lineTo(11, 37);
    body.quadTo(14, 26, 17, 13);
    Body(p, body, robe);
    Line(p, {21, 15}, {21, 36}, QColor(240, 190, 50), 1);
    // casting arm
    Line(p, {18, 17}, {12, 21}, robe.darker(110), 3.2);
    Eye(p, 12, 21, Skin, 1.8);
    // head, beard and hat
    Head(p, 21, 11, 4.5, Skin);
    Eye(p, 19.5, 10.8);
    Eye(p, 22.5, 10.8);
    // A white beard under the face, pointing down to (21, 19).
    BodyPolygon(p, {{18, 13}, {24, 13}, {21, 19}}, QColor(230, 230, 230), 0.5);
    // The hat's brim spans x 14 to 28 at y 8, and its tip rises to (24, 0.5); the disc after it
    // sits on the hat.
    BodyPolygon(p, {{14, 8}, {28, 8}, {24, 5}, {24, 0.5}, {18, 5}}, robe.darker(115));
    Eye(p, 22.5, 5, QColor(250, 200, 50), 1.0);
}

void Dragon(QPainter& p)
{
    const QColor red(196, 40, 28);
    // far wing
    QPainterPath wing;
    // The far wing is drawn first so the body and neck cover its base; the darker lines after it
    // are its bones.
    wing.moveTo(17, 16);
    wing.lineTo(24, 1);
    wing.quadTo(30, 6, 39, 3);
    wing.quadTo(35, 10, 38, 14);
    wing.quadTo(31, 14, 31, 19);
    wing.closeSubpath();
    Body(p, wing, QColor(150, 30, 30));
    p.setPen(QPen(QColor(90, 16, 16), 0.8));
    p.drawLine(QPointF(24, 1.5), QPointF(26, 17));
    p.drawLine(QPointF(24, 1.5), QPointF(36, 9));
    // tail
    QPainterPath tail;
    tail.moveTo(30, 25);
    tail.quadTo(39, 26, 37, 36);
    tail.quadTo(35, 31, 30, 30);
    Body(p, tail, red.darker(110));
    // A darker spike at the tail's tip, (37, 36).
    BodyPolygon(p, {{37, 36}, {39, 33}, {34.5, 34}}, red.darker(130), 0.4);
    // legs
    Line(p, {14, 27}, {13, 37}, red.darker(125), 3.6);
    Line(p, {26, 27}, {27, 37}, red.darker(125), 3.6);
    // body and belly
    BodyEllipse(p, QRectF(10, 17, 23, 14), red);
    // The belly is a thin crescent between two curves from (12, 27) to (30, 27).
    QPainterPath belly;
    belly.moveTo(12, 27);
    belly.quadTo(20, 33, 30, 27);
    belly.quadTo(20, 29, 12, 27);
    Body(p, belly, QColor(236, 190, 90), 0);
    // neck and head, facing left
    Body(p, ClosedPath({{12, 21}, {8, 10}, {13, 9}, {18, 19}}), red.lighter(104));
    // The head's muzzle reaches x 1; a horn rises from its top on the next line.
    BodyPolygon(p, {{5, 6}, {14, 6}, {14, 12}, {1, 12}}, red.lighter(110));
    BodyPolygon(p, {{11, 6}, {14, 1}, {15, 7}}, QColor(236, 210, 150), 0.5);
    // A yellow eye with a small pupil at the same centre, and the disc at (2.5, 10) is a nostril
    // near the muzzle.
    Eye(p, 9.5, 8.2, QColor(255, 230, 40), 1.2);
    Eye(p, 9.5, 8.2, Ink, 0.45);
    Eye(p, 2.5, 10, Ink, 0.6);
    // fire breath
    BodyPolygon(p, {{1, 12}, {0.5, 17}, {3.5, 14}, {4, 18.5}, {6, 13}}, QColor(255, 170, 30), 0);
    // spikes along the back
    for (qreal x : {17.0, 21.0, 25.0})
        BodyPolygon(p, {{x, 18}, {x + 1.6, 14.5}, {x + 3.2, 18}}, QColor(236, 210, 150), 0.4);
}

} // namespace

// Builds the list once, on the first call, and returns a reference to it that stays valid while
// the program runs. Its order is the order in which AddCreatures emits sprites, and each name also
// becomes a file name.
const std::vector<QString>& CreatureNames()
{
    // 21 names; each one needs a painter of the same name in AddCreatures.
    static const std::vector<QString> names = {
        "Goblin",   "Militia", "Miner", "Archer",    "Thief",   "Wolf", "Spider",
        "Skeleton", "Zombie",  "Bat",   "Priestess", "Knight",  "Ram",  "Lancer",
        "Golem",    "Ogre",    "Ghost", "Vampire",   "Griffin", "Mage", "Dragon"};
    return names;
}

void AddCreatures(std::vector<Picture>& out, int scale)
{
    // Maps each name to its drawing function and is built once, since it is static. Output order
    // comes from CreatureNames, not from this map's sorted order.
    static const std::map<QString, std::function<void(QPainter&)>> painters = {
        {"Goblin", Goblin}, {"Militia", Militia}, {"Miner", Miner},         {"Archer", Archer},
        {"Thief", Thief},   {"Wolf", Wolf},       {"Spider", Spider},       {"Skeleton", Skeleton},
        {"Zombie", Zombie}, {"Bat", Bat},         {"Priestess", Priestess}, {"Knight", Knight},
        {"Ram", Ram},       {"Lancer", Lancer},   {"Golem", Golem},         {"Ogre", Ogre},
        {"Ghost", Ghost},   {"Vampire", Vampire}, {"Griffin", Griffin},     {"Mage", Mage},
        {"Dragon", Dragon}};
    // One fresh image per creature, so nothing painted for one sprite carries into the next.
    for (const QString& name : CreatureNames()) {
        QImage img = Scratch(40, 40, scale);
        {
            // The painter lives only inside the braces, so painting has ended before the image
            // goes to Harden.
            QPainter p(&img);
            Smooth(p, scale);
            // One unit of margin all round keeps room for the outline.
            p.translate(1, 1);
            // The translate comes first, so a unit x maps to 1 + 0.95 x: 0 goes to 1, 20 stays at
            // 20, and 40 goes to 39. The Bat's wing tip at 39 lands at about 38.05.
            p.scale(38.0 / 40.0, 38.0 / 40.0);
            // at() throws std::out_of_range for a name with no painter, so a name added to
            // CreatureNames without an entry here stops the run instead of drawing nothing.
            painters.at(name)(p);
        }
        // The file name is the creature's name under pic/mon, for example "pic/mon/Goblin.bmp".
        out.push_back({"pic/mon/" + name + ".bmp", Harden(img, scale)});
    }
}
