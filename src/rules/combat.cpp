// The attack zone, strikes on monsters and castles, deaths and corpses.
#include "rules/events.h"
#include "rules/rules.h"

#include <algorithm>
#include <climits>

namespace
{

// A slot counts only when the player is valid and the index is below both the player's
// MonsterCount and the array's capacity, so a count that exceeds MaxMonsters never leads to an
// index outside the array.
bool ValidMonster(const WorldType& world, int player, int monster)
{
    return ValidPlayer(player) && monster >= 0 && monster < world.Players[player].MonsterCount &&
           monster < MaxMonsters;
}

// Life and damage are kept inside int even when Power has grown absurdly.
int Clamp(long long value)
{
    // For example, 2,000,000,000 plus 2,000,000,000 is computed in 64 bits and becomes INT_MAX
    // instead of wrapping to a negative value.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Adds in 64 bits, clamps to int, caps at maxLife and reports death as life at or below 0. With
// life 3 and max 10, adding 9 gives 10 and false; adding -5 gives -2 and true.
bool ChangeValue(int& life, int maxLife, int amount)
{
    life = Clamp(static_cast<long long>(life) + amount);
    if (life > maxLife)
        life = maxLife;
    return life <= 0;
}

// A monster's life changed by a blow (or by the blood it drank).
void RecordHit(int player, int slot, const MonType& monster, int before)
{
    // Called after the change, so After is the monster's current life and Before is the value the
    // caller saved.
    Record({.What = Event::Kind::Hit,
            .Player = player,
            .Monster = slot,
            .X = monster.X,
            .Y = monster.Y,
            .Before = before,
            .After = monster.Life,
            .Name = monster.Name});
}

// Re-checked each time it is used, because a kill can shift slots or clear the selection between
// two strikes of one press.
bool SelectedAttacker(const WorldType& world)
{
    const ::Selection& sel = world.Selection;
    return sel.Kind == SelectMonster && ValidMonster(world, sel.Player, sel.Monster);
}

} // namespace

void ClearAttackZone(WorldType& world)
{
    for (auto& row : world.AttackZone)
        for (int& cell : row)
            cell = 0;
    world.AttackZoneValid = 0;
}

void BuildAttackZone(WorldType& world)
{
    // Clearing first means that an empty or stale selection leaves the zone all 0 with
    // AttackZoneValid 0.
    ClearAttackZone(world);
    if (!SelectedAttacker(world))
        return;
    const ::Selection& sel = world.Selection;
    const MonType& monster = world.Players[sel.Player].Monsters[sel.Monster];

    // A selected monster without Attack still gets a valid zone, but every cell of it is 0.
    if (HasAbility(monster, Ability::Attack)) {
        // With LineRange 3 and Range 1 the reach is 3 cells in each direction; with LineRange 1 it
        // is Range.
        const int reach = monster.LineRange > 1 ? monster.LineRange : monster.Range;
        static constexpr int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}}; // left, right, up, down
        for (const auto& step : steps) {
            int x = monster.X;
            int y = monster.Y;
            // The walk stops at the board edge or at a terrain-0 cell that is not a castle.
            // Monsters do not stop it, so cells beyond a creature are marked too. The attacker's
            // own player's monsters are marked as well.
            for (int made = 0; made < reach; ++made) {
                x += step[0];
                y += step[1];
                if (!OnBoard(x, y))
                    break;
                const bool castle = CastleAt(world, x, y) != 0;
                if (world.Map[y][x] == 0 && !castle)
                    break;
                if (MonsterAt(world, x, y))
                    world.AttackZone[y][x] = 1;
                // A castle cell is marked 2 even when a monster stands on it.
                if (castle)
                    world.AttackZone[y][x] = 2;
            }
        }
    }

    // For a monster of the player not on turn, 1 becomes 3 and 2 becomes 4. A press tests only 1
    // and 2, so those marks let no strike happen.
    if (sel.Player != world.CurrentPlayer) {
        for (auto& row : world.AttackZone)
            for (int& cell : row)
                if (cell != 0)
                    cell += 2;
    }
    // Set even when the monster cannot attack, because the empty zone is still a computed one.
    world.AttackZoneValid = 1;
}

