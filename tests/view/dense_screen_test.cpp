// The board on a screen of any density: the tests run at the factor of the screen they are
// given (CTest runs them at 1, 1.5 and 2).
#include "view_window.h"

#include <cmath>
#include <ctime>
#include <gtest/gtest.h>
#include <utime.h>

namespace
{

bool WholeFactor(qreal ratio)
{
    return ratio == std::floor(ratio);
}

QRgb Patterned(int x, int y)
{
    return qRgb(20 + 25 * x, 220 - 25 * y, (x + y) % 2 ? 40 : 160);
}

// A picture whose every pixel has its own colour, the key colour in its bottom-left one.
QImage PatternedPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixelColor(x, y, QColor::fromRgb(Patterned(x, y)));
    image.setPixelColor(0, size.height() - 1, QColor::fromRgb(colour::Key));
    return image;
}

void Save(const ViewWindow& w, const std::string& relative, const QImage& image)
{
    ASSERT_TRUE(image.save(QString::fromStdString(w.base + relative), "BMP")) << relative;
}

void SetModified(const ViewWindow& w, const std::string& relative, time_t when)
{
    const std::string path = w.base + relative;
    const utimbuf times{when, when};
    ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

// A monster's cell: at a whole factor each picture pixel is a block of whole device pixels; at
// any factor the picture fills exactly the device pixels of the cell and the gaps around it
// show what lies below.
TEST(DenseScreen, AStampFillsItsCellInEvenBlocksAndTheGapsFallWhereTheGeometrySays)
{
    ViewWindow w;
    Save(w, "pic/mon/Orc.bmp", PatternedPicture(QSize(8, 8)));
    w.place(0, 6, 5, "Orc");
    DrawBackground(w.view);
    DrawMonsterLayer(w.view, *w.world);
    const QImage shot = w.shot();
    const qreal ratio = shot.devicePixelRatio();
    const QRect cell =
        DeviceRect(w.geometry.CellRect(6, 5).translated(w.geometry.StartX, w.geometry.StartY), ratio);
    ASSERT_EQ(cell.size(), DeviceSize(QSize(40, 40), ratio));

    const QRgb below = LayoutPixel(shot, 2, 2); // the background, shown through the gaps
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        EXPECT_EQ(shot.pixel(cell.left() - 1, y) | 0xFF000000u, below) << "gap left, row " << y;
        EXPECT_EQ(shot.pixel(cell.right() + 1, y) | 0xFF000000u, below) << "gap right, row " << y;
    }
    for (int x = cell.left(); x <= cell.right(); ++x) {
        EXPECT_EQ(shot.pixel(x, cell.top() - 1) | 0xFF000000u, below) << "gap above, column " << x;
        EXPECT_EQ(shot.pixel(x, cell.bottom() + 1) | 0xFF000000u, below) << "gap below, column " << x;
    }

    // 8 pixels over 40 layout pixels: blocks of 5 layout pixels.
    const qreal block = cell.width() / 8.0;
    for (int py = 0; py < 8; ++py)
        for (int px = 0; px < 8; ++px) {
            if (px == 0 && py == 7)
                continue; // the key colour shows the background
            const QRgb expected = Patterned(px, py);
            if (WholeFactor(ratio)) {
                const int b = int(block);
                for (int y = 0; y < b; ++y)
                    for (int x = 0; x < b; ++x)
                        ASSERT_EQ(shot.pixel(cell.left() + px * b + x, cell.top() + py * b + y) | 0xFF000000u,
                                  expected)
                            << "picture pixel " << px << "," << py;
            } else {
                // The middle of each block keeps its pixel's colour; only the edges between blocks are soft.
                const QPoint middle(cell.left() + int((px + 0.5) * block),
                                    cell.top() + int((py + 0.5) * block));
                EXPECT_LT(ColourDistance(shot.pixel(middle), expected), 30)
                    << "picture pixel " << px << "," << py;
            }
        }
    EXPECT_EQ(shot.pixel(cell.left(), cell.bottom()) | 0xFF000000u, below) << "the key colour is left out";
}

// The double of a picture is drawn pixel for pixel at a factor of 2, and the ordinary picture at
// a factor of 1; a double older than its picture (the author changed only the picture) is not
// used.
TEST(DenseScreen, ADoubleIsDrawnPixelForPixelUnlessItIsOlderThanItsPicture)
{
    BoardGeometry small;
    small.SizeX = 8;
    small.SizeY = 8;
    ViewWindow w(small);
    const time_t now = time(nullptr);
    WriteStamp(w.folder, "pic/mon/Orc.bmp", colour::Orc);
    Save(w, "pic/mon/Orc@2x.bmp", PatternedPicture(QSize(16, 16)));
    SetModified(w, "pic/mon/Orc.bmp", now - 100);
    SetModified(w, "pic/mon/Orc@2x.bmp", now - 100);
    w.place(0, 3, 4, "Orc");
    DrawMonsterLayer(w.view, *w.world);

    const QImage shot = w.shot();
    const qreal ratio = shot.devicePixelRatio();
    const QRect cell = DeviceRect(small.CellRect(3, 4).translated(small.StartX, small.StartY), ratio);
    int orange = 0;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb shown = shot.pixel(cell.left() + x, cell.top() + y) | 0xFF000000u;
            orange += shown == colour::Orc;
            if (ratio == 2 && !(x == 0 && y == 15)) {
                ASSERT_EQ(shown, Patterned(x, y)) << x << "," << y;
            }
        }
    if (ratio == 1)
        EXPECT_EQ(orange, 8 * 8 - 1) << "the ordinary picture";
    else
        EXPECT_EQ(orange, 0) << "the double";

    // The author paints the ordinary picture again and leaves the double as it was.
    WriteStamp(w.folder, "pic/mon/Orc.bmp", colour::Troll);
    SetModified(w, "pic/mon/Orc.bmp", now - 10);
    DrawMonsterLayer(w.view, *w.world);
    const QImage again = w.shot();
    EXPECT_EQ(again.pixel(cell.center()) | 0xFF000000u, colour::Troll);
    EXPECT_EQ(again.pixel(cell.right(), cell.top()) | 0xFF000000u, colour::Troll);
}

} // namespace
