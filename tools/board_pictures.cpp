// Pictures of the board: terrain, castles, corpse, zone markers, selection and the erase pattern.
#include "drawgame.h"

#include <QtMath>

#include <set>

namespace
{

QImage Flat(int w, int h, const QColor& c)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A grass tile of 40 units a side. The palette gives the tint; the same seed keeps the family look.
QImage Terrain(const QColor& base, const QColor& tuft, const QColor& flower, unsigned seed, int scale)
{
    const int size = 40 * scale;
    QImage img(size, size, QImage::Format_RGB32);
    Noise n(seed);
    // Soft, low-frequency mottling from a few large blobs, then fine grain.
    std::vector<QPointF> blobs;
    std::vector<double> blobLight;
    for (int i = 0; i < 7; ++i) {
        blobs.emplace_back(n.unit() * 40, n.unit() * 40);
        blobLight.push_back(n.unit() * 2 - 1);
    }
    // One grain draw a unit, in the same order at every scale, so the tufts and flowers drawn
    // after them land in the same places; a double takes a finer grain of its own, one a pixel.
    std::vector<double> grain(40 * 40);
    for (double& g : grain)
        g = n.unit();
    Noise fine(seed ^ 0x9E3779B9u);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // the pixel's middle in units
            const double ux = (x + 0.5) / scale - 0.5;
            const double uy = (y + 0.5) / scale - 0.5;
            double light = 0;
            for (size_t i = 0; i < blobs.size(); ++i) {
                // distance on a torus, so the tile has no seam
                double dx = std::fabs(ux - blobs[i].x());
                double dy = std::fabs(uy - blobs[i].y());
                dx = std::min(dx, 40 - dx);
                dy = std::min(dy, 40 - dy);
                light += blobLight[i] * std::exp(-(dx * dx + dy * dy) / 90.0);
            }
            const double g = scale == 1 ? grain[size_t(y) * 40 + x] : fine.unit();
            light = light * 9 + (g - 0.5) * 10;
            img.setPixel(x, y,
                         QColor(std::clamp(int(base.red() + light), 0, 255),
                                std::clamp(int(base.green() + light * 1.2), 0, 255),
                                std::clamp(int(base.blue() + light * 0.6), 0, 255))
                             .rgb());
        }
    }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.scale(scale, scale);
    // grass tufts: short strokes, lit tip up-left
    for (int i = 0; i < 9; ++i) {
        const qreal x = 3 + n.unit() * 34;
        const qreal y = 5 + n.unit() * 32;
        p.setPen(QPen(tuft.darker(125), 1.0));
        p.drawLine(QPointF(x, y), QPointF(x - 1.5, y - 3.5));
        p.setPen(QPen(tuft, 1.0));
        p.drawLine(QPointF(x + 1, y), QPointF(x + 1, y - 4));
        p.setPen(QPen(tuft.lighter(120), 1.0));
        p.drawLine(QPointF(x + 2, y), QPointF(x + 3.5, y - 3));
    }
    // a few small flowers or pebbles
    for (int i = 0; i < 3; ++i) {
        const QPointF c(4 + n.unit() * 32, 4 + n.unit() * 32);
        p.setPen(Qt::NoPen);
        p.setBrush(flower.darker(130));
        p.drawEllipse(c + QPointF(0.4, 0.4), 1.2, 1.2);
        p.setBrush(flower);
        p.drawEllipse(c, 1.1, 1.1);
    }
    p.end();
    // The bottom-left pixel is the key of the tile: give it a colour the tile uses nowhere
    // else, one step away from its neighbour, so only this one pixel is see-through.
    std::set<QRgb> used;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (!(x == 0 && y == size - 1))
                used.insert(img.pixel(x, y) & 0xFFFFFF);
    QColor corner = QColor(img.pixel(1, size - 1));
    for (int step = 1; used.count(corner.rgb() & 0xFFFFFF); ++step)
        corner = QColor(corner.red(), std::clamp(corner.green() + ((step % 2) ? step : -step), 0, 255),
                        corner.blue());
    img.setPixel(0, size - 1, corner.rgb());
    return img;
}

