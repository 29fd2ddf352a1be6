// A press on a board cell: which rules apply, and what they change.
#include "rules/board_click.h"
#include "rules/rules.h"
#include "rules_fixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

std::string Describe(const ClickRules& r)
{
    std::string s;
    const std::pair<bool, const char*> parts[] = {
        {r.CloseBook, "close-book "}, {r.Select, "select "}, {r.Place, "place "},
        {r.CancelPlacing, "cancel "}, {r.Move, "move "},     {r.Strike, "strike "},
        {r.StrikeCastle, "castle "}};
    for (const auto& [on, name] : parts)
        if (on)
            s += name;
    return s.empty() ? "none" : s;
}

// A catalogue of one creature, "wolf", that the creatures table prices at row 0.
void OneCreature(WorldType& world, const int (&cost)[ResourceCount])
{
    const unsigned char none[AbilityBytes] = {};
    InitMonster(world.Catalogue.Monsters[0], 3, 1, 0, 8, 2, 0, 0, none, "wolf", 0);
    world.Book.Creatures.Name[0] = "wolf";
    for (int r = 0; r < ResourceCount; ++r)
        world.Book.Creatures.Cost[r][0] = cost[r];
}

} // namespace

TEST(BoardClick, DecisionTable)
{
    struct Case {
        const char* name;
        MouseButton button;
        int bookOpen;
        int castZoneValid;
        int map;
        int castZone;
        int moveZone;
        int attackZone;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"book open: a left press only closes it", MouseButton::Left, 1, 0, 1, 0, 0, 0, "close-book "},
        {"book open: a right press on a target only closes it", MouseButton::Right, 1, 0, 1, 0, 11, 1,
         "close-book "},
        {"book open: a press on the void closes it too", MouseButton::Left, 1, 1, 0, 1, 0, 0, "close-book "},
        {"left on ground selects", MouseButton::Left, 0, 0, 1, 0, 21, 1, "select "},
        {"left on the void does nothing", MouseButton::Left, 0, 0, 0, 0, 0, 0, "none"},
        {"left in the placing zone places", MouseButton::Left, 0, 1, 2, 1, 0, 0, "place "},
        {"left outside the placing zone cancels", MouseButton::Left, 0, 1, 1, 0, 0, 0, "cancel "},
        {"left on the void while placing keeps placing", MouseButton::Left, 0, 1, 0, 0, 0, 0, "none"},
        {"right on a free cell of the own zone moves", MouseButton::Right, 0, 0, 1, 0, 31, 0, "move "},
        {"right on a pass-only cell does nothing", MouseButton::Right, 0, 0, 1, 0, 22, 0, "none"},
        {"right on the other player's zone does nothing", MouseButton::Right, 0, 0, 1, 0, 13, 3, "none"},
        {"right on a monster in reach strikes", MouseButton::Right, 0, 0, 1, 0, 0, 1, "strike "},
        {"right on a castle of code 1 strikes twice", MouseButton::Right, 0, 0, 1, 0, 0, 2, "strike castle "},
        {"right on a castle of code 0 strikes once", MouseButton::Right, 0, 0, 0, 0, 0, 2, "castle "},
        {"right on the other player's castle target", MouseButton::Right, 0, 0, 1, 0, 0, 4, "none"},
        {"right while placing still strikes", MouseButton::Right, 0, 1, 1, 1, 0, 1, "strike "},
        {"the middle button does nothing", MouseButton::Other, 0, 0, 1, 0, 11, 1, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        world->BookOpen = c.bookOpen;
        world->CastZoneValid = c.castZoneValid;
        world->Map[5][6] = c.map;
        world->CastZone[5][6] = c.castZone;
        world->MoveZone[5][6] = c.moveZone;
        world->AttackZone[5][6] = c.attackZone;
        EXPECT_EQ(Describe(DecideClick(*world, c.button, 6, 5)), c.expected);
    }
    auto world = MakeWorld();
    for (auto [x, y] : {std::pair{-1, 0}, {18, 0}, {0, 16}, {0, -1}})
        EXPECT_EQ(Describe(DecideClick(*world, MouseButton::Left, x, y)), "none");
}

