/*
 * Holds the board model's rules: reading a world into a Model, finding move reach and attack
 * zones, and the moves, strikes, purchases and turn ends the planner tries. Each change to a unit
 * goes through Save first, so Undo can restore the units, the Occupant grid and castle life from
 * the snapshot Begin took. Begin must therefore come before each trial. Occupant names each cell's
 * monster as side * ModelSlots + slot. Kill, MoveUnit, AddUnit and Undo keep it in step with unit
 * positions.
 */
#include "ai/board_model.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace
{

// Works in 64 bits and narrows back, so sums of power, life or damage saturate instead of
// wrapping; for example, INT_MAX + 5 stays INT_MAX.
int Clamp(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Life changes as ChangeLife makes them: never above the maximum; true when it falls to 0.
bool ChangeValue(int& life, int maxLife, long long amount)
{
    life = Clamp(static_cast<long long>(life) + amount);
    // Only healing is capped. Damage has no floor: life 3 with amount -5 gives -2 and returns
    // true.
    if (life > maxLife)
        life = maxLife;
    return life <= 0;
}

// Keeps only the first save of a unit, so Before stays its state at Begin. When all slots are
// taken, Full is set and the unit goes unrecorded, so that trial cannot be fully taken back.
void Save(const Model& model, Journal& journal, int side, int slot)
{
    for (int i = 0; i < journal.Size; ++i)
        if (journal.Items[i].Side == side && journal.Items[i].Slot == slot)
            return;
    if (journal.Size == static_cast<int>(std::size(journal.Items))) {
        journal.Full = true;
        return;
    }
    journal.Items[journal.Size++] = {side, slot, model.Units[side][slot]};
}

void Kill(Model& model, int side, int slot)
{
    Unit& dead = model.Units[side][slot];
    dead.Alive = false;
    // Clears the cell only while it still names this unit, so a monster that has since taken the
    // cell keeps it.
    if (OnTheBoard(dead.X, dead.Y) && model.Occupant[dead.Y][dead.X] == side * ModelSlots + slot)
        model.Occupant[dead.Y][dead.X] = -1;
}

// Both units are saved because the attacker may gain life or power too.
void StrikeUnit(Model& model, Journal& journal, int as, int ai, int ds, int di)
{
    Save(model, journal, as, ai);
    Save(model, journal, ds, di);
    Unit& a = model.Units[as][ai];
    Unit& d = model.Units[ds][di];
    long long damage = a.Power;
    if (d.Has(Ability::BeDead) && a.Has(Ability::SunAttack))
        damage *= 2;
    // Each halving rounds up: Power 7 against Shield and Stone gives (7+1)/2 = 4, then (4+1)/2 =
    // 2.
    if (d.Has(Ability::Shield))
        damage = (damage + 1) / 2;
    if (d.Has(Ability::Stone))
        damage = (damage + 1) / 2;
    if (d.Halved > 0)
        damage = (damage + 1) / 2;
    // A ward or protection zeroes whatever the halvings left, but poison below still lands on a
    // zero-damage blow.
    if (d.Has(Ability::PhysicalProtection) || d.Warded > 0)
        damage = 0;
    const int dealt = Clamp(damage);
    if (a.Has(Ability::Poisoner))
        d.Set(Ability::Poison, true);
    // Heals by the damage dealt, not by the life the defender actually lost, and never above
    // MaxLife.
    if (a.Has(Ability::DrinkBlood))
        ChangeValue(a.Life, a.MaxLife, dealt);
    if (ChangeValue(d.Life, d.MaxLife, -static_cast<long long>(dealt))) {
        // Power is taken only from a victim killed by this blow.
        if (a.Has(Ability::TakeForse))
            a.Power = Clamp(static_cast<long long>(a.Power) + d.Power);
        Kill(model, ds, di);
    }
}

void AttackCell(Model& model, Journal& journal, int side, int slot, int x, int y)
{
    if (!OnTheBoard(x, y))
        return;
    const int occupant = model.Occupant[y][x];
    if (occupant >= 0)
        StrikeUnit(model, journal, side, slot, occupant / ModelSlots, occupant % ModelSlots);
    // Castle damage ignores the defender's abilities. It is not journaled per unit; Undo restores
    // it from Begin's snapshot.
    const int castle = CastleOwnerAt(x, y);
    if (castle != 0) {
        const Unit& a = model.Units[side][slot];
        const long long damage = static_cast<long long>(a.Power) + (a.Has(Ability::AttackOnBuild) ? 5 : 0);
        ChangeValue(model.CastleLife[castle - 1], model.CastleMax[castle - 1], -damage);
    }
}

// Strikes every cell between the attacker and the target in ascending coordinate order, own
// monsters included. An attacker at y=5 with a target at y=2 strikes 2, 3, 4. A diagonal target or
// its own cell strikes nothing.
void LineAttack(Model& model, Journal& journal, int side, int slot, int x, int y)
{
    const int ax = model.Units[side][slot].X;
    const int ay = model.Units[side][slot].Y;
    if (x == ax && y != ay) {
        const int from = y < ay ? y : ay + 1;
        const int to = y < ay ? ay - 1 : y;
        for (int k = from; k <= to; ++k)
            AttackCell(model, journal, side, slot, x, k);
    } else if (y == ay && x != ax) {
        const int from = x < ax ? x : ax + 1;
        const int to = x < ax ? ax - 1 : x;
        for (int k = from; k <= to; ++k)
            AttackCell(model, journal, side, slot, k, y);
    }
}

bool Passable(const Model& model, int x, int y, bool flies)
{
    if (!OnTheBoard(x, y) || model.Map[y][x] == VoidTerrain || CastleOwnerAt(x, y) != 0)
        return false;
    // Fliers pass over occupied cells, so the steps may reach occupied cells. FreeCell decides
    // where a move may end.
    return flies || model.Occupant[y][x] < 0;
}

} // namespace

int Model::AliveCount(int side) const
{
    int n = 0;
    // Dead units keep their slots below Count, so this counts the Alive flags rather than using
    // Count.
    for (int i = 0; i < Count[side]; ++i)
        n += Units[side][i].Alive ? 1 : 0;
    return n;
}

namespace
{

// A live unit of the monster's kind with the life and steps given, standing on (x, y).
Unit UnitOf(const MonType& m, int life, int moves, int x, int y)
{
    Unit u;
    u.Power = m.Power;
    u.Life = life;
    u.MaxLife = m.MaxLife;
    u.Speed = m.Speed;
    u.Moves = moves;
    u.Range = m.Range;
    u.LineRange = m.LineRange;
    u.X = x;
    u.Y = y;
    // Copies the ability bytes whole, so the Attack flag is as the monster has it.
    std::copy(std::begin(m.Abilities), std::end(m.Abilities), u.Abilities);
    u.Alive = true;
    return u;
}

// What the monster's lasting spells do to the unit.
void ReadLasting(const MonType& m, Unit& u)
{
    for (int i = 0; i < std::clamp(m.LastingCount, 0, MaxLastingSpells); ++i) {
        const LastingSpell& lasting = m.Lasting[i];
        // Turns are clamped so they fit a signed char. When several spells halve or ward, the
        // longest one wins.
        const auto turns = static_cast<signed char>(std::clamp(lasting.TurnsLeft, 0, 100));
        // What falls away at the end of this turn, or of the next one; a spell that lasts longer
        // is not foreseen so far.
        auto lend = [&](int& lent, int& lapse, int& lapseNext) {
            lent = Clamp(static_cast<long long>(lent) + lasting.Applied);
            // With Applied 3 and TurnsLeft 2, the 3 goes to PowerLapseNext. The first EndModelTurn
            // moves it to PowerLapse, and the second takes it off Power.
            if (lasting.TurnsLeft <= 1)
                lapse = Clamp(static_cast<long long>(lapse) + lasting.Applied);
            else if (lasting.TurnsLeft == 2)
                lapseNext = Clamp(static_cast<long long>(lapseNext) + lasting.Applied);
        };
        switch (lasting.Effect) {
        case SpellEffect::Halve:
            u.Halved = std::max(u.Halved, turns);
            break;
        case SpellEffect::Ward:
            u.Warded = std::max(u.Warded, turns);
            break;
        case SpellEffect::Power:
            lend(u.PowerLent, u.PowerLapse, u.PowerLapseNext);
            break;
        case SpellEffect::Speed:
            lend(u.SpeedLent, u.SpeedLapse, u.SpeedLapseNext);
            break;
        default:
            break;
        }
    }
}

} // namespace

Model ReadModel(const WorldType& world, PlayOptions options)
{
    Model model;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            model.Map[y][x] = world.Map[y][x];
            model.Occupant[y][x] = -1;
        }
    model.Side = world.CurrentPlayer;
    model.Options = options;
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& player = world.Players[p];
        model.CastleLife[p] = player.Life;
        model.CastleMax[p] = player.MaxLife;
        for (int r = 0; r < ResourceCount; ++r)
            model.Resources[p][r] = player.Resources[r];
        // Monsters past MaxMonsters are ignored, and a negative count gives none.
        const int count = std::clamp(player.MonsterCount, 0, MaxMonsters);
        model.Count[p] = count;
        for (int j = 0; j < count; ++j) {
            const MonType& m = player.Monsters[j];
            model.Units[p][j] = UnitOf(m, m.Life, m.MovesLeft, m.X, m.Y);
            ReadLasting(m, model.Units[p][j]);
            // Two monsters never share a cell; the first one found is the one the rules strike.
            if (OnTheBoard(m.X, m.Y) && model.Occupant[m.Y][m.X] < 0)
                model.Occupant[m.Y][m.X] = static_cast<short>(p * ModelSlots + j);
        }
    }
    return model;
}