void Banner(QPainter& p, qreal x, qreal y, const QColor& c, qreal h = 9)
{
    Line(p, {x, y}, {x, y + h + 3}, QColor(60, 50, 40), 1.2);
    QPainterPath flag;
    flag.moveTo(x + 0.6, y);
    flag.quadTo(x + 6, y + 1.5, x + 11, y + 0.5);
    flag.lineTo(x + 9, y + 3.5);
    flag.lineTo(x + 11, y + 6.5);
    flag.quadTo(x + 6, y + 7.5, x + 0.6, y + 6);
    flag.closeSubpath();
    Body(p, flag, c, 0.6);
}

void Tower(QPainter& p, const QRectF& r, const QColor& stone, const QColor& roof, const QColor& flag)
{
    Body(
        p,
        [&] {
            QPainterPath path;
            path.addRect(r);
            return path;
        }(),
        stone, 0.9);
    // battlements
    for (qreal x = r.left(); x < r.right() - 1; x += 4) {
        QPainterPath merlon;
        merlon.addRect(QRectF(x, r.top() - 3, 2.6, 3));
        Body(p, merlon, stone.lighter(105), 0.6);
    }
    // window
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 24, 30));
    p.drawRoundedRect(QRectF(r.center().x() - 1.5, r.top() + 6, 3, 5), 1.5, 1.5);
    // cone roof
    BodyPolygon(
        p, {{r.left() - 1.5, r.top() - 3}, {r.center().x(), r.top() - 16}, {r.right() + 1.5, r.top() - 3}},
        roof, 0.8);
    Banner(p, r.center().x(), r.top() - 27, flag);
}

QImage Castle(const QColor& flag, const QColor& roof, int scale)
{
    QImage img = Scratch(85, 83, scale);
    {
        QPainter p(&img);
        Smooth(p, scale);
        const QColor stone(176, 168, 152);
        // mound of earth under the walls
        BodyEllipse(p, QRectF(3, 62, 79, 19), QColor(110, 96, 70), 0.8);
        // back keep
        Tower(p, QRectF(29, 30, 27, 22), stone.darker(108), roof, flag);
        // curtain wall
        QPainterPath wall;
        wall.addRect(QRectF(10, 46, 65, 27));
        Body(p, wall, stone, 1.0);
        for (qreal x = 10; x < 74; x += 5.5) {
            QPainterPath merlon;
            merlon.addRect(QRectF(x, 42.5, 3.2, 3.6));
            Body(p, merlon, stone.lighter(106), 0.6);
        }
        p.setPen(QPen(stone.darker(135), 0.6));
        for (qreal y = 52; y < 72; y += 5)
            p.drawLine(QPointF(11, y), QPointF(74, y));
        // gate
        QPainterPath gate;
        gate.moveTo(35, 73);
        gate.lineTo(35, 61);
        gate.quadTo(42.5, 52, 50, 61);
        gate.lineTo(50, 73);
        gate.closeSubpath();
        Body(p, gate, QColor(92, 60, 34), 0.9);
        p.setPen(QPen(QColor(40, 36, 40), 0.9));
        for (qreal x = 38; x < 50; x += 3)
            p.drawLine(QPointF(x, 58), QPointF(x, 73));
        // side towers
        Tower(p, QRectF(3, 34, 15, 40), stone.lighter(104), roof, flag);
        Tower(p, QRectF(67, 34, 15, 40), stone.darker(104), roof, flag);
        // big banner over the gate
        QPainterPath hang;
        hang.moveTo(37, 47);
        hang.lineTo(48, 47);
        hang.lineTo(48, 55);
        hang.lineTo(42.5, 52.5);
        hang.lineTo(37, 55);
        hang.closeSubpath();
        Body(p, hang, flag, 0.6);
    }
    return Harden(img, scale);
}

