/*
 * Checks the spell rules by building small worlds, casting the spell stored on book row Row, and
 * comparing values before and after the cast. SpellWorld gives both players 2 of every resource,
 * prices the spell on Row at 1 unit of resource 0, and fills catalogue entry 0 so that a corpse
 * named imp can be raised. Most cases then place player 0's monster on (5,5) and player 1's on
 * (6,5). Targets runs SpellTargets over every cell, so a whole expected set of cells can be
 * compared at once. Casts go through WhyNotCast and CastSpell, or ChooseSpell and ClickBoard, and
 * EndTurn runs lasting effects out.
 */
#include "rules/board_click.h"
#include "rules/rules.h"
#include "rules_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>

namespace
{

using Cells = std::set<std::pair<int, int>>;

// The one book row that every spell in these tests is written to; the test that casts two lasting
// changes also uses the row after it.
constexpr int Row = 3;

// Player 0 on turn with 2 of each resource; the spell on Row costs 1 Sun.
std::unique_ptr<WorldType> SpellWorld(SpellType spell)
{
    auto world = MakeWorld();
    for (PlayerType& player : world->Players)
        for (int& units : player.Resources)
            units = 2;
    // Only resource 0 gets a price, 1, so each cast takes one of player 0's 2 units of it, and the
    // cases check that the stock falls to 1.
    world->Book.Spells.Spell[Row] = spell;
    world->Book.Spells.Cost[0][Row] = 1;
    // This catalogue entry is what a Raise spell brings back: the raise case expects the risen
    // monster's Life to be this MaxLife of 6.
    world->Catalogue.Monsters[0].Name = "imp";
    world->Catalogue.Monsters[0].MaxLife = 6;
    world->Catalogue.Monsters[0].Speed = 3;
    return world;
}

// Gathers every (x, y) where SpellTargets accepts the spell on Row, so a case can compare the full
// set, an empty one included.
Cells Targets(const WorldType& world)
{
    Cells cells;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (SpellTargets(world, Row, x, y))
                cells.insert({x, y});
    return cells;
}

// Each EndTurn hands play to the other player, so an even count brings the turn back to the player
// who began.
void EndTurns(WorldType& world, int turns)
{
    for (int t = 0; t < turns; ++t)
        EndTurn(world);
}

// Power and life, with speed defaulting to 2; range and line range keep the MonsterStats defaults.
MonsterStats Stats(int power, int life, int speed = 2)
{
    return {.Power = power, .Life = life, .Speed = speed};
}

} // namespace

