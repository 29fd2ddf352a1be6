// The arena: seeded games between two players without a window, and what happened in them.
//
// A player is easy, normal or hard (the computer player at a level), random, greedy or beginner. Every
// game is one fixture: a map, a seed, the seat of the first player named and whether the deal is
// mirrored. A deal is a map and a seed: the starting resources the seed deals each seat, and
// each seat's own stream of later draws (its income, its extractors' and thieves' takings).
// Every deal is played twice with the seats swapped, so that its luck cancels: two different
// players swap seats and each has each seat's luck once; two players alike (the computer at one
// level against itself, whose game would be the same whoever is named first) keep their seats
// and the deal is mirrored, the seats swapping their luck, so that what is left between the two
// games is the seat. A game ends when a castle falls or after the turn limit (a turn is one
// player's turn). Every action is checked against the rules: an action they refuse stops the
// arena with the game, the seed, the turn and the action. The time of planning a turn is the processor time
// of the thread that plans it, so other work on the machine does not lengthen it.
//
// Damage is the life taken from the other side's monsters and castle, counted for the player on
// turn at each of its actions (a kill counts the life the monster had; the poison that bites at
// the end of a turn counts for the side that did not lose it).
//
// A Record holds the figures of one game; a Summary adds records up. A new figure is a field of
// Record, counted in PlayGame and added in Summary::Add.
#pragma once

#include "arena/balance.h"
#include "data/parameters.h"
#include "game/game.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace arena
{

enum class PlayerKind { Easy, Normal, Hard, Random, Greedy, Beginner };

struct Player {
    std::string Name;
    PlayerKind Kind = PlayerKind::Random;
    bool Computer() const
    {
        return Kind == PlayerKind::Easy || Kind == PlayerKind::Normal || Kind == PlayerKind::Hard;
    }
};

// The player called name (easy, normal, hard, random, greedy or beginner), or none.
std::optional<Player> ParsePlayer(const std::string& name);

// The seeds a match plays unless told: a level against itself measures the seats, whose share
// between equal players needs about 300 deals to be known to 3 points either way (95%), so that a
// seat winning 55% stands out; players of different strength show it in fewer games.
constexpr int SeatSeeds = 100;
constexpr int PlayerSeeds = 20;

struct Options {
    std::string GameDir; // ends with '/'
    int Seeds = PlayerSeeds;
    int Turns = 400;
    int Jobs = 1;
    Player Players[2];
};

// One game to play: the map, the seed, the seat of the first player named, and whether the
// seats swap the seed's deal and draws.
struct Fixture {
    std::string Map;
    std::uint32_t Seed = 1;
    int FirstSeat = 0;
    bool Mirrored = false;
};

enum class Result { Won, Lost, Drawn, Unfinished };

// What one spell did in the games: how often it was cast and the damage it dealt.
struct SpellUse {
    int Casts = 0;
    long long Damage = 0;
};

// What one creature did in the games: how often it was bought (placed on the board), the
// monsters of the other side it killed with its own strikes, and how often it died.
struct CreatureUse {
    int Bought = 0;
    int Kills = 0;
    int Deaths = 0;
};

// How one game went, seen from the first player named.
struct Record {
    Result Outcome = Result::Unfinished;
    int WinnerSeat = -1; // the seat that won (0 or 1), or -1 for a draw or an unfinished game
    int Turns = 0;
    std::vector<double> TurnMs[2];                 // planning time of each turn, by player named
    std::vector<long long> Evaluations[2];         // positions evaluated each turn (computer players)
    int SpellsCast[2] = {};                        // by player named
    long long Damage[2] = {};                      // life taken from the other side, by player named
    long long SpellDamage[2] = {};                 // ... by spells
    std::map<std::string, SpellUse> BySpell;       // by the spell's name, for both players
    std::map<std::string, CreatureUse> ByCreature; // by the creature's name, for both players
    Balance Counted;                               // how busy and how fair the game was
};

// The rules refused an action, or a turn did not end.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The start of a fixture's game: the game as the seed deals it, and each seat's stream of later
// draws; mirrored, the seats' starting resources and streams are swapped.
struct Deal {
    Game Start;
    RandomEngine Chance[PlayerCount];
};
Deal StartDeal(const Options& options, const Parameters& parameters, const Fixture& fixture);

// Plays one game of options' players on the game folder with parameters (its Map replaced by
// the fixture's).
Record PlayGame(const Options& options, const Parameters& parameters, const Fixture& fixture);

// Every map of the folder's map/ directory, by name, sorted.
std::vector<std::string> MapsOf(const std::string& gameDir);

// True when the two players play alike, so that a game is the same whichever of them is named
// first: the computer player at one level against itself.
bool Alike(const Player& first, const Player& second);

// Every map with seeds 1..seeds, each deal twice, next to each other: the first player named in
// seat 0 and then in seat 1, or, for players alike, in seat 0 as dealt and then mirrored.
std::vector<Fixture> FixturesOf(const std::vector<std::string>& maps, int seeds, bool alike = false);

// Called after each game played with the games finished and the games in all; from any thread,
// one call at a time.
using Progress = std::function<void(std::size_t finished, std::size_t all)>;

// Plays every fixture, on options.Jobs threads; each thread plays its own games. The records
// are in the fixtures' order. The first failure stops the games and is thrown as Refused.
std::vector<Record> PlayAll(const Options& options, const Parameters& parameters,
                            const std::vector<Fixture>& fixtures, const Progress& progress = {});

// Records added up.
struct Summary {
    int Games = 0;
    int Won = 0;
    int Lost = 0;
    int Drawn = 0;
    int Unfinished = 0;
    long long Turns = 0;
    std::vector<double> TurnMs;         // of the first player named
    std::vector<long long> Evaluations; // of the first player named
    int SpellsCast[2] = {};
    long long Damage[2] = {};
    long long SpellDamage[2] = {};
    double MostSpellShare = 0; // the largest share of one game's damage dealt by spells
    std::map<std::string, SpellUse> BySpell;
    int WinsBySeat[2] = {}; // games won by the player in the first and in the second seat
    int ShortestGame = 0;   // turns of the shortest and the longest game
    int LongestGame = 0;
    std::map<std::string, CreatureUse> ByCreature;
    Balance Counted;

    void Add(const Record& record);
};

// How often the first seat won the games a castle's fall decided, and how sure that figure is.
// The deals are a sample of the deals there could be: the margin is the half-width of the 95%
// confidence interval of the share, counting the games of one deal together (a ratio of sums over
// the deals, its standard error from the spread between deals), so that a deal's two mirrored
// games that split count as the seat's even chance and the same game played twice counts once.
// Two made-up deals, one won both ways by each seat, widen it for a handful of deals.
struct SeatShare {
    int Deals = 0;         // deals with at least one decided game
    int Decided = 0;       // games a castle's fall decided
    int FirstSeatWins = 0; // ... won by the first seat
    double Share = 0;      // FirstSeatWins / Decided, 0 when none was decided
    double Margin = 1;     // in the share's units (0.04 is 4 points); 1 when unknown
};
SeatShare FirstSeatShare(const std::vector<Fixture>& fixtures, const std::vector<Record>& records);

double Mean(const std::vector<double>& values);
// The nearest-rank percentile of values (0 when there are none).
double Percentile(std::vector<double> values, double percent);
double Max(const std::vector<double>& values);

} // namespace arena
