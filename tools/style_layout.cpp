// The layouts of the two styles of the default game, and the Size.txt text made from them.
//
// Both keep the board at its place (40, 40) with 40x40 cells, 5 and 3 pixel gaps, so it covers
// x 40..850 and y 40..728; the controls share the strips above and below it and the column
// right of it. The book lies over the board when it is open.
#include "drawgame.h"

#include <QFontMetrics>

namespace
{

// The book and its parts are the same in both styles: they must sit on the pages of
// pic/book/book.bmp, which both styles share. Offsets are from the book's top-left corner.
const QPoint BookAt(89, 141);
const QSize BookSize(712, 486);

int ColourValue(const QColor& c)
{
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

Placed Label(const QString& name, int x, int y, int pt, const QColor& colour, const QString& face,
             const QString& sample, bool bold = false, bool italic = false)
{
    Placed p;
    p.kind = Placed::Label;
    p.name = name;
    p.rect = QRect(x, y, 0, 0);
    p.fontPt = pt;
    p.colour = colour;
    p.face = face;
    p.sample = sample;
    p.bold = bold;
    p.italic = italic;
    return p;
}

Placed Pic(const QString& name, int x, int y, int w, int h)
{
    Placed p;
    p.kind = Placed::Picture;
    p.name = name;
    p.rect = QRect(x, y, w, h);
    return p;
}

Placed Btn(const QString& name, int x, int y, int w, int h, const QString& glyph)
{
    Placed p = Pic(name, x, y, w, h);
    p.kind = Placed::Button;
    p.glyph = glyph;
    return p;
}

// The book's parts, in window coordinates.
void AddBook(std::vector<Placed>& c, const QString& face, const QColor& ink, const QColor& title)
{
    const int bx = BookAt.x();
    const int by = BookAt.y();
    Placed book = Pic("Book", bx, by, BookSize.width(), BookSize.height());
    book.kind = Placed::BookItself;
    c.push_back(book);
    auto part = [&](const QString& name, int x, int y, int w, int h) {
        Placed p = Pic(name, bx + x, by + y, w, h);
        p.kind = Placed::BookPart;
        c.push_back(p);
    };
    auto label = [&](const QString& name, int x, int y, int pt, const QColor& col, const QString& sample,
                     bool bold, bool italic) {
        Placed p = Label(name, bx + x, by + y, pt, col, face, sample, bold, italic);
        p.kind = Placed::BookLabel;
        c.push_back(p);
    };
    part("BookBL", 30, 398, 59, 59);
    part("BookBR", 623, 398, 59, 59);
    part("BookBS", 298, 452, 36, 29);
    part("BookBC", 378, 452, 36, 29);
    const QStringList lineSamples = {"Goblin", "Militia", "Miner",    "Archer", "Thief",
                                     "Wolf",   "Spider",  "Skeleton", "Zombie", "Bat"};
    for (int k = 0; k < 10; ++k)
        label(QString("BookLN%1").arg(k), 62, 50 + 34 * k, 14, ink, lineSamples[k], false, true);
    label("BookLP", 166, 410, 12, ink, "1 / 3", false, true);
    label("BookRN", 392, 34, 17, title, "Skeleton", true, true);
    for (int r = 0; r < 6; ++r)
        part(QString("BookRIR%1").arg(r), 392 + 92 * (r % 3), 84 + 34 * (r / 3), 24, 24);
    part("BookRI1", 592, 150, 80, 80);
    part("BookRI2", 392, 160, 20, 20);
    part("BookRI3", 392, 192, 20, 20);
    part("BookRI4", 486, 160, 20, 20);
    part("BookRI5", 486, 192, 20, 20);
    for (int r = 0; r < 6; ++r)
        label(QString("BookRR%1").arg(r), 392 + 92 * (r % 3) + 30, 84 + 34 * (r / 3) + 1, 13, ink,
              QString::number((r * 3) % 5), false, false);
    label("BookR2", 418, 159, 13, ink, "12/12", false, false);
    label("BookR3", 418, 191, 13, ink, "3/3", false, false);
    label("BookR4", 512, 159, 13, ink, "4", false, false);
    label("BookR5", 512, 191, 13, ink, "1 (3)", false, false);
    Placed info = Label("BookRInfo", bx + 392, by + 248, 11, ink, face,
                        "Rises again from its bones. Cheap, patient and hard to get rid of.", false, true);
    info.kind = Placed::BookInfo;
    info.rect.setSize(QSize(282, 150));
    c.push_back(info);
}

StyleLayout LayoutS1()
{
    StyleLayout l;
    auto& c = l.controls;
    const QString face = "Century Gothic";
    const QColor ink(58, 40, 22);
    // Player 0 in the strip above the board, player 1 in the strip below it: name, castle life
    // beside a heart, then the six resources each beside its symbol (painted in the background).
    // The game's title stands at (560, 4) and no style moves it, so the resources leave room for
    // it: four before it, two after it.
    for (int pl = 0; pl < 2; ++pl) {
        const int y = pl == 0 ? 8 : 736;
        const QColor lifeColour = pl == 0 ? QColor(176, 16, 16) : QColor(16, 36, 150);
        c.push_back(Label(QString("Name%1").arg(pl), 58, y + 2, 13, lifeColour.darker(120), face,
                          pl == 0 ? "Aldric" : "Morwen", false));
        c.push_back(Label(QString("Live%1").arg(pl), 206, y - 1, 16, lifeColour, face, "50", true));
        for (int r = 0; r < 6; ++r)
            c.push_back(Label(QString("Res%1%2").arg(pl).arg(r), 290 + 72 * r + (r >= 4 ? 122 : 0), y + 1, 14,
                              ink, face, QString::number(12 + 7 * r), false));
    }
    // Info panel in the right column.
    const QStringList infoButtons = {"P", "M", "C", "L", "R"};
    for (int i = 0; i < 5; ++i)
        c.push_back(Btn("ButtonInfo" + infoButtons[i], 862 + 31 * i, 10, 30, 28,
                        "buttons\\info" + infoButtons[i].toLower()));
    c.push_back(Pic("I1", 897, 96, 80, 80));
    for (int i = 0; i < 4; ++i)
        c.push_back(Pic(QString("I%1").arg(i + 2), 868, 188 + 26 * i, 20, 20));
    for (int i = 0; i < 15; ++i)
        c.push_back(Pic(QString("Pic%1").arg(i + 1), 870 + 28 * (i % 5), 304 + 28 * (i / 5), 20, 20));
    c.push_back(Label("L1", 866, 48, 13, ink, face, "Ogre", true));
    const QStringList values = {"7/10", "2/3", "4", "1 (3)"};
    for (int i = 0; i < 4; ++i)
        c.push_back(Label(QString("L%1").arg(i + 2), 896, 187 + 26 * i, 12, ink, face, values[i]));
    c.push_back(Label("L6", 866, 72, 11, QColor(110, 70, 40), face, "Red Player"));
    // Command buttons at the bottom of the right column.
    const QStringList commands = {"EndTurn", "Spells", "Options", "Exit"};
    for (int i = 0; i < 4; ++i)
        c.push_back(
            Btn("Button" + commands[i], 862, 540 + 46 * i, 150, 40, "buttons\\" + commands[i].toLower()));
    AddBook(c, face, QColor(50, 34, 20), QColor(120, 30, 20));
    l.possible = QColor(0, 110, 20);
    l.impossible = QColor(140, 104, 92);
    return l;
}

StyleLayout LayoutS2()
{
    StyleLayout l;
    auto& c = l.controls;
    const QString face = "Calisto MT";
    const QColor ink(232, 220, 190);
    // The right column: player 0's block at the top (by the red castle's side of the window),
    // the info panel in the middle, player 1's block at the bottom; the command buttons lie in
    // a row in the strip below the board.
    for (int pl = 0; pl < 2; ++pl) {
        const int top = pl == 0 ? 6 : 616;
        const QColor lifeColour = pl == 0 ? QColor(255, 110, 100) : QColor(130, 170, 255);
        c.push_back(Label(QString("Name%1").arg(pl), 862, top + 2, 13, lifeColour, face,
                          pl == 0 ? "Red Player" : "Blue Player", true));
        c.push_back(Label(QString("Live%1").arg(pl), 890, top + 28, 16, lifeColour, face, "20", true));
        for (int r = 0; r < 6; ++r)
            c.push_back(Label(QString("Res%1%2").arg(pl).arg(r), 880 + 56 * (r % 3), top + 66 + 32 * (r / 3),
                              12, ink, face, QString::number(12 + 7 * r)));
    }
    const QStringList infoButtons = {"P", "M", "C", "L", "R"};
    for (int i = 0; i < 5; ++i)
        c.push_back(Btn("ButtonInfo" + infoButtons[i], 864 + 30 * i, 150, 28, 26,
                        "buttons\\info" + infoButtons[i].toLower()));
    // I1 on the left with the four values beside it, the names below.
    c.push_back(Pic("I1", 862, 186, 80, 80));
    for (int i = 0; i < 4; ++i)
        c.push_back(Pic(QString("I%1").arg(i + 2), 948, 186 + 21 * i, 20, 20));
    for (int i = 0; i < 15; ++i)
        c.push_back(Pic(QString("Pic%1").arg(i + 1), 870 + 28 * (i % 5), 326 + 26 * (i / 5), 20, 20));
    c.push_back(Label("L1", 864, 272, 13, QColor(250, 210, 110), face, "Ogre", true));
    const QStringList values = {"7/10", "2/3", "4", "1 (3)"};
    for (int i = 0; i < 4; ++i)
        c.push_back(Label(QString("L%1").arg(i + 2), 971, 187 + 21 * i, 10, ink, face, values[i]));
    c.push_back(Label("L6", 864, 298, 11, QColor(190, 190, 200), face, "Red Player"));
    const QStringList commands = {"EndTurn", "Spells", "Options", "Exit"};
    for (int i = 0; i < 4; ++i)
        c.push_back(
            Btn("Button" + commands[i], 196 + 156 * i, 732, 140, 32, "buttons\\" + commands[i].toLower()));
    AddBook(c, face, QColor(40, 30, 60), QColor(70, 30, 110));
    l.possible = QColor(20, 90, 150);
    l.impossible = QColor(150, 140, 150);
    return l;
}

} // namespace

StyleLayout LayoutOf(const QString& style)
{
    return style == "S2" ? LayoutS2() : LayoutS1();
}

QByteArray SizeText(const StyleLayout& layout)
{
    QStringList lines = {
        "MultiplierSet=1", "MultiplierNormal=1", "WindowX=1024", "WindowY=768", "StartX=40", "SizeX=40",
        "HoleX=5",         "StartY=40",          "SizeY=40",     "HoleY=3"};
    const QPoint book = BookAt;
    for (const Placed& p : layout.controls) {
        const QString key = "Location" + p.name;
        QPoint at = p.rect.topLeft();
        const bool relative =
            p.kind == Placed::BookPart || p.kind == Placed::BookLabel || p.kind == Placed::BookInfo;
        if (relative)
            at -= book;
        lines << key + "X=" + QString::number(at.x()) << key + "Y=" + QString::number(at.y());
        const bool sized = p.kind == Placed::Picture || p.kind == Placed::Button ||
                           p.kind == Placed::BookPart || p.kind == Placed::BookItself ||
                           p.kind == Placed::BookInfo;
        if (sized)
            lines << key + "W=" + QString::number(p.rect.width())
                  << key + "H=" + QString::number(p.rect.height());
        if (p.kind == Placed::Button)
            lines << key + "Glyph=" + p.glyph << key + "NumberGlyph=" + QString::number(p.glyphs);
        if (p.kind == Placed::Label || p.kind == Placed::BookLabel || p.kind == Placed::BookInfo)
            lines << key + "Color=" + QString::number(ColourValue(p.colour))
                  << key + "Size=" + QString::number(p.fontPt) << key + "Name=" + p.face;
    }
    lines << "LocationColorPossible=" + QString::number(ColourValue(layout.possible))
          << "LocationColorImpossible=" + QString::number(ColourValue(layout.impossible));
    return (lines.join("\r\n") + "\r\n").toLatin1();
}

QFont LabelFont(const Placed& c)
{
    QString face = c.face;
    if (face == "Century Gothic")
        face = "URW Gothic";
    else if (face == "Calisto MT")
        face = "C059";
    QFont f(face);
    f.setPixelSize(qRound(c.fontPt * 96.0 / 72.0));
    f.setBold(c.bold);
    f.setItalic(c.italic);
    return f;
}

QStringList CheckLayout(const QString& style)
{
    const StyleLayout layout = LayoutOf(style);
    const QRect window(0, 0, 1024, 768);
    const QRect board(40, 40, 810, 688);
    QRect book;
    struct Box {
        QString name;
        QRect rect;
        bool onBook;
    };
    // the game's title, which no style moves
    std::vector<Box> boxes = {{"title", QRect(560, 4, 90, 19), false}};
    for (const Placed& c : layout.controls) {
        QRect r = c.rect;
        if (c.kind == Placed::Label || c.kind == Placed::BookLabel) {
            // the longest caption the label is likely to show
            QString text = c.sample;
            if (c.name.startsWith("Res") || c.name.startsWith("Live") || c.name.startsWith("BookRR"))
                text = "999";
            else if (c.name == "L1" || c.name.startsWith("BookLN"))
                text = "Priestess";
            else if (c.name == "L2" || c.name == "BookR2")
                text = "10/10";
            const QFontMetrics fm(LabelFont(c));
            r.setSize(QSize(fm.horizontalAdvance(text), fm.height()));
        }
        if (c.kind == Placed::BookItself) {
            book = r;
            continue;
        }
        const bool onBook =
            c.kind == Placed::BookPart || c.kind == Placed::BookLabel || c.kind == Placed::BookInfo;
        boxes.push_back({c.name, r, onBook});
        if (c.name.startsWith("Res") || c.name.startsWith("Live")) {
            // the symbol the background paints left of the label
            const int size = style == "S2" ? 20 : 24;
            const int gap = style == "S2" ? 2 : 4;
            boxes.push_back(
                {c.name + " symbol", QRect(c.rect.left() - gap - size, c.rect.top(), size, size), false});
        }
    }
    QStringList faults;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& a = boxes[i];
        if (!window.contains(a.rect))
            faults << style + ": " + a.name + " leaves the window";
        if (!a.onBook && a.rect.intersects(board))
            faults << style + ": " + a.name + " lies over the board";
        if (a.onBook && !book.contains(a.rect))
            faults << style + ": " + a.name + " leaves the book";
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[j].onBook == a.onBook && boxes[j].rect.intersects(a.rect))
                faults << style + ": " + a.name + " overlaps " + boxes[j].name;
    }
    return faults;
}
