/*
 * Tests BuildMoveZone and MoveMonster, mainly by comparing the built zone cell by cell with
 * ModelZone, a separate queue-based breadth-first search. A zone cell holds (steps + 1) * 10 plus
 * a code. The code is 1 or 2 on the selected monster's own side's turn and 3 or 4 otherwise, with
 * the even code marking a cell occupied by a monster. The starting cell and unreachable cells hold
 * 0. As in the combat tests, SelectCell must pick the monster before BuildMoveZone.
 */
#include "rules/rules.h"
#include "rules_fixture.h"

#include <array>
#include <deque>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using Zone = std::array<std::array<int, BoardWidth>, BoardHeight>;

Zone ZoneOf(const WorldType& world)
{
    // The copy lets the whole zone be compared and returned by value.
    Zone zone{};
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            zone[y][x] = world.MoveZone[y][x];
    return zone;
}

bool Castle(int x, int y)
{
    // Each corner test matches the castle cells the combat tests use: (0..1, 0..1) and the cells
    // from (16, 14) onward.
    return (x < 2 && y < 2) || (x >= 16 && y >= 14);
}

// A plain queue BFS: the zone a walker or flier should get, written without the game's passes.
Zone ModelZone(const WorldType& world, int player, int slot)
{
    // Fliers pass over monsters but walkers do not. Void and castle cells block both, and corpses
    // block neither.
    const MonType& m = world.Players[player].Monsters[slot];
    bool occupied[BoardHeight][BoardWidth] = {};
    for (const PlayerType& p : world.Players)
        for (int j = 0; j < p.MonsterCount; ++j)
            occupied[p.Monsters[j].Y][p.Monsters[j].X] = true;
    const bool fly = HasAbility(m, Ability::Fly);
    auto passable = [&](int x, int y) {
        return world.Map[y][x] != 0 && !Castle(x, y) && (fly || !occupied[y][x]);
    };

    int steps[BoardHeight][BoardWidth];
    for (auto& row : steps)
        for (int& s : row)
            s = -1;
    // Steps count from the monster's own cell, which stays at 0 and is never written into the
    // zone.
    steps[m.Y][m.X] = 0;
    std::deque<std::pair<int, int>> queue{{m.X, m.Y}};
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        // A cell reached with every move spent is not expanded further, which limits the zone to
        // MovesLeft steps.
        if (steps[y][x] == m.MovesLeft)
            continue;
        const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
        for (int d = 0; d < 4; ++d) {
            const int nx = x + dx[d], ny = y + dy[d];
            if (nx < 0 || ny < 0 || nx >= BoardWidth || ny >= BoardHeight)
                continue;
            // The first visit gives the shortest count, so a cell already numbered is skipped.
            if (steps[ny][nx] >= 0 || !passable(nx, ny))
                continue;
            steps[ny][nx] = steps[y][x] + 1;
            queue.push_back({nx, ny});
        }
    }
    Zone zone{};
    const bool own = player == world.CurrentPlayer;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            if (steps[y][x] <= 0)
                continue;
            const bool free = !occupied[y][x];
            // A free cell two steps away on the own side's turn gives 3 * 10 + 1 = 31. A monster a
            // flier reaches in one step gives 22.
            zone[y][x] = (steps[y][x] + 1) * 10 + (own ? (free ? 1 : 2) : (free ? 3 : 4));
        }
    return zone;
}

void ExpectSameZone(const Zone& actual, const Zone& expected)
{
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            EXPECT_EQ(actual[y][x], expected[y][x]) << "at (" << x << "," << y << ")";
}

} // namespace

// Speed 2 in open ground reaches the 4 neighbours as 21 and the 8 cells at distance 2 as 31.
TEST(MoveZone, WalkerInOpenGroundReachesTwelveCellsInTwoSteps)
{
    auto world = MakeWorld();
    Place(*world, 0, 8, 8, {.Speed = 2});
    SelectCell(*world, 8, 8);
    BuildMoveZone(*world);
    EXPECT_EQ(world->MoveZoneValid, 1);
    int near = 0, far = 0, other = 0;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            const int v = world->MoveZone[y][x];
            const int d = std::abs(x - 8) + std::abs(y - 8);
            if (v == 21 && d == 1)
                ++near;
            else if (v == 31 && d == 2)
                ++far;
            else if (v != 0)
                ++other;
        }
    EXPECT_EQ(near, 4);
    EXPECT_EQ(far, 8);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(world->MoveZone[8][8], 0);
}

