// The planner behind PlanTurn. A turn is planned in this order:
//   1 the game is copied; a book left open is closed and a creature left waiting is let go;
//   2 the copy is read into a board model (board_model.h);
//   3 purchases: the basket of creatures worth the most that the resources pay for, each placed
//     on our land where it stands best;
//   4 moves and strikes: for every monster, every cell it can reach and every strike from there
//     is tried on the model; the best of all is kept, and again, until nothing is worth doing;
//   5 Hard only: more turns planned with other weights, and of them all the one that stands
//     best after the turn the other side would answer with;
//   6 spells: each spell that can be cast, on each target that does something different, is
//     cast on a copy of the game and the board read again; the casts that do the most at once
//     get the rest of the turn planned after them (3 and 4 again), and the turn's steps are also
//     played on a copy to try the spells cast last. A spell is cast, first or last, when that
//     turn is worth more than the turn without a spell (judged as 5 judges for Hard);
//   7 the chosen cast and steps are played on the copy as actions, each one checked by the
//     rules, and the end of the turn follows.
// A spell only tried is cast straight through the rules (TryCast), and what depends on the ground
// alone (the advance grids, each monster's strike reach, distances) is worked out once for the
// whole turn (Ground): neither changes what the planner decides, only what it costs.
#include "ai/computer_player.h"

#include "ai/board_model.h"
#include "ai/planner.h"
#include "ai/spell_casts.h"
#include "rules/rules.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace
{

constexpr int Cells = BoardWidth * BoardHeight;
constexpr int Unreachable = 99;
constexpr double Lost = 1e6; // a fallen castle
constexpr int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

int CellOf(int x, int y)
{
    return y * BoardWidth + x;
}

// What the unit's strike takes from a castle on its next turn.
int CastleDamage(const Unit& u)
{
    return u.NextPower() + (u.Has(Ability::AttackOnBuild) ? 5 : 0);
}

// A monster's worth at full life, before what the position adds: its striking power against its
// toughness, and what its gifts are worth. Lasting spells pass and add nothing to it.
double BaseWorth(const Unit& u)
{
    const int reach = std::clamp(u.Reach(), 1, 6);
    double attack = u.BasePower() * (1.0 + 0.2 * (reach - 1)) * (u.LineRange >= 2 ? 1.15 : 1.0);
    if (u.Has(Ability::Poisoner))
        attack += 1.5;
    if (u.Has(Ability::SunAttack))
        attack += 0.5;
    double toughness = std::max(u.MaxLife, 1);
    if (u.Has(Ability::Shield))
        toughness *= 1.8;
    if (u.Has(Ability::Stone))
        toughness *= 1.8;
    if (u.Has(Ability::PhysicalProtection))
        toughness *= 4;
    double worth = std::sqrt(std::max(attack, 0.5) * toughness) + 0.25 * std::clamp(u.BaseSpeed(), 0, 8);
    if (u.Has(Ability::Fly))
        worth += 1.0;
    if (u.Has(Ability::Extract))
        worth += 1.0;
    if (u.Has(Ability::Steal))
        worth += 0.5;
    if (u.Has(Ability::AttackOnBuild))
        worth += 1.0;
    return worth;
}

Unit UnitOf(const MonType& entry)
{
    Unit u;
    u.Power = entry.Power;
    u.Range = entry.Range;
    u.LineRange = entry.LineRange;
    u.MaxLife = u.Life = entry.MaxLife;
    u.Speed = u.Moves = entry.Speed;
    std::copy(std::begin(entry.Abilities), std::end(entry.Abilities), u.Abilities);
    u.Alive = true;
    return u;
}

// One step of a planned turn, as the player does it on the board.
struct Step {
    enum class Kind { Buy, Move, Strike };
    Kind What = Kind::Move;
    int Row = 0;   // Buy: the creatures row
    int FromX = 0; // Move, Strike: the monster's cell
    int FromY = 0;
    int X = 0; // Buy: where it is placed; Move: where to; Strike: the cell pressed
    int Y = 0;
    bool operator==(const Step&) const = default;
};

// What depends on the ground alone (the terrain and the castles), worked out once for every
// planner of a turn that stands on the same ground: a turn reads the board again after each spell
// it tries, and only a wall changes the ground.
class Ground
{
  public:
    explicit Ground(const Model& model)
    {
        std::copy(&model.Map[0][0], &model.Map[0][0] + Cells, &map_[0][0]);
    }

    bool Is(const Model& model) const
    {
        return std::equal(&map_[0][0], &map_[0][0] + Cells, &model.Map[0][0]);
    }

    // Cells from which a strike of the reach hits the castle of owner, then steps to them.
    const signed char* AdvanceGrid(int owner, int reach)
    {
        reach = std::clamp(reach, 0, 15);
        if (advanceReady_[owner][reach])
            return advance_[owner][reach];
        signed char* grid = advance_[owner][reach];
        std::fill(grid, grid + Cells, static_cast<signed char>(Unreachable));
        int queue[Cells];
        int tail = 0;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                if (map_[y][x] == VoidTerrain || CastleOwnerAt(x, y) != 0)
                    continue;
                bool hits = false;
                for (const auto& step : around) {
                    for (int k = 1; k <= reach && !hits; ++k) {
                        const int cx = x + step[0] * k;
                        const int cy = y + step[1] * k;
                        if (!OnTheBoard(cx, cy))
                            break;
                        const int castle = CastleOwnerAt(cx, cy);
                        if (map_[cy][cx] == VoidTerrain && castle == 0)
                            break;
                        hits = castle == owner + 1;
                    }
                }
                if (hits) {
                    grid[CellOf(x, y)] = 0;
                    queue[tail++] = CellOf(x, y);
                }
            }
        for (int head = 0; head < tail; ++head) {
            const int cell = queue[head];
            const int x = cell % BoardWidth;
            const int y = cell / BoardWidth;
            for (const auto& step : around) {
                const int nx = x + step[0];
                const int ny = y + step[1];
                if (!OnTheBoard(nx, ny) || map_[ny][nx] == VoidTerrain || CastleOwnerAt(nx, ny) != 0)
                    continue;
                if (grid[CellOf(nx, ny)] != Unreachable)
                    continue;
                grid[CellOf(nx, ny)] = static_cast<signed char>(std::min(grid[cell] + 1, Unreachable - 1));
                queue[tail++] = CellOf(nx, ny);
            }
        }
        advanceReady_[owner][reach] = true;
        return grid;
    }

    // The cells a monster standing on (x, y) can strike next turn, with its speed (passing every
    // monster, as a flier does) and the reach of its strikes; and which castles it can strike.
    struct Reach {
        std::bitset<Cells> Mask;
        std::vector<short> Struck; // the cells of Mask, in order
        bool Castle[PlayerCount] = {};
    };
    const Reach& StrikeReach(const Model& model, const Unit& unit, int speed, int reach)
    {
        // Past these the bounds of the board decide, so the values count alike.
        speed = std::clamp(speed, 0, Cells);
        reach = std::clamp(reach, 0, std::max(BoardWidth, BoardHeight));
        const int key =
            ((CellOf(unit.X, unit.Y) * (Cells + 1) + speed) * (std::max(BoardWidth, BoardHeight) + 1)) +
            reach;
        auto [it, added] = reaches_.try_emplace(key);
        Reach& r = it->second;
        if (!added)
            return r;
        Unit walker = unit;
        walker.Set(Ability::Fly, true);
        short steps[BoardHeight][BoardWidth];
        MoveSteps(model, walker, speed, steps);
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                if (steps[y][x] < 0)
                    continue;
                for (const auto& step : around)
                    for (int k = 1; k <= reach; ++k) {
                        const int cx = x + step[0] * k;
                        const int cy = y + step[1] * k;
                        if (!OnTheBoard(cx, cy))
                            break;
                        const int owner = CastleOwnerAt(cx, cy);
                        if (map_[cy][cx] == VoidTerrain && owner == 0)
                            break;
                        r.Mask.set(CellOf(cx, cy));
                        if (owner != 0)
                            r.Castle[owner - 1] = true;
                    }
            }
        for (int c = 0; c < Cells; ++c)
            if (r.Mask.test(c))
                r.Struck.push_back(static_cast<short>(c));
        return r;
    }

    // Steps over the ground, monsters left aside, from every cell to the nearest cell of from.
    const signed char* Distances(const std::bitset<Cells>& from)
    {
        auto [it, added] = distances_.try_emplace(from);
        signed char* grid = it->second.data();
        if (!added)
            return grid;
        std::fill(grid, grid + Cells, static_cast<signed char>(Unreachable));
        int queue[Cells];
        int tail = 0;
        for (int cell = 0; cell < Cells; ++cell)
            if (from.test(cell)) {
                grid[cell] = 0;
                queue[tail++] = cell;
            }
        for (int head = 0; head < tail; ++head) {
            const int cell = queue[head];
            for (const auto& step : around) {
                const int nx = cell % BoardWidth + step[0];
                const int ny = cell / BoardWidth + step[1];
                if (!OnTheBoard(nx, ny) || map_[ny][nx] == VoidTerrain || CastleOwnerAt(nx, ny) != 0 ||
                    grid[CellOf(nx, ny)] != Unreachable)
                    continue;
                grid[CellOf(nx, ny)] = static_cast<signed char>(std::min(grid[cell] + 1, Unreachable - 1));
                queue[tail++] = CellOf(nx, ny);
            }
        }
        return grid;
    }

  private:
    int map_[BoardHeight][BoardWidth];
    signed char advance_[PlayerCount][16][Cells] = {};
    bool advanceReady_[PlayerCount][16] = {};
    std::unordered_map<int, Reach> reaches_;
    std::unordered_map<std::bitset<Cells>, std::array<signed char, Cells>> distances_;
};

