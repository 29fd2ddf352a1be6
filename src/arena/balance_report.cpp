/*
 * Builds the balance report of a game folder and prints it. PlayBalance finds the maps and plays
 * every seed on every map through the arena, with both seats at one level. It sums the records and
 * then pairs each creature and spell of the book with how it was used in those games. The book's
 * names and prices come from a game loaded on the first map. FormatBalance turns a report into
 * terminal text and names whatever was never bought or cast. DrawProgressBar redraws a single
 * progress line in place.
 */
#include "arena/balance_report.h"

#include "data/data_error.h"
#include "data/parameters.h"
#include "data/text_file.h"
#include "game/start.h"
#include "rules/rules.h"

#include <algorithm>
#include <cstdio>

namespace
{

// Full pages hold BookLinesPerPage entries and the last page holds LastPageCount. With 10 lines a
// page, 3 pages and 4 entries on the last page give 24. The result is clamped to the table's room,
// and an empty table gives 0.
int EntriesOf(const Book1Type& table)
{
    if (table.Pages <= 0)
        return 0;
    return std::clamp((table.Pages - 1) * BookLinesPerPage + table.LastPageCount, 0, MaxBookEntries);
}

// Adds up the row's cost in every resource, giving the single price the tables print.
int PriceOf(const Book1Type& table, int row)
{
    int price = 0;
    for (int resource = 0; resource < ResourceCount; ++resource)
        price += table.Cost[resource][row];
    return price;
}

std::string Printf(const char* format, auto... values)
{
    char text[256];
    // snprintf cuts off any output beyond 255 characters.
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// name padded with blanks to width characters (the name is UTF-8: a letter may be two bytes).
std::string Padded(const std::string& name, std::size_t width)
{
    std::size_t letters = 0;
    // Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte letter counts once. A name that
    // already reaches width gets no blanks.
    for (char c : name)
        letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return name + std::string(letters < width ? width - letters : 0, ' ');
}

std::string PerGame(long long count, int games)
{
    return Printf("%.1f", games > 0 ? static_cast<double>(count) / games : 0.0);
}

std::string Share(int part, int whole)
{
    // A whole of 0 prints as 0% instead of dividing by zero.
    return Printf("%.0f%%", whole > 0 ? 100.0 * part / whole : 0.0);
}

// "Goblin, Troll and Dragon"
std::string Listed(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return text;
}

const char* LevelName(arena::PlayerKind level)
{
    switch (level) {
    case arena::PlayerKind::Easy:
        return "easy";
    case arena::PlayerKind::Hard:
        return "hard";
    // Any other level prints as "normal".
    default:
        return "normal";
    }
}

} // namespace

BalanceReport PlayBalance(const BalanceOptions& options, const arena::Progress& progress)
{
    BalanceReport report;
    report.Maps = arena::MapsOf(options.GameDir);
    if (report.Maps.empty())
        throw DataError("there are no maps in " + options.GameDir + "map/: the game cannot be played");
    Parameters parameters;
    // The parameters are passed on to every game that PlayAll plays.
    LoadParameters(parameters, options.GameDir + "parameters.par");

    // The book as the game reads it, for the names and prices of everything there is to use.
    const Game game = GameOfFolder(options.GameDir, report.Maps.front(), 1);
    const BookType& book = game.World->Book;

    const int maps = static_cast<int>(report.Maps.size());
    // Both seats play alike, so a game is the same whoever is named first: two games a seed and
    // map, its deal as dealt and mirrored.
    report.Seeds = std::max(1, (options.Games + 2 * maps - 1) / (2 * maps));
    arena::Options arenaOptions;
    arenaOptions.GameDir = options.GameDir;
    arenaOptions.Seeds = report.Seeds;
    arenaOptions.Turns = options.Turns;
    arenaOptions.Jobs = options.Jobs;
    // Both seats get the same name and the same level.
    arenaOptions.Players[0] = arenaOptions.Players[1] =
        arena::Player{LevelName(options.Level), options.Level};
    const std::vector<arena::Fixture> fixtures = arena::FixturesOf(report.Maps, report.Seeds, true);
    const std::vector<arena::Record> records = arena::PlayAll(arenaOptions, parameters, fixtures, progress);
    for (const arena::Record& record : records)
        report.Total.Add(record);
    // FirstSeatShare is given the fixtures together with their records, which supply the deals and
    // the margin.
    report.FirstSeat = arena::FirstSeatShare(fixtures, records);

    // Every book row gets an entry even when it was never used. A row missing from ByCreature
    // keeps the default, all-zero use.
    for (int row = 0; row < EntriesOf(book.Creatures); ++row) {
        BalanceEntry entry{book.Creatures.Name[row], PriceOf(book.Creatures, row), {}, {}};
        // Rows are matched by name, so two rows that share a name show the same counts.
        if (const auto used = report.Total.ByCreature.find(entry.Name); used != report.Total.ByCreature.end())
            entry.Creature = used->second;
        report.Creatures.push_back(entry);
    }
    for (int row = 0; row < EntriesOf(book.Spells); ++row) {
        BalanceEntry entry{book.Spells.Name[row], PriceOf(book.Spells, row), {}, {}};
        if (const auto used = report.Total.BySpell.find(entry.Name); used != report.Total.BySpell.end())
            entry.Spell = used->second;
        report.Spells.push_back(entry);
    }
    return report;
}

std::string FormatBalance(const BalanceOptions& options, const BalanceReport& report)
{
    const arena::Summary& total = report.Total;
    const int games = total.Games;
    std::string text;
    text += "Balance report of " + options.GameDir + "\n";
    text += Printf("%d games of the computer (%s) against itself, %d on each of the maps ", games,
                   LevelName(options.Level), 2 * report.Seeds) +
            Listed(report.Maps) +
            ": each deal twice, the seats swapping their starting resources and draws.\n\n";

    // These shares are taken over all games, drawn and unfinished ones included.
    text += Printf("Wins: first seat %d (%s), second seat %d (%s)", total.WinsBySeat[0],
                   Share(total.WinsBySeat[0], games).c_str(), total.WinsBySeat[1],
                   Share(total.WinsBySeat[1], games).c_str());
    if (total.Drawn > 0)
        text += Printf(", drawn %d", total.Drawn);
    if (total.Unfinished > 0)
        text += Printf(", unfinished after %d turns %d", options.Turns, total.Unfinished);
    text += ".\n";
    // This line is printed only when some game was decided and the margin is under 1, that is,
    // under 100 points.
    if (report.FirstSeat.Decided > 0 && report.FirstSeat.Margin < 1)
        text += Printf("The first seat won %.0f%% of the decided games, give or take %.0f points (95%% "
                       "confidence over %d deals): more games narrow it.\n",
                       100 * report.FirstSeat.Share, 100 * report.FirstSeat.Margin, report.FirstSeat.Deals);
    text += Printf("Game length: %.1f turns on average, from %d to %d (a turn is one player's turn).\n\n",
                   games > 0 ? static_cast<double>(total.Turns) / games : 0.0, total.ShortestGame,
                   total.LongestGame);

    std::vector<std::string> neverBought;
    text += "Creatures         price   bought  a game    kills   deaths\n";
    for (const BalanceEntry& entry : report.Creatures) {
        // The book's names are in Windows-1251. They are converted first so that Padded counts
        // letters rather than bytes.
        const std::string name = Utf8FromWindows1251(entry.Name);
        text += "  " + Padded(name, 16) +
                Printf("%5d %8d %7s %8d %8d\n", entry.Price, entry.Creature.Bought,
                       PerGame(entry.Creature.Bought, games).c_str(), entry.Creature.Kills,
                       entry.Creature.Deaths);
        // The price goes with each name in the closing list.
        if (entry.Creature.Bought == 0)
            neverBought.push_back(name + " (price " + std::to_string(entry.Price) + ")");
    }
    std::vector<std::string> neverCast;
    text += "\nSpells            price    casts  a game   damage\n";
    for (const BalanceEntry& entry : report.Spells) {
        const std::string name = Utf8FromWindows1251(entry.Name);
        text += "  " + Padded(name, 16) +
                Printf("%5d %8d %7s %8lld\n", entry.Price, entry.Spell.Casts,
                       PerGame(entry.Spell.Casts, games).c_str(), entry.Spell.Damage);
        if (entry.Spell.Casts == 0)
            neverCast.push_back(name + " (price " + std::to_string(entry.Price) + ")");
    }
    text += "\n";
    text += neverBought.empty() ? std::string("Every creature was bought.\n")
                                : "Never bought: " + Listed(neverBought) + ".\n";
    text += neverCast.empty() ? std::string("Every spell was cast.\n")
                              : "Never cast: " + Listed(neverCast) + ".\n";
    // The advice appears only when at least one creature or spell went unused.
    if (!neverBought.empty() || !neverCast.empty())
        text += "What the computer never uses is most often too dear for what it does: lower its price, "
                "or make it stronger, and play the report again.\n";
    return text;
}

void DrawProgressBar(std::FILE* to, std::size_t finished, std::size_t all)
{
    constexpr std::size_t width = 30;
    // The filled part scales with progress: 21 of 42 games fills 15 of 30 cells. When all is 0 the
    // bar shows full.
    const std::size_t done = all > 0 ? finished * width / all : width;
    // The leading \r returns to the start of the line, so each call overwrites the previous bar.
    std::fprintf(to, "\r[%s%s] %3zu / %zu games", std::string(done, '#').c_str(),
                 std::string(width - done, '-').c_str(), finished, all);
    // The line has no newline, so it is flushed to appear at once.
    std::fflush(to);
}
