// The sounds of an action's events, timed as the battle shows them.
#include "sound/cues.h"

#include <algorithm>
#include <cstdlib>

namespace
{

using K = Event::Kind;

// Cells crossed along a path: a walker's steps, or a flier's straight line.
int CellsAlong(const std::vector<BoardCell>& path)
{
    // Each leg counts by the larger of its X and Y change, so a leg from (0,0) to (2,3) counts 3
    // cells; a path of one cell or none gives 0.
    int cells = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        cells += std::max(std::abs(path[i].X - path[i - 1].X), std::abs(path[i].Y - path[i - 1].Y));
    return cells;
}

// The events that belong to a strike or a spell: what its blow or magic did to each target.
bool Consequence(K kind)
{
    // After a Struck or Cast event, the run of these kinds that follows it is taken into that
    // action; any other kind ends the run.
    return kind == K::Hit || kind == K::Died || kind == K::CastleHit || kind == K::Affected ||
           kind == K::Raised || kind == K::WallUp;
}

// Collects cues and drops one whose sound and time both match an earlier cue, so the first event's
// index is the one kept.
class Timeline
{
  public:
    void Add(Sound sound, int ms, int event)
    {
        const Cue cue{sound, ms, event};
        const bool again = std::any_of(cues_.begin(), cues_.end(),
                                       [&](const Cue& c) { return c.What == sound && c.Ms == ms; });
        if (!again)
            cues_.push_back(cue);
    }
    std::vector<Cue> Take()
    {
        // The sort is stable, so cues at the same time keep the order they were added in, such as
        // a blow before the castle hit at the same landing.
        std::stable_sort(cues_.begin(), cues_.end(), [](const Cue& a, const Cue& b) { return a.Ms < b.Ms; });
        // Take is called once, at the end of Cues.
        return std::move(cues_);
    }

  private:
    std::vector<Cue> cues_;
};

} // namespace

Sound SpellSound(SpellEffect effect, int before, int after)
{
    switch (effect) {
    case SpellEffect::Damage:
    case SpellEffect::Sun:
        return Sound::Harm;
    case SpellEffect::Heal:
    case SpellEffect::Cure:
        return Sound::Heal;
    case SpellEffect::Poison:
    case SpellEffect::Drain:
        return Sound::Curse;
    case SpellEffect::Power:
    case SpellEffect::Speed:
        // A power or speed spell curses when it lowered the value and blesses otherwise; the
        // defaults 0 and 1 give a blessing.
        return after < before ? Sound::Curse : Sound::Blessing;
    case SpellEffect::Wall:
        return Sound::Wall;
    case SpellEffect::Raise:
        return Sound::Raise;
    case SpellEffect::Halve:
    case SpellEffect::Ward:
    // Halve, Ward and None fall through to the blessing.
    case SpellEffect::None:
        break;
    }
    return Sound::Blessing;
}

