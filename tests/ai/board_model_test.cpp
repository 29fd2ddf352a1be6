// The planner's board model against the rules: the same press played on the model and on the
// game must leave the same monsters and castles, and the model's steps must be the move zone's.
#include "ai/ai_fixture.h"
#include "ai/board_model.h"
#include "game/action.h"
#include "game/game.h"
#include "rules/rules.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The live monsters and castles of the model, in the order of the world's lists, against the
// world.
void ExpectSame(const Model& model, const WorldType& world)
{
    // For each player the castle life is compared first. Then the model's units are gathered in
    // slot order, keeping only those marked Alive, so that the j-th gathered unit lines up with
    // the world's j-th monster even where the model still holds dead units in earlier slots.
    for (int p = 0; p < PlayerCount; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        EXPECT_EQ(model.CastleLife[p], world.Players[p].Life);
        std::vector<const Unit*> alive;
        for (int i = 0; i < model.Count[p]; ++i)
            if (model.Units[p][i].Alive)
                alive.push_back(&model.Units[p][i]);
        // This is an ASSERT because, on a count mismatch, pairing the lists by index would compare
        // the wrong monsters and bury the real failure under noise.
        ASSERT_EQ(static_cast<int>(alive.size()), world.Players[p].MonsterCount);
        for (std::size_t j = 0; j < alive.size(); ++j) {
            const MonType& m = world.Players[p].Monsters[j];
            const Unit& u = *alive[j];
            SCOPED_TRACE(m.Name);
            EXPECT_EQ(u.X, m.X);
            EXPECT_EQ(u.Y, m.Y);
            EXPECT_EQ(u.Life, m.Life);
            EXPECT_EQ(u.Power, m.Power);
            EXPECT_EQ(u.Moves, m.MovesLeft);
            for (int b = 0; b < AbilityBytes; ++b)
                EXPECT_EQ(u.Abilities[b], m.Abilities[b]) << "ability byte " << b;
            // Occupant packs player and slot as player * ModelSlots + slot, so dividing by
            // ModelSlots gives the player. The board cell under each live unit must therefore name
            // that unit's own side.
            EXPECT_EQ(model.Occupant[u.Y][u.X] / ModelSlots, p);
        }
    }
}

// A lasting spell of the effect on the monster, as casting it leaves it.
void Last(MonType& monster, SpellEffect effect, int turns)
{
    // Appends at LastingCount and then bumps the count, with the second and fourth fields zero,
    // which is how casting leaves a fresh lasting spell.
    monster.Lasting[monster.LastingCount++] = {effect, 0, turns, 0};
}

// One strike case. setUp builds the board, and strikes defaults to true so that only the refused
// cases need to name it.
struct StrikeCase {
    std::string name;
    void (*setUp)(WorldType&);
    int fromX, fromY; // the striker's cell (player 0's monster)
    int x, y;         // the cell pressed
    bool strikes = true;
};

