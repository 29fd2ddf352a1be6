// The map file, and the rules that read the board: selecting every cell, the movement and
// attack zones of a walker, a flier and a wall-walker standing on it, one move, and the
// placing zones.
#include "data/map_file.h"
#include "fuzz_input.h"
#include "rules/rules.h"

#include <memory>

namespace
{

void Place(WorldType& world, int player, int x, int y, int speed, Ability ability)
{
    PlayerType& owner = world.Players[player];
    const unsigned char none[AbilityBytes] = {};
    MonType& monster = owner.Monsters[owner.MonsterCount++];
    InitMonster(monster, 2, 2, 1, 5, speed, x, y, none, "fuzz", 0);
    SetAbility(monster, Ability::Attack);
    SetAbility(monster, ability);
}

void CheckZones(const WorldType& world)
{
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            FUZZ_REQUIRE(world.MoveZone[y][x] >= 0 && MoveKindOf(world.MoveZone[y][x]) <= OtherMovePassOnly);
            FUZZ_REQUIRE(world.AttackZone[y][x] >= 0 && world.AttackZone[y][x] <= OtherAttackCastle);
            FUZZ_REQUIRE(world.CastZone[y][x] == 0 || world.CastZone[y][x] == 1);
        }
}

// A cell the selected monster may move to, if there is one.
bool FreeMove(const WorldType& world, int& toX, int& toY)
{
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (world.MoveZone[y][x] > 0 && MoveKindOf(world.MoveZone[y][x]) == MoveFree) {
                toX = x;
                toY = y;
                return true;
            }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in = InputStream(data, size);
    auto world = std::make_unique<WorldType>();
    const int none[ResourceCount] = {};
    InitPlayer(world->Players[0], "A", 0, none, 20, "a");
    InitPlayer(world->Players[1], "B", 1, none, 20, "b");
    for (auto& row : world->Map)
        for (int& cell : row)
            cell = 9; // a value no map gives: a cell the file does not set keeps it
    LoadMap(*world, in);
    for (const auto& row : world->Map)
        for (int cell : row)
            FUZZ_REQUIRE((cell >= 0 && cell <= 8) || cell == 9);
    ClearSelection(*world);

    Place(*world, 0, 2, 2, 4, Ability::Attack);
    Place(*world, 0, 6, 5, 6, Ability::Fly);
    Place(*world, 1, 15, 13, 5, Ability::WallWalk);
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            SelectCell(*world, x, y);
            FUZZ_REQUIRE(world->Selection.X == x && world->Selection.Y == y);
        }
    for (int player = 0; player < PlayerCount; ++player) {
        world->CurrentPlayer = player;
        for (int m = 0; m < world->Players[player].MonsterCount; ++m) {
            const MonType& monster = world->Players[player].Monsters[m];
            SelectCell(*world, monster.X, monster.Y);
            BuildMoveZone(*world);
            BuildAttackZone(*world);
            CheckZones(*world);
        }
        ClearCastZone(*world);
        BuildCastZone(*world);
        CheckZones(*world);
    }

    world->CurrentPlayer = 0;
    SelectCell(*world, 6, 5);
    BuildMoveZone(*world);
    int toX = 0;
    int toY = 0;
    if (FreeMove(*world, toX, toY)) {
        MoveMonster(*world, toX, toY, false);
        FUZZ_REQUIRE(MonsterAt(*world, toX, toY));
    }
    return 0;
}
