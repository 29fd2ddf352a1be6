// What an action reports it did: one row for each rule of the board, each spell effect and the
// end of a turn, as the lines Describe gives, in the order the rules acted.
#include "game/action.h"
#include "rules/events.h"
#include "rules/rules.h"
#include "rules/rules_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The spell under test is row 4 of the spell book and the imp is row 2 of the creature book, which
// is where the "(row 4)" and "(row 2)" in the expected lines come from.
constexpr int SpellRow = 4;
constexpr int CreatureRow = 2;

// Player 0 ("Alice", on turn) and player 1 ("Bob") on open ground, with 3 of each resource;
// player 0's land is the row y = 13, the book sells an "imp" and holds the spell under test.
Game SmallGame(SpellType spell = {})
{
    Game game;
    *game.World = *MakeWorld();
    WorldType& world = *game.World;
    for (PlayerType& player : world.Players)
        for (int& units : player.Resources)
            units = 3;
    // Row y = 13, x from 2 to 15, becomes terrain 2; the purchase case places at 5,13 and the wall
    // and thief cases stand at 7,13 and 4,13 on it.
    for (int x = 2; x < 16; ++x)
        world.Map[13][x] = 2;
    world.Map[15][16] = world.Map[15][17] = world.Map[14][16] = world.Map[14][17] = VoidTerrain;
    world.Catalogue.Monsters[0].Name = "imp";
    world.Catalogue.Monsters[0].MaxLife = 6;
    world.Catalogue.Monsters[0].Power = 2;
    world.Catalogue.Monsters[0].Speed = 3;
    world.Catalogue.Monsters[0].Range = 1;
    world.Book.Creatures.Name[CreatureRow] = "imp";
    // Each player has 3 of each resource, so a cost of one unit in any case leaves the purchase or
    // cast affordable.
    world.Book.Creatures.Cost[0][CreatureRow] = 1;
    world.Book.Spells.Name[SpellRow] = "Test Spell";
    world.Book.Spells.Spell[SpellRow] = spell;
    world.Book.Spells.Cost[1][SpellRow] = 1;
    return game;
}

std::vector<std::string> Lines(const Events& events)
{
    std::vector<std::string> lines;
    for (const Event& event : events)
        lines.push_back(Describe(event));
    return lines;
}

// Applies the actions in order on one game and joins the event lines of each Change, so a case's
// expected list spans both the selecting press and the target press; an action that reports
// nothing adds no line.
std::vector<std::string> Play(Game& game, const std::vector<Action>& actions)
{
    std::vector<std::string> lines;
    for (const Action& action : actions) {
        const Change change = Apply(game, action);
        for (const std::string& line : Lines(change.Happened))
            lines.push_back(line);
    }
    return lines;
}

Action Left(int x, int y)
{
    return Action::Press(MouseButton::Left, x, y);
}
Action Right(int x, int y)
{
    return Action::Press(MouseButton::Right, x, y);
}

// Range is always 1 here; lineRange 0 gives a plain blow on a neighbour, and a positive value, as
// in the line-blow case, lets the blow run along the row.
MonsterStats Stats(int power, int life, int speed = 2, int lineRange = 0)
{
    return {.Power = power, .Life = life, .Speed = speed, .Range = 1, .LineRange = lineRange};
}

} // namespace

