// The words of the box that describes a board cell: what stands or lies there, what casting the
// spell waiting to be cast there would do (PreviewCast), and, with a monster of the player on turn
// selected, what a right press there would do (PreviewPress).
#pragma once

#include "game/game.h"

#include <QString>

// One line a thing, in this order:
//   the monster on the cell: "Goblin (Alice)" and "Life 4/5";
//   else the ground: "Open ground", "Land of Alice" (where Alice places her creatures), or
//   "Void: nothing can stand here", or for a cell a spell keeps closed "Closed by Wind Wall: 3
//   turns left"; on a castle cell the castle instead: "Castle of Bob: 20/20";
//   the corpses lying there, newest last: "Corpses: Goblin, Archer";
//   while a spell waits to be cast, what the left press would do: "Cast:" followed by each
//   monster and castle the spell touches ("Goblin (Bob): 5 → 2", "Knight (Alice): speed 2 → 4",
//   "Goblin (Alice): rises, life 5/5", "Closed by Wind Wall: 4 turns left"), or on ground it does
//   not reach "Not a target: a left press here cancels the spell";
//   then what a right press would do: "Moving here leaves 2 steps", or "Strike:" followed by each
//   monster and castle the strike touches, "Goblin (Bob): 5 → 1", "Archer (Alice): 2 → dies",
//   "Vampire (Alice, striker): 3 → 7, power 4 → 10", "Militia (Bob): 7 → 3, poisoned",
//   "Castle of Bob: 20 → 14".
// Empty off the board.
QString CellDescription(const Game& game, int x, int y);
