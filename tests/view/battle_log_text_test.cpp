// The battle log in words: a table of what happened to the lines a player reads, said to the
// person at the window ("your") and to nobody in particular (names).
#include "view/battle_log_text.h"
#include "view/battle_log_view.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <gtest/gtest.h>
#include <memory>

namespace
{

using K = Event::Kind;
// Rows of the spell book that the events below point to: a Cast names its spell by Row = FireRain,
// and a LastingEnded names the spell wearing off by Row = Shield.
constexpr int FireRain = 3;
constexpr int Shield = 5;

// Gives both players and the two spells used here their names; each test builds its own world from
// this.
std::unique_ptr<WorldType> NamedWorld()
{
    auto world = std::make_unique<WorldType>();
    world->Players[0].Name = "Aldric";
    world->Players[1].Name = "\xCC\xEE\xF0\xE2\xE5\xED"; // Morwen, in the game's code page
    world->Book.Spells.Name[FireRain] = "Fire Rain";
    world->Book.Spells.Name[Shield] = "\xD9\xE8\xF2"; // a spell named in Cyrillic
    return world;
}

// Before and After are the monster's hits. After may be below zero, as in Hit(1, 4, "Bat", 2, -1),
// which the killing case expects to read "2 -> 0".
Event Hit(int player, int monster, const char* name, int before, int after)
{
    return {
        .What = K::Hit, .Player = player, .Monster = monster, .Before = before, .After = after, .Name = name};
}

// Every death made here leaves a corpse.
Event Died(int player, int monster, const char* name)
{
    return {.What = K::Died, .Player = player, .Monster = monster, .Corpse = true, .Name = name};
}

// One unit of one resource. The end-of-turn case gives player 0 two units of resource 1 and one of
// resource 4, and expects a single line for them: "2 Fire, 1 Earth".
Event Income(int player, int resource)
{
    return {.What = K::Income, .Player = player, .Amount = 1, .Resource = resource};
}

// Keeps only the texts, in order, and drops the Heading flag, so the cases compare what the player
// reads.
QStringList Texts(const std::vector<LogLine>& lines)
{
    QStringList texts;
    for (const LogLine& line : lines)
        texts << line.Text;
    return texts;
}

} // namespace

