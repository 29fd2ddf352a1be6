/*
 * Checks the board and setup helpers of the rules: ability flags packed as bits over AbilityBytes
 * bytes, the cells of each castle, which monsters MonsterAt sees, and that InitPlayer and
 * InitMonster overwrite leftover fields. It also checks how SelectCell fills the shared Selection
 * record with the monster and the newest corpses on a cell. Each test builds a fresh world with
 * MakeWorld and places pieces with the fixture's Place and AddCorpse, so no state passes between
 * tests.
 */
#include "rules/rules.h"
#include "rules_fixture.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Abilities, EachNameIsItsOwnBitOfItsByte)
{
    struct Case {
        const char* name;
        Ability ability;
        int byte;
        unsigned char bit;
    };
    const std::vector<Case> cases = {
        {"Fly", Ability::Fly, 0, 0x01},
        {"ItIsWall", Ability::ItIsWall, 0, 0x02},
        {"WallWalk", Ability::WallWalk, 0, 0x04},
        {"InOut", Ability::InOut, 0, 0x08},
        {"BeDead", Ability::BeDead, 0, 0x10},
        {"SunAttack", Ability::SunAttack, 1, 0x01},
        {"Poisoner", Ability::Poisoner, 1, 0x02},
        {"AttackOnBuild", Ability::AttackOnBuild, 1, 0x04},
        {"Attack", Ability::Attack, 1, 0x08},
        {"Steal", Ability::Steal, 2, 0x01},
        {"DrinkBlood", Ability::DrinkBlood, 2, 0x02},
        {"TakeForse", Ability::TakeForse, 2, 0x04},
        {"Extract", Ability::Extract, 2, 0x08},
        {"Shield", Ability::Shield, 3, 0x01},
        {"PhysicalProtection", Ability::PhysicalProtection, 3, 0x02},
        {"MagicalProtection", Ability::MagicalProtection, 3, 0x04},
        {"Resurection", Ability::Resurection, 3, 0x08},
        {"Stone", Ability::Stone, 4, 0x01},
        {"Attacking", Ability::Attacking, 4, 0x04},
        {"Poison", Ability::Poison, 4, 0x08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MonType m;
        // On a default MonType this must light only c.bit in byte c.byte; the check of every other
        // byte relies on a fresh MonType having all ability bytes zero.
        SetAbility(m, c.ability);
        for (int b = 0; b < AbilityBytes; ++b)
            EXPECT_EQ(m.Abilities[b], b == c.byte ? c.bit : 0) << "byte " << b;
        EXPECT_TRUE(HasAbility(m, c.ability));

        // Clearing takes away only that bit.
        MonType all;
        for (unsigned char& byte : all.Abilities)
            byte = 0xFF;
        SetAbility(all, c.ability, false);
        EXPECT_FALSE(HasAbility(all, c.ability));
        // ~c.bit is computed as an int, so it is masked with 0xFF and cast back; for Attack (0x08)
        // byte 1 must read 0xF7 and every other byte 0xFF.
        for (int b = 0; b < AbilityBytes; ++b)
            EXPECT_EQ(all.Abilities[b], b == c.byte ? static_cast<unsigned char>(0xFF & ~c.bit) : 0xFF)
                << "byte " << b;
    }
}

TEST(Board, CastleCells)
{
    auto world = MakeWorld();
    struct Case {
        int x, y, expected;
    };
    // Castle 1 is the 2x2 block x 0..1, y 0..1, and castle 2 is x 16..17, y 14..15. The neighbours
    // of each block, the middle of the board and off-board points such as (-1, 0) and (18, 15)
    // must all give 0.
    const std::vector<Case> cases = {
        {0, 0, 1},   {0, 1, 1},   {1, 0, 1},   {1, 1, 1},   {2, 1, 0}, {1, 2, 0},  {16, 14, 2}, {16, 15, 2},
        {17, 14, 2}, {17, 15, 2}, {17, 13, 0}, {15, 15, 0}, {8, 8, 0}, {-1, 0, 0}, {18, 15, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << "," << c.y << ")");
        EXPECT_EQ(CastleAt(*world, c.x, c.y), c.expected);
    }
}

TEST(Board, MonsterAtSeesBothListsButNotCorpsesOrEmptySlots)
{
    auto world = MakeWorld();
    Place(*world, 0, 3, 4);
    Place(*world, 1, 9, 9);
    AddCorpse(*world, 5, 5, "ghoul");
    // A stale record beyond the live count does not stand on the board.
    Monster(*world, 1, 1).X = 6;
    Monster(*world, 1, 1).Y = 6;

    EXPECT_TRUE(MonsterAt(*world, 3, 4));
    EXPECT_TRUE(MonsterAt(*world, 9, 9));
    EXPECT_FALSE(MonsterAt(*world, 5, 5));
    EXPECT_FALSE(MonsterAt(*world, 6, 6));
    // (4, 3) swaps the coordinates of the monster on (3, 4), so mixing up x and y would show here.
    EXPECT_FALSE(MonsterAt(*world, 4, 3));
}

TEST(SetUp, InitPlayerResetsEverythingAndInitMonsterFillsEveryField)
{
    PlayerType player;
    // These values are planted before InitPlayer so the checks below show it clears fields it is
    // not given, down to slot 42 of the monster array.
    player.MonsterCount = 7;
    player.Reserved[1] = 9;
    player.Monsters[42].Name = "left over";
    player.Monsters[42].MonMagicCount = 3;
    player.Monsters[42].Abilities[2] = 0xFF;
    const int resources[ResourceCount] = {1, 2, 3, 4, 5, 6};
    // The checks below show the argument order: name, index, resources, life, castle. Life 30 sets
    // both MaxLife and Life.
    InitPlayer(player, "\xC8\xE2\xE0\xED", 1, resources, 30, "keep");

    EXPECT_EQ(player.Name, "\xC8\xE2\xE0\xED");
    EXPECT_EQ(player.Index, 1);
    EXPECT_EQ(player.Castle, "keep");
    EXPECT_EQ(player.MaxLife, 30);
    EXPECT_EQ(player.Life, 30);
    EXPECT_EQ(player.MonsterCount, 0);
    EXPECT_EQ(player.Reserved[1], 0);
    for (int r = 0; r < ResourceCount; ++r)
        EXPECT_EQ(player.Resources[r], r + 1);
    EXPECT_EQ(player.Monsters[42].Name, "");
    EXPECT_EQ(player.Monsters[42].MonMagicCount, 0);
    EXPECT_EQ(player.Monsters[42].Abilities[2], 0);

    MonType m;
    // These are planted because InitMonster takes no magic list or variant, yet must still reset
    // them.
    m.MonMagic[5] = 77;
    m.MonMagicCount = 6;
    m.Variant = 1;
    const unsigned char abilities[AbilityBytes] = {0x01, 0x02, 0x04, 0x08, 0x10};
    // The arguments are power, range, line range, life, speed, x, y, abilities, name and reserved.
    // Life, speed, x and y each fill two fields: the current value and its starting copy.
    InitMonster(m, 3, 4, 5, 12, 6, 7, 8, abilities, "wolf", 99);
    EXPECT_EQ(m.Power, 3);
    EXPECT_EQ(m.Range, 4);
    EXPECT_EQ(m.LineRange, 5);
    EXPECT_EQ(m.MaxLife, 12);
    EXPECT_EQ(m.Life, 12);
    EXPECT_EQ(m.Speed, 6);
    EXPECT_EQ(m.MovesLeft, 6);
    EXPECT_EQ(m.X, 7);
    EXPECT_EQ(m.PlacedX, 7);
    EXPECT_EQ(m.Y, 8);
    EXPECT_EQ(m.PlacedY, 8);
    for (int b = 0; b < AbilityBytes; ++b)
        EXPECT_EQ(m.Abilities[b], abilities[b]);
    EXPECT_EQ(m.Name, "wolf");
    EXPECT_EQ(m.Reserved, 99);
    EXPECT_EQ(m.MonMagicCount, 0);
    EXPECT_EQ(m.MonMagic[5], 0);
    EXPECT_EQ(m.Variant, 0);
}

TEST(Selection, ClearedSelectionHasNoPlayerAndZeroesElsewhere)
{
    auto world = MakeWorld();
    Selection& sel = world->Selection;
    // Every field is set nonzero first, with player 1, so each zero below proves ClearSelection
    // wrote it.
    sel = {2, 3, 4, 5, 1, 6, 7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}};
    ClearSelection(*world);
    EXPECT_EQ(sel.Kind, 0);
    EXPECT_EQ(sel.CorpseCursor, 0);
    EXPECT_EQ(sel.X, 0);
    EXPECT_EQ(sel.Y, 0);
    // The player becomes NoPlayer rather than 0, because 0 names player 0.
    EXPECT_EQ(sel.Player, NoPlayer);
    EXPECT_EQ(sel.Monster, 0);
    EXPECT_EQ(sel.CorpsesHere, 0);
    for (int id : sel.CorpseIds)
        EXPECT_EQ(id, 0);
}

