/*
 * Tests the combat rules: attack zones, strikes on monsters and castles, life changes, killing and
 * removing monsters, line attacks, and the bounded corpse list. Each test builds a fresh world
 * with MakeWorld. It places monsters with Place, which returns the new monster's slot, and usually
 * picks the acting monster with SelectCell. It then calls one rules function and checks the
 * world's fields. Many tests loop over a table of cases, and SCOPED_TRACE tags each failure with
 * the case name. Functions that read the selection, such as BuildAttackZone, AttackCell and
 * LineAttack, need SelectCell to be called first.
 */
#include "rules/rules.h"
#include "rules_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace
{

using Cells = std::set<std::pair<int, int>>;

// The cells of the attack zone holding the given value.
Cells Marked(const WorldType& world, int value)
{
    // Cells are stored as (x, y) while the zone is indexed [y][x], so the result compares directly
    // with the coordinate pairs the tests write.
    Cells cells;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (world.AttackZone[y][x] == value)
                cells.insert({x, y});
    return cells;
}

// Turns on each listed ability in order; an empty list leaves the monster as placed.
void SetAbilities(MonType& m, const std::vector<Ability>& abilities)
{
    for (Ability a : abilities)
        SetAbility(m, a);
}

} // namespace

TEST(AttackZone, ReachIsLineRangeFromTwoUpElseRange)
{
    struct Case {
        const char* name;
        int range, lineRange, reach;
    };
    const std::vector<Case> cases = {
        {"range 3, line 0", 3, 0, 3}, {"range 3, line 1", 3, 1, 3}, {"range 5, line 2", 5, 2, 2},
        {"range 0, line 4", 0, 4, 4}, {"range 0", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        // The attacker belongs to player 0 and stands in the middle of the board, so every target
        // up to distance 6 lies on the board.
        Place(*world, 0, 8, 8, {.Range = c.range, .LineRange = c.lineRange});
        // A target at every distance 1..6 in each of the four directions.
        for (int d = 1; d <= 6; ++d) {
            Place(*world, 1, 8 - d, 8);
            Place(*world, 1, 8 + d, 8);
            Place(*world, 1, 8, 8 - d);
            Place(*world, 1, 8, 8 + d);
        }
        // This target is diagonal, and it must stay unmarked because the zone only follows the
        // four straight lines.
        Place(*world, 1, 9, 9); // off the lines
        SelectCell(*world, 8, 8);
        BuildAttackZone(*world);
        Cells expected;
        for (int d = 1; d <= c.reach; ++d)
            expected.insert({{8 - d, 8}, {8 + d, 8}, {8, 8 - d}, {8, 8 + d}});
        // Only targets within reach appear, all as value 1, and no castle cell is close enough to
        // give a 2.
        EXPECT_EQ(Marked(*world, 1), expected);
        EXPECT_EQ(Marked(*world, 2), Cells{});
        EXPECT_EQ(world->AttackZoneValid, 1);
    }
}

// Only cells holding a monster or a castle cell are marked; empty ground inside the reach stays 0.
TEST(AttackZone, LinesPassMonstersAndCastlesAndStopAtVoidAndTheEdge)
{
    auto world = MakeWorld();
    // Void at (2, 3) cuts the leftward line from (5, 3) before it reaches (1, 3).
    world->Map[3][2] = 0; // void between the attacker and the monster at (1, 3)
    world->Map[1][1] = 0; // castle cells on void terrain
    world->Map[0][1] = 0;
    Place(*world, 1, 1, 3);
    Place(*world, 1, 4, 3);
    Place(*world, 0, 6, 3);
    Place(*world, 1, 7, 3);
    // The attacker is placed last. The line to its right first passes player 0's own monster at
    // (6, 3).
    Place(*world, 0, 5, 3, {.LineRange = 20});

    // Left the line stops at the void; right it passes both monsters and ends at the edge.
    SelectCell(*world, 5, 3);
    BuildAttackZone(*world);
    // (3, 3) is open ground and stays unmarked; (6, 3) is marked although it is on the attacker's
    // own side.
    EXPECT_EQ(Marked(*world, 1), (Cells{{4, 3}, {6, 3}, {7, 3}}));
    EXPECT_EQ(Marked(*world, 2), Cells{});

    // Up from (1, 4): the monster at (1, 3), open ground, then both castle cells on void.
    const int below = Place(*world, 1, 1, 4, {.LineRange = 20});
    // The turn passes to player 1 before the selection, so this attacker's zone again uses values
    // 1 and 2.
    world->CurrentPlayer = 1;
    SelectCell(*world, 1, 4);
    ASSERT_EQ(world->Selection.Monster, below);
    BuildAttackZone(*world);
    EXPECT_EQ(Marked(*world, 1), (Cells{{1, 3}}));
    // The castle cells are marked 2 even though their terrain was made void, while ordinary void
    // ends a line.
    EXPECT_EQ(Marked(*world, 2), (Cells{{1, 1}, {1, 0}}));
}

TEST(AttackZone, OtherSidesMonsterShowsThreeAndFourAndUnarmedShowsNothing)
{
    auto world = MakeWorld();
    Place(*world, 1, 2, 1, {.Range = 2});
    Place(*world, 0, 2, 2);
    Place(*world, 1, 4, 1);
    SelectCell(*world, 2, 1);

    // While the selected monster's side has the turn, monsters show as 1 and castle cells as 2. On
    // the other side's turn they show as 3 and 4.
    world->CurrentPlayer = 1;
    BuildAttackZone(*world);
    // (2, 2) is one step down and (4, 1) two steps right, so both are inside range 2.
    EXPECT_EQ(Marked(*world, 1), (Cells{{2, 2}, {4, 1}}));
    // Range 2 to the left reaches (1, 1) and (0, 1), and both are castle cells.
    EXPECT_EQ(Marked(*world, 2), (Cells{{1, 1}, {0, 1}}));

    world->CurrentPlayer = 0;
    BuildAttackZone(*world);
    EXPECT_EQ(Marked(*world, 3), (Cells{{2, 2}, {4, 1}}));
    EXPECT_EQ(Marked(*world, 4), (Cells{{1, 1}, {0, 1}}));
    EXPECT_EQ(Marked(*world, 1), Cells{});
    EXPECT_EQ(Marked(*world, 2), Cells{});

    // Slot 0 of player 1 is the selected monster. Without Attack its zone is empty, but it still
    // counts as built.
    SetAbility(Monster(*world, 1, 0), Ability::Attack, false);
    BuildAttackZone(*world);
    EXPECT_EQ(world->AttackZoneValid, 1);
    for (int v = 1; v <= 4; ++v)
        EXPECT_EQ(Marked(*world, v), Cells{}) << "value " << v;

    // An empty cell selects no monster, so the zone is marked as not built.
    SelectCell(*world, 9, 9);
    BuildAttackZone(*world);
    EXPECT_EQ(world->AttackZoneValid, 0);
}

// Each of Shield and Stone halves the damage, rounding up. PhysicalProtection stops it all, but
// poison from a Poisoner still lands. SunAttack doubles damage against BeDead before any halving.
// Negative power heals.
TEST(StrikeMonster, DamageFollowsTheAbilitiesOfBothSides)
{
    struct Case {
        const char* name;
        int power;
        std::vector<Ability> attacker, defender;
        int defenderLife, defenderLifeAfter;
        bool poisoned;
    };
    using A = Ability;
    // Shield and stone on power 5: (5 + 1) / 2 = 3, then (3 + 1) / 2 = 2, so life goes from 10 to
    // 8.
    const std::vector<Case> cases = {
        {"plain", 5, {}, {}, 10, 5, false},
        {"shield rounds up", 5, {}, {A::Shield}, 10, 7, false},
        {"stone rounds up", 4, {}, {A::Stone}, 10, 8, false},
        {"shield and stone", 5, {}, {A::Shield, A::Stone}, 10, 8, false},
        {"physical protection, still poisoned",
         5,
         {A::Poisoner},
         {A::Shield, A::Stone, A::PhysicalProtection},
         10,
         10,
         true},
        {"poisoner", 3, {A::Poisoner}, {}, 10, 7, true},
        {"sun on undead with shield", 4, {A::SunAttack}, {A::BeDead, A::Shield}, 10, 6, false},
        // Doubled before it is halved: (10 + 1) / 2 = 5, where halving first would give 6.
        {"sun doubles before the shield halves", 5, {A::SunAttack}, {A::BeDead, A::Shield}, 10, 5, false},
        {"sun on the living", 4, {A::SunAttack}, {}, 10, 6, false},
        {"undead without sun", 4, {}, {A::BeDead}, 10, 6, false},
        {"negative power heals up to the maximum", -4, {}, {}, 8, 10, false},
        {"power 1 against shield and stone", 1, {}, {A::Shield, A::Stone}, 10, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        const int a = Place(*world, 0, 3, 3, {.Power = c.power});
        const int d = Place(*world, 1, 4, 3, {.Life = 10});
        SetAbilities(Monster(*world, 0, a), c.attacker);
        SetAbilities(Monster(*world, 1, d), c.defender);
        // Place gave life 10. Lowering the life afterwards leaves room to heal, and the heal case
        // caps at 10.
        Monster(*world, 1, d).Life = c.defenderLife;
        StrikeMonster(*world, 0, a, 1, d);
        // The single defender must survive every case so that its slot stays valid for the checks
        // below.
        ASSERT_EQ(world->Players[1].MonsterCount, 1);
        EXPECT_EQ(Monster(*world, 1, d).Life, c.defenderLifeAfter);
        EXPECT_EQ(HasAbility(Monster(*world, 1, d), Ability::Poison), c.poisoned);
        // A strike never changes the attacker's own power here; only TakeForse kills do.
        EXPECT_EQ(Monster(*world, 0, a).Power, c.power);
    }
}

// DrinkBlood adds the damage actually dealt, after the defender's halving, to the attacker's life,
// capped at its maximum of 10.
TEST(StrikeMonster, DrinkBloodGainsTheDamageUpToTheMaximum)
{
    struct Case {
        const char* name;
        int attackerLife, power, defenderLife, attackerLifeAfter;
        std::vector<Ability> defender;
    };
    using A = Ability;
    // Power 9 on a defender with life 2 still credits 9: 3 + 9 is capped to 10. Shield and stone
    // turn 5 into 2, so 3 + 2 = 5.
    const std::vector<Case> cases = {
        {"at full life gains nothing", 10, 4, 10, 10, {}},
        {"gains the whole damage", 3, 4, 10, 7, {}},
        {"capped, even past the defender's life", 3, 9, 2, 10, {}},
        {"gains the damage left after shield and stone", 3, 5, 10, 5, {A::Shield, A::Stone}},
        {"gains nothing through physical protection", 3, 5, 10, 3, {A::PhysicalProtection}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        const int a = Place(*world, 0, 3, 3, {.Power = c.power, .Life = 10});
        SetAbility(Monster(*world, 0, a), Ability::DrinkBlood);
        Monster(*world, 0, a).Life = c.attackerLife;
        Place(*world, 1, 4, 3, {.Life = 10});
        // The defender is the first monster of player 1, so it sits in slot 0.
        Monster(*world, 1, 0).Life = c.defenderLife;
        SetAbilities(Monster(*world, 1, 0), c.defender);
        StrikeMonster(*world, 0, a, 1, 0);
        EXPECT_EQ(Monster(*world, 0, a).Life, c.attackerLifeAfter);
    }
}

// Power 4 against a victim with power 6: a kill gives 4 + 6 = 10. The exact kill, at life 4, shows
// that life 0 counts as death.
TEST(StrikeMonster, TakeForseGainsTheVictimsPowerOnlyOnAKill)
{
    struct Case {
        const char* name;
        int defenderLife;
        int powerAfter, defendersLeft, corpses;
    };
    const std::vector<Case> cases = {
        {"kill", 3, 10, 0, 1}, {"exact kill", 4, 10, 0, 1}, {"survivor", 5, 4, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        const int a = Place(*world, 0, 3, 3, {.Power = 4});
        SetAbility(Monster(*world, 0, a), Ability::TakeForse);
        // The name lets the test check that the corpse is made from this victim.
        Place(*world, 1, 4, 3, {.Power = 6, .Life = 10}, "victim");
        Monster(*world, 1, 0).Life = c.defenderLife;
        StrikeMonster(*world, 0, a, 1, 0);
        EXPECT_EQ(Monster(*world, 0, a).Power, c.powerAfter);
        EXPECT_EQ(world->Players[1].MonsterCount, c.defendersLeft);
        ASSERT_EQ(world->CorpseCount, c.corpses);
        if (c.corpses == 1) {
            EXPECT_EQ(world->Corpses[0].Name, "victim");
            EXPECT_EQ(world->Corpses[0].X, 4);
            EXPECT_EQ(world->Corpses[0].Y, 3);
            EXPECT_EQ(world->Corpses[0].Reserved2, 25);
        }
    }
}

// (16, 14) is a cell of player 1's castle next to the attacker. AttackCell routes the strike to
// that castle, which starts at life 20.
TEST(StrikeCastle, OnlyAttackOnBuildChangesTheDamage)
{
    struct Case {
        const char* name;
        std::vector<Ability> abilities;
        int power, lifeAfter;
    };
    const std::vector<Case> cases = {
        {"plain", {}, 2, 18},
        {"attack on build", {Ability::AttackOnBuild}, 2, 13},
        {"sun attack is not doubled", {Ability::SunAttack, Ability::DrinkBlood, Ability::Poisoner}, 2, 18},
        {"negative power heals up to the maximum", {}, -3, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        const int a = Place(*world, 0, 15, 14, {.Power = c.power});
        SetAbilities(Monster(*world, 0, a), c.abilities);
        SelectCell(*world, 15, 14);
        AttackCell(*world, 16, 14);
        EXPECT_EQ(world->Players[1].Life, c.lifeAfter);
        // The attacker's own castle is untouched in every case.
        EXPECT_EQ(world->Players[0].Life, 20);
    }
}

// Both functions return true when life ends at or below zero. A rise is capped at the maximum: 5 +
// 9 gives 10, and 5 - 9 gives -4 and death.
TEST(Combat, ChangeLifeCapsAtTheMaximumAndReportsDeath)
{
    struct Case {
        int life, maxLife, amount, after;
        bool dead;
    };
    const std::vector<Case> cases = {
        {5, 10, -4, 1, false}, {5, 10, -5, 0, true}, {5, 10, -9, -4, true},
        {5, 10, 9, 10, false}, {0, 10, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.life << " + " << c.amount);
        MonType m;
        m.Life = c.life;
        m.MaxLife = c.maxLife;
        EXPECT_EQ(ChangeLife(m, c.amount), c.dead);
        EXPECT_EQ(m.Life, c.after);

        // The castle version keeps the same rules on the player's Life and MaxLife.
        auto world = MakeWorld();
        world->Players[1].Life = c.life;
        world->Players[1].MaxLife = c.maxLife;
        EXPECT_EQ(ChangeCastleLife(*world, 1, c.amount), c.dead);
        EXPECT_EQ(world->Players[1].Life, c.after);
    }
}

// Killing slot 0 shifts the later monsters down one slot and leaves a corpse with the victim's
// name and position.
TEST(Combat, KillingTheFirstMonsterClosesTheGap)
{
    auto world = MakeWorld();
    Place(*world, 1, 2, 5, {}, "first");
    Place(*world, 1, 3, 5, {}, "second");
    Place(*world, 1, 4, 5, {}, "third");
    // The third monster is selected so the test can check that the selection index shifts from 2
    // to 1.
    SelectCell(*world, 4, 5); // the third monster, slot 2
    KillMonster(*world, 1, 0);
    ASSERT_EQ(world->Players[1].MonsterCount, 2);
    EXPECT_EQ(Monster(*world, 1, 0).Name, "second");
    EXPECT_EQ(Monster(*world, 1, 1).Name, "third");
    EXPECT_EQ(Monster(*world, 1, 1).X, 4);
    ASSERT_EQ(world->CorpseCount, 1);
    EXPECT_EQ(world->Corpses[0].Name, "first");
    EXPECT_EQ(world->Corpses[0].X, 2);
    EXPECT_EQ(world->Corpses[0].Y, 5);
    // The selection follows the third monster to its new slot.
    EXPECT_EQ(world->Selection.Player, 1);
    EXPECT_EQ(world->Selection.Monster, 1);
    // The dead monster's cell no longer holds a monster.
    EXPECT_FALSE(MonsterAt(*world, 2, 5));
}

TEST(Combat, RemovingTheSelectedMonsterLeavesItsCorpsesSelected)
{
    auto world = MakeWorld();
    Place(*world, 0, 2, 5);
    Place(*world, 0, 3, 5);
    AddCorpse(*world, 3, 5, "earlier");
    SelectCell(*world, 3, 5);
    // Kind 1 is a monster selection, even though a corpse lies on the same cell.
    ASSERT_EQ(world->Selection.Kind, 1);
    // Player 1 has no monsters, so slot 0 is out of range and the call is ignored.
    RemoveMonster(*world, 1, 0); // the other player's list is empty: nothing happens
    EXPECT_EQ(world->Selection.Monster, 1);
    // Removing an earlier slot of the same player shifts the selected index from 1 to 0.
    RemoveMonster(*world, 0, 0); // an earlier monster of the same player
    EXPECT_EQ(world->Selection.Monster, 0);
    EXPECT_EQ(world->Selection.Kind, 1);
    // Removing the selected monster drops to Kind 0 with no player but keeps the corpses counted
    // on the cell.
    RemoveMonster(*world, 0, 0); // the selected monster itself
    EXPECT_EQ(world->Selection.Player, NoPlayer);
    EXPECT_EQ(world->Selection.Kind, 0);
    EXPECT_EQ(world->Selection.CorpsesHere, 1);
    EXPECT_EQ(world->Players[0].MonsterCount, 0);
}

// The corpses come out in order of increasing coordinate whatever the direction. Going left, for
// example, gives 3, 4, 5 and not 5, 4, 3.
TEST(LineAttack, StrikesEveryCellUpToTheTargetInIncreasingOrder)
{
    struct Case {
        const char* name;
        int tx, ty;
        std::vector<std::pair<int, int>> struck;
    };
    const std::vector<Case> cases = {
        {"right", 9, 5, {{7, 5}, {8, 5}, {9, 5}}},
        {"left", 3, 5, {{3, 5}, {4, 5}, {5, 5}}},
        {"up", 6, 2, {{6, 2}, {6, 3}, {6, 4}}},
        {"down", 6, 8, {{6, 6}, {6, 7}, {6, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        // A TakeForse attacker of power 1 and a row of victims with 1 life and power 1:
        // each kill adds one to the power, so the order shows in what the later victims take.
        const int a = Place(*world, 0, 6, 5, {.Power = 1, .LineRange = 3});
        SetAbility(Monster(*world, 0, a), Ability::TakeForse);
        // Victims fill the row on both sides of the attacker, so any overshoot past LineRange 3 or
        // a wrong direction would add corpses.
        for (int x = 2; x <= 10; ++x)
            if (x != 6)
                Place(*world, 1, x, 5, {.Life = 1}, "row");
        // The column is filled the same way for the up and down cases.
        for (int y = 1; y <= 9; ++y)
            if (y != 5)
                Place(*world, 1, 6, y, {.Life = 1}, "column");
        SelectCell(*world, 6, 5);
        LineAttack(*world, c.tx, c.ty);

        ASSERT_EQ(world->CorpseCount, static_cast<int>(c.struck.size()));
        for (size_t i = 0; i < c.struck.size(); ++i) {
            EXPECT_EQ(world->Corpses[i].X, c.struck[i].first) << "corpse " << i;
            EXPECT_EQ(world->Corpses[i].Y, c.struck[i].second) << "corpse " << i;
        }
        // Three kills each add the victim's power of 1: 1 + 3 = 4.
        EXPECT_EQ(Monster(*world, 0, a).Power, 4);
        // The attacker's life stays at its placed 10 and it keeps its cell.
        EXPECT_EQ(Monster(*world, 0, a).Life, 10);
        EXPECT_TRUE(MonsterAt(*world, 6, 5));
    }
}

// The kill at (4, 5) raises the power from 2 to 7. The empty (5, 5) is passed, and (6, 5) then
// takes 7: 20 - 7 = 13.
TEST(LineAttack, PowerGainedOnTheLineHitsTheLaterCells)
{
    auto world = MakeWorld();
    const int a = Place(*world, 0, 3, 5, {.Power = 2, .LineRange = 3});
    SetAbility(Monster(*world, 0, a), Ability::TakeForse);
    Place(*world, 1, 4, 5, {.Power = 5, .Life = 2});
    Place(*world, 1, 6, 5, {.Life = 20});
    SelectCell(*world, 3, 5);
    LineAttack(*world, 6, 5);
    EXPECT_EQ(Monster(*world, 0, a).Power, 7);
    ASSERT_EQ(world->Players[1].MonsterCount, 1);
    EXPECT_EQ(Monster(*world, 1, 0).Life, 13);
}

TEST(LineAttack, AttackerKeepsItsIdentityWhenItKillsAnEarlierMonsterOfItsOwnList)
{
    auto world = MakeWorld();
    // A monster of the attacker's own side on the line is struck too. Life 2 against power 2 kills
    // it, and TakeForse gains its 3.
    Place(*world, 0, 5, 5, {.Power = 3, .Life = 2}, "ally");                      // slot 0, first on the line
    Place(*world, 0, 12, 12, {.Power = 1, .Life = 10}, "bystander");              // slot 1
    const int a = Place(*world, 0, 4, 5, {.Power = 2, .LineRange = 4}, "lancer"); // slot 2
    SetAbility(Monster(*world, 0, a), Ability::TakeForse);
    Place(*world, 1, 6, 5, {.Life = 20}, "enemy");
    Place(*world, 1, 8, 5, {.Life = 20}, "enemy2");
    SelectCell(*world, 4, 5);
    ASSERT_EQ(world->Selection.Monster, 2);

    // The line covers (5, 5) to (8, 5). After the ally dies, both enemies take the raised power 5:
    // 20 - 5 = 15.
    LineAttack(*world, 8, 5);

    ASSERT_EQ(world->Players[0].MonsterCount, 2);
    EXPECT_EQ(world->Selection.Player, 0);
    // The ally's removal shifts the lancer from slot 2 to slot 1, and the selection follows it.
    EXPECT_EQ(world->Selection.Monster, 1);
    EXPECT_EQ(world->Selection.Kind, 1);
    const MonType& lancer = Monster(*world, 0, 1);
    EXPECT_EQ(lancer.Name, "lancer");
    EXPECT_EQ(lancer.Power, 5);
    EXPECT_EQ(Monster(*world, 0, 0).Name, "bystander");
    // The bystander is now in slot 0 and took no damage, though it holds the lancer's old role of
    // index.
    EXPECT_EQ(Monster(*world, 0, 0).Life, 10); // the bystander was never the attacker
    EXPECT_EQ(Monster(*world, 1, 0).Life, 15);
    EXPECT_EQ(Monster(*world, 1, 1).Life, 15);

    // The caller then takes away the attacker's permission through the selection.
    SetAbility(world->Players[0].Monsters[world->Selection.Monster], Ability::Attack, false);
    EXPECT_FALSE(HasAbility(Monster(*world, 0, 1), Ability::Attack));
    EXPECT_TRUE(HasAbility(Monster(*world, 0, 0), Ability::Attack));
}

// A strike at an empty cell, at a cell off the board, or as a line attack on a cell off the four
// lines or on the attacker itself changes nothing. With no monster selected, even a strike at the
// enemy changes nothing.
TEST(AttackCell, EmptyOrUnselectedStrikesChangeNothing)
{
    auto world = MakeWorld();
    Place(*world, 0, 3, 3, {.Power = 4});
    Place(*world, 1, 4, 3);
    SelectCell(*world, 3, 3);
    AttackCell(*world, 5, 3);
    AttackCell(*world, -1, 3);
    LineAttack(*world, 5, 4); // not on a line
    LineAttack(*world, 3, 3); // its own cell
    EXPECT_EQ(Monster(*world, 1, 0).Life, 10);
    EXPECT_EQ(world->Players[0].Life, 20);
    SelectCell(*world, 9, 9);
    AttackCell(*world, 4, 3);
    EXPECT_EQ(Monster(*world, 1, 0).Life, 10);
}

// Every call gets a player or slot outside the filled lists, and each must leave all lives,
// counts, corpses and the selection as they were.
TEST(Combat, OutOfRangeIndicesChangeNothing)
{
    struct Case {
        const char* name;
        void (*call)(WorldType&);
    };
    const std::vector<Case> cases = {
        {"strike by player 2", [](WorldType& w) { StrikeMonster(w, 2, 0, 1, 0); }},
        {"strike by an empty slot", [](WorldType& w) { StrikeMonster(w, 0, 1, 1, 0); }},
        {"strike by slot -1", [](WorldType& w) { StrikeMonster(w, 0, -1, 1, 0); }},
        {"strike on player -1", [](WorldType& w) { StrikeMonster(w, 0, 0, -1, 0); }},
        {"strike on slot 100", [](WorldType& w) { StrikeMonster(w, 0, 0, 1, 100); }},
        {"castle of player 2", [](WorldType& w) { StrikeCastle(w, 0, 0, 2); }},
        {"castle struck by an empty slot", [](WorldType& w) { StrikeCastle(w, 1, 1, 0); }},
        {"castle life of player 2", [](WorldType& w) { ChangeCastleLife(w, 2, -100); }},
        {"kill an empty slot", [](WorldType& w) { KillMonster(w, 1, 1); }},
        {"kill of player 5", [](WorldType& w) { KillMonster(w, 5, 0); }},
        {"remove slot -1", [](WorldType& w) { RemoveMonster(w, 0, -1); }},
        {"remove of player 255", [](WorldType& w) { RemoveMonster(w, NoPlayer, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        Place(*world, 0, 3, 3, {.Power = 4});
        Place(*world, 1, 4, 3);
        // Selecting the enemy gives a selection whose player must still be 1 after each call.
        SelectCell(*world, 4, 3);
        c.call(*world);
        EXPECT_EQ(Monster(*world, 1, 0).Life, 10);
        EXPECT_EQ(world->Players[0].Life, 20);
        EXPECT_EQ(world->Players[1].Life, 20);
        EXPECT_EQ(world->Players[0].MonsterCount, 1);
        EXPECT_EQ(world->Players[1].MonsterCount, 1);
        EXPECT_EQ(world->CorpseCount, 0);
        EXPECT_EQ(world->Selection.Player, 1);
    }
}

// When the list is full, a new corpse drops index 0 and shifts the rest down one. The selection's
// corpse indices and cursor are renumbered to match.
TEST(Corpses, TheFiftyFirstPushesOutTheOldestAndTheSelectionFollows)
{
    auto world = MakeWorld();
    for (int i = 0; i < MaxCorpses; ++i)
        AddCorpse(*world, i == 0 || i == 20 || i == 49 ? 7 : 8, 7, "c" + std::to_string(i));
    ASSERT_EQ(world->CorpseCount, MaxCorpses);
    SelectCell(*world, 7, 7);
    ASSERT_EQ(world->Selection.CorpsesHere, 3);
    // The cursor points at c49, the third corpse on the cell.
    world->Selection.CorpseCursor = 2;

    AddCorpse(*world, 7, 7, "newest");
    EXPECT_EQ(world->CorpseCount, MaxCorpses);
    EXPECT_EQ(world->Corpses[0].Name, "c1");
    EXPECT_EQ(world->Corpses[48].Name, "c49");
    EXPECT_EQ(world->Corpses[49].Name, "newest");
    EXPECT_EQ(world->Corpses[49].X, 7);

    const Selection& sel = world->Selection;
    ASSERT_EQ(sel.CorpsesHere, 2);
    EXPECT_EQ(world->Corpses[sel.CorpseIds[0]].Name, "c20");
    EXPECT_EQ(world->Corpses[sel.CorpseIds[1]].Name, "c49");
    // c0 is gone, so the cursor moves from 2 to 1 and still points at c49.
    EXPECT_EQ(sel.CorpseCursor, 1);
    // The newest corpse is not added to an existing selection; Kind 2 is still a corpse selection.
    EXPECT_EQ(sel.Kind, 2);

    // Re-selecting agrees with the adjusted list, plus the newest corpse.
    SelectCell(*world, 7, 7);
    ASSERT_EQ(sel.CorpsesHere, 3);
    EXPECT_EQ(world->Corpses[sel.CorpseIds[2]].Name, "newest");
}

// If every corpse in the selection is dropped, the selection falls back to Kind 0 with an empty
// list and the cursor at 0.
TEST(Corpses, SelectionOfOnlyTheOldestCorpseBecomesAPlace)
{
    auto world = MakeWorld();
    AddCorpse(*world, 3, 3, "oldest");
    for (int i = 1; i < MaxCorpses; ++i)
        AddCorpse(*world, 9, 9, "other");
    SelectCell(*world, 3, 3);
    ASSERT_EQ(world->Selection.Kind, 2);
    AddCorpse(*world, 9, 9, "one more");
    EXPECT_EQ(world->Selection.CorpsesHere, 0);
    EXPECT_EQ(world->Selection.Kind, 0);
    EXPECT_EQ(world->Selection.CorpseCursor, 0);
}