// Each effect on a small board: player 0's monster "own" on (5,5), player 1's "foe" on (6,5);
// the spell is cast on the given cell and the values before and after are compared.
TEST(Spells, EachEffectChangesWhatItSays)
{
    // setup runs after the two standard monsters are placed and before the cast, so it may change
    // them or add more; a null setup is skipped.
    struct Case {
        const char* name;
        SpellType spell;
        std::function<void(WorldType&)> setup;
        int x, y;
        std::function<void(WorldType&)> check;
    };
    // The standard monsters are always slot 0 of each list, because they are placed first in every
    // case.
    const auto own = [](WorldType& w) -> MonType& { return Monster(w, 0, 0); };
    const auto foe = [](WorldType& w) -> MonType& { return Monster(w, 1, 0); };
    // Numbers start from 10 life and 1 power. Sun 3 takes 6 from an undead foe (10 to 4) but only
    // 3 from a living monster (10 to 7). Heal 6 on 6 life would reach 12 but stops at the full 10.
    // A Castle heal of 5 is cast on (0,1), player 0's own castle, and raises its 12 life to 17.
    const std::vector<Case> cases = {
        {"damage",
         {SpellTarget::Enemy, SpellEffect::Damage, 3},
         nullptr,
         6,
         5,
         [&](WorldType& w) {
             // Damage 3 on 10 life leaves 7, and the caster's monster beside it is untouched.
             EXPECT_EQ(foe(w).Life, 7);
             EXPECT_EQ(own(w).Life, 10);
         }},
        {"damage that kills leaves a corpse",
         {SpellTarget::Enemy, SpellEffect::Damage, 12},
         nullptr,
         6,
         5,
         [](WorldType& w) {
             // 12 damage on 10 life kills: the foe leaves player 1's list and a corpse is left on
             // its cell, x 6.
             EXPECT_EQ(w.Players[1].MonsterCount, 0);
             ASSERT_EQ(w.CorpseCount, 1);
             EXPECT_EQ(w.Corpses[0].X, 6);
         }},
        {"sun burns the undead twice",
         {SpellTarget::Enemy, SpellEffect::Sun, 3},
         [&](WorldType& w) { SetAbility(foe(w), Ability::BeDead); },
         6,
         5,
         [&](WorldType& w) { EXPECT_EQ(foe(w).Life, 4); }},
        {"sun on the living",
         {SpellTarget::Any, SpellEffect::Sun, 3},
         nullptr,
         5,
         5,
         [&](WorldType& w) { EXPECT_EQ(own(w).Life, 7); }},
        {"heal up to full life",
         {SpellTarget::Own, SpellEffect::Heal, 6},
         [&](WorldType& w) { own(w).Life = 6; },
         5,
         5,
         [&](WorldType& w) { EXPECT_EQ(own(w).Life, 10); }},
        {"poison",
         {SpellTarget::Enemy, SpellEffect::Poison},
         nullptr,
         6,
         5,
         [&](WorldType& w) {
             // Poison only marks the foe; the bite comes at the next end of turn and takes 1 life,
             // 10 to 9.
             EXPECT_TRUE(HasAbility(foe(w), Ability::Poison));
             EndTurn(w);
             EXPECT_EQ(foe(w).Life, 9);
         }},
        {"cure",
         {SpellTarget::Own, SpellEffect::Cure},
         [&](WorldType& w) { SetAbility(own(w), Ability::Poison); },
         5,
         5,
         [&](WorldType& w) { EXPECT_FALSE(HasAbility(own(w), Ability::Poison)); }},
        {"drain",
         {SpellTarget::Own, SpellEffect::Drain, 2},
         nullptr,
         5,
         5,
         [&](WorldType& w) {
             // Drain 2 moves two life into power: power goes from 1 to 3 and life from 10 to 8.
             EXPECT_EQ(own(w).Power, 3);
             EXPECT_EQ(own(w).Life, 8);
         }},
        {"drain never kills",
         {SpellTarget::Own, SpellEffect::Drain, 5},
         [&](WorldType& w) { own(w).Life = 3; },
         5,
         5,
         [&](WorldType& w) {
             // With 3 life, draining 5 stops life at 1, yet power still gains the full 5, going
             // from 1 to 6.
             EXPECT_EQ(own(w).Power, 6);
             EXPECT_EQ(own(w).Life, 1);
         }},
        {"speed gives moves at once",
         {SpellTarget::Own, SpellEffect::Speed, 2, 1},
         nullptr,
         5,
         5,
         [&](WorldType& w) {
             // Speed +2 raises Speed from 2 to 4 and MovesLeft with it in the same cast, so the
             // extra moves can be used this turn.
             EXPECT_EQ(own(w).Speed, 4);
             EXPECT_EQ(own(w).MovesLeft, 4);
         }},
        {"power down stops at 0",
         {SpellTarget::Enemy, SpellEffect::Power, -3, 2},
         nullptr,
         6,
         5,
         [&](WorldType& w) {
             // Power -3 on power 1 floors at 0, and the lasting record keeps the -1 that was
             // actually applied rather than the -3 asked for.
             EXPECT_EQ(foe(w).Power, 0);
             EXPECT_EQ(foe(w).Lasting[0].Applied, -1);
         }},
        {"halve",
         {SpellTarget::Own, SpellEffect::Halve, 0, 2},
         nullptr,
         5,
         5,
         [&](WorldType& w) {
             // The foe's power is raised to 5 after the cast, and the strike then leaves the
             // halved monster at 7: it loses 3 life instead of 5.
             foe(w).Power = 5;
             StrikeMonster(w, 1, 0, 0, 0);
             EXPECT_EQ(own(w).Life, 7);
         }},
        {"ward",
         {SpellTarget::Own, SpellEffect::Ward, 0, 2},
         nullptr,
         5,
         5,
         [&](WorldType& w) {
             // The same strike on a warded monster takes no life at all.
             foe(w).Power = 5;
             StrikeMonster(w, 1, 0, 0, 0);
             EXPECT_EQ(own(w).Life, 10);
         }},
        {"area hits both sides within the radius",
         {SpellTarget::Area, SpellEffect::Damage, 2, 0, 1},
         [](WorldType& w) {
             // Two more foes: (7,6) is diagonal to the centre (6,5), and (8,5) is two cells along
             // the row.
             Place(w, 1, 7, 6);
             Place(w, 1, 8, 5);
         },
         6,
         5,
         [](WorldType& w) {
             // Radius 1 reaches the diagonal neighbour too, so the three monsters within one step,
             // from both sides, each lose 2; only the monster two cells away keeps 10.
             EXPECT_EQ(Monster(w, 0, 0).Life, 8);
             EXPECT_EQ(Monster(w, 1, 0).Life, 8);
             EXPECT_EQ(Monster(w, 1, 1).Life, 8);
             EXPECT_EQ(Monster(w, 1, 2).Life, 10) << "two cells away";
         }},
        {"enemies: every foe, killing some",
         {SpellTarget::Enemies, SpellEffect::Damage, 2},
         [](WorldType& w) {
             // A 2-life foe far from the cast cell, to show that Enemies reaches every foe
             // wherever the spell is cast.
             Place(w, 1, 12, 12, Stats(1, 2));
             Place(w, 1, 14, 3);
         },
         14,
         3,
         [](WorldType& w) {
             // The 2-life foe dies and is removed, so the foe from (14,3) shifts down to slot 1;
             // both survivors lost 2 and the caster's side lost nothing.
             ASSERT_EQ(w.Players[1].MonsterCount, 2);
             EXPECT_EQ(Monster(w, 1, 0).Life, 8);
             EXPECT_EQ(Monster(w, 1, 1).Life, 8);
             EXPECT_EQ(Monster(w, 0, 0).Life, 10);
         }},
        {"allies",
         {SpellTarget::Allies, SpellEffect::Power, 1, 1},
         [](WorldType& w) { Place(w, 0, 9, 9); },
         5,
         5,
         [](WorldType& w) {
             // Both own monsters gain 1 power, even the one at (9,9) far from the cast cell; the
             // foe stays at 1.
             EXPECT_EQ(Monster(w, 0, 0).Power, 2);
             EXPECT_EQ(Monster(w, 0, 1).Power, 2);
             EXPECT_EQ(Monster(w, 1, 0).Power, 1);
         }},
        {"castle damage",
         {SpellTarget::Castle, SpellEffect::Damage, 5},
         nullptr,
         17,
         15,
         [](WorldType& w) {
             // Cast on (17,15), a cell of player 1's castle: 20 less 5 is 15, while the caster's
             // castle keeps its 20.
             EXPECT_EQ(w.Players[1].Life, 15);
             EXPECT_EQ(w.Players[0].Life, 20);
         }},
        {"castle heal",
         {SpellTarget::Castle, SpellEffect::Heal, 5},
         [](WorldType& w) { w.Players[0].Life = 12; },
         0,
         1,
         [](WorldType& w) { EXPECT_EQ(w.Players[0].Life, 17); }},
        {"raise the newest corpse",
         {SpellTarget::Corpse, SpellEffect::Raise},
         [](WorldType& w) {
             // Two corpses on one cell. Raise takes the newest one, added last, and leaves the
             // older one, whose name the catalogue lacks.
             AddCorpse(w, 9, 9, "nobody");
             AddCorpse(w, 9, 9, "imp");
         },
         9,
         9,
         [](WorldType& w) {
             // The risen imp joins player 0 in slot 1 with the catalogue's 6 life, no moves and no
             // attack on the turn it rises; only the older corpse remains.
             ASSERT_EQ(w.Players[0].MonsterCount, 2);
             const MonType& risen = Monster(w, 0, 1);
             EXPECT_EQ(risen.Name, "imp");
             EXPECT_EQ(risen.Life, 6);
             EXPECT_EQ(risen.MovesLeft, 0);
             EXPECT_FALSE(HasAbility(risen, Ability::Attack));
             ASSERT_EQ(w.CorpseCount, 1);
             EXPECT_EQ(w.Corpses[0].Name, "nobody");
         }},
    };
    // Each case starts from a fresh world, so one case's effects cannot carry over into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = SpellWorld(c.spell);
        Place(*world, 0, 5, 5, Stats(1, 10));
        Place(*world, 1, 6, 5, Stats(1, 10));
        if (c.setup)
            c.setup(*world);
        // WhyNotCast must refuse nothing before the cast, so a failing case points at the effect
        // rather than at targeting or price.
        ASSERT_EQ(WhyNotCast(*world, Row), SpellRefusal::None);
        ASSERT_TRUE(CastSpell(*world, Row, c.x, c.y));
        // Resource 0 falls from 2 to 1, and SpellCast records that this turn's spell is spent.
        EXPECT_EQ(world->Players[0].Resources[0], 1) << "the price, 1 Sun";
        EXPECT_EQ(world->SpellCast, 1);
        c.check(*world);
    }
}

