// The spell book's tables, Data\SPELL.myp and Data\CREATE.myp: nine columns an entry,
// readable prices, at most 100 entries, a creature of the catalogue for every entry of the
// creatures table, and effect columns a spell can be cast with.
#include "book/book_pages.h"
#include "check/folder_check.h"
#include "check/key_lines.h"
#include "data/book_catalogue.h"
#include "data/text_file.h"
#include "rules/world.h"

#include <cctype>
#include <map>
#include <memory>

namespace
{

const char* const ResourceNames[ResourceCount] = {"Sun", "Fire", "Air", "Water", "Earth", "Dark"};

// A player gains about one unit a turn. A price above what he could gather in this many
// turns, on top of his starting units, is one no game lasts long enough to pay.
constexpr int LongestGameTurns = 1000;

struct Table {
    const char* Path;
    bool Creatures;
};

// The effect columns after a spell's description, when it has them.
template <typename Report> void CheckSpellColumns(const Report& report, const std::string& rest)
{
    std::string description;
    std::string columns;
    if (!SplitSpellText(rest, description, columns))
        return;
    SpellType spell;
    const SpellColumnsProblem problem = ReadSpellColumns(columns, spell);
    if (problem.Message.empty())
        return;
    std::string message =
        problem.Message +
        ": the spell cannot be cast, and the book shows the columns as part of its description";
    if (!problem.UnknownWord.empty()) {
        std::string word = problem.UnknownWord;
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const std::string nearest =
            NearestKey(word, problem.UnknownTarget ? SpellTargetWords() : SpellEffectWords());
        if (!nearest.empty())
            message += "; did you mean " + Quoted(nearest) + "?";
    }
    report(message);
}

// A price column too few or too many, said as such: the columns after it are read one place off,
// and what the game then finds wrong in them is only the symptom. Empty when the six prices
// stand where they belong.
std::string ShapeProblem(const std::string& line)
{
    std::vector<std::string> fields;
    std::string rest = line;
    for (std::size_t bar = rest.find('|'); bar != std::string::npos; bar = rest.find('|')) {
        fields.push_back(rest.substr(0, bar));
        rest.erase(0, bar + 1);
    }
    fields.push_back(rest);
    // The numbers that follow the name, up to the first text.
    int numbers = 0;
    while (2 + numbers < int(fields.size()) && IsNumber(fields[2 + numbers]))
        ++numbers;
    const std::string wanted = " (Id|Name|Sun|Fire|Air|Water|Earth|Dark|Description)";
    // A word where a price belongs, with prices after it, is a bad price, told on its own.
    bool pricesAfter = false;
    for (int i = 2 + numbers + 1; i < 2 + ResourceCount && i < int(fields.size()); ++i)
        pricesAfter = pricesAfter || IsNumber(fields[i]);
    if (numbers < ResourceCount && 2 + numbers < int(fields.size()) && !fields[2 + numbers].empty() &&
        !pricesAfter)
        return std::string(numbers == ResourceCount - 1 ? "one column" : "columns") +
               " short: " + std::to_string(numbers) + " prices before the description, " +
               std::to_string(ResourceCount) + " wanted" + wanted + ", so the description " +
               Quoted(fields[2 + numbers]) + " stands in the " + ResourceNames[numbers] +
               " column and every column after it is read " +
               (numbers == ResourceCount - 1
                    ? "one place off. Add the missing price (the messages below follow "
                      "from it)"
                    : "out of place. Add the missing prices (the messages below follow "
                      "from them)");
    if (numbers > ResourceCount && 2 + numbers < int(fields.size()))
        return "one column too many: " + std::to_string(numbers) +
               " numbers after the name, 6 prices wanted" + wanted + ", so the game takes " +
               Quoted(fields[2 + ResourceCount]) + " as the description. Remove the extra column";
    return {};
}

void CheckEntry(FolderCheck& check, const Place& place, const std::string& line, const Table& table,
                const DataType& catalogue, int startingUnits)
{
    const auto report = [&](const std::string& message) { check.Report(place, message); };
    std::vector<std::string> columns;
    std::string rest = line;
    for (std::size_t bar = rest.find('|'); bar != std::string::npos && columns.size() < 8;
         bar = rest.find('|')) {
        columns.push_back(rest.substr(0, bar));
        rest.erase(0, bar + 1);
    }
    if (columns.size() < 8)
        report(std::to_string(columns.size() + 1) +
               " columns, 9 wanted (Id|Name|Sun|Fire|Air|Water|Earth|Dark|Description): the game reads the "
               "missing prices as 0 and takes the rest of the line as the description");
    else if (const std::string shape = ShapeProblem(line); !shape.empty())
        report(shape);

    if (!columns.empty() && !IsNumber(columns[0]))
        report("column 1 (Id) " + Quoted(columns[0]) + " is not a number: the game reads 0");
    long long total = 0;
    for (int r = 0; r < ResourceCount && 2 + r < int(columns.size()); ++r) {
        const std::string& text = columns[2 + r];
        const std::string where = "column " + std::to_string(3 + r) + " (" + ResourceNames[r] + ") ";
        if (!IsNumber(text)) {
            report(where + Quoted(text) + " is not a number: the game reads 0");
            continue;
        }
        const int cost = IntOrDefault(text, 0);
        if (cost < 0)
            report(where + std::to_string(cost) + ": a price below 0 gives the buyer resources");
        else
            total += cost;
    }
    if (total > startingUnits + LongestGameTurns)
        report("the price, " + std::to_string(total) + " units in all, is more than a player gathers in " +
               std::to_string(LongestGameTurns) + " turns: nobody can ever pay it");

    if (!table.Creatures) {
        CheckSpellColumns(report, columns.size() == 8 ? rest : std::string());
        return;
    }
    const std::string name = columns.size() > 1 ? columns[1] : std::string();
    if (check.CatalogueUnread || FindCatalogueIndex(catalogue, name) != NotInCatalogue)
        return;
    if (name.empty()) {
        report("the entry has no name: the book shows it as no such creature in this game, and it cannot be "
               "bought");
        return;
    }
    std::vector<std::string> names;
    for (int i = 0; i < MaxCatalogue && !catalogue.Monsters[i].Name.empty(); ++i)
        names.push_back(catalogue.Monsters[i].Name);
    std::string message =
        "no creature of data/mon.myp the book can find is called " + Quoted(name) +
        ": the book shows its name with \"no such creature in this game\", and it cannot be "
        "bought";
    const std::string nearest = NearestKey(name, names);
    if (!nearest.empty())
        message += "; did you mean " + Quoted(nearest) + "?";
    report(message);
}

} // namespace

