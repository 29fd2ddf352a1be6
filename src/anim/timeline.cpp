/*
 * Turns the events of one action into an animation timeline and samples that timeline into frames
 * to draw. BuildTimeline feeds the events in order to a Builder, which keeps a clock in
 * Normal-speed time and places glides, lunges, flashes, number labels, cell effects and castle
 * shakes on it. Monsters become actors found by side and current cell, so later events follow a
 * monster after it has moved. Finish measures the whole length and divides it by the speed's
 * scale. SampleTimeline maps a moment back to Normal-speed time and works out every sprite, label,
 * effect and shake live then.
 */
#include "anim/timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

using namespace AnimationTimes;

// Diagonal steps count as one: (0, 0) to (2, 1) gives 2.
int Chebyshev(BoardCell a, BoardCell b)
{
    return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y));
}

// Each leg counts at least 1, so a leg that stays on its cell still takes time; a path of one cell
// has length 0.
int PathLength(const std::vector<BoardCell>& path)
{
    int length = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        length += std::max(1, Chebyshev(path[i - 1], path[i]));
    return length;
}

// The point a fraction 0..1 along the path, at an even pace over its cells.
void AlongPath(const std::vector<BoardCell>& path, double fraction, double& x, double& y)
{
    // The end cell is set first, so a zero-length path or a fraction of 1 or more lands there. The
    // path must not be empty. Example: path (0,0), (2,0), (2,1) has length 3; at fraction 0.5,
    // left is 1.5, which falls in the first leg of 2 at f 0.75, giving (1.5, 0).
    const int length = PathLength(path);
    x = path.back().X;
    y = path.back().Y;
    if (length == 0 || fraction >= 1)
        return;
    double left = std::max(0.0, fraction) * length;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double leg = std::max(1, Chebyshev(path[i - 1], path[i]));
        if (left <= leg) {
            const double f = left / leg;
            x = path[i - 1].X + (path[i].X - path[i - 1].X) * f;
            y = path[i - 1].Y + (path[i].Y - path[i - 1].Y) * f;
            return;
        }
        left -= leg;
    }
}

