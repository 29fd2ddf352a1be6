// The new game that the window's construction sets up from the game folder.
#include "data/data_error.h"
#include "shell/game_window.h"
#include "support/game_folder.h"
#include "support/layout_pixels.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"

#include <QGroupBox>

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace
{

// Adds up every entry of the player's Resources array, starting from 0, so it counts all units
// handed out whatever their kinds.
int Units(const PlayerType& player)
{
    return std::accumulate(std::begin(player.Resources), std::end(player.Resources), 0);
}

TEST(StartUp, SetsUpTheWorldFromTheParameters)
{
    // FixedSeed is made before TGame, so the random units the constructor hands out come after it;
    // MessageRecorder is also made first, so the last check can require that construction showed
    // no message.
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    TGame game(folder.base());
    const WorldType& world = *game.World;

    // SCOPED_TRACE adds the player index to any failure inside the loop, because every player runs
    // through the same checks.
    for (int p = 0; p < PlayerCount; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(world.Players[p].Life, 30);
        EXPECT_EQ(world.Players[p].MaxLife, 30);
        // With the default parameters each player gets 18 units, the same count
        // PlayerZeroDrawsFirst draws per player.
        EXPECT_EQ(Units(world.Players[p]), 18);
        for (int i = 0; i < ResourceCount; ++i) {
            // Each resource label's name is "Res", then the player digit, then the resource digit;
            // player 1's resource 3, for example, is "Res13". Its caption must be that count
            // written as decimal text.
            const QString name = QStringLiteral("Res%1%2").arg(p).arg(i);
            EXPECT_EQ(game.findChild<LabelControl*>(name)->caption(),
                      QString::number(world.Players[p].Resources[i]));
        }
    }
    // These checks cover values read from the folder: the first player's name, the second player's
    // castle, and two map cells at opposite corners, [0][0] and [15][17].
    EXPECT_EQ(world.Players[0].Name, Ivan1251);
    EXPECT_EQ(world.Players[1].Castle, "blue");
    EXPECT_EQ(world.Map[0][0], 2);
    EXPECT_EQ(world.Map[15][17], 3);
    // Player 0 moves first, the selection starts on cell (2, 2), and the turn counter starts at 1.
    EXPECT_EQ(world.CurrentPlayer, 0);
    EXPECT_EQ(world.Selection.X, 2);
    EXPECT_EQ(world.Selection.Y, 2);
    EXPECT_EQ(game.TurnNumber, 1);
    EXPECT_EQ(game.ChosenCreature, 0);
    // The name and life labels must show the values read above, so a label and its player can't
    // drift apart at start-up.
    EXPECT_EQ(game.Name0->caption(), QStringLiteral("Иван"));
    EXPECT_EQ(game.Name1->caption(), QStringLiteral("Olga"));
    EXPECT_EQ(game.Live0->caption(), "30");
    EXPECT_EQ(game.Live1->caption(), "30");
    EXPECT_TRUE(game.OptionsPanel->isHidden());
    // The style directory is the base path joined with backslashes, whatever separator the test
    // folder itself uses.
    EXPECT_EQ(game.StyleDirectory, folder.base() + "Styles\\T\\");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(StartUp, CastleLifeAndStartingResources)
{
    struct Case {
        const char* name;
        std::string life;
        std::string resources;
        int expectedLife;
        int expectedUnits;
    };
    // An empty line string leaves that key out of the parameters file. "Life=abc" gets the same 20
    // as a missing Life line, and "Life=0" gives 0. The third value differs from the second only
    // in its first byte and gives no units, as does a missing Resorses line.
    const std::vector<Case> cases = {
        {"Life 35, many", "Life=35", "Resorses=\xCC\xED\xEE\xE3\xEE", 35, 36},
        {"not a number, few", "Life=abc", "Resorses=\xCC\xE0\xEB\xEE", 20, 6},
        {"no Life line, few spelled in lower case", "", "Resorses=\xEC\xE0\xEB\xEE", 20, 0},
        {"Life 0, no Resorses line", "Life=0", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The seed, recorder and folder are rebuilt for every case, so no case sees files or
        // messages left by an earlier one.
        FixedSeed seed;
        MessageRecorder messages;
        GameFolder folder;
        GameFolder::Parameters parameters;
        parameters.life = c.life;
        parameters.resources = c.resources;
        // The parameters have to be written before TGame is built, because the constructor reads
        // them.
        folder.writeParameters(parameters);
        TGame game(folder.base());
        // Both players must get the same life, the same maximum and the same unit count from one
        // parameters file.
        for (const PlayerType& player : game.World->Players) {
            EXPECT_EQ(player.Life, c.expectedLife);
            EXPECT_EQ(player.MaxLife, c.expectedLife);
            EXPECT_EQ(Units(player), c.expectedUnits);
        }
    }
}

// Player 0's units are all handed out before player 1's, from the one random source.
TEST(StartUp, PlayerZeroDrawsFirst)
{
    GameFolder folder;
    MessageRecorder messages;
    // The expected counts are drawn with AddRandomResource: 18 times for player 0, then 18 times
    // for player 1. This happens inside a block, so the first FixedSeed ends before the second is
    // made.
    WorldType expected;
    {
        FixedSeed seed;
        for (int p = 0; p < PlayerCount; ++p)
            for (int unit = 0; unit < 18; ++unit)
                AddRandomResource(expected, p);
    }
    // A second FixedSeed comes before construction. The counts can only match if the game draws in
    // the same order as the block above, with player 0 first.
    FixedSeed seed;
    TGame game(folder.base());
    for (int p = 0; p < PlayerCount; ++p)
        for (int i = 0; i < ResourceCount; ++i)
            EXPECT_EQ(game.World->Players[p].Resources[i], expected.Players[p].Resources[i]) << p << "," << i;
}

TEST(StartUp, BackgroundAndLayersFollowTheStyle)
{
    struct Case {
        const char* name;
        std::string layout;
        QRect background, board, select;
    };
    // Default case: the board starts at 40,40. The cell pitch is 45 across (size 40 plus a gap of
    // 5) and 43 down (40 plus 3), so the board is 18*45=810 by 16*43=688 and the marker is at
    // 40+2*45=130, 40+2*43=126. In the moved case the 2/1 default scale turns StartX 10 into 20
    // and SizeX 15 into 30. That gives a pitch of 35 and a board width of 630, and HoleY 0 gives a
    // pitch of 40 and a height of 640. The marker is at 20+70=90, 40+80=120, and the window is
    // 400*2=800 wide.
    const std::vector<Case> cases = {
        // The marker is one cell, over the selected cell (2, 2).
        {"no keys", "", {0, 0, 1024, 768}, {40, 40, 810, 688}, {130, 126, 40, 40}},
        {"moved and resized",
         "StartX=10\nSizeX=15\nHoleY=0\nWindowX=400\n",
         {0, 0, 800, 768},
         {20, 40, 630, 640},
         {90, 120, 30, 40}},
    };
    // All eight layers share the board's rectangle. Layer_Select is checked on its own because it
    // covers only one cell.
    const char* const layers[] = {"Layer_Back",  "Layer_Map",   "Layer_Corpse", "Layer_Mon",
                                  "Layer_ZoneA", "Layer_ZoneC", "Layer_ZoneK",  "Layer_Click"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedSeed seed;
        MessageRecorder messages;
        GameFolder folder;
        folder.write("Styles/T/Size.txt", c.layout);
        TGame game(folder.base());

        EXPECT_EQ(game.BackGround->geometry(), c.background);
        for (const char* layer : layers) {
            SCOPED_TRACE(layer);
            EXPECT_EQ(game.findChild<QWidget*>(layer)->geometry(), c.board);
        }
        EXPECT_EQ(game.Layer_Select->geometry(), c.select);

        // The background picture fills the window, every pixel drawn (no key colour).
        const QImage shown = game.grab().toImage();
        EXPECT_EQ(LayoutPixel(shown, c.background.width() - 1, c.background.height() - 1), BackgroundColour.rgb());
        EXPECT_EQ(LayoutPixel(shown, 0, c.background.height() - 1), BackgroundColour.rgb());
        // The blank picture loaded at start-up must show NillColour at its first pixel.
        EXPECT_EQ(game.BlankPicture.pixel(0, 0), NillColour.rgb());
    }
}

TEST(StartUp, MissingFileEndsTheStartWithAnErrorNamingIt)
{
    struct Case {
        const char* name;
        std::string removed;
        std::string named;
    };
    // The error text is searched for the named part only. For some files that part is the bare
    // file name, or a name without extension ("field", "mon"), rather than the whole removed path.
    const std::vector<Case> cases = {
        {"parameters", "parameters.par", "parameters.par"},
        {"blank picture", "pic/nill.bmp", "nill.bmp"},
        {"background", "Styles/T/background.bmp", "background.bmp"},
        {"map", "map/field.map", "field"},
        {"terrain picture", "pic/place/C.bmp", "pic/place/C.bmp"},
        {"castle picture", "pic/castle/blue.bmp", "pic/castle/blue.bmp"},
        {"monster catalogue", "data/mon.myp", "mon"},
        {"book picture", "pic/book/bookspell.bmp", "pic/book/bookspell.bmp"},
        {"selection marker", "pic/select.bmp", "pic/select.bmp"},
        {"value icon of the style", "Styles/T/icon/speed.bmp", "speed.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixedSeed seed;
        MessageRecorder messages;
        GameFolder folder;
        // Exactly one file is taken from an otherwise complete game folder before construction.
        folder.remove(c.removed);
        // Construction must throw DataError. Reaching ADD_FAILURE means it returned normally, and
        // an exception of any other type leaves the test uncaught and fails it.
        try {
            TGame game(folder.base());
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

} // namespace
