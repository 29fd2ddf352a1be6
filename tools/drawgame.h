// The picture maker of the default game: shared drawing helpers and the list of pictures.
//
// Every picture is painted with QPainter onto a QImage and saved as a 24-bit BMP. Pictures the
// game stamps see-through carry the key colour in their bottom-left pixel; sprites are painted
// with antialiasing onto a transparent scratch image and then "hardened": every pixel that is
// not at least half covered becomes the exact key colour, so no edge pixel is blended into it.
//
// Every picture is also made at double size for high-density screens ("Goblin@2x.bmp" beside
// "Goblin.bmp"): the makers take a scale (1 or 2), size their image by it and paint in the
// ordinary picture's units through a scaled painter, so the double is the same drawing, sharper.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <functional>
#include <vector>

// The key colour of every see-through picture of the default game.
inline const QColor Key(255, 0, 255);

// One picture of the game: its path under the game folder and its finished pixels.
struct Picture {
    QString path; // relative, with forward slashes, e.g. "pic/mon/Goblin.bmp"
    QImage image; // QImage::Format_RGB32, saved as 24-bit BMP
};

// A transparent scratch image to paint a sprite on, w by h units at scale device pixels a unit.
QImage Scratch(int w, int h, int scale);
// Antialiasing on, and the painter working in units of scale device pixels.
void Smooth(QPainter& p, int scale = 1);

// Turns a painted scratch image into a keyed picture. Pixels with coverage below one half
// become the key colour; with outline set, key pixels touching the shape (4-neighbours)
// become a dark outline, so the silhouette reads on any ground. The outline is scale pixels
// wide: key pixels within that many 4-neighbour steps of the shape.
QImage Harden(const QImage& scratch, int scale, bool outline = true,
              QColor outlineColour = QColor(28, 22, 26));

// A brush lit from the top-left: light near the top-left of r, base in the middle, dark at
// the far corner.
QBrush Lit(const QRectF& r, const QColor& base);
// Fill a path with a lit brush and edge it in a darker tone.
void Body(QPainter& p, const QPainterPath& path, const QColor& base, qreal edge = 0.8);
void BodyEllipse(QPainter& p, const QRectF& r, const QColor& base, qreal edge = 0.8);
// The closed polygon through pts.
QPainterPath ClosedPath(std::initializer_list<QPointF> pts);
void BodyPolygon(QPainter& p, std::initializer_list<QPointF> pts, const QColor& base, qreal edge = 0.8);
void Line(QPainter& p, QPointF a, QPointF b, const QColor& c, qreal width);

// The game's faces on this system (the game maps "Century Gothic" to this face).
QFont GameFont(int pixelSize, bool bold = false, bool italic = false);

// Deterministic noise for textures: the same picture on every run.
class Noise
{
  public:
    explicit Noise(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    unsigned next();
    // Uniform in [0, 1).
    double unit() { return (next() & 0xFFFFFF) / double(0x1000000); }
    int below(int n) { return int(next() % unsigned(n)); }

  private:
    unsigned state_;
};

// Picture groups, each appends its pictures to the list, painted at scale (1 or 2) and named
// as the ordinary pictures.
void AddCreatures(std::vector<Picture>& out, int scale);
void AddBoardPictures(std::vector<Picture>& out, int scale);
void AddBookPictures(std::vector<Picture>& out, int scale);
void AddStylePictures(std::vector<Picture>& out, int scale);

// The names of the roster in catalogue order.
const std::vector<QString>& CreatureNames();

// One control of a style as Size.txt places it (plain pixels, window coordinates, also for
// the book's parts), for writing Size.txt, painting the background and the previews.
struct Placed {
    enum Kind { Label, Picture, Button, BookPart, BookLabel, BookInfo, BookItself };
    Kind kind = Label;
    QString name;   // the control's name, e.g. "Res03"
    QRect rect;     // left, top, width, height (labels: width and height only for the preview)
    int fontPt = 0; // labels: font size in points
    QColor colour;  // labels: font colour
    QString face;   // labels: font face name as the style names it
    QString glyph;  // buttons: picture path under the style folder, without ".bmp"
    int glyphs = 4; // buttons: sub-pictures in the strip
    QString sample; // a typical caption, for the preview
    bool bold = false;
    bool italic = false;
};
struct StyleLayout {
    std::vector<Placed> controls;
    QColor possible, impossible; // the book's line colours
};
StyleLayout LayoutOf(const QString& style);
// The font a label of the layout shows, with the game's face substitutions.
QFont LabelFont(const Placed& c);
// Every control inside the window, none over the board but the book's, no two overlapping
// (labels measured with a long enough caption), the status symbols of the background
// included, the book's parts on the book. Returns the faults.
QStringList CheckLayout(const QString& style);
// The text of Styles/<style>/Size.txt for a layout.
QByteArray SizeText(const StyleLayout& layout);

// Resource symbol i (0..5: sun, fire, air, water, earth, dark) and the life symbol, painted
// into r of any picture.
void PaintResource(QPainter& p, int i, const QRectF& r);
void PaintHeart(QPainter& p, const QRectF& r);

// The program's icon for the desktop, size by size pixels with a transparent edge.
QImage AppIcon(int size);

// The contact sheet and the board preview.
QImage ContactSheet(const std::vector<Picture>& pics);
QImage BoardPreview(const QString& gameDir, const QString& style, bool bookOpen);
