// The computer player's board: the monsters, castles and resources of a world in a few
// kilobytes, cheap to copy, on which the planner tries its actions. Moves and strikes follow the
// rules exactly (the same move zone, the same attack zone, the same damage, lasting spells that
// halve or ward off blows, line strikes in the same cell order), so what the planner foresees is
// what the game then does. Spells are not cast on the model: the planner casts them on a copy of
// the game and reads the model again.
#pragma once

#include "rules/board_click.h"
#include "rules/world.h"

#include <climits>

constexpr int ModelSlots = 128; // a turn may add monsters; the dead keep their slots

struct Unit {
    int Power = 0;
    int Life = 0;
    int MaxLife = 0;
    int Speed = 0;
    int Moves = 0;
    int Range = 0;
    int LineRange = 0;
    int X = 0;
    int Y = 0;
    unsigned char Abilities[AbilityBytes] = {};
    bool Alive = false;
    // Lasting spells: the turns a blow against it is still halved or warded off (0: not at all,
    // 1: until the end of this turn, 2: through the other side's next turn too); the Power and
    // Speed they lend or take in all, and the parts of that which fall away at the end of this
    // turn and of the next one.
    signed char Halved = 0;
    signed char Warded = 0;
    int PowerLent = 0;
    int SpeedLent = 0;
    int PowerLapse = 0;
    int SpeedLapse = 0;
    int PowerLapseNext = 0;
    int SpeedLapseNext = 0;

    bool Has(Ability ability) const
    {
        return (Abilities[static_cast<int>(ability) >> 8] & (static_cast<int>(ability) & 0xFF)) != 0;
    }
    void Set(Ability ability, bool on)
    {
        unsigned char& byte = Abilities[static_cast<int>(ability) >> 8];
        const auto mask = static_cast<unsigned char>(static_cast<int>(ability) & 0xFF);
        byte = on ? static_cast<unsigned char>(byte | mask) : static_cast<unsigned char>(byte & ~mask);
    }
    // How far its strikes go along a line from its cell.
    int Reach() const { return LineRange > 1 ? LineRange : Range; }
    // Power and Speed once this turn's lasting spells have ended (for the other side's next turn),
    // and without any lasting spell (what the monster is worth for good).
    int NextPower() const { return Without(Power, PowerLapse); }
    int NextSpeed() const { return Without(Speed, SpeedLapse); }
    int BasePower() const { return Without(Power, PowerLent); }
    int BaseSpeed() const { return Without(Speed, SpeedLent); }
    // A value without what spells lent it, never below 0 (as the rules take it back).
    static int Without(int value, int lent)
    {
        const long long rest = static_cast<long long>(value) - lent;
        return rest <= 0 ? 0 : rest >= INT_MAX ? INT_MAX : static_cast<int>(rest);
    }
};

struct Model {
    int Map[BoardHeight][BoardWidth] = {};
    int CastleLife[PlayerCount] = {};
    int CastleMax[PlayerCount] = {};
    int Side = 0; // the side on turn
    int Count[PlayerCount] = {};
    Unit Units[PlayerCount][ModelSlots];
    short Occupant[BoardHeight][BoardWidth]; // -1, or side * ModelSlots + slot of the monster there
    int Resources[PlayerCount][ResourceCount] = {};
    PlayOptions Options;

    int AliveCount(int side) const;
};

// The model of world as it stands.
Model ReadModel(const WorldType& world, PlayOptions options);

// 1 on a cell of player 0's castle, 2 on a cell of player 1's castle, else 0 (as the rules).
// Both are asked for every cell the planner looks at, so they live here to be inlined.
inline int CastleOwnerAt(int x, int y)
{
    if ((x == 0 || x == 1) && (y == 0 || y == 1))
        return 1;
    if ((x == 16 || x == 17) && (y == 14 || y == 15))
        return 2;
    return 0;
}
inline bool OnTheBoard(int x, int y)
{
    return x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight;
}

// Steps a monster needs to reach each cell with moves steps at most, through cells it may pass,
// as the move zone counts them; -1 where it cannot get. Its own cell is 0.
void MoveSteps(const Model& model, const Unit& unit, int moves, short (&steps)[BoardHeight][BoardWidth]);
// The same, and the cells it reaches (its own cell too) as y * BoardWidth + x, row by row and
// from left to right; returns how many there are.
int MoveSteps(const Model& model, const Unit& unit, int moves, short (&steps)[BoardHeight][BoardWidth],
              short (&reached)[BoardHeight * BoardWidth]);
// True when a monster may end a move on the cell: ground, no monster, no castle.
bool FreeCell(const Model& model, int x, int y);

// The attack zone value of (x, y) for the unit: 0, AttackMonster or AttackCastle.
int ZoneAt(const Model& model, const Unit& unit, int x, int y);

// The units a trial changed, so it can be taken back.
struct Journal {
    struct Saved {
        int Side;
        int Slot;
        Unit Before;
    };
    Saved Items[48];
    int Size = 0;
    int CastleLife[PlayerCount] = {};
    bool Full = false;
};
void Begin(const Model& model, Journal& journal);
void Undo(Model& model, Journal& journal);

// Moves the unit to a free cell its moves reach, paying the steps unless the options make
// moves free.
void MoveUnit(Model& model, Journal& journal, int side, int slot, int x, int y, int steps);
// A right press of the unit's owner on (x, y) with the unit selected, strike part: what the
// rules do for a strike (a line strike when LineRange >= 2) and for a castle cell. False when
// the press strikes nothing.
bool PressStrike(Model& model, Journal& journal, int side, int slot, int x, int y);
// Places a new monster of the side on turn with a catalogue entry's values.
int AddUnit(Model& model, const MonType& entry, int x, int y);
// The end of the turn without chance: the other side on turn, the lasting spells of this turn
// ended, poison bites, monsters refreshed, the dead removed (slots kept).
void EndModelTurn(Model& model);
