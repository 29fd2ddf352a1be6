// The pictures of the two styles: backgrounds, value and ability icons, button strips.
#include "drawgame.h"
#include "symbols.h"

#include <QLinearGradient>
#include <QRadialGradient>

namespace
{

struct Look {
    QColor face;  // button face
    QColor rim;   // button edge
    QColor ink;   // words and symbols
    QColor held;  // glow of a held-down button
    qreal radius; // corner rounding
    QFont font;   // words on command buttons
};

Look LookOf(const QString& style)
{
    if (style == "S2") {
        QFont f(QStringLiteral("C059"));
        f.setPixelSize(17);
        f.setBold(true);
        return {
            QColor(64, 80, 110), QColor(180, 190, 210), QColor(250, 226, 160), QColor(90, 220, 250), 9, f};
    }
    return {QColor(142, 94, 50), QColor(60, 36, 18), QColor(252, 238, 204), QColor(255, 206, 60), 5,
            GameFont(18, true)};
}

QColor Grey(const QColor& c, int lighter)
{
    const int g = qGray(c.rgb());
    return QColor(g, g, g).lighter(lighter);
}

// One strip of four sub-pictures: normal, disabled, pressed, held down.
using Content = std::function<void(QPainter&, const QRectF&, const QColor& ink)>;

QImage ButtonStrip(QSize size, const Look& look, const Content& content, int scale)
{
    const int w = size.width();
    const int h = size.height();
    QImage strip = Scratch(w * 4, h, scale);
    {
        QPainter p(&strip);
        Smooth(p, scale);
        for (int state = 0; state < 4; ++state) {
            const bool disabled = state == 1;
            const bool down = state >= 2;
            const QRectF r(state * w + 0.5, 0.5, w - 1, h - 1);
            QColor face = disabled ? Grey(look.face, 110) : look.face;
            if (down)
                face = face.darker(125);
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, down ? face.darker(115) : face.lighter(135));
            g.setColorAt(0.5, face);
            g.setColorAt(1, down ? face.lighter(110) : face.darker(140));
            p.setBrush(g);
            p.setPen(QPen(disabled ? Grey(look.rim, 100) : look.rim, 1.2));
            p.drawRoundedRect(r, look.radius, look.radius);
            // bevel: light top-left edge when raised, dark when sunk
            const QRectF inner = r.adjusted(1.6, 1.6, -1.6, -1.6);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(down ? QColor(0, 0, 0, 90) : QColor(255, 255, 255, 110), 1.0));
            p.drawRoundedRect(inner, look.radius - 1.5, look.radius - 1.5);
            if (state == 3) {
                p.setPen(QPen(look.held, 2.0));
                p.drawRoundedRect(r.adjusted(2, 2, -2, -2), look.radius - 1, look.radius - 1);
            }
            QColor ink = disabled ? Grey(look.ink, 80).darker(130) : look.ink;
            if (state == 3)
                ink = look.held.lighter(120);
            const QRectF area = r.adjusted(3, 3, -3, -3).translated(down ? 1 : 0, down ? 1 : 0);
            p.save();
            content(p, area, ink);
            p.restore();
        }
    }
    // Corners outside the rounded face are see-through; no outline of our own.
    return Harden(strip, scale, false);
}

Content Words(const QString& text, const QFont& font)
{
    return [text, font](QPainter& p, const QRectF& r, const QColor& ink) {
        // Longer words (another language's) are set smaller until they fit the face.
        QFont fitted = font;
        while (QFontMetricsF(fitted, p.device()).horizontalAdvance(text) > r.width() - 8) {
            if (fitted.pixelSize() > 8)
                fitted.setPixelSize(fitted.pixelSize() - 1);
            else if (fitted.pixelSize() <= 0 && fitted.pointSizeF() > 6)
                fitted.setPointSizeF(fitted.pointSizeF() - 0.5);
            else
                break;
        }
        p.setFont(fitted);
        p.setPen(QColor(0, 0, 0, 150));
        p.drawText(r.translated(1, 1), Qt::AlignCenter, text);
        p.setPen(ink);
        p.drawText(r, Qt::AlignCenter, text);
    };
}