double Clamp01(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

// Slow at both ends: a step that starts and stops like a body does.
double Ease(double f)
{
    f = Clamp01(f);
    // Smoothstep: 0 gives 0, 0.5 gives 0.5, 1 gives 1, with zero slope at both ends.
    return f * f * (3 - 2 * f);
}

CellEffectKind EffectLook(SpellEffect effect, int before, int after)
{
    switch (effect) {
    case SpellEffect::Damage:
        return CellEffectKind::Fire;
    case SpellEffect::Sun:
        return CellEffectKind::Light;
    case SpellEffect::Heal:
    case SpellEffect::Cure:
        return CellEffectKind::Healing;
    case SpellEffect::Poison:
        return CellEffectKind::Poison;
    case SpellEffect::Halve:
    case SpellEffect::Ward:
        return CellEffectKind::Shield;
    case SpellEffect::Wall:
        return CellEffectKind::WallRising;
    case SpellEffect::Raise:
        return CellEffectKind::Rising;
    case SpellEffect::Drain:
        return CellEffectKind::Bane;
    case SpellEffect::Power:
    case SpellEffect::Speed:
    case SpellEffect::None:
        break;
    }
    // Power, Speed and None take their look from the change: a value that went down is Bane, one
    // that went up or stayed is Boon.
    return after < before ? CellEffectKind::Bane : CellEffectKind::Boon;
}

bool ChangesLife(SpellEffect effect)
{
    // Only these effects also get a blow on the monster, with its flash and number; the others
    // show only as a cell effect.
    return effect == SpellEffect::Damage || effect == SpellEffect::Sun || effect == SpellEffect::Heal;
}

std::string Signed(int amount)
{
    // 3 gives "+3" and -5 gives "-5". Both callers skip a change of zero before calling.
    return (amount > 0 ? "+" : "-") + std::to_string(std::abs(amount));
}

// Builds a Timeline one event at a time. Every time it stores is in Normal-speed units; Finish
// applies the speed.
class Builder
{
  public:
    void Add(const Event& e)
    {
        using K = Event::Kind;
        switch (e.What) {
        case K::Moved: {
            // Leaving the spell means a castle hit after this move or strike gets no spell cell
            // effect.
            inCast_ = false;
            // A path of fewer than two cells moves nothing and adds no step.
            if (e.Path.size() < 2)
                return;
            Timeline::Actor& actor = ActorAt(e.Player, e.Name, e.Path.front());
            // Long paths are capped at GlideMost, so they glide faster per cell.
            const int duration = std::min(GlideCell * PathLength(e.Path), GlideMost);
            actor.Steps.push_back({Timeline::Step::Kind::Glide, at_, duration, e.Path});
            actor.EndCell = e.Path.back();
            at_ += duration;
            // A death or castle hit that follows a move with no strike lands when the move ends.
            blowsAt_ = at_;
            break;
        }
        case K::Struck: {
            inCast_ = false;
            Timeline::Actor& actor = ActorAt(e.Player, e.Name, {e.X, e.Y});
            actor.Steps.push_back(
                {Timeline::Step::Kind::Lunge, at_, 2 * Lunge, {{e.X, e.Y}, {e.ToX, e.ToY}}});
            // The blow lands at the lunge's farthest point, its middle; the whole out-and-back
            // takes 2 * Lunge.
            Land(at_ + Lunge);
            at_ += 2 * Lunge;
            break;
        }
        case K::Hit:
        case K::Poisoned:
            // Poison has no strike before it, so its blow lands now; a Hit uses the landing time
            // its strike set.
            if (e.What == K::Poisoned)
                Land(at_);
            Blow(e.Player, e.Name, {e.X, e.Y}, e.After - e.Before);
            break;
        case K::Died: {
            Timeline::Actor& actor = ActorAt(e.Player, e.Name, {e.X, e.Y});
            // The monster fades after the flash of its last blow. Once VanishAt is set, ActorAt no
            // longer matches it, so a monster later found on that cell gets a fresh actor.
            actor.VanishAt = blowsAt_ + Flash;
            actor.VanishFor = Death;
            break;
        }
        case K::CastleHit: {
            Land(blowsAt_);
            // Player 0's castle is placed at the top-left corner and the other at the
            // bottom-right; the label's Castle flag makes SampleTimeline centre it over a 2 by 2
            // block.
            const BoardCell home =
                e.Player == 0 ? BoardCell{0, 0} : BoardCell{BoardWidth - 2, BoardHeight - 2};
            timeline_.Shakes.push_back({e.Player, blowsAt_});
            if (inCast_)
                Effect(CellEffectKind::Bane, {e.X, e.Y});
            if (e.After != e.Before)
                timeline_.Labels.push_back(
                    {Signed(e.After - e.Before), e.After > e.Before, home, true, blowsAt_});
            break;
        }
        case K::Placed:
        case K::Raised: {
            Timeline::Actor& actor = ActorAt(e.Player, e.Name, {e.X, e.Y});
            // A raised monster fades in over Death from when the spell's blows land, without
            // moving the clock; a placed one fades in over Appear from now and moves the clock
            // past it.
            actor.AppearAt = e.What == K::Raised ? blowsAt_ : at_;
            actor.AppearFor = e.What == K::Raised ? Death : Appear;
            if (e.What == K::Placed)
                at_ += Appear;
            else
                Effect(CellEffectKind::Rising, {e.X, e.Y});
            break;
        }
        case K::Cast:
            inCast_ = true;
            // A spell's cell effects start now, its blows land halfway through Spell, and the next
            // step waits until it ends.
            castAt_ = at_;
            Land(at_ + Spell / 2);
            at_ += Spell;
            break;
        case K::Affected: {
            Effect(EffectLook(e.Effect, e.Before, e.After), {e.X, e.Y});
            if (ChangesLife(e.Effect))
                Blow(e.Player, e.Name, {e.X, e.Y}, e.After - e.Before);
            break;
        }
        case K::WallUp:
            Effect(CellEffectKind::WallRising, {e.X, e.Y});
            break;
        case K::WallDown:
            // A falling wall gets its effect at the current time, not at the start of the last
            // spell.
            castAt_ = at_;
            Effect(CellEffectKind::WallFalling, {e.X, e.Y});
            break;
        // These events draw nothing.
        case K::Income:
        case K::Theft:
        case K::LastingEnded:
        case K::TurnPassed:
            break;
        }
    }

    Timeline Finish(int scale)
    {
        // end becomes the latest moment anything on the timeline is still moving, flashing or
        // showing.
        int end = at_;
        for (const Timeline::Actor& actor : timeline_.Actors) {
            for (const Timeline::Step& step : actor.Steps)
                end = std::max(end, step.Start + step.Duration);
            for (int flash : actor.Flashes)
                end = std::max(end, flash + Flash);
            end = std::max({end, actor.AppearAt + actor.AppearFor, actor.VanishAt + actor.VanishFor});
        }
        for (const Timeline::Label& label : timeline_.Labels)
            end = std::max(end, label.Start + Number);
        for (const Timeline::CellEffect& effect : timeline_.Effects)
            end = std::max(end, effect.Start + Spell);
        for (const Timeline::Shake& shake : timeline_.Shakes)
            end = std::max(end, shake.Start + Shake);
        timeline_.Scale = scale;
        // With nothing drawn, Duration and Landing keep the Timeline defaults.
        if (end == 0)
            return timeline_;
        // Duration rounds up and Landing rounds down: end 1001 at scale 2 gives Duration 501. With
        // no blow at all, Landing is the end.
        timeline_.Duration = (end + scale - 1) / scale;
        timeline_.Landing = (landing_ < 0 ? end : landing_) / scale;
        return timeline_;
    }

  private:
    // The monster of that side standing on the cell now, as the animation has moved it so far.
    Timeline::Actor& ActorAt(int player, const std::string& name, BoardCell cell)
    {
        // Matching uses side and current cell only, never the name; actors already set to vanish
        // are passed over.
        for (Timeline::Actor& actor : timeline_.Actors)
            if (actor.Player == player && actor.EndCell == cell && actor.VanishAt < 0)
                return actor;
        Timeline::Actor actor;
        actor.Player = player;
        actor.Name = name;
        actor.Cell = actor.EndCell = cell;
        timeline_.Actors.push_back(actor);
        return timeline_.Actors.back();
    }

    void Land(int when)
    {
        blowsAt_ = when;
        // Only the first landing of the action is kept.
        if (landing_ < 0)
            landing_ = when;
    }

    void Blow(int player, const std::string& name, BoardCell cell, int change)
    {
        // A blow with no Land before it, as from a spell effect, marks the first landing itself.
        if (landing_ < 0)
            landing_ = blowsAt_;
        ActorAt(player, name, cell).Flashes.push_back(blowsAt_);
        if (change != 0)
            timeline_.Labels.push_back({Signed(change), change > 0, cell, false, blowsAt_});
    }

    void Effect(CellEffectKind kind, BoardCell cell)
    {
        // One effect per cell, start and kind: a cell both affected and hit in the same spell
        // shows its effect once.
        for (const Timeline::CellEffect& effect : timeline_.Effects)
            if (effect.Cell == cell && effect.Start == castAt_ && effect.Kind == kind)
                return;
        timeline_.Effects.push_back({kind, cell, castAt_});
        // The clock waits for the spell's cell effects, so the next step never starts before they
        // finish.
        at_ = std::max(at_, castAt_ + Spell);
    }

    Timeline timeline_;
    int at_ = 0;          // where the next step of the action starts
    int blowsAt_ = 0;     // when the blows of the current strike or spell land
    int castAt_ = 0;      // when the current spell's effects start
    int landing_ = -1;    // when the first blow lands
    bool inCast_ = false; // the events are a spell's
};

} // namespace

