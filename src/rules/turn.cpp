// The end of turn: income, thefts, refreshing, poison and the dead; resources.
#include "rules/rules.h"

namespace
{

bool ValidResource(int index)
{
    return index >= 0 && index < ResourceCount;
}

int LiveCount(const PlayerType& player)
{
    return player.MonsterCount < MaxMonsters ? player.MonsterCount : MaxMonsters;
}

} // namespace

void EndTurn(WorldType& world)
{
    const int old = world.CurrentPlayer;
    if (!ValidPlayer(old))
        return;
    const int cur = (old + 1) % PlayerCount;
    world.CurrentPlayer = cur;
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
        if (world.Map[monster.Y][monster.X] != old + 2)
            continue;
        const int r = StealResource(world, old);
        if (r >= 0)
            ++thieves.Resources[r];
    }

    RefreshMonsters(world, cur);
    RefreshMonsters(world, old);
    RemoveDead(world);
}

void Income(WorldType& world, int player)
{
    if (!ValidPlayer(player))
        return;
    PlayerType& owner = world.Players[player];
    ++owner.Resources[RandomBelow(ResourceCount)];
    for (int j = 0; j < LiveCount(owner); ++j) {
        if (HasAbility(owner.Monsters[j], Ability::Extract))
            ++owner.Resources[RandomBelow(ResourceCount)];
    }
}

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

void RefreshMonsters(WorldType& world, int player)
{
    if (!ValidPlayer(player))
        return;
    PlayerType& owner = world.Players[player];
    for (int j = 0; j < LiveCount(owner); ++j) {
        MonType& monster = owner.Monsters[j];
        monster.MovesLeft = monster.Speed;
        SetAbility(monster, Ability::Attack);
        if (HasAbility(monster, Ability::Poison))
            ChangeLife(monster, -1);
    }
}

void RemoveDead(WorldType& world)
{
    for (int p = 0; p < PlayerCount; ++p) {
        PlayerType& owner = world.Players[p];
        int j = 0;
        while (j < LiveCount(owner)) {
            if (owner.Monsters[j].Life <= 0)
                KillMonster(world, p, j); // the next monster now sits at j
            else
                ++j;
        }
    }
}

int AddRandomResource(WorldType& world, int player)
{
    if (!ValidPlayer(player))
        return -1;
    const int r = RandomBelow(ResourceCount);
    ++world.Players[player].Resources[r];
    return r;
}

bool HasResource(const WorldType& world, int player, int amount, int index)
{
    if (!ValidPlayer(player) || !ValidResource(index))
        return false;
    return world.Players[player].Resources[index] >= amount;
}

void PayResource(WorldType& world, int player, int amount, int index)
{
    if (!ValidPlayer(player) || !ValidResource(index))
        return;
    world.Players[player].Resources[index] -= amount;
}
