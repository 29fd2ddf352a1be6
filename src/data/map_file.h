// Map files "map\<name>.map": 16 rows of 18 cell codes, one character a cell, top row
// first. "0" void, "1" open ground, "2" player 0's land, "3" player 1's land, "4".."8"
// kept as open ground; any other character leaves the cell as it was. White space is
// skipped between rows only.
//
//     222111111111111111
//     ...               (16 rows)
#pragma once

#include "rules/world.h"

#include <istream>
#include <string>
#include <vector>

// A stream that holds no character at all leaves the map as it was.
void LoadMap(WorldType& world, std::istream& in);
// Reads path + ".map". A file that cannot be opened, holds nothing, or holds no terrain
// digit at all raises DataError naming it.
void LoadMap(WorldType& world, const std::string& pathWithoutExtension);

// Sets up a new game: both players (life 20, no resources, no monsters), the map, a
// cleared selection and the book's tables from baseDirectory + "Data\SPELL" and
// "Data\CREATE".
void NewWorld(WorldType& world, int firstPlayer, const std::string& name0, const std::string& name1,
              const std::string& castle0, const std::string& castle1, const std::string& mapPath,
              const std::string& baseDirectory);

// The maps of the game folder baseDirectory (their names without ".map"), sorted.
std::vector<std::string> MapNames(const std::string& baseDirectory);
// What to tell an author whose "Map=" names a map the folder has not: the key, the maps there
// are, and the one nearest to what was written ("did you mean").
std::string MissingMapMessage(const std::string& map, const std::vector<std::string>& maps);
