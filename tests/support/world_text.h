// The state of a game that play changes, as text: two games are in the same state when their
// texts are equal, and a failure shows where they part.
#pragma once

#include "rules/world.h"

#include <sstream>
#include <string>

// Writes whose turn it is, each player's castle, resources and monsters, then the corpses and the
// selection, one fact per line. A gtest diff of two texts then points at the first line where the
// games part.
inline std::string WorldText(const WorldType& world)
{
    std::ostringstream text;
    text << "on turn " << world.CurrentPlayer << "\n";
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& player = world.Players[p];
        text << "player " << p << " " << player.Name << ": castle " << player.Life << "/" << player.MaxLife
             << ", resources";
        for (int r : player.Resources)
            text << " " << r;
        text << "\n";
        // The loop stops at MaxMonsters even if MonsterCount says more, so a bad count cannot read
        // past the array; the corpse loop below is bounded by MaxCorpses the same way.
        for (int i = 0; i < player.MonsterCount && i < MaxMonsters; ++i) {
            const MonType& m = player.Monsters[i];
            text << "  " << m.Name << " at " << m.X << "," << m.Y << " life " << m.Life << "/" << m.MaxLife
                 << " power " << m.Power << " steps " << m.MovesLeft << "/" << m.Speed << " variant "
                 << m.Variant << " abilities";
            // Cast to int because an unsigned char would stream as a character, not a number.
            for (unsigned char b : m.Abilities)
                text << " " << int(b);
            text << "\n";
        }
    }
    for (int c = 0; c < world.CorpseCount && c < MaxCorpses; ++c)
        text << "corpse " << world.Corpses[c].Name << " at " << world.Corpses[c].X << ","
             << world.Corpses[c].Y << "\n";
    const Selection& sel = world.Selection;
    // The three zone flags are written run together with no separator between them.
    text << "selection " << sel.Kind << " at " << sel.X << "," << sel.Y << " of " << sel.Player << "/"
         << sel.Monster << "; zones " << world.CastZoneValid << world.MoveZoneValid << world.AttackZoneValid
         << "\n";
    return text.str();
}