bool FreeCell(const Model& model, int x, int y)
{
    return OnTheBoard(x, y) && model.Map[y][x] != VoidTerrain && model.Occupant[y][x] < 0 &&
           CastleOwnerAt(x, y) == 0;
}

void MoveSteps(const Model& model, const Unit& unit, int moves, short (&steps)[BoardHeight][BoardWidth])
{
    short reached[BoardHeight * BoardWidth];
    MoveSteps(model, unit, moves, steps, reached);
}

int MoveSteps(const Model& model, const Unit& unit, int moves, short (&steps)[BoardHeight][BoardWidth],
              short (&queue)[BoardHeight * BoardWidth])
{
    for (auto& row : steps)
        for (short& cell : row)
            cell = -1;
    // A unit off the board reaches nothing, and every cell stays -1.
    if (!OnTheBoard(unit.X, unit.Y))
        return 0;
    const bool flies = unit.Has(Ability::Fly);
    int head = 0;
    int tail = 0;
    steps[unit.Y][unit.X] = 0;
    queue[tail++] = static_cast<short>(unit.Y * BoardWidth + unit.X);
    static constexpr int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    while (head < tail) {
        const int cell = queue[head++];
        const int x = cell % BoardWidth;
        const int y = cell / BoardWidth;
        const int next = steps[y][x] + 1;
        // A cell at exactly moves steps is recorded but not expanded. With moves 0 or less, only
        // the unit's own cell is reached.
        if (next > moves)
            continue;
        for (const auto& step : around) {
            const int nx = x + step[0];
            const int ny = y + step[1];
            if (!OnTheBoard(nx, ny) || steps[ny][nx] >= 0 || !Passable(model, nx, ny, flies))
                continue;
            steps[ny][nx] = static_cast<short>(next);
            queue[tail++] = static_cast<short>(ny * BoardWidth + nx);
        }
    }
    // Every cell reached went through the queue once.
    std::sort(queue, queue + tail);
    return tail;
}