void CheckBookTables(FolderCheck& check)
{
    // The catalogue as the book searches it: by name, up to the first row without one.
    const auto catalogue = std::make_unique<DataType>();
    for (std::size_t i = 0; i < check.CreatureNames.size() && i < std::size_t(MaxCatalogue); ++i)
        catalogue->Monsters[i].Name = check.CreatureNames[i];
    const int startingUnits = check.GameParameters ? StartingResourceUnits(*check.GameParameters) : 0;

    for (const Table& table : {Table{"Data\\SPELL.myp", false}, Table{"Data\\CREATE.myp", true}}) {
        const std::string file = check.Relative(table.Path);
        if (!check.IsFile(table.Path)) {
            check.Report(file, 0, "missing: the game stops at start-up");
            continue;
        }
        int entries = 0;
        std::map<int, int> idLines; // the first line of each Id
        GameTextFile in = OpenGameFile(check.Base() + table.Path);
        ReadNumberedTextLines(in, [&](int number, const std::string& line) {
            if (++entries > MaxBookEntries) {
                if (entries == MaxBookEntries + 1)
                    check.Report(file, number, "entries after the 100th are ignored");
                return;
            }
            CheckEntry(check, Place{file, number}, line, table, *catalogue, startingUnits);
            const std::string idText = line.substr(0, line.find('|'));
            if (line.find('|') == std::string::npos || !IsNumber(idText))
                return;
            const int id = IntOrDefault(idText, 0);
            const auto [earlier, first] = idLines.emplace(id, number);
            if (!first)
                check.Report(file, number,
                             "the Id " + std::to_string(id) + " is that of line " +
                                 std::to_string(earlier->second) +
                                 " too: the game keeps both entries (it finds them by line, not by Id), but "
                                 "an Id is how an author or a creature's magic list names one entry, and "
                                 "this one names two. Give every entry an Id of its own");
        });
    }
}
