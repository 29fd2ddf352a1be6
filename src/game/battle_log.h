// The battle log: what happened in the game, turn by turn, as the rules reported it (events).
// The window writes it out in words; saves keep it. Only the latest turns are kept: a log of a
// long game stays small, in memory and in its saves.
#pragma once

#include "rules/events.h"

#include <vector>

// What happened in one player's turn, in order. The end of the turn (income, poison, lasting
// spells ending) belongs to the turn that ends; the turn passing starts the next one.
struct LoggedTurn {
    int Turn = 1;          // the game's turn number (a turn of each player counts as one)
    int Player = NoPlayer; // who was on turn
    Events Happened;       // never holds a TurnPassed event: the next LoggedTurn stands for it
    bool operator==(const LoggedTurn&) const = default;
};

using BattleLog = std::vector<LoggedTurn>;

// The log keeps the turns of the latest KeptTurns turn numbers (both players' turns of each).
constexpr int KeptTurns = 20;

// Adds to the log what an action applied in turn `turn` by `player` did. The first event of a
// turn opens its entry; a TurnPassed event opens the entry of the player now on turn. Turns
// older than the latest KeptTurns turn numbers are dropped.
void AddToLog(BattleLog& log, int turn, int player, const Events& happened);