// The grounds the planners of one turn have stood on.
class Grounds
{
  public:
    Ground& Of(const Model& model)
    {
        for (const std::unique_ptr<Ground>& ground : grounds_)
            if (ground->Is(model))
                return *ground;
        grounds_.push_back(std::make_unique<Ground>(model));
        return *grounds_.back();
    }

  private:
    std::vector<std::unique_ptr<Ground>> grounds_;
};

// Plans one side's turn on a model: what that side knows of the board and what it weighs.
class SidePlanner
{
  public:
    SidePlanner(Model& model, const WorldType& world, const PlannerSettings& settings, int turnNumber,
                long long& evaluations, Grounds& grounds)
        : m_(model), world_(world), s_(settings), me_(model.Side), foe_(1 - model.Side), turn_(turnNumber),
          evaluations_(evaluations), ground_(grounds.Of(model))
    {
        for (int p = 0; p < PlayerCount; ++p)
            for (int i = 0; i < m_.Count[p]; ++i)
                worth_[p][i] = BaseWorth(m_.Units[p][i]);
        for (int i = 0; i < m_.Count[foe_]; ++i) {
            foeX_[i] = m_.Units[foe_][i].X;
            foeY_[i] = m_.Units[foe_][i].Y;
        }
        MeasureNearestFoe();
        pace_ = 1.0 + std::min(turn_, 200) / 40.0;
        BuildThreats();
        MeasureDistances();
        if (s_.ThreatMap) {
            // A race we would lose turns us to our own castle's defence.
            const int ours = RaceTurns(me_);
            const int theirs = RaceTurns(foe_);
            defence_ = std::clamp((ours - theirs + 2) / 4.0, 0.0, 1.0);
        }
    }

    std::vector<Step> Plan()
    {
        std::vector<Step> steps;
        Buy(steps);
        Act(steps);
        return steps;
    }

    // The worth of the board for our side at the end of our turn: monsters, castles, the resources
    // left, and where each of our first monsters stands, the ones we had when the turn began (the
    // worth of a place is only ever compared with another place, so a monster bought or raised
    // this turn counts without it). Turns planned from one start are compared by it.
    double Evaluation(int firstMonsters) const
    {
        double total = Score() + Resources(m_, me_, s_);
        for (int i = 0; i < std::min(m_.Count[me_], firstMonsters); ++i) {
            const Unit& u = m_.Units[me_][i];
            if (u.Alive)
                total += Position(u, Worth(me_, i), u.X, u.Y, nullptr);
        }
        return total;
    }

    // The worth of the board for side, as Hard judges it once the other side has replied:
    // monsters, castles and the resources left.
    static double Standing(const Model& model, int side, const PlannerSettings& settings)
    {
        double total = Resources(model, side, settings);
        for (int p = 0; p < PlayerCount; ++p) {
            const double sign = p == side ? 1.0 : -1.0;
            if (model.CastleLife[p] <= 0)
                total -= sign * Lost;
            total += sign * CastleScore(model.CastleLife[p], model.CastleMax[p], settings);
            for (int i = 0; i < model.Count[p]; ++i) {
                const Unit& u = model.Units[p][i];
                if (u.Alive)
                    total += sign * Material(u, BaseWorth(u), settings);
            }
        }
        return total;
    }

  private:
    // --- What the board is worth -------------------------------------------------------------

    static double Resources(const Model& model, int side, const PlannerSettings& settings)
    {
        double total = 0;
        for (const int r : model.Resources[side])
            total += std::max(r, 0);
        return settings.ResourceWeight * total;
    }

    static double CastleScore(int life, int maxLife, const PlannerSettings& settings)
    {
        const double l = std::max(life, 0);
        const double top = std::max(maxLife, 1);
        return settings.CastleWeight * (3 * l - l * l / top);
    }

    static double Material(const Unit& u, double worth, const PlannerSettings& settings)
    {
        double life = u.Life;
        if (u.Has(Ability::Poison))
            life *= 0.5;
        const double share = std::clamp(life / std::max(u.MaxLife, 1), 0.0, 1.0);
        return worth * (settings.KillShare + (1 - settings.KillShare) * share);
    }

    double Worth(int side, int slot) const
    {
        double w = worth_[side][slot];
        if (side == foe_)
            w += castleThreat_[slot] * s_.CastleWeight * 1.5;
        return w;
    }