TEST(BoardClick, SelectingBuildsZonesOnlyForAMonster)
{
    auto world = MakeWorld();
    Place(*world, 0, 5, 5);
    ClickBoard(*world, MouseButton::Left, 5, 5, {}, {});
    EXPECT_EQ(world->Selection.Kind, 1);
    EXPECT_EQ(world->MoveZoneValid, 1);
    EXPECT_EQ(world->MoveZone[5][6], 21);

    ClickBoard(*world, MouseButton::Left, 9, 9, {}, {});
    EXPECT_EQ(world->Selection.Kind, 0);
    EXPECT_EQ(world->Selection.X, 9);
    EXPECT_EQ(world->MoveZoneValid, 0);
    EXPECT_EQ(world->MoveZone[5][6], 0);
    EXPECT_EQ(world->AttackZoneValid, 0);
}

TEST(BoardClick, ABookPressOnlyClosesTheBook)
{
    auto world = MakeWorld();
    const int target = Place(*world, 1, 6, 5);
    Place(*world, 0, 5, 5);
    SelectCell(*world, 5, 5);
    BuildAttackZone(*world);
    world->BookOpen = 1;
    const ClickResult result = ClickBoard(*world, MouseButton::Right, 6, 5, {}, {});
    EXPECT_TRUE(result.Rules.CloseBook);
    EXPECT_EQ(world->BookOpen, 0);
    EXPECT_EQ(Monster(*world, 1, target).Life, 10);
    EXPECT_EQ(world->Selection.X, 5);
}

TEST(BoardClick, PlacingPaysTheChosenRowAndSelectsTheNewcomer)
{
    auto world = MakeWorld();
    OneCreature(*world, {1, 2, 0, 0, 0, 3});
    world->Players[0].Resources[0] = 1;
    world->Players[0].Resources[1] = 5;
    world->Players[0].Resources[5] = 3;
    world->Map[3][4] = 2;
    BuildCastZone(*world);
    ASSERT_EQ(world->CastZone[3][4], 1);

    const ClickResult result = ClickBoard(*world, MouseButton::Left, 4, 3, {}, {});
    EXPECT_TRUE(result.Placed);
    EXPECT_EQ(world->Players[0].MonsterCount, 1);
    EXPECT_EQ(world->Players[0].Monsters[0].Name, "wolf");
    const int left[ResourceCount] = {0, 3, 0, 0, 0, 0};
    for (int r = 0; r < ResourceCount; ++r)
        EXPECT_EQ(world->Players[0].Resources[r], left[r]) << r;
    EXPECT_EQ(world->CastZoneValid, 0);
    EXPECT_EQ(world->CastZone[3][4], 0);
    EXPECT_EQ(world->Selection.Kind, 1);
    EXPECT_EQ(world->Selection.X, 4);
    EXPECT_EQ(world->MoveZone[3][5], 21); // it may move at once
}

// A creatures table in another order than the catalogue: the price is that of the row the
// player chose, never of the row that happens to have the creature's catalogue index.
TEST(BoardClick, APriceComesFromTheChosenRowWhateverTheCatalogueOrder)
{
    auto world = MakeWorld();
    OneCreature(*world, {9, 9, 9, 9, 9, 9}); // row 0 prices another creature now
    world->Book.Creatures.Name[0] = "bear";
    world->Book.Creatures.Name[4] = "wolf";
    world->Book.Creatures.Cost[2][4] = 2;
    world->Players[0].Resources[2] = 2;
    world->Map[3][4] = 2;
    BuildCastZone(*world);
    ClickBoard(*world, MouseButton::Left, 4, 3, {0, 4}, {});
    ASSERT_EQ(world->Players[0].MonsterCount, 1);
    EXPECT_EQ(world->Players[0].Monsters[0].Name, "wolf");
    for (int r = 0; r < ResourceCount; ++r)
        EXPECT_EQ(world->Players[0].Resources[r], 0) << r;
}

