/*
 * Plays seeded two-player games without a window and turns them into figures. StartDeal builds a
 * fixture's starting game and one random stream per seat. PlayGame then runs turns: it asks the
 * player in the seat on turn for a plan and checks and applies each action. Along the way it
 * credits damage, casts, purchases, deaths and kills to the player named first or second. PlayAll
 * shares the fixtures out over threads and returns records in fixture order; Summary::Add and
 * FirstSeatShare fold those records into totals and a seat share with its margin.
 */
#include "arena/arena.h"

#include "ai/baseline_players.h"
#include "ai/computer_player.h"
#include "data/data_error.h"
#include "data/game_path.h"
#include "game/action.h"
#include "game/game.h"
#include "game/start.h"
#include "rules/rules.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <ctime>
#include <exception>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>
#include <utility>

namespace arena
{

std::optional<Player> ParsePlayer(const std::string& name)
{
    // Built once; names must match exactly in lower case, so "Easy" or " easy" gives none.
    static const std::map<std::string, PlayerKind> kinds = {
        {"easy", PlayerKind::Easy},     {"normal", PlayerKind::Normal}, {"hard", PlayerKind::Hard},
        {"random", PlayerKind::Random}, {"greedy", PlayerKind::Greedy}, {"beginner", PlayerKind::Beginner},
    };
    const auto found = kinds.find(name);
    if (found == kinds.end())
        return std::nullopt;
    return Player{name, found->second};
}

namespace
{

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
    // Life below zero counts as zero, so a blow never counts more than the life there was: a
    // monster at 3 struck down to -7 loses 3.
    long long life = std::max(player.Life, 0);
    for (int j = 0; j < std::min(player.MonsterCount, MaxMonsters); ++j)
        life += std::max(player.Monsters[j].Life, 0);
    return life;
}

// Only the three computer levels fill stats; Random is the only kind that uses the seed, and
// Greedy, or any value the switch does not list, falls through to GreedyTurn.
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
    case PlayerKind::Beginner:
        return BeginnerTurn(game);
    case PlayerKind::Greedy:
        break;
    }
    return GreedyTurn(game);
}

// One seat's stream of draws after the start, seeded from the deal's seed and the seat.
RandomEngine SeatChance(std::uint32_t seed, int seat)
{
    // Mixing the seat into the seed sequence gives the two seats of one seed different streams,
    // while the same seed and seat always give the same stream.
    std::seed_seq sequence{seed, static_cast<std::uint32_t>(seat)};
    return RandomEngine(sequence);
}

// The seat whose luck an action draws: the end of a turn deals the income and the thefts of the
// side whose turn begins; anything else (a creature's look when placed) is the mover's.
int DrawingSeat(const Action& action, int side)
{
    // With two seats, side 1 ending its turn draws from seat 0's stream, since seat 0's turn is
    // the one that begins.
    return action.What == Action::Kind::EndTurn ? (side + 1) % PlayerCount : side;
}

// The living monsters of each side, by name.
using Census = std::map<std::string, int>;
void Count(const WorldType& world, Census (&alive)[2])
{
    for (int side = 0; side < 2; ++side) {
        // Cleared first, so a census can be counted again.
        alive[side].clear();
        const PlayerType& player = world.Players[side];
        for (int j = 0; j < std::min(player.MonsterCount, MaxMonsters); ++j)
            if (player.Monsters[j].Life > 0)
                ++alive[side][player.Monsters[j].Name];
    }
}

} // namespace

Deal StartDeal(const Options& options, const Parameters& base, const Fixture& fixture)
{
    Parameters parameters = base;
    parameters.Map = fixture.Map;
    // Both streams come from the fixture's seed alone, so a mirrored fixture and its plain twin
    // start from the same pair of streams before the swap below.
    Deal deal{Game(), {SeatChance(fixture.Seed, 0), SeatChance(fixture.Seed, 1)}};
    StartGame(deal.Start, options.GameDir, parameters, fixture.Seed);
    // Mirroring swaps only the starting resources and the later streams; the map and everything
    // else StartGame set up stay in their seats.
    if (fixture.Mirrored) {
        std::swap(deal.Start.World->Players[0].Resources, deal.Start.World->Players[1].Resources);
        std::swap(deal.Chance[0], deal.Chance[1]);
    }
    return deal;
}

