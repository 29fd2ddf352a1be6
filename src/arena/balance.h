// How busy and how fair the games of a match are: how often the player on turn can pay for
// nothing in the book, how often the side that plays first wins, how long games last and how
// far apart the two sides' starting deals are. Kept apart from the arena's play so that any
// program playing games can count them.
#pragma once

#include "game/game.h"

#include <string>

// The entries of the book (creatures it has room for, spells it can cast) that the player can
// pay for with the resources it has now.
int Purchasable(const WorldType& world, int player);

struct Balance {
    int Games = 0;
    int Decided = 0;         // games a castle's fall ended with one winner
    int FirstSeatWins = 0;   // ... won by the side that plays first
    long long GameTurns = 0; // turns of every game, an unfinished one's up to the limit
    long long Turns = 0;     // turns counted by CountTurn
    long long IdleTurns = 0; // ... on which the player on turn could pay for nothing
    long long StartGap =
        0; // over the games: how many more entries one side could buy than the other at the start

    // At the start of a game, before anyone acts.
    void CountStart(const Game& game);
    // At the start of each turn, before its player acts.
    void CountTurn(const Game& game);
    // Once a game is over (or stopped at the limit) after turns turns.
    void CountEnd(const Game& game, int turns);
    void Add(const Balance& other);

    // One line a script can read, for example
    // "normal vs normal balance: nothing to buy 31% of turns; first player won 52% +- 4 (95%, 300
    // deals); turns mean 48; start gap mean 1.2"
    // The margin of the first player's share (in points) and the deals it was measured over
    // follow it when margin is not negative.
    std::string Line(const std::string& first, const std::string& second, double margin = -1,
                     int deals = 0) const;
};
