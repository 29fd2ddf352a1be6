// Which sounds an action plays, and when: from the list of what the rules did.
//
// The times follow the battle's animation at its normal speed: a step as a monster enters each
// cell of its glide (140 ms a cell, the whole glide at most 700 ms), a blow's sound when it lands
// (90 ms into the lunge, which takes 180 ms), a death at the landing, a spell's sound as it starts
// (350 ms on its cells; deaths it causes at its end), a placed creature as it appears (200 ms),
// the turn's bell as it passes. Each event takes its time after the ones before it.
#pragma once

#include "rules/events.h"
#include "sound/sound.h"

#include <vector>

struct Cue {
    Sound What = Sound::Step;
    int Ms = 0;    // after the start of the action
    int Event = 0; // the index in the event list of the event that plays it
    bool operator==(const Cue&) const = default;
};

// The timings at normal speed, in milliseconds.
namespace cue_times
{
constexpr int Cell = 140; // a glide's step from cell to cell
constexpr int LongestGlide = 700;
constexpr int Landing = 90; // from a strike's start to its blow landing
constexpr int Strike = 180; // a whole lunge, out and back
constexpr int Death = 300;  // a dying monster fades
constexpr int Spell = 350;  // a spell shows on its cells
constexpr int Appear = 200; // a placed creature fades in
} // namespace cue_times

// The cues of one action's events, in the order of their times. speed: 0 when the animation is
// off (each sound of the action once, all at 0 ms), 1 at normal speed, 2 (or more) that many times
// as fast. The same sound at the same time plays once (a spell that kills three plays one death).
std::vector<Cue> Cues(const Events& events, int speed);

// The sound a spell effect makes; before and after tell a power or speed spell's sign.
Sound SpellSound(SpellEffect effect, int before = 0, int after = 1);