    // Everything a trial can change: monsters and castles, from our side.
    double Score() const
    {
        double total = 0;
        for (int p = 0; p < PlayerCount; ++p) {
            const double sign = p == me_ ? 1.0 : -1.0;
            if (m_.CastleLife[p] <= 0)
                total -= sign * Lost;
            total += sign * CastleScore(m_.CastleLife[p], m_.CastleMax[p], s_);
            for (int i = 0; i < m_.Count[p]; ++i) {
                const Unit& u = m_.Units[p][i];
                // Without OwnLineHarm our own losses go unseen.
                if (u.Alive && (p == foe_ || s_.OwnLineHarm))
                    total += sign * Material(u, Worth(p, i), s_);
            }
        }
        return total;
    }

    // --- The other side's reach ----------------------------------------------------------------

    // Cells from which a strike of the reach hits the castle of owner, then steps to them.
    const signed char* AdvanceGrid(int owner, int reach) const { return ground_.AdvanceGrid(owner, reach); }

    // Turns side would need to bring the other castle down if nobody stood in its way: each
    // monster strikes the castle every turn from the turn it first reaches it.
    int RaceTurns(int side) const
    {
        const int owner = 1 - side;
        int rate[64] = {};
        for (int i = 0; i < m_.Count[side]; ++i) {
            const Unit& u = m_.Units[side][i];
            if (!u.Alive || !OnTheBoard(u.X, u.Y))
                continue;
            const int d = AdvanceGrid(owner, u.Reach())[CellOf(u.X, u.Y)];
            const int speed = u.NextSpeed();
            if (d >= Unreachable || (d > 0 && speed <= 0))
                continue;
            const int first = d == 0 ? 1 : std::max(1, (d + speed - 1) / speed);
            if (first < 64)
                rate[first] += std::max(CastleDamage(u), 0);
        }
        long long dealt = 0;
        long long perTurn = 0;
        for (int t = 1; t < 64; ++t) {
            perTurn += rate[t];
            dealt += perTurn;
            if (dealt >= m_.CastleLife[owner])
                return t;
        }
        return 64;
    }

    // What each monster of the other side can strike next turn: every cell it can reach with its
    // full moves (passing our monsters, which will have moved), and the lines of its strikes.
    void BuildThreats()
    {
        for (int i = 0; i < ModelSlots; ++i)
            castleThreat_[i] = raider_[i] = 0;
        std::fill(std::begin(threatPower_), std::end(threatPower_), 0);
        std::fill(std::begin(threatSun_), std::end(threatSun_), 0);
        std::fill(std::begin(threatPoison_), std::end(threatPoison_), 0);
        castleDanger_ = 0;
        if (!s_.ThreatMap && !s_.GuardDoors)
            return;
        for (int i = 0; i < m_.Count[foe_]; ++i) {
            const Unit& e = m_.Units[foe_][i];
            if (!e.Alive || !OnTheBoard(e.X, e.Y))
                continue;
            const int reach = e.Reach();
            const Ground::Reach& strikes = ground_.StrikeReach(m_, e, e.NextSpeed(), reach);
            threatMask_[i] = strikes.Mask;
            if (strikes.Castle[me_]) {
                castleThreat_[i] = CastleDamage(e);
                castleDanger_ += CastleDamage(e);
                raider_[i] = 1;
            } else {
                const signed char* toCastle = AdvanceGrid(me_, reach);
                const int d = toCastle[CellOf(e.X, e.Y)];
                if (d < Unreachable && d <= 2 * std::max(e.NextSpeed(), 1)) {
                    castleDanger_ += 0.5 * CastleDamage(e);
                    raider_[i] = 0.5;
                }
            }
            for (const short c : strikes.Struck) {
                threatPower_[c] += e.NextPower();
                if (e.Has(Ability::SunAttack))
                    threatSun_[c] += e.NextPower();
                if (e.Has(Ability::Poisoner))
                    ++threatPoison_[c];
            }
        }
    }

    // A monster of the other side has died: its threat goes with it.
    void ForgetThreat(int slot)
    {
        distancesStale_ = true;
        if (!s_.ThreatMap && !s_.GuardDoors)
            return;
        const Unit& e = m_.Units[foe_][slot];
        for (int c = 0; c < Cells; ++c) {
            if (!threatMask_[slot].test(c))
                continue;
            threatPower_[c] -= e.NextPower();
            if (e.Has(Ability::SunAttack))
                threatSun_[c] -= e.NextPower();
            if (e.Has(Ability::Poisoner))
                --threatPoison_[c];
        }
        threatMask_[slot].reset();
        castleDanger_ = std::max(0.0, castleDanger_ - castleThreat_[slot]);
        castleThreat_[slot] = 0;
        raider_[slot] = 0;
    }

    // What the other side's strikes next turn would take from u standing on cell, leaving out
    // the monsters of the other side that trial killed.
    double Danger(const Unit& u, double worth, int cell, const Journal* trial) const
    {
        if (!s_.ThreatMap)
            return 0;
        long long power = threatPower_[cell];
        long long sun = threatSun_[cell];
        int poison = threatPoison_[cell];
        if (trial != nullptr)
            for (int k = 0; k < trial->Size; ++k) {
                const Journal::Saved& saved = trial->Items[k];
                if (saved.Side != foe_ || m_.Units[foe_][saved.Slot].Alive ||
                    !threatMask_[saved.Slot].test(cell))
                    continue;
                power -= saved.Before.NextPower();
                if (saved.Before.Has(Ability::SunAttack))
                    sun -= saved.Before.NextPower();
                if (saved.Before.Has(Ability::Poisoner))
                    --poison;
            }
        if (power <= 0 && poison <= 0)
            return 0;
        double damage = static_cast<double>(power + (u.Has(Ability::BeDead) ? sun : 0));
        if (u.Has(Ability::Shield))
            damage *= 0.5;
        if (u.Has(Ability::Stone))
            damage *= 0.5;
        // A lasting spell that halves or wards off blows counts when it lasts through their turn.
        if (u.Halved >= 2)
            damage *= 0.5;
        if (u.Has(Ability::PhysicalProtection) || u.Warded >= 2)
            damage = 0;
        if (poison > 0 && !u.Has(Ability::Poison))
            damage += 2;
        const double life = std::max(u.Life, 1);
        if (damage >= life)
            return s_.DangerWeight * Material(u, worth, s_);
        return s_.DangerWeight * worth * (1 - s_.KillShare) * damage / std::max(u.MaxLife, 1);
    }

    // What standing on (x, y) is worth to our monster u: danger, progress toward the enemy
    // castle, and the doors of our own castle.
    double Position(const Unit& u, double worth, int x, int y, const Journal* trial) const
    {
        const int cell = CellOf(x, y);
        double value = -Danger(u, worth, cell, trial);
        const signed char* toCastle = AdvanceGrid(foe_, u.Reach());
        const int d = toCastle[cell];
        if (d < Unreachable) {
            value -= s_.AdvanceWeight * pace_ * (1 - 0.7 * defence_) * d;
            if (d <= u.NextSpeed())
                value += 0.5 * s_.CastleWeight * CastleDamage(u);
        } else {
            value -= s_.AdvanceWeight * pace_ * 0.3 * std::min<int>(foeSteps_[cell], 40);
        }
        if (u.Has(Ability::Steal) && m_.Map[y][x] == foe_ + 2)
            value += s_.StealWeight;
        if (s_.GuardDoors && castleDanger_ > 0 && Door(x, y))
            value += s_.GuardWeight * std::min(castleDanger_, 20.0);
        if (s_.EngageWeight > 0 || s_.DefendWeight > 0)
            value += Engagement(u, x, y);
        return value;
    }

