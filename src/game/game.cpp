/*
 * Gives Game its value behaviour through a deep copy of the world, equality over every part, and
 * the turn-over test. It also writes and reads the end-of-turn lines of the turn log, and reading
 * accepts a line only when writing it back gives the same bytes.
 */
#include "game/game.h"

Game::Game() : World(std::make_unique<WorldType>()) {}

// The world is copied into a new allocation, so the copy shares no state with the original.
Game::Game(const Game& other)
    : World(std::make_unique<WorldType>(*other.World)), TurnNumber(other.TurnNumber), Placing(other.Placing),
      TurnLog(other.TurnLog), History(other.History), Options(other.Options), Random(other.Random)
{
    for (int p = 0; p < PlayerCount; ++p)
        Seats[p] = other.Seats[p];
}

Game& Game::operator=(const Game& other)
{
    if (this != &other) {
        // Copying first and then moving leaves this game as it was if the copy throws.
        Game copy(other);
        *this = std::move(copy);
    }
    return *this;
}

bool Game::operator==(const Game& other) const
{
    return *World == *other.World && TurnNumber == other.TurnNumber && Placing == other.Placing &&
           TurnLog == other.TurnLog && History == other.History && Options == other.Options &&
           Seats[0] == other.Seats[0] && Seats[1] == other.Seats[1] && Random == other.Random;
}

bool Game::ComputerOnTurn() const
{
    const int player = World->CurrentPlayer;
    return ValidPlayer(player) && Seats[player].Computer;
}

namespace
{

// "Конец хода " and " игока " in Windows-1251.
const std::string TurnEndWords = "\xCA\xEE\xED\xE5\xF6 \xF5\xEE\xE4\xE0 ";
const std::string OfPlayerWords = " \xE8\xE3\xEE\xEA\xE0 ";

} // namespace

std::string TurnLogLine(const TurnEntry& entry)
{
    if (!entry.Text.empty())
        return entry.Text;
    return TurnEndWords + std::to_string(entry.Turn) + OfPlayerWords + entry.Player + ".";
}

TurnEntry ReadTurnLogLine(const std::string& line)
{
    TurnEntry kept;
    kept.Text = line;
    if (line.compare(0, TurnEndWords.size(), TurnEndWords) != 0 || line.empty() || line.back() != '.')
        return kept;
    std::size_t at = TurnEndWords.size();
    const std::size_t digits = at;
    int turn = 0;
    // At most nine digits are read, so the number cannot overflow an int; a longer number leaves a
    // digit where the player words must start, and the line is kept as text.
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - digits < 9)
        turn = turn * 10 + (line[at++] - '0');
    if (at == digits || line.compare(at, OfPlayerWords.size(), OfPlayerWords) != 0)
        return kept;
    at += OfPlayerWords.size();
    TurnEntry entry;
    entry.Turn = turn;
    entry.Player = line.substr(at, line.size() - 1 - at);
    // Only a line that reads back exactly as it was is taken apart (a turn "01" stays a line).
    return TurnLogLine(entry) == line ? entry : kept;
}

bool GameOver(const Game& game)
{
    return CheckVictory(*game.World).Result != Outcome::None;
}
