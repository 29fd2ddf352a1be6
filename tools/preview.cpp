// The contact sheet of every picture and a preview of the window, composed from the files of a
// game folder the way the game stacks them: background, castles, terrain, corpses, creatures,
// movement, placing and attack zones, selection, then the panels, buttons and label texts.
#include "drawgame.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

// A picture as the game stamps it: pixels of the bottom-left pixel's colour left out.
QImage Keyed(const QString& file)
{
    QImage img(file);
    if (img.isNull())
        return img;
    img = img.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == key)
                img.setPixel(x, y, qRgba(0, 0, 0, 0));
    return img;
}

void Stamp(QPainter& p, const QString& file, const QRect& r)
{
    const QImage img = Keyed(file);
    if (!img.isNull())
        p.drawImage(r, img);
}

// The value of the first line of a key file that holds the key, or empty.
QString KeyValue(const QString& file, const QString& key)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QString text = QString::fromLatin1(line).remove('\r');
        const int eq = text.indexOf('=');
        if (eq > 0 && text.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return text.mid(eq + 1).trimmed();
    }
    return {};
}

// The terrain of the game's map if it has one, else a sample: lands by the castles, open
// ground between, nothing under the castles so they show.
std::vector<std::vector<int>> MapOf(const QString& gameDir)
{
    std::vector<std::vector<int>> map(16, std::vector<int>(18, 1));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 18; ++x) {
            if (x + y <= 5)
                map[y][x] = 2;
            if ((17 - x) + (15 - y) <= 5)
                map[y][x] = 3;
        }
    for (int y : {0, 1})
        for (int x : {0, 1})
            map[y][x] = 0;
    for (int y : {14, 15})
        for (int x : {16, 17})
            map[y][x] = 0;
    const QString name = KeyValue(gameDir + "/parameters.par", "Map");
    QFile f(gameDir + "/map/" + name + ".map");
    if (name.isEmpty() || !f.open(QIODevice::ReadOnly))
        return map;
    const QByteArray data = f.readAll();
    int i = 0;
    char last = '0';
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 18; ++x) {
            if (i < data.size())
                last = data[i++];
            if (last >= '0' && last <= '8')
                map[y][x] = last - '0';
        }
        while (i < data.size() && QChar(data[i]).isSpace())
            ++i;
    }
    return map;
}

// "mon/Goblin.bmp", or "S1 skill/Fly.bmp" for a style's picture.
QString ShortName(const QString& path)
{
    const QString tail = path.section('/', -2);
    return path.startsWith("Styles/") ? path.section('/', 1, 1) + " " + tail : tail;
}

} // namespace

