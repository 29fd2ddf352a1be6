// The sounds of an action, from the events the rules recorded for it, at each animation speed.
#include "sound/cues.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace
{

using K = Event::Kind;

// The path lists cells from the start. The cues count one step for each cell entered, so a path of
// 4 cells gives 3 steps. A flier's path gives its start and end cells only.
Event Moved(std::vector<BoardCell> path, bool flier = false)
{
    Event e;
    e.What = K::Moved;
    e.Path = std::move(path);
    e.Flier = flier;
    return e;
}

// Before and After hold the values an event changed, such as life from 3 to 0.
Event Of(K kind, int before = 0, int after = 0)
{
    Event e;
    e.What = kind;
    e.Before = before;
    e.After = after;
    return e;
}

Event Cast(SpellEffect effect)
{
    Event e = Of(K::Cast);
    e.Effect = effect;
    return e;
}

Event Affected(SpellEffect effect, int before, int after)
{
    Event e = Of(K::Affected, before, after);
    e.Effect = effect;
    return e;
}

// Each row gives the cues expected at speed 1, speed 2 and with animation off. A cue is its sound,
// its time in ms and the index of the event that caused it.
struct Row {
    const char* name;
    Events events;
    std::vector<Cue> normal; // at speed 1
    std::vector<Cue> fast;   // at speed 2
    std::vector<Cue> off;    // with no animation
};

} // namespace

// This gives gtest a readable form of a Cue to use in failure messages.
void PrintTo(const Cue& cue, std::ostream* out)
{
    *out << "{" << SoundFileName(cue.What) << " at " << cue.Ms << " ms, event " << cue.Event << "}";
}

