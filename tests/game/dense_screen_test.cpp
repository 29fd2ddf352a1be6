// The default game on a screen of any density: CTest runs these at factors 1, 1.5 and 2, and
// on a desktop of 144 dots to the inch.
#include "game/default_game.h"
#include "rules/rules.h"
#include "shell/game_window.h"
#include "support/game_folder.h"
#include "support/layout_pixels.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"

#include <gtest/gtest.h>

namespace
{

// The key colour of every see-through picture of the default game.
constexpr QRgb Key = 0xFFFF00FF;

// Every creature of the catalogue stands on the board, one is selected with its zones shown:
// nowhere does the key colour, or a colour near it, show.
TEST(DenseDefaultGame, NoPixelNearTheKeyColourShowsOnTheBoard)
{
    FixedSeed seed;
    MessageRecorder messages;
    TGame game(GameDir);
    game.show();
    WorldType& world = *game.World;
    int placed = 0;
    int cell = 0; // every other cell of every other row, from (2, 2)
    for (int k = 0; k < MaxCatalogue && !world.Catalogue.Monsters[k].Name.empty(); ++k) {
        int x = 0;
        int y = 0;
        do {
            x = 2 + (cell % 7) * 2;
            y = 2 + (cell / 7) * 2;
            ++cell;
        } while (y < BoardHeight - 2 && world.Map[y][x] == 0);
        world.CurrentPlayer = placed % 2;
        if (y < BoardHeight - 2 && Summon(world, x, y, k))
            ++placed;
    }
    ASSERT_GT(placed, 10);
    world.CurrentPlayer = 0;
    SelectCell(world, world.Players[0].Monsters[0].X, world.Players[0].Monsters[0].Y);
    game.RedrawAll();

    const QImage shot = game.grab().toImage();
    const BoardGeometry& g = game.Geometry;
    const QRect board = DeviceRect(QRect(QPoint(g.StartX, g.StartY), g.LayerSize()), shot.devicePixelRatio());
    int near = 0;
    QPoint first;
    for (int y = board.top(); y <= board.bottom(); ++y)
        for (int x = board.left(); x <= board.right(); ++x)
            if (ColourDistance(shot.pixel(x, y), Key) < 150 && near++ == 0)
                first = QPoint(x, y);
    EXPECT_EQ(near, 0) << "first at device pixel " << first.x() << "," << first.y() << " of a board of "
                       << placed << " creatures";
    EXPECT_TRUE(messages.messages.isEmpty());
}

// The style gives its label sizes in points, which become pixels as on a screen of 96 dots to
// the inch, whatever the desktop says: every label of the window has a size in pixels.
TEST(DenseDefaultGame, EveryLabelHasAPixelSizeAfterTheStyle)
{
    FixedSeed seed;
    MessageRecorder messages;
    TGame game(GameDir);
    game.show();
    const QList<LabelControl*> labels = game.findChildren<LabelControl*>();
    ASSERT_GT(labels.size(), 50);
    for (const LabelControl* label : labels)
        EXPECT_GT(label->gameFont().pixelSize(), 0) << label->objectName().toStdString();
    EXPECT_EQ(game.Name0->gameFont().pixelSize(), 17); // LocationName0Size=13
    EXPECT_EQ(game.Live0->gameFont().pixelSize(), 21); // LocationLive0Size=16
}

} // namespace
