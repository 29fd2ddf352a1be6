// What a spell does, said in words for the players: the book's page, the info panel's lasting
// spells and their tooltips, and why a spell cannot be cast now. English (UTF-8), or the player's
// language once the window installs its translation (SetGameWordsHook).
#pragma once

#include "rules/rules.h"
#include "rules/world.h"

#include <string>

// Translates one of these texts (UTF-8): its context, its English text, and the number n of a
// text with plural forms ("%n turn(s)"), -1 for the others.
using GameWordsHook = std::string (*)(const char* context, const char* text, int n);
// Installs the translation of these texts; none (the default) keeps them English.
void SetGameWordsHook(GameWordsHook hook);

// "Cast on an enemy monster: 3 damage." The page of a spell the table gives no effect says
// "This spell cannot be cast in this game."
std::string DescribeSpell(const SpellType& spell);
// "Speed +2" / "Blows against it are halved": what a lasting spell does while it lasts.
std::string DescribeLasting(const LastingSpell& lasting);
// "1 turn left", "3 turns left".
std::string TurnsLeftText(int turns);
// Why the spell cannot be cast now; empty for SpellRefusal::None.
std::string RefusalText(SpellRefusal refusal);
// Why the creature of the book's line cannot be bought.
std::string PurchaseRefusalText();