TEST(MoveZone, MatchesAPlainBreadthFirstSearch)
{
    // A board with a void wall, a corridor, monsters of both sides and a corpse.
    auto world = MakeWorld();
    for (int y = 2; y < 14; ++y)
        world->Map[y][9] = 0;
    // The wall down column 9 has a single gap at row 7, so a walker reaches the right side only
    // through it.
    world->Map[7][9] = 2; // the gap in the wall
    world->Map[3][4] = 0;
    world->Map[0][2] = 3;
    const int walker = Place(*world, 0, 6, 7, {.Speed = 6});
    Place(*world, 1, 5, 7);
    Place(*world, 1, 7, 6);
    Place(*world, 0, 10, 7);
    const int nearCastle = Place(*world, 1, 3, 2, {.Speed = 4});
    // The corpse must not block movement, matching the model, which ignores corpses.
    AddCorpse(*world, 6, 5, "old");

    struct Case {
        const char* name;
        int player, slot;
        bool fly;
        int movesLeft;
        int current;
    };
    const std::vector<Case> cases = {
        {"walker, no steps", 0, walker, false, 0, 0},
        {"walker, 1 step", 0, walker, false, 1, 0},
        {"walker through the gap", 0, walker, false, 6, 0},
        {"flier over monsters", 0, walker, true, 6, 0},
        {"flier of the other side", 0, walker, true, 4, 1},
        {"walker by the castle", 1, nearCastle, false, 4, 1},
        {"flier by the castle", 1, nearCastle, true, 5, 0},
        {"walker, many steps", 0, walker, false, 40, 0},
    };
    // The cases share one world and change the same monsters in turn, so each one sets Fly,
    // MovesLeft and the turn again before reselecting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonType& m = Monster(*world, c.player, c.slot);
        SetAbility(m, Ability::Fly, c.fly);
        m.MovesLeft = c.movesLeft;
        world->CurrentPlayer = c.current;
        SelectCell(*world, m.X, m.Y);
        BuildMoveZone(*world);
        EXPECT_EQ(world->MoveZoneValid, 1);
        ExpectSameZone(ZoneOf(*world), ModelZone(*world, c.player, c.slot));
    }
}

TEST(MoveZone, FlierPassesOverAMonsterButMayNotStopOnIt)
{
    struct Case {
        const char* name;
        int current;
        int over, behind;
    };
    // On the own side's turn the monster one step away shows 22 and the free cell behind it 31. On
    // the other side's turn they show 24 and 33.
    const std::vector<Case> cases = {{"own turn", 0, 22, 31}, {"other side's turn", 1, 24, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        world->CurrentPlayer = c.current;
        const int flier = Place(*world, 0, 5, 5, {.Speed = 3});
        SetAbility(Monster(*world, 0, flier), Ability::Fly);
        Place(*world, 1, 6, 5);
        SelectCell(*world, 5, 5);
        BuildMoveZone(*world);
        EXPECT_EQ(world->MoveZone[5][6], c.over);
        EXPECT_EQ(world->MoveZone[5][7], c.behind);

        // A walker is stopped by the same monster: the cell behind is three steps round it.
        SetAbility(Monster(*world, 0, flier), Ability::Fly, false);
        BuildMoveZone(*world);
        EXPECT_EQ(world->MoveZone[5][6], 0);
        EXPECT_EQ(world->MoveZone[5][7], 0);
        // The walker's way round is (5, 4), (6, 4), (7, 4), which is 3 steps, giving 41. (7, 5)
        // would need a 4th step past speed 3.
        EXPECT_EQ(world->MoveZone[4][7] / 10, 4);
    }
}

TEST(MoveZone, CastlesAndVoidAreNeverInTheZone)
{
    auto world = MakeWorld();
    world->Map[3][3] = 0;
    const int flier = Place(*world, 0, 2, 2, {.Speed = 6});
    SetAbility(Monster(*world, 0, flier), Ability::Fly);
    SelectCell(*world, 2, 2);
    BuildMoveZone(*world);
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}, {3, 3}}) {
        EXPECT_EQ(world->MoveZone[y][x], 0) << "(" << x << "," << y << ")";
    }
    // The flier reaches the cells beside the castle, (1, 2) in one step and (0, 2) and (2, 0) in
    // two.
    EXPECT_EQ(world->MoveZone[2][1], 21);
    EXPECT_EQ(world->MoveZone[2][0], 31);
    EXPECT_EQ(world->MoveZone[0][2], 31);
}

