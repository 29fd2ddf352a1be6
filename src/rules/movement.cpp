// The movement zone of the selected monster, and moving it.
#include "rules/events.h"
#include "rules/rules.h"

// A cell a move may pass through: on the board, terrain not 0 and no castle. A cell holding a
// monster counts only for a monster with Fly.
bool CanPass(const WorldType& world, int x, int y, const MonType& monster)
{
    if (!OnBoard(x, y))
        return false;
    if (world.Map[y][x] == 0 || CastleAt(world, x, y) != 0)
        return false;
    return !MonsterAt(world, x, y) || HasAbility(monster, Ability::Fly);
}

// A cell where a move may end must also hold no monster, whatever the mover can do.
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
    // The monster is looked up before the zone is cleared. Without one, the zone stays all 0 with
    // MoveZoneValid 0.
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
    // Each pass adds the cells one step farther, up to MovesLeft passes. With MovesLeft 2,
    // reachable neighbours get 2 and their neighbours get 3; the monster's cell holds 1.
    for (int step = 1; placed && step <= monster->MovesLeft; ++step) {
        bool grew = false;
        for (int y = 0; y < BoardHeight; ++y) {
            for (int x = 0; x < BoardWidth; ++x) {
                // A cell set in this pass holds step + 1, not step, so it cannot spread in the
                // same pass. This keeps each value the shortest distance plus 1.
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
        // No new cell means no later pass can add one, so the spreading stops early.
        if (!grew)
            break;
    }

    const bool own = world.Selection.Player == world.CurrentPlayer;
    for (int y = 0; y < BoardHeight; ++y) {
        for (int x = 0; x < BoardWidth; ++x) {
            if (distance[y][x] == 0 || !CanPass(world, x, y, *monster))
                continue;
            const bool free = CanEnter(world, x, y);
            // A cell stores its distance value times 10 plus a kind. Kind 1 is free and 2 is
            // occupied for the player on turn; 3 and 4 are the same for the other player's
            // monster. A free cell two steps away for the player on turn holds 3*10+1 = 31.
            const int kind = own ? (free ? 1 : 2) : (free ? 3 : 4);
            world.MoveZone[y][x] = distance[y][x] * 10 + kind;
        }
    }
    if (placed)
        world.MoveZone[monster->Y][monster->X] = 0;
    world.MoveZoneValid = 1;
}

namespace
{

// The cells a walker crosses to reach x,y, first to last, as the move zone found them: from the
// target back down the distances to the monster's cell, trying left, right, up, down in turn.
std::vector<BoardCell> WalkedPath(const WorldType& world, const MonType& monster, int x, int y)
{
    std::vector<BoardCell> path{{x, y}};
    // The monster's own cell holds 0 in the zone, so it is given 1 here to end the walk back.
    auto distance = [&](int cx, int cy) {
        if (!OnBoard(cx, cy))
            return 0;
        if (cx == monster.X && cy == monster.Y)
            return 1;
        return world.MoveZone[cy][cx] / 10;
    };
    int d = distance(x, y);
    int cx = x;
    int cy = y;
    static constexpr int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // For a monster at 3,4 and a target at 5,4 holding 31, the walk goes 5,4 (3), then 4,4 (2),
    // then 3,4 (1), and the reversed path is 3,4 to 4,4 to 5,4.
    while (d > 1) {
        bool stepped = false;
        for (const auto& step : steps) {
            const int nx = cx + step[0];
            const int ny = cy + step[1];
            if (distance(nx, ny) == d - 1) {
                cx = nx;
                cy = ny;
                --d;
                path.push_back({cx, cy});
                stepped = true;
                break;
            }
        }
        if (!stepped)
            break;
    }
    // If the walk back found no neighbour one lower, the monster's cell is added anyway, so the
    // path always starts there.
    if (path.back() != BoardCell{monster.X, monster.Y})
        path.push_back({monster.X, monster.Y});
    return {path.rbegin(), path.rend()};
}

} // namespace

void MoveMonster(WorldType& world, int x, int y, bool freeMove)
{
    MonType* monster = SelectedMonster(world);
    if (monster == nullptr || !OnBoard(x, y))
        return;
    // The event is built before the position changes, because both path forms start from the
    // monster's old cell.
    if (Recording()) {
        Event moved{.What = Event::Kind::Moved,
                    .Player = world.Selection.Player,
                    .Monster = world.Selection.Monster,
                    .X = x,
                    .Y = y,
                    .Flier = HasAbility(*monster, Ability::Fly),
                    .Name = monster->Name};
        moved.Path = moved.Flier ? std::vector<BoardCell>{{monster->X, monster->Y}, {x, y}}
                                 : WalkedPath(world, *monster, x, y);
        Record(std::move(moved));
    }
    monster->X = x;
    monster->Y = y;
    if (!freeMove)
        monster->MovesLeft += 1 - world.MoveZone[y][x] / 10;
}
