// What a press on a cell would do for the player on turn, foreseen exactly: a right press that
// moves or strikes, or the left press that casts the spell waiting to be cast.
//
// The press is applied to a copy of the game: the copy draws from its own copy of the random
// source and runs the very rules the press would run, so shields, poison, a striker that drinks
// blood or takes the power of what it kills, a line that also hits the striker's own side and a
// castle cell struck twice by one press all come out as the press itself will make them.
#pragma once

#include "game/game.h"

#include <string>
#include <vector>

// One monster a strike or a spell touches: struck, killed, or the striker itself changed by its
// strike; or a monster a spell raises from a corpse.
struct MonsterOutcome {
    int Player = 0;
    int Slot = 0;     // its slot in its owner's list before the press
    std::string Name; // Windows-1251
    int X = 0;
    int Y = 0;
    int MaxLife = 0;
    int LifeBefore = 0;
    int LifeAfter = 0; // the life it is left with; 0 when it dies (the dead leave the list)
    bool Dies = false;
    int PowerBefore = 0;
    int PowerAfter = 0;
    bool Poisoned = false; // poisoned by this strike
    bool Striker = false;  // the monster that strikes
    int SpeedBefore = 0;
    int SpeedAfter = 0;
    bool Cured = false;                // a spell ended its poison
    std::vector<LastingSpell> Lasting; // the lasting spells the press puts on it
    bool Risen = false;                // a spell raised it from a corpse: it was not there before
};

// A castle a strike touches.
struct CastleOutcome {
    int Player = 0; // whose castle
    int LifeBefore = 0;
    int LifeAfter = 0;
    bool Falls = false;
};

struct PressPreview {
    bool Move = false;   // the selected monster would move to the cell
    bool Strike = false; // it would strike the cell (the monsters on it or along the line, a castle)
    bool Cast = false;   // the spell waiting to be cast would be cast on the cell
    int StepsLeft = 0;   // Move: the steps it has left once there
    int ClosedTurns = 0; // Cast: the cell closes for that many turns (0: it does not close)
    // Strike: every monster whose life, power or poison the press changes, every monster that
    // dies, and the monster on the struck cell even when it takes no harm; in the order of the
    // players and their lists before the press.
    std::vector<MonsterOutcome> Monsters;
    // Strike: the castles whose life the press changes, and the one struck even unharmed.
    // Cast: the same of the spell, the monster on the cell even when the spell leaves it as it is,
    // and last the monster it raises.
    std::vector<CastleOutcome> Castles;
    bool Any() const { return Move || Strike || Cast; }
};

// What a right press on (x, y) would do, when the player on turn has a monster of their own
// selected and the game is not over; nothing otherwise. The game itself is left untouched.
PressPreview PreviewPress(const Game& game, int x, int y);

// What a left press on (x, y) would do while a spell waits to be cast: the cast, when the cell is
// one of its targets (nothing otherwise). The game itself is left untouched.
PressPreview PreviewCast(const Game& game, int x, int y);
