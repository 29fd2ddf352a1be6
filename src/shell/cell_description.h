// The words of the box that describes a board cell: what stands or lies there, and, with a
// monster of the player on turn selected, what a right press there would do (PreviewPress).
#pragma once

#include "game/game.h"

#include <QString>

// One line a thing, in this order:
//   the monster on the cell: "Goblin (Alice)" and "Life 4/5";
//   else the ground: "Open ground", "Land of Alice" (where Alice places her creatures), or
//   "Void: nothing can stand here"; on a castle cell the castle instead: "Castle of Bob: 20/20";
//   the corpses lying there, newest last: "Corpses: Goblin, Archer";
//   then what a right press would do: "Moving here leaves 2 steps", or "Strike:" followed by each
//   monster and castle the strike touches, "Goblin (Bob): 5 → 1", "Archer (Alice): 2 → dies",
//   "Vampire (Alice, striker): 3 → 7, power 4 → 10", "Militia (Bob): 7 → 3, poisoned",
//   "Castle of Bob: 20 → 14".
// Empty off the board.
QString CellDescription(const Game& game, int x, int y);
