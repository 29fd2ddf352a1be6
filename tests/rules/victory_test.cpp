/*
 * Checks how a game ends by castle life: a castle at zero or below loses, and two such castles
 * draw. The message joins the winner's name to a fixed suffix without changing its bytes. The last
 * case drives a real strike through selection and the attack zone before checking.
 */
#include "rules/rules.h"
#include "rules_fixture.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Victory, AFallenCastleLosesAndTwoFallenDraw)
{
    struct Case {
        const char* name;
        int life0, life1;
        Outcome outcome;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"both standing", 5, 1, Outcome::None, ""},
        {"player 1's castle at 0", 5, 0, Outcome::Player0Wins, "Alice win!!!"},
        {"player 0's castle below 0", -3, 20, Outcome::Player1Wins, "Bob win!!!"},
        {"both at 0", 0, 0, Outcome::Draw, "Drawn game!!!"},
        {"both below 0", -1, -7, Outcome::Draw, "Drawn game!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        world->Players[0].Life = c.life0;
        world->Players[1].Life = c.life1;
        // Only the two lives matter here; for 5 and 0 player 1 has fallen, so player 0 wins.
        const Victory v = CheckVictory(*world);
        EXPECT_EQ(v.Result, c.outcome);
        EXPECT_EQ(v.Message, c.message);
    }
}

TEST(Victory, NamesAreJoinedAsTheyAre)
{
    auto world = MakeWorld();
    world->Players[0].Name = "";
    world->Players[1].Name = "\xC2\xE0\xF1\xFF"; // Windows-1251 bytes
    world->Players[1].Life = 0;
    // Player 0 wins with an empty name, so the message is just the suffix, leading space included.
    EXPECT_EQ(CheckVictory(*world).Message, " win!!!");
    world->Players[1].Life = 1;
    world->Players[0].Life = 0;
    EXPECT_EQ(CheckVictory(*world).Message, "\xC2\xE0\xF1\xFF win!!!");
}

TEST(Victory, StrikingOnesOwnCastleToZeroHandsTheOtherPlayerTheGame)
{
    auto world = MakeWorld();
    world->Players[0].Life = 3;
    Place(*world, 0, 2, 1, {.Power = 3});
    SelectCell(*world, 2, 1);
    BuildAttackZone(*world);
    ASSERT_EQ(world->AttackZone[1][1], 2);
    AttackCell(*world, 1, 1);
    // Life 3 struck by a monster of Power 3 ends at exactly 0, the edge where a castle counts as
    // fallen.
    EXPECT_EQ(world->Players[0].Life, 0);
    EXPECT_EQ(CheckVictory(*world).Result, Outcome::Player1Wins);
}