TEST(Events, EachRuleOfTheBoardReportsWhatItDid)
{
    struct Case {
        const char* name;
        std::function<void(WorldType&)> setup;
        std::vector<Action> actions;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"a step",
         [](WorldType& w) { Place(w, 0, 2, 2, Stats(1, 5)); },
         {Left(2, 2), Right(3, 2)},
         {"moved imp (0) 2,2 -> 3,2"}},
        {"a walk around water follows the move zone",
         [](WorldType& w) {
             // Speed 4 with the void at 3,2 forces the detour through row 1, which takes exactly
             // four steps, 2,2 -> 2,1 -> 3,1 -> 4,1 -> 4,2.
             Place(w, 0, 2, 2, Stats(1, 5, 4));
             w.Map[2][3] = VoidTerrain;
         },
         {Left(2, 2), Right(4, 2)},
         {"moved imp (0) 2,2 -> 2,1 -> 3,1 -> 4,1 -> 4,2"}},
        {"a flier goes straight over a monster",
         [](WorldType& w) {
             // With Fly and speed 3, the two-cell move over the foe at 3,2 is reported as one
             // straight hop with no cells between.
             SetAbility(Monster(w, 0, Place(w, 0, 2, 2, Stats(1, 5, 3))), Ability::Fly);
             Place(w, 1, 3, 2, Stats(1, 5), "foe");
         },
         {Left(2, 2), Right(4, 2)},
         {"moved imp (0) flying 2,2 -> 4,2"}},
        {"a blow that wounds",
         [](WorldType& w) {
             // Life falls by the striker's power: 10 - 3 = 7.
             Place(w, 0, 2, 2, Stats(3, 5));
             Place(w, 1, 3, 2, Stats(1, 10), "foe");
         },
         {Left(2, 2), Right(3, 2)},
         {"struck imp (0) 2,2 -> 3,2", "hit foe (1) at 3,2: 10 -> 7"}},
        {"a blow that kills leaves a corpse",
         [](WorldType& w) {
             Place(w, 0, 2, 2, Stats(3, 5));
             // Life 2 - 3 is reported as -1, not clamped at zero, and the death line follows the
             // hit.
             Place(w, 1, 3, 2, Stats(1, 2), "foe");
         },
         {Left(2, 2), Right(3, 2)},
         {"struck imp (0) 2,2 -> 3,2", "hit foe (1) at 3,2: 2 -> -1", "died foe (1) at 3,2 (corpse)"}},
        {"a line blow hits every monster on its way, its own side's too",
         [](WorldType& w) {
             // Power 2 and line range 3 from 2,2 to 4,2: the foe at 3,2 and the friend at 4,2 each
             // go 9 -> 7, in order along the line.
             Place(w, 0, 2, 2, Stats(2, 5, 2, 3));
             Place(w, 1, 3, 2, Stats(1, 9), "foe");
             Place(w, 0, 4, 2, Stats(1, 9), "friend");
         },
         {Left(2, 2), Right(4, 2)},
         {"struck imp (0) 2,2 -> 4,2", "hit foe (1) at 3,2: 9 -> 7", "hit friend (0) at 4,2: 9 -> 7"}},
        {"a blood drinker heals by its blow",
         [](WorldType& w) {
             // Life 4 of a maximum of 9 leaves room to heal; the drinker's own line, 4 -> 7, comes
             // before the foe's 9 -> 6, both by its power of 3.
             MonType& drinker = Monster(w, 0, Place(w, 0, 2, 2, Stats(3, 9)));
             SetAbility(drinker, Ability::DrinkBlood);
             drinker.Life = 4;
             Place(w, 1, 3, 2, Stats(1, 9), "foe");
         },
         {Left(2, 2), Right(3, 2)},
         {"struck imp (0) 2,2 -> 3,2", "hit imp (0) at 2,2: 4 -> 7", "hit foe (1) at 3,2: 9 -> 6"}},
        {"a blow on the castle",
         [](WorldType& w) { Place(w, 0, 15, 15, Stats(4, 5)); },
         {Left(15, 15), Right(16, 15)},
         {"struck imp (0) 15,15 -> 16,15", "castle 1 at 16,15: 20 -> 16"}},
        {"a creature bought and placed",
         nullptr,
         {Action::Choose(CreatureRow), Left(5, 13)},
         {"placed imp (0) at 5,13 (row 2)"}},
        {"a press no rule takes does nothing", nullptr, {Right(5, 5)}, {}},
    };
    // Each case gets a fresh SmallGame, so no board state leaks between cases; setup may be null.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = SmallGame();
        if (c.setup)
            c.setup(*game.World);
        EXPECT_EQ(Play(game, c.actions), c.expected);
    }
}