    // The best strike u could make next turn from (x, y), and how near it stands to the monsters
    // of the other side that go for our castle.
    double Engagement(const Unit& u, int x, int y) const
    {
        double best = 0;
        const int nearestRaider = raiderSteps_[CellOf(x, y)];
        const int range = u.NextSpeed() + u.Reach();
        const int count = nearestFoe_[CellOf(x, y)] <= range ? m_.Count[foe_] : 0;
        for (int i = 0; i < count; ++i) {
            // The cells of the other side's monsters, kept together: a turn never moves them.
            if (std::abs(foeX_[i] - x) + std::abs(foeY_[i] - y) > range)
                continue;
            const Unit& e = m_.Units[foe_][i];
            if (!e.Alive)
                continue;
            // Never more than the strike itself would take, so a strike made now beats one
            // kept for later.
            const double worth = Worth(foe_, i);
            const double damage = StrikeDamage(u, e);
            double taken = damage >= e.Life ? Material(e, worth, s_)
                                            : worth * (1 - s_.KillShare) * damage / std::max(e.MaxLife, 1);
            if (u.Has(Ability::Poisoner) && !e.Has(Ability::Poison))
                taken = std::max(taken, 0.25 * Material(e, worth, s_));
            best = std::max(best, taken);
        }
        double value = s_.EngageWeight * best;
        // A player that does not defend (Easy) is not pulled back when it loses the race either.
        if (nearestRaider < Unreachable && s_.DefendWeight > 0)
            value -= (s_.DefendWeight + defence_) * std::min(castleDanger_, 20.0) * 0.1 * nearestRaider;
        return value;
    }

    static double StrikeDamage(const Unit& a, const Unit& d)
    {
        double damage = a.NextPower();
        if (d.Has(Ability::BeDead) && a.Has(Ability::SunAttack))
            damage *= 2;
        if (d.Has(Ability::Shield))
            damage = std::ceil(damage / 2);
        if (d.Has(Ability::Stone))
            damage = std::ceil(damage / 2);
        if (d.Has(Ability::PhysicalProtection))
            damage = 0;
        return damage;
    }

    // Steps over the ground, monsters left aside, from every cell to the nearest monster of the
    // other side (all of them, or only those that go for our castle).
    void MeasureDistances()
    {
        std::bitset<Cells> foes;
        std::bitset<Cells> raiders;
        for (int i = 0; i < m_.Count[foe_]; ++i) {
            const Unit& e = m_.Units[foe_][i];
            if (!e.Alive || !OnTheBoard(e.X, e.Y))
                continue;
            foes.set(CellOf(e.X, e.Y));
            if (raider_[i] > 0)
                raiders.set(CellOf(e.X, e.Y));
        }
        foeSteps_ = ground_.Distances(foes);
        raiderSteps_ = ground_.Distances(raiders);
    }

