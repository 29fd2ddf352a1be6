// The two priced tables of the spell book, "Data\SPELL.myp" and "Data\CREATE.myp":
// one entry a line, nine columns, the last one running to the end of the line:
//
//     Id|Name|Cost0|Cost1|Cost2|Cost3|Cost4|Cost5|Description
//     3|Goblin|1|0|0|0|0|0|A small, quick fighter
//
// Numbers that cannot be read count as 0. Lines past the hundredth entry are ignored.
//
// A spell says what casting it does in up to five more columns after its description:
//
//     Id|Name|Cost0|...|Cost5|Description|Target|Effect|Amount|Turns|Radius
//     9|Frost Bolt|0|0|2|3|0|0|Ice that slows the foe.|enemy|speed|-2|1
//
// Target: enemy, own, any (one monster), area (every monster within Radius cells of the chosen
// cell, Radius 1 when empty), enemies, allies (every monster of that side), castle, land (an
// empty cell of the caster's land), corpse (a cell with a corpse). Effect: damage, sun, heal,
// drain (Amount above 0), power, speed (Amount not 0, Turns 1 or more), halve, ward (Turns 1 or
// more), poison, cure, wall (target land, Turns 1 or more), raise (target corpse). The castle
// takes damage, sun and heal; every other effect but wall and raise wants a monster target.
// Words are matched without regard to letter case. Columns that do not read so leave the spell
// as it was before spells could be cast: the whole rest of the line is its description and it
// cannot be cast (the checker says what is wrong). The creatures table has no such columns.
#pragma once

#include "rules/world.h"

#include <istream>
#include <string>
#include <vector>

// What is wrong with a spell's effect columns.
struct SpellColumnsProblem {
    std::string Message;        // empty when the columns read
    std::string UnknownWord;    // a word that is no target or effect
    bool UnknownTarget = false; // ... and it stood in the target column
};
// Reads the columns after a spell's description ("enemy|speed|-2|1") into spell.
SpellColumnsProblem ReadSpellColumns(const std::string& columns, SpellType& spell);
// The words of the two columns, in the order of their enums (from Enemy, from Damage).
const std::vector<std::string>& SpellTargetWords();
const std::vector<std::string>& SpellEffectWords();
std::string SpellTargetWord(SpellTarget target);
std::string SpellEffectWord(SpellEffect effect);
// Splits the text after a spell's prices into its description and its effect columns, as the
// reader does; false (and the whole text as description) when it holds no effect columns.
bool SplitSpellText(const std::string& rest, std::string& description, std::string& columns);

void LoadBookTable(Book1Type& table, std::istream& in);
// The spells table: LoadBookTable, and each entry's effect columns.
void LoadSpellTable(Book1Type& table, std::istream& in);
// Reads path + ".myp".
void LoadBookTable(Book1Type& table, const std::string& pathWithoutExtension);
void LoadSpellTable(Book1Type& table, const std::string& pathWithoutExtension);
// Table, page and line to 0, then both tables.
void LoadBook(BookType& book, const std::string& spellsPath, const std::string& creaturesPath);
