// The player status labels and the normal and held states of the window.
#include "shell/game_window.h"
#include "support/game_folder.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "view/player_status.h"

#include <gtest/gtest.h>

namespace
{

// Members initialise in declaration order, so folder exists before game is built from its base
// path.
struct StatusTest : ::testing::Test {
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    TGame game{folder.base()};

    QString caption(const char* name) const { return game.findChild<LabelControl*>(name)->caption(); }
};

TEST_F(StatusTest, LabelsShowLifeAndResourcesOfBothPlayers)
{
    WorldType& world = *game.World;
    // A life of -3 checks the clamp asserted below, and 0 checks the boundary itself.
    world.Players[0].Life = -3;
    world.Players[1].Life = 0;
    for (int i = 0; i < ResourceCount; ++i) {
        world.Players[0].Resources[i] = i * 7;
        // Index 5 gets 100 + 5 - 200 = -95, so a negative resource must be shown as it is, unlike
        // life.
        world.Players[1].Resources[i] = 100 + i - (i == 5 ? 200 : 0);
    }
    ShowPlayerStatus(world, game);

    EXPECT_EQ(caption("Live0"), "0"); // a fallen castle shows no life, never less
    EXPECT_EQ(caption("Live1"), "0");
    const char* const expected0[] = {"0", "7", "14", "21", "28", "35"};
    const char* const expected1[] = {"100", "101", "102", "103", "104", "-95"};
    for (int i = 0; i < ResourceCount; ++i) {
        SCOPED_TRACE(i);
        // Label names join player and index: player 1, resource 5 is "Res15".
        EXPECT_EQ(caption(QStringLiteral("Res0%1").arg(i).toLatin1().constData()), expected0[i]);
        EXPECT_EQ(caption(QStringLiteral("Res1%1").arg(i).toLatin1().constData()), expected1[i]);
    }
    EXPECT_EQ(caption("Name0"), QStringLiteral("Иван"));
}

TEST_F(StatusTest, HeldStateDisablesTheButtonsAndHidesTheMarkers)
{
    const char* const buttons[] = {"ButtonInfoP",  "ButtonInfoM",   "ButtonInfoC",
                                   "ButtonInfoL",  "ButtonInfoR",   "ButtonEndTurn",
                                   "ButtonSpells", "ButtonOptions", "ButtonExit"};
    const char* const markers[] = {"Layer_Select", "Layer_ZoneA", "Layer_ZoneK"};
    const char* const untouched[] = {"Layer_ZoneC", "Layer_Click", "Layer_Mon", "Layer_Map", "I1", "Live0"};
    // Qt reports isVisible false for any widget whose window is not shown, so the marker checks
    // need the window up.
    game.show();

    // The off, on, off, on order checks each state after a change in both directions, starting
    // from the state the window opened in.
    for (const bool on : {false, true, false, true}) {
        SCOPED_TRACE(on ? "on" : "off");
        EnableControls(game, on);
        for (const char* name : buttons) {
            SCOPED_TRACE(name);
            EXPECT_EQ(game.findChild<QWidget*>(name)->isEnabled(), on);
        }
        for (const char* name : markers) {
            SCOPED_TRACE(name);
            EXPECT_EQ(game.findChild<QWidget*>(name)->isVisible(), on);
        }
        // These stay visible and enabled in both states, so the held state only touches the listed
        // buttons and markers.
        for (const char* name : untouched) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(game.findChild<QWidget*>(name)->isVisible());
            EXPECT_TRUE(game.findChild<QWidget*>(name)->isEnabled());
        }
    }
}

} // namespace