// "own" (player 0) on 5,5, "foe" (player 1) on 6,5 and "ally" (player 0) on 9,9; the spell is
// chosen and cast on the cell.
TEST(Events, EachSpellEffectReportsWhatItDidToEachTarget)
{
    struct Case {
        const char* name;
        SpellType spell;
        std::function<void(WorldType&)> setup;
        int x, y;
        std::vector<std::string> expected;
    };
    const std::string cast = "cast Test Spell (0) on ";
    // Describe prints the effect as its integer value, so the text is built from the enum instead
    // of writing the numbers.
    const auto effect = [](SpellEffect e) { return " effect " + std::to_string(static_cast<int>(e)) + ": "; };
    const std::vector<Case> cases = {
        {"damage",
         {SpellTarget::Enemy, SpellEffect::Damage, 3},
         nullptr,
         6,
         5,
         {cast + "6,5 (row 4)", "affected foe (1) at 6,5" + effect(SpellEffect::Damage) + "10 -> 7"}},
        {"damage that kills",
         {SpellTarget::Enemy, SpellEffect::Damage, 12},
         nullptr,
         6,
         5,
         {cast + "6,5 (row 4)", "affected foe (1) at 6,5" + effect(SpellEffect::Damage) + "10 -> -2",
          "died foe (1) at 6,5 (corpse)"}},
        {"sun on the undead",
         {SpellTarget::Enemy, SpellEffect::Sun, 3},
         [](WorldType& w) { SetAbility(Monster(w, 1, 0), Ability::BeDead); },
         6,
         5,
         {cast + "6,5 (row 4)", "affected foe (1) at 6,5" + effect(SpellEffect::Sun) + "10 -> 4"}},
        {"heal",
         {SpellTarget::Own, SpellEffect::Heal, 6},
         [](WorldType& w) { Monster(w, 0, 0).Life = 3; },
         5,
         5,
         {cast + "5,5 (row 4)", "affected own (0) at 5,5" + effect(SpellEffect::Heal) + "3 -> 9"}},
        {"poison",
         {SpellTarget::Enemy, SpellEffect::Poison},
         nullptr,
         6,
         5,
         {cast + "6,5 (row 4)", "affected foe (1) at 6,5" + effect(SpellEffect::Poison) + "0 -> 1"}},
        {"cure",
         {SpellTarget::Own, SpellEffect::Cure},
         [](WorldType& w) { SetAbility(Monster(w, 0, 0), Ability::Poison); },
         5,
         5,
         {cast + "5,5 (row 4)", "affected own (0) at 5,5" + effect(SpellEffect::Cure) + "1 -> 0"}},
        {"power",
         {SpellTarget::Own, SpellEffect::Power, 2, 1},
         nullptr,
         5,
         5,
         {cast + "5,5 (row 4)", "affected own (0) at 5,5" + effect(SpellEffect::Power) + "1 -> 3"}},
        {"speed",
         {SpellTarget::Enemy, SpellEffect::Speed, -1, 2},
         nullptr,
         6,
         5,
         {cast + "6,5 (row 4)", "affected foe (1) at 6,5" + effect(SpellEffect::Speed) + "2 -> 1"}},
        {"drain",
         {SpellTarget::Own, SpellEffect::Drain, 2},
         nullptr,
         5,
         5,
         {cast + "5,5 (row 4)", "affected own (0) at 5,5" + effect(SpellEffect::Drain) + "10 -> 8"}},
        {"halve",
         {SpellTarget::Own, SpellEffect::Halve, 0, 2},
         nullptr,
         5,
         5,
         {cast + "5,5 (row 4)", "affected own (0) at 5,5" + effect(SpellEffect::Halve) + "0 -> 1"}},
        {"ward",
         {SpellTarget::Own, SpellEffect::Ward, 0, 2},
         nullptr,
         5,
         5,
         {cast + "5,5 (row 4)", "affected own (0) at 5,5" + effect(SpellEffect::Ward) + "0 -> 1"}},
        {"an area hits both sides",
         {SpellTarget::Area, SpellEffect::Damage, 2, 0, 1},
         nullptr,
         5,
         4,
         {cast + "5,4 (row 4)", "affected own (0) at 5,5" + effect(SpellEffect::Damage) + "10 -> 8",
          "affected foe (1) at 6,5" + effect(SpellEffect::Damage) + "10 -> 8"}},
        {"every enemy",
         {SpellTarget::Enemies, SpellEffect::Damage, 1},
         [](WorldType& w) { Place(w, 1, 12, 3, Stats(1, 4), "far"); },
         6,
         5,
         {cast + "6,5 (row 4)", "affected far (1) at 12,3" + effect(SpellEffect::Damage) + "4 -> 3",
          "affected foe (1) at 6,5" + effect(SpellEffect::Damage) + "10 -> 9"}}, // last placed first
        {"the enemy castle",
         {SpellTarget::Castle, SpellEffect::Damage, 6},
         nullptr,
         16,
         15,
         {cast + "16,15 (row 4)", "castle 1 at 16,15: 20 -> 14"}},
        {"a wall",
         {SpellTarget::Land, SpellEffect::Wall, 0, 4},
         nullptr,
         7,
         13,
         {cast + "7,13 (row 4)", "wall up at 7,13 for 4"}},
        {"the dead rise",
         {SpellTarget::Corpse, SpellEffect::Raise},
         [](WorldType& w) { AddCorpse(w, 8, 8, "imp"); },
         8,
         8,
         {cast + "8,8 (row 4)", "raised imp (0) at 8,8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = SmallGame(c.spell);
        WorldType& world = *game.World;
        // The three monsters are placed before setup runs, so setup can reach them as index 0 of
        // each player, as Monster(w, 1, 0) does for the foe.
        Place(world, 0, 5, 5, Stats(1, 10), "own");
        Place(world, 1, 6, 5, Stats(1, 10), "foe");
        Place(world, 0, 9, 9, Stats(1, 10), "ally");
        if (c.setup)
            c.setup(world);
        // A refused spell choice fails the case here at once rather than as a confusing mismatch
        // of event lines.
        ASSERT_TRUE(Accepts(game, Action::ChooseSpell(SpellRow)));
        EXPECT_EQ(Play(game, {Action::ChooseSpell(SpellRow), Left(c.x, c.y)}), c.expected);
    }
}

TEST(Events, TheEndOfATurnReportsIncomeTheftPoisonLastingSpellsWallsAndTheTurn)
{
    // The wall's last value is 1, and this one end of turn takes the wall down again.
    Game game = SmallGame({SpellTarget::Land, SpellEffect::Wall, 0, 1});
    WorldType& world = *game.World;
    const int thief = Place(world, 1, 4, 13, Stats(1, 5), "thief"); // on Alice's land
    SetAbility(Monster(world, 1, thief), Ability::Steal);
    // Life 1 with Poison: the poison tick at the end of the turn takes it to 0, and it dies.
    const int sick = Place(world, 1, 9, 9, Stats(1, 1), "sick");
    SetAbility(Monster(world, 1, sick), Ability::Poison);
    const int weak = Place(world, 0, 3, 3, Stats(1, 5), "weak");
    // A lasting Halve set by hand, counted by LastingCount; its ending is the first event of the
    // end of turn.
    Monster(world, 0, weak).Lasting[0] = {SpellEffect::Halve, 0, 1, SpellRow};
    Monster(world, 0, weak).LastingCount = 1;
    // The wall is cast before the turn ends, so the end of turn has a wall to take down.
    Play(game, {Action::ChooseSpell(SpellRow), Left(7, 13)});

    const Change change = Apply(game, Action::EndTurn());
    std::vector<std::string> kinds;
    for (const Event& event : change.Happened)
        kinds.push_back(Describe(event).substr(0, Describe(event).find(' ')));
    const std::vector<std::string> expected = {"lasting",  "wall", "income", "theft",
                                               "poisoned", "died", "turn"};
    EXPECT_EQ(kinds, expected) << ::testing::PrintToString(Lines(change.Happened));
    ASSERT_EQ(change.Happened.size(), expected.size());
    EXPECT_EQ(Describe(change.Happened[0]), "lasting ended weak (0) at 3,3 (row 4)");
    EXPECT_EQ(Describe(change.Happened[1]), "wall down at 7,13");
    // Income goes to player 1, the side whose turn begins, matching the final line "turn 1 to 1".
    EXPECT_EQ(change.Happened[2].Player, 1);
    const Event& theft = change.Happened[3];
    EXPECT_EQ(theft.Other, 0);
    // Player 1 started with 3 of each resource; the stolen unit adds one to its resource, or two
    // in all if the income went to that same resource.
    EXPECT_EQ(world.Players[1].Resources[theft.Resource] - 3,
              (change.Happened[2].Resource == theft.Resource ? 2 : 1)); // the stolen unit arrived
    EXPECT_EQ(Describe(change.Happened[4]), "poisoned sick (1) at 9,9: 1 -> 0");
    EXPECT_EQ(Describe(change.Happened[5]), "died sick (1) at 9,9 (corpse)");
    EXPECT_EQ(Describe(change.Happened[6]), "turn 1 to 1");
}

TEST(Events, OnlyTheActionsThatAskForThemAreRecorded)
{
    Game recorded = SmallGame();
    Place(*recorded.World, 0, 2, 2, Stats(1, 5));
    // quiet starts as a copy of recorded and gets the same actions, but with EventRecord::Skipped.
    Game quiet = recorded;
    for (const Action& action : {Left(2, 2), Right(3, 2), Action::EndTurn()}) {
        const Change loud = Apply(recorded, action);
        const Change silent = Apply(quiet, action, EventRecord::Skipped);
        EXPECT_TRUE(silent.Happened.empty()) << Describe(action);
        // Skipping the record must not change whether an action is taken.
        EXPECT_EQ(loud.Accepted, silent.Accepted) << Describe(action);
    }
    EXPECT_FALSE(recorded.History.empty()); // the recorded game keeps what happened in its log
    // History is the only part allowed to differ, so it is emptied before the two games are
    // compared.
    recorded.History.clear();
    EXPECT_TRUE(recorded == quiet); // and recording changes nothing else in the game
    EXPECT_FALSE(Recording());      // and no scope outlives its action
}