Record PlayGame(const Options& options, const Parameters& parameters, const Fixture& fixture)
{
    Deal deal = StartDeal(options, parameters, fixture);
    Game& game = deal.Start;
    // A reference into the deal, so the streams written back after each action carry over to later
    // turns.
    RandomEngine(&chance)[PlayerCount] = deal.Chance;

    Record record;
    record.Counted.CountStart(game);
    auto where = [&](int turn, const Player& player) {
        return "map " + fixture.Map + " seed " + std::to_string(fixture.Seed) +
               (fixture.Mirrored ? " mirrored" : "") + " turn " + std::to_string(turn) + " (" + player.Name +
               " as player " + std::to_string(game.CurrentPlayer()) + ")";
    };
    for (int turn = 1; turn <= options.Turns && !GameOver(game); ++turn) {
        // The player named first sits in seat FirstSeat.
        const int named = game.CurrentPlayer() == fixture.FirstSeat ? 0 : 1;
        const Player& player = options.Players[named];
        record.Counted.CountTurn(game);
        PlanStats stats;
        // PlanFor gets the game as const, so planning cannot advance this stream; only the applied
        // actions below consume it.
        game.Random = chance[game.CurrentPlayer()];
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
            // Names of what is being placed and of the selected striker are read before the action
            // is applied, so they describe what the action acts with.
            const std::string spell =
                game.Placing.Spell && game.Placing.Row >= 0 && game.Placing.Row < MaxBookEntries
                    ? game.World->Book.Spells.Name[game.Placing.Row]
                    : std::string();
            const std::string creature =
                !game.Placing.Spell && game.Placing.Row >= 0 && game.Placing.Row < MaxBookEntries
                    ? game.World->Book.Creatures.Name[game.Placing.Row]
                    : std::string();
            // The monster that strikes, when the action is a press: the one selected before it.
            const MonType* selected = SelectedMonster(*game.World);
            // A selection of the other side's monster is no striker.
            const std::string striker =
                selected && game.World->Selection.Player == side ? selected->Name : std::string();
            Census alive[2];
            Count(*game.World, alive);
            // An action is checked with Accepts before it is applied, and the result of Apply is
            // checked as well; either refusal stops the arena with where() as the message.
            if (!Accepts(game, action))
                throw Refused(where(turn, player) + ": the rules refuse \"" + Describe(action) + "\"");
            const int drawing = DrawingSeat(action, side);
            game.Random = chance[drawing];
            const Change change = Apply(game, action);
            // Written back so that the next action on this seat continues the stream from where
            // this one left it.
            chance[drawing] = game.Random;
            if (!change.Accepted)
                throw Refused(where(turn, player) + ": the rules refuse \"" + Describe(action) + "\"");
            for (int victim = 0; victim < 2; ++victim) {
                const long long lost = std::max(0LL, before[victim] - LifeOf(*game.World, victim));
                // The side on turn deals what the other loses; at the end of the turn the poison
                // bites either side.
                if (victim == side && action.What != Action::Kind::EndTurn)
                    continue;
                // The player named who does not sit in the victim's seat: with FirstSeat 1 and
                // victim 0, the dealer is 0.
                const int dealer = (victim == fixture.FirstSeat) ? 1 : 0;
                record.Damage[dealer] += lost;
                if (change.Click.Cast) {
                    record.SpellDamage[dealer] += lost;
                    record.BySpell[spell].Damage += lost;
                }
            }
            // A placed creature joins the census of before, so that if it dies in the same action
            // its death is still counted.
            if (change.Click.Placed) {
                ++record.ByCreature[creature].Bought;
                ++alive[side][creature];
            }
            Census after[2];
            Count(*game.World, after);
            // Deaths are the drop in each name's count; a name missing afterwards lost all of it.
            // Two monsters of one name that die and appear in one action cancel.
            for (int victim = 0; victim < 2; ++victim)
                for (const auto& [name, count] : alive[victim]) {
                    const auto still = after[victim].find(name);
                    const int died = count - (still == after[victim].end() ? 0 : still->second);
                    if (died <= 0)
                        continue;
                    record.ByCreature[name].Deaths += died;
                    // Kills go only to a striker of the side on turn, and only for a press that is
                    // not a cast.
                    if (victim != side && action.What == Action::Kind::Press && !change.Click.Cast &&
                        !striker.empty())
                        record.ByCreature[striker].Kills += died;
                }
            if (change.Click.Cast) {
                ++record.SpellsCast[named];
                ++record.BySpell[spell].Casts;
            }
            // The rest of the plan after the game ends or the turn ends is ignored.
            if (GameOver(game) || action.What == Action::Kind::EndTurn) {
                ended = true;
                break;
            }
        }
        // A plan must reach an EndTurn unless the game ends first.
        if (!ended)
            throw Refused(where(turn, player) + ": the turn of " + std::to_string(plan.size()) +
                          " actions does not end the turn");
        record.Turns = turn;
    }
    record.Counted.CountEnd(game, record.Turns);

    // Seats are mapped back to the player named first: a seat-0 win with FirstSeat 1 is a loss.
    switch (CheckVictory(*game.World).Result) {
    case Outcome::None:
        record.Outcome = Result::Unfinished;
        break;
    case Outcome::Draw:
        record.Outcome = Result::Drawn;
        break;
    case Outcome::Player0Wins:
        record.Outcome = fixture.FirstSeat == 0 ? Result::Won : Result::Lost;
        record.WinnerSeat = 0;
        break;
    case Outcome::Player1Wins:
        record.Outcome = fixture.FirstSeat == 1 ? Result::Won : Result::Lost;
        record.WinnerSeat = 1;
        break;
    }
    return record;
}

