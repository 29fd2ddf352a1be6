// One game, whole and without a window: the world, the turn, the creature waiting to be placed,
// the turn log, the play options, who plays each side, and the game's own random source.
//
// A Game is a value: a copy is a second game that shares nothing with the first, its random
// source included, so a copy played forward draws nothing from the game it was copied from, and
// the same seed with the same actions gives the same game, draw for draw. The window plays one
// Game; the computer player plans on copies of it.
#pragma once

#include "game/battle_log.h"
#include "rules/board_click.h"
#include "rules/rules.h"
#include "rules/world.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One line of the turn log: the end of a turn, by the turn's number and the name of the player
// who ended it (Windows-1251). The window words it in the player's language. A line of an older
// save that tells of no end of turn keeps its text as it was read.
struct TurnEntry {
    int Turn = 0;
    std::string Player;
    std::string Text; // a line kept as read (Windows-1251); empty for an end of turn
    bool operator==(const TurnEntry&) const = default;
};
// The line as saves keep it (Windows-1251): "Конец хода N игока Name." for an end of turn, so
// that the saves read as they always have.
std::string TurnLogLine(const TurnEntry& entry);
// A line of a save read back: an end of turn when it has that form, else the line kept as it is.
TurnEntry ReadTurnLogLine(const std::string& line);

// How strong a computer player is.
enum class Level { Easy, Normal, Hard };

// Who plays one side: a person, or the computer at a level.
struct Seat {
    bool Computer = false;
    Level Skill = Level::Normal;
    bool operator==(const Seat&) const = default;
};

class Game
{
  public:
    Game();
    Game(const Game& other);
    Game& operator=(const Game& other);
    Game(Game&&) noexcept = default;
    Game& operator=(Game&&) noexcept = default;
    ~Game() = default;

    std::unique_ptr<WorldType> World; // never null
    int TurnNumber = 1;               // counts a turn of each player as one
    Purchase Placing;                 // the creature waiting to be placed (while CastZoneValid is 1)
    std::vector<TurnEntry> TurnLog;   // one entry a finished turn
    BattleLog History;                // what the actions did, the latest turns' events
    PlayOptions Options;
    Seat Seats[PlayerCount];
    RandomEngine Random{DefaultRandomSeed};

    void Seed(std::uint32_t seed) { Random.seed(seed); }
    // Two games are equal when every part of them is, the worlds and random sources included.
    bool operator==(const Game& other) const;
    // The side on turn and whether the computer plays it.
    int CurrentPlayer() const { return World->CurrentPlayer; }
    bool ComputerOnTurn() const;
};

// True once a castle has fallen (the game is decided).
bool GameOver(const Game& game);