// Strikes at most one monster on the cell: the first found, player 0 before player 1 and lower
// slots first. Then it strikes a castle on the same cell on its own, so one call can hit both.
void AttackCell(WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return;
    bool struck = false;
    for (int p = 0; p < PlayerCount && !struck; ++p) {
        const PlayerType& player = world.Players[p];
        for (int j = 0; j < player.MonsterCount && j < MaxMonsters; ++j) {
            if (player.Monsters[j].X != x || player.Monsters[j].Y != y)
                continue;
            // The attacker is read from the selection now: an earlier kill may have
            // moved it down a slot.
            if (SelectedAttacker(world))
                StrikeMonster(world, world.Selection.Player, world.Selection.Monster, p, j);
            // Set even with no valid attacker, so the scan still ends at the first monster on the
            // cell.
            struck = true;
            break;
        }
    }
    const int castle = CastleAt(world, x, y);
    if (castle != 0 && SelectedAttacker(world)) {
        // CastleAt gives the owner's index plus 1, and 0 means no castle. Life is read before the
        // strike so the event can show the change.
        const int before = world.Players[castle - 1].Life;
        StrikeCastle(world, world.Selection.Player, world.Selection.Monster, castle - 1);
        if (Recording())
            Record({.What = Event::Kind::CastleHit,
                    .Player = castle - 1,
                    .X = x,
                    .Y = y,
                    .Before = before,
                    .After = world.Players[castle - 1].Life});
    }
}

// Strikes each cell from the target up to, but not including, the attacker's cell in a straight
// row or column. A diagonal target or the attacker's own cell does nothing. For an attacker at 2,5
// and a target at 2,2, cells y=2,3,4 are struck farthest first. For a target at 2,8, cells y=6,7,8
// are struck nearest first.
void LineAttack(WorldType& world, int x, int y)
{
    if (!OnBoard(x, y) || !SelectedAttacker(world))
        return;
    const MonType& attacker = world.Players[world.Selection.Player].Monsters[world.Selection.Monster];
    // The coordinates are copied because a kill further down the line can shift slots and leave
    // the attacker reference naming another monster.
    const int ax = attacker.X;
    const int ay = attacker.Y;
    if (x == ax && y != ay) {
        const int from = y < ay ? y : ay + 1;
        const int to = y < ay ? ay - 1 : y;
        for (int k = from; k <= to; ++k)
            AttackCell(world, x, k);
    } else if (y == ay && x != ax) {
        const int from = x < ax ? x : ax + 1;
        const int to = x < ax ? ax - 1 : x;
        for (int k = from; k <= to; ++k)
            AttackCell(world, k, y);
    }
}

// Damage starts at Power. It doubles for SunAttack against BeDead, and Shield, Stone and Halve
// each halve it, rounding up. PhysicalProtection or Ward makes it 0. For example, Power 7 against
// Shield and Stone gives 7 to 4 to 2. Power 7 with SunAttack against a BeDead with Shield gives 14
// to 7.
void StrikeMonster(WorldType& world, int attackerPlayer, int attacker, int defenderPlayer, int defender)
{
    if (!ValidMonster(world, attackerPlayer, attacker) || !ValidMonster(world, defenderPlayer, defender))
        return;
    MonType& a = world.Players[attackerPlayer].Monsters[attacker];
    MonType& d = world.Players[defenderPlayer].Monsters[defender];

    long long damage = a.Power;
    if (HasAbility(d, Ability::BeDead) && HasAbility(a, Ability::SunAttack))
        damage *= 2;
    if (HasAbility(d, Ability::Shield))
        damage = (damage + 1) / 2;
    if (HasAbility(d, Ability::Stone))
        damage = (damage + 1) / 2;
    if (HasLasting(d, SpellEffect::Halve))
        damage = (damage + 1) / 2;
    if (HasAbility(d, Ability::PhysicalProtection) || HasLasting(d, SpellEffect::Ward))
        damage = 0;
    const int dealt = Clamp(damage);
    // Poison is given even when the blow deals 0.
    if (HasAbility(a, Ability::Poisoner))
        SetAbility(d, Ability::Poison);
    // The attacker heals by the damage dealt, capped at its MaxLife. The heal is recorded only
    // when life actually changed.
    if (HasAbility(a, Ability::DrinkBlood)) {
        const int before = a.Life;
        ChangeLife(a, dealt);
        if (Recording() && a.Life != before)
            RecordHit(attackerPlayer, attacker, a, before);
    }
    const int before = d.Life;
    // Negated in 64 bits, so a dealt value of INT_MIN still clamps into int.
    const bool killed = ChangeLife(d, Clamp(-static_cast<long long>(dealt)));
    // Recorded even when the damage was 0, so Before can equal After.
    if (Recording())
        RecordHit(defenderPlayer, defender, d, before);
    if (killed) {
        // Power is taken before KillMonster, because removal overwrites the defender's slot. After
        // that call, a and d may name other monsters of the same player.
        if (HasAbility(a, Ability::TakeForse))
            a.Power = Clamp(static_cast<long long>(a.Power) + d.Power);
        KillMonster(world, defenderPlayer, defender);
    }
}

