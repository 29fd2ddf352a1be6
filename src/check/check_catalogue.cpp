// The monster catalogue, data\mon.myp: thirteen columns a row, numbers the game can read,
// abilities it knows, a picture for every creature, one row per name.
#include "check/folder_check.h"
#include "data/data_error.h"
#include "data/monster_catalogue.h"
#include "data/text_file.h"
#include "rules/world.h"

#include <algorithm>
#include <map>
#include <memory>
#include <sstream>

namespace
{

constexpr int Columns = 13;
const char* const NumberColumns[] = {"MaxLife", "Power", "Speed", "Range", "LineRange",
                                     "Ab1",     "Ab2",   "Ab3",   "Ab4",   "Ab5"};
// The bits of each ability byte that name an ability (Ab5's 2 has none).
constexpr int KnownBits[AbilityBytes] = {0x1F, 0x0F, 0x0F, 0x0F, 0x0D};
constexpr int PoisonedBit = 0x08; // of Ab5
// A creature's picture is a square of this side: a board cell, and the book's picture box.
constexpr int CreaturePictureSide = 40;

std::vector<std::string> SplitAt(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// What the game makes of a row that closes only some of its columns.
std::string MissingColumns(int bars)
{
    if (bars >= 12)
        return "the game loses the note";
    if (bars == 11)
        return "the game loses the magic list and the note";
    return "the game reads the missing numbers as 1 and loses the magic list and the note";
}

class RowCheck
{
  public:
    RowCheck(FolderCheck& check, const std::string& file, int line) : check_(check), place_{file, line} {}

    void Report(const std::string& message) { check_.Report(place_, message); }

    // The whole row as the game reads it: its columns, its numbers, its magic list.
    void Check(const std::string& row)
    {
        const std::vector<std::string> columns = SplitAt(row, '|'); // the text after the last bar is last
        const int bars = int(columns.size()) - 1;
        const auto monster = std::make_unique<MonType>();
        const bool reads = ReadsWithoutError(row, *monster);
        // The shape of the row first: a missing or extra column shifts every column after it,
        // and the messages about those columns are only its symptoms.
        // Ten numbers where they belong and then the end: only the note's column is missing.
        bool numbersInPlace = bars >= 11;
        for (int i = 1; i <= 10 && numbersInPlace; ++i)
            numbersInPlace = IsNumber(columns[i]);
        if (bars == Columns - 1 && !numbersInPlace)
            Report("one column short: 12 columns, 13 wanted (Name|MaxLife|Power|Speed|Range|LineRange|"
                   "Ab1|Ab2|Ab3|Ab4|Ab5|Magic list|Note|), so every column after the missing one is read "
                   "as the one before it" +
                   (reads ? "; " + MissingColumns(bars) : std::string(" and the game stops at start-up")) +
                   ". Add the missing column (the messages below follow from it)");
        else if (!reads)
            Report("the row ends before its note column: the game stops at start-up");
        else if (bars < Columns)
            Report(std::to_string(bars) +
                   " columns, 13 wanted (Name|MaxLife|...|Magic list|Note|): " + MissingColumns(bars));
        else if (bars == Columns + 1 && columns.back().empty() && columns[12].empty() && !columns[13].empty())
            Report(
                "one column too many: 14 columns, 13 wanted (Name|MaxLife|...|Magic list|Note|), so every "
                "column after the extra one is read as the one after it: the game shows the 13th column, " +
                Quoted(columns[12]) + ", as the note and ignores " + Quoted(columns[13]) +
                ". Remove the extra column");
        else if (bars > Columns || !columns.back().empty())
            Report(
                "text after the 13th column: the game ends the note at its first \"|\" and ignores the rest");

        // Column i is closed by bar i + 1; an unclosed one reads as 1 and is told above.
        for (int i = 1; i <= int(std::size(NumberColumns)) && i < bars; ++i)
            CheckNumber(i, columns[i]);
        if (bars >= 12)
            CheckMagicList(columns[11]);
        if (reads && bars >= 11)
            CheckStrike(*monster);
    }

  private:
    // The row as the game reads it into monster.
    static bool ReadsWithoutError(const std::string& row, MonType& monster)
    {
        const auto catalogue = std::make_unique<DataType>();
        std::istringstream in(row);
        try {
            LoadMonsterCatalogue(*catalogue, in, "");
            monster = catalogue->Monsters[0];
            return true;
        } catch (const DataError&) {
            return false;
        }
    }

    // What a creature's reach does in play: the strike's cells go LineRange far when it is 2 or
    // more, else Range far; the book shows Range.
    void CheckStrike(const MonType& monster)
    {
        const bool strikes = HasAbility(monster, Ability::Attack);
        const int reach = monster.LineRange > 1 ? monster.LineRange : monster.Range;
        if (strikes && reach < 1)
            Report("Ab2 holds 8 (Attack, it may strike) but Range is " + std::to_string(monster.Range) +
                   " and LineRange " + std::to_string(monster.LineRange) +
                   ": the creature can never strike. Give Range 1 (the next cell) or more");
        if (monster.LineRange > 1 && monster.Range != monster.LineRange)
            Report("Range " + std::to_string(monster.Range) + " and LineRange " +
                   std::to_string(monster.LineRange) + " differ: the creature strikes " +
                   std::to_string(monster.LineRange) +
                   " cells along the line, while the book and the panel "
                   "show its range as " +
                   std::to_string(monster.Range) + ". Give Range the same value, " +
                   std::to_string(monster.LineRange));
    }

    void CheckNumber(int column, const std::string& text)
    {
        const std::string name = NumberColumns[column - 1];
        const std::string where = "column " + std::to_string(column + 1) + " (" + name + ") ";
        if (!IsNumber(text)) {
            Report(where + Quoted(text) + " is not a number: the game reads 1");
            return;
        }
        const int value = IntOrDefault(text, 1);
        if (column == 1 && value < 1)
            Report(where + std::to_string(value) + ": a creature needs at least 1 life");
        else if (column <= 5 && value < 0)
            Report(where + std::to_string(value) + " is below 0");
        if (column <= 5)
            return;
        const int byte = column - 6;
        if (value < 0 || value > 255) {
            Report(where + std::to_string(value) + ": the game keeps the low 8 bits, " +
                   std::to_string(value & 0xFF));
            return;
        }
        const int unknown = value & ~KnownBits[byte];
        if (unknown != 0)
            Report(where + std::to_string(value) + ": the bits " + std::to_string(unknown) +
                   " name no ability the game knows");
        // Ab5's 8 is not an ability but the state of being poisoned, which the game keeps there.
        if (byte == 4 && (value & PoisonedBit) != 0)
            Report(where + std::to_string(value) +
                   ": Ab5 must stay clear of 8, the poisoned state the game keeps there, so the creature "
                   "enters the board poisoned and loses 1 life at every end of turn. Remove the 8 (Ab5 " +
                   std::to_string(value & ~PoisonedBit) +
                   "); a creature that poisons what it strikes has 2 in Ab2");
    }

    // Ids separated by ","; a comma may end the list.
    void CheckMagicList(const std::string& text)
    {
        if (text.empty())
            return;
        std::vector<std::string> ids = SplitAt(text, ',');
        if (ids.back().empty())
            ids.pop_back();
        for (const std::string& id : ids)
            if (!IsNumber(id)) {
                Report("column 12 (Magic list): " + Quoted(id) + " is not a number: the game reads 1");
                break;
            }
        if (ids.size() > std::size_t(MaxMagic))
            Report("column 12 (Magic list): " + std::to_string(ids.size()) +
                   " ids: the game keeps the first 100");
    }

    FolderCheck& check_;
    Place place_;
};

} // namespace

void CheckMonsterCatalogue(FolderCheck& check)
{
    const std::string path = "data\\mon.myp";
    const std::string file = check.Relative(path);
    if (!check.IsFile(path)) {
        check.Report(file, 0, "missing: the game stops at start-up");
        return;
    }
    std::map<std::string, int> firstLine; // where each name first stands
    int rows = 0;
    GameTextFile in = OpenGameFile(check.Base() + path);
    ReadNumberedTextLines(in, [&](int number, const std::string& line) {
        if (++rows > MaxCatalogue) {
            if (rows == MaxCatalogue + 1)
                check.Report(file, number, "rows after the 100th are ignored");
            return;
        }
        RowCheck row(check, file, number);
        row.Check(line);

        std::string rest = line;
        const std::string name = TakeColumn(rest);
        check.CreatureNames.push_back(name);
        if (name.empty()) {
            row.Report(
                "the row has no name: the book looks no further, so no creature after it can be bought");
            return;
        }
        const auto [earlier, first] = firstLine.emplace(name, number);
        if (!first)
            row.Report("the name " + Quoted(name) + " stands on line " + std::to_string(earlier->second) +
                       " too: the book always takes that one");
        check.CheckPicture("pic\\mon\\" + name + ".bmp", Place{file, number}, "the picture",
                           QSize(CreaturePictureSide, CreaturePictureSide));
    });
}
