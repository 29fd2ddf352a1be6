// Setting up players and monsters, and what the selected cell holds.
#include "rules/rules.h"

// Copies the name, resources and castle, starts life at its maximum and zeroes the reserved
// fields. Every monster slot is reset to an all-zero, unnamed monster, so a new player has
// MonsterCount 0 and no leftover monster data in any slot.
void InitPlayer(PlayerType& player, const std::string& name, int index, const int (&resources)[ResourceCount],
                int life, const std::string& castle)
{
    player.Name = name;
    for (int r = 0; r < ResourceCount; ++r)
        player.Resources[r] = resources[r];
    player.Castle = castle;
    player.MaxLife = life;
    player.MonsterCount = 0;
    player.Life = life;
    for (int& reserved : player.Reserved)
        reserved = 0;
    player.Index = index;
    const unsigned char none[AbilityBytes] = {};
    for (MonType& monster : player.Monsters)
        InitMonster(monster, 0, 0, 0, 0, 0, 0, 0, none, std::string(), 0);
}

// Both the current and the placed position start at (x, y), life starts at the maximum and moves
// left equal speed. The magic count, the magic slots and Variant are always zeroed, whatever the
// other arguments are.
void InitMonster(MonType& monster, int power, int range, int lineRange, int life, int speed, int x, int y,
                 const unsigned char (&abilities)[AbilityBytes], const std::string& name, int lastInteger)
{
    monster.Power = power;
    monster.Range = range;
    monster.LineRange = lineRange;
    monster.MaxLife = life;
    monster.Life = life;
    monster.Speed = speed;
    monster.MovesLeft = speed;
    monster.X = x;
    monster.PlacedX = x;
    monster.Y = y;
    monster.PlacedY = y;
    for (int b = 0; b < AbilityBytes; ++b)
        monster.Abilities[b] = abilities[b];
    monster.Name = name;
    monster.Reserved = lastInteger;
    monster.MonMagicCount = 0;
    for (int& magic : monster.MonMagic)
        magic = 0;
    monster.Variant = 0;
}

// Value-initializes the whole selection, so the kind, the cell, the corpse list and the chosen
// monster are all cleared together.
void ClearSelection(WorldType& world)
{
    world.Selection = ::Selection{};
}

// Off-board coordinates leave the old selection as it was. Otherwise the selection is rebuilt from
// nothing: first the corpses on the cell, then the monster there. A found monster overrides the
// corpse kind, so a cell holding both selects the monster.
void SelectCell(WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return;
    ClearSelection(world);
    ::Selection& sel = world.Selection;
    sel.X = x;
    sel.Y = y;
    // A crowded cell lists its ten most recent corpses: once the list is full the
    // oldest listed corpse makes room for the next one.
    const int corpseCount = world.CorpseCount < MaxCorpses ? world.CorpseCount : MaxCorpses;
    for (int i = 0; i < corpseCount; ++i) {
        if (world.Corpses[i].X != x || world.Corpses[i].Y != y)
            continue;
        if (sel.CorpsesHere == MaxCorpsesHere) {
            for (int k = 1; k < MaxCorpsesHere; ++k)
                sel.CorpseIds[k - 1] = sel.CorpseIds[k];
            --sel.CorpsesHere;
        }
        // The selection keeps the corpse's index into world.Corpses, not a copy of the corpse.
        sel.CorpseIds[sel.CorpsesHere++] = i;
        sel.Kind = SelectCorpse;
    }
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& player = world.Players[p];
        for (int j = 0; j < player.MonsterCount && j < MaxMonsters; ++j) {
            if (player.Monsters[j].X == x && player.Monsters[j].Y == y) {
                sel.Player = p;
                sel.Monster = j;
                sel.Kind = SelectMonster;
            }
        }
    }
}
