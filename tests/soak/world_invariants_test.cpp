// The soak's checker must see each kind of broken world, or a clean soak would prove nothing:
// a whole world is broken in one place at a time and the checker has to name that place.
#include "rules/rules.h"
#include "soak/world_invariants.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr int PowerRow = 2; // +2 Power for 2 turns on one's own monster
constexpr int WallRow = 5;  // closes a cell of one's land for 4 turns

// Open ground everywhere but player 0's land on (3, 3); a wolf of player 0 on (5, 5) over a
// corpse, given 2 Power by a spell, a wolf of player 1 on (7, 7), a second corpse on (9, 9);
// (3, 3) closed by a wall; (5, 5) selected.
std::unique_ptr<WorldType> WholeWorld()
{
    // The map, castles, wolf type and rows are set first, because Summon, CastSpell and SelectCell
    // act on them.
    auto world = std::make_unique<WorldType>();
    // Filling every cell with 1 keeps every monster and corpse off void, whatever the default map
    // holds.
    for (auto& row : world->Map)
        for (int& cell : row)
            cell = 1;
    // Life is set equal to its maximum, so a castle raised to 51 breaks exactly one bound.
    for (PlayerType& player : world->Players)
        player.MaxLife = player.Life = 50;
    world->Catalogue.Monsters[0].Name = "Wolf";
    world->Catalogue.Monsters[0].MaxLife = 10;
    world->Catalogue.Monsters[0].Speed = 2;
    // Summon places its monster for CurrentPlayer. It is switched to 1 for the wolf on (7, 7),
    // which the cases then name as player 1 monster 0, and back to 0 afterwards.
    world->CurrentPlayer = 0;
    Summon(*world, 5, 5, 0);
    world->CurrentPlayer = 1;
    Summon(*world, 7, 7, 0);
    world->CurrentPlayer = 0;
    // The corpse on (5, 5) becomes corpse 0 and the one on (9, 9) corpse 1. The corpse cases
    // depend on that order and on there being exactly 2.
    AddCorpse(*world, 5, 5, "Wolf");
    AddCorpse(*world, 9, 9, "Wolf");
    world->Book.Spells.Spell[PowerRow] = {SpellTarget::Own, SpellEffect::Power, 2, 2, 0};
    world->Book.Spells.Spell[WallRow] = {SpellTarget::Land, SpellEffect::Wall, 0, 4, 0};
    // This gives player 0 land on (3, 3) for the wall to close. The wall then keeps terrain 2,
    // which is Owner + 2 for owner 0, and leaves void on the map.
    world->Map[3][3] = 2;
    // The cast gives the wolf its first lasting spell with Applied 2, which is what the power and
    // lending cases break.
    CastSpell(*world, PowerRow, 5, 5);
    world->SpellCast = 0; // the wall is cast in a turn of its own
    CastSpell(*world, WallRow, 3, 3);
    // Selecting (5, 5) names player 0's wolf and lists the corpse there, as the assertions of the
    // first test confirm.
    SelectCell(*world, 5, 5);
    return world;
}

// Each line ends with a newline, so no lines give "" and a failure prints every line.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

TEST(WorldInvariants, AWholeWorldBreaksNone)
{
    const auto world = WholeWorld();
    // These assertions confirm that the world holds what the cases break, so a change to
    // WholeWorld cannot silently leave a case breaking something that is not there.
    ASSERT_EQ(world->Selection.Kind, SelectMonster);
    ASSERT_EQ(world->Selection.CorpsesHere, 1);
    ASSERT_EQ(world->Players[0].Monsters[0].LastingCount, 1);
    ASSERT_EQ(world->ClosedCount, 1);
    EXPECT_EQ(Joined(BrokenInvariants(*world)), "");
}

