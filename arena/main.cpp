// The arena: seeded games between two players without a window, and a table of how the first
// one fared.
//
//   arena [--game DIR] [--seeds N] [--turns N] [--jobs N] <player> <player>
//   player: easy | normal | hard (the computer player at a level), random | greedy
//
// Every map of the game folder is played with seeds 1..N, each player taking the first seat
// once and the second seat once per map and seed. A game ends when a castle falls or after the
// turn limit (a turn is one player's turn). Every action is checked against the rules: an
// action they refuse stops the arena with the game, the seed, the turn and the action. The time
// of planning a turn is the processor time of the thread that plans it, so other work on the
// machine does not lengthen it.
//
// Damage is the life taken from the other side's monsters and castle, counted for the player on
// turn at each of its actions (a kill counts the life the monster had; the poison that bites at
// the end of a turn counts for the side that did not lose it). The spells line of a match says
// how many spells each player cast and what share of its damage they dealt.
//
// The last two lines of a match can be read by a script:
//   normal vs greedy: 118 won, 2 lost, 0 unfinished; turn ms mean 1.5 p95 3.8 max 9.4
//   normal vs greedy balance: nothing to buy 31% of turns; first player won 52%; turns mean 48; ...
// (the balance line ends with "start gap mean 1.2").
// (", N drawn" follows "unfinished" when a game ended with both castles fallen.) The balance
// line counts seats, not players: how often the player on turn can pay for nothing in the book,
// how often the side that plays first won the games a castle's fall decided, how many turns a
// game lasted, and by how many entries of the book the two sides' starting deals differ.
#include "ai/baseline_players.h"
#include "ai/computer_player.h"
#include "balance.h"
#include "data/data_error.h"
#include "data/game_path.h"
#include "data/parameters.h"
#include "game/action.h"
#include "game/game.h"
#include "game/start.h"
#include "rules/rules.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

enum class PlayerKind { Easy, Normal, Hard, Random, Greedy };

struct Player {
    std::string Name;
    PlayerKind Kind = PlayerKind::Random;
    bool Computer() const
    {
        return Kind == PlayerKind::Easy || Kind == PlayerKind::Normal || Kind == PlayerKind::Hard;
    }
};

std::optional<Player> ParsePlayer(const std::string& name)
{
    static const std::map<std::string, PlayerKind> kinds = {
        {"easy", PlayerKind::Easy},     {"normal", PlayerKind::Normal}, {"hard", PlayerKind::Hard},
        {"random", PlayerKind::Random}, {"greedy", PlayerKind::Greedy},
    };
    const auto found = kinds.find(name);
    if (found == kinds.end())
        return std::nullopt;
    return Player{name, found->second};
}

struct Options {
    std::string GameDir = QM_GAME_DIR;
    int Seeds = 20;
    int Turns = 400;
    int Jobs = 1;
    Player Players[2];
};

// One game to play: the map, the seed, and the seat of the first player named.
struct Fixture {
    std::string Map;
    std::uint32_t Seed = 1;
    int FirstSeat = 0;
};

enum class Result { Won, Lost, Drawn, Unfinished };

// What one spell did in the games: how often it was cast and the damage it dealt.
struct SpellUse {
    int Casts = 0;
    long long Damage = 0;
};

// How one game went, seen from the first player named.
struct Record {
    Result Outcome = Result::Unfinished;
    int Turns = 0;
    std::vector<double> TurnMs[2];           // planning time of each turn, by player named
    std::vector<long long> Evaluations[2];   // positions evaluated each turn (computer players)
    int SpellsCast[2] = {};                  // by player named
    long long Damage[2] = {};                // life taken from the other side, by player named
    long long SpellDamage[2] = {};           // ... by spells
    std::map<std::string, SpellUse> BySpell; // by the spell's name, for both players
    Balance Counted;
};

// The processor time of the calling thread, in milliseconds: a loaded machine does not lengthen it.
double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The life of one side: its castle's and its monsters'.
long long LifeOf(const WorldType& world, int side)
{
    const PlayerType& player = world.Players[side];
    long long life = std::max(player.Life, 0);
    for (int j = 0; j < std::min(player.MonsterCount, MaxMonsters); ++j)
        life += std::max(player.Monsters[j].Life, 0);
    return life;
}

struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::vector<Action> PlanFor(const Player& player, const Game& game, std::uint32_t seed, PlanStats& stats)
{
    switch (player.Kind) {
    case PlayerKind::Easy:
        return PlanTurn(game, Level::Easy, &stats);
    case PlayerKind::Normal:
        return PlanTurn(game, Level::Normal, &stats);
    case PlayerKind::Hard:
        return PlanTurn(game, Level::Hard, &stats);
    case PlayerKind::Random:
        return RandomTurn(game, seed);
    case PlayerKind::Greedy:
        break;
    }
    return GreedyTurn(game);
}

