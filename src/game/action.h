// The player's actions, as values, and the one function that applies them to a game.
//
// A person's clicks and the computer's plans are the same actions: a press of a mouse button
// on a board cell, choosing a row of the book's creatures table, ending the turn. Apply runs the
// rules exactly as the window's handlers do and returns what changed; the window turns that into
// redraws, the computer player ignores it.
#pragma once

#include "game/game.h"
#include "rules/board_click.h"
#include "rules/events.h"

#include <string>

struct Action {
    enum class Kind { Press, Choose, EndTurn, ChooseSpell };
    Kind What = Kind::EndTurn;
    MouseButton Button = MouseButton::Left; // Press
    int X = 0;                              // Press: the cell
    int Y = 0;
    int Row = 0; // Choose: the row of the creatures table; ChooseSpell: of the spells table

    static Action Press(MouseButton button, int x, int y) { return {Kind::Press, button, x, y, 0}; }
    static Action Choose(int row) { return {Kind::Choose, MouseButton::Left, 0, 0, row}; }
    static Action EndTurn() { return {}; }
    static Action ChooseSpell(int row) { return {Kind::ChooseSpell, MouseButton::Left, 0, 0, row}; }
    bool operator==(const Action&) const = default;
};

// "left 3,4", "right 5,6", "choose 7", "spell 2", "end turn": for logs and test messages.
std::string Describe(const Action& action);

// What an action changed.
struct Change {
    bool Accepted = false; // the rules did something (a press no rule takes, an unaffordable row: false)
    ClickResult Click;     // Press: the rules it applied and what they did
    bool Chosen = false;   // Choose: the creature now waits to be placed; the book is closed
    bool UnknownCreature = false;              // Choose: no catalogue entry has the row's name ("Error!")
    SpellRefusal Refused = SpellRefusal::None; // ChooseSpell: why the spell cannot be cast now
    bool TurnEnded = false;                    // EndTurn: the other player is on turn
    std::string LogLine;                       // EndTurn: the line added to the turn log (Windows-1251)
    Events Happened; // what the rules did, in order (see rules/events.h): moves, blows, deaths...
};

// Whether the rules would take the action now, without applying it: a press that applies a
// rule, a creatures row the player on turn can pay for while nothing waits to be placed, a
// spells row WhyNotCast allows, or the end of the turn.
bool Accepts(const Game& game, const Action& action);

// Applies one action to the game, drawing chance from the game's own random source.
//   Press    ClickBoard with the creature waiting to be placed and the game's play options.
//   Choose   the row is priced for the player on turn; when it is affordable and nothing waits
//            to be placed, the catalogue entry of its name waits to be placed (a name the
//            catalogue lacks chooses nothing and reports UnknownCreature), the book closes and
//            the placing zone is built.
//   ChooseSpell  ChooseSpell: when the spell can be cast now, it waits to be cast on a cell of
//            its zone (a left press there casts it and pays, any other left press cancels);
//            else Refused says why.
//   EndTurn  the placing ends, the turn is logged ("Конец хода N игока Name."), the turn
//            number grows after the second player, the rules of the end of turn run, and the
//            selection and its zones are made again for the player now on turn.
// Change::Happened lists what the action did on the board, in the order the rules did it; a
// trial on a copy of the game that only wants the outcome (the computer player's, a preview)
// asks for no record and pays nothing for it.
enum class EventRecord { Kept, Skipped };
Change Apply(Game& game, const Action& action, EventRecord record = EventRecord::Kept);
