/*
 * Tests random draws, resource stocks and the work done at an end of turn. RandomBelow draws from
 * a shared generator set by SeedRandom, and SeedGuard seeds it for a scope, so each test's draws
 * are fixed. EndTurn passes play to the other player and pays that player one random unit plus one
 * per extractor; it also lets that player's thieves standing on the ending player's land take
 * units. All monsters get their moves and attacks back, poison bites, and the dead are turned into
 * corpses. The draws come in a fixed order, so a replay with the same seed yields the same
 * resources.
 */
#include "rules/rules.h"
#include "rules_fixture.h"

#include <array>
#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace
{

// Sum of a player's stocks, which may be negative after overpaying.
int Total(const PlayerType& player)
{
    return std::accumulate(player.Resources, player.Resources + ResourceCount, 0);
}

// Draws count values below n in a row, advancing the shared generator.
std::vector<int> Draws(int n, int count)
{
    std::vector<int> draws;
    for (int i = 0; i < count; ++i)
        draws.push_back(RandomBelow(n));
    return draws;
}

} // namespace

TEST(Random, NothingToChooseFromGivesZero)
{
    // Any n of 1 or less, INT_MIN included, leaves nothing to choose from and gives 0.
    SeedGuard seed(1);
    for (int n : {0, -1, -6, INT_MIN, 1})
        EXPECT_EQ(RandomBelow(n), 0) << "n = " << n;
}

TEST(Random, DrawsStayInRangeAndRepeatForTheSameSeed)
{
    for (int n : {2, 6, 7, 1000, INT_MAX}) {
        SCOPED_TRACE(n);
        SeedGuard seed(99);
        const std::vector<int> first = Draws(n, 500);
        for (int v : first) {
            EXPECT_GE(v, 0);
            EXPECT_LT(v, n);
        }
        // Reseeding with 99 replays the same 500 draws, while seed 100 gives a different sequence.
        SeedRandom(99);
        EXPECT_EQ(Draws(n, 500), first);
        SeedRandom(100);
        EXPECT_NE(Draws(n, 500), first);
    }
}

TEST(Random, SeedGuardPutsTheStartUpSequenceBack)
{
    // Leaving the guard's scope restarts the generator from DefaultRandomSeed rather than letting
    // it continue, so the next 20 draws match the first 20.
    SeedRandom(DefaultRandomSeed);
    const std::vector<int> startUp = Draws(1000, 20);
    {
        SeedGuard seed(5);
        Draws(1000, 3);
    }
    EXPECT_EQ(Draws(1000, 20), startUp);
}

TEST(Random, EveryValueIsEquallyLikely)
{
    // 60000 draws over 6 values expect about 10000 each; the bounds allow 500 either way.
    SeedGuard seed(2026);
    std::array<int, 6> counts{};
    for (int i = 0; i < 60000; ++i)
        ++counts[RandomBelow(6)];
    for (int v = 0; v < 6; ++v) {
        EXPECT_GT(counts[v], 9500) << "value " << v;
        EXPECT_LT(counts[v], 10500) << "value " << v;
    }

    // For n = 3 * 2^29 a bare modulo of 32 bits would give the lower third of the
    // range three chances in four; drawn fairly it is two in three.
    const int n = 3 << 29;
    int low = 0;
    const int draws = 20000;
    for (int i = 0; i < draws; ++i)
        if (RandomBelow(n) < (1 << 30))
            ++low;
    // The 0.02 tolerance keeps 2/3 apart from the 3/4 that a bare modulo would give.
    EXPECT_NEAR(static_cast<double>(low) / draws, 2.0 / 3.0, 0.02);
}