TEST(BoardModel, AStrikeOnTheModelDoesWhatTheRulesDo)
{
    const std::vector<StrikeCase> cases = {
        {"a kill", [](WorldType& w) { Put(w, 0, "Knight", 8, 8), Put(w, 1, "Goblin", 9, 8, 3); }, 8, 8, 9, 8},
        {"a shield halves, rounding up",
         [](WorldType& w) { Put(w, 0, "Wolf", 8, 8), Put(w, 1, "Militia", 8, 9); }, 8, 8, 8, 9},
        {"stone halves", [](WorldType& w) { Put(w, 0, "Knight", 8, 8), Put(w, 1, "Golem", 7, 8); }, 8, 8, 7,
         8},
        {"no blade harms the protected, poison does",
         [](WorldType& w) { Put(w, 0, "Spider", 8, 8), Put(w, 1, "Ghost", 8, 7); }, 8, 8, 8, 7},
        {"the sun burns the undead twice, two cells off",
         [](WorldType& w) { Put(w, 0, "Priestess", 8, 8), Put(w, 1, "Skeleton", 10, 8); }, 8, 8, 10, 8},
        {"blood drunk heals up to the maximum",
         [](WorldType& w) { Put(w, 0, "Bat", 8, 8, 3), Put(w, 1, "Goblin", 9, 8); }, 8, 8, 9, 8},
        {"a kill takes the victim's force",
         [](WorldType& w) { Put(w, 0, "Ogre", 8, 8), Put(w, 1, "Wolf", 9, 8, 4); }, 8, 8, 9, 8},
        {"a line strike hits every cell, its own side too",
         [](WorldType& w) {
             // The Mage at 4,8 strikes toward 8,8. Its own Goblin at 5,8, the enemy Goblin at 6,8
             // and the Militia at 8,8 all lie on the line, so the model has to match the world on
             // friendly damage too.
             Put(w, 0, "Mage", 4, 8), Put(w, 0, "Goblin", 5, 8), Put(w, 1, "Goblin", 6, 8, 2);
             Put(w, 1, "Militia", 8, 8);
         },
         4, 8, 8, 8},
        {"a line strike upward strikes the far cell first: its kill lends force for the near one",
         [](WorldType& w) {
             Put(w, 0, "Lancer", 8, 8), Put(w, 1, "Goblin", 8, 7), Put(w, 1, "Goblin", 8, 6, 1);
             // TakeForse lets the far kill at 8,6 raise the Lancer's power before the near Goblin
             // at 8,7 is hit. Striking in the other order would give a different result.
             SetAbility(w.Players[0].Monsters[0], Ability::TakeForse);
         },
         8, 8, 8, 6},
        {"a castle of void terrain is struck once", [](WorldType& w) { Put(w, 0, "Lancer", 15, 14); }, 15, 14,
         16, 14},
        {"a castle on ground is struck twice, the line through it too",
         [](WorldType& w) {
             w.Map[14][16] = 3;
             w.Map[14][17] = 3;
             Put(w, 0, "Lancer", 15, 14);
         },
         15, 14, 17, 14},
        {"a ram batters walls", [](WorldType& w) { Put(w, 0, "Ram", 15, 15); }, 15, 15, 16, 15},
        {"a lasting spell halves the blow after the stone has",
         [](WorldType& w) {
             Put(w, 0, "Knight", 8, 8), Put(w, 1, "Golem", 7, 8);
             // A one-turn Halve on top of the Golem's stone, so the two halvings must apply in the
             // world's order.
             Last(w.Players[1].Monsters[0], SpellEffect::Halve, 1);
         },
         8, 8, 7, 8},
        {"a lasting ward takes the whole blow, and poison still bites",
         [](WorldType& w) {
             Put(w, 0, "Spider", 8, 8), Put(w, 1, "Wolf", 8, 7);
             Last(w.Players[1].Monsters[0], SpellEffect::Ward, 2);
         },
         8, 8, 8, 7},
        {"void stops a shot",
         [](WorldType& w) {
             // The void at 5,8 lies between the archer at 4,8 and the goblin at 6,8. The shot is
             // refused, and both model and world must stay unchanged.
             w.Map[8][5] = VoidTerrain;
             Put(w, 0, "Archer", 4, 8), Put(w, 1, "Goblin", 6, 8);
         },
         4, 8, 6, 8, false},
        {"out of reach", [](WorldType& w) { Put(w, 0, "Archer", 4, 8), Put(w, 1, "Goblin", 8, 8); }, 4, 8, 8,
         8, false},
    };
    for (const StrikeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = EmptyField();
        c.setUp(*game.World);
        // Kept unchanged so that, after Undo, the model can be checked against the position before
        // the strike.
        const Game untouched(game);
        Model model = ReadModel(*game.World, game.Options);
        // A negative occupant means an empty cell. Otherwise, with occupant = player * ModelSlots
        // + slot, the division and remainder below recover the striker.
        const int occupant = model.Occupant[c.fromY][c.fromX];
        ASSERT_GE(occupant, 0);
        Journal journal;
        // Begin opens the journal so that PressStrike records its changes. Undo relies on that
        // record to restore the model.
        Begin(model, journal);
        const bool struck =
            PressStrike(model, journal, occupant / ModelSlots, occupant % ModelSlots, c.x, c.y);

        // The game strikes in two presses, a left press to select the striker and a right press on
        // the target. Only the second press reports, through its click rules, whether a monster or
        // a castle was struck.
        ASSERT_TRUE(Apply(game, Action::Press(MouseButton::Left, c.fromX, c.fromY)).Accepted);
        const ClickRules rules = Apply(game, Action::Press(MouseButton::Right, c.x, c.y)).Click.Rules;
        EXPECT_EQ(struck, c.strikes);
        EXPECT_EQ(rules.Strike || rules.StrikeCastle, c.strikes);
        ExpectSame(model, *game.World);

        // Undo runs after the comparison, so the model must first match the struck world and then
        // the untouched one.
        Undo(model, journal);
        ExpectSame(model, *untouched.World);
    }
}