std::vector<std::string> MapsOf(const std::string& gameDir)
{
    std::vector<std::string> maps;
    // gameDir ends with '/', so this names its map folder.
    const std::filesystem::path folder = GamePath(gameDir + "map");
    std::error_code error;
    // The error_code overload does not throw; on failure the loop sees no entries and the error is
    // thrown after it.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        // The extension is lowered so that ".MAP" and ".map" are both taken.
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (entry.is_regular_file() && extension == ".map")
            maps.push_back(entry.path().stem().string());
    }
    if (error)
        throw DataError("cannot read the maps of " + folder.string() + ": " + error.message());
    // Sorted so that the fixtures, and with them the records, come in the same order whatever
    // order the directory lists.
    std::sort(maps.begin(), maps.end());
    return maps;
}

bool Alike(const Player& first, const Player& second)
{
    // When the kinds are equal, second.Computer() is the same as first's, so it is tested once.
    return first.Kind == second.Kind && first.Computer();
}

// One map and two seeds give (seed 1, seat 0), (seed 1, seat 1), (seed 2, seat 0), (seed 2, seat
// 1); alike players keep seat 0 and the second of each pair is mirrored instead.
std::vector<Fixture> FixturesOf(const std::vector<std::string>& maps, int seeds, bool alike)
{
    std::vector<Fixture> fixtures;
    for (const std::string& map : maps)
        for (int seed = 1; seed <= seeds; ++seed)
            for (int second = 0; second < 2; ++second)
                fixtures.push_back(
                    {map, static_cast<std::uint32_t>(seed), alike ? 0 : second, alike && second == 1});
    return fixtures;
}

SeatShare FirstSeatShare(const std::vector<Fixture>& fixtures, const std::vector<Record>& records)
{
    // First-seat wins and decided games of each deal.
    std::map<std::pair<std::string, std::uint32_t>, std::pair<int, int>> deals;
    SeatShare share;
    // Fixtures and records are paired by index; the shorter list sets how many are read.
    for (std::size_t i = 0; i < fixtures.size() && i < records.size(); ++i) {
        if (records[i].WinnerSeat != 0 && records[i].WinnerSeat != 1)
            continue;
        // The key is the map and the seed, so both games of a deal add into one entry whatever
        // their seats or mirroring.
        auto& [wins, decided] = deals[{fixtures[i].Map, fixtures[i].Seed}];
        wins += records[i].WinnerSeat == 0;
        ++decided;
        share.FirstSeatWins += records[i].WinnerSeat == 0;
        ++share.Decided;
    }
    share.Deals = static_cast<int>(deals.size());
    if (share.Decided == 0)
        return share;
    share.Share = static_cast<double>(share.FirstSeatWins) / share.Decided;
    // The margin counts two more deals, one won both ways by each seat, so that a few deals that
    // happen to agree do not claim a certainty they lack; over hundreds of deals they weigh nothing.
    deals[{std::string(), 0}] = {2, 2};
    deals[{std::string(), 1}] = {0, 2};
    const double decided = share.Decided + 4;
    // With 60 first-seat wins of 100 decided games: (60 + 2) / 104 ≈ 0.596.
    const double share2 = (share.FirstSeatWins + 2) / decided;
    double spread = 0;
    for (const auto& [deal, games] : deals) {
        // How far the deal's wins lie from what the pooled share predicts for its decided games.
        const double off = games.first - share2 * games.second;
        spread += off * off;
    }
    const double n = static_cast<double>(deals.size());
    // A real deal plus the two made-up ones make n at least 3, so n - 1 is never zero here.
    share.Margin = 1.96 * std::sqrt(n / (n - 1) * spread) / decided;
    return share;
}