// Each case becomes one turn of the log, and the lines after that turn's heading are compared with
// the expected texts.
TEST(BattleLogText, WritesEachKindOfEventInPlainWords)
{
    const auto world = NamedWorld();
    // Player 1's Bat strikes from (15, 14) to (16, 15). The CastleHit that follows at the same
    // target joins this blow into one line.
    const Event struck{
        .What = K::Struck, .Player = 1, .Monster = 0, .X = 15, .Y = 14, .ToX = 16, .ToY = 15, .Name = "Bat"};
    const Event wolfStrikes{
        .What = K::Struck, .Player = 0, .Monster = 2, .X = 3, .Y = 3, .ToX = 4, .ToY = 3, .Name = "Wolf"};
    // Player 0 casts row FireRain at (5, 5). The Affected events after it go onto the same line as
    // the cast.
    const Event cast{.What = K::Cast, .Player = 0, .X = 5, .Y = 5, .Row = FireRain, .Name = "Fire Rain"};
    struct Case {
        const char* name;
        int reader; // NoPlayer: names only
        Events events;
        QStringList expected;
    };
    // The first two cases read the same events with reader 0 and then NoPlayer. They show "your
    // castle" turning into the owner's name. Further down, an Imp at 1 -> -2 reads 1 -> 0. A Hit
    // on the striker itself with rising hits is written as drinking blood. Cells read as a column
    // letter from A and a row from 1: WallUp at (2, 0) is "C1", and a path reads first to last, so
    // (2, 2), (2, 1), (3, 1) gives "C3 -> D2". Placed reads as buying, with "an" before Ogre and
    // Archer.
    const std::vector<Case> cases = {
        {"a blow on the reader's castle",
         0,
         {struck, {.What = K::CastleHit, .Player = 0, .X = 16, .Y = 15, .Before = 46, .After = 44}},
         {"Морвен's Bat strikes your castle: 46 -> 44"}},
        {"the same blow between two named players",
         NoPlayer,
         {struck, {.What = K::CastleHit, .Player = 0, .X = 16, .Y = 15, .Before = 46, .After = 44}},
         {"Морвен's Bat strikes Aldric's castle: 46 -> 44"}},
        {"the reader's blow that kills",
         0,
         {wolfStrikes, Hit(1, 4, "Bat", 2, -1), Died(1, 4, "Bat")},
         {"Your Wolf strikes Морвен's Bat: 2 -> 0, it dies"}},
        {"a line blow through two monsters, a blood drinker healing",
         1,
         {wolfStrikes, Hit(0, 2, "Wolf", 4, 7), Hit(1, 4, "Bat", 9, 7), Hit(0, 1, "Imp", 3, 0),
          Died(0, 1, "Imp")},
         {"Aldric's Wolf strikes: your Bat 9 -> 7, Aldric's Imp 3 -> 0, dies (drinks blood: 4 -> 7)"}},
        {"a spell and what it did to each target",
         NoPlayer,
         {cast,
          {.What = K::Affected,
           .Player = 1,
           .Before = 4,
           .After = 2,
           .Effect = SpellEffect::Damage,
           .Name = "Bat"},
          {.What = K::Affected,
           .Player = 1,
           .Before = 7,
           .After = 5,
           .Effect = SpellEffect::Damage,
           .Name = "Wolf"},
          {.What = K::Affected,
           .Player = 1,
           .Before = 1,
           .After = -2,
           .Effect = SpellEffect::Damage,
           .Name = "Imp"},
          Died(1, 3, "Imp")},
         {"Aldric casts Fire Rain: Bat 4 -> 2, Wolf 7 -> 5, Imp 1 -> 0, Imp dies"}},
        {"the reader's spells of power, poison, a wall and a raising",
         0,
         {cast,
          {.What = K::Affected,
           .Player = 0,
           .Before = 3,
           .After = 5,
           .Effect = SpellEffect::Power,
           .Name = "Wolf"},
          {.What = K::Affected,
           .Player = 1,
           .Before = 0,
           .After = 1,
           .Effect = SpellEffect::Poison,
           .Name = "Bat"},
          {.What = K::WallUp, .Player = 0, .X = 2, .Y = 0, .Amount = 3},
          {.What = K::Raised, .Player = 0, .X = 2, .Y = 1, .Name = "Skeleton"}},
         {"You cast Fire Rain: Wolf power 3 -> 5, Bat poisoned, a wall at C1 for 3 turns, Skeleton rises"}},
        {"moves on foot and in flight, a purchase",
         1,
         {{.What = K::Moved, .Player = 0, .Name = "Wolf", .Path = {{2, 2}, {2, 1}, {3, 1}}},
          {.What = K::Moved, .Player = 1, .Flier = true, .Name = "Bat", .Path = {{16, 14}, {14, 12}}},
          {.What = K::Placed, .Player = 0, .X = 4, .Y = 13, .Name = "Wolf"},
          {.What = K::Placed, .Player = 1, .X = 4, .Y = 2, .Name = "Bat"},
          {.What = K::Placed, .Player = 0, .X = 5, .Y = 13, .Name = "Ogre"},
          {.What = K::Placed, .Player = 1, .X = 5, .Y = 2, .Name = "Archer"}},
         {"Aldric's Wolf moves C3 -> D2", "Your Bat flies Q15 -> O13", "Aldric buys a Wolf", "You buy a Bat",
          "Aldric buys an Ogre", "You buy an Archer"}},
        {"the end of a turn: income in one line, theft, poison, a spell wearing off, a wall falling",
         0,
         {Income(0, 1),
          Income(0, 1),
          Income(0, 4),
          Income(1, 0),
          {.What = K::Theft, .Player = 1, .Other = 0, .Amount = 2, .Resource = 5},
          {.What = K::Poisoned, .Player = 1, .X = 3, .Y = 3, .Before = 5, .After = 4, .Name = "Bat"},
          {.What = K::LastingEnded, .Player = 0, .Row = Shield, .Effect = SpellEffect::Ward, .Name = "Wolf"},
          {.What = K::WallDown, .X = 2, .Y = 0}},
         {"You gain 2 Fire, 1 Earth", "Морвен gains 1 Sun", "Морвен steals 2 Dark from you",
          "Poison bites Морвен's Bat: 5 -> 4", "Щит on your Wolf wears off", "The wall at C1 falls"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The turn number is 3. Its player is the first event's player, or 0 when that event has
        // NoPlayer.
        const BattleLog log = {
            {3, c.events.front().Player == NoPlayer ? 0 : c.events.front().Player, c.events}};
        const std::vector<LogLine> lines = WriteLog(log, *world, c.reader);
        // The first line is always the turn's heading, so it is checked only for its flag.
        ASSERT_FALSE(lines.empty());
        EXPECT_TRUE(lines.front().Heading);
        EXPECT_EQ(Texts({lines.begin() + 1, lines.end()}), c.expected);
    }
}

TEST(BattleLogText, HeadsEachTurnWithItsNumberAndWhoPlayedIt)
{
    const auto world = NamedWorld();
    // Turn 4 has no events and still gets a heading. Turn 5 appears twice, once for each player,
    // so each player's half of a round is headed on its own.
    const BattleLog log = {{4, 1, {}}, {5, 0, {{.What = K::WallDown, .X = 0, .Y = 0}}}, {5, 1, {}}};
    const std::vector<LogLine> said = WriteLog(log, *world, 0);
    ASSERT_EQ(said.size(), 4u);
    EXPECT_EQ(said[0], (LogLine{"Turn 4: Морвен", true}));
    // Reader 0's own turn reads "your turn" and not its name.
    EXPECT_EQ(said[1], (LogLine{"Turn 5: your turn", true}));
    // WallDown at (0, 0) is written as cell A1, and the line is not a heading.
    EXPECT_EQ(said[2], (LogLine{"The wall at A1 falls", false}));
    EXPECT_EQ(said[3], (LogLine{"Turn 5: Морвен", true}));
    // Read by nobody in particular, the same heading names player 0.
    EXPECT_EQ(WriteLog(log, *world, NoPlayer)[1].Text, "Turn 5: Aldric");
}

// The log says "you" only when exactly one seat is a person. Two people or two computers give
// NoPlayer.
TEST(BattleLogText, SaysYouOnlyToThePersonPlayingTheComputer)
{
    Game game;
    EXPECT_EQ(LogReader(game), NoPlayer) << "two people at one window";
    game.Seats[1].Computer = true;
    // With seat 1 played by the computer, seat 0 becomes the reader.
    EXPECT_EQ(LogReader(game), 0);
    game.Seats[0].Computer = true;
    EXPECT_EQ(LogReader(game), NoPlayer) << "two computers";
    game.Seats[1].Computer = false;
    EXPECT_EQ(LogReader(game), 1);
}

TEST(BattleLogView, ShowsTheNewestLinesAndScrollsBack)
{
    QWidget window;
    window.resize(300, 300);
    BattleLogView view(&window, QStringLiteral("LogPanel"));
    view.setGeometry(0, 0, 160, 60);
    std::vector<LogLine> lines;
    // Thirty lines that wrap in 160 pixels are far taller than the 60-pixel view, so there is room
    // to scroll.
    for (int i = 0; i < 30; ++i)
        lines.push_back({QStringLiteral("Line %1 of the log, long enough to wrap").arg(i)});
    view.setLines(lines);
    EXPECT_GT(view.contentHeight(), view.height());
    // Zero means the view is at the bottom and shows the newest lines.
    EXPECT_EQ(view.scrolledBack(), 0);

    // An upward wheel turn of 120 on the vertical axis scrolls the view back toward older lines.
    QWheelEvent up(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view, &up);
    const int back = view.scrolledBack();
    EXPECT_GT(back, 0);
    // New lines below keep a view scrolled back on the lines it showed.
    lines.push_back({QStringLiteral("Line 30")});
    view.setLines(lines);
    // The added line grows the amount scrolled back, so the lines already in view stay where they
    // were.
    EXPECT_GT(view.scrolledBack(), back);
    // A far larger amount is clamped to contentHeight - (height - 10).
    view.scrollBack(1 << 20);
    EXPECT_EQ(view.scrolledBack(), view.contentHeight() - (view.height() - 10));
    // Scrolling forward past the newest lines is clamped at 0.
    view.scrollBack(-(1 << 20));
    EXPECT_EQ(view.scrolledBack(), 0);
}
