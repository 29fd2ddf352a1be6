// A new game from a game folder, without a window: the steps of the new game that make the
// world.
#pragma once

#include "data/parameters.h"
#include "game/game.h"

#include <cstdint>
#include <string>

// Makes game a new game of the folder baseDirectory (ending in a separator) with parameters:
// both players with their names and castles, the map, the book's tables, the castles' life,
// cell (2, 2) selected, the starting resources dealt from the game's random source (seeded
// with seed first, player 0 first), the monster catalogue, no zones, the book set to show the
// creatures. The seats are kept. Raises DataError naming a file that cannot be read.
void StartGame(Game& game, const std::string& baseDirectory, const Parameters& parameters,
               std::uint32_t seed = DefaultRandomSeed);

// A new game of the folder on one of its maps (the map's name without ".map"), with the rest of
// its "parameters.par". Raises DataError naming a file that cannot be read.
Game GameOfFolder(const std::string& baseDirectory, const std::string& map, std::uint32_t seed);
