// What must hold of a world after any rule, whatever the catalogue's numbers.
#pragma once

#include "fuzz_input.h"
#include "rules/rules.h"

// Requires, through FUZZ_REQUIRE, that every count stays within its array bound, that no life
// exceeds its maximum, that no board cell holds two living monsters, that each closed cell is void
// on the map with no living monster on it, and that the selection points at existing entries.
inline void CheckWorld(const WorldType& world)
{
    // Counts the living monsters on each cell for all players, indexed [Y][X] like the map; it is
    // filled for every player before the closed cells are checked against it.
    int live[BoardHeight][BoardWidth] = {};
    for (const PlayerType& player : world.Players) {
        FUZZ_REQUIRE(player.MonsterCount >= 0 && player.MonsterCount <= MaxMonsters);
        FUZZ_REQUIRE(player.Life <= player.MaxLife);
        for (int m = 0; m < player.MonsterCount; ++m) {
            const MonType& monster = player.Monsters[m];
            FUZZ_REQUIRE(monster.Life <= monster.MaxLife);
            FUZZ_REQUIRE(monster.MonMagicCount >= 0 && monster.MonMagicCount <= MaxMagic);
            FUZZ_REQUIRE(monster.LastingCount >= 0 && monster.LastingCount <= MaxLastingSpells);
            for (int i = 0; i < monster.LastingCount; ++i) {
                const LastingSpell& lasting = monster.Lasting[i];
                FUZZ_REQUIRE(lasting.TurnsLeft >= 1);
                FUZZ_REQUIRE(lasting.Effect == SpellEffect::Power || lasting.Effect == SpellEffect::Speed ||
                             lasting.Effect == SpellEffect::Halve || lasting.Effect == SpellEffect::Ward);
            }
            // Only living monsters on the board are counted, so dead or off-board ones may share a
            // cell; the pre-increment gives 1 for the first monster on a cell and 2 for any
            // second, which fails.
            if (monster.Life > 0 && monster.X >= 0 && monster.X < BoardWidth && monster.Y >= 0 &&
                monster.Y < BoardHeight)
                FUZZ_REQUIRE(++live[monster.Y][monster.X] == 1);
        }
    }
    FUZZ_REQUIRE(world.CorpseCount >= 0 && world.CorpseCount <= MaxCorpses);
    FUZZ_REQUIRE(world.SpellCast == 0 || world.SpellCast == 1);
    FUZZ_REQUIRE(world.ClosedCount >= 0 && world.ClosedCount <= MaxClosedCells);
    for (int i = 0; i < world.ClosedCount; ++i) {
        const ClosedCell& cell = world.Closed[i];
        FUZZ_REQUIRE(OnBoard(cell.X, cell.Y) && world.Map[cell.Y][cell.X] == VoidTerrain);
        FUZZ_REQUIRE(cell.Terrain != VoidTerrain && cell.TurnsLeft >= 1);
        FUZZ_REQUIRE(live[cell.Y][cell.X] == 0);
    }
    const Selection& selection = world.Selection;
    FUZZ_REQUIRE(selection.CorpsesHere >= 0 && selection.CorpsesHere <= MaxCorpsesHere);
    // Corpse ids are held to the world's current CorpseCount, not MaxCorpses, so an id past the
    // last corpse fails.
    for (int i = 0; i < selection.CorpsesHere; ++i)
        FUZZ_REQUIRE(selection.CorpseIds[i] >= 0 && selection.CorpseIds[i] < world.CorpseCount);
    // With NoPlayer nothing is required of the Monster field; otherwise it must index a monster
    // the selected player has.
    if (selection.Player != NoPlayer) {
        FUZZ_REQUIRE(selection.Player >= 0 && selection.Player < PlayerCount);
        FUZZ_REQUIRE(selection.Monster >= 0 &&
                     selection.Monster < world.Players[selection.Player].MonsterCount);
    }
}