QImage Corpse(int scale)
{
    QImage img = Scratch(40, 40, scale);
    {
        QPainter p(&img);
        Smooth(p, scale);
        const QColor bone(226, 218, 190);
        // low grave mound
        BodyEllipse(p, QRectF(4, 24, 32, 13), QColor(112, 86, 56), 0.8);
        // crossed bones
        for (int s : {-1, 1}) {
            Line(p, {20 - s * 11.0, 24}, {20 + s * 11.0, 33}, bone, 2.6);
            for (qreal e : {-1.0, 1.0}) {
                const QPointF end(20 + e * s * 11.0, e < 0 ? 24 : 33);
                BodyEllipse(p, QRectF(end.x() - 2.2, end.y() - 2.6, 2.6, 2.6), bone, 0.5);
                BodyEllipse(p, QRectF(end.x() - 0.6, end.y() - 0.4, 2.6, 2.6), bone, 0.5);
            }
        }
        // skull
        BodyEllipse(p, QRectF(12, 8, 16, 15), bone);
        BodyPolygon(p, {{15, 19}, {25, 19}, {24, 25}, {16, 25}}, bone.darker(106), 0.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 24, 26));
        p.drawEllipse(QRectF(14.5, 13, 4.5, 4.5));
        p.drawEllipse(QRectF(21, 13, 4.5, 4.5));
        BodyPolygon(p, {{20, 18}, {19, 20.5}, {21, 20.5}}, QColor(30, 24, 26), 0);
        p.setPen(QPen(QColor(60, 50, 44), 0.8));
        for (qreal x = 17.5; x < 23; x += 2)
            p.drawLine(QPointF(x, 22), QPointF(x, 24.5));
    }
    return Harden(img, scale);
}

// Markers drawn without antialiasing: every pixel is either the marker's colour or the key.
// They are painted in whole units, so a double is every unit as a square of scale pixels.
QImage Marker(int scale, const std::function<void(QPainter&)>& paint)
{
    QImage img(40 * scale, 40 * scale, QImage::Format_RGB32);
    img.fill(Key);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(scale, scale);
        paint(p);
    }
    img.setPixel(0, img.height() - 1, Key.rgb());
    return img;
}

// L-shaped corner brackets, with a dark edge inside so they read on light and dark ground.
void Corners(QPainter& p, const QColor& c, int len, int thick, int inset = 0)
{
    const int a = inset;
    const int b = 39 - inset;
    auto bracket = [&](int x, int y, int dx, int dy) {
        p.fillRect(QRect(dx > 0 ? x : x - len + 1, y, len, thick)
                       .normalized()
                       .translated(0, dy > 0 ? 0 : -thick + 1),
                   c);
        p.fillRect(QRect(x, dy > 0 ? y : y - len + 1, thick, len).translated(dx > 0 ? 0 : -thick + 1, 0), c);
    };
    bracket(a, a, 1, 1);
    bracket(b, a, -1, 1);
    bracket(a, b, 1, -1);
    bracket(b, b, -1, -1);
}

// Dots round the edge of the cell on a fixed grid.
void Dots(QPainter& p, const QColor& c, int step, int size, int margin)
{
    const int last = margin + ((39 - 2 * margin) / step) * step;
    for (int y = margin; y <= last; y += step)
        for (int x = margin; x <= last; x += step)
            if (x == margin || y == margin || x == last || y == last)
                p.fillRect(QRect(x, y, size, size), c);
}

} // namespace

