/*
 * Covers which book rows a player can pay for, where a new creature may be placed, and how Summon
 * copies a catalogue entry onto the board. UpdateAffordable rewrites the Affordable mark of every
 * row in both the spell and the creature tables for one player; a full monster list blocks every
 * creature row. BuildCastZone marks the cells open to the current player and sets CastZoneValid,
 * and ClearCastZone wipes the marks. Summon adds a monster for the current player from a catalogue
 * index without taking its price, which the caller then pays with PayResource.
 */
#include "rules/rules.h"
#include "rules_fixture.h"

#include <array>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

TEST(Affordable, EveryCostMustBeCovered)
{
    using Costs = std::array<int, ResourceCount>;
    // affordable is the mark expected for player 1, who holds stock.
    struct Case {
        const char* name;
        Costs cost;
        int affordable;
    };
    const Costs stock = {3, 0, 5, 1, 2, 4};
    // A row is affordable only when each of the six costs is at most the stock: {3,0,5,1,2,5}
    // fails on the last resource alone, while negative costs count as covered.
    const std::vector<Case> cases = {
        {"exactly the stock", {3, 0, 5, 1, 2, 4}, 1},
        {"nothing", {0, 0, 0, 0, 0, 0}, 1},
        {"one above in the first", {4, 0, 0, 0, 0, 0}, 0},
        {"one above in an empty one", {0, 1, 0, 0, 0, 0}, 0},
        {"one above in the last, others exact", {3, 0, 5, 1, 2, 5}, 0},
        {"negative cost", {-1, -5, 0, 0, 0, 0}, 1},
    };
    auto world = MakeWorld();
    for (int r = 0; r < ResourceCount; ++r)
        world->Players[1].Resources[r] = stock[r];
    // The same costs go to spell rows 0 to 5 and to creature rows 50 to 55, so both tables are
    // checked the same way.
    for (size_t i = 0; i < cases.size(); ++i)
        for (int r = 0; r < ResourceCount; ++r) {
            world->Book.Spells.Cost[r][i] = cases[i].cost[r];
            world->Book.Creatures.Cost[r][i + 50] = cases[i].cost[r];
        }
    // Stale marks are recomputed for every row, beyond the tables' entries too.
    for (int i = 0; i < MaxBookEntries; ++i)
        world->Book.Spells.Affordable[i] = world->Book.Creatures.Affordable[i] = 7;

    UpdateAffordable(*world, 1);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(world->Book.Spells.Affordable[i], cases[i].affordable);
        EXPECT_EQ(world->Book.Creatures.Affordable[i + 50], cases[i].affordable);
    }
    // Rows left at zero cost are free, so spell row 99 and creature row 0 are marked 1 over their
    // stale 7.
    EXPECT_EQ(world->Book.Spells.Affordable[99], 1);
    EXPECT_EQ(world->Book.Creatures.Affordable[0], 1);

    // Player 0 has nothing: only the free rows.
    UpdateAffordable(*world, 0);
    // Player 0 holds nothing: spell row 0, which costs player 1's full stock, fails, and row 1,
    // which costs nothing, passes.
    EXPECT_EQ(world->Book.Spells.Affordable[0], 0);
    EXPECT_EQ(world->Book.Spells.Affordable[1], 1);
}

TEST(Affordable, AFullListOffersNoCreatureButStillPricesSpells)
{
    auto world = MakeWorld();
    // MaxMonsters - 1 monsters, laid 14 to a row from (2,2), leave one slot free, so a free
    // creature row stays affordable.
    for (int i = 0; i < MaxMonsters - 1; ++i)
        Place(*world, 0, 2 + i % 14, 2 + i / 14);
    UpdateAffordable(*world, 0);
    EXPECT_EQ(world->Book.Creatures.Affordable[0], 1);

    Place(*world, 0, 15, 12);
    ASSERT_EQ(world->Players[0].MonsterCount, MaxMonsters);
    // With the list full every creature row reads 0, while the spell rows, all free here, stay at
    // 1.
    UpdateAffordable(*world, 0);
    for (int i = 0; i < MaxBookEntries; ++i) {
        EXPECT_EQ(world->Book.Creatures.Affordable[i], 0) << "row " << i;
        EXPECT_EQ(world->Book.Spells.Affordable[i], 1) << "row " << i;
    }
    UpdateAffordable(*world, 1); // the other player still can buy
    EXPECT_EQ(world->Book.Creatures.Affordable[0], 1);
}