// Info button symbols, drawn in the ink colour so a disabled button greys out.
Content InfoSymbol(char which)
{
    return [which](QPainter& p, const QRectF& r, const QColor& ink) {
        const qreal s = std::min(r.width(), r.height());
        const QRectF box(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
        p.translate(box.topLeft());
        p.scale(s / 20.0, s / 20.0);
        const QColor dark(0, 0, 0, 140);
        switch (which) {
        case 'p': { // a square of ground with tufts of grass
            p.setPen(QPen(dark, 1.2));
            p.setBrush(ink);
            p.drawRoundedRect(QRectF(2.5, 4.5, 15, 13), 2, 2);
            p.setPen(QPen(dark, 1.3, Qt::SolidLine, Qt::RoundCap));
            for (QPointF t : {QPointF(6, 10), QPointF(12, 8.5), QPointF(9.5, 15)}) {
                p.drawLine(t, t + QPointF(-1.2, -3));
                p.drawLine(t, t + QPointF(1.2, -3));
            }
            break;
        }
        case 'm': { // a creature's head with horns
            p.setPen(QPen(dark, 1.2));
            p.setBrush(ink);
            p.drawPolygon(QPolygonF({QPointF(4, 8), QPointF(2, 1.5), QPointF(8, 5)}));
            p.drawPolygon(QPolygonF({QPointF(16, 8), QPointF(18, 1.5), QPointF(12, 5)}));
            p.drawEllipse(QRectF(4, 4, 12, 13));
            p.setPen(Qt::NoPen);
            p.setBrush(dark);
            p.drawEllipse(QRectF(6.8, 8.5, 2.6, 2.6));
            p.drawEllipse(QRectF(10.6, 8.5, 2.6, 2.6));
            p.drawRect(QRectF(8, 13, 4, 1.4));
            break;
        }
        case 'c': { // a skull: the dead lying here
            p.setPen(QPen(dark, 1.2));
            p.setBrush(ink);
            p.drawEllipse(QRectF(3.5, 2, 13, 12));
            p.drawRoundedRect(QRectF(6.5, 11, 7, 6.5), 1.5, 1.5);
            p.setPen(Qt::NoPen);
            p.setBrush(dark);
            p.drawEllipse(QRectF(5.8, 6.5, 3.6, 3.8));
            p.drawEllipse(QRectF(10.6, 6.5, 3.6, 3.8));
            p.drawRect(QRectF(8.6, 14, 0.9, 3.5));
            p.drawRect(QRectF(10.5, 14, 0.9, 3.5));
            break;
        }
        case 'l':
        case 'r': {
            QPolygonF arrow({QPointF(3, 10), QPointF(10, 3), QPointF(10, 7), QPointF(17, 7), QPointF(17, 13),
                             QPointF(10, 13), QPointF(10, 17)});
            if (which == 'r')
                for (QPointF& pt : arrow)
                    pt.setX(20 - pt.x());
            p.setPen(QPen(dark, 1.2));
            p.setBrush(ink);
            p.drawPolygon(arrow);
            break;
        }
        default:
            break;
        }
    };
}

// A 20x20 icon: the style's backing with a symbol on it.
QImage Badge(const QString& style, int scale, const std::function<void(QPainter&, const QRectF&)>& symbol)
{
    QImage img = Scratch(20, 20, scale);
    {
        QPainter p(&img);
        Smooth(p, scale);
        if (style == "S2") {
            QLinearGradient g(0, 0, 0, 20);
            g.setColorAt(0, QColor(70, 84, 112));
            g.setColorAt(1, QColor(32, 40, 58));
            p.setBrush(g);
            p.setPen(QPen(QColor(150, 164, 190), 1));
            p.drawRoundedRect(QRectF(0.5, 0.5, 19, 19), 4, 4);
        } else {
            QRadialGradient g(7, 6, 15);
            g.setColorAt(0, QColor(252, 242, 214));
            g.setColorAt(1, QColor(206, 180, 130));
            p.setBrush(g);
            p.setPen(QPen(QColor(110, 74, 36), 1.1));
            p.drawEllipse(QRectF(0.6, 0.6, 18.8, 18.8));
        }
        symbol(p, QRectF(2.5, 2.5, 15, 15));
    }
    return Harden(img, scale, false);
}

// Grain for wooden and stone surfaces, one draw a pixel; area is in pixels, the streaks are one
// unit (scale pixels) wide.
void Grain(QImage& img, const QRect& area, unsigned seed, int strength, bool streaks, int scale)
{
    Noise n(seed);
    std::vector<int> column(area.width() / scale);
    for (int& c : column)
        c = n.below(2 * strength + 1) - strength;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c(img.pixel(x, y));
            int d = n.below(strength + 1) - strength / 2;
            if (streaks)
                d += column[(x - area.left()) / scale] / 2;
            img.setPixel(x, y,
                         qRgb(std::clamp(c.red() + d, 0, 255), std::clamp(c.green() + d, 0, 255),
                              std::clamp(c.blue() + d, 0, 255)));
        }
    }
}

