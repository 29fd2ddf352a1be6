// Shared by the tests of the default game: where it lies beside the test program, and
// walking distances over its board.
#pragma once

#include "data/parameters.h"
#include "rules/world.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <string>

// The build's copy of game/, ending in a separator.
inline const std::string GameDir = std::string(QM_GAME_DIR) + "/";

class QTemporaryDir;

// A copy of the default game in dir whose parameters name the style, with extra lines for the
// style's Size.txt; the copy's folder, ending in a separator.
std::string CopyOfDefaultGame(const QTemporaryDir& dir, const QString& style, const QByteArray& styleLines = {});

inline Parameters DefaultParameters()
{
    Parameters parameters;
    LoadParameters(parameters, GameDir + "parameters.par");
    return parameters;
}

using StepGrid = std::array<std::array<int, BoardWidth>, BoardHeight>;

// True on a cell a walker can stand on or pass: on the board, not void, not a castle.
bool Open(const WorldType& world, int x, int y);

// Steps from every open cell to the nearest open cell next to the castle of owner,
// walking over open cells only and ignoring monsters; -1 where that castle cannot be
// reached.
StepGrid StepsToCastle(const WorldType& world, int owner);
