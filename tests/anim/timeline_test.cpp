/*
 * Checks the animation timeline. BuildTimeline turns a list of game events and a speed into a
 * timeline with a landing time and a duration in milliseconds, and SampleTimeline gives the frame
 * at a chosen instant: sprites, number labels, cell effects, shaking castles, and the Done and
 * Landed flags. The tests build events by hand with the helpers below and sample at chosen
 * instants to pin positions, opacities and timings. They also check the cells the board must hide
 * or redraw while a timeline plays, and that speed names round-trip.
 */
#include "anim/timeline.h"

#include <gtest/gtest.h>

namespace
{

// Starts the event at the first cell of the path, so the path must not be empty. The mover is
// always named Wolf, which the strike helper below reuses.
Event Moved(int player, std::vector<BoardCell> path)
{
    Event e;
    e.What = Event::Kind::Moved;
    e.Player = player;
    e.Name = "Wolf";
    e.X = path.front().X;
    e.Y = path.front().Y;
    e.Path = std::move(path);
    return e;
}

// Before and After default to 0 for events that carry no life change.
Event At(Event::Kind kind, int player, std::string name, int x, int y, int before = 0, int after = 0)
{
    Event e;
    e.What = kind;
    e.Player = player;
    e.Name = std::move(name);
    e.X = x;
    e.Y = y;
    e.Before = before;
    e.After = after;
    return e;
}

// ToX and ToY name the cell struck, which the lunge heads toward.
Event Struck(int player, int x, int y, int toX, int toY)
{
    Event e = At(Event::Kind::Struck, player, "Wolf", x, y);
    e.ToX = toX;
    e.ToY = toY;
    return e;
}

Event Affected(SpellEffect effect, int player, std::string name, int x, int y, int before, int after)
{
    Event e = At(Event::Kind::Affected, player, std::move(name), x, y, before, after);
    e.Effect = effect;
    return e;
}

// Returns null when no sprite has the name, which is how a monster that has faded out is checked.
const SpriteFrame* SpriteOf(const Frame& frame, const std::string& name)
{
    for (const SpriteFrame& sprite : frame.Sprites)
        if (sprite.Name == name)
            return &sprite;
    return nullptr;
}

// A glide of four cells with a turn, and one of nine cells, sampled at both speeds.
TEST(Timeline, GlideGoesAlongItsPathAtItsPaceCappedForLongPaths)
{
    // The short path has 3 steps, so at 140 ms a step it takes 420 ms. The long path has 8 steps,
    // which would be 1120 ms and is capped to 700, about 87.5 ms a step. At Normal t=350 the short
    // glide is 2.5 steps along, halfway down its turn, so y is 2.5, while the long glide is 4
    // steps along at x=5. At t=699 it is 7.99 steps along, at x=8.99.
    const Events shortMove{Moved(0, {{2, 2}, {3, 2}, {4, 2}, {4, 3}})};
    Events longMove{Moved(1, {{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}})};
    struct Case {
        const Events* events;
        AnimationSpeed speed;
        int t;
        double x, y;
    } cases[] = {
        {&shortMove, AnimationSpeed::Normal, 0, 2, 2},   {&shortMove, AnimationSpeed::Normal, 70, 2.5, 2},
        {&shortMove, AnimationSpeed::Normal, 140, 3, 2}, {&shortMove, AnimationSpeed::Normal, 350, 4, 2.5},
        {&shortMove, AnimationSpeed::Fast, 35, 2.5, 2},  {&shortMove, AnimationSpeed::Fast, 175, 4, 2.5},
        {&longMove, AnimationSpeed::Normal, 350, 5, 5},  {&longMove, AnimationSpeed::Normal, 699, 8.99, 5},
        {&longMove, AnimationSpeed::Fast, 175, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << SpeedName(c.speed) << " t=" << c.t);
        const Timeline timeline = BuildTimeline(*c.events, c.speed);
        const Frame frame = SampleTimeline(timeline, c.t);
        ASSERT_EQ(frame.Sprites.size(), 1u);
        EXPECT_NEAR(frame.Sprites[0].X, c.x, 0.011);
        EXPECT_NEAR(frame.Sprites[0].Y, c.y, 0.011);
        EXPECT_EQ(frame.Sprites[0].Opacity, 1);
        EXPECT_FALSE(frame.Done);
    }
    // 140 ms a cell, and never more than 700 ms for one move; Fast takes half.
    EXPECT_EQ(BuildTimeline(shortMove, AnimationSpeed::Normal).Duration, 420);
    EXPECT_EQ(BuildTimeline(shortMove, AnimationSpeed::Fast).Duration, 210);
    EXPECT_EQ(BuildTimeline(longMove, AnimationSpeed::Normal).Duration, 700);
    const Timeline ended = BuildTimeline(shortMove, AnimationSpeed::Normal);
    // At its duration the timeline is done and draws no sprite, so the board shows the monster
    // again.
    EXPECT_TRUE(SampleTimeline(ended, 420).Done);
    EXPECT_TRUE(SampleTimeline(ended, 420).Sprites.empty());
    // The board hides the monster where it ends; it redraws where it started.
    EXPECT_EQ(ended.HiddenCells(), (std::vector<BoardCell>{{4, 3}}));
    EXPECT_EQ(ended.TouchedCells(), (std::vector<BoardCell>{{2, 2}, {4, 3}}));
}

TEST(Timeline, OffLaysOutNothing)
{
    // Off gives no time to any event, so the single frame at 0 is already done and landed.
    const Timeline timeline =
        BuildTimeline({Moved(0, {{2, 2}, {3, 2}}), Struck(0, 3, 2, 4, 2)}, AnimationSpeed::Off);
    EXPECT_EQ(timeline.Duration, 0);
    const Frame frame = SampleTimeline(timeline, 0);
    EXPECT_TRUE(frame.Done);
    EXPECT_TRUE(frame.Landed);
    // Nor do events that show nothing on the board.
    Event income;
    income.What = Event::Kind::Income;
    EXPECT_EQ(BuildTimeline({income}, AnimationSpeed::Normal).Duration, 0);
}

// A strike that wounds one foe and kills another (a line strike): the lunge, the landing, the
// flashes, the numbers and the death.
TEST(Timeline, StrikeLungesAndItsBlowsLandMidLunge)
{
    // The lunge lands at 90 ms and the rest plays for 600 ms after. The hidden cells are the
    // striker's and the wounded bat's, not those of the orc, which dies.
    const Events events{Struck(0, 5, 5, 6, 5), At(Event::Kind::Hit, 1, "Bat", 6, 5, 5, 3),
                        At(Event::Kind::Hit, 1, "Orc", 7, 5, 2, 0), At(Event::Kind::Died, 1, "Orc", 7, 5)};
    const Timeline timeline = BuildTimeline(events, AnimationSpeed::Normal);
    EXPECT_EQ(timeline.Landing, 90);
    EXPECT_EQ(timeline.Duration, 90 + 600);
    EXPECT_EQ(timeline.HiddenCells(), (std::vector<BoardCell>{{5, 5}, {6, 5}}));

    const Frame before = SampleTimeline(timeline, 89);
    EXPECT_FALSE(before.Landed);
    EXPECT_TRUE(before.Labels.empty());
    EXPECT_EQ(SpriteOf(before, "Bat")->Flash, 0);

    const Frame landing = SampleTimeline(timeline, 90);
    EXPECT_TRUE(landing.Landed);
    // At landing the lunge is at its farthest, a third of a cell toward (6,5).
    EXPECT_NEAR(SpriteOf(landing, "Wolf")->X, 5 + 1.0 / 3, 1e-9); // farthest out
    EXPECT_EQ(SpriteOf(landing, "Bat")->Flash, 1);
    ASSERT_EQ(landing.Labels.size(), 2u);
    // The bat goes from 5 to 3, so "-2", a loss, placed at the cell's centre (6.5, 5.5) at full
    // opacity. The orc's 2 to 0 also reads "-2".
    EXPECT_EQ(landing.Labels[0], (LabelFrame{"-2", false, 6.5, 5.5, 1}));
    EXPECT_EQ(landing.Labels[1].Text, "-2");

    const Frame back = SampleTimeline(timeline, 180);
    EXPECT_NEAR(SpriteOf(back, "Wolf")->X, 5, 1e-9);
    // The dead fades out after its flash; the number rises and fades over its second half.
    EXPECT_NEAR(SpriteOf(SampleTimeline(timeline, 90 + 120 + 150), "Orc")->Opacity, 0.5, 1e-9);
    EXPECT_EQ(SpriteOf(SampleTimeline(timeline, 90 + 120 + 300), "Orc"), nullptr);
    const Frame late = SampleTimeline(timeline, 90 + 450);
    ASSERT_EQ(late.Labels.size(), 2u);
    EXPECT_NEAR(late.Labels[0].Opacity, 0.5, 1e-9);
    // At 450 of the label's 600 ms the rise eases out: 1 - 0.25² = 0.9375 of 0.6 cell, which puts
    // y at 4.9375. The fade is halfway through its second half, hence the opacity of 0.5.
    EXPECT_NEAR(late.Labels[0].Y, 5.5 - 0.6 * (1 - 0.25 * 0.25), 1e-9);
}

TEST(Timeline, CastleHitShakesWithItsNumber)
{
    // The castle goes from 46 to 44, so its label reads "-2". The shake is on 25 ms after landing
    // and over by 150 ms after.
    const Events events{Struck(1, 2, 1, 1, 1), At(Event::Kind::CastleHit, 0, "", 1, 1, 46, 44)};
    const Timeline timeline = BuildTimeline(events, AnimationSpeed::Normal);
    const Frame frame = SampleTimeline(timeline, 90 + 25);
    ASSERT_EQ(frame.Castles.size(), 1u);
    EXPECT_EQ(frame.Castles[0].Player, 0);
    EXPECT_NE(frame.Castles[0].Shake, 0);
    ASSERT_EQ(frame.Labels.size(), 1u);
    EXPECT_EQ(frame.Labels[0].Text, "-2");
    EXPECT_EQ(frame.Labels[0].X, 1); // the middle of the castle's two cells by two
    EXPECT_TRUE(SampleTimeline(timeline, 90 + 150).Castles.empty());
}

// A spell: each kind of effect has its own look on its cells; life changes land halfway.
TEST(Timeline, SpellShowsEachEffectOnItsCells)
{
    Event cast = At(Event::Kind::Cast, 0, "Fire Rain", 4, 4);
    Event wall = At(Event::Kind::WallUp, 0, "", 9, 9);
    // At t=0 there is one effect per affected monster and one for the wall, in event order; the
    // cast event itself adds none. Damage looks like fire, healing like healing, sun like light.
    const Events events{cast,
                        Affected(SpellEffect::Damage, 1, "Bat", 4, 4, 4, 2),
                        Affected(SpellEffect::Damage, 0, "Wolf", 5, 4, 7, 5),
                        Affected(SpellEffect::Heal, 0, "Elf", 6, 6, 2, 8),
                        Affected(SpellEffect::Sun, 1, "Ghost", 7, 7, 6, 2),
                        Affected(SpellEffect::Poison, 1, "Orc", 8, 8, 0, 1),
                        wall};
    const Timeline timeline = BuildTimeline(events, AnimationSpeed::Normal);
    EXPECT_EQ(timeline.Landing, 175);
    const Frame start = SampleTimeline(timeline, 0);
    std::vector<CellEffectKind> kinds;
    for (const EffectFrame& effect : start.Effects)
        kinds.push_back(effect.Kind);
    EXPECT_EQ(kinds, (std::vector<CellEffectKind>{CellEffectKind::Fire, CellEffectKind::Fire,
                                                  CellEffectKind::Healing, CellEffectKind::Light,
                                                  CellEffectKind::Poison, CellEffectKind::WallRising}));
    EXPECT_TRUE(start.Labels.empty());
    // At landing (175 ms) each life change shows its number: 4 to 2 and 7 to 5 read "-2", 2 to 8
    // reads "+6" as a gain, and 6 to 2 reads "-4".
    const Frame landed = SampleTimeline(timeline, 175);
    std::vector<std::pair<std::string, bool>> labels;
    for (const LabelFrame& label : landed.Labels)
        labels.emplace_back(label.Text, label.Gain);
    // Poison changes no life: no number.
    EXPECT_EQ(labels, (std::vector<std::pair<std::string, bool>>{
                          {"-2", false}, {"-2", false}, {"+6", true}, {"-4", false}}));
    // At landing each effect is half done.
    EXPECT_NEAR(SampleTimeline(timeline, 175).Effects[0].Progress, 0.5, 1e-9);
}

// A placed creature fades in; a raised one fades in as its spell lands; poison at the end of a
// turn bites every monster at once.
TEST(Timeline, AppearingAndPoison)
{
    // At Normal the fade-in lasts 200 ms and reaches 0.5 opacity at 100. At Fast it reaches 0.5 at
    // 50, half the time.
    const Timeline placed = BuildTimeline({At(Event::Kind::Placed, 0, "Elf", 3, 3)}, AnimationSpeed::Normal);
    EXPECT_EQ(placed.Duration, 200);
    EXPECT_TRUE(SampleTimeline(placed, 0).Sprites.empty());
    EXPECT_NEAR(SampleTimeline(placed, 100).Sprites[0].Opacity, 0.5, 1e-9);
    EXPECT_NEAR(
        SampleTimeline(BuildTimeline({At(Event::Kind::Placed, 0, "Elf", 3, 3)}, AnimationSpeed::Fast), 50)
            .Sprites[0]
            .Opacity,
        0.5, 1e-9);

    const Timeline raised = BuildTimeline(
        {At(Event::Kind::Cast, 1, "Raise Dead", 3, 3), At(Event::Kind::Raised, 1, "Skeleton", 3, 3)},
        AnimationSpeed::Normal);
    // The raised monster is not drawn before the spell lands at 175 ms, although its rising effect
    // shows from the start.
    EXPECT_TRUE(SampleTimeline(raised, 174).Sprites.empty());
    ASSERT_EQ(SampleTimeline(raised, 300).Sprites.size(), 1u);
    EXPECT_GT(SampleTimeline(raised, 300).Sprites[0].Opacity, 0);
    EXPECT_EQ(SampleTimeline(raised, 0).Effects[0].Kind, CellEffectKind::Rising);

    // Poison has no lunge, so its landing is at 0 and both numbers, 4 to 3 and 1 to 0, appear at
    // once. Only the surviving elf's cell is hidden.
    const Timeline poison = BuildTimeline({At(Event::Kind::Poisoned, 0, "Elf", 3, 3, 4, 3),
                                           At(Event::Kind::Poisoned, 1, "Orc", 9, 9, 1, 0),
                                           At(Event::Kind::Died, 1, "Orc", 9, 9)},
                                          AnimationSpeed::Normal);
    EXPECT_EQ(poison.Landing, 0);
    const Frame bite = SampleTimeline(poison, 0);
    EXPECT_EQ(bite.Labels.size(), 2u);
    EXPECT_EQ(SpriteOf(bite, "Orc")->Flash, 1);
    EXPECT_EQ(poison.HiddenCells(), (std::vector<BoardCell>{{3, 3}}));
}

TEST(Timeline, SpeedNames)
{
    // Every speed survives the trip through its name and back.
    for (AnimationSpeed speed : {AnimationSpeed::Off, AnimationSpeed::Normal, AnimationSpeed::Fast}) {
        AnimationSpeed read = AnimationSpeed::Normal;
        EXPECT_TRUE(SpeedFromName(SpeedName(speed), read));
        EXPECT_EQ(read, speed);
    }
    // An unknown name is refused and leaves the value it was given unchanged.
    AnimationSpeed kept = AnimationSpeed::Fast;
    EXPECT_FALSE(SpeedFromName("slow", kept));
    EXPECT_EQ(kept, AnimationSpeed::Fast);
}

} // namespace
