// Pricing the book for a player, the placing zone, and placing a bought creature.
#include "rules/rules.h"

#include <algorithm>

namespace
{

// For any table and player, a row is affordable only when every resource covers its price.
bool CanPay(const PlayerType& player, const Book1Type& table, int row)
{
    for (int r = 0; r < ResourceCount; ++r)
        if (table.Cost[r][row] > player.Resources[r])
            return false;
    return true;
}

} // namespace

// Refreshes both books' Affordable flags, as 1 or 0, for one player. Creatures are marked
// unaffordable whenever the army is full, whatever they cost. An invalid player leaves the flags
// as they were.
void UpdateAffordable(WorldType& world, int player)
{
    if (player < 0 || player >= PlayerCount)
        return;
    const PlayerType& buyer = world.Players[player];
    const bool roomForCreature = buyer.MonsterCount < MaxMonsters;
    for (int i = 0; i < MaxBookEntries; ++i)
        world.Book.Spells.Affordable[i] = CanPay(buyer, world.Book.Spells, i) ? 1 : 0;
    for (int i = 0; i < MaxBookEntries; ++i)
        world.Book.Creatures.Affordable[i] =
            roomForCreature && CanPay(buyer, world.Book.Creatures, i) ? 1 : 0;
}

// Zeroes every cell and marks the zone invalid, which stops Refusal from reporting Waiting.
void ClearCastZone(WorldType& world)
{
    for (auto& row : world.CastZone)
        for (int& cell : row)
            cell = 0;
    world.CastZoneValid = 0;
}

// Marks the cells where the current player may place a creature: terrain equal to player + 2, no
// monster and no castle. Cells are only ever set, so ClearCastZone must run first to get a fresh
// zone.
void BuildCastZone(WorldType& world)
{
    if (world.CurrentPlayer < 0 || world.CurrentPlayer >= PlayerCount)
        return;
    const int land = world.CurrentPlayer + 2;
    for (int y = 0; y < BoardHeight; ++y) {
        for (int x = 0; x < BoardWidth; ++x) {
            if (world.Map[y][x] == land && !MonsterAt(world, x, y) && CastleAt(world, x, y) == 0)
                world.CastZone[y][x] = 1;
        }
    }
    world.CastZoneValid = 1;
}

// Copies the catalogue entry's stats into slot MonsterCount and appends it. The creature starts at
// full life, with full moves and Attack on. Any on-board cell is accepted here. The call returns
// false and changes nothing for an invalid player, catalogue index or cell, or a full army.
bool Summon(WorldType& world, int x, int y, int k)
{
    const int p = world.CurrentPlayer;
    if (p < 0 || p >= PlayerCount || k < 0 || k >= MaxCatalogue)
        return false;
    if (x < 0 || x >= BoardWidth || y < 0 || y >= BoardHeight)
        return false;
    PlayerType& owner = world.Players[p];
    const int n = owner.MonsterCount;
    if (n < 0 || n >= MaxMonsters)
        return false;

    const MonType& entry = world.Catalogue.Monsters[k];
    MonType creature;
    creature.Power = entry.Power;
    creature.Range = entry.Range;
    creature.LineRange = entry.LineRange;
    creature.MaxLife = entry.MaxLife;
    creature.Speed = entry.Speed;
    creature.Name = entry.Name;
    for (int b = 0; b < AbilityBytes; ++b)
        creature.Abilities[b] = entry.Abilities[b];
    creature.MonMagicCount = entry.MonMagicCount;
    // At most MaxMagic entries are copied, while MonMagicCount is copied unchanged.
    for (int i = 0; i < entry.MonMagicCount && i < MaxMagic; ++i)
        creature.MonMagic[i] = entry.MonMagic[i];
    creature.Life = entry.MaxLife;
    creature.MovesLeft = entry.Speed;
    creature.X = creature.PlacedX = x;
    creature.Y = creature.PlacedY = y;
    // Variant is 0 or 1, chosen at random.
    creature.Variant = RandomBelow(2);
    SetAbility(creature, Ability::Attack);

    owner.Monsters[n] = std::move(creature);
    owner.MonsterCount = n + 1;
    return true;
}

// Searches linearly by exact name. The first empty name ends the search, so entries after a gap
// are never found.
int FindCatalogueIndex(const DataType& catalogue, const std::string& name)
{
    for (int c = 0; c < MaxCatalogue; ++c) {
        const std::string& entry = catalogue.Monsters[c].Name;
        if (entry.empty())
            break;
        if (entry == name)
            return c;
    }
    return NotInCatalogue;
}