    // Steps as the crow walks them (straight lines, over any ground) from every cell to the
    // nearest monster of the other side, dead ones too: Engagement looks no further when all of
    // them are out of range. 0 everywhere when one stands off the board.
    void MeasureNearestFoe()
    {
        constexpr int far = 2 * Cells;
        std::fill(std::begin(nearestFoe_), std::end(nearestFoe_), far);
        for (int i = 0; i < m_.Count[foe_]; ++i) {
            if (!OnTheBoard(foeX_[i], foeY_[i])) {
                std::fill(std::begin(nearestFoe_), std::end(nearestFoe_), 0);
                return;
            }
            nearestFoe_[CellOf(foeX_[i], foeY_[i])] = 0;
        }
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                int& d = nearestFoe_[CellOf(x, y)];
                if (x > 0)
                    d = std::min(d, nearestFoe_[CellOf(x - 1, y)] + 1);
                if (y > 0)
                    d = std::min(d, nearestFoe_[CellOf(x, y - 1)] + 1);
            }
        for (int y = BoardHeight - 1; y >= 0; --y)
            for (int x = BoardWidth - 1; x >= 0; --x) {
                int& d = nearestFoe_[CellOf(x, y)];
                if (x + 1 < BoardWidth)
                    d = std::min(d, nearestFoe_[CellOf(x + 1, y)] + 1);
                if (y + 1 < BoardHeight)
                    d = std::min(d, nearestFoe_[CellOf(x, y + 1)] + 1);
            }
    }

    // A cell next to our castle, from which a monster of the other side would strike it.
    bool Door(int x, int y) const
    {
        for (const auto& step : around)
            if (OnTheBoard(x + step[0], y + step[1]) && CastleOwnerAt(x + step[0], y + step[1]) == me_ + 1)
                return CastleOwnerAt(x, y) == 0;
        return false;
    }

    // --- Buying ---------------------------------------------------------------------------------

    // A creature the shop offers that the player can pay for now.
    struct Offer {
        int Row = 0;
        int Entry = 0;
        double Worth = 0;
    };

    // What a creature of the shop is worth to us now: against the other side's army it may
    // be worth more (poison against the protected, the sun against the undead).
    double OfferWorth(const Unit& u, int poisoners, int sunStrikers) const
    {
        int foeProtected = 0;
        int foeUndead = 0;
        for (int i = 0; i < m_.Count[foe_]; ++i) {
            const Unit& e = m_.Units[foe_][i];
            foeProtected += e.Alive && e.Has(Ability::PhysicalProtection) ? 1 : 0;
            foeUndead += e.Alive && e.Has(Ability::BeDead) ? 1 : 0;
        }
        double worth = BaseWorth(u);
        if (u.Has(Ability::Poisoner) && foeProtected > poisoners)
            worth += 6;
        if (u.Has(Ability::SunAttack))
            worth += std::clamp(foeUndead - sunStrikers, 0, 3) * 1.5;
        if (u.Has(Ability::PhysicalProtection) && PoisonersOf(foe_) == 0)
            worth += 4;
        if (u.Has(Ability::Extract) && turn_ < 60)
            worth += 2;
        return worth;
    }

    bool CanPay(const int (&resources)[ResourceCount], int row) const
    {
        for (int r = 0; r < ResourceCount; ++r)
            if (world_.Book.Creatures.Cost[r][row] > resources[r])
                return false;
        return true;
    }

    // The purchases that together are worth the most of what the resources pay for (each
    // further copy of a creature worth a little less), searched within a budget.
    void BestBasket(const std::vector<Offer>& offers, int room, std::vector<int>& basket, double value,
                    int from, int (&resources)[ResourceCount], int (&copies)[MaxBookEntries],
                    std::vector<int>& best, double& bestValue, int& nodes)
    {
        ++evaluations_;
        if (value > bestValue) {
            bestValue = value;
            best = basket;
        }
        if (static_cast<int>(basket.size()) >= room || ++nodes > 3000)
            return;
        const Book1Type& shop = world_.Book.Creatures;
        for (int i = from; i < static_cast<int>(offers.size()); ++i) {
            const int row = offers[i].Row;
            if (!CanPay(resources, row))
                continue;
            for (int r = 0; r < ResourceCount; ++r)
                resources[r] -= shop.Cost[r][row];
            basket.push_back(i);
            const double worth = offers[i].Worth * std::pow(0.9, copies[row]++);
            BestBasket(offers, room, basket, value + worth, i, resources, copies, best, bestValue, nodes);
            --copies[row];
            basket.pop_back();
            for (int r = 0; r < ResourceCount; ++r)
                resources[r] += shop.Cost[r][row];
        }
    }

    void Buy(std::vector<Step>& steps)
    {
        const Book1Type& shop = world_.Book.Creatures;
        int room = std::min(MaxMonsters - m_.AliveCount(me_), ModelSlots - m_.Count[me_]);
        int land = 0;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                land += m_.Map[y][x] == me_ + 2 && FreeCell(m_, x, y) ? 1 : 0;
        room = std::min(room, land);
        if (room <= 0)
            return;
        int poisoners = 0;
        int sunStrikers = 0;
        for (int i = 0; i < m_.Count[me_]; ++i) {
            const Unit& u = m_.Units[me_][i];
            poisoners += u.Alive && u.Has(Ability::Poisoner) ? 1 : 0;
            sunStrikers += u.Alive && u.Has(Ability::SunAttack) ? 1 : 0;
        }
        std::vector<Offer> offers;
        for (int row = 0; row < MaxBookEntries; ++row) {
            if (shop.Name[row].empty() || !CanPay(m_.Resources[me_], row))
                continue;
            const int entry = FindCatalogueIndex(world_.Catalogue, shop.Name[row]);
            if (entry == NotInCatalogue)
                continue;
            int price = 0;
            for (int r = 0; r < ResourceCount; ++r)
                price += std::max(shop.Cost[r][row], 0);
            const Unit u = UnitOf(world_.Catalogue.Monsters[entry]);
            // Without CounterBuy: the dearest it can pay for, again and again.
            offers.push_back(
                {row, entry, s_.CounterBuy ? OfferWorth(u, poisoners, sunStrikers) : 1.0 + price});
        }
        std::vector<int> basket;
        if (s_.CounterBuy) {
            std::vector<int> trial;
            int resources[ResourceCount];
            std::copy(std::begin(m_.Resources[me_]), std::end(m_.Resources[me_]), resources);
            int copies[MaxBookEntries] = {};
            double bestValue = 0;
            int nodes = 0;
            BestBasket(offers, room, trial, 0, 0, resources, copies, basket, bestValue, nodes);
            std::stable_sort(basket.begin(), basket.end(),
                             [&](int a, int b) { return offers[a].Worth > offers[b].Worth; });
        } else {
            int resources[ResourceCount];
            std::copy(std::begin(m_.Resources[me_]), std::end(m_.Resources[me_]), resources);
            while (static_cast<int>(basket.size()) < room) {
                int pick = -1;
                for (int i = 0; i < static_cast<int>(offers.size()); ++i)
                    if (CanPay(resources, offers[i].Row) &&
                        (pick < 0 || offers[i].Worth > offers[pick].Worth))
                        pick = i;
                if (pick < 0)
                    break;
                for (int r = 0; r < ResourceCount; ++r)
                    resources[r] -= shop.Cost[r][offers[pick].Row];
                basket.push_back(pick);
            }
        }

        for (const int i : basket) {
            const Offer& offer = offers[i];
            const Unit fresh = UnitOf(world_.Catalogue.Monsters[offer.Entry]);
            const double worth = BaseWorth(fresh);
            int px = -1;
            int py = -1;
            double bestPlace = 0;
            for (int y = 0; y < BoardHeight; ++y)
                for (int x = 0; x < BoardWidth; ++x) {
                    if (m_.Map[y][x] != me_ + 2 || !FreeCell(m_, x, y))
                        continue;
                    ++evaluations_;
                    const double value = Position(fresh, worth, x, y, nullptr);
                    if (px < 0 || value > bestPlace) {
                        bestPlace = value;
                        px = x;
                        py = y;
                    }
                }
            if (px < 0 || !CanPay(m_.Resources[me_], offer.Row))
                return;
            for (int r = 0; r < ResourceCount; ++r)
                m_.Resources[me_][r] -= shop.Cost[r][offer.Row];
            const int slot = AddUnit(m_, world_.Catalogue.Monsters[offer.Entry], px, py);
            worth_[me_][slot] = worth;
            Step step;
            step.What = Step::Kind::Buy;
            step.Row = offer.Row;
            step.X = px;
            step.Y = py;
            steps.push_back(step);
        }
    }

    int PoisonersOf(int side) const
    {
        int n = 0;
        for (int i = 0; i < m_.Count[side]; ++i)
            n += m_.Units[side][i].Alive && m_.Units[side][i].Has(Ability::Poisoner) ? 1 : 0;
        return n;
    }

    // --- Moving and striking ----------------------------------------------------------------------

    struct Choice {
        double Gain = 0;
        int Slot = -1;
        int MoveX = -1; // -1: strike from where it stands
        int MoveY = -1;
        int MoveSteps = 0;
        int StrikeX = -1; // -1: only a move
        int StrikeY = -1;
    };

    // The best place u can still reach with its moves left, after a trial.
    double BestRetreat(const Unit& u, double worth, const Journal& trial)
    {
        if (!s_.HitAndRun || u.Moves <= 0)
            return Position(u, worth, u.X, u.Y, &trial);
        short steps[BoardHeight][BoardWidth];
        short reached[Cells];
        const int count = MoveSteps(m_, u, u.Moves, steps, reached);
        double best = Position(u, worth, u.X, u.Y, &trial);
        for (int n = 0; n < count; ++n) {
            const int x = reached[n] % BoardWidth;
            const int y = reached[n] / BoardWidth;
            if (steps[y][x] > 0 && FreeCell(m_, x, y)) {
                ++evaluations_;
                best = std::max(best, Position(u, worth, x, y, &trial));
            }
        }
        return best;
    }

    void Consider(int slot, Choice& best)
    {
        Unit& u = m_.Units[me_][slot];
        const double worth = Worth(me_, slot);
        const double here = Position(u, worth, u.X, u.Y, nullptr);
        const bool canStrike = u.Has(Ability::Attack);
        short steps[BoardHeight][BoardWidth];
        short reached[Cells];
        const int count = MoveSteps(m_, u, std::max(u.Moves, 0), steps, reached);
        // The board's worth before a strike, asked at the first strike tried (each one is taken
        // back, so the board is still the one the monster started from).
        double before = 0;
        bool scored = false;
        const int startX = u.X;
        const int startY = u.Y;
        for (int n = 0; n < count; ++n) {
            const int x = reached[n] % BoardWidth;
            const int y = reached[n] / BoardWidth;
            const bool stay = x == startX && y == startY;
            if (!stay && !FreeCell(m_, x, y))
                continue;
            if (!stay && !strikesOnly_) {
                ++evaluations_;
                const double gain = Position(u, worth, x, y, nullptr) - here;
                if (gain > best.Gain)
                    best = {gain, slot, x, y, steps[y][x], -1, -1};
            }
            if (!canStrike)
                continue;
            for (const auto& dir : around)
                for (int k = 1; k <= u.Reach(); ++k) {
                    const int tx = x + dir[0] * k;
                    const int ty = y + dir[1] * k;
                    if (!OnTheBoard(tx, ty))
                        break;
                    const int castle = CastleOwnerAt(tx, ty);
                    if (m_.Map[ty][tx] == VoidTerrain && castle == 0)
                        break;
                    const int occupant = m_.Occupant[ty][tx];
                    const bool target =
                        castle == foe_ + 1 || (occupant >= 0 && occupant / ModelSlots == foe_);
                    if (!target)
                        continue;
                    if (!scored) {
                        before = Score();
                        scored = true;
                    }
                    TryStrike(slot, worth, here, before, stay ? -1 : x, stay ? -1 : y, steps[y][x], tx, ty,
                              best);
                }
        }
    }

    void TryStrike(int slot, double worth, double here, double before, int mx, int my, int moveSteps, int tx,
                   int ty, Choice& best)
    {
        ++evaluations_;
        Journal trial;
        Begin(m_, trial);
        if (mx >= 0)
            MoveUnit(m_, trial, me_, slot, mx, my, moveSteps);
        if (PressStrike(m_, trial, me_, slot, tx, ty) && !trial.Full) {
            const Unit& u = m_.Units[me_][slot];
            double gain = Score() - before;
            if (gain > 0 && !strikesOnly_)
                gain += BestRetreat(u, worth, trial) - here;
            else
                gain = -1;
            if (gain > best.Gain)
                best = {gain, slot, mx, my, moveSteps, tx, ty};
        }
        Undo(m_, trial);
    }

    void Act(std::vector<Step>& steps)
    {
        for (;;) {
            // Past the budget only strikes are weighed, each by what it takes at once, so no
            // kill or castle strike is left behind; far past it the turn ends.
            strikesOnly_ = evaluations_ > s_.EvaluationBudget;
            if (evaluations_ > 4 * s_.EvaluationBudget)
                return;
            if (distancesStale_) {
                MeasureDistances();
                distancesStale_ = false;
            }
            Choice best;
            best.Gain = s_.MinGain;
            for (int i = 0; i < m_.Count[me_]; ++i) {
                const Unit& u = m_.Units[me_][i];
                if (u.Alive && (u.Moves > 0 || u.Has(Ability::Attack)))
                    Consider(i, best);
            }
            if (best.Slot < 0)
                return;
            Commit(best, steps);
        }
    }

    void Commit(const Choice& choice, std::vector<Step>& steps)
    {
        Unit& u = m_.Units[me_][choice.Slot];
        Journal done;
        Begin(m_, done);
        if (choice.MoveX >= 0) {
            Step step;
            step.What = Step::Kind::Move;
            step.FromX = u.X;
            step.FromY = u.Y;
            step.X = choice.MoveX;
            step.Y = choice.MoveY;
            steps.push_back(step);
            MoveUnit(m_, done, me_, choice.Slot, choice.MoveX, choice.MoveY, choice.MoveSteps);
        }
        if (choice.StrikeX >= 0) {
            Step step;
            step.What = Step::Kind::Strike;
            step.FromX = u.X;
            step.FromY = u.Y;
            step.X = choice.StrikeX;
            step.Y = choice.StrikeY;
            steps.push_back(step);
            PressStrike(m_, done, me_, choice.Slot, choice.StrikeX, choice.StrikeY);
            for (int k = 0; k < done.Size; ++k)
                if (done.Items[k].Side == foe_ && done.Items[k].Before.Alive &&
                    !m_.Units[foe_][done.Items[k].Slot].Alive)
                    ForgetThreat(done.Items[k].Slot);
        }
    }

    Model& m_;
    const WorldType& world_;
    const PlannerSettings& s_;
    int me_;
    int foe_;
    int turn_;
    long long& evaluations_;
    double pace_ = 1;
    const signed char* foeSteps_ = nullptr; // from the ground's distances
    const signed char* raiderSteps_ = nullptr;
    bool distancesStale_ = false;
    bool strikesOnly_ = false;
    double defence_ = 0; // 0: we win the race to the castles; 1: theirs falls later than ours
    double worth_[PlayerCount][ModelSlots] = {};
    int foeX_[ModelSlots] = {};
    int foeY_[ModelSlots] = {};
    int nearestFoe_[Cells] = {};
    std::bitset<Cells> threatMask_[ModelSlots];
    int threatPower_[Cells] = {};
    int threatSun_[Cells] = {};
    int threatPoison_[Cells] = {};
    double castleThreat_[ModelSlots] = {};
    double raider_[ModelSlots] = {}; // 1: strikes our castle next turn; 0.5: the turn after
    double castleDanger_ = 0;
    Ground& ground_;
};