TEST(CastZone, OwnFreeLandOutsideTheCastleOnly)
{
    for (int player : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "player " << player);
        auto world = MakeWorld();
        // The zone is built for whichever player is current.
        world->CurrentPlayer = player;
        // Land 2 along the top rows, land 3 along the bottom rows, both over their castles.
        for (int x = 0; x < BoardWidth; ++x) {
            world->Map[0][x] = world->Map[1][x] = 2;
            world->Map[14][x] = world->Map[15][x] = 3;
        }
        // A monster of each player stands on each land, so cells taken by either side drop out of
        // the zone.
        Place(*world, 0, 5, 0);
        Place(*world, 1, 6, 1);
        Place(*world, 1, 5, 15);
        Place(*world, 0, 6, 14);
        world->CastZone[8][8] = 1; // left over from an earlier zone is kept
        BuildCastZone(*world);
        EXPECT_EQ(world->CastZoneValid, 1);

        // Expected: the stale (8,8) plus the current player's two land rows (top for player 0,
        // bottom for player 1), minus every monster's cell and the cells of both castles, (0..1,
        // 0..1) and (16..17, 14..15); erasing cells from the other land changes nothing.
        std::set<std::pair<int, int>> expected{{8, 8}};
        const int top = player == 0 ? 0 : 14;
        for (int y = top; y < top + 2; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                expected.insert({x, y});
        for (auto cell : std::vector<std::pair<int, int>>{{5, 0},
                                                          {6, 1},
                                                          {5, 15},
                                                          {6, 14},
                                                          {0, 0},
                                                          {1, 0},
                                                          {0, 1},
                                                          {1, 1},
                                                          {16, 14},
                                                          {17, 14},
                                                          {16, 15},
                                                          {17, 15}})
            expected.erase(cell);
        std::set<std::pair<int, int>> marked;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (world->CastZone[y][x] != 0)
                    marked.insert({x, y});
        EXPECT_EQ(marked, expected);

        // Clearing wipes every mark, the stale (8,8) included, and makes the zone invalid.
        ClearCastZone(*world);
        EXPECT_EQ(world->CastZoneValid, 0);
        EXPECT_EQ(world->CastZone[8][8], 0);
    }
}

