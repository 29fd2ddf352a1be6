// What happened on the board, as the rules did it: a list of small values in the order the
// rules acted. A game's action reports its events (Change::Events); the window animates them,
// plays their sounds and writes them in the log, and network play and replays read them. The
// rules record an event where they act, so nothing downstream works out again what they did.
//
// The rules record only while an EventScope lives on their thread (a game applying an action
// opens one); without one, recording costs a test of a pointer, so the computer player's trials
// on copies of a game pay nothing for it.
#pragma once

#include "rules/world.h"

#include <string>
#include <vector>

struct BoardCell {
    int X = 0;
    int Y = 0;
    bool operator==(const BoardCell&) const = default;
};

struct Event {
    enum class Kind {
        Moved,        // Player's Monster (Name) went along Path, first cell to last; Flier: straight
        Struck,       // Player's Monster (Name) at X,Y struck toward ToX,ToY; Hit/CastleHit/Died follow
        Hit,          // Player's Monster (Name) at X,Y lost or gained life: Before -> After
        Died,         // Player's Monster (Name) died at X,Y; Corpse: a corpse now lies there
        CastleHit,    // Player's castle (cell X,Y) changed life: Before -> After
        Placed,       // Player's new Monster (Name) stands at X,Y, bought from creatures Row
        Cast,         // Player cast spells Row (Name) on X,Y; what it did to each target follows
        Affected,     // a spell's Effect on Player's Monster (Name) at X,Y: Before -> After
                      // (life, power or speed; 0 -> 1 when a state such as poison begins)
        Raised,       // Player's Monster (Name) rose from a corpse at X,Y
        WallUp,       // a wall cast by Player closes X,Y for Amount turns (spells Row)
        WallDown,     // the wall at X,Y fell
        Income,       // Player gained Amount of resource Resource
        Theft,        // Player stole Amount of resource Resource from Other
        Poisoned,     // poison bit Player's Monster (Name) at X,Y: life Before -> After
        LastingEnded, // the lasting spell of spells Row (Name) on Player's Monster at X,Y ended
        TurnPassed,   // Player is now on turn; Amount is the turn number
    };
    Kind What = Kind::TurnPassed;
    int Player = NoPlayer;
    int Monster = -1; // the index in Player's monster list when the event happened
    int Other = NoPlayer;
    int X = 0;
    int Y = 0;
    int ToX = 0;
    int ToY = 0;
    int Before = 0;
    int After = 0;
    int Amount = 0;
    int Row = 0;
    int Resource = 0;
    SpellEffect Effect = SpellEffect::None;
    bool Flier = false;
    bool Corpse = false;
    std::string Name; // a monster's or a spell's name (Windows-1251)
    std::vector<BoardCell> Path;
    bool operator==(const Event&) const = default;
};

using Events = std::vector<Event>;

// "moved Goblin (1) 3,4 -> 5,4", "hit Bat (0) at 2,2: 5 -> 3": for test messages and logs.
std::string Describe(const Event& event);

// While it lives, the rules of this thread append what they do to the list.
class EventScope
{
  public:
    explicit EventScope(Events& into);
    ~EventScope();
    EventScope(const EventScope&) = delete;
    EventScope& operator=(const EventScope&) = delete;

  private:
    Events* previous_;
};

// True while an EventScope lives on this thread: build an event only then.
bool Recording();
// Appends the event to the innermost EventScope's list; nothing without one.
void Record(Event event);