// --- Playing the plan on the game ----------------------------------------------------------------

bool SelectedAt(const WorldType& world, int player, int x, int y)
{
    const ::Selection& sel = world.Selection;
    if (sel.Kind != SelectMonster || sel.Player != player || sel.Monster < 0 ||
        sel.Monster >= world.Players[player].MonsterCount)
        return false;
    const MonType& m = world.Players[player].Monsters[sel.Monster];
    return m.X == x && m.Y == y;
}

// Closes the book and ends a placing left over from before the turn, so the plan starts clean.
void Tidy(Game& game, std::vector<Action>& actions)
{
    WorldType& world = *game.World;
    if (world.BookOpen == 1)
        PlayAction(game, Action::Press(MouseButton::Left, 0, 0), actions);
    if (world.CastZoneValid != 1)
        return;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (world.Map[y][x] != VoidTerrain && world.CastZone[y][x] == 0)
                if (PlayAction(game, Action::Press(MouseButton::Left, x, y), actions))
                    return;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (world.CastZone[y][x] == 1 &&
                PlayAction(game, Action::Press(MouseButton::Left, x, y), actions))
                return;
}

bool PlayStep(Game& game, int player, const Step& step, std::vector<Action>& actions)
{
    switch (step.What) {
    case Step::Kind::Buy:
        return PlayAction(game, Action::Choose(step.Row), actions) && game.World->CastZoneValid == 1 &&
               PlayAction(game, Action::Press(MouseButton::Left, step.X, step.Y), actions);
    case Step::Kind::Move:
    case Step::Kind::Strike:
        if (!SelectedAt(*game.World, player, step.FromX, step.FromY) &&
            !PlayAction(game, Action::Press(MouseButton::Left, step.FromX, step.FromY), actions))
            return false;
        if (!SelectedAt(*game.World, player, step.FromX, step.FromY))
            return false;
        return PlayAction(game, Action::Press(MouseButton::Right, step.X, step.Y), actions);
    }
    return false;
}

// True when the world holds what the model foretold: every monster where it stands with its
// life and power, and both castles.
bool Agrees(const Model& model, const WorldType& world)
{
    for (int p = 0; p < PlayerCount; ++p) {
        if (model.CastleLife[p] != world.Players[p].Life)
            return false;
        int j = 0;
        for (int i = 0; i < model.Count[p]; ++i) {
            const Unit& u = model.Units[p][i];
            if (!u.Alive)
                continue;
            if (j >= world.Players[p].MonsterCount)
                return false;
            const MonType& m = world.Players[p].Monsters[j++];
            if (m.X != u.X || m.Y != u.Y || m.Life != u.Life || m.Power != u.Power || m.MovesLeft != u.Moves)
                return false;
        }
        if (j != world.Players[p].MonsterCount)
            return false;
    }
    return true;
}

