// Two plain players to measure the computer player against, both playing only through the
// actions a person has.
//
//   RandomTurn  every step, one action drawn uniformly from those the rules take now that do
//               not strike its own side: selecting one of its monsters, moving or striking with
//               the selected one, choosing a creature it can pay for, placing it, choosing a
//               spell it can cast, casting it on a target where it costs its own side nothing or
//               letting it go, ending the turn.
//   GreedyTurn  buys the dearest creature it can pay for and places it on its land as near the
//               enemy castle as it can, as long as it can; then each of its monsters strikes the
//               enemy castle if it can, else the weakest enemy in reach, else walks toward the
//               enemy castle and tries again. It casts no spell: it stays the yardstick it was
//               before there were spells.
//   BeginnerTurn plays as a person new to the game who has read the manual's hints: first a spell
//               when it plainly pays (it takes 4 or more life or a monster from the other side,
//               or heals 4 or more, and costs its own side nothing); then buys while it can pay,
//               the quickest creature while it has no quick one (speed 4 or more, or a flier),
//               else the dearest, placed nearest the enemy castle out of the enemy's reach where
//               it can be; then each monster strikes a monster it kills, else the castle, else
//               the weakest in reach; else walks to where an enemy stands in its line of reach
//               and strikes first, or, quick and with no enemy within two steps of the enemy
//               castle, straight at that castle; else as near that castle as it can out of the
//               enemy's reach (an enemy's speed and reach counted in steps, whatever is in the way).
//
// They return the whole turn of the player on turn, ending with the end of the turn (an empty
// list when the game is over), like PlanTurn.
#pragma once

#include "game/action.h"
#include "game/game.h"

#include <cstdint>
#include <vector>

// The most actions a random turn takes before it ends the turn.
constexpr int RandomTurnActions = 60;

// The same game and seed always give the same turn; the draws come from a generator of the
// player's own, seeded from seed and the game, so the game's own chance is left untouched.
std::vector<Action> RandomTurn(const Game& game, std::uint32_t seed);

std::vector<Action> GreedyTurn(const Game& game);

std::vector<Action> BeginnerTurn(const Game& game);

// The actions a random turn draws from now, in a fixed order.
std::vector<Action> RandomChoices(const Game& game);
