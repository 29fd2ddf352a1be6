// The monster catalogue "data\mon.myp": one creature a row, thirteen columns, each
// closed by "|":
//
//     Name|MaxLife|Power|Speed|Range|LineRange|Ab1|Ab2|Ab3|Ab4|Ab5|Magic list|Note|
//     Goblin|5|2|3|1|0|0|8|0|0|0||Small and quick|
//
// Numbers that cannot be read count as 1; the magic list is comma-separated. A row that
// ends before its note column raises DataError naming the file and the line. Rows past
// the hundredth are ignored.
#pragma once

#include "rules/world.h"

#include <istream>
#include <string>

// fileName only names the file in error messages.
void LoadMonsterCatalogue(DataType& catalogue, std::istream& in, const std::string& fileName);
// Reads path + ".myp".
void LoadMonsterCatalogue(DataType& catalogue, const std::string& pathWithoutExtension);
