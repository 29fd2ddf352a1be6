// The default game in mid-play, as the benchmarks measure it: both players have creatures on
// the board, corpses lie about, and a monster of the player on turn is selected with its
// movement and attack zones shown. It is set up through the rules, then painted once.
#pragma once

#include "shell/game_window.h"

#include <QPoint>

#include <cstdlib>
#include <memory>
#include <string>

// The iterations or repetitions a benchmark fixes for itself, or 1 when the tests run every
// benchmark once (QM_BENCH_ONCE set) to see that each one still runs.
inline int BenchCount(int count)
{
    return std::getenv("QM_BENCH_ONCE") ? 1 : count;
}

// The build's copy of game/, ending in a separator.
inline const std::string GameDir = std::string(QM_GAME_DIR) + "/";

struct MidGame {
    std::unique_ptr<TGame> game;
    QPoint striker; // player 0's selected monster, which has the victim in reach
    QPoint victim;  // a monster of player 1 that outlives any number of strikes
    QPoint other;   // another monster of player 0
    QPoint step;    // a free cell of the striker's movement zone
};

MidGame StartMidGame();

// Lets the window paint what the last event changed, as the event loop would between two
// clicks.
void Settle();

// A press and release of a mouse button in the middle of a board cell.
void PressCell(TGame& game, QPoint cell, Qt::MouseButton button);
// A click and a double click on a control, as the play tests send them.
void Click(QWidget* control);
void DoubleClick(QWidget* control);