const char* SpeedName(AnimationSpeed speed)
{
    switch (speed) {
    case AnimationSpeed::Off:
        return "off";
    case AnimationSpeed::Fast:
        return "fast";
    case AnimationSpeed::Normal:
        break;
    }
    // Any value not named above is called "normal".
    return "normal";
}

bool SpeedFromName(const std::string& name, AnimationSpeed& speed)
{
    // Only the exact names from SpeedName match; on false, speed is left unchanged.
    for (AnimationSpeed s : {AnimationSpeed::Off, AnimationSpeed::Normal, AnimationSpeed::Fast})
        if (name == SpeedName(s)) {
            speed = s;
            return true;
        }
    return false;
}

std::vector<BoardCell> Timeline::HiddenCells() const
{
    std::vector<BoardCell> cells;
    // The end cells of actors still on the board, each listed once.
    for (const Actor& actor : Actors)
        if (actor.VanishAt < 0 && std::find(cells.begin(), cells.end(), actor.EndCell) == cells.end())
            cells.push_back(actor.EndCell);
    return cells;
}

std::vector<BoardCell> Timeline::TouchedCells() const
{
    std::vector<BoardCell> cells;
    // The start and end cells of every actor, those that vanish included, each listed once.
    for (const Actor& actor : Actors)
        for (BoardCell cell : {actor.Cell, actor.EndCell})
            if (std::find(cells.begin(), cells.end(), cell) == cells.end())
                cells.push_back(cell);
    return cells;
}