std::vector<Step> PlanSteps(const Game& game, const PlannerSettings& settings, Model& model,
                            long long& evaluations, Grounds& grounds)
{
    SidePlanner planner(model, *game.World, settings, game.TurnNumber, evaluations, grounds);
    return planner.Plan();
}

// The worth of a board at the end of the turn of the side on turn (Evaluation).
double Judge(const Game& game, const Model& end, int firstMonsters, const PlannerSettings& settings,
             long long& evaluations, Grounds& grounds)
{
    Model copy = end;
    const SidePlanner judge(copy, *game.World, settings, game.TurnNumber, evaluations, grounds);
    return judge.Evaluation(firstMonsters);
}

// A turn the planner may play: a spell cast first or none, then the steps, and the board after.
struct TurnOption {
    bool CastsFirst = false;
    Cast First;
    std::vector<Step> Steps;
    Model End;
    double Value = 0;
};

// Makes to the game from is, but for its turn log and battle log, in the memory to holds already: a world is
// large, and a turn tries many casts each on a game of its own.
void CopyInto(Game& to, const Game& from)
{
    *to.World = *from.World;
    to.TurnNumber = from.TurnNumber;
    to.Placing = from.Placing;
    to.TurnLog.clear();
    to.History.clear();
    to.Options = from.Options;
    std::copy(std::begin(from.Seats), std::end(from.Seats), std::begin(to.Seats));
    to.Random = from.Random;
}

// Weighs the spells of a turn against one another and against the turn without them.
class SpellPlanner
{
  public:
    SpellPlanner(const Game& work, const PlannerSettings& settings, long long& evaluations, Grounds& grounds)
        : work_(work), s_(settings), evaluations_(evaluations), grounds_(grounds),
          player_(work.CurrentPlayer()),
          firstMonsters_(std::clamp(work.World->Players[player_].MonsterCount, 0, MaxMonsters))
    {
    }

    // What a board at the end of the turn is worth: Hard asks the other side's reply.
    double Value(const Model& end)
    {
        if (s_.ReplyVariants <= 0)
            return Judge(work_, end, firstMonsters_, s_, evaluations_, grounds_);
        Model after = end;
        EndModelTurn(after);
        const PlannerSettings reply = SettingsFor(Level::Normal);
        SidePlanner answer(after, *work_.World, reply, work_.TurnNumber, evaluations_, grounds_);
        answer.Plan();
        EndModelTurn(after);
        return SidePlanner::Standing(after, player_, s_);
    }

    // The turns that cast a spell first, each with the rest of the turn planned after it: the
    // casts that do the most at once get that planning. The purchases planned after a spell may
    // differ from those of the turn without it: Evaluation weighs a creature bought by its worth.
    std::vector<TurnOption> CastFirst()
    {
        std::vector<TurnOption> options;
        if (s_.SpellTrials <= 0 || s_.SpellReplans <= 0 ||
            !AnyAffordable(work_.World->Players[player_].Resources))
            return options;
        const Model start = ReadModel(*work_.World, work_.Options);
        const double now = Judge(work_, start, firstMonsters_, s_, evaluations_, grounds_);
        struct Tried {
            Cast What;
            double Gain;
        };
        std::vector<Tried> tried;
        for (const Cast& cast : Trials(work_)) {
            Game& trial = Trial(work_);
            if (!TryCast(trial, cast))
                continue;
            ++evaluations_;
            const Model after = ReadModel(*trial.World, trial.Options);
            tried.push_back({cast, Judge(trial, after, firstMonsters_, s_, evaluations_, grounds_) - now});
        }
        std::stable_sort(tried.begin(), tried.end(),
                         [](const Tried& a, const Tried& b) { return a.Gain > b.Gain; });
        if (static_cast<int>(tried.size()) > s_.SpellReplans)
            tried.resize(static_cast<std::size_t>(s_.SpellReplans));
        for (const Tried& t : tried) {
            Game& trial = Trial(work_);
            TryCast(trial, t.What);
            TurnOption option;
            option.CastsFirst = true;
            option.First = t.What;
            option.End = ReadModel(*trial.World, trial.Options);
            PlannerSettings settings = s_;
            settings.ReplyVariants = 0;
            option.Steps = PlanSteps(trial, settings, option.End, evaluations_, grounds_);
            option.Value = Value(option.End);
            options.push_back(std::move(option));
        }
        return options;
    }

    // The spell best cast once the steps are done, and how much it betters the board (by
    // Evaluation); false when none is worth more than nothing. resources: what the steps leave.
    bool CastLast(const std::vector<Step>& steps, const int (&resources)[ResourceCount], Cast& best,
                  double& gain)
    {
        if (s_.SpellTrials <= 0 || !AnyAffordable(resources))
            return false;
        if (!end_)
            end_ = std::make_unique<Game>();
        CopyInto(*end_, work_);
        replayed_ = steps;
        played_.clear();
        playedAll_ = false;
        for (const Step& step : steps)
            if (!PlayStep(*end_, player_, step, played_))
                return false;
        playedAll_ = true;
        const double now =
            Judge(*end_, ReadModel(*end_->World, end_->Options), firstMonsters_, s_, evaluations_, grounds_);
        bool found = false;
        for (const Cast& cast : Trials(*end_)) {
            Game& trial = Trial(*end_);
            if (!TryCast(trial, cast))
                continue;
            ++evaluations_;
            const double value = Judge(trial, ReadModel(*trial.World, trial.Options), firstMonsters_, s_,
                                       evaluations_, grounds_) -
                                 now;
            if (!found || value > gain) {
                found = true;
                best = cast;
                gain = value;
            }
        }
        return found && gain > 0;
    }

    // The value of the board once the steps are done and the cast made last (after CastLast):
    // Evaluation's figure when that is the value, else the board judged as Value judges it.
    double ValueAfterCastLast(const Cast& cast, double evaluated)
    {
        if (s_.ReplyVariants <= 0 || !end_)
            return evaluated;
        Game& trial = Trial(*end_);
        TryCast(trial, cast);
        return Value(ReadModel(*trial.World, trial.Options));
    }

    // The game after the steps, when CastLast played these very steps on a copy of the game:
    // the actions that played them are added to actions, held tells whether every step was
    // taken, and the spell cast last is cast on it. Null when CastLast did not play them.
    Game* Played(const std::vector<Step>& steps, std::vector<Action>& actions, bool& held)
    {
        if (!end_ || replayed_ != steps)
            return nullptr;
        actions.insert(actions.end(), played_.begin(), played_.end());
        held = playedAll_;
        return end_.get();
    }

  private:
    // Whether the resources pay for any spell that can be cast at all.
    bool AnyAffordable(const int (&resources)[ResourceCount]) const
    {
        const Book1Type& spells = work_.World->Book.Spells;
        for (int row = 0; row < MaxBookEntries; ++row) {
            bool pays = spells.Spell[row].Target != SpellTarget::None;
            for (int r = 0; r < ResourceCount && pays; ++r)
                pays = spells.Cost[r][row] <= resources[r];
            if (pays)
                return true;
        }
        return false;
    }

