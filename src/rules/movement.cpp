// The movement zone of the selected monster, and moving it.
#include "rules/rules.h"

bool CanPass(const WorldType& world, int x, int y, const MonType& monster)
{
    if (!OnBoard(x, y))
        return false;
    if (world.Map[y][x] == 0 || CastleAt(world, x, y) != 0)
        return false;
    return !MonsterAt(world, x, y) || HasAbility(monster, Ability::Fly);
}

bool CanEnter(const WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return false;
    return world.Map[y][x] != 0 && !MonsterAt(world, x, y) && CastleAt(world, x, y) == 0;
}

void ClearMoveZone(WorldType& world)
{
    for (auto& row : world.MoveZone)
        for (int& cell : row)
            cell = 0;
    world.MoveZoneValid = 0;
}

void BuildMoveZone(WorldType& world)
{
    const MonType* monster = SelectedMonster(world);
    ClearMoveZone(world);
    if (monster == nullptr)
        return;

    // Distance + 1 of every cell the monster can reach through passable cells,
    // spread one step per pass so a cell set in a pass does not spread in it.
    int distance[BoardHeight][BoardWidth] = {};
    const bool placed = OnBoard(monster->X, monster->Y);
    if (placed)
        distance[monster->Y][monster->X] = 1;
    for (int step = 1; placed && step <= monster->MovesLeft; ++step) {
        bool grew = false;
        for (int y = 0; y < BoardHeight; ++y) {
            for (int x = 0; x < BoardWidth; ++x) {
                if (distance[y][x] != 0 || !CanPass(world, x, y, *monster))
                    continue;
                const bool next = (x > 0 && distance[y][x - 1] == step) ||
                                  (x + 1 < BoardWidth && distance[y][x + 1] == step) ||
                                  (y > 0 && distance[y - 1][x] == step) ||
                                  (y + 1 < BoardHeight && distance[y + 1][x] == step);
                if (next) {
                    distance[y][x] = step + 1;
                    grew = true;
                }
            }
        }
        if (!grew)
            break;
    }

    const bool own = world.Selection.Player == world.CurrentPlayer;
    for (int y = 0; y < BoardHeight; ++y) {
        for (int x = 0; x < BoardWidth; ++x) {
            if (distance[y][x] == 0 || !CanPass(world, x, y, *monster))
                continue;
            const bool free = CanEnter(world, x, y);
            const int kind = own ? (free ? 1 : 2) : (free ? 3 : 4);
            world.MoveZone[y][x] = distance[y][x] * 10 + kind;
        }
    }
    if (placed)
        world.MoveZone[monster->Y][monster->X] = 0;
    world.MoveZoneValid = 1;
}

void MoveMonster(WorldType& world, int x, int y, bool freeMove)
{
    MonType* monster = SelectedMonster(world);
    if (monster == nullptr || !OnBoard(x, y))
        return;
    monster->X = x;
    monster->Y = y;
    if (!freeMove)
        monster->MovesLeft += 1 - world.MoveZone[y][x] / 10;
}