TEST(Summon, ANewCreatureIsAFullCopyReadyToMoveAndStrike)
{
    // A fixed seed makes the variant draws below the same on every run.
    SeedGuard seed(31);
    auto world = MakeWorld();
    world->CurrentPlayer = 1;
    MonType& entry = world->Catalogue.Monsters[7];
    const unsigned char abilities[AbilityBytes] = {0x01, 0x02, 0x04, 0x00, 0x01};
    InitMonster(entry, 6, 2, 3, 15, 4, 0, 0, abilities, "griffin", 0);
    // The entry's Life and MovesLeft are zeroed, so the checks show Summon fills them from MaxLife
    // 15 and Speed 4 rather than copying them.
    entry.Life = 0;
    entry.MovesLeft = 0;
    entry.MonMagicCount = 2;
    entry.MonMagic[0] = 11;
    entry.MonMagic[1] = 12;
    // An older monster holds slot 0, so the summoned one must land in slot 1.
    Place(*world, 1, 2, 2, {}, "older");

    ASSERT_TRUE(Summon(*world, 9, 13, 7));
    ASSERT_EQ(world->Players[1].MonsterCount, 2);
    const MonType& m = Monster(*world, 1, 1);
    EXPECT_EQ(m.Name, "griffin");
    EXPECT_EQ(m.Power, 6);
    EXPECT_EQ(m.Range, 2);
    EXPECT_EQ(m.LineRange, 3);
    EXPECT_EQ(m.MaxLife, 15);
    EXPECT_EQ(m.Life, 15);
    EXPECT_EQ(m.Speed, 4);
    EXPECT_EQ(m.MovesLeft, 4);
    EXPECT_EQ(m.X, 9);
    EXPECT_EQ(m.Y, 13);
    EXPECT_EQ(m.PlacedX, 9);
    EXPECT_EQ(m.PlacedY, 13);
    EXPECT_EQ(m.MonMagicCount, 2);
    EXPECT_EQ(m.MonMagic[1], 12);
    EXPECT_TRUE(HasAbility(m, Ability::Fly));
    EXPECT_TRUE(HasAbility(m, Ability::Poisoner));
    EXPECT_TRUE(HasAbility(m, Ability::Stone));
    // The copy gets Attack, so it can strike at once, while the catalogue entry itself stays
    // without it.
    EXPECT_TRUE(HasAbility(m, Ability::Attack));
    EXPECT_FALSE(HasAbility(entry, Ability::Attack));
    EXPECT_EQ(world->Players[0].MonsterCount, 0);

    // Selected, it has its zones at once.
    Place(*world, 0, 9, 10);
    // An enemy stands at (9,10), three rows above the new monster; move and attack zones are built
    // for it at once, with no turn of waiting.
    SelectCell(*world, 9, 13);
    BuildMoveZone(*world);
    BuildAttackZone(*world);
    EXPECT_EQ(world->MoveZone[13][13], 51);
    EXPECT_EQ(world->AttackZone[10][9], 1);

    // The variant is 0 or 1, and both turn up.
    std::set<int> variants;
    // 40 more summons on cells from (2,3) onwards; Variant is drawn for each summon, and both 0
    // and 1 must turn up.
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(Summon(*world, 2 + i % 14, 3 + i / 14, 7));
        variants.insert(world->Players[1].Monsters[world->Players[1].MonsterCount - 1].Variant);
    }
    EXPECT_EQ(variants, (std::set<int>{0, 1}));
}

TEST(Summon, PayingTheExactPriceLeavesNothing)
{
    auto world = MakeWorld();
    world->Catalogue.Monsters[0].Name = "imp";
    const int price[ResourceCount] = {1, 2, 0, 3, 1, 4};
    for (int r = 0; r < ResourceCount; ++r) {
        world->Players[0].Resources[r] = price[r];
        world->Book.Creatures.Cost[r][0] = price[r];
    }
    // The stock equals the price exactly, so the row is affordable.
    UpdateAffordable(*world, 0);
    ASSERT_EQ(world->Book.Creatures.Affordable[0], 1);
    // Summon takes no payment itself: paying every cost afterwards brings each stock to exactly 0.
    ASSERT_TRUE(Summon(*world, 4, 4, 0));
    for (int r = 0; r < ResourceCount; ++r)
        PayResource(*world, 0, world->Book.Creatures.Cost[r][0], r);
    for (int r = 0; r < ResourceCount; ++r)
        EXPECT_EQ(world->Players[0].Resources[r], 0) << "resource " << r;
}

TEST(Summon, RefusedWithoutRoomOrWithABadEntry)
{
    struct Case {
        const char* name;
        int monsters, x, y, k;
    };
    // Each case must fail before anything is added: a full list, an index below 0 or at
    // MaxCatalogue, and cells off the right edge or above the top.
    const std::vector<Case> cases = {
        {"101st monster", MaxMonsters, 4, 4, 0}, {"entry -1", 0, 4, 4, -1},
        {"entry 100", 0, 4, 4, MaxCatalogue},    {"off the board", 0, 18, 4, 0},
        {"above the board", 0, 4, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = MakeWorld();
        world->Catalogue.Monsters[0].Name = "imp";
        for (int i = 0; i < c.monsters; ++i)
            Place(*world, 0, 2 + i % 14, 2 + i / 14, {}, "old");
        EXPECT_FALSE(Summon(*world, c.x, c.y, c.k));
        EXPECT_EQ(world->Players[0].MonsterCount, c.monsters);
        EXPECT_EQ(world->Players[1].MonsterCount, 0);
        // With a full list the last slot still holds an old monster, so nothing was written over
        // it.
        if (c.monsters > 0) {
            EXPECT_EQ(Monster(*world, 0, MaxMonsters - 1).Name, "old");
        }
    }
}