Timeline BuildTimeline(const Events& events, AnimationSpeed speed)
{
    if (speed == AnimationSpeed::Off)
        return {};
    Builder builder;
    for (const Event& event : events)
        builder.Add(event);
    // Fast uses scale 2, halving every length.
    return builder.Finish(speed == AnimationSpeed::Fast ? 2 : 1);
}

Frame SampleTimeline(const Timeline& timeline, int ms)
{
    Frame frame;
    // Landed holds from the first blow on; from Duration on, the frame only reports Done.
    frame.Landed = ms >= timeline.Landing;
    if (ms >= timeline.Duration) {
        frame.Done = true;
        return frame;
    }
    // At Fast, ms 300 samples time 600 of the built timeline.
    const double t = double(ms) * timeline.Scale; // in the times of Normal speed
    const auto since = [t](int start, int duration) { return Clamp01((t - start) / duration); };

    for (const Timeline::Actor& actor : timeline.Actors) {
        SpriteFrame sprite{actor.Player, actor.Name, double(actor.Cell.X), double(actor.Cell.Y), 1, 0};
        for (const Timeline::Step& step : actor.Steps) {
            // A monster's steps are stored in start order because the clock never moves back, so
            // the first future step ends the loop. Each finished step leaves the sprite at its
            // end, and the next one takes over from there.
            if (t < step.Start)
                break;
            const double f = since(step.Start, step.Duration);
            if (step.What == Timeline::Step::Kind::Glide) {
                AlongPath(step.Path, f, sprite.X, sprite.Y);
            } else {
                const BoardCell from = step.Path[0];
                const BoardCell to = step.Path[1];
                const double dx = to.X - from.X;
                const double dy = to.Y - from.Y;
                const double distance = std::max(1e-9, std::hypot(dx, dy));
                // Out and back: the farthest point at the middle, where the blow lands.
                const double reach = LungeReach * Ease(1 - std::abs(2 * f - 1));
                sprite.X = from.X + dx / distance * reach;
                sprite.Y = from.Y + dy / distance * reach;
            }
        }
        for (int flash : actor.Flashes)
            if (t >= flash && t < flash + Flash)
                sprite.Flash = std::max(sprite.Flash, 1 - since(flash, Flash));
        // Opacity rises from 0 to 1 while appearing and falls to 0 while vanishing. A sprite at
        // opacity 0, before it appears or after it is gone, is left out of the frame.
        if (actor.AppearAt >= 0)
            sprite.Opacity *= since(actor.AppearAt, actor.AppearFor);
        if (actor.VanishAt >= 0)
            sprite.Opacity *= 1 - since(actor.VanishAt, actor.VanishFor);
        if (sprite.Opacity > 0)
            frame.Sprites.push_back(sprite);
    }
    for (const Timeline::Label& label : timeline.Labels) {
        if (t < label.Start || t >= label.Start + Number)
            continue;
        const double f = since(label.Start, Number);
        const double size = label.Castle ? 2 : 1;
        const double x = label.Cell.X + size / 2;
        // It rises fast and slows, and fades over its second half.
        const double y = label.Cell.Y + size / 2 - NumberRise * (1 - (1 - f) * (1 - f));
        frame.Labels.push_back({label.Text, label.Gain, x, y, f < 0.5 ? 1 : 1 - (f - 0.5) * 2});
    }
    for (const Timeline::CellEffect& effect : timeline.Effects)
        if (t >= effect.Start && t < effect.Start + Spell)
            frame.Effects.push_back({effect.Kind, effect.Cell.X, effect.Cell.Y, since(effect.Start, Spell)});
    for (const Timeline::Shake& shake : timeline.Shakes)
        if (t >= shake.Start && t < shake.Start + Shake) {
            const double f = since(shake.Start, Shake);
            // Three swings, dying away.
            frame.Castles.push_back({shake.Player, ShakeReach * (1 - f) * std::sin(f * 6 * M_PI)});
        }
    return frame;
}