void AddBoardPictures(std::vector<Picture>& out, int scale)
{
    out.push_back({"pic/nill.bmp", Flat(8 * scale, 8 * scale, Key)});

    out.push_back({"pic/place/C.bmp",
                   Terrain(QColor(92, 138, 58), QColor(70, 120, 40), QColor(236, 226, 120), 7, scale)});
    out.push_back({"pic/place/A.bmp",
                   Terrain(QColor(150, 104, 64), QColor(160, 76, 46), QColor(236, 92, 70), 7, scale)});
    out.push_back({"pic/place/B.bmp",
                   Terrain(QColor(66, 116, 122), QColor(52, 92, 126), QColor(160, 196, 252), 7, scale)});

    out.push_back({"pic/castle/red.bmp", Castle(QColor(210, 36, 36), QColor(150, 54, 44), scale)});
    out.push_back({"pic/castle/blue.bmp", Castle(QColor(40, 84, 214), QColor(52, 70, 140), scale)});

    out.push_back({"pic/corpse/1.bmp", Corpse(scale)});

    out.push_back({"pic/select.bmp", Marker(scale, [](QPainter& p) {
                       // a bright frame with a dark edge inside, open in the middle of each side
                       p.fillRect(QRect(0, 0, 40, 40), QColor(255, 236, 80));
                       p.fillRect(QRect(3, 3, 34, 34), QColor(60, 40, 10));
                       p.fillRect(QRect(4, 4, 32, 32), Key);
                       for (const QRect& gap : {QRect(14, 0, 12, 4), QRect(14, 36, 12, 4),
                                                QRect(0, 14, 4, 12), QRect(36, 14, 4, 12)})
                           p.fillRect(gap, Key);
                   })});

    const QColor stop(70, 230, 80), pass(250, 220, 50), other(150, 170, 210), otherPass(176, 190, 226);
    const QColor shadow(16, 24, 16);
    out.push_back({"pic/ZoneA/S.bmp", Marker(scale, [&](QPainter& p) {
                       Corners(p, shadow, 10, 4, 3);
                       Corners(p, stop, 9, 3, 3);
                   })});
    out.push_back({"pic/ZoneA/S2.bmp", Marker(scale, [&](QPainter& p) {
                       Dots(p, shadow, 6, 3, 4);
                       Dots(p, pass, 6, 2, 4);
                   })});
    out.push_back({"pic/ZoneA/G.bmp", Marker(scale, [&](QPainter& p) {
                       Corners(p, shadow, 8, 3, 4);
                       Corners(p, other, 7, 2, 4);
                   })});
    out.push_back({"pic/ZoneA/G2.bmp", Marker(scale, [&](QPainter& p) {
                       Dots(p, shadow, 8, 4, 5);
                       Dots(p, otherPass, 8, 3, 5);
                   })});
    out.push_back({"pic/ZoneC/S.bmp", Marker(scale, [&](QPainter& p) {
                       const QColor gold(255, 200, 40);
                       // a diamond on each side's middle and gold corners
                       Corners(p, QColor(70, 40, 0), 7, 3, 2);
                       Corners(p, gold, 6, 2, 2);
                       for (QPoint c : {QPoint(20, 4), QPoint(20, 35), QPoint(4, 20), QPoint(35, 20)}) {
                           p.fillRect(QRect(c.x() - 1, c.y() - 2, 2, 4), gold);
                           p.fillRect(QRect(c.x() - 2, c.y() - 1, 4, 2), gold);
                       }
                   })});
    out.push_back({"pic/ZoneK/S.bmp", Marker(scale, [&](QPainter& p) {
                       const QColor red(240, 40, 30);
                       Corners(p, QColor(60, 0, 0), 12, 4, 0);
                       Corners(p, red, 11, 3, 0);
                       // crosshair ticks
                       for (const QRect& r : {QRect(19, 0, 2, 6), QRect(19, 34, 2, 6), QRect(0, 19, 6, 2),
                                              QRect(34, 19, 6, 2)})
                           p.fillRect(r, red);
                   })});
    out.push_back({"pic/ZoneK/S2.bmp", Marker(scale, [&](QPainter& p) {
                       const QColor orange(255, 140, 20);
                       p.fillRect(QRect(0, 0, 40, 40), QColor(70, 30, 0));
                       p.fillRect(QRect(4, 4, 32, 32), Key);
                       p.fillRect(QRect(1, 1, 38, 38), orange);
                       p.fillRect(QRect(3, 3, 34, 34), QColor(70, 30, 0));
                       p.fillRect(QRect(4, 4, 32, 32), Key);
                       // a small tower sign at the top middle: this is a wall to
                       // strike
                       p.fillRect(QRect(15, 0, 10, 9), QColor(70, 30, 0));
                       p.fillRect(QRect(16, 1, 8, 7), orange);
                       p.fillRect(QRect(18, 1, 1, 2), QColor(70, 30, 0));
                       p.fillRect(QRect(21, 1, 1, 2), QColor(70, 30, 0));
                   })});
}