std::vector<Record> PlayAll(const Options& options, const Parameters& parameters,
                            const std::vector<Fixture>& fixtures, const Progress& progress)
{
    // Sized up front so each thread writes only its own slot and no slot needs a lock.
    std::vector<Record> records(fixtures.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> done{0};
    std::mutex failureLock;
    std::string failure;
    auto worker = [&] {
        // The atomic counter hands each index to exactly one worker; a worker stops once the
        // counter passes the end.
        for (std::size_t i = next++; i < fixtures.size(); i = next++) {
            {
                // Checked before each game: games already running finish, but no new one starts
                // after a failure.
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
                // Held under the same lock, so progress is called one call at a time from any
                // worker.
                std::lock_guard lock(failureLock);
                progress(finished, fixtures.size());
            }
        }
    };
    std::vector<std::thread> threads;
    // The calling thread is one of the Jobs workers; with Jobs of 1 or less every game runs on it.
    for (int t = 1; t < options.Jobs; ++t)
        threads.emplace_back(worker);
    worker();
    for (std::thread& thread : threads)
        thread.join();
    if (!failure.empty())
        throw Refused(failure);
    return records;
}

void Summary::Add(const Record& record)
{
    Counted.Add(record.Counted);
    for (const auto& [name, use] : record.ByCreature) {
        CreatureUse& sum = ByCreature[name];
        sum.Bought += use.Bought;
        sum.Kills += use.Kills;
        sum.Deaths += use.Deaths;
    }
    if (record.WinnerSeat == 0 || record.WinnerSeat == 1)
        ++WinsBySeat[record.WinnerSeat];
    // The first game sets ShortestGame outright, since the starting 0 would otherwise stay the
    // minimum.
    ShortestGame = Games == 0 ? record.Turns : std::min(ShortestGame, record.Turns);
    LongestGame = std::max(LongestGame, record.Turns);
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
    // Games with no damage at all leave the largest spell share unchanged.
    if (all > 0)
        MostSpellShare = std::max(MostSpellShare,
                                  static_cast<double>(record.SpellDamage[0] + record.SpellDamage[1]) / all);
    ++Games;
    Won += record.Outcome == Result::Won;
    Lost += record.Outcome == Result::Lost;
    Drawn += record.Outcome == Result::Drawn;
    Unfinished += record.Outcome == Result::Unfinished;
    Turns += record.Turns;
    // Only the first player named's planning times and evaluations are kept.
    TurnMs.insert(TurnMs.end(), record.TurnMs[0].begin(), record.TurnMs[0].end());
    Evaluations.insert(Evaluations.end(), record.Evaluations[0].begin(), record.Evaluations[0].end());
}

double Mean(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double Percentile(std::vector<double> values, double percent)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Adding just under 1 before truncating rounds up: the 50th percentile of 5 values gives
    // 3.499999, rank 3, the median.
    std::size_t rank =
        static_cast<std::size_t>(percent / 100.0 * static_cast<double>(values.size()) + 0.999999);
    // Rank is kept in 1..size, so percent 0 gives the smallest value and anything over 100 the
    // largest.
    rank = std::clamp<std::size_t>(rank, 1, values.size());
    return values[rank - 1];
}

double Max(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

} // namespace arena