Record PlayGame(const Options& options, const Parameters& base, const Fixture& fixture)
{
    Parameters parameters = base;
    parameters.Map = fixture.Map;
    Game game;
    StartGame(game, options.GameDir, parameters, fixture.Seed);

    Record record;
    record.Counted.CountStart(game);
    auto where = [&](int turn, const Player& player) {
        return "map " + fixture.Map + " seed " + std::to_string(fixture.Seed) + " turn " +
               std::to_string(turn) + " (" + player.Name + " as player " +
               std::to_string(game.CurrentPlayer()) + ")";
    };
    for (int turn = 1; turn <= options.Turns && !GameOver(game); ++turn) {
        // The player named first sits in seat FirstSeat.
        const int named = game.CurrentPlayer() == fixture.FirstSeat ? 0 : 1;
        const Player& player = options.Players[named];
        record.Counted.CountTurn(game);
        PlanStats stats;
        const double start = ThreadMs();
        const std::vector<Action> plan =
            PlanFor(player, game, fixture.Seed * 2654435761u + static_cast<std::uint32_t>(named), stats);
        record.TurnMs[named].push_back(ThreadMs() - start);
        if (player.Computer())
            record.Evaluations[named].push_back(stats.Evaluations);

        bool ended = false;
        const int side = game.CurrentPlayer();
        for (const Action& action : plan) {
            const long long before[2] = {LifeOf(*game.World, 0), LifeOf(*game.World, 1)};
            const std::string spell =
                game.Placing.Spell && game.Placing.Row >= 0 && game.Placing.Row < MaxBookEntries
                    ? game.World->Book.Spells.Name[game.Placing.Row]
                    : std::string();
            if (!Accepts(game, action))
                throw Refused(where(turn, player) + ": the rules refuse \"" + Describe(action) + "\"");
            const Change change = Apply(game, action);
            if (!change.Accepted)
                throw Refused(where(turn, player) + ": the rules refuse \"" + Describe(action) + "\"");
            for (int victim = 0; victim < 2; ++victim) {
                const long long lost = std::max(0LL, before[victim] - LifeOf(*game.World, victim));
                // The side on turn deals what the other loses; at the end of the turn the poison
                // bites either side.
                if (victim == side && action.What != Action::Kind::EndTurn)
                    continue;
                const int dealer = (victim == fixture.FirstSeat) ? 1 : 0;
                record.Damage[dealer] += lost;
                if (change.Click.Cast) {
                    record.SpellDamage[dealer] += lost;
                    record.BySpell[spell].Damage += lost;
                }
            }
            if (change.Click.Cast) {
                ++record.SpellsCast[named];
                ++record.BySpell[spell].Casts;
            }
            if (GameOver(game) || action.What == Action::Kind::EndTurn) {
                ended = true;
                break;
            }
        }
        if (!ended)
            throw Refused(where(turn, player) + ": the turn of " + std::to_string(plan.size()) +
                          " actions does not end the turn");
        record.Turns = turn;
    }
    record.Counted.CountEnd(game, record.Turns);

    switch (CheckVictory(*game.World).Result) {
    case Outcome::None:
        record.Outcome = Result::Unfinished;
        break;
    case Outcome::Draw:
        record.Outcome = Result::Drawn;
        break;
    case Outcome::Player0Wins:
        record.Outcome = fixture.FirstSeat == 0 ? Result::Won : Result::Lost;
        break;
    case Outcome::Player1Wins:
        record.Outcome = fixture.FirstSeat == 1 ? Result::Won : Result::Lost;
        break;
    }
    return record;
}

// Every map of the folder's map/ directory, by name, sorted.
std::vector<std::string> MapsOf(const std::string& gameDir)
{
    std::vector<std::string> maps;
    const std::filesystem::path folder = GamePath(gameDir + "map");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file() && extension == ".map")
            maps.push_back(entry.path().stem().string());
    }
    if (error)
        throw DataError("cannot read the maps of " + folder.string() + ": " + error.message());
    std::sort(maps.begin(), maps.end());
    return maps;
}

// --- The table ----------------------------------------------------------------------------

struct Summary {
    int Games = 0;
    int Won = 0;
    int Lost = 0;
    int Drawn = 0;
    int Unfinished = 0;
    long long Turns = 0;
    std::vector<double> TurnMs;
    std::vector<long long> Evaluations;
    int SpellsCast[2] = {};
    long long Damage[2] = {};
    long long SpellDamage[2] = {};
    double MostSpellShare = 0; // the largest share of one game's damage dealt by spells
    std::map<std::string, SpellUse> BySpell;
    Balance Counted;