QImage BoardPreview(const QString& gameDir, const QString& style, bool bookOpen)
{
    const QString pic = gameDir + "/pic/";
    const QString styleDir = gameDir + "/Styles/" + style + "/";
    QImage out(1024, 768, QImage::Format_RGB32);
    QPainter p(&out);
    p.drawImage(out.rect(), QImage(styleDir + "background.bmp"));
    const int sx = 40, sy = 40, w = 40, h = 40, hx = 5, hy = 3;
    auto cell = [&](int x, int y) { return QRect(sx + x * (w + hx), sy + y * (h + hy), w, h); };
    // Layer_Back: castles
    Stamp(p, pic + "castle/red.bmp", QRect(sx, sy, 2 * w + hx, 2 * h + hy));
    Stamp(p, pic + "castle/blue.bmp", QRect(sx + 16 * (w + hx), sy + 14 * (h + hy), 2 * w + hx, 2 * h + hy));
    // Layer_Map
    const auto map = MapOf(gameDir);
    const char* letters[] = {"", "C", "A", "B", "C", "C", "C", "C", "C"};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 18; ++x)
            if (map[y][x] != 0)
                Stamp(p, pic + "place/" + letters[map[y][x]] + ".bmp", cell(x, y));
    // Layer_Corpse
    for (QPoint c : {QPoint(7, 6), QPoint(10, 9), QPoint(12, 4)})
        Stamp(p, pic + "corpse/1.bmp", cell(c.x(), c.y()));
    // Layer_Mon: every creature of the roster somewhere on the board
    const auto& names = CreatureNames();
    const QPoint spots[] = {{3, 2},   {5, 3},   {2, 4},  {4, 5},  {6, 4},   {8, 6},   {9, 3},
                            {11, 5},  {10, 7},  {12, 6}, {14, 8}, {13, 10}, {12, 12}, {15, 11},
                            {14, 13}, {11, 11}, {9, 12}, {7, 10}, {5, 9},   {4, 12},  {8, 13}};
    for (size_t i = 0; i < names.size(); ++i)
        Stamp(p, pic + "mon/" + names[i] + ".bmp", cell(spots[i].x(), spots[i].y()));
    // The movement and attack zones and the selection marker are hidden while the book is open.
    auto Stamp = [&](QPainter& painter, const QString& file, const QRect& r) {
        const bool hidden =
            bookOpen && (file.contains("/ZoneA/") || file.contains("/ZoneK/") || file.endsWith("select.bmp"));
        if (!hidden)
            ::Stamp(painter, file, r);
    };
    // Layer_ZoneA: the selected Ogre at (11, 11) may move two cells; cells with creatures are pass-only
    const QPoint sel(11, 11);
    std::vector<QPoint> attackable = {QPoint(12, 12), QPoint(11, 12)};
    for (int y = sel.y() - 2; y <= sel.y() + 2; ++y)
        for (int x = sel.x() - 2; x <= sel.x() + 2; ++x) {
            if (QPoint(x, y) == sel || std::abs(x - sel.x()) + std::abs(y - sel.y()) > 2)
                continue;
            bool occupied = false;
            for (const QPoint& s : spots)
                occupied |= s == QPoint(x, y);
            if (std::find(attackable.begin(), attackable.end(), QPoint(x, y)) != attackable.end())
                continue;
            Stamp(p, pic + (occupied ? "ZoneA/S2.bmp" : "ZoneA/S.bmp"), cell(x, y));
        }
    // the other player's zone markers, for comparison, around the Griffin at (5, 9)
    for (QPoint c : {QPoint(5, 8), QPoint(6, 9), QPoint(5, 10)})
        Stamp(p, pic + "ZoneA/G.bmp", cell(c.x(), c.y()));
    Stamp(p, pic + "ZoneA/G2.bmp", cell(4, 9));
    // Layer_ZoneC: player 1's land near the blue castle
    for (QPoint c : {QPoint(15, 15), QPoint(15, 14), QPoint(17, 13)})
        Stamp(p, pic + "ZoneC/S.bmp", cell(c.x(), c.y()));
    // Layer_ZoneK: two creatures in reach, and a castle cell in reach of the Wolf at (3, 2)
    for (const QPoint& c : attackable)
        Stamp(p, pic + "ZoneK/S.bmp", cell(c.x(), c.y()));
    Stamp(p, pic + "ZoneK/S2.bmp", cell(1, 1));
    // Layer_Select
    Stamp(p, pic + "select.bmp", cell(sel.x(), sel.y()));

    // The panels: buttons show their normal picture, the info panel shows the selected Ogre.
    const StyleLayout layout = LayoutOf(style);
    const QStringList ogreSkills = {"Attack", "TakeForse"};
    const QStringList moreSkills = {"BeDead", "DrinkBlood", "Fly",       "MagicalProtection", "Poisoner",
                                    "Shield", "Stone",      "SunAttack", "WallWalk"};
    const QStringList iconOf = {"live", "speed", "attac", "D"};
    for (const Placed& c : layout.controls) {
        const bool bookPart = c.kind == Placed::BookPart || c.kind == Placed::BookLabel ||
                              c.kind == Placed::BookInfo || c.kind == Placed::BookItself;
        if (bookPart != bookOpen && bookPart)
            continue;
        if (c.kind == Placed::Button) {
            QImage strip = Keyed(styleDir + QString(c.glyph).replace('\\', '/') + ".bmp");
            if (strip.isNull())
                continue;
            const int sub = strip.width() / 4;
            int state = 0;
            if (c.name == "ButtonInfoL" || c.name == "ButtonInfoC" || (bookOpen && c.name != "ButtonSpells"))
                state = 1;
            if ((!bookOpen && c.name == "ButtonInfoM") || (bookOpen && c.name == "ButtonSpells"))
                state = 3;
            p.drawImage(c.rect.topLeft(), strip.copy(sub * state, 0, sub, strip.height()));
        } else if (c.kind == Placed::Picture || c.kind == Placed::BookPart || c.kind == Placed::BookItself) {
            QString file;
            if (c.name == "I1")
                file = pic + "mon/Ogre.bmp";
            else if (c.name.startsWith("I"))
                file = styleDir + "icon/" + iconOf[c.name.mid(1).toInt() - 2] + ".bmp";
            else if (c.name.startsWith("Pic")) {
                const int n = c.name.mid(3).toInt();
                const QStringList all = ogreSkills + moreSkills;
                if (n <= all.size())
                    file = styleDir + "skill/" + all[n - 1] + ".bmp";
            } else if (c.name == "Book")
                file = pic + "book/book.bmp";
            else if (c.name == "BookBL")
                file = pic + "book/bookleft.bmp";
            else if (c.name == "BookBR")
                file = pic + "book/bookright.bmp";
            else if (c.name == "BookBS")
                file = pic + "book/bookspell.bmp";
            else if (c.name.startsWith("BookRIR"))
                file = pic + "res/" + QString("SFAWED")[c.name.mid(7).toInt()] + ".bmp";
            else if (c.name == "BookRI1")
                file = pic + "mon/Skeleton.bmp";
            else if (c.name.startsWith("BookRI"))
                file = styleDir + "icon/" + iconOf[c.name.mid(6).toInt() - 2] + ".bmp";
            if (!file.isEmpty())
                Stamp(p, file, c.rect);
        } else {
            p.setFont(LabelFont(c));
            p.setPen(c.name.startsWith("BookLN") && c.name.back() != '0' && c.name.back() < '5'
                         ? layout.possible
                     : c.name.startsWith("BookLN") ? layout.impossible
                                                   : c.colour);
            if (c.kind == Placed::BookInfo)
                p.drawText(c.rect, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, c.sample);
            else
                p.drawText(c.rect.topLeft() + QPoint(0, p.fontMetrics().ascent()), c.sample);
        }
    }
    // the game's title, which no style places
    p.setFont(GameFont(14));
    p.setPen(Qt::black);
    p.drawText(QPoint(560, 4 + p.fontMetrics().ascent()), "Quillmoor");
    return out;
}

