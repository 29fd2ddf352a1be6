// What a spell does, said in words for the players: the book's page, the info panel's lasting
// spells and their tooltips, and why a spell cannot be cast now. Plain ASCII English.
#pragma once

#include "rules/rules.h"
#include "rules/world.h"

#include <string>

// "Cast on an enemy monster: 3 damage." The page of a spell the table gives no effect says
// "This spell cannot be cast in this game."
std::string DescribeSpell(const SpellType& spell);
// "Speed +2" / "Blows against it are halved": what a lasting spell does while it lasts.
std::string DescribeLasting(const LastingSpell& lasting);
// "1 turn left", "3 turns left".
std::string TurnsLeftText(int turns);
// Why the spell cannot be cast now; empty for SpellRefusal::None.
std::string RefusalText(SpellRefusal refusal);