TEST(SoundCues, EachActionPlaysItsSoundsWhenTheBattleShowsThem)
{
    using S = Sound;
    // At speed 1, a step takes 140 ms, a strike lands after 90 ms, a placement takes 200 ms and a
    // spell takes 350 ms. Speed 2 halves each of these. A glide of 10 cells is squeezed to 70 ms a
    // step, so it ends within 700 ms. A flier from (2, 2) to (6, 5) beats 4 times, the larger of
    // the 4 and 3 cells it crosses in each direction. After a 140 ms glide, a strike lands at 140
    // + 90 = 230 ms. With animation off, every cue plays at 0 ms, and a move or a second placement
    // keeps only its first cue.
    const std::vector<Row> rows{
        {"a glide of three cells: a step as it enters each",
         {Moved({{1, 1}, {2, 1}, {3, 1}, {3, 2}})},
         {{S::Step, 0, 0}, {S::Step, 140, 0}, {S::Step, 280, 0}},
         {{S::Step, 0, 0}, {S::Step, 70, 0}, {S::Step, 140, 0}},
         {{S::Step, 0, 0}}},
        {"a long glide keeps within 700 ms",
         {Moved({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}, {10, 0}})},
         {{S::Step, 0, 0},
          {S::Step, 70, 0},
          {S::Step, 140, 0},
          {S::Step, 210, 0},
          {S::Step, 280, 0},
          {S::Step, 350, 0},
          {S::Step, 420, 0},
          {S::Step, 490, 0},
          {S::Step, 560, 0},
          {S::Step, 630, 0}},
         {{S::Step, 0, 0},
          {S::Step, 35, 0},
          {S::Step, 70, 0},
          {S::Step, 105, 0},
          {S::Step, 140, 0},
          {S::Step, 175, 0},
          {S::Step, 210, 0},
          {S::Step, 245, 0},
          {S::Step, 280, 0},
          {S::Step, 315, 0}},
         {{S::Step, 0, 0}}},
        {"a flier crosses four cells straight: a wing beat for each",
         {Moved({{2, 2}, {6, 5}}, true)},
         {{S::Step, 0, 0}, {S::Step, 140, 0}, {S::Step, 280, 0}, {S::Step, 420, 0}},
         {{S::Step, 0, 0}, {S::Step, 70, 0}, {S::Step, 140, 0}, {S::Step, 210, 0}},
         {{S::Step, 0, 0}}},
        {"a strike that kills: the blow and the death when it lands",
         {Of(K::Struck), Of(K::Hit, 3, 0), Of(K::Died)},
         {{S::Strike, 90, 0}, {S::Death, 90, 2}},
         {{S::Strike, 45, 0}, {S::Death, 45, 2}},
         {{S::Strike, 0, 0}, {S::Death, 0, 2}}},
        {"a move then a strike: the blow lands after the glide",
         {Moved({{1, 1}, {2, 1}}), Of(K::Struck), Of(K::Hit, 5, 3)},
         {{S::Step, 0, 0}, {S::Strike, 230, 1}},
         {{S::Step, 0, 0}, {S::Strike, 115, 1}},
         {{S::Step, 0, 0}, {S::Strike, 0, 1}}},
        {"a strike on a castle alone: the stone, not a body",
         {Of(K::Struck), Of(K::CastleHit, 46, 44)},
         {{S::CastleHit, 90, 0}},
         {{S::CastleHit, 45, 0}},
         {{S::CastleHit, 0, 0}}},
        {"a line strike through a monster and into the castle",
         {Of(K::Struck), Of(K::Hit, 4, 2), Of(K::CastleHit, 20, 18)},
         {{S::Strike, 90, 0}, {S::CastleHit, 90, 0}},
         {{S::Strike, 45, 0}, {S::CastleHit, 45, 0}},
         {{S::Strike, 0, 0}, {S::CastleHit, 0, 0}}},
        {"a placed creature, then the next action's time",
         {Of(K::Placed), Of(K::Placed)},
         {{S::Place, 0, 0}, {S::Place, 200, 1}},
         {{S::Place, 0, 0}, {S::Place, 100, 1}},
         {{S::Place, 0, 0}}},
        {"fire on three monsters killing two: one spell, one death at its end",
         {Cast(SpellEffect::Damage), Affected(SpellEffect::Damage, 4, 0), Of(K::Died),
          Affected(SpellEffect::Damage, 2, 0), Of(K::Died), Affected(SpellEffect::Damage, 9, 5)},
         {{S::Harm, 0, 0}, {S::Death, 350, 2}},
         {{S::Harm, 0, 0}, {S::Death, 175, 2}},
         {{S::Harm, 0, 0}, {S::Death, 0, 2}}},
        {"a weakening spell is a curse, a strengthening one a blessing",
         {Cast(SpellEffect::Power), Affected(SpellEffect::Power, 5, 3), Cast(SpellEffect::Speed),
          Affected(SpellEffect::Speed, 2, 4)},
         {{S::Curse, 0, 0}, {S::Blessing, 350, 2}},
         {{S::Curse, 0, 0}, {S::Blessing, 175, 2}},
         {{S::Curse, 0, 0}, {S::Blessing, 0, 2}}},
        {"healing, a wall and the raised dead each have their sound",
         {Of(K::Cast), Affected(SpellEffect::Heal, 2, 8), Of(K::Cast), Of(K::WallUp), Of(K::Cast),
          Of(K::Raised)},
         {{S::Heal, 0, 0}, {S::Wall, 350, 2}, {S::Raise, 700, 4}},
         {{S::Heal, 0, 0}, {S::Wall, 175, 2}, {S::Raise, 350, 4}},
         {{S::Heal, 0, 0}, {S::Wall, 0, 2}, {S::Raise, 0, 4}}},
        {"the end of a turn: the bell, then poison biting and its dead; income is silent",
         {Of(K::Income), Of(K::WallDown), Of(K::TurnPassed), Of(K::Poisoned, 3, 2), Of(K::Poisoned, 1, 0),
          Of(K::Died)},
         {{S::TurnEnd, 0, 2}, {S::Curse, 0, 3}, {S::Death, 350, 5}},
         {{S::TurnEnd, 0, 2}, {S::Curse, 0, 3}, {S::Death, 175, 5}},
         {{S::TurnEnd, 0, 2}, {S::Curse, 0, 3}, {S::Death, 0, 5}}},
        {"a spell on a castle: its sound, then the stone struck as it ends",
         {Cast(SpellEffect::Damage), Of(K::CastleHit, 20, 15)},
         {{S::Harm, 0, 0}, {S::CastleHit, 350, 0}},
         {{S::Harm, 0, 0}, {S::CastleHit, 175, 0}},
         {{S::Harm, 0, 0}, {S::CastleHit, 0, 0}}},
        {"a spell that reached nobody still sounds as its kind",
         {Cast(SpellEffect::Heal)},
         {{S::Heal, 0, 0}},
         {{S::Heal, 0, 0}},
         {{S::Heal, 0, 0}}},
        {"nothing happened", {}, {}, {}, {}},
    };
    // Every row is checked at all three speeds, and SCOPED_TRACE names the row in any failure.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.normal, Cues(row.events, 1));
        EXPECT_EQ(row.fast, Cues(row.events, 2));
        EXPECT_EQ(row.off, Cues(row.events, 0));
    }
}

// Power and Speed take their sound from the direction of the change: lowering the value sounds a
// curse and raising it a blessing. For example, Power going from 3 to 1 plays Curse, and from 3 to
// 5 plays Blessing.
TEST(SoundCues, SpellEffectsFallIntoTheirKinds)
{
    const struct {
        SpellEffect effect;
        int before, after;
        Sound sound;
    } rows[] = {
        {SpellEffect::Damage, 5, 2, Sound::Harm},    {SpellEffect::Sun, 5, 1, Sound::Harm},
        {SpellEffect::Heal, 2, 5, Sound::Heal},      {SpellEffect::Cure, 1, 0, Sound::Heal},
        {SpellEffect::Poison, 0, 1, Sound::Curse},   {SpellEffect::Drain, 3, 4, Sound::Curse},
        {SpellEffect::Power, 3, 1, Sound::Curse},    {SpellEffect::Power, 3, 5, Sound::Blessing},
        {SpellEffect::Speed, 2, 1, Sound::Curse},    {SpellEffect::Speed, 2, 3, Sound::Blessing},
        {SpellEffect::Halve, 0, 1, Sound::Blessing}, {SpellEffect::Ward, 0, 1, Sound::Blessing},
        {SpellEffect::Wall, 0, 1, Sound::Wall},      {SpellEffect::Raise, 0, 1, Sound::Raise},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.sound, SpellSound(row.effect, row.before, row.after))
            << static_cast<int>(row.effect) << " " << row.before << " -> " << row.after;
}