QImage ContactSheet(const std::vector<Picture>& pics)
{
    // Pictures at the size the game shows them; backgrounds at half size.
    const int width = 1400;
    const int pad = 10;
    const QFont font = GameFont(11);
    const QFontMetrics fm(font);
    struct Item {
        const Picture* pic;
        QSize shown;
        QPoint at;
    };
    std::vector<Item> items;
    int x = pad, y = pad, rowHeight = 0;
    for (const Picture& pic : pics) {
        QSize shown = pic.image.size();
        if (pic.path.endsWith("background.bmp"))
            shown /= 2;
        const QString name = ShortName(pic.path);
        const int cellWidth = std::max(shown.width(), fm.horizontalAdvance(name)) + pad;
        const int cellHeight = shown.height() + fm.height() + pad;
        if (x + cellWidth > width) {
            x = pad;
            y += rowHeight;
            rowHeight = 0;
        }
        items.push_back({&pic, shown, QPoint(x, y)});
        x += cellWidth;
        rowHeight = std::max(rowHeight, cellHeight);
    }
    QImage sheet(width, y + rowHeight + pad, QImage::Format_RGB32);
    sheet.fill(QColor(120, 124, 116));
    QPainter p(&sheet);
    p.setFont(font);
    for (const Item& it : items) {
        QImage img = it.pic->image.convertToFormat(QImage::Format_ARGB32);
        const bool keyed = !it.pic->path.contains("background") && !it.pic->path.contains("/place/");
        if (keyed) {
            const QRgb key = img.pixel(0, img.height() - 1);
            for (int yy = 0; yy < img.height(); ++yy)
                for (int xx = 0; xx < img.width(); ++xx)
                    if (img.pixel(xx, yy) == key)
                        img.setPixel(xx, yy, 0);
        }
        p.drawImage(QRect(it.at, it.shown), img);
        p.setPen(QColor(250, 250, 240));
        p.drawText(it.at + QPoint(0, it.shown.height() + fm.ascent() + 1), ShortName(it.pic->path));
    }
    return sheet;
}