    void Add(const Record& record)
    {
        Counted.Add(record.Counted);
        for (const auto& [name, use] : record.BySpell) {
            BySpell[name].Casts += use.Casts;
            BySpell[name].Damage += use.Damage;
        }
        for (int n = 0; n < 2; ++n) {
            SpellsCast[n] += record.SpellsCast[n];
            Damage[n] += record.Damage[n];
            SpellDamage[n] += record.SpellDamage[n];
        }
        const long long all = record.Damage[0] + record.Damage[1];
        if (all > 0)
            MostSpellShare = std::max(
                MostSpellShare, static_cast<double>(record.SpellDamage[0] + record.SpellDamage[1]) / all);
        ++Games;
        Won += record.Outcome == Result::Won;
        Lost += record.Outcome == Result::Lost;
        Drawn += record.Outcome == Result::Drawn;
        Unfinished += record.Outcome == Result::Unfinished;
        Turns += record.Turns;
        TurnMs.insert(TurnMs.end(), record.TurnMs[0].begin(), record.TurnMs[0].end());
        Evaluations.insert(Evaluations.end(), record.Evaluations[0].begin(), record.Evaluations[0].end());
    }
};

double Mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// The nearest-rank percentile of values (0 when there are none).
double Percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t rank =
        static_cast<std::size_t>(percent / 100.0 * static_cast<double>(values.size()) + 0.999999);
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return values[rank - 1];
}

double Max(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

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
                     "  player: easy | normal | hard | random | greedy\n"
                     "  --game DIR  the game folder (default: the build's copy of the default game)\n"
                     "  --seeds N   seeds 1..N on every map, each player in both seats (default 20)\n"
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
    if (options.GameDir.empty() || options.GameDir.back() != '/')
        options.GameDir += '/';
    return options;
}

// Plays every fixture, on options.Jobs threads; each thread plays its own games.
std::vector<Record> PlayAll(const Options& options, const Parameters& parameters,
                            const std::vector<Fixture>& fixtures)
{
    std::vector<Record> records(fixtures.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex failureLock;
    std::string failure;
    const bool progress = isatty(STDERR_FILENO) != 0;
    auto worker = [&] {
        for (std::size_t i = next++; i < fixtures.size(); i = next++) {
            {
                std::lock_guard lock(failureLock);
                if (!failure.empty())
                    return;
            }
            try {
                records[i] = PlayGame(options, parameters, fixtures[i]);
            } catch (const std::exception& error) {
                std::lock_guard lock(failureLock);
                if (failure.empty())
                    failure = error.what();
                return;
            }
            const std::size_t finished = ++done;
            if (progress) {
                std::lock_guard lock(failureLock);
                std::fprintf(stderr, "\r%zu / %zu games", finished, fixtures.size());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < options.Jobs; ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads)
        thread.join();
    if (progress)
        std::fprintf(stderr, "\r%*s\r", 40, "");
    if (!failure.empty())
        throw Refused(failure);
    return records;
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

        std::vector<Fixture> fixtures;
        for (const std::string& map : maps)
            for (int seed = 1; seed <= options.Seeds; ++seed)
                for (int seat = 0; seat < 2; ++seat)
                    fixtures.push_back({map, static_cast<std::uint32_t>(seed), seat});
        const std::vector<Record> records = PlayAll(options, parameters, fixtures);

        const Player& first = options.Players[0];
        const Player& second = options.Players[1];
        std::printf(
            "%s vs %s: %d seeds on every map, each in both seats, at most %d turns a game, %d thread%s\n",
            first.Name.c_str(), second.Name.c_str(), options.Seeds, options.Turns, options.Jobs,
            options.Jobs == 1 ? "" : "s");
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

        std::string drawn;
        if (total.Drawn != 0)
            drawn = ", " + std::to_string(total.Drawn) + " drawn";
        std::printf("%s vs %s: %d won, %d lost, %d unfinished%s; turn ms mean %s p95 %s max %s\n",
                    first.Name.c_str(), second.Name.c_str(), total.Won, total.Lost, total.Unfinished,
                    drawn.c_str(), Ms(Mean(total.TurnMs)).c_str(), Ms(Percentile(total.TurnMs, 95)).c_str(),
                    Ms(Max(total.TurnMs)).c_str());
        std::printf("%s\n", total.Counted.Line(first.Name, second.Name).c_str());
    } catch (const std::exception& error) {
        std::fflush(stdout);
        std::fprintf(stderr, "arena: %s\n", error.what());
        return 1;
    }
    return 0;
}
