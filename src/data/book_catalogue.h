// The two priced tables of the spell book, "Data\SPELL.myp" and "Data\CREATE.myp":
// one entry a line, nine columns, the last one running to the end of the line:
//
//     Id|Name|Cost0|Cost1|Cost2|Cost3|Cost4|Cost5|Description
//     3|Goblin|1|0|0|0|0|0|A small, quick fighter
//
// Numbers that cannot be read count as 0. Lines past the hundredth entry are ignored.
#pragma once

#include "rules/world.h"

#include <istream>
#include <string>

void LoadBookTable(Book1Type& table, std::istream& in);
// Reads path + ".myp".
void LoadBookTable(Book1Type& table, const std::string& pathWithoutExtension);
// Table, page and line to 0, then both tables.
void LoadBook(BookType& book, const std::string& spellsPath, const std::string& creaturesPath);