// Where a spell would change nothing it has no target, and casting there takes nothing.
TEST(Spells, NoTargetWhereNothingWouldChange)
{
    // targets is the exact set of cells SpellTargets must accept; an empty set means the spell has
    // no target anywhere.
    struct Case {
        const char* name;
        SpellType spell;
        std::function<void(WorldType&)> setup;
        Cells targets;
    };
    // With both standard monsters at full life, an Any heal finds only a hurt foe. An Any damage
    // skips a foe with MagicalProtection and leaves only the caster's own monster, yet a heal
    // still reaches a protected foe that is hurt. A Castle damage spell targets just the four
    // cells of player 1's castle.
    const std::vector<Case> cases = {
        {"heal at full life", {SpellTarget::Own, SpellEffect::Heal, 3}, nullptr, {}},
        {"heal the hurt one only",
         {SpellTarget::Any, SpellEffect::Heal, 3},
         [](WorldType& w) { Monster(w, 1, 0).Life = 2; },
         {{6, 5}}},
        {"poison on magical protection",
         {SpellTarget::Enemy, SpellEffect::Poison},
         [](WorldType& w) { SetAbility(Monster(w, 1, 0), Ability::MagicalProtection); },
         {}},
        {"damage on magical protection",
         {SpellTarget::Any, SpellEffect::Damage, 3},
         [](WorldType& w) { SetAbility(Monster(w, 1, 0), Ability::MagicalProtection); },
         {{5, 5}}},
        {"healing spells do reach the protected",
         {SpellTarget::Any, SpellEffect::Heal, 3},
         [](WorldType& w) {
             SetAbility(Monster(w, 1, 0), Ability::MagicalProtection);
             Monster(w, 1, 0).Life = 2;
         },
         {{6, 5}}},
        {"poison on the poisoned",
         {SpellTarget::Enemy, SpellEffect::Poison},
         [](WorldType& w) { SetAbility(Monster(w, 1, 0), Ability::Poison); },
         {}},
        {"cure on the healthy", {SpellTarget::Own, SpellEffect::Cure}, nullptr, {}},
        {"enemy only", {SpellTarget::Enemy, SpellEffect::Damage, 1}, nullptr, {{6, 5}}},
        {"own only", {SpellTarget::Own, SpellEffect::Ward, 0, 1}, nullptr, {{5, 5}}},
        {"lasting spells full",
         {SpellTarget::Own, SpellEffect::Ward, 0, 1},
         [](WorldType& w) { Monster(w, 0, 0).LastingCount = MaxLastingSpells; },
         {}},
        {"power down at 0",
         {SpellTarget::Enemy, SpellEffect::Power, -1, 1},
         [](WorldType& w) { Monster(w, 1, 0).Power = 0; },
         {}},
        {"the enemy castle only",
         {SpellTarget::Castle, SpellEffect::Damage, 2},
         nullptr,
         {{16, 14}, {17, 14}, {16, 15}, {17, 15}}},
        {"own castle at full life", {SpellTarget::Castle, SpellEffect::Heal, 2}, nullptr, {}},
        {"raise where no corpse lies", {SpellTarget::Corpse, SpellEffect::Raise}, nullptr, {}},
        {"raise a creature the catalogue lacks",
         {SpellTarget::Corpse, SpellEffect::Raise},
         [](WorldType& w) { AddCorpse(w, 9, 9, "nobody"); },
         {}},
        {"raise under a monster",
         {SpellTarget::Corpse, SpellEffect::Raise},
         [](WorldType& w) { AddCorpse(w, 6, 5, "imp"); },
         {}},
        {"raise with a full list",
         {SpellTarget::Corpse, SpellEffect::Raise},
         [](WorldType& w) {
             // The corpse is raisable, but a list at MaxMonsters has no room for the risen
             // monster.
             AddCorpse(w, 9, 9, "imp");
             w.Players[0].MonsterCount = MaxMonsters;
         },
         {}},
        {"wall on own land, empty",
         {SpellTarget::Land, SpellEffect::Wall, 0, 2},
         [](WorldType& w) {
             w.Map[5][5] = 2; // under the own monster
             // Terrain 2 is player 0's land and 3 the enemy's; of the cells set here, only (7,7)
             // is own land with nothing standing on it.
             w.Map[7][7] = 2;
             w.Map[8][8] = 3; // the enemy's land
         },
         {{7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = SpellWorld(c.spell);
        Place(*world, 0, 5, 5, Stats(1, 10));
        Place(*world, 1, 6, 5, Stats(1, 10));
        if (c.setup)
            c.setup(*world);
        // Targets and WhyNotCast must agree: no target at all gives NoTarget, and any target gives
        // None.
        EXPECT_EQ(Targets(*world), c.targets);
        EXPECT_EQ(WhyNotCast(*world, Row), c.targets.empty() ? SpellRefusal::NoTarget : SpellRefusal::None);
        // A full copy of the world, compared with == after the failed cast to show that nothing at
        // all changed.
        const WorldType before = *world;
        // (12,12) is open ground with no monster, corpse or castle in any case, so it is never a
        // target.
        EXPECT_FALSE(CastSpell(*world, Row, 12, 12)) << "a cell that is no target";
        EXPECT_TRUE(*world == before) << "nothing paid, nothing changed";
    }
}

// A lasting spell holds through Turns ends of turn, whoever's, and its change is taken back at
// the last one; a closed cell opens again with its terrain.
TEST(Spells, LastingSpellsEndAtTheRightEndOfTurn)
{
    // value reads whatever the spell changes; during is its expected value after each end of turn
    // before the last, and after is its value once Turns ends have passed.
    struct Case {
        const char* name;
        SpellType spell;
        int x, y;
        std::function<int(WorldType&)> value;
        int during, after;
    };
    // Power -5 on power 1 applies only -1, so the power reads 0 while the spell lasts and exactly
    // 1 afterwards, not 6. The wall turns (7,7) into VoidTerrain for three ends of turn and then
    // gives back its terrain 2.
    const std::vector<Case> cases = {
        {"power +2 for 1",
         {SpellTarget::Own, SpellEffect::Power, 2, 1},
         5,
         5,
         [](WorldType& w) { return Monster(w, 0, 0).Power; },
         3,
         1},
        {"speed -1 for 2 on the foe",
         {SpellTarget::Enemy, SpellEffect::Speed, -1, 2},
         6,
         5,
         [](WorldType& w) { return Monster(w, 1, 0).Speed; },
         1,
         2},
        {"power -5 for 3, floored",
         {SpellTarget::Enemy, SpellEffect::Power, -5, 3},
         6,
         5,
         [](WorldType& w) { return Monster(w, 1, 0).Power; },
         0,
         1},
        {"ward for 2",
         {SpellTarget::Own, SpellEffect::Ward, 0, 2},
         5,
         5,
         [](WorldType& w) { return Monster(w, 0, 0).LastingCount; },
         1,
         0},
        {"wall for 3",
         {SpellTarget::Land, SpellEffect::Wall, 0, 3},
         7,
         7,
         [](WorldType& w) { return w.Map[7][7]; },
         VoidTerrain,
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = SpellWorld(c.spell);
        // (7,7) becomes player 0's land, so the wall case has a target there; the other cases
        // ignore it.
        world->Map[7][7] = 2;
        Place(*world, 0, 5, 5, Stats(1, 10));
        Place(*world, 1, 6, 5, Stats(1, 10));
        ASSERT_TRUE(CastSpell(*world, Row, c.x, c.y));
        // When Turns is 1 this loop does not run, and the single end of turn below already ends
        // the spell.
        for (int turn = 1; turn < c.spell.Turns; ++turn) {
            EndTurn(*world);
            EXPECT_EQ(c.value(*world), c.during) << "after end of turn " << turn;
        }
        EndTurn(*world);
        EXPECT_EQ(c.value(*world), c.after) << "after end of turn " << c.spell.Turns;
    }
}

// Two lasting changes of one value, the first to end raising it and the other lowering it below
// 0: whatever order they end in, the value comes back to what it was, and in between it is what
// the one still lasting makes of it.
TEST(Spells, LastingChangesComeBackExactlyInAnyOrder)
{
    // between is the expected value after the first change has ended and only the second is still
    // lasting.
    struct Case {
        const char* name;
        SpellEffect effect;
        int first, second; // the amounts, cast in this order; the first lasts 1 turn, the second 2
        int between;
    };
    // The monster starts at 2. Cast +3 then -10: the value goes to 5, then floors at 0; when +3
    // ends, -10 alone from 2 still gives 0. Cast -10 then +3: the value goes to 0, then 3; when
    // -10 ends, +3 alone from 2 gives 5. Either way it is 2 again once both changes have ended.
    const Case cases[] = {
        {"power +3 ends before -10", SpellEffect::Power, 3, -10, 0},
        {"power -10 ends before +3", SpellEffect::Power, -10, 3, 5},
        {"speed +3 ends before -10", SpellEffect::Speed, 3, -10, 0},
        {"speed -10 ends before +3", SpellEffect::Speed, -10, 3, 5},
    };
    constexpr int Other = Row + 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto world = SpellWorld({SpellTarget::Any, c.effect, c.first, 1});
        world->Book.Spells.Spell[Other] = {SpellTarget::Any, c.effect, c.second, 2};
        // Only the foe is placed, with power 2 and speed 2, so 2 is the starting value for either
        // effect; the Any target lets player 0 reach it.
        Place(*world, 1, 6, 5, Stats(2, 10, 2));
        const auto value = [&] {
            const MonType& m = Monster(*world, 1, 0);
            return c.effect == SpellEffect::Power ? m.Power : m.Speed;
        };
        ASSERT_TRUE(CastSpell(*world, Row, 6, 5));
        // Clearing SpellCast lets player 0 cast a second spell in the same turn, which the
        // one-spell-a-turn rule would otherwise refuse.
        world->SpellCast = 0;
        ASSERT_TRUE(CastSpell(*world, Other, 6, 5));
        EndTurn(*world);
        EXPECT_EQ(value(), c.between);
        EndTurn(*world);
        // Both changes are gone and no lasting record is left on the monster.
        EXPECT_EQ(value(), 2);
        EXPECT_EQ(Monster(*world, 1, 0).LastingCount, 0);
    }
}

// A wall cast on own land at (6,5) for 2 turns shuts that cell even to a flying monster and counts
// one closed cell; after two ends of turn the cell opens again.
TEST(Spells, AClosedCellStopsMovesAndFliers)
{
    auto world = SpellWorld({SpellTarget::Land, SpellEffect::Wall, 0, 2});
    // (6,5) is made player 0's land, so the Land target accepts it.
    world->Map[5][6] = 2;
    const int flier = Place(*world, 0, 5, 5, Stats(1, 10, 3));
    SetAbility(Monster(*world, 0, flier), Ability::Fly);
    ASSERT_TRUE(CastSpell(*world, Row, 6, 5));
    EXPECT_FALSE(CanPass(*world, 6, 5, Monster(*world, 0, flier)));
    EXPECT_FALSE(CanEnter(*world, 6, 5));
    EXPECT_EQ(world->ClosedCount, 1);
    EndTurns(*world, 2);
    EXPECT_EQ(world->ClosedCount, 0);
    EXPECT_TRUE(CanEnter(*world, 6, 5));
}

// One cast per turn: a second cast in the same turn fails, the other player may cast on his turn,
// and an unpaid price or an empty row is refused, each with its own SpellRefusal.
TEST(Spells, OneSpellATurnAndItsPrice)
{
    auto world = SpellWorld({SpellTarget::Enemy, SpellEffect::Damage, 1});
    Place(*world, 0, 5, 5, Stats(1, 10));
    Place(*world, 1, 6, 5, Stats(1, 10));
    ASSERT_TRUE(CastSpell(*world, Row, 6, 5));
    // After one cast the refusal is CastThisTurn, and the second cast fails without effect: the
    // foe has lost only 1 life.
    EXPECT_EQ(WhyNotCast(*world, Row), SpellRefusal::CastThisTurn);
    EXPECT_FALSE(CastSpell(*world, Row, 6, 5));
    EXPECT_EQ(Monster(*world, 1, 0).Life, 9);
    EndTurn(*world);
    EXPECT_EQ(WhyNotCast(*world, Row), SpellRefusal::None) << "the other player may cast";
    EndTurn(*world);
    // Back on player 0's turn, resource 0 is set to 0, so the price of 1 cannot be paid whatever
    // income came in.
    world->Players[0].Resources[0] = 0;
    EXPECT_EQ(WhyNotCast(*world, Row), SpellRefusal::CannotPay);
    // A row holding an empty spell is NotCastable, a reason checked ahead of CannotPay here.
    world->Book.Spells.Spell[Row] = {};
    EXPECT_EQ(WhyNotCast(*world, Row), SpellRefusal::NotCastable);
}

// Casting from the board: choosing the spell marks its targets, a left press on one casts and
// pays, a left press elsewhere cancels and pays nothing, as placing a creature does.
TEST(Spells, ChosenCastOrCancelledByTheNextLeftPress)
{
    // The same setup runs twice: once pressing on a target and once pressing elsewhere.
    for (const bool onTarget : {true, false}) {
        SCOPED_TRACE(onTarget ? "on a target" : "elsewhere");
        auto world = SpellWorld({SpellTarget::Enemy, SpellEffect::Damage, 4});
        Place(*world, 0, 5, 5, Stats(1, 10));
        Place(*world, 1, 6, 5, Stats(1, 10));
        // The book starts open; choosing a spell must close it.
        world->BookOpen = 1;
        Purchase placing;
        // Choosing marks the foe's cell (6,5) in CastZone but not the caster's (5,5); CastZone is
        // indexed [y][x].
        ASSERT_EQ(ChooseSpell(*world, Row, placing), SpellRefusal::None);
        EXPECT_EQ(world->BookOpen, 0);
        EXPECT_EQ(world->CastZoneValid, 1);
        EXPECT_EQ(world->CastZone[5][6], 1);
        EXPECT_EQ(world->CastZone[5][5], 0);
        Purchase other;
        EXPECT_EQ(ChooseCreature(*world, 0, other), Choice::Refused) << "one thing waits at a time";
        // (6,5) is a target and (9,9) is empty ground. Either press clears the zone, but only the
        // press on the target casts: it takes 4 life, 10 to 6, takes 1 unit of resource 0, and
        // sets SpellCast.
        const ClickResult result =
            ClickBoard(*world, MouseButton::Left, onTarget ? 6 : 9, onTarget ? 5 : 9, placing, {});
        EXPECT_EQ(result.Cast, onTarget);
        EXPECT_EQ(world->CastZoneValid, 0);
        EXPECT_EQ(Monster(*world, 1, 0).Life, onTarget ? 6 : 10);
        EXPECT_EQ(world->Players[0].Resources[0], onTarget ? 1 : 2);
        EXPECT_EQ(world->SpellCast, onTarget ? 1 : 0);
    }
}