TEST(MoveZone, NoMonsterSelectedClearsTheZone)
{
    auto world = MakeWorld();
    // A stale zone is planted so the test can check that BuildMoveZone clears it when no monster
    // is selected.
    world->MoveZone[4][4] = 21;
    world->MoveZoneValid = 1;
    AddCorpse(*world, 3, 3, "bones");
    SelectCell(*world, 3, 3); // a corpse, not a monster
    BuildMoveZone(*world);
    EXPECT_EQ(world->MoveZoneValid, 0);
    EXPECT_EQ(world->MoveZone[4][4], 0);
}

TEST(MoveMonster, ChargesTheStepsUnlessTheMoveIsFree)
{
    struct Case {
        const char* name;
        bool free;
        int movesAfter;
    };
    const std::vector<Case> cases = {{"charged", false, 2}, {"free", true, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        const int slot = Place(*world, 0, 4, 4, {.Speed = 5});
        SelectCell(*world, 4, 4);
        BuildMoveZone(*world);
        // (5, 6) is 1 + 2 = 3 steps from (4, 4), so it holds 4 * 10 + 1.
        ASSERT_EQ(world->MoveZone[6][5], 41); // three steps away
        // A charged move takes the 3 steps from 5 moves and leaves 2; a free move keeps all 5.
        // Either way PlacedX and PlacedY keep the starting cell.
        MoveMonster(*world, 5, 6, c.free);
        const MonType& m = Monster(*world, 0, slot);
        EXPECT_EQ(m.X, 5);
        EXPECT_EQ(m.Y, 6);
        EXPECT_EQ(m.PlacedX, 4);
        EXPECT_EQ(m.PlacedY, 4);
        EXPECT_EQ(m.MovesLeft, c.movesAfter);

        // The zone is rebuilt from the new cell with what is left.
        SelectCell(*world, 5, 6);
        BuildMoveZone(*world);
        // From the new cell, the cell movesAfter steps to the right is the zone's edge and the
        // next one is 0.
        EXPECT_EQ(world->MoveZone[6][5 + c.movesAfter], (c.movesAfter + 1) * 10 + 1);
        EXPECT_EQ(world->MoveZone[6][5 + c.movesAfter - 1] % 10, 1);
        EXPECT_EQ(world->MoveZone[6][5 + c.movesAfter + 1], 0);
    }
}

TEST(MoveMonster, WithoutASelectedMonsterOrOffTheBoardNothingMoves)
{
    auto world = MakeWorld();
    const int slot = Place(*world, 0, 4, 4);
    SelectCell(*world, 4, 4);
    // x 18 and y -1 are off the board and are ignored.
    MoveMonster(*world, 18, 4, false);
    MoveMonster(*world, 4, -1, false);
    EXPECT_EQ(Monster(*world, 0, slot).X, 4);
    EXPECT_EQ(Monster(*world, 0, slot).Y, 4);
    SelectCell(*world, 9, 9);
    MoveMonster(*world, 5, 4, false);
    EXPECT_EQ(Monster(*world, 0, slot).X, 4);
    // With no monster selected the move is ignored, and the default moves of 2 are not spent.
    EXPECT_EQ(Monster(*world, 0, slot).MovesLeft, 2);
}
