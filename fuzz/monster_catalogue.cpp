// The monster catalogue, and its rows in play: every row summoned onto its player's land,
// then a few rounds in which the first creatures of each side walk toward the other side,
// strike what they reach, and the turn ends (income, thefts, poison, the dead removed).
#include "data/monster_catalogue.h"

#include "data/data_error.h"
#include "fuzz_input.h"
#include "world_checks.h"

#include <memory>

namespace
{

constexpr int Rounds = 3;
constexpr int ActorsPerSide = 8;

// Player 0's land is the top four rows, player 1's the bottom four; open ground between.
std::unique_ptr<WorldType> MakeWorld()
{
    auto world = std::make_unique<WorldType>();
    const int resources[ResourceCount] = {3, 3, 3, 3, 3, 3};
    InitPlayer(world->Players[0], "A", 0, resources, 20, "a");
    InitPlayer(world->Players[1], "B", 1, resources, 20, "b");
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            world->Map[y][x] = y < 4 ? 2 : y >= BoardHeight - 4 ? 3 : 1;
    ClearSelection(*world);
    return world;
}

bool FirstCell(const Grid& grid, bool (*wanted)(int), bool towardBottom, int& x, int& y)
{
    for (int row = 0; row < BoardHeight; ++row) {
        const int ry = towardBottom ? BoardHeight - 1 - row : row;
        for (int rx = 0; rx < BoardWidth; ++rx)
            if (wanted(grid[ry][rx])) {
                x = rx;
                y = ry;
                return true;
            }
    }
    return false;
}

// The current player's monster in slot m walks as far toward the other side as it can and
// strikes the first thing in reach.
void Act(WorldType& world, int m)
{
    const int player = world.CurrentPlayer;
    if (m >= world.Players[player].MonsterCount)
        return;
    const MonType& monster = world.Players[player].Monsters[m];
    SelectCell(world, monster.X, monster.Y);
    BuildMoveZone(world);
    int x = 0;
    int y = 0;
    if (FirstCell(
            world.MoveZone, [](int v) { return v > 0 && MoveKindOf(v) == MoveFree; }, player == 0, x, y)) {
        MoveMonster(world, x, y, false);
        SelectCell(world, x, y);
    }
    CheckWorld(world);
    BuildAttackZone(world);
    if (FirstCell(
            world.AttackZone, [](int v) { return v == AttackMonster || v == AttackCastle; }, player == 0, x,
            y))
        AttackCell(world, x, y);
    CheckWorld(world);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in = InputStream(data, size);
    auto world = MakeWorld();
    try {
        LoadMonsterCatalogue(world->Catalogue, in, "mon.myp");
    } catch (const DataError&) {
        return 0; // a row without its note column is reported, not played
    }
    SeedRandom(DefaultRandomSeed);

    // The book finds a creature's row by name up to the first row without one.
    for (int k = 0; k < MaxCatalogue && !world->Catalogue.Monsters[k].Name.empty(); ++k) {
        world->CurrentPlayer = k % PlayerCount;
        ClearCastZone(*world);
        BuildCastZone(*world);
        int x = 0;
        int y = 0;
        if (FirstCell(
                world->CastZone, [](int v) { return v == 1; }, false, x, y))
            Summon(*world, x, y, k);
        CheckWorld(*world);
    }
    world->CurrentPlayer = 0;
    for (int round = 0; round < Rounds * PlayerCount; ++round) {
        for (int m = 0; m < ActorsPerSide; ++m)
            Act(*world, m);
        EndTurn(*world);
        CheckWorld(*world);
    }
    return 0;
}