    // The game of one trial, made the game from is; made only when a spell is tried, then used
    // again, as the game the steps are played on before a spell is cast last is.
    Game& Trial(const Game& from)
    {
        if (!trial_)
            trial_ = std::make_unique<Game>();
        CopyInto(*trial_, from);
        return *trial_;
    }

    // The casts tried, at most SpellTrials of them: the first target of every spell, then the
    // second of every spell, and so on, so that no spell is left out for the targets of another.
    std::vector<Cast> Trials(const Game& game) const
    {
        std::vector<Cast> all = CastsWorthTrying(game);
        if (s_.OpeningStrikesOnly && game.TurnNumber <= 1)
            std::erase_if(all, [&game](const Cast& cast) {
                const SpellTarget target = game.World->Book.Spells.Spell[cast.Row].Target;
                return target == SpellTarget::Own || target == SpellTarget::Allies ||
                       target == SpellTarget::Land || target == SpellTarget::Corpse;
            });
        std::vector<Cast> trials;
        std::vector<bool> taken(all.size(), false);
        while (static_cast<int>(trials.size()) < s_.SpellTrials) {
            int lastRow = -1;
            bool any = false;
            for (std::size_t i = 0; i < all.size() && static_cast<int>(trials.size()) < s_.SpellTrials; ++i) {
                if (taken[i] || all[i].Row == lastRow)
                    continue;
                taken[i] = true;
                any = true;
                lastRow = all[i].Row;
                trials.push_back(all[i]);
            }
            if (!any)
                break;
        }
        return trials;
    }

    const Game& work_;
    const PlannerSettings& s_;
    long long& evaluations_;
    Grounds& grounds_;
    int player_;
    int firstMonsters_; // the monsters of the side on turn when the turn began
    std::unique_ptr<Game> end_;
    std::unique_ptr<Game> trial_;
    // The steps CastLast played on end_, the actions that played them, and whether all were taken.
    std::vector<Step> replayed_;
    std::vector<Action> played_;
    bool playedAll_ = false;
};

} // namespace

PlannerSettings SettingsFor(Level level)
{
    PlannerSettings settings;
    switch (level) {
    case Level::Easy:
        // Pursues castles and kills but never asks what the other side can do next turn, buys the
        // dearest creature it can pay for, strikes without thinking of the way back, leaves the
        // doors of its castle open, and rates a wound nearly as high as a kill (so it casts for
        // damage and healing, and sees nothing in a spell that wards off the next turn's blows).
        // It never turns back to meet the monsters that march on its castle: a quick creature
        // sent straight at its castle meets only what stands in its way. Its line strikes
        // (archers, lancers, mages, dragons) take no care of its own monsters in the line.
        settings.ThreatMap = false;
        settings.OwnLineHarm = false;
        settings.DefendWeight = 0;
        settings.HitAndRun = false;
        settings.CounterBuy = false;
        settings.GuardDoors = false;
        settings.KillShare = 0.1;
        settings.EvaluationBudget = 20000;
        // Tries few spells, and plans the rest of the turn after only the two that do the most.
        settings.SpellTrials = 24;
        settings.SpellReplans = 2;
        // Blind to the worth of its own monsters, it sees a creature bought as resources lost,
        // so a spell that leaves a dear creature unbought looks like a saving. In the first turn,
        // the one with a full purse, the side that moves first has no monster of the other side
        // to aim at, and it spent its opening army on walls beside its castle as well as on
        // earthquakes: the second side won 57 games in 100 between two Easy players. So in its
        // first turn it casts only at the other side or a castle.
        settings.OpeningStrikesOnly = true;
        break;
    case Level::Normal:
        break;
    case Level::Hard:
        // Normal's turn, a cautious one and a bold one, each judged by the other side's reply.
        settings.ReplyVariants = 2;
        settings.EvaluationBudget = 250000;
        break;
    }
    return settings;
}

TurnPlan PlanTurnWith(const Game& game, const PlannerSettings& settings)
{
    TurnPlan plan;
    if (GameOver(game) || !ValidPlayer(game.CurrentPlayer()))
        return plan;
    Game work(game);
    Tidy(work, plan.Actions);
    const int player = work.CurrentPlayer();

    const Model start = ReadModel(*work.World, work.Options);
    Grounds grounds;
    TurnOption chosen;
    chosen.End = start;
    chosen.Steps = PlanSteps(work, settings, chosen.End, plan.Evaluations, grounds);
    SpellPlanner spells(work, settings, plan.Evaluations, grounds);
    chosen.Value = spells.Value(chosen.End);

    if (settings.ReplyVariants > 0) {
        // Hard: a few turns, each judged by what the other side can do to it in reply.
        // The other turns: cautious (slow, wary), bold (wary of little), rushing.
        const double advance[] = {0.5, 1.0, 2.0};
        const double danger[] = {1.5, 0.3, 0.5};
        for (int v = 0; v < settings.ReplyVariants && v < 3; ++v) {
            PlannerSettings variant = settings;
            variant.ReplyVariants = 0;
            variant.AdvanceWeight *= advance[v];
            variant.DangerWeight *= danger[v];
            TurnOption other;
            other.End = start;
            other.Steps = PlanSteps(work, variant, other.End, plan.Evaluations, grounds);
            other.Value = spells.Value(other.End);
            if (other.Value > chosen.Value)
                chosen = std::move(other);
        }
    }

    // A spell, cast first or last, must better the turn without it by the margin.
    const double withoutSpell = chosen.Value;
    double best = withoutSpell + settings.SpellMargin;
    Cast last;
    bool castsLast = false;
    double gain = 0;
    if (spells.CastLast(chosen.Steps, chosen.End.Resources[player], last, gain)) {
        const double value = spells.ValueAfterCastLast(last, withoutSpell + gain);
        castsLast = value > best;
        best = std::max(best, value);
    }
    for (TurnOption& option : spells.CastFirst())
        if (option.Value > best) {
            best = option.Value;
            chosen = std::move(option);
            castsLast = false;
        }

    // A turn without a spell first was already played on a copy of the game to try the spells
    // cast last: the same steps on the same game, so the same actions.
    Game* played =
        chosen.CastsFirst ? nullptr : spells.Played(chosen.Steps, plan.Actions, plan.PredictionHeld);
    if (played == nullptr) {
        played = &work;
        if (chosen.CastsFirst && !PlayCast(work, chosen.First, plan.Actions))
            plan.PredictionHeld = false;
        for (const Step& step : chosen.Steps)
            if (plan.PredictionHeld && !PlayStep(work, player, step, plan.Actions))
                plan.PredictionHeld = false;
    }
    if (plan.PredictionHeld)
        plan.PredictionHeld = Agrees(chosen.End, *played->World);
    if (plan.PredictionHeld && castsLast)
        PlayCast(*played, last, plan.Actions);

    plan.Actions.push_back(Action::EndTurn());
    return plan;
}

std::vector<Action> PlanTurn(const Game& game, Level level, PlanStats* stats)
{
    TurnPlan plan = PlanTurnWith(game, SettingsFor(level));
    if (stats != nullptr)
        stats->Evaluations = plan.Evaluations;
    return std::move(plan.Actions);
}