TEST(WorldInvariants, EachBreakIsNamed)
{
    struct Case {
        const char* name;
        std::function<void(WorldType&)> breakIt;
        std::string expected; // a part of the line that must name the break
    };
    const std::vector<Case> cases = {
        {"two monsters on one cell",
         [](WorldType& w) { w.Players[1].Monsters[0].X = 5, w.Players[1].Monsters[0].Y = 5; },
         "shares (5, 5)"},
        {"a monster on void", [](WorldType& w) { w.Map[7][7] = VoidTerrain; }, "stands on void at (7, 7)"},
        {"a monster on a castle",
         [](WorldType& w) { w.Players[1].Monsters[0].X = 16, w.Players[1].Monsters[0].Y = 14; },
         "stands on a castle at (16, 14)"},
        {"a monster above its maximum life", [](WorldType& w) { w.Players[0].Monsters[0].Life = 11; },
         "has life 11 above its maximum 10"},
        {"a castle above its maximum life", [](WorldType& w) { w.Players[1].Life = 51; },
         "castle 1 has life 51 above its maximum 50"},
        {"more monsters than the list holds", [](WorldType& w) { w.Players[0].MonsterCount = 101; },
         "MonsterCount 101"},
        {"more corpses than the list holds", [](WorldType& w) { w.CorpseCount = 51; }, "CorpseCount is 51"},
        {"a resource below 0", [](WorldType& w) { w.Players[1].Resources[2] = -1; }, "has -1 of resource 2"},
        {"a monster selected with no owner", [](WorldType& w) { w.Selection.Player = NoPlayer; },
         "Kind is monster with Selection.Player 255"},
        {"a selected monster past the list", [](WorldType& w) { w.Selection.Monster = 1; },
         "names monster 1 of player 0, who has 1"},
        {"a selected monster on another cell", [](WorldType& w) { w.Selection.Player = 1; },
         "names player 1 monster 0 at (7, 7) for the cell (5, 5)"},
        {"corpses shown where none are listed",
         [](WorldType& w) {
             // (6, 6) holds nothing, so CorpsesHere becomes 0 before Kind is forced to corpse.
             SelectCell(w, 6, 6);
             w.Selection.Kind = SelectCorpse;
         },
         "Kind is corpse with no corpses listed"},
        {"a listed corpse past the list", [](WorldType& w) { w.Selection.CorpseIds[0] = 2; },
         "CorpseIds[0] is 2 of 2 corpses"},
        {"a listed corpse of another cell", [](WorldType& w) { w.Selection.CorpseIds[0] = 1; },
         "lists corpse 1 at (9, 9) for the cell (5, 5)"},
        {"the corpse cursor past the listed", [](WorldType& w) { w.Selection.CorpseCursor = 1; },
         "CorpseCursor is 1 of 1 corpses"},
        {"a book page the table lacks", [](WorldType& w) { w.Book.Page = 3; }, "Book.Page is 3 of 0 pages"},
        {"an attack zone value no rule writes", [](WorldType& w) { w.AttackZone[0][2] = 5; },
         "AttackZone at (2, 0) is 5"},
        {"two spells in one turn", [](WorldType& w) { w.SpellCast = 2; }, "SpellCast is 2"},
        {"more lasting spells than a monster holds",
         [](WorldType& w) { w.Players[0].Monsters[0].LastingCount = 9; }, "(Wolf) has LastingCount 9"},
        {"a lasting spell run out", [](WorldType& w) { w.Players[0].Monsters[0].Lasting[0].TurnsLeft = 0; },
         "lasting spell 0 has TurnsLeft 0"},
        {"a lasting spell of an effect that does not last",
         [](WorldType& w) { w.Players[0].Monsters[0].Lasting[0].Effect = SpellEffect::Damage; },
         "has effect 1, which does not last"},
        {"a lasting spell from a row of another effect",
         [](WorldType& w) { w.Players[0].Monsters[0].Lasting[0].Row = WallRow; },
         "names row 5, which has not its effect"},
        {"a lasting spell that lent more than its row gives",
         [](WorldType& w) { w.Players[0].Monsters[0].Lasting[0].Applied = 3; },
         "applied 3 of its row's amount 2"},
        {"less power than spells lend", [](WorldType& w) { w.Players[0].Monsters[0].Power = 1; },
         "has Power 1, less than the 2 lasting spells lend it"},
        {"a lasting spell left behind its count",
         [](WorldType& w) {
             // A Ward spell is put in slot 1 while LastingCount stays 1.
             w.Players[0].Monsters[0].Lasting[1] = {SpellEffect::Ward, 0, 1, 0};
         },
         "keeps a lasting spell in place 1 past its 1"},
        {"more closed cells than the list holds", [](WorldType& w) { w.ClosedCount = 33; },
         "ClosedCount is 33"},
        {"a closed cell open on the map", [](WorldType& w) { w.Map[3][3] = 2; },
         "closed cell 0 at (3, 3) is terrain 2 on the map, not void"},
        {"a closed cell that keeps void", [](WorldType& w) { w.Closed[0].Terrain = VoidTerrain; },
         "keeps terrain 0, not the land of its caster 0"},
        {"a closed cell run out", [](WorldType& w) { w.Closed[0].TurnsLeft = 0; }, "has TurnsLeft 0"},
        {"a closed cell from no wall", [](WorldType& w) { w.Closed[0].Row = PowerRow; },
         "names row 2, which is no wall"},
        {"a closed cell off the board", [](WorldType& w) { w.Closed[0].X = 18; },
         "at (18, 3) is off the board"},
        {"a cell closed twice",
         [](WorldType& w) {
             // A copy of cell 0 counted as a second cell puts two records on (3, 3), and the
             // report names the second one.
             w.Closed[1] = w.Closed[0];
             w.ClosedCount = 2;
         },
         "closed cell 1 at (3, 3) is closed twice"},
        {"a closed cell left behind the count", [](WorldType& w) { w.ClosedCount = 0; },
         "kept in place 0 past ClosedCount 0"},
    };
    // Each case gets a fresh world, so breaks never pile up. Only the expected part has to appear,
    // and other lines may appear alongside it.
    for (const Case& c : cases) {
        auto world = WholeWorld();
        c.breakIt(*world);
        const std::string found = Joined(BrokenInvariants(*world));
        EXPECT_NE(found.find(c.expected), std::string::npos) << c.name << ": found\n" << found;
    }
}

} // namespace