TEST(BoardClick, CancellingPaysNothingAndKeepsTheSelection)
{
    auto world = MakeWorld();
    OneCreature(*world, {1, 0, 0, 0, 0, 0});
    world->Players[0].Resources[0] = 1;
    world->Map[3][4] = 2;
    SelectCell(*world, 7, 7);
    BuildCastZone(*world);
    const ClickResult result = ClickBoard(*world, MouseButton::Left, 9, 9, {}, {});
    EXPECT_TRUE(result.Rules.CancelPlacing);
    EXPECT_EQ(world->CastZoneValid, 0);
    EXPECT_EQ(world->CastZone[3][4], 0);
    EXPECT_EQ(world->Players[0].MonsterCount, 0);
    EXPECT_EQ(world->Players[0].Resources[0], 1);
    EXPECT_EQ(world->Selection.X, 7);
}

TEST(BoardClick, AFullListIsNotChargedForACreatureItCannotTake)
{
    auto world = MakeWorld();
    OneCreature(*world, {1, 0, 0, 0, 0, 0});
    world->Players[0].Resources[0] = 1;
    for (int i = 0; i < MaxMonsters; ++i)
        Place(*world, 0, 2 + i % 14, 4 + i / 14);
    world->Map[2][4] = 2;
    BuildCastZone(*world);
    const ClickResult result = ClickBoard(*world, MouseButton::Left, 4, 2, {}, {});
    EXPECT_TRUE(result.Rules.Place);
    EXPECT_FALSE(result.Placed);
    EXPECT_EQ(world->Players[0].MonsterCount, MaxMonsters);
    EXPECT_EQ(world->Players[0].Resources[0], 1);
    EXPECT_EQ(world->CastZoneValid, 0);
}

TEST(BoardClick, MovingChargesStepsUnlessNonStop)
{
    for (const bool nonStop : {false, true}) {
        SCOPED_TRACE(nonStop ? "non stop" : "charged");
        auto world = MakeWorld();
        const int slot = Place(*world, 0, 5, 5, {.Speed = 3});
        SelectCell(*world, 5, 5);
        BuildMoveZone(*world);
        BuildAttackZone(*world);
        const ClickResult result = ClickBoard(*world, MouseButton::Right, 7, 5, {}, {nonStop, false});
        EXPECT_TRUE(result.Rules.Move);
        EXPECT_EQ(result.FromX, 5);
        EXPECT_EQ(result.FromY, 5);
        const MonType& m = Monster(*world, 0, slot);
        EXPECT_EQ(m.X, 7);
        EXPECT_EQ(m.MovesLeft, nonStop ? 3 : 1);
        EXPECT_EQ(world->Selection.X, 7);
        EXPECT_EQ(world->Selection.Kind, 1);
        // The zone is rebuilt from the new cell with the steps left.
        EXPECT_EQ(world->MoveZone[5][8] % 10, 1);
        EXPECT_EQ(world->MoveZone[5][10], nonStop ? 41 : 0);
    }
}

TEST(BoardClick, AStrikeTakesThePermissionUnlessNonStopAttack)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "non stop attack" : "one strike");
        auto world = MakeWorld();
        const int striker = Place(*world, 0, 5, 5, {.Power = 2});
        const int target = Place(*world, 1, 6, 5);
        SelectCell(*world, 5, 5);
        BuildMoveZone(*world);
        BuildAttackZone(*world);
        ClickBoard(*world, MouseButton::Right, 6, 5, {}, {false, keep});
        EXPECT_EQ(Monster(*world, 1, target).Life, 8);
        EXPECT_EQ(HasAbility(Monster(*world, 0, striker), Ability::Attack), keep);
        EXPECT_EQ(world->AttackZone[5][6], keep ? 1 : 0);
        EXPECT_EQ(world->Selection.X, 5); // the selection stays on the striker
        ClickBoard(*world, MouseButton::Right, 6, 5, {}, {false, keep});
        EXPECT_EQ(Monster(*world, 1, target).Life, keep ? 6 : 8);
    }
}

