// The monster catalogue: thirteen "|"-closed columns a row, cut from the left.
#include "data/monster_catalogue.h"

#include "data/data_error.h"
#include "data/text_file.h"

namespace
{

// Stands for every number column and magic id that IntOrDefault cannot read, so an empty or
// misspelt column gives 1.
constexpr int NumberDefault = 1;

void AddMagic(MonType& monster, int id)
{
    // The list holds MaxMagic ids; further ones are dropped.
    if (monster.MonMagicCount < MaxMagic)
        monster.MonMagic[monster.MonMagicCount++] = id;
}

// Fills entry n from one row.
void ReadRow(DataType& catalogue, int n, std::string s, const std::string& fileName, int lineNumber)
{
    MonType& monster = catalogue.Monsters[n];
    monster.Name = TakeColumn(s);

    int* const numbers[] = {&monster.MaxLife, &monster.Power, &monster.Speed, &monster.Range,
                            &monster.LineRange};
    // The five stats are read in this array's order, which is the file's column order after the
    // name; a column that is not there reads as "" and so as 1.
    for (int* number : numbers)
        *number = IntOrDefault(TakeColumn(s), NumberDefault);
    for (unsigned char& ability : monster.Abilities)
        ability = static_cast<unsigned char>(IntOrDefault(TakeColumn(s), NumberDefault));

    // The magic list: ids separated by "," up to the "|" that closes the column.
    monster.MonMagicCount = 0;
    // Trace "3,7|Note|": the first pass takes 3 and leaves "7|Note|"; no comma is left, so the
    // loop stops and the step below takes 7, leaving "Note|".
    for (;;) {
        const std::size_t comma = s.find(',');
        const std::size_t bar = s.find('|');
        if (comma == std::string::npos || bar == std::string::npos || comma > bar)
            break;
        AddMagic(monster, IntOrDefault(std::string_view(s).substr(0, comma), NumberDefault));
        s.erase(0, comma + 1);
    }
    const std::size_t bar = s.find('|');
    // bar >= 1 passes over an empty magic column: in "|Small and quick|" the bar stands first,
    // nothing is added, and that bar stays for the step below to drop.
    if (bar != std::string::npos && bar >= 1) {
        AddMagic(monster, IntOrDefault(std::string_view(s).substr(0, bar), NumberDefault));
        s.erase(0, bar + 1);
    }

    if (s.empty())
        throw DataError(fileName + ", line " + std::to_string(lineNumber) +
                        ": the row ends before its note column (\"Name|...|Note|\").");
    if (s.front() == '|')
        s.erase(0, 1);
    catalogue.Notes[n] = TakeColumn(s);
}

} // namespace

void LoadMonsterCatalogue(DataType& catalogue, std::istream& in, const std::string& fileName)
{
    int n = 0;
    ReadNumberedTextLines(in, [&](int lineNumber, const std::string& line) {
        // Rows past MaxCatalogue still pass through the reader but fill no entry; blank lines
        // never arrive here, so they take no entry, though they still count in lineNumber.
        if (n >= MaxCatalogue)
            return;
        ReadRow(catalogue, n, line, fileName, lineNumber);
        ++n;
    });
    // Entries from n on get an empty name; their other fields keep what they held.
    for (int i = n; i < MaxCatalogue; ++i)
        catalogue.Monsters[i].Name.clear();
}

void LoadMonsterCatalogue(DataType& catalogue, const std::string& pathWithoutExtension)
{
    std::string fileName;
    GameTextFile in = OpenGameFile(pathWithoutExtension + ".myp", &fileName);
    LoadMonsterCatalogue(catalogue, in, fileName);
}
