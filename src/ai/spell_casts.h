// The spells the computer player weighs: the casts open to the player on turn, one target cell
// for each different thing a cast can do, and a cast played on a game as a person makes it (the
// spell chosen in the book, then a left press on its target).
#pragma once

#include "game/action.h"
#include "game/game.h"

#include <vector>

struct Cast {
    int Row = 0; // the row of the spells table
    int X = 0;   // the target cell pressed
    int Y = 0;
    bool operator==(const Cast&) const = default;
};

// Applies the action to game when the rules take it, and adds it to actions; false when they
// refuse it (nothing changes then).
bool PlayAction(Game& game, const Action& action, std::vector<Action>& actions);

// Every spell WhyNotCast allows now, with the cells it targets, in the order of the table's rows
// and then of the cells. Cells that would do the same are tried once: one cell for a spell on a
// whole side or on a castle, one cell for each different group of monsters an area reaches. A
// wall is tried only on the cells beside the caster's castle, where it keeps strikers away.
std::vector<Cast> CastsWorthTrying(const Game& game);

// Plays the cast on game: the spell chosen, then the press on its target; each action taken by
// the rules is added to actions. True when the spell was cast.
bool PlayCast(Game& game, const Cast& cast, std::vector<Action>& actions);

// The same cast made straight through the rules, without the book and the zones a person sees:
// for a cast that CastsWorthTrying gave for this very game, the monsters, castles, resources,
// ground and corpses come out exactly as PlayCast leaves them (the selection and the zones do
// not), and so does the answer. For the casts a turn only tries.
bool TryCast(Game& game, const Cast& cast);
