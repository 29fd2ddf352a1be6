// Recording what the rules do, while a game asks for it.
#include "rules/events.h"

namespace
{

// The list of the innermost live EventScope on this thread, or null when nothing records. Because
// it is per thread, games played on other threads never append to it.
thread_local Events* current = nullptr;

std::string At(int x, int y)
{
    return std::to_string(x) + "," + std::to_string(y);
}

std::string Who(const Event& e)
{
    return e.Name + " (" + std::to_string(e.Player) + ")";
}

std::string Change(const Event& e)
{
    return std::to_string(e.Before) + " -> " + std::to_string(e.After);
}

} // namespace

// Saving the outer list lets scopes nest. Each destructor restores the list that was current when
// its scope began, so scopes must end in the reverse order of their creation.
EventScope::EventScope(Events& into) : previous_(current)
{
    current = &into;
}

EventScope::~EventScope()
{
    current = previous_;
}

bool Recording()
{
    return current != nullptr;
}

// Without a scope the event is dropped, so rules may call this unconditionally. Recording only
// spares them building the event.
void Record(Event event)
{
    if (current != nullptr)
        current->push_back(std::move(event));
}

std::string Describe(const Event& e)
{
    using K = Event::Kind;
    // TurnPassed, and any value outside the enum, leaves the switch and reaches the final return.
    switch (e.What) {
    case K::Moved: {
        std::string path;
        for (const BoardCell& c : e.Path)
            path += (path.empty() ? "" : " -> ") + At(c.X, c.Y);
        // A flier's text reads "flying" between the name and the path.
        return "moved " + Who(e) + (e.Flier ? " flying " : " ") + path;
    }
    case K::Struck:
        return "struck " + Who(e) + " " + At(e.X, e.Y) + " -> " + At(e.ToX, e.ToY);
    case K::Hit:
        return "hit " + Who(e) + " at " + At(e.X, e.Y) + ": " + Change(e);
    case K::Died:
        return "died " + Who(e) + " at " + At(e.X, e.Y) + (e.Corpse ? " (corpse)" : "");
    case K::CastleHit:
        return "castle " + std::to_string(e.Player) + " at " + At(e.X, e.Y) + ": " + Change(e);
    case K::Placed:
        return "placed " + Who(e) + " at " + At(e.X, e.Y) + " (row " + std::to_string(e.Row) + ")";
    case K::Cast:
        return "cast " + Who(e) + " on " + At(e.X, e.Y) + " (row " + std::to_string(e.Row) + ")";
    case K::Affected:
        return "affected " + Who(e) + " at " + At(e.X, e.Y) + " effect " +
               std::to_string(static_cast<int>(e.Effect)) + ": " + Change(e);
    case K::Raised:
        return "raised " + Who(e) + " at " + At(e.X, e.Y);
    case K::WallUp:
        return "wall up at " + At(e.X, e.Y) + " for " + std::to_string(e.Amount);
    case K::WallDown:
        return "wall down at " + At(e.X, e.Y);
    case K::Income:
        return "income " + std::to_string(e.Player) + " +" + std::to_string(e.Amount) + " of " +
               std::to_string(e.Resource);
    case K::Theft:
        return "theft " + std::to_string(e.Player) + " from " + std::to_string(e.Other) + " " +
               std::to_string(e.Amount) + " of " + std::to_string(e.Resource);
    case K::Poisoned:
        return "poisoned " + Who(e) + " at " + At(e.X, e.Y) + ": " + Change(e);
    case K::LastingEnded:
        return "lasting ended " + Who(e) + " at " + At(e.X, e.Y) + " (row " + std::to_string(e.Row) + ")";
    case K::TurnPassed:
        break;
    }
    return "turn " + std::to_string(e.Amount) + " to " + std::to_string(e.Player);
}
