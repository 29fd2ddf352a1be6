#include "ai/baseline_players.h"

#include "ai/spell_casts.h"
#include "rules/rules.h"

#include <queue>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <utility>

namespace
{

struct Cell {
    int X = 0;
    int Y = 0;
};

// The monster the selection designates, when it is a live monster of the player on turn.
const MonType* OwnSelectedMonster(const WorldType& world)
{
    const ::Selection& sel = world.Selection;
    if (sel.Kind != SelectMonster || sel.Player != world.CurrentPlayer || !ValidPlayer(sel.Player))
        return nullptr;
    const PlayerType& owner = world.Players[sel.Player];
    if (sel.Monster < 0 || sel.Monster >= owner.MonsterCount || sel.Monster >= MaxMonsters)
        return nullptr;
    return &owner.Monsters[sel.Monster];
}

bool OwnMonsterAt(const WorldType& world, int player, int x, int y)
{
    const PlayerType& owner = world.Players[player];
    for (int j = 0; j < owner.MonsterCount && j < MaxMonsters; ++j)
        if (owner.Monsters[j].X == x && owner.Monsters[j].Y == y)
            return true;
    return false;
}

// Whether a right press on (x, y) would strike the side on turn: a line strike hits every cell
// from the striker to (x, y), any other strike the cell alone.
bool StrikesOwnSide(const WorldType& world, int x, int y)
{
    const int player = world.CurrentPlayer;
    const MonType* striker = OwnSelectedMonster(world);
    auto own = [&](int cx, int cy) {
        return OwnMonsterAt(world, player, cx, cy) || CastleAt(world, cx, cy) == player + 1;
    };
    if (own(x, y))
        return true;
    if (striker == nullptr || striker->LineRange < 2 || world.Map[y][x] == VoidTerrain)
        return false;
    const int dx = x > striker->X ? 1 : (x < striker->X ? -1 : 0);
    const int dy = y > striker->Y ? 1 : (y < striker->Y ? -1 : 0);
    if ((dx != 0) == (dy != 0))
        return false; // not in line: the rules strike nothing on the way
    for (int cx = striker->X + dx, cy = striker->Y + dy; cx != x || cy != y; cx += dx, cy += dy)
        if (own(cx, cy))
            return true;
    return false;
}

// The rows of the creatures table the player on turn can choose now: a creature the catalogue
// knows, that the player can pay for.
std::vector<int> ChoosableRows(const Game& game)
{
    std::vector<int> rows;
    const WorldType& world = *game.World;
    const Book1Type& table = world.Book.Creatures;
    for (int row = 0; row < MaxBookEntries; ++row)
        if (!table.Name[row].empty() &&
            FindCatalogueIndex(world.Catalogue, table.Name[row]) != NotInCatalogue &&
            Accepts(game, Action::Choose(row)))
            rows.push_back(row);
    return rows;
}

// Right presses of the selected monster of the player on turn: moves, and strikes that spare
// its own side.
void AddMovesAndStrikes(const Game& game, std::vector<Action>& choices)
{
    const WorldType& world = *game.World;
    if (OwnSelectedMonster(world) == nullptr)
        return;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            const int attack = world.AttackZone[y][x];
            const bool move = MoveKindOf(world.MoveZone[y][x]) == MoveFree;
            const bool strike = attack == AttackMonster || attack == AttackCastle;
            if ((move || strike) && !(strike && StrikesOwnSide(world, x, y)) &&
                Accepts(game, Action::Press(MouseButton::Right, x, y)))
                choices.push_back(Action::Press(MouseButton::Right, x, y));
        }
}

// The life of the side on turn: its castle's, then each of its monsters' in list order.
std::vector<int> OwnLife(const WorldType& world)
{
    const PlayerType& own = world.Players[world.CurrentPlayer];
    std::vector<int> life{own.Life};
    for (int j = 0; j < own.MonsterCount && j < MaxMonsters; ++j)
        life.push_back(own.Monsters[j].Life);
    return life;
}

// Whether the press, tried on a copy, would cost the side on turn any life or any monster (a
// spell on an area that holds its own monsters, or one that buys power with life).
bool HarmsOwnSide(const Game& game, const Action& press)
{
    Game trial(game);
    const std::vector<int> before = OwnLife(*trial.World);
    Apply(trial, press, EventRecord::Skipped);
    const std::vector<int> after = OwnLife(*trial.World);
    if (after.size() < before.size())
        return true;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (after[i] < before[i])
            return true;
    return false;
}

