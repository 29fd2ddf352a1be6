// Presses on the board on a screen of any density: CTest runs these at factors 1, 1.5 and 2.
// The board starts at (41, 37), so at 1.5 its first device pixel falls between two.
#include "play_fixture.h"
#include "support/press_pixel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <map>
#include <vector>

namespace
{

struct Probe {
    bool across; // along a row (else down a column)
    int pixel;   // device pixel, counted from the board's first
    int cell;    // the cell the press selects
    bool gap;    // the pixel shows a gap (else the cell's terrain)
};

// The boundaries of the first cells at each factor: a cell is 40 by 40 with gaps of 5 and 3.
const std::map<qreal, std::vector<Probe>>& Probes()
{
    static const std::map<qreal, std::vector<Probe>> probes{
        {1,
         {{true, 0, 0, false},
          {true, 39, 0, false},
          {true, 40, 0, true},
          {true, 44, 0, true},
          {true, 45, 1, false},
          {false, 39, 0, false},
          {false, 40, 0, true},
          {false, 42, 0, true},
          {false, 43, 1, false}}},
        {1.5,
         {{true, 0, 0, false},
          {true, 59, 0, false},
          {true, 60, 0, true},
          {true, 67, 0, true},
          {true, 68, 1, false},
          {true, 127, 1, false},
          {true, 128, 1, true},
          {true, 134, 1, true},
          {true, 135, 2, false},
          {false, 59, 0, false},
          {false, 60, 0, true},
          {false, 64, 0, true},
          {false, 65, 1, false},
          {false, 124, 1, false},
          {false, 125, 1, true},
          {false, 128, 1, true},
          {false, 129, 2, false}}},
        {2,
         {{true, 79, 0, false},
          {true, 80, 0, true},
          {true, 89, 0, true},
          {true, 90, 1, false},
          {true, 169, 1, false},
          {true, 170, 1, true},
          {true, 179, 1, true},
          {true, 180, 2, false},
          {false, 79, 0, false},
          {false, 80, 0, true},
          {false, 85, 0, true},
          {false, 86, 1, false}}},
    };
    return probes;
}

struct DenseScreenPlay : PlayTest {
    void SetUp() override
    {
        folder.write("Styles/T/Size.txt",
                     "MultiplierSet=1\r\nMultiplierNormal=1\r\nStartX=41\r\nStartY=37\r\n");
        start();
    }

    // A press as a real pointer makes it: on a whole device pixel of the window.
    void pressAtDevicePixel(QPoint device) { PressAtDevicePixel(*game, device); }

    // Every probe of the table for the window's factor: drawn as a cell or a gap, and a press
    // on it selects the table's cell.
    void checkProbes()
    {
        const qreal ratio = game->devicePixelRatioF();
        const auto found = Probes().find(ratio);
        ASSERT_NE(found, Probes().end()) << "no table for a factor of " << ratio;
        const BoardGeometry& g = game->Geometry;
        ASSERT_EQ(QPoint(g.StartX, g.StartY), QPoint(41, 37));
        const QPoint origin(DeviceCoordinate(g.StartX, ratio), DeviceCoordinate(g.StartY, ratio));
        // The probes run along row 5 and down column 5, through their middles.
        const int row = DeviceCoordinate(g.StartY + 5 * g.PitchY() + g.SizeY / 2, ratio);
        const int column = DeviceCoordinate(g.StartX + 5 * g.PitchX() + g.SizeX / 2, ratio);
        const QImage shot = game->grab().toImage();
        const QRgb background = BackgroundColour.rgb();

        for (const Probe& p : found->second) {
            SCOPED_TRACE(testing::Message() << (p.across ? "across, pixel " : "down, pixel ") << p.pixel);
            const QPoint device =
                p.across ? QPoint(origin.x() + p.pixel, row) : QPoint(column, origin.y() + p.pixel);
            const QRgb drawn = shot.pixel(device) | 0xFF000000u;
            if (p.gap)
                EXPECT_EQ(drawn, background) << "a gap is drawn there";
            else
                EXPECT_NE(drawn, background) << "a cell is drawn there";

            pressAtDevicePixel(device);
            const QPoint selected(world().Selection.X, world().Selection.Y);
            EXPECT_EQ(selected, p.across ? QPoint(p.cell, 5) : QPoint(5, p.cell));
        }
    }
};

TEST_F(DenseScreenPlay, APressSelectsTheCellDrawnUnderThePointer)
{
    checkProbes();
}

// Beside an ordinary screen, a screen of factor 2 (the "screens:" tests): the window moved
// from one to the other draws its board and pictures for the screen it is on.
using TwoScreens = DenseScreenPlay;

TEST_F(TwoScreens, TheWindowMovedToAScreenOfAnotherFactorIsDrawnForIt)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    folder.writeKeyedPicture("pic/select@2x.bmp", {16, 16}, QColor(250, 250, 250));
    const QSize layer = game->Geometry.LayerSize();
    for (QScreen* screen : {screens[1], screens[0], screens[1]}) {
        SCOPED_TRACE(screen->name().toStdString());
        game->windowHandle()->setScreen(screen);
        game->move(screen->geometry().topLeft() + QPoint(20, 20));
        QCoreApplication::processEvents();
        const qreal ratio = screen->devicePixelRatio();
        ASSERT_EQ(game->devicePixelRatioF(), ratio);
        checkProbes();
        EXPECT_EQ(game->Layer_Map->surfaceRatio(), ratio);
        EXPECT_EQ(game->Layer_Map->picture().size(), DeviceSize(layer, ratio));
        EXPECT_EQ(game->Layer_Select->picture().devicePixelRatio(), ratio) << "the marker's double, or not";
    }
}

} // namespace
