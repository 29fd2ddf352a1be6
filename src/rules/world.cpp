// Ability bits and the two board queries every rule leans on.
#include "rules/world.h"

namespace
{

int AbilityByte(Ability ability)
{
    // An Ability value holds the byte index above its low 8 bits and the bit mask in them. An
    // index outside Abilities makes HasAbility return false and SetAbility do nothing.
    return static_cast<int>(ability) >> 8;
}

unsigned char AbilityMask(Ability ability)
{
    return static_cast<unsigned char>(static_cast<int>(ability) & 0xFF);
}

} // namespace

bool HasAbility(const MonType& monster, Ability ability)
{
    const int index = AbilityByte(ability);
    if (index < 0 || index >= AbilityBytes)
        return false;
    return (monster.Abilities[index] & AbilityMask(ability)) != 0;
}

void SetAbility(MonType& monster, Ability ability, bool on)
{
    const int index = AbilityByte(ability);
    if (index < 0 || index >= AbilityBytes)
        return;
    if (on)
        monster.Abilities[index] |= AbilityMask(ability);
    else
        monster.Abilities[index] &= static_cast<unsigned char>(~AbilityMask(ability));
}

// True if any listed monster of either player stands on (x, y).
bool MonsterAt(const WorldType& world, int x, int y)
{
    for (const PlayerType& player : world.Players) {
        for (int j = 0; j < player.MonsterCount && j < MaxMonsters; ++j) {
            if (player.Monsters[j].X == x && player.Monsters[j].Y == y)
                return true;
        }
    }
    return false;
}

// Castles are fixed 2 by 2 blocks that do not depend on the world: x 0–1, y 0–1 returns 1; x
// 16–17, y 14–15 returns 2; every other cell returns 0.
int CastleAt(const WorldType&, int x, int y)
{
    if ((x == 0 || x == 1) && (y == 0 || y == 1))
        return 1;
    if ((x == 16 || x == 17) && (y == 14 || y == 15))
        return 2;
    return 0;
}

bool OnBoard(int x, int y)
{
    return x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight;
}

bool ValidPlayer(int player)
{
    return player >= 0 && player < PlayerCount;
}

// Returns nullptr when the selection is not a monster or its slot is no longer occupied, for
// example after a death has lowered MonsterCount.
MonType* SelectedMonster(WorldType& world)
{
    const ::Selection& sel = world.Selection;
    if (sel.Kind != SelectMonster || !ValidPlayer(sel.Player))
        return nullptr;
    PlayerType& owner = world.Players[sel.Player];
    if (sel.Monster < 0 || sel.Monster >= owner.MonsterCount || sel.Monster >= MaxMonsters)
        return nullptr;
    return &owner.Monsters[sel.Monster];
}