// While a spell waits: its targets that spare the player's own side, and a press that lets it go.
void AddCasts(const Game& game, std::vector<Action>& choices)
{
    const WorldType& world = *game.World;
    bool cancel = false;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            const Action press = Action::Press(MouseButton::Left, x, y);
            if (world.CastZone[y][x] == 1) {
                if (!HarmsOwnSide(game, press))
                    choices.push_back(press);
            } else if (!cancel && world.Map[y][x] != VoidTerrain) {
                choices.push_back(press);
                cancel = true;
            }
        }
}

// A uniform draw of 0..n-1 from the player's own generator, the same on every platform.
int Below(std::mt19937& engine, int n)
{
    constexpr std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = span - span % bound;
    std::uint64_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(engine());
    } while (draw >= limit);
    return static_cast<int>(draw % bound);
}

// The turn being played on a copy of the game: each action the rules take is applied to the
// copy and kept.
class Turn
{
  public:
    explicit Turn(const Game& game) : game_(game) {}
    const Game& Now() const { return game_; }
    const WorldType& World() const { return *game_.World; }

    bool Play(const Action& action)
    {
        if (!Accepts(game_, action) || !Apply(game_, action).Accepted)
            return false;
        actions_.push_back(action);
        return true;
    }
    std::vector<Action> End()
    {
        actions_.push_back(Action::EndTurn());
        return std::move(actions_);
    }

  private:
    Game game_;
    std::vector<Action> actions_;
};

// --- The greedy player ---------------------------------------------------------------------

using StepGrid = std::array<std::array<int, BoardWidth>, BoardHeight>;
constexpr int Unreachable = 1 << 20;

bool Walkable(const WorldType& world, int x, int y)
{
    return OnBoard(x, y) && world.Map[y][x] != VoidTerrain && CastleAt(world, x, y) == 0;
}

// Steps from every walkable cell to the nearest walkable cell beside owner's castle, over
// walkable cells and regardless of monsters; Unreachable where that castle cannot be reached.
StepGrid StepsToCastle(const WorldType& world, int owner)
{
    StepGrid steps;
    for (auto& row : steps)
        row.fill(Unreachable);
    constexpr int dx[] = {-1, 1, 0, 0};
    constexpr int dy[] = {0, 0, -1, 1};
    std::queue<Cell> open;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            if (!Walkable(world, x, y))
                continue;
            for (int d = 0; d < 4; ++d)
                if (OnBoard(x + dx[d], y + dy[d]) && CastleAt(world, x + dx[d], y + dy[d]) == owner + 1) {
                    steps[y][x] = 0;
                    open.push({x, y});
                    break;
                }
        }
    while (!open.empty()) {
        const Cell c = open.front();
        open.pop();
        for (int d = 0; d < 4; ++d) {
            const int nx = c.X + dx[d], ny = c.Y + dy[d];
            if (Walkable(world, nx, ny) && steps[ny][nx] == Unreachable) {
                steps[ny][nx] = steps[c.Y][c.X] + 1;
                open.push({nx, ny});
            }
        }
    }
    return steps;
}

int Price(const Book1Type& table, int row)
{
    int price = 0;
    for (int r = 0; r < ResourceCount; ++r)
        price += table.Cost[r][row];
    return price;
}

// Buys the dearest creature the player can pay for and places it as near the enemy as its land
// allows, again and again.
void Buy(Turn& turn, const StepGrid& toEnemy)
{
    for (;;) {
        int choice = -1;
        for (int row : ChoosableRows(turn.Now()))
            if (choice < 0 ||
                Price(turn.World().Book.Creatures, row) > Price(turn.World().Book.Creatures, choice))
                choice = row;
        if (choice < 0 || !turn.Play(Action::Choose(choice)))
            return;
        const WorldType& world = turn.World();
        Cell best{-1, -1}, cancel{-1, -1};
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                if (world.CastZone[y][x] == 1 && (best.X < 0 || toEnemy[y][x] < toEnemy[best.Y][best.X]))
                    best = {x, y};
                if (world.CastZone[y][x] == 0 && world.Map[y][x] != VoidTerrain && cancel.X < 0)
                    cancel = {x, y};
            }
        if (best.X < 0) {
            // No free cell of its land: the purchase is cancelled and buying ends.
            if (cancel.X >= 0)
                turn.Play(Action::Press(MouseButton::Left, cancel.X, cancel.Y));
            return;
        }
        if (!turn.Play(Action::Press(MouseButton::Left, best.X, best.Y)))
            return;
    }
}

