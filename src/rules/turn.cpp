// The end of turn: income, thefts, refreshing, poison and the dead; resources.
#include "rules/events.h"
#include "rules/rules.h"

#include <algorithm>
#include <climits>

namespace
{

bool ValidResource(int index)
{
    return index >= 0 && index < ResourceCount;
}

// One unit more; a stock that a price below 0 carried to the largest int stays there.
void GainOne(int& stock)
{
    if (stock < INT_MAX)
        ++stock;
}

// Each call records exactly one unit, matching a single GainOne.
void RecordIncome(int player, int resource)
{
    if (Recording())
        Record({.What = Event::Kind::Income, .Player = player, .Amount = 1, .Resource = resource});
}

// MonsterCount is capped at MaxMonsters, so loops bounded by it never leave the array.
int LiveCount(const PlayerType& player)
{
    return player.MonsterCount < MaxMonsters ? player.MonsterCount : MaxMonsters;
}

} // namespace

// Passes the turn to the next player and runs upkeep in a fixed order: lasting spells count down,
// the new player receives income, their thieves steal, then both players' monsters are refreshed
// and the dead are removed. An invalid current player leaves the world untouched.
void EndTurn(WorldType& world)
{
    const int old = world.CurrentPlayer;
    if (!ValidPlayer(old))
        return;
    const int cur = (old + 1) % PlayerCount;
    world.CurrentPlayer = cur;
    // Clearing SpellCast lets the new player cast once.
    world.SpellCast = 0;
    EndLastingSpells(world);

    Income(world, cur);

    PlayerType& thieves = world.Players[cur];
    for (int j = 0; j < LiveCount(thieves); ++j) {
        const MonType& monster = thieves.Monsters[j];
        if (!HasAbility(monster, Ability::Steal))
            continue;
        if (monster.X < 0 || monster.X >= BoardWidth || monster.Y < 0 || monster.Y >= BoardHeight)
            continue;
        // A thief steals only while it stands on a cell whose terrain equals old + 2, the previous
        // player's value.
        if (world.Map[monster.Y][monster.X] != old + 2)
            continue;
        // Each thief takes at most one unit, and takes nothing if the victim holds no resource at
        // 1 or more.
        const int r = StealResource(world, old);
        if (r >= 0) {
            GainOne(thieves.Resources[r]);
            if (Recording())
                Record({.What = Event::Kind::Theft,
                        .Player = cur,
                        .Monster = j,
                        .Other = old,
                        .X = monster.X,
                        .Y = monster.Y,
                        .Amount = 1,
                        .Resource = r,
                        .Name = monster.Name});
        }
    }

    RefreshMonsters(world, cur);
    // The old player is refreshed too, so poison hits both sides at every change of turn.
    // RemoveDead then clears whoever the poison killed, because RefreshMonsters ignores
    // ChangeLife's result.
    RefreshMonsters(world, old);
    RemoveDead(world);
}

// Gives one random resource, plus one more random resource for each monster with Extract. The
// picks are independent, so the same resource can rise several times.
void Income(WorldType& world, int player)
{
    if (!ValidPlayer(player))
        return;
    PlayerType& owner = world.Players[player];
    const int first = RandomBelow(ResourceCount);
    GainOne(owner.Resources[first]);
    RecordIncome(player, first);
    for (int j = 0; j < LiveCount(owner); ++j) {
        if (HasAbility(owner.Monsters[j], Ability::Extract)) {
            const int r = RandomBelow(ResourceCount);
            GainOne(owner.Resources[r]);
            RecordIncome(player, r);
        }
    }
}

// Takes one unit of a random resource the victim holds and returns its index, or -1 if the victim
// holds none. The random retry loop ends because at least one held resource has been confirmed.
int StealResource(WorldType& world, int victim)
{
    if (!ValidPlayer(victim))
        return -1;
    bool any = false;
    for (int r = 0; r < ResourceCount; ++r)
        any = any || HasResource(world, victim, 1, r);
    if (!any)
        return -1;
    int r = RandomBelow(ResourceCount);
    while (!HasResource(world, victim, 1, r))
        r = RandomBelow(ResourceCount);
    PayResource(world, victim, 1, r);
    return r;
}

// Restores moves to speed and turns Attack back on, then deals 1 poison damage. A monster can fall
// to 0 life or less here without being removed.
void RefreshMonsters(WorldType& world, int player)
{
    if (!ValidPlayer(player))
        return;
    PlayerType& owner = world.Players[player];
    for (int j = 0; j < LiveCount(owner); ++j) {
        MonType& monster = owner.Monsters[j];
        monster.MovesLeft = monster.Speed;
        SetAbility(monster, Ability::Attack);
        if (HasAbility(monster, Ability::Poison)) {
            const int before = monster.Life;
            ChangeLife(monster, -1);
            if (Recording())
                Record({.What = Event::Kind::Poisoned,
                        .Player = player,
                        .Monster = j,
                        .X = monster.X,
                        .Y = monster.Y,
                        .Before = before,
                        .After = monster.Life,
                        .Name = monster.Name});
        }
    }
}

void RemoveDead(WorldType& world)
{
    for (int p = 0; p < PlayerCount; ++p) {
        PlayerType& owner = world.Players[p];
        int j = 0;
        // j advances only past living monsters, because KillMonster moves the next monster into
        // slot j.
        while (j < LiveCount(owner)) {
            if (owner.Monsters[j].Life <= 0)
                KillMonster(world, p, j); // the next monster now sits at j
            else
                ++j;
        }
    }
}

// Returns the index of the resource gained, or -1 for an invalid player.
int AddRandomResource(WorldType& world, int player)
{
    if (!ValidPlayer(player))
        return -1;
    const int r = RandomBelow(ResourceCount);
    GainOne(world.Players[player].Resources[r]);
    return r;
}

bool HasResource(const WorldType& world, int player, int amount, int index)
{
    // An invalid player or resource index counts as not holding the amount.
    if (!ValidPlayer(player) || !ValidResource(index))
        return false;
    return world.Players[player].Resources[index] >= amount;
}

void PayResource(WorldType& world, int player, int amount, int index)
{
    if (!ValidPlayer(player) || !ValidResource(index))
        return;
    // A table may set a price below 0, which gives: the stock stops at the ends of an int.
    int& stock = world.Players[player].Resources[index];
    // Subtracting in 64 bits and then clamping keeps the stock inside an int, even for extreme
    // prices.
    stock = static_cast<int>(std::clamp<long long>(static_cast<long long>(stock) - amount, INT_MIN, INT_MAX));
}
