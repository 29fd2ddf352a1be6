// The battle log in words: each turn's events written out for a player to read, newest last.
// "your" speaks to the person at this window when the other side is the computer; otherwise
// every player is named. Names of monsters, spells and players come from the events and the
// world as Windows-1251 text.
#pragma once

#include "game/battle_log.h"
#include "game/game.h"

#include <QString>

#include <vector>

struct LogLine {
    QString Text;
    bool Heading = false; // the first line of a turn: its number and who played it
    bool operator==(const LogLine&) const = default;
};

// The player the log says "you" to: the one person of a game against the computer, else none.
int LogReader(const Game& game);

// The log's lines: for each turn a heading, then what happened in it.
std::vector<LogLine> WriteLog(const BattleLog& log, const WorldType& world, int reader);
// The lines of one turn of the log, as WriteLog writes them.
std::vector<LogLine> WriteLogTurn(const LoggedTurn& turn, const WorldType& world, int reader);

// "Turn 3" for the window's turn counter.
QString TurnCaption(int turn);