// The selected monster strikes the enemy castle if it can, else the weakest enemy in its reach
// whose strike spares its own side. False when it strikes nothing.
bool StrikeBest(Turn& turn)
{
    const WorldType& world = turn.World();
    const int enemy = 1 - world.CurrentPlayer;
    Cell target{-1, -1};
    for (int y = 0; y < BoardHeight && target.X < 0; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (world.AttackZone[y][x] == AttackCastle && CastleAt(world, x, y) == enemy + 1 &&
                !StrikesOwnSide(world, x, y)) {
                target = {x, y};
                break;
            }
    if (target.X < 0) {
        const PlayerType& foe = world.Players[enemy];
        int weakest = 0;
        for (int j = 0; j < foe.MonsterCount && j < MaxMonsters; ++j) {
            const MonType& d = foe.Monsters[j];
            if (OnBoard(d.X, d.Y) && world.AttackZone[d.Y][d.X] == AttackMonster &&
                !StrikesOwnSide(world, d.X, d.Y) && (target.X < 0 || d.Life < weakest)) {
                target = {d.X, d.Y};
                weakest = d.Life;
            }
        }
    }
    return target.X >= 0 && turn.Play(Action::Press(MouseButton::Right, target.X, target.Y));
}

void Act(Turn& turn, int monster, const StepGrid& toEnemy)
{
    const int player = turn.World().CurrentPlayer;
    const MonType& m = turn.World().Players[player].Monsters[monster];
    if (!turn.Play(Action::Press(MouseButton::Left, m.X, m.Y)) || OwnSelectedMonster(turn.World()) != &m)
        return;
    if (StrikeBest(turn))
        return;
    const WorldType& world = turn.World();
    Cell to{m.X, m.Y};
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (MoveKindOf(world.MoveZone[y][x]) == MoveFree && toEnemy[y][x] < toEnemy[to.Y][to.X])
                to = {x, y};
    if ((to.X == m.X && to.Y == m.Y) || !turn.Play(Action::Press(MouseButton::Right, to.X, to.Y)))
        return;
    StrikeBest(turn);
}

// --- The beginner ---------------------------------------------------------------------------

int Distance(int x0, int y0, int x1, int y1)
{
    return std::abs(x0 - x1) + std::abs(y0 - y1);
}

int ReachOf(const MonType& m)
{
    return std::max({m.Range, m.LineRange, 1});
}

bool Quick(const MonType& m)
{
    return m.Speed >= 4 || HasAbility(m, Ability::Fly);
}

// Whether some enemy monster could walk and strike at (x, y) next turn, counted as a beginner
// counts it: its speed and its reach in steps, whatever stands in the way.
bool InEnemyReach(const WorldType& world, int x, int y)
{
    const PlayerType& foe = world.Players[1 - world.CurrentPlayer];
    for (int j = 0; j < foe.MonsterCount && j < MaxMonsters; ++j) {
        const MonType& e = foe.Monsters[j];
        if (e.Life > 0 && Distance(x, y, e.X, e.Y) <= e.Speed + ReachOf(e))
            return true;
    }
    return false;
}

// Whether an enemy monster stands in a straight line from (x, y) within the monster's reach.
bool EnemyInLine(const WorldType& world, const MonType& m, int x, int y)
{
    const PlayerType& foe = world.Players[1 - world.CurrentPlayer];
    for (int j = 0; j < foe.MonsterCount && j < MaxMonsters; ++j) {
        const MonType& e = foe.Monsters[j];
        if (e.Life > 0 && (e.X == x || e.Y == y) && Distance(x, y, e.X, e.Y) <= ReachOf(m))
            return true;
    }
    return false;
}

// The life of a side: its castle's and its monsters'.
int SideLife(const WorldType& world, int side)
{
    const PlayerType& p = world.Players[side];
    int life = std::max(p.Life, 0);
    for (int j = 0; j < p.MonsterCount && j < MaxMonsters; ++j)
        life += std::max(p.Monsters[j].Life, 0);
    return life;
}

// A spell cast when it plainly pays: it takes 4 or more life from the other side, or a monster,
// or gives back 4 or more of its own, and costs its own side nothing.
void CastIfItHelps(Turn& turn)
{
    const WorldType& world = turn.World();
    const int player = world.CurrentPlayer;
    Cast best;
    int bestGain = 3;
    for (const Cast& cast : CastsWorthTrying(turn.Now())) {
        Game trial(turn.Now());
        if (!TryCast(trial, cast))
            continue;
        const WorldType& after = *trial.World;
        const int taken = SideLife(world, 1 - player) - SideLife(after, 1 - player);
        const int healed = SideLife(after, player) - SideLife(world, player);
        const bool kill = after.Players[1 - player].MonsterCount < world.Players[1 - player].MonsterCount;
        const int gain = taken + healed + (kill ? 4 : 0);
        const bool lost = after.Players[player].MonsterCount < world.Players[player].MonsterCount;
        if (healed >= 0 && !lost && gain > bestGain) {
            best = cast;
            bestGain = gain;
        }
    }
    std::vector<Action> actions;
    if (bestGain > 3) {
        Game copy(turn.Now());
        if (PlayCast(copy, best, actions))
            for (const Action& action : actions)
                turn.Play(action);
    }
}

// Buys while it can pay: the quickest creature while it has no quick one, else the dearest;
// each placed on its land nearest the enemy castle, out of the enemy's reach when it can.
void BuyAsBeginner(Turn& turn, const StepGrid& toEnemy)
{
    for (;;) {
        const WorldType& world = turn.World();
        const PlayerType& own = world.Players[world.CurrentPlayer];
        bool haveQuick = false;
        for (int j = 0; j < own.MonsterCount && j < MaxMonsters; ++j)
            haveQuick = haveQuick || Quick(own.Monsters[j]);
        int choice = -1, choiceSpeed = 0;
        for (int row : ChoosableRows(turn.Now())) {
            const MonType& kind =
                world.Catalogue.Monsters[FindCatalogueIndex(world.Catalogue, world.Book.Creatures.Name[row])];
            const int speed = kind.Speed + (HasAbility(kind, Ability::Fly) ? 2 : 0);
            if (choice < 0 ||
                (haveQuick ? Price(world.Book.Creatures, row) > Price(world.Book.Creatures, choice)
                           : speed > choiceSpeed)) {
                choice = row;
                choiceSpeed = speed;
            }
        }
        if (choice < 0 || !turn.Play(Action::Choose(choice)))
            return;
        Cell best{-1, -1}, cancel{-1, -1};
        auto score = [&](int x, int y) { return toEnemy[y][x] + (InEnemyReach(world, x, y) ? 100 : 0); };
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                if (world.CastZone[y][x] == 1 && (best.X < 0 || score(x, y) < score(best.X, best.Y)))
                    best = {x, y};
                if (world.CastZone[y][x] == 0 && world.Map[y][x] != VoidTerrain && cancel.X < 0)
                    cancel = {x, y};
            }
        if (best.X < 0) {
            if (cancel.X >= 0)
                turn.Play(Action::Press(MouseButton::Left, cancel.X, cancel.Y));
            return;
        }
        if (!turn.Play(Action::Press(MouseButton::Left, best.X, best.Y)))
            return;
    }
}