int ZoneAt(const Model& model, const Unit& unit, int x, int y)
{
    if (!unit.Has(Ability::Attack) || !OnTheBoard(x, y))
        return 0;
    const int dx = x - unit.X;
    const int dy = y - unit.Y;
    // Rejects diagonals and the unit's own cell, where dx and dy are both zero.
    if ((dx != 0) == (dy != 0))
        return 0;
    const int distance = dx != 0 ? (dx > 0 ? dx : -dx) : (dy > 0 ? dy : -dy);
    if (distance > unit.Reach())
        return 0;
    const int sx = dx > 0 ? 1 : dx < 0 ? -1 : 0;
    const int sy = dy > 0 ? 1 : dy < 0 ? -1 : 0;
    for (int k = 1; k <= distance; ++k) {
        const int cx = unit.X + sx * k;
        const int cy = unit.Y + sy * k;
        // A void cell on the path, the target included, blocks the strike unless it is a castle
        // cell.
        if (model.Map[cy][cx] == VoidTerrain && CastleOwnerAt(cx, cy) == 0)
            return 0;
    }
    // Either castle counts here. AttackMonster is returned for any monster, the unit's own side
    // too.
    if (CastleOwnerAt(x, y) != 0)
        return AttackCastle;
    return model.Occupant[y][x] >= 0 ? AttackMonster : 0;
}

void Begin(const Model& model, Journal& journal)
{
    journal.Size = 0;
    journal.Full = false;
    for (int p = 0; p < PlayerCount; ++p)
        journal.CastleLife[p] = model.CastleLife[p];
}