std::vector<Cue> Cues(const Events& events, int speed)
{
    namespace T = cue_times;
    Timeline line;
    int t = 0;
    const int count = static_cast<int>(events.size());
    for (int i = 0; i < count; ++i) {
        const Event& e = events[i];
        switch (e.What) {
        case K::Moved: {
            const int cells = CellsAlong(e.Path);
            // The step time shrinks so the whole glide fits LongestGlide: 3 cells give min(140,
            // 233) = 140 ms each, 420 ms in all; 10 cells give 70 ms each, 700 ms in all.
            const int cell = cells > 0 ? std::min(T::Cell, T::LongestGlide / cells) : 0;
            for (int k = 0; k < cells; ++k)
                line.Add(Sound::Step, t + k * cell, i);
            t += cells * cell;
            break;
        }
        case K::Struck:
        case K::Cast: {
            // The blow lands (or the spell shows) once for all its targets; the dead fall then.
            const bool strike = e.What == K::Struck;
            int last = i;
            bool monster = false;
            bool castle = false;
            int died = -1;
            // A power or speed spell curses or blesses by the sign of what it did to its targets.
            Sound spell = SpellSound(e.Effect, e.Before, e.After);
            // For None, Power and Speed the sound comes from the first Affected, Raised or WallUp
            // event in the run, whose own Before and After give the sign.
            bool spellKnown = e.Effect != SpellEffect::None && e.Effect != SpellEffect::Power &&
                              e.Effect != SpellEffect::Speed;
            // Every event in the run is consumed here, and i jumps to last below, so none of them
            // is sounded again by the lone cases.
            while (last + 1 < count && Consequence(events[last + 1].What)) {
                const Event& c = events[++last];
                if (c.What == K::Hit)
                    monster = true;
                if (c.What == K::CastleHit && c.After < c.Before)
                    castle = true;
                // Only the first death's index is kept: all the deaths of one blow or spell share
                // a single Death cue at the landing.
                if (c.What == K::Died && died < 0)
                    died = last;
                if (!spellKnown && (c.What == K::Affected || c.What == K::Raised || c.What == K::WallUp)) {
                    spell = c.What == K::Raised   ? Sound::Raise
                            : c.What == K::WallUp ? Sound::Wall
                                                  : SpellSound(c.Effect, c.Before, c.After);
                    spellKnown = true;
                }
            }
            const int landing = t + (strike ? T::Landing : T::Spell);
            if (strike) {
                // A blow that hit no monster but damaged the castle plays only the castle's sound;
                // a blow that hit nothing and did no damage still plays Strike.
                if (monster || !castle)
                    line.Add(Sound::Strike, landing, i);
            } else {
                // The spell sounds as it starts; for a spell, landing is t + Spell, so its deaths
                // fall at its end.
                line.Add(spell, t, i);
            }
            if (castle)
                line.Add(Sound::CastleHit, landing, i);
            if (died >= 0)
                line.Add(Sound::Death, landing, died);
            // A strike that kills starting at t = 0 lands at 90 ms, and the next event starts at
            // 180 + 300 = 480 ms.
            t += (strike ? T::Strike : T::Spell) + (died >= 0 ? T::Death : 0);
            i = last;
            break;
        }
        case K::Placed:
            line.Add(Sound::Place, t, i);
            t += T::Appear;
            break;
        case K::Poisoned: {
            // Poison bites every poisoned monster at once; those it kills fall after.
            int last = i;
            int died = -1;
            // Died events among the poisoned belong to the same bite.
            while (last + 1 < count &&
                   (events[last + 1].What == K::Poisoned || events[last + 1].What == K::Died)) {
                if (events[++last].What == K::Died && died < 0)
                    died = last;
            }
            line.Add(Sound::Curse, t, i);
            t += T::Spell;
            if (died >= 0) {
                line.Add(Sound::Death, t, died);
                t += T::Death;
            }
            i = last;
            break;
        }
        // What happened alone, outside a strike or a spell.
        case K::Hit:
            // A lone hit, castle hit, effect, raising, wall or bell takes no time, so the next
            // event sounds at the same moment.
            line.Add(Sound::Strike, t, i);
            break;
        case K::CastleHit:
            if (e.After < e.Before)
                line.Add(Sound::CastleHit, t, i);
            break;
        case K::Died:
            line.Add(Sound::Death, t, i);
            t += T::Death;
            break;
        case K::Affected:
            line.Add(SpellSound(e.Effect, e.Before, e.After), t, i);
            break;
        case K::Raised:
            line.Add(Sound::Raise, t, i);
            break;
        case K::WallUp:
            line.Add(Sound::Wall, t, i);
            break;
        case K::TurnPassed:
            line.Add(Sound::TurnEnd, t, i);
            break;
        case K::WallDown:
        case K::Income:
        case K::Theft:
        case K::LastingEnded:
            break;
        }
    }
    std::vector<Cue> cues = line.Take();
    // Cues are already in time order, so each sound keeps its earliest event.
    if (speed <= 0) {
        // No animation: each sound of the action once, at once.
        std::vector<Cue> once;
        for (const Cue& c : cues)
            if (std::none_of(once.begin(), once.end(), [&](const Cue& o) { return o.What == c.What; }))
                once.push_back({c.What, 0, c.Event});
        return once;
    }
    for (Cue& c : cues)
        c.Ms /= speed;
    return cues;
}