TEST(Resources, HasPayAndAddRandom)
{
    SeedGuard seed(3);
    auto world = MakeWorld();
    world->Players[1].Resources[2] = 3;
    // The arguments are player, amount, resource: 3 of resource 2 is enough and 4 is not; an
    // amount of 0 is always held; resource 6 and player 2 are out of range and answer false.
    EXPECT_TRUE(HasResource(*world, 1, 3, 2));
    EXPECT_FALSE(HasResource(*world, 1, 4, 2));
    EXPECT_TRUE(HasResource(*world, 1, 0, 0));
    EXPECT_FALSE(HasResource(*world, 1, 1, 6));
    EXPECT_FALSE(HasResource(*world, 2, 0, 0));
    // Paying more than the stock goes below zero: 3 - 5 = -2.
    PayResource(*world, 1, 5, 2);
    EXPECT_EQ(world->Players[1].Resources[2], -2);
    // A bad resource index or player index pays nothing, as the unchanged totals show.
    PayResource(*world, 1, 1, -1);
    PayResource(*world, -1, 1, 0);
    EXPECT_EQ(Total(world->Players[1]), -2);
    EXPECT_EQ(Total(world->Players[0]), 0);
    // Prices at the ends of an int (a table may write any) carry the stock to the end, not past it.
    PayResource(*world, 1, INT_MIN, 2);
    // -2 - INT_MIN is INT_MAX - 1, which fits; paying -5 next would give INT_MAX + 4, so the stock
    // stops at INT_MAX.
    EXPECT_EQ(world->Players[1].Resources[2], INT_MAX - 1);
    PayResource(*world, 1, -5, 2);
    EXPECT_EQ(world->Players[1].Resources[2], INT_MAX);
    // The first payment takes 0 to -INT_MAX; the second would pass INT_MIN, so the stock stops
    // there.
    PayResource(*world, 1, INT_MAX, 3);
    PayResource(*world, 1, INT_MAX, 3);
    EXPECT_EQ(world->Players[1].Resources[3], INT_MIN);
    world->Players[1].Resources[2] = world->Players[1].Resources[3] = 0;

    // Each random unit lands on a valid resource index, and 36 units add exactly 36 in total.
    for (int i = 0; i < 36; ++i) {
        const int r = AddRandomResource(*world, 0);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, ResourceCount);
    }
    EXPECT_EQ(Total(world->Players[0]), 36);
    // A player index out of range gets nothing, and the call returns -1.
    EXPECT_EQ(AddRandomResource(*world, 2), -1);

    // Stocks at the largest int stay there as units come in: a unit, then income at a turn's start.
    for (int& stock : world->Players[0].Resources)
        stock = INT_MAX;
    AddRandomResource(*world, 0);
    // The first EndTurn pays player 1; the second pays player 0's income into stocks that are
    // already full.
    EndTurn(*world);
    EndTurn(*world);
    for (int stock : world->Players[0].Resources)
        EXPECT_EQ(stock, INT_MAX);
}

