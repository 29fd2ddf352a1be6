// What the board shows while an action plays out: the events of the action laid out in time,
// and what is drawn where at any moment of it. Pure values, no drawing: the window's overlay
// paints a Frame, the tests read one.
//
// Times are in milliseconds from the start of the action; places are in cells (x 0..17,
// y 0..15), fractional while something moves. At Normal speed:
//   glide      140 ms a cell along the move's path (a flier straight), at most 700 ms in all
//   strike     the striker lunges a third of a cell toward its target in 90 ms and back in 90;
//              the blow lands at 90 ms
//   blow       the target flashes for 120 ms; the change of life rises over it as a number
//              ("-3" red, "+6" green) for 600 ms, fading; a hit castle shakes for 150 ms
//   death      after the flash the monster fades out in 300 ms over its corpse
//   spell      350 ms of the effect's own look on each cell it reached; its blows land halfway
//   placing    a placed or raised monster fades in over 200 ms
// Fast takes half of every time; Off lays out nothing (the board shows the end at once).
#pragma once

#include "rules/events.h"

#include <string>
#include <vector>

enum class AnimationSpeed { Off, Normal, Fast };

// "off", "normal", "fast" and back; false for anything else.
const char* SpeedName(AnimationSpeed speed);
bool SpeedFromName(const std::string& name, AnimationSpeed& speed);

// The look of a short effect on one cell.
enum class CellEffectKind {
    Fire,
    Light,
    Healing,
    Poison,
    Boon,
    Bane,
    Shield,
    WallRising,
    WallFalling,
    Rising
};

struct SpriteFrame {
    int Player = 0;
    std::string Name; // the monster's picture name (Windows-1251)
    double X = 0;
    double Y = 0;
    double Opacity = 1;
    double Flash = 0; // 0..1: how white the monster shows
    bool operator==(const SpriteFrame&) const = default;
};

struct LabelFrame {
    std::string Text; // "-3", "+6"
    bool Gain = false;
    double X = 0; // the centre of the cell the number rises from, plus its rise
    double Y = 0;
    double Opacity = 1;
    bool operator==(const LabelFrame&) const = default;
};

struct EffectFrame {
    CellEffectKind Kind = CellEffectKind::Fire;
    int X = 0;
    int Y = 0;
    double Progress = 0; // 0..1
    bool operator==(const EffectFrame&) const = default;
};

struct CastleFrame {
    int Player = 0;
    double Shake = 0; // sideways, in cells
    bool operator==(const CastleFrame&) const = default;
};

struct Frame {
    std::vector<SpriteFrame> Sprites;
    std::vector<LabelFrame> Labels;
    std::vector<EffectFrame> Effects;
    std::vector<CastleFrame> Castles;
    bool Landed = false; // the blows have landed: the panels may show the new values
    bool Done = false;   // the action has played out: the board shows the end
};

struct Timeline {
    struct Step {
        enum class Kind { Glide, Lunge } What = Kind::Glide;
        int Start = 0;
        int Duration = 0;
        std::vector<BoardCell> Path; // Glide: the cells, first to last; Lunge: from, toward
    };
    // A monster the animation draws in place of the board from start to end.
    struct Actor {
        int Player = 0;
        std::string Name;
        BoardCell Cell;    // where it stands at the start
        BoardCell EndCell; // where it stands at the end
        std::vector<Step> Steps;
        std::vector<int> Flashes; // start times
        int AppearAt = -1;        // fades in from then (placed, raised)
        int AppearFor = 0;
        int VanishAt = -1; // fades out from then (died)
        int VanishFor = 0;
    };
    struct Label {
        std::string Text;
        bool Gain = false;
        BoardCell Cell;
        bool Castle = false; // over a castle's block of two cells by two (Cell is its top left)
        int Start = 0;
    };
    struct CellEffect {
        CellEffectKind Kind = CellEffectKind::Fire;
        BoardCell Cell;
        int Start = 0;
    };
    struct Shake {
        int Player = 0;
        int Start = 0;
    };
    std::vector<Actor> Actors;
    std::vector<Label> Labels;
    std::vector<CellEffect> Effects;
    std::vector<Shake> Shakes;
    int Landing = 0;  // when the first blow lands, else when the action has played out
    int Duration = 0; // 0: nothing to show
    int Scale = 1;    // times are divided by this (Fast: 2)

    // The cells where the board must not draw a monster while the animation runs: where the
    // animated monsters stand at the end (the overlay draws them meanwhile).
    std::vector<BoardCell> HiddenCells() const;
    // Every cell an animated monster stands on at its start or its end.
    std::vector<BoardCell> TouchedCells() const;
};

// Durations at Normal speed, in milliseconds.
namespace AnimationTimes
{
constexpr int GlideCell = 140;
constexpr int GlideMost = 700;
constexpr int Lunge = 90; // out, and as long back
constexpr double LungeReach = 1.0 / 3;
constexpr int Flash = 120;
constexpr int Number = 600;
constexpr double NumberRise = 0.6; // cells
constexpr int Shake = 150;
constexpr double ShakeReach = 0.08; // cells
constexpr int Death = 300;
constexpr int Spell = 350;
constexpr int Appear = 200;
} // namespace AnimationTimes

Timeline BuildTimeline(const Events& events, AnimationSpeed speed);
// What shows at ms after the start. At or after Duration the frame is empty and Done.
Frame SampleTimeline(const Timeline& timeline, int ms);
