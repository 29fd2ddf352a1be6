// The computer player: given a game, the whole turn of the player on turn as a list of actions,
// planned on copies of the game. It does only what the rules let a person do.
//
// The same game and level always give the same turn: the budgets count positions evaluated,
// never the clock.
#pragma once

#include "game/action.h"
#include "game/game.h"

#include <vector>

// What planning one turn cost.
struct PlanStats {
    long long Evaluations = 0; // positions evaluated
};

// The turn of game's player on turn at level: every action accepted by the rules when applied
// in order to game, the last one ending the turn. An empty list when the game is over.
std::vector<Action> PlanTurn(const Game& game, Level level, PlanStats* stats = nullptr);