TEST(EndTurn, IncomeIsOneUnitPlusOnePerExtractor)
{
    struct Case {
        const char* name;
        int extractors, others, gained;
    };
    const std::vector<Case> cases = {
        {"no monsters", 0, 0, 1}, {"plain monsters", 0, 2, 1}, {"three extractors", 3, 1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedGuard seed(11);
        auto world = MakeWorld();
        for (int i = 0; i < c.extractors; ++i)
            SetAbility(Monster(*world, 1, Place(*world, 1, 3 + i, 8)), Ability::Extract);
        for (int i = 0; i < c.others; ++i)
            Place(*world, 1, 3 + i, 9);
        SetAbility(Monster(*world, 0, Place(*world, 0, 3, 3)), Ability::Extract); // not his turn coming
        // Player 0 ends, so player 1 starts and gains 1 plus 1 per extractor of his own. Player
        // 0's extractor pays only when his own turn starts: 1 + 1 = 2.
        EndTurn(*world);
        EXPECT_EQ(world->CurrentPlayer, 1);
        EXPECT_EQ(Total(world->Players[1]), c.gained);
        EXPECT_EQ(Total(world->Players[0]), 0);
        EndTurn(*world);
        EXPECT_EQ(world->CurrentPlayer, 0);
        EXPECT_EQ(Total(world->Players[0]), 2);
        EXPECT_EQ(Total(world->Players[1]), c.gained);
    }
}

TEST(EndTurn, ThievesOnTheEnemysLandTakeOneUnitEach)
{
    struct Case {
        const char* name;
        int endingPlayer; // the thieves belong to the other one
        std::vector<int> thiefTerrain;
        bool steal;
        std::array<int, ResourceCount> victimHas;
        int taken;
    };
    // A thief steals only on the ending player's land (2 for player 0, 3 for player 1), one unit
    // each, and never more units than the victim holds: three thieves facing two units take two.
    const std::vector<Case> cases = {
        {"player 1's thief on land 2", 0, {2}, true, {0, 0, 0, 0, 2, 0}, 1},
        {"on open ground", 0, {1}, true, {0, 0, 0, 0, 2, 0}, 0},
        {"on its own land", 0, {3}, true, {0, 0, 0, 0, 2, 0}, 0},
        {"not a thief", 0, {2}, false, {0, 0, 0, 0, 2, 0}, 0},
        {"victim holds nothing", 0, {2}, true, {0, 0, 0, 0, 0, 0}, 0},
        {"two thieves", 0, {2, 2}, true, {1, 1, 1, 1, 1, 1}, 2},
        {"three thieves, two units", 0, {2, 2, 2}, true, {0, 1, 0, 0, 0, 1}, 2},
        {"player 0's thief on land 3", 1, {3}, true, {5, 0, 0, 0, 0, 0}, 1},
        {"player 0's thief on land 2", 1, {2}, true, {5, 0, 0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeedGuard seed(17);
        auto world = MakeWorld();
        const int victim = c.endingPlayer;
        const int thief = 1 - victim;
        // The victim is the player whose turn is ending.
        world->CurrentPlayer = victim;
        for (size_t i = 0; i < c.thiefTerrain.size(); ++i) {
            // The thieves stand in a row from (4,6), each on the terrain its case gives.
            const int x = 4 + static_cast<int>(i);
            world->Map[6][x] = c.thiefTerrain[i];
            SetAbility(Monster(*world, thief, Place(*world, thief, x, 6)), Ability::Steal, c.steal);
        }
        // The victim's own thief on the thief's land steals nothing: it is not his turn that begins.
        world->Map[9][9] = thief + 2;
        SetAbility(Monster(*world, victim, Place(*world, victim, 9, 9)), Ability::Steal);
        for (int r = 0; r < ResourceCount; ++r)
            world->Players[victim].Resources[r] = c.victimHas[r];

        EndTurn(*world);
        const PlayerType& v = world->Players[victim];
        const PlayerType& t = world->Players[thief];
        EXPECT_EQ(Total(v), std::accumulate(c.victimHas.begin(), c.victimHas.end(), 0) - c.taken);
        // The thief's side has no extractors, so it gains the one income unit plus whatever was
        // stolen.
        EXPECT_EQ(Total(t), 1 + c.taken); // one unit of income
        for (int r = 0; r < ResourceCount; ++r) {
            EXPECT_GE(v.Resources[r], 0) << "resource " << r;
            // Whatever the victim lost, the thief gained.
            EXPECT_GE(t.Resources[r], c.victimHas[r] - v.Resources[r]) << "resource " << r;
        }
    }
}

// The draws of an end of turn come in a fixed order: the income unit, one unit per
// extractor, then each thief's draws. A replay of that order with the same seed must give
// the same resources, so the same clicks deal the same draws everywhere.
TEST(EndTurn, DrawsIncomeBeforeThefts)
{
    // Each seed is replayed by hand: the income unit, the extractor's unit, then the thief
    // redrawing until it hits a resource the victim holds (only 2 and 5 here).
    for (const std::uint32_t seedValue : {3u, 29u, 101u}) {
        SCOPED_TRACE(seedValue);
        auto world = MakeWorld();
        world->CurrentPlayer = 0;
        SetAbility(Monster(*world, 1, Place(*world, 1, 8, 8)), Ability::Extract);
        world->Map[6][4] = 2;
        SetAbility(Monster(*world, 1, Place(*world, 1, 4, 6)), Ability::Steal);
        const std::array<int, ResourceCount> victimHas = {0, 0, 3, 0, 0, 3};
        for (int r = 0; r < ResourceCount; ++r)
            world->Players[0].Resources[r] = victimHas[r];

        std::array<int, ResourceCount> thief{};
        std::array<int, ResourceCount> victim = victimHas;
        {
            // The hand replay runs under the same seed as the EndTurn below, so both start from
            // the same point in the sequence.
            SeedGuard seed(seedValue);
            ++thief[RandomBelow(ResourceCount)]; // income
            ++thief[RandomBelow(ResourceCount)]; // the extractor
            int r = RandomBelow(ResourceCount);  // the thief
            while (victim[r] < 1)
                r = RandomBelow(ResourceCount);
            --victim[r];
            ++thief[r];
        }
        SeedGuard seed(seedValue);
        EndTurn(*world);
        for (int r = 0; r < ResourceCount; ++r) {
            EXPECT_EQ(world->Players[1].Resources[r], thief[r]) << "resource " << r;
            EXPECT_EQ(world->Players[0].Resources[r], victim[r]) << "resource " << r;
        }
    }
}

TEST(EndTurn, StealResourceTakesOnlyWhatExists)
{
    SeedGuard seed(23);
    auto world = MakeWorld();
    world->Players[0].Resources[4] = 2;
    // Only resource 4 is nonzero, so the steal must take from it whatever the draws are.
    EXPECT_EQ(StealResource(*world, 0), 4);
    EXPECT_EQ(world->Players[0].Resources[4], 1);

    world->Players[1].Resources[0] = 1;
    world->Players[1].Resources[5] = 1;
    // Player 1 holds one unit each of resources 0 and 5, so two steals take one of each: distinct
    // indexes that sum to 5. A third steal finds nothing and returns -1, as does a steal from
    // player 2.
    const int first = StealResource(*world, 1);
    const int second = StealResource(*world, 1);
    EXPECT_EQ(first + second, 5);
    EXPECT_NE(first, second);
    EXPECT_EQ(StealResource(*world, 1), -1);
    EXPECT_EQ(Total(world->Players[1]), 0);
    EXPECT_EQ(StealResource(*world, 2), -1);
}

TEST(EndTurn, EveryMonsterIsRefreshedAndPoisonBitesWhoeverEnds)
{
    // Whichever player ends, player 0's tired monster gets its moves and attack back and player
    // 1's poisoned monsters each lose 1 life.
    for (int ending : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "player " << ending << " ends");
        SeedGuard seed(5);
        auto world = MakeWorld();
        world->CurrentPlayer = ending;
        const int tired = Place(*world, 0, 3, 3, {.Speed = 4});
        Monster(*world, 0, tired).MovesLeft = 0;
        SetAbility(Monster(*world, 0, tired), Ability::Attack, false);
        // weak has 1 life and is poisoned, so the bite kills it and leaves a corpse on (5,5).
        const int weak = Place(*world, 1, 5, 5, {.Life = 10}, "weak");
        Monster(*world, 1, weak).Life = 1;
        SetAbility(Monster(*world, 1, weak), Ability::Poison);
        Place(*world, 1, 6, 6, {.Life = 10, .Speed = 3}, "sturdy");
        // sturdy starts in slot 1 and moves down to slot 0 once weak is removed.
        Monster(*world, 1, 1).Life = 2;
        Monster(*world, 1, 1).MovesLeft = 1;
        SetAbility(Monster(*world, 1, 1), Ability::Poison);
        SetAbility(Monster(*world, 1, 1), Ability::Attack, false);

        EndTurn(*world);

        EXPECT_EQ(Monster(*world, 0, tired).MovesLeft, 4);
        EXPECT_TRUE(HasAbility(Monster(*world, 0, tired), Ability::Attack));
        ASSERT_EQ(world->Players[1].MonsterCount, 1);
        const MonType& sturdy = Monster(*world, 1, 0);
        EXPECT_EQ(sturdy.Name, "sturdy");
        // Poison took sturdy from 2 life to 1, its moves are back to its Speed of 3, and its
        // attack is restored.
        EXPECT_EQ(sturdy.Life, 1);
        EXPECT_EQ(sturdy.MovesLeft, 3);
        EXPECT_TRUE(HasAbility(sturdy, Ability::Attack));
        ASSERT_EQ(world->CorpseCount, 1);
        EXPECT_EQ(world->Corpses[0].Name, "weak");
        EXPECT_EQ(world->Corpses[0].X, 5);
        EXPECT_EQ(world->Corpses[0].Y, 5);
        // The tired monster has no poison and keeps its 10 life.
        EXPECT_EQ(Monster(*world, 0, tired).Life, 10);
    }
}

TEST(EndTurn, RemoveDeadTakesARunOfDeadMonsters)
{
    auto world = MakeWorld();
    for (int i = 0; i < 3; ++i)
        Place(*world, 0, 2 + i, 4, {}, "dead" + std::to_string(i));
    Place(*world, 0, 6, 4, {}, "alive");
    Place(*world, 1, 2, 8, {}, "alive1");
    Place(*world, 1, 3, 8, {}, "dead1");
    // Life 0, -1 and -2: every value at or below 0 counts as dead, and the three dead monsters
    // form a run at the front of player 0's list.
    for (int i = 0; i < 3; ++i)
        Monster(*world, 0, i).Life = -i;
    Monster(*world, 1, 1).Life = 0;
    // The selection is on the alive monster, which is in slot 3 before the removal.
    SelectCell(*world, 6, 4);

    RemoveDead(*world);

    ASSERT_EQ(world->Players[0].MonsterCount, 1);
    EXPECT_EQ(Monster(*world, 0, 0).Name, "alive");
    ASSERT_EQ(world->Players[1].MonsterCount, 1);
    EXPECT_EQ(Monster(*world, 1, 0).Name, "alive1");
    // Player 0's corpses come first, in list order, followed by player 1's.
    ASSERT_EQ(world->CorpseCount, 4);
    const char* order[] = {"dead0", "dead1", "dead2", "dead1"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(world->Corpses[i].Name, order[i]) << "corpse " << i;
    // The selection follows its monster down to slot 0.
    EXPECT_EQ(world->Selection.Monster, 0);
}