TEST(Selection, SelectCellRecordsWhatStandsThere)
{
    auto world = MakeWorld();
    Place(*world, 0, 1, 5);
    Place(*world, 1, 2, 2);
    Place(*world, 1, 7, 3); // slot 1 of player 1
    AddCorpse(*world, 7, 3, "a");
    AddCorpse(*world, 9, 9, "b");
    AddCorpse(*world, 7, 3, "c");
    AddCorpse(*world, 9, 9, "d");

    struct Case {
        const char* name;
        int x, y;
        int kind, player, monster, corpses;
        std::vector<int> ids;
    };
    // Corpse ids are indexes into the corpse list in the order AddCorpse added them (a 0, b 1, c
    // 2, d 3), so (7, 3) lists 0 and 2 and (9, 9) lists 1 and 3. Kind is 1 when a monster stands
    // there, even with corpses, 2 for corpses alone and 0 for nothing.
    const std::vector<Case> cases = {
        {"monster and two corpses", 7, 3, 1, 1, 1, 2, {0, 2}},
        {"corpses only", 9, 9, 2, NoPlayer, 0, 2, {1, 3}},
        {"empty place", 4, 4, 0, NoPlayer, 0, 0, {}},
        {"player 0's monster", 1, 5, 1, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cursor is set to 1 before each select to show that SelectCell resets it to 0.
        world->Selection.CorpseCursor = 1;
        SelectCell(*world, c.x, c.y);
        const Selection& sel = world->Selection;
        EXPECT_EQ(sel.X, c.x);
        EXPECT_EQ(sel.Y, c.y);
        EXPECT_EQ(sel.Kind, c.kind);
        EXPECT_EQ(sel.Player, c.player);
        EXPECT_EQ(sel.Monster, c.monster);
        EXPECT_EQ(sel.CorpseCursor, 0);
        // The count is asserted first so the loop compares only entries SelectCell filled.
        ASSERT_EQ(sel.CorpsesHere, static_cast<int>(c.ids.size()));
        for (size_t i = 0; i < c.ids.size(); ++i)
            EXPECT_EQ(sel.CorpseIds[i], c.ids[i]) << "corpse " << i;
    }
}

TEST(Selection, CrowdedCellListsItsTenMostRecentCorpses)
{
    auto world = MakeWorld();
    // Twelve corpses on (5, 5), one elsewhere between them.
    for (int i = 0; i < 12; ++i) {
        AddCorpse(*world, 5, 5, "c" + std::to_string(i));
        if (i == 3)
            AddCorpse(*world, 6, 6, "other");
    }
    SelectCell(*world, 5, 5);
    const Selection& sel = world->Selection;
    EXPECT_EQ(sel.Kind, 2);
    // Twelve corpses share the cell, but CorpsesHere stops at MaxCorpsesHere.
    ASSERT_EQ(sel.CorpsesHere, MaxCorpsesHere);
    // Corpse list: c0..c3 at 0..3, other at 4, c4..c11 at 5..12; the ten newest are c2, c3, c4..c11.
    const int expected[MaxCorpsesHere] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
    for (int i = 0; i < MaxCorpsesHere; ++i)
        EXPECT_EQ(sel.CorpseIds[i], expected[i]) << "entry " << i;
    // Ids are positions in world->Corpses, so id 2 reads back c2, the oldest of the ten kept; c0
    // and c1 are dropped.
    EXPECT_EQ(world->Corpses[sel.CorpseIds[0]].Name, "c2");
}

TEST(Selection, OffBoardCellLeavesTheSelectionAlone)
{
    auto world = MakeWorld();
    Place(*world, 0, 4, 4);
    SelectCell(*world, 4, 4);
    // Each point lies past one edge: (18, 3) and (3, 16) show the board ends at x 17 and y 15.
    // After every call the selection must still be (4, 4) with its monster, Kind 1.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {18, 3}, {3, 16}, {0, -5}}) {
        SelectCell(*world, x, y);
        EXPECT_EQ(world->Selection.X, 4);
        EXPECT_EQ(world->Selection.Kind, 1);
    }
}