// The symbols next to the status labels, placed from the layout.
void StatusSymbols(QPainter& p, const StyleLayout& layout, int size, int gap)
{
    for (const Placed& c : layout.controls) {
        const bool res = c.name.startsWith("Res");
        const bool life = c.name.startsWith("Live");
        if (!res && !life)
            continue;
        const qreal textMiddle = c.rect.top() + c.fontPt * 4.0 / 3.0 * 0.66;
        const QRectF r(c.rect.left() - gap - size, textMiddle - size / 2.0, size, size);
        if (life)
            PaintHeart(p, r);
        else
            PaintResource(p, c.name.mid(4).toInt(), r);
    }
}

void Plate(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom, const QColor& rim,
           qreal radius)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(rim, 1.5));
    p.drawRoundedRect(r, radius, radius);
}

const QRect Board(40, 40, 810, 688);

QImage BackgroundS1(const StyleLayout& layout, int scale)
{
    QImage img(1024 * scale, 768 * scale, QImage::Format_RGB32);
    {
        QPainter p(&img);
        p.scale(scale, scale);
        QLinearGradient wood(0, 0, 1024, 768);
        wood.setColorAt(0, QColor(96, 66, 40));
        wood.setColorAt(1, QColor(64, 42, 26));
        p.fillRect(QRect(0, 0, 1024, 768), wood);
    }
    Grain(img, img.rect(), 11, 14, true, scale);
    QPainter p(&img);
    Smooth(p, scale);
    // the board's bed: dark soil seen through the gaps between the cells, in a bronze frame
    p.setPen(QPen(QColor(40, 26, 14), 2));
    p.setBrush(QColor(188, 140, 70));
    p.drawRect(QRectF(Board).adjusted(-4, -4, 4, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(46, 38, 26));
    p.drawRect(Board);
    // the two status bars, each with its player's colour at the end
    const QColor parchTop(244, 230, 196), parchBottom(214, 190, 146), rim(96, 62, 30);
    for (int pl = 0; pl < 2; ++pl) {
        const QRectF bar(44, pl == 0 ? 4 : 732, 806, 31);
        Plate(p, bar, parchTop, parchBottom, rim, 6);
        const QColor accent = pl == 0 ? QColor(180, 30, 30) : QColor(30, 60, 170);
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawRoundedRect(QRectF(bar.left() + 3, bar.top() + 3, 5, bar.height() - 6), 2, 2);
        // thin separators between the name, the life and the resources
        p.setPen(QPen(QColor(150, 116, 70), 1));
        for (qreal x : {170.0, 252.0})
            p.drawLine(QPointF(x, bar.top() + 6), QPointF(x, bar.bottom() - 6));
        // a cartouche in the middle: the game's title stands in the top one
        const QRectF cartouche =
            pl == 0 ? QRectF(550, 5, 104, 21) : QRectF(550, bar.top() + 2, 104, bar.height() - 4);
        p.setPen(QPen(QColor(150, 116, 70), 1.2));
        p.setBrush(QColor(252, 244, 222));
        p.drawRoundedRect(cartouche, 9, 9);
        if (pl == 1) {
            p.setBrush(QColor(150, 116, 70));
            p.setPen(Qt::NoPen);
            const QPointF m = cartouche.center();
            p.drawPolygon(
                QPolygonF({m + QPointF(0, -5), m + QPointF(6, 0), m + QPointF(0, 5), m + QPointF(-6, 0)}));
            p.drawRect(QRectF(m.x() - 40, m.y() - 0.6, 30, 1.2));
            p.drawRect(QRectF(m.x() + 10, m.y() - 0.6, 30, 1.2));
        }
    }
    // the right column: an info panel and a stand for the command buttons
    Plate(p, QRectF(856, 4, 162, 392), parchTop, parchBottom, rim, 8);
    p.setPen(QPen(QColor(150, 116, 70), 1));
    p.drawLine(QPointF(864, 44), QPointF(1010, 44));
    p.drawLine(QPointF(864, 290), QPointF(1010, 290));
    // a frame for the big picture
    p.setPen(QPen(QColor(120, 84, 44), 1.5));
    p.setBrush(QColor(232, 214, 176));
    p.drawRoundedRect(QRectF(892.5, 91.5, 89, 89), 4, 4);
    Plate(p, QRectF(856, 532, 162, 190), QColor(80, 54, 32), QColor(56, 36, 22), QColor(30, 18, 8), 8);
    // a small emblem between the panels: two crossed swords over a shield
    {
        QPainterPath shield;
        shield.moveTo(912, 430);
        shield.lineTo(962, 430);
        shield.quadTo(962, 480, 937, 500);
        shield.quadTo(912, 480, 912, 430);
        Body(p, shield, QColor(150, 110, 60), 1.2);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(180, 30, 30));
        p.drawRect(QRectF(914, 432, 23, 22));
        p.setBrush(QColor(30, 60, 170));
        p.drawRect(QRectF(937, 432, 23, 22));
        PaintSkill(p, "Attack", QRectF(917, 440, 40, 40));
    }
    StatusSymbols(p, layout, 24, 4);
    return img;
}

