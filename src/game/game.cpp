#include "game/game.h"

Game::Game() : World(std::make_unique<WorldType>()) {}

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

bool GameOver(const Game& game)
{
    return CheckVictory(*game.World).Result != Outcome::None;
}