void Undo(Model& model, Journal& journal)
{
    // Clears the current cells before restoring, or a moved unit's new cell would keep naming it.
    for (int i = 0; i < journal.Size; ++i) {
        const Unit& now = model.Units[journal.Items[i].Side][journal.Items[i].Slot];
        if (now.Alive && OnTheBoard(now.X, now.Y))
            model.Occupant[now.Y][now.X] = -1;
    }
    for (int i = journal.Size - 1; i >= 0; --i) {
        const Journal::Saved& saved = journal.Items[i];
        model.Units[saved.Side][saved.Slot] = saved.Before;
    }
    // Marks the saved cells only after every unit is restored, so a cell freed by one unit and
    // taken by another ends with the right owner.
    for (int i = 0; i < journal.Size; ++i) {
        const Journal::Saved& saved = journal.Items[i];
        if (saved.Before.Alive && OnTheBoard(saved.Before.X, saved.Before.Y))
            model.Occupant[saved.Before.Y][saved.Before.X] =
                static_cast<short>(saved.Side * ModelSlots + saved.Slot);
    }
    // Count and Resources are not journaled, so changes made by AddUnit stay.
    for (int p = 0; p < PlayerCount; ++p)
        model.CastleLife[p] = journal.CastleLife[p];
    journal.Size = 0;
}

void MoveUnit(Model& model, Journal& journal, int side, int slot, int x, int y, int steps)
{
    // Does not check the target cell; callers pass a cell FreeCell accepts, with its step count
    // from MoveSteps.
    Save(model, journal, side, slot);
    Unit& u = model.Units[side][slot];
    if (OnTheBoard(u.X, u.Y) && model.Occupant[u.Y][u.X] == side * ModelSlots + slot)
        model.Occupant[u.Y][u.X] = -1;
    u.X = x;
    u.Y = y;
    model.Occupant[y][x] = static_cast<short>(side * ModelSlots + slot);
    if (!model.Options.NonStop)
        u.Moves -= steps;
}

bool PressStrike(Model& model, Journal& journal, int side, int slot, int x, int y)
{
    const Unit& u = model.Units[side][slot];
    const int zone = ZoneAt(model, u, x, y);
    if (zone == 0)
        return false;
    const bool ground = model.Map[y][x] != VoidTerrain;
    const bool line = u.LineRange >= 2;
    // Saved before the Attack flag is cleared, so Undo gives the strike back.
    Save(model, journal, side, slot);
    if (ground) {
        if (line)
            LineAttack(model, journal, side, slot, x, y);
        else
            AttackCell(model, journal, side, slot, x, y);
    }
    if (zone == AttackCastle)
        AttackCell(model, journal, side, slot, x, y);
    if (!model.Options.NonStopAttack)
        model.Units[side][slot].Set(Ability::Attack, false);
    return true;
}

int AddUnit(Model& model, const MonType& entry, int x, int y)
{
    const int side = model.Side;
    // Takes the next slot without a bound check; Buy limits purchases to the room left.
    const int slot = model.Count[side]++;
    Unit& u = model.Units[side][slot];
    u = UnitOf(entry, entry.MaxLife, entry.Speed, x, y);
    // A new monster may strike on the turn it is placed.
    u.Set(Ability::Attack, true);
    model.Occupant[y][x] = static_cast<short>(side * ModelSlots + slot);
    return slot;
}

void EndModelTurn(Model& model)
{
    const int old = model.Side;
    model.Side = 1 - old;
    // Refreshes both sides: the side now on turn first, then the side that just played.
    for (const int side : {model.Side, old}) {
        for (int i = 0; i < model.Count[side]; ++i) {
            Unit& u = model.Units[side][i];
            if (!u.Alive)
                continue;
            // This turn's lasting spells end.
            u.Power = u.NextPower();
            u.Speed = u.NextSpeed();
            u.PowerLent -= u.PowerLapse;
            u.SpeedLent -= u.SpeedLapse;
            u.PowerLapse = std::exchange(u.PowerLapseNext, 0);
            u.SpeedLapse = std::exchange(u.SpeedLapseNext, 0);
            u.Halved = static_cast<signed char>(std::max(u.Halved - 1, 0));
            u.Warded = static_cast<signed char>(std::max(u.Warded - 1, 0));
            u.Moves = u.Speed;
            u.Set(Ability::Attack, true);
            // Poison bites after the refresh, at 1 life per turn end.
            if (u.Has(Ability::Poison))
                ChangeValue(u.Life, u.MaxLife, -1);
        }
    }
    // Deaths are handled in a separate pass, so each dead unit's cell is freed only after every
    // life change has been made.
    for (int side = 0; side < PlayerCount; ++side)
        for (int i = 0; i < model.Count[side]; ++i)
            if (model.Units[side][i].Alive && model.Units[side][i].Life <= 0)
                Kill(model, side, i);
}