// One monster's turn: strike what it can, a kill first; else walk to where it strikes first,
// or, quick and with the enemy castle unguarded, straight at the castle; else nearer the enemy
// castle but out of the enemy's reach.
void ActAsBeginner(Turn& turn, int monster, const StepGrid& toEnemy)
{
    const int player = turn.World().CurrentPlayer;
    const MonType& m = turn.World().Players[player].Monsters[monster];
    if (!turn.Play(Action::Press(MouseButton::Left, m.X, m.Y)) || OwnSelectedMonster(turn.World()) != &m)
        return;
    auto strike = [&turn, &m] {
        const WorldType& world = turn.World();
        const PlayerType& foe = world.Players[1 - world.CurrentPlayer];
        for (int j = 0; j < foe.MonsterCount && j < MaxMonsters; ++j) {
            const MonType& e = foe.Monsters[j];
            if (OnBoard(e.X, e.Y) && world.AttackZone[e.Y][e.X] == AttackMonster && e.Life <= m.Power &&
                !StrikesOwnSide(world, e.X, e.Y))
                return turn.Play(Action::Press(MouseButton::Right, e.X, e.Y));
        }
        return StrikeBest(turn);
    };
    if (strike())
        return;
    const WorldType& world = turn.World();
    const PlayerType& foe = world.Players[1 - player];
    bool guarded = false;
    for (int j = 0; j < foe.MonsterCount && j < MaxMonsters; ++j)
        guarded = guarded || (OnBoard(foe.Monsters[j].X, foe.Monsters[j].Y) &&
                              toEnemy[foe.Monsters[j].Y][foe.Monsters[j].X] <= 2);
    const bool rush = Quick(m) && !guarded;
    auto score = [&](int x, int y) {
        if (EnemyInLine(world, m, x, y))
            return toEnemy[y][x] - 1000;
        return toEnemy[y][x] + (!rush && InEnemyReach(world, x, y) ? 500 : 0);
    };
    Cell to{m.X, m.Y};
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (MoveKindOf(world.MoveZone[y][x]) == MoveFree && score(x, y) < score(to.X, to.Y))
                to = {x, y};
    if ((to.X == m.X && to.Y == m.Y) || !turn.Play(Action::Press(MouseButton::Right, to.X, to.Y)))
        return;
    strike();
}

} // namespace

