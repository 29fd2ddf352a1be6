// The spell book: the open book, its page-turn corners, its two tabs, and the resource pictures
// shown beside the prices.
#include "drawgame.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace
{

// Places on the pages, the same as the book's parts in the style layouts.
const QRectF LeftPage(26, 20, 328, 446);
const QRectF RightPage(358, 20, 328, 446);

void Page(QPainter& p, const QRectF& r, bool left)
{
    // parchment, darker toward the spine
    QLinearGradient g(r.topLeft(), r.topRight());
    const QColor light(250, 240, 212), spine(214, 194, 150);
    g.setColorAt(0, left ? light.darker(104) : spine);
    g.setColorAt(left ? 0.85 : 0.15, light);
    g.setColorAt(1, left ? spine : light.darker(104));
    p.setBrush(g);
    p.setPen(QPen(QColor(150, 120, 80), 1));
    QPainterPath page;
    // the outer edge of the page curves a little
    if (left) {
        page.moveTo(r.topRight());
        page.quadTo(r.center().x(), r.top() - 6, r.left(), r.top() + 2);
        page.lineTo(r.left(), r.bottom() - 2);
        page.quadTo(r.center().x(), r.bottom() - 8, r.right(), r.bottom());
    } else {
        page.moveTo(r.topLeft());
        page.quadTo(r.center().x(), r.top() - 6, r.right(), r.top() + 2);
        page.lineTo(r.right(), r.bottom() - 2);
        page.quadTo(r.center().x(), r.bottom() - 8, r.left(), r.bottom());
    }
    page.closeSubpath();
    p.drawPath(page);
}

void Flourish(QPainter& p, qreal x0, qreal x1, qreal y, const QColor& c)
{
    p.setPen(QPen(c, 1.2));
    p.drawLine(QPointF(x0 + 8, y), QPointF(x1 - 8, y));
    p.setBrush(c);
    const qreal mid = (x0 + x1) / 2;
    p.drawPolygon(
        QPolygonF({QPointF(mid, y - 3.5), QPointF(mid + 5, y), QPointF(mid, y + 3.5), QPointF(mid - 5, y)}));
    p.drawEllipse(QPointF(x0 + 6, y), 2, 2);
    p.drawEllipse(QPointF(x1 - 6, y), 2, 2);
}

QImage Book(int scale)
{
    QImage img = Scratch(712, 486, scale);
    {
        QPainter p(&img);
        Smooth(p, scale);
        // leather cover
        QLinearGradient cover(0, 0, 712, 486);
        cover.setColorAt(0, QColor(130, 50, 40));
        cover.setColorAt(1, QColor(74, 24, 22));
        p.setBrush(cover);
        p.setPen(QPen(QColor(40, 12, 10), 2));
        p.drawRoundedRect(QRectF(1, 1, 710, 484), 16, 16);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(220, 176, 80), 2));
        p.drawRoundedRect(QRectF(7, 7, 698, 472), 12, 12);
        // page block edges under the pages
        for (int i = 3; i >= 1; --i) {
            p.setBrush(QColor(230 - 12 * i, 214 - 12 * i, 176 - 12 * i));
            p.setPen(QPen(QColor(150, 120, 80), 0.8));
            p.drawRoundedRect(QRectF(LeftPage.left() - i * 2, LeftPage.top() + i * 2, 660 + i * 4, 446), 4,
                              4);
        }
        Page(p, LeftPage, true);
        Page(p, RightPage, false);
        // the spine's shadow
        QLinearGradient shade(340, 0, 372, 0);
        shade.setColorAt(0, QColor(0, 0, 0, 0));
        shade.setColorAt(0.5, QColor(60, 36, 10, 110));
        shade.setColorAt(1, QColor(0, 0, 0, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(shade);
        p.drawRect(QRectF(340, 20, 32, 446));
        // ornaments: a rule over the list, rules on the right page between the name, the
        // prices, the values and the description; corner knots
        const QColor orn(160, 100, 50);
        Flourish(p, 52, 330, 40, orn);
        Flourish(p, 52, 330, 398, orn);
        Flourish(p, 384, 672, 72, orn);
        Flourish(p, 384, 580, 146, orn);
        Flourish(p, 384, 672, 238, orn);
        // faint lines under the ten entries
        p.setPen(QPen(QColor(200, 176, 130), 0.8, Qt::DotLine));
        for (int k = 0; k < 10; ++k)
            p.drawLine(QPointF(60, 50 + 34 * k + 27), QPointF(326, 50 + 34 * k + 27));
        // a frame for the creature
        p.setPen(QPen(orn, 1.4));
        p.setBrush(QColor(238, 224, 190));
        p.drawRoundedRect(QRectF(586, 144, 92, 92), 6, 6);
        // ribbon bookmark hanging from the top
        p.setPen(QPen(QColor(90, 20, 30), 0.8));
        p.setBrush(QColor(170, 34, 50));
        p.drawPolygon(QPolygonF(
            {QPointF(640, 0), QPointF(654, 0), QPointF(654, 30), QPointF(647, 24), QPointF(640, 30)}));
    }
    return Harden(img, scale, false);
}

// A page corner curling up, with an arrow pointing the way the page turns.
QImage Corner(bool right, int scale)
{
    QImage img = Scratch(59, 59, scale);
    {
        QPainter p(&img);
        Smooth(p, scale);
        if (right) {
            p.translate(59, 0);
            p.scale(-1, 1);
        }
        // the curl: a triangle of the page's back in the bottom-left
        QPainterPath curl;
        curl.moveTo(2, 10);
        curl.quadTo(10, 40, 50, 57);
        curl.lineTo(2, 57);
        curl.closeSubpath();
        QLinearGradient g(2, 57, 30, 30);
        g.setColorAt(0, QColor(200, 176, 130));
        g.setColorAt(1, QColor(246, 234, 204));
        p.setBrush(g);
        p.setPen(QPen(QColor(120, 84, 44), 1.2));
        p.drawPath(curl);
        // arrow, pointing left (mirrored for the right corner)
        QPolygonF arrow({QPointF(6, 44), QPointF(22, 30), QPointF(22, 38), QPointF(40, 38), QPointF(40, 50),
                         QPointF(22, 50), QPointF(22, 58)});
        for (QPointF& pt : arrow)
            pt = QPointF(pt.x(), pt.y() - 6);
        QLinearGradient a(0, 24, 0, 52);
        a.setColorAt(0, QColor(200, 60, 40));
        a.setColorAt(1, QColor(120, 24, 16));
        p.setBrush(a);
        p.setPen(QPen(QColor(60, 10, 6), 1.2));
        p.drawPolygon(arrow);
    }
    return Harden(img, scale, false);
}

// A ribbon tab of the book with a small sign: a star for the spells, a paw for the creatures.
QImage Tab(bool spells, int scale)
{
    QImage img = Scratch(36, 29, scale);
    {
        QPainter p(&img);
        Smooth(p, scale);
        const QColor ribbon = spells ? QColor(110, 60, 180) : QColor(40, 130, 70);
        QPainterPath tab;
        tab.moveTo(2, 1);
        tab.lineTo(34, 1);
        tab.lineTo(34, 27);
        tab.lineTo(18, 21);
        tab.lineTo(2, 27);
        tab.closeSubpath();
        Body(p, tab, ribbon, 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 236, 170));
        if (spells) {
            p.drawPolygon(QPolygonF({QPointF(18, 3), QPointF(20, 9), QPointF(26, 9.5), QPointF(21, 13),
                                     QPointF(23, 19), QPointF(18, 15.5), QPointF(13, 19), QPointF(15, 13),
                                     QPointF(10, 9.5), QPointF(16, 9)}));
        } else {
            p.drawEllipse(QRectF(13, 10, 10, 8));
            for (QPointF toe : {QPointF(11.5, 7), QPointF(15.5, 4.5), QPointF(20.5, 4.5), QPointF(24.5, 7)})
                p.drawEllipse(toe, 2.2, 2.4);
        }
    }
    return Harden(img, scale, false);
}

QImage Resource(int i, int scale)
{
    QImage img = Scratch(24, 24, scale);
    {
        QPainter p(&img);
        Smooth(p, scale);
        PaintResource(p, i, QRectF(1, 1, 22, 22));
    }
    return Harden(img, scale);
}

} // namespace

void AddBookPictures(std::vector<Picture>& out, int scale)
{
    out.push_back({"pic/book/book.bmp", Book(scale)});
    out.push_back({"pic/book/bookleft.bmp", Corner(false, scale)});
    out.push_back({"pic/book/bookright.bmp", Corner(true, scale)});
    out.push_back({"pic/book/bookspell.bmp", Tab(true, scale)});
    out.push_back({"pic/book/bookcreate.bmp", Tab(false, scale)});
    const char* letters[] = {"S", "F", "A", "W", "E", "D"};
    for (int i = 0; i < 6; ++i)
        out.push_back({QString("pic/res/%1.bmp").arg(letters[i]), Resource(i, scale)});
}
