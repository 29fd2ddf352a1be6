// What must hold of the world after any event of play, whatever the players did: one live
// monster to a cell and none on void or a castle, lists within their capacity, life within
// its maximum, a selection that names what stands and lies on its cell, a book on a page it
// has, one spell a turn, lasting spells that match the rows they were cast from, and closed
// cells void on the map while they keep the land they closed.
#pragma once

#include "rules/world.h"

#include <string>
#include <vector>

// One line per broken invariant, naming the record and its values; empty when all hold.
std::vector<std::string> BrokenInvariants(const WorldType& world);