std::vector<Action> RandomChoices(const Game& game)
{
    std::vector<Action> choices;
    if (GameOver(game))
        return choices;
    const WorldType& world = *game.World;
    const int player = world.CurrentPlayer;
    if (world.BookOpen == 1) {
        choices.push_back(Action::Press(MouseButton::Left, 0, 0)); // closes the book
    } else if (world.CastZoneValid == 1 && game.Placing.Spell) {
        AddCasts(game, choices);
        AddMovesAndStrikes(game, choices);
    } else if (world.CastZoneValid == 1) {
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (world.CastZone[y][x] == 1)
                    choices.push_back(Action::Press(MouseButton::Left, x, y));
        if (choices.empty()) {
            // Nowhere to place it: a left press off its land cancels.
            for (int y = 0; y < BoardHeight && choices.empty(); ++y)
                for (int x = 0; x < BoardWidth && choices.empty(); ++x)
                    if (world.Map[y][x] != VoidTerrain)
                        choices.push_back(Action::Press(MouseButton::Left, x, y));
        }
        AddMovesAndStrikes(game, choices);
    } else if (ValidPlayer(player)) {
        const PlayerType& own = world.Players[player];
        for (int j = 0; j < own.MonsterCount && j < MaxMonsters; ++j) {
            const Action select = Action::Press(MouseButton::Left, own.Monsters[j].X, own.Monsters[j].Y);
            if (Accepts(game, select))
                choices.push_back(select);
        }
        AddMovesAndStrikes(game, choices);
        for (int row : ChoosableRows(game))
            choices.push_back(Action::Choose(row));
        for (int row = 0; row < MaxBookEntries; ++row)
            if (WhyNotCast(world, row) == SpellRefusal::None)
                choices.push_back(Action::ChooseSpell(row));
    }
    choices.push_back(Action::EndTurn());
    return choices;
}

std::vector<Action> RandomTurn(const Game& game, std::uint32_t seed)
{
    if (GameOver(game))
        return {};
    RandomEngine gameChance = game.Random; // a copy: the game's own draws stay as they are
    std::seed_seq seeds{seed, static_cast<std::uint32_t>(game.TurnNumber),
                        static_cast<std::uint32_t>(game.World->CurrentPlayer),
                        static_cast<std::uint32_t>(gameChance())};
    std::mt19937 engine(seeds);
    Turn turn(game);
    for (int made = 0; made < RandomTurnActions && !GameOver(turn.Now()); ++made) {
        const std::vector<Action> choices = RandomChoices(turn.Now());
        const Action& action = choices[Below(engine, static_cast<int>(choices.size()))];
        if (action.What == Action::Kind::EndTurn)
            break;
        turn.Play(action);
    }
    return turn.End();
}

std::vector<Action> GreedyTurn(const Game& game)
{
    if (GameOver(game))
        return {};
    Turn turn(game);
    const int player = game.World->CurrentPlayer;
    if (!ValidPlayer(player))
        return turn.End();
    const StepGrid toEnemy = StepsToCastle(*game.World, 1 - player);
    Buy(turn, toEnemy);
    for (int i = 0; i < turn.World().Players[player].MonsterCount && !GameOver(turn.Now()); ++i)
        Act(turn, i, toEnemy);
    return turn.End();
}

std::vector<Action> BeginnerTurn(const Game& game)
{
    if (GameOver(game))
        return {};
    Turn turn(game);
    const int player = game.World->CurrentPlayer;
    if (!ValidPlayer(player))
        return turn.End();
    const StepGrid toEnemy = StepsToCastle(*game.World, 1 - player);
    CastIfItHelps(turn);
    BuyAsBeginner(turn, toEnemy);
    for (int i = 0; i < turn.World().Players[player].MonsterCount && !GameOver(turn.Now()); ++i)
        ActAsBeginner(turn, i, toEnemy);
    return turn.End();
}