TEST(BoardClick, ALineStrikeHitsEveryCellUpToTheTarget)
{
    auto world = MakeWorld();
    Place(*world, 0, 5, 5, {.Power = 1, .LineRange = 3});
    const int a = Place(*world, 1, 5, 4);
    const int b = Place(*world, 1, 5, 2);
    const int c = Place(*world, 1, 5, 1);
    SelectCell(*world, 5, 5);
    BuildAttackZone(*world);
    ClickBoard(*world, MouseButton::Right, 5, 2, {}, {});
    EXPECT_EQ(Monster(*world, 1, a).Life, 9);
    EXPECT_EQ(Monster(*world, 1, b).Life, 9);
    EXPECT_EQ(Monster(*world, 1, c).Life, 10); // beyond the target
}

TEST(BoardClick, ACastleOfGroundIsStruckTwiceAndOfVoidOnce)
{
    for (const int code : {0, 1}) {
        SCOPED_TRACE(code);
        auto world = MakeWorld();
        Place(*world, 0, 15, 14, {.Power = 3});
        world->Map[14][16] = code;
        SelectCell(*world, 15, 14);
        BuildAttackZone(*world);
        ASSERT_EQ(world->AttackZone[14][16], 2);
        ClickBoard(*world, MouseButton::Right, 16, 14, {}, {});
        EXPECT_EQ(world->Players[1].Life, code == 0 ? 17 : 14);
        EXPECT_FALSE(HasAbility(world->Players[0].Monsters[0], Ability::Attack));
    }
}

TEST(BoardClick, TheOtherPlayersMonsterCannotBeMovedOrStruckWith)
{
    auto world = MakeWorld();
    Place(*world, 1, 5, 5, {.Speed = 3});
    const int target = Place(*world, 0, 6, 5);
    SelectCell(*world, 5, 5);
    BuildMoveZone(*world);
    BuildAttackZone(*world);
    ASSERT_EQ(world->MoveZone[4][5] % 10, 3);
    ASSERT_EQ(world->AttackZone[5][6], 3);
    ClickBoard(*world, MouseButton::Right, 5, 4, {}, {});
    ClickBoard(*world, MouseButton::Right, 6, 5, {}, {});
    EXPECT_EQ(world->Players[1].Monsters[0].Y, 5);
    EXPECT_EQ(Monster(*world, 0, target).Life, 10);
}

// While a creature waits to be placed the selected monster may still move and strike; the
// placing zone follows, so the creature can never be put down on a monster.
TEST(BoardClick, ThePlacingZoneFollowsAMoveWhilePlacing)
{
    auto world = MakeWorld();
    OneCreature(*world, {0, 0, 0, 0, 0, 0});
    for (int x = 2; x < 6; ++x)
        world->Map[3][x] = 2;
    Place(*world, 0, 2, 4, {.Speed = 3});
    SelectCell(*world, 2, 4);
    BuildMoveZone(*world);
    BuildAttackZone(*world);
    BuildCastZone(*world);
    ASSERT_EQ(world->CastZone[3][3], 1);

    const ClickResult moved = ClickBoard(*world, MouseButton::Right, 3, 3, {}, {});
    EXPECT_TRUE(moved.PlacingZoneChanged);
    EXPECT_EQ(world->CastZoneValid, 1);
    EXPECT_EQ(world->CastZone[3][3], 0); // the monster stands there now
    EXPECT_EQ(world->CastZone[3][4], 1);

    const ClickResult placed = ClickBoard(*world, MouseButton::Left, 3, 3, {}, {});
    EXPECT_FALSE(placed.Placed);
    EXPECT_TRUE(placed.Rules.CancelPlacing);
    EXPECT_EQ(world->Players[0].MonsterCount, 1);
}
