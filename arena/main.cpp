// The arena: seeded games between two players without a window, and a table of how the first
// one fared.
//
//   arena [--game DIR] [--seeds N] [--turns N] [--jobs N] <player> <player>
//   player: easy | normal | hard (the computer player at a level), random | greedy | beginner
//
// Every map of the game folder is played with seeds 1..N. A map and a seed are a deal, played
// twice with the seats swapped: each player takes the first seat once and the second seat once,
// or, when the players play alike (the computer at one level against itself, whose game is the
// same whoever is named first), the deal is mirrored: the seats swap their starting resources
// and later draws. The games and their figures are played and counted by src/arena (see
// src/arena/arena.h for what a game, a deal and its damage are). The spells line of a match says how many
// spells each player cast and what share of its damage they dealt.
//
// The last two lines of a match can be read by a script:
//   normal vs greedy: 118 won, 2 lost, 0 unfinished; turn ms mean 1.5 p95 3.8 max 9.4
// (", N drawn" follows "unfinished" when a game ended with both castles fallen.) A last line
// says how busy and how fair the games were, for example
//   normal vs normal balance: nothing to buy 31% of turns; first player won 52% +- 4 (95%, 300 deals); ...
// (the line goes on with "turns mean 48; start gap mean 1.2")
// counting seats, not players: how often the player on turn can pay for nothing in the book,
// how often the side that plays first won the games a castle's fall decided (give or take the
// margin of a 95% confidence interval, the games of a deal counted together), how many turns a
// game lasted, and by how many entries of the book the two sides' starting deals differ.
#include "arena/arena.h"
#include "data/data_error.h"
#include "data/parameters.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using namespace arena;

// --- The table ----------------------------------------------------------------------------

// Milliseconds with one decimal, or three below one millisecond so a fast player shows.
std::string Ms(double ms)
{
    char text[32];
    std::snprintf(text, sizeof text, ms < 1 ? "%.3f" : "%.1f", ms);
    return text;
}

std::string Fixed(double value, int decimals)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

void PrintRow(const std::string& label, const Summary& s, bool computer)
{
    std::string evaluations = "-";
    std::string evaluationsMax = "-";
    if (computer && !s.Evaluations.empty()) {
        double sum = 0;
        for (long long e : s.Evaluations)
            sum += static_cast<double>(e);
        evaluations = Fixed(sum / static_cast<double>(s.Evaluations.size()), 0);
        evaluationsMax = std::to_string(*std::max_element(s.Evaluations.begin(), s.Evaluations.end()));
    }
    std::printf("%-10s %6d %5d %5d %5d %6d %7s %9s %9s %9s %11s %11s\n", label.c_str(), s.Games, s.Won,
                s.Lost, s.Drawn, s.Unfinished,
                Fixed(s.Games ? static_cast<double>(s.Turns) / s.Games : 0, 1).c_str(),
                Ms(Mean(s.TurnMs)).c_str(), Ms(Percentile(s.TurnMs, 95)).c_str(), Ms(Max(s.TurnMs)).c_str(),
                evaluations.c_str(), evaluationsMax.c_str());
}

std::string Percent(long long part, long long whole)
{
    return Fixed(whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0, 1) + "%";
}

// "spells: 64 cast (normal 40, random 24, 0.3 a game); 5.1% of all damage (normal 4.0%, random
// 9.8%), at most 31.0% in one game"
void PrintSpells(const Player (&players)[2], const Summary& s)
{
    const int cast = s.SpellsCast[0] + s.SpellsCast[1];
    std::printf("spells: %d cast (%s %d, %s %d, %s a game); %s of all damage (%s %s, %s %s), at most %s in "
                "one game\n",
                cast, players[0].Name.c_str(), s.SpellsCast[0], players[1].Name.c_str(), s.SpellsCast[1],
                Fixed(s.Games ? static_cast<double>(cast) / s.Games : 0, 1).c_str(),
                Percent(s.SpellDamage[0] + s.SpellDamage[1], s.Damage[0] + s.Damage[1]).c_str(),
                players[0].Name.c_str(), Percent(s.SpellDamage[0], s.Damage[0]).c_str(),
                players[1].Name.c_str(), Percent(s.SpellDamage[1], s.Damage[1]).c_str(),
                (Fixed(100 * s.MostSpellShare, 1) + "%").c_str());
    if (s.BySpell.empty())
        return;
    std::string line = "by spell (cast, damage):";
    for (const auto& [name, use] : s.BySpell)
        line += " " + name + " " + std::to_string(use.Casts) + " " + std::to_string(use.Damage) + ",";
    line.back() = '\n';
    std::fputs(line.c_str(), stdout);
}

void PrintUsage(std::FILE* to)
{
    std::fprintf(to, "usage: arena [--game DIR] [--seeds N] [--turns N] [--jobs N] <player> <player>\n"
                     "  player: easy | normal | hard | random | greedy | beginner\n"
                     "  --game DIR  the game folder (default: the build's copy of the default game)\n"
                     "  --seeds N   seeds 1..N on every map, each deal played twice (default: 100 for a\n"
                     "              level against itself, to measure the seats; 20 otherwise)\n"
                     "  --turns N   a game unfinished after N turns of either player (default 400)\n"
                     "  --jobs N    games played on N threads at once (default 1)\n");
}