QImage BackgroundS2(const StyleLayout& layout, int scale)
{
    QImage img(1024 * scale, 768 * scale, QImage::Format_RGB32);
    img.fill(QColor(40, 44, 56));
    {
        // stone blocks
        QPainter p(&img);
        p.scale(scale, scale);
        Noise n(5);
        for (int row = 0; row * 24 < 768; ++row) {
            for (int x = (row % 2) * -24; x < 1024; x += 48) {
                const int d = n.below(14) - 7;
                p.fillRect(QRect(x + 1, row * 24 + 1, 46, 22), QColor(46 + d, 50 + d, 64 + d));
            }
        }
    }
    Grain(img, img.rect(), 23, 8, false, scale);
    QPainter p(&img);
    Smooth(p, scale);
    // steel frame round the board, with rivets
    p.setPen(QPen(QColor(20, 22, 30), 2));
    QLinearGradient steel(0, 30, 0, 740);
    steel.setColorAt(0, QColor(200, 208, 222));
    steel.setColorAt(1, QColor(110, 120, 140));
    p.setBrush(steel);
    p.drawRect(QRectF(Board).adjusted(-5, -5, 5, 5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 30, 26));
    p.drawRect(Board);
    for (QPointF c : {QPointF(37.5, 37.5), QPointF(852.5, 37.5), QPointF(37.5, 730.5), QPointF(852.5, 730.5)})
        BodyEllipse(p, QRectF(c.x() - 4, c.y() - 4, 8, 8), QColor(220, 226, 236), 0.6);
    // a band of runes along the top strip (only shapes, no words), with a plate in the middle
    // where the game's title stands
    p.setPen(QPen(QColor(90, 110, 150), 1.2));
    for (int x = 60; x < 840; x += 26) {
        if (x > 520 && x < 670)
            continue;
        p.drawLine(QPointF(x, 12), QPointF(x + 8, 26));
        p.drawLine(QPointF(x + 8, 12), QPointF(x, 26));
        p.drawEllipse(QPointF(x + 17, 19), 3, 3);
    }
    Plate(p, QRectF(548, 2, 116, 26), QColor(226, 230, 238), QColor(170, 178, 194), QColor(40, 44, 60), 8);
    // the right column: player blocks and the info panel
    const QColor top(58, 66, 88), bottom(34, 38, 52), rim(150, 164, 190);
    Plate(p, QRectF(854, 4, 166, 134), top, bottom, rim, 10);
    Plate(p, QRectF(854, 144, 166, 258), top, bottom, rim, 10);
    Plate(p, QRectF(854, 612, 166, 152), top, bottom, rim, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 50, 50));
    p.drawRoundedRect(QRectF(858, 8, 158, 4), 2, 2);
    p.setBrush(QColor(60, 100, 220));
    p.drawRoundedRect(QRectF(858, 756, 158, 4), 2, 2);
    p.setPen(QPen(QColor(90, 104, 130), 1));
    p.drawLine(QPointF(862, 182), QPointF(1012, 182));
    p.drawLine(QPointF(862, 321), QPointF(1012, 321));
    p.setBrush(QColor(24, 28, 38));
    p.setPen(QPen(QColor(110, 124, 150), 1.2));
    p.drawRoundedRect(QRectF(860.5, 184.5, 83, 83), 5, 5);
    // a rail behind the command buttons under the board
    Plate(p, QRectF(186, 733, 628, 30), QColor(70, 78, 100), QColor(40, 44, 60), rim, 6);
    // a crest between the info panel and player 1's block
    {
        p.setPen(QPen(QColor(150, 164, 190), 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(937, 506), 42, 42);
        PaintResource(p, 0, QRectF(905, 474, 64, 64));
    }
    StatusSymbols(p, layout, 20, 2);
    return img;
}

} // namespace

