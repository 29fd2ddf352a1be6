// A press of a mouse button on a board cell: which rules it applies, and the changes those
// rules make to the world. The window turns the pixel into a cell, calls ClickBoard and then
// redraws what the applied rules changed; a computer player calls ClickBoard the same way.
//
// The rules, tested in this order on the values read before any of them runs:
//   1 the book is open                                     close the book, nothing else
//   2 left, terrain not 0, no creature waiting             select the cell
//   3 left, creature waiting, cell in zone                 place the creature (or cast the spell), pay
//   4 left, terrain not 0, creature waiting, cell outside  cancel placing
//   5 right, terrain not 0, MoveZone kind 1                move the selected monster
//   6 right, terrain not 0, AttackZone 1 or 2              strike (a line, when LineRange >= 2)
//   7 right, AttackZone 2, any terrain                     strike the castle cell once
// Rules 2 to 4 exclude each other; 5, 6 and 7 are tested one after the other, so a castle
// cell of terrain other than 0 is struck twice by one press (maps are balanced on that).
#pragma once

#include "rules/rules.h"
#include "rules/world.h"

enum class MouseButton { Left, Right, Other };

// The two play options of the options panel.
struct PlayOptions {
    bool NonStop = false;       // moves cost nothing
    bool NonStopAttack = false; // a strike keeps the permission to strike
    bool operator==(const PlayOptions&) const = default;
};

// The rules a press applies, from the values at the press.
struct ClickRules {
    bool CloseBook = false;
    bool Select = false;
    bool Place = false;
    bool CancelPlacing = false;
    bool Move = false;
    bool Strike = false;
    bool StrikeCastle = false;
    bool Any() const
    {
        return CloseBook || Select || Place || CancelPlacing || Move || Strike || StrikeCastle;
    }
};

// Which rules a press of the button on cell (x, y) applies. A cell off the board applies none.
ClickRules DecideClick(const WorldType& world, MouseButton button, int x, int y);

// What a press did.
struct ClickResult {
    ClickRules Rules;
    bool Placed = false;             // rule 3 put the creature on the board and took its price
    bool Cast = false;               // rule 3 cast the waiting spell and took its price
    bool PlacingZoneChanged = false; // a move or strike while placing rebuilt the placing zone
    int FromX = 0;                   // the cell selected before the press (where a move started)
    int FromY = 0;
};

// The creature chosen in the book and waiting to be placed.
// Or the spell chosen in the book and waiting to be cast: the same zone, the same presses.
struct Purchase {
    int Creature = 0;   // its catalogue index
    int Row = 0;        // the creatures-table row it was chosen from, whose price it costs
    bool Spell = false; // Row is a row of the spells table, cast where the placing would place
    bool operator==(const Purchase&) const = default;
};

// Choosing a row of the creatures table, for the player on turn.
enum class Choice {
    Refused,         // a creature waits already, or the row is not one the player can pay for
    UnknownCreature, // no catalogue entry has the row's name: nothing is chosen (creature 0)
    Chosen,          // the creature waits to be placed; the book is closed, the placing zone built
};
// Prices the book for the player on turn, then chooses row (see Choice). Nothing is paid yet.
Choice ChooseCreature(WorldType& world, int row, Purchase& placing);

// Chooses row of the spells table for the player on turn when WhyNotCast says None: the spell
// waits to be cast, the book is closed, the spell's targets make the placing zone.
SpellRefusal ChooseSpell(WorldType& world, int row, Purchase& placing);

// Decides and applies the rules of a press: the world changes they make, and nothing else.
// Placing pays the price of the row the creature was chosen from, the price the book showed;
// a creature that cannot be placed (its owner's list is full) is not paid for and the
// placing ends as a cancel.
ClickResult ClickBoard(WorldType& world, MouseButton button, int x, int y, Purchase purchase,
                       PlayOptions options);