void StrikeCastle(WorldType& world, int attackerPlayer, int attacker, int castleOwner)
{
    if (!ValidMonster(world, attackerPlayer, attacker) || !ValidPlayer(castleOwner))
        return;
    const MonType& a = world.Players[attackerPlayer].Monsters[attacker];
    // Castle damage ignores the defender's protections: Power plus 5 with AttackOnBuild, so Power
    // 3 takes 8 life.
    const long long damage =
        static_cast<long long>(a.Power) + (HasAbility(a, Ability::AttackOnBuild) ? 5 : 0);
    ChangeCastleLife(world, castleOwner, Clamp(-damage));
}

bool ChangeLife(MonType& monster, int amount)
{
    return ChangeValue(monster.Life, monster.MaxLife, amount);
}

bool ChangeCastleLife(WorldType& world, int player, int amount)
{
    // An invalid owner changes nothing and reports no fall.
    if (!ValidPlayer(player))
        return false;
    PlayerType& owner = world.Players[player];
    return ChangeValue(owner.Life, owner.MaxLife, amount);
}

void KillMonster(WorldType& world, int player, int monster)
{
    if (!ValidMonster(world, player, monster))
        return;
    const MonType& dead = world.Players[player].Monsters[monster];
    // The event and the corpse read the dead slot, so both come before RemoveMonster, which
    // overwrites it.
    if (Recording())
        Record({.What = Event::Kind::Died,
                .Player = player,
                .Monster = monster,
                .X = dead.X,
                .Y = dead.Y,
                .Corpse = true,
                .Name = dead.Name});
    AddCorpse(world, dead.X, dead.Y, dead.Name);
    RemoveMonster(world, player, monster);
}

void AddCorpse(WorldType& world, int x, int y, const std::string& name)
{
    CorpseType corpse;
    corpse.X = x;
    corpse.Y = y;
    corpse.Reserved1 = 0;
    corpse.Name = name;
    corpse.Reserved2 = 25;
    corpse.Reserved3 = 0;

    // Clamping keeps a negative or overlarge CorpseCount from indexing outside the list.
    const int count = std::clamp(world.CorpseCount, 0, MaxCorpses);
    if (count < MaxCorpses) {
        world.Corpses[count] = std::move(corpse);
        world.CorpseCount = count + 1;
        return;
    }

    // The list is full: the oldest corpse makes room and every other moves down one.
    std::move(world.Corpses + 1, world.Corpses + MaxCorpses, world.Corpses);
    world.Corpses[MaxCorpses - 1] = std::move(corpse);
    world.CorpseCount = MaxCorpses;

    // The selection keeps naming the same corpses; the oldest one is gone.
    ::Selection& sel = world.Selection;
    // CorpseIds are indices into Corpses, which all moved down one. Index 0 was the dropped
    // corpse, so ids {0,3,7} become {2,6} with CorpsesHere 2. The cursor is then pulled back to
    // the last kept entry.
    const int listed = std::clamp(sel.CorpsesHere, 0, MaxCorpsesHere);
    int kept = 0;
    for (int i = 0; i < listed; ++i) {
        if (sel.CorpseIds[i] > 0)
            sel.CorpseIds[kept++] = sel.CorpseIds[i] - 1;
    }
    for (int i = kept; i < MaxCorpsesHere; ++i)
        sel.CorpseIds[i] = 0;
    sel.CorpsesHere = kept;
    if (sel.CorpseCursor >= kept)
        sel.CorpseCursor = kept > 0 ? kept - 1 : 0;
    if (sel.CorpseCursor < 0)
        sel.CorpseCursor = 0;
    // With no listed corpse left, a corpse selection falls back to a place selection.
    if (kept == 0 && sel.Kind == SelectCorpse)
        sel.Kind = SelectPlace;
}

void RemoveMonster(WorldType& world, int player, int monster)
{
    if (!ValidMonster(world, player, monster))
        return;
    PlayerType& owner = world.Players[player];
    // ValidMonster guarantees count is at least 1, so count - 1 is a real slot. With count 4,
    // removing slot 1 moves slots 2 and 3 to 1 and 2 and blanks slot 3.
    const int count = std::min(owner.MonsterCount, MaxMonsters);
    std::move(owner.Monsters + monster + 1, owner.Monsters + count, owner.Monsters + monster);
    owner.Monsters[count - 1] = MonType{};
    owner.MonsterCount = count - 1;

    ::Selection& sel = world.Selection;
    // A selection of the other player, or of an earlier slot, is left as it is.
    if (sel.Player != player)
        return;
    if (sel.Monster > monster) {
        --sel.Monster;
    } else if (sel.Monster == monster) {
        sel.Player = NoPlayer;
        sel.Monster = 0;
        if (sel.Kind == SelectMonster)
            sel.Kind = SelectPlace;
    }
}