int PositiveNumber(const std::string& option, const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1 || value > 1000000)
        throw std::invalid_argument(option + " needs a whole number from 1, not \"" + text + "\"");
    return static_cast<int>(value);
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    options.GameDir = QM_GAME_DIR;
    options.Seeds = 0; // the match's own, once the players are known
    std::vector<std::string> players;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage(stdout);
            std::exit(0);
        }
        if (arg == "--game" || arg == "--seeds" || arg == "--turns" || arg == "--jobs") {
            if (i + 1 >= argc)
                throw std::invalid_argument(arg + " needs a value");
            const char* value = argv[++i];
            if (arg == "--game")
                options.GameDir = value;
            else if (arg == "--seeds")
                options.Seeds = PositiveNumber(arg, value);
            else if (arg == "--turns")
                options.Turns = PositiveNumber(arg, value);
            else
                options.Jobs = PositiveNumber(arg, value);
        } else if (!arg.empty() && arg[0] == '-') {
            throw std::invalid_argument("unknown option " + arg);
        } else {
            players.push_back(arg);
        }
    }
    if (players.size() != 2)
        throw std::invalid_argument("name two players");
    for (int n = 0; n < 2; ++n) {
        const std::optional<Player> player = ParsePlayer(players[n]);
        if (!player)
            throw std::invalid_argument("unknown player \"" + players[n] + "\"");
        options.Players[n] = *player;
    }
    if (options.Seeds == 0)
        options.Seeds = Alike(options.Players[0], options.Players[1]) ? SeatSeeds : PlayerSeeds;
    if (options.GameDir.empty() || options.GameDir.back() != '/')
        options.GameDir += '/';
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "arena: %s\n", error.what());
        PrintUsage(stderr);
        return 2;
    }
    try {
        Parameters parameters;
        LoadParameters(parameters, options.GameDir + "parameters.par");
        const std::vector<std::string> maps = MapsOf(options.GameDir);
        if (maps.empty())
            throw DataError("no maps in " + options.GameDir + "map/");

        const bool alike = Alike(options.Players[0], options.Players[1]);
        const std::vector<Fixture> fixtures = FixturesOf(maps, options.Seeds, alike);
        Progress progress;
        if (isatty(STDERR_FILENO) != 0)
            progress = [](std::size_t finished, std::size_t all) {
                std::fprintf(stderr, "\r%zu / %zu games", finished, all);
            };
        const std::vector<arena::Record> records = PlayAll(options, parameters, fixtures, progress);
        if (progress)
            std::fprintf(stderr, "\r%*s\r", 40, "");

        const Player& first = options.Players[0];
        const Player& second = options.Players[1];
        std::printf("%s vs %s: %d seeds on every map, %s, at most %d turns a game, %d thread%s\n",
                    first.Name.c_str(), second.Name.c_str(), options.Seeds,
                    alike ? "each deal as dealt and mirrored" : "each player in both seats", options.Turns,
                    options.Jobs, options.Jobs == 1 ? "" : "s");
        std::printf("results, turns and planning of %s:\n", first.Name.c_str());
        std::printf("%-10s %6s %5s %5s %5s %6s %7s %9s %9s %9s %11s %11s\n", "map", "games", "won", "lost",
                    "drawn", "unfin", "turns", "ms mean", "ms p95", "ms max", "evals mean", "evals max");
        Summary total;
        for (const std::string& map : maps) {
            Summary summary;
            for (std::size_t i = 0; i < fixtures.size(); ++i)
                if (fixtures[i].Map == map) {
                    summary.Add(records[i]);
                    total.Add(records[i]);
                }
            PrintRow(map, summary, first.Computer());
        }
        PrintRow("total", total, first.Computer());
        PrintSpells(options.Players, total);
        const SeatShare seats = FirstSeatShare(fixtures, records);
        std::printf("seats: the first won %d, the second %d of %d decided games\n", total.WinsBySeat[0],
                    total.WinsBySeat[1], seats.Decided);

        std::string drawn;
        if (total.Drawn != 0)
            drawn = ", " + std::to_string(total.Drawn) + " drawn";
        std::printf("%s vs %s: %d won, %d lost, %d unfinished%s; turn ms mean %s p95 %s max %s\n",
                    first.Name.c_str(), second.Name.c_str(), total.Won, total.Lost, total.Unfinished,
                    drawn.c_str(), Ms(Mean(total.TurnMs)).c_str(), Ms(Percentile(total.TurnMs, 95)).c_str(),
                    Ms(Max(total.TurnMs)).c_str());
        std::printf("%s\n",
                    total.Counted.Line(first.Name, second.Name, 100 * seats.Margin, seats.Deals).c_str());
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "arena: %s\n", error.what());
        return 1;
    }
    return 0;
}
