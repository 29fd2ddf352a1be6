// Small worlds for the rules tests: open ground, two players, monsters placed by hand.
#pragma once

#include "rules/rules.h"
#include "support/seed_guard.h"

#include <memory>
#include <string>

// A world of open ground (terrain 1), castles at 20 life, nobody's monsters yet.
inline std::unique_ptr<WorldType> MakeWorld()
{
    auto world = std::make_unique<WorldType>();
    const int none[ResourceCount] = {};
    InitPlayer(world->Players[0], "Alice", 0, none, 20, "c0");
    InitPlayer(world->Players[1], "Bob", 1, none, 20, "c1");
    for (auto& row : world->Map)
        for (int& cell : row)
            cell = 1;
    ClearSelection(*world);
    return world;
}

struct MonsterStats {
    int Power = 1;
    int Life = 10;
    int Speed = 2;
    int Range = 1;
    int LineRange = 0;
};

// Appends a monster to the player's list and returns its slot.
inline int Place(WorldType& world, int player, int x, int y, MonsterStats stats = {},
                 const std::string& name = "imp")
{
    PlayerType& owner = world.Players[player];
    const int slot = owner.MonsterCount;
    const unsigned char none[AbilityBytes] = {};
    InitMonster(owner.Monsters[slot], stats.Power, stats.Range, stats.LineRange, stats.Life, stats.Speed, x,
                y, none, name, 0);
    SetAbility(owner.Monsters[slot], Ability::Attack);
    ++owner.MonsterCount;
    return slot;
}

inline MonType& Monster(WorldType& world, int player, int slot)
{
    return world.Players[player].Monsters[slot];
}
