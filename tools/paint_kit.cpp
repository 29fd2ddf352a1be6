// Drawing helpers shared by every picture of the default game.
#include "drawgame.h"

#include <QLinearGradient>
#include <QRadialGradient>

// The image is w*scale by h*scale device pixels, so a 32 by 32 sprite at scale 2 is 64 by 64, and
// it starts fully transparent, which Harden reads as no coverage.
QImage Scratch(int w, int h, int scale)
{
    QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void Smooth(QPainter& p, int scale)
{
    // The scale is added to the painter's current transform after the hints, so at scale 2 a point
    // drawn at (10, 5) lands on device pixel (20, 10).
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (scale != 1)
        p.scale(scale, scale);
}

QImage Harden(const QImage& scratch, int scale, bool outline, QColor outlineColour)
{
    // Converting to non-premultiplied ARGB keeps a half-covered pixel's colour from being darkened
    // by its alpha when its red, green and blue are copied out.
    const QImage src = scratch.convertToFormat(QImage::Format_ARGB32);
    const int w = src.width();
    const int h = src.height();
    QImage out(w, h, QImage::Format_RGB32);
    const QRgb key = Key.rgb();
    std::vector<bool> solid(size_t(w) * size_t(h), false);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const QRgb c = src.pixel(x, y);
            // Alpha 128 of 255 is the half-coverage threshold; anything fainter becomes key.
            if (qAlpha(c) >= 128) {
                QRgb o = qRgb(qRed(c), qGreen(c), qBlue(c));
                // A painted pixel that happens to be exactly the key colour would turn see-through
                // in the game, so its red is nudged to 254.
                if (o == key)
                    o = qRgb(254, 0, 255);
                out.setPixel(x, y, o);
                solid[size_t(y) * w + x] = true;
            } else {
                out.setPixel(x, y, key);
            }
        }
    }
    if (outline) {
        // Grow the shape one 4-neighbour step at a time; each step adds one pixel of outline.
        const QRgb line = outlineColour.rgb();
        std::vector<bool> inked = solid;
        for (int step = 0; step < scale; ++step) {
            // Each step tests against a snapshot, so a ring grows exactly one pixel; testing
            // against inked itself would let one pass spread outline along a whole row. At scale 2
            // two steps give a two-pixel outline.
            const std::vector<bool> before = inked;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    if (before[size_t(y) * w + x])
                        continue;
                    const bool touches = (x > 0 && before[size_t(y) * w + x - 1]) ||
                                         (x + 1 < w && before[size_t(y) * w + x + 1]) ||
                                         (y > 0 && before[size_t(y - 1) * w + x]) ||
                                         (y + 1 < h && before[size_t(y + 1) * w + x]);
                    if (touches) {
                        out.setPixel(x, y, line);
                        inked[size_t(y) * w + x] = true;
                    }
                }
            }
        }
    }
    // The bottom-left pixel names the key colour; it never belongs to the drawing.
    out.setPixel(0, h - 1, key);
    return out;
}

QBrush Lit(const QRectF& r, const QColor& base)
{
    // For r at (0, 0), 40 by 20, the highlight centre is (12, 5.6) and the radius 38, so the far
    // corner falls near the dark stop.
    QRadialGradient g(r.left() + r.width() * 0.3, r.top() + r.height() * 0.28,
                      std::max(r.width(), r.height()) * 0.95);
    g.setColorAt(0.0, base.lighter(145));
    g.setColorAt(0.45, base);
    g.setColorAt(1.0, base.darker(185));
    return QBrush(g);
}

void Body(QPainter& p, const QPainterPath& path, const QColor& base, qreal edge)
{
    p.setBrush(Lit(path.boundingRect(), base));
    // An edge width of zero or less draws the fill alone, with no pen.
    if (edge > 0)
        p.setPen(QPen(base.darker(230), edge, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

void BodyEllipse(QPainter& p, const QRectF& r, const QColor& base, qreal edge)
{
    QPainterPath path;
    path.addEllipse(r);
    Body(p, path, base, edge);
}

QPainterPath ClosedPath(std::initializer_list<QPointF> pts)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& pt : pts) {
        // The first point starts the subpath and each later one adds a straight segment;
        // closeSubpath joins the last back to the first.
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    }
    path.closeSubpath();
    return path;
}

void BodyPolygon(QPainter& p, std::initializer_list<QPointF> pts, const QColor& base, qreal edge)
{
    Body(p, ClosedPath(pts), base, edge);
}

void Line(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width)
{
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(a, b);
}

QFont GameFont(int pixelSize, bool bold, bool italic)
{
    QFont f(QStringLiteral("URW Gothic"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

unsigned Noise::next()
{
    // xorshift32: small, fast and the same everywhere.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}