void AddStylePictures(std::vector<Picture>& out, int scale)
{
    for (const QString style : {"S1", "S2"}) {
        const QString dir = "Styles/" + style + "/";
        const StyleLayout layout = LayoutOf(style);
        out.push_back({dir + "background.bmp",
                       style == "S2" ? BackgroundS2(layout, scale) : BackgroundS1(layout, scale)});
        for (const QString icon : {"live", "speed", "attac", "D"})
            out.push_back(
                {dir + "icon/" + icon + ".bmp",
                 Badge(style, scale, [&](QPainter& p, const QRectF& r) { PaintValueIcon(p, icon, r); })});
        for (const QString& skill : SkillNames())
            out.push_back(
                {dir + "skill/" + skill + ".bmp",
                 Badge(style, scale, [&](QPainter& p, const QRectF& r) { PaintSkill(p, skill, r); })});
        const Look look = LookOf(style);
        // The buttons with words have a face in each language of the window: English beside the
        // style's layout, Russian in buttons/ru/.
        struct Worded {
            const char* button;
            const char* english;
            const char* russian;
        };
        const Worded worded[] = {{"ButtonEndTurn", "End turn", "Конец хода"},
                                 {"ButtonSpells", "Spells", "Заклинания"},
                                 {"ButtonOptions", "Options", "Опции"},
                                 {"ButtonExit", "Exit", "Выход"}};
        for (const Placed& c : layout.controls) {
            if (c.kind != Placed::Button)
                continue;
            const QString file = QString(c.glyph).replace('\\', '/') + ".bmp";
            Content content = InfoSymbol(c.name.back().toLower().toLatin1());
            for (const Worded& w : worded)
                if (c.name == w.button) {
                    content = Words(w.english, look.font);
                    const QString russian = file.section('/', 0, -2) + "/ru/" + file.section('/', -1);
                    out.push_back(
                        {dir + russian, ButtonStrip(c.rect.size(), look,
                                                    Words(QString::fromUtf8(w.russian), look.font), scale)});
                }
            out.push_back({dir + file, ButtonStrip(c.rect.size(), look, content, scale)});
        }
        // The game commands the options panel shows as buttons of the style's look. The panel
        // places them itself, so the style's layout and Size.txt leave them out.
        struct Command {
            const char* file;
            const char* words;
            const char* russian;
        };
        for (const Command& command :
             {Command{"newgame", "New game", "Новая игра"}, Command{"save", "Save", "Сохранить"},
              Command{"load", "Load", "Загрузить"}}) {
            out.push_back({dir + "buttons/" + command.file + ".bmp",
                           ButtonStrip(QSize(136, 40), look, Words(command.words, look.font), scale)});
            out.push_back({dir + "buttons/ru/" + command.file + ".bmp",
                           ButtonStrip(QSize(136, 40), look,
                                       Words(QString::fromUtf8(command.russian), look.font), scale)});
        }
    }
}