// Spells that last one turn and two, cast on both sides, end on the model at the same ends of
// turn as in the world, giving back the power and speed they lent or took.
TEST(BoardModel, LastingSpellsEndAsTheRulesEndThem)
{
    Game game = EmptyField();
    WorldType& w = *game.World;
    Put(w, 0, "Goblin", 5, 5), Put(w, 0, "Wolf", 6, 5), Put(w, 1, "Knight", 10, 10);
    Put(w, 1, "Archer", 11, 10);
    for (int& r : w.Players[0].Resources)
        r = 20;
    const struct {
        const char* spell;
        int x, y;
    } casts[] = {{"Blessing", 5, 5},   {"Haste", 5, 5},      {"Frost Bolt", 10, 10},
                 {"Weakness", 11, 10}, {"Stone Skin", 6, 5}, {"Mirror Image", 5, 5}};
    for (const auto& cast : casts) {
        int row = 0;
        while (row < MaxBookEntries && w.Book.Spells.Name[row] != cast.spell)
            ++row;
        w.SpellCast = 0; // one spell a turn: the test casts them all at once
        ASSERT_TRUE(CastSpell(w, row, cast.x, cast.y)) << cast.spell;
    }
    // Read after every cast, so that the model starts with the same lasting spells the world
    // holds.
    Model model = ReadModel(w, game.Options);
    // Three ends of turn are enough to see the one-turn spells end, then the two-turn ones, then a
    // turn with none left.
    for (int end = 1; end <= 3; ++end) {
        SCOPED_TRACE("after end of turn " + std::to_string(end));
        EndModelTurn(model);
        EndTurn(w);
        ExpectSame(model, w);
        for (int p = 0; p < PlayerCount; ++p)
            for (int j = 0; j < w.Players[p].MonsterCount; ++j) {
                const MonType& m = w.Players[p].Monsters[j];
                // Nothing is struck in this test, so every unit stays alive and model slot j is
                // the world's monster j.
                const Unit& u = model.Units[p][j];
                SCOPED_TRACE(m.Name);
                EXPECT_EQ(u.Speed, m.Speed);
                // Halved and Warded count down. Each must stay positive exactly while the world
                // still lists the matching lasting spell.
                EXPECT_EQ(u.Halved > 0, HasLasting(m, SpellEffect::Halve));
                EXPECT_EQ(u.Warded > 0, HasLasting(m, SpellEffect::Ward));
                // At every end of turn, BasePower must equal the catalogue's power for the
                // monster's name.
                EXPECT_EQ(u.BasePower(), w.Catalogue.Monsters[FindCatalogueIndex(w.Catalogue, m.Name)].Power);
            }
    }
}

TEST(BoardModel, StepsAreTheMoveZone)
{
    struct Case {
        std::string name;
        void (*setUp)(WorldType&);
        int x, y; // the monster whose steps are compared
    };
    const std::vector<Case> cases = {
        {"a walker goes round monsters of both sides",
         [](WorldType& w) {
             Put(w, 0, "Wolf", 8, 8), Put(w, 0, "Goblin", 9, 8), Put(w, 1, "Goblin", 8, 9);
             Put(w, 1, "Goblin", 7, 8);
         },
         8, 8},
        {"a flier passes over monsters",
         [](WorldType& w) { Put(w, 0, "Griffin", 8, 8), Put(w, 1, "Goblin", 9, 8); }, 8, 8},
        {"neither passes void or castles",
         [](WorldType& w) {
             // Column 12 becomes void except at row 13, leaving one gap. The Griffin at 13,14 and
             // the Dragon at 11,12 start on opposite sides, so any path between them must go
             // through it.
             for (int y = 0; y < BoardHeight; ++y)
                 w.Map[y][12] = y == 13 ? 1 : VoidTerrain;
             Put(w, 0, "Griffin", 13, 14), Put(w, 0, "Dragon", 11, 12);
         },
         13, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = EmptyField();
        c.setUp(*game.World);
        const Model model = ReadModel(*game.World, game.Options);
        const int occupant = model.Occupant[c.y][c.x];
        ASSERT_GE(occupant, 0);
        const Unit& unit = model.Units[occupant / ModelSlots][occupant % ModelSlots];
        // Filled by MoveSteps: -1 for an unreachable cell, 0 at the unit's own cell, otherwise the
        // number of steps to reach the cell.
        short steps[BoardHeight][BoardWidth];
        MoveSteps(model, unit, unit.Moves, steps);
        // Selecting the monster makes the game build its MoveZone, which is then compared cell by
        // cell.
        ASSERT_TRUE(Apply(game, Action::Press(MouseButton::Left, c.x, c.y)).Accepted);
        const WorldType& w = *game.World;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                // The zone packs two values. zone / 10 is steps plus one, and zone % 10 is the
                // cell's kind, with 0 meaning unreachable. For example, a zone of 30 means two
                // steps.
                const int zone = w.MoveZone[y][x];
                if (x == c.x && y == c.y)
                    EXPECT_EQ(steps[y][x], 0);
                else
                    EXPECT_EQ(steps[y][x], zone == 0 ? -1 : zone / 10 - 1);
                // The MoveFree kind must appear exactly on cells the model reaches in at least one
                // step and finds free.
                EXPECT_EQ(zone % 10 == MoveFree, steps[y][x] > 0 && FreeCell(model, x, y));
            }
    }
}

} // namespace
