// Casting the spells of a spells table (the input, as data/SPELL.myp) on a small board. Every
// spell that reads as castable is cast on a few of its targets spread over the board, and the
// world must stay whole after the cast and through the ends of turn that follow, and every
// lasting change must come back exactly when the spells end. The play is bounded (a few
// targets, a few ends of turn, and for the fuzzer a few spells) so that it tries many tables a
// second.
#include "data/book_catalogue.h"
#include "fuzz_input.h"
#include "rules/rules.h"
#include "world_checks.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <sstream>

namespace
{

// Targets cast on per spell and ends of turn played after a cast, at most.
constexpr int TargetsTried = 4;
constexpr int TurnsPlayed = 6;

// The fuzzer casts the first two different spells of a table, so that it tries over a thousand
// tables a second (a table of a hundred spells, each cast on four targets, took over ten ms); it
// reaches the spells further down by changing these, and casts are independent of one another.
// The replay of the corpus casts every spell of its tables.
#ifdef QM_LIBFUZZER
constexpr int SpellsCast = 2;
constexpr bool SkipRepeats = true;
#else
constexpr int SpellsCast = MaxBookEntries;
constexpr bool SkipRepeats = false;
#endif

// A world is large: the board and the world each cast plays on are made once and copied over
// for every input and every cast, as allocating them anew took most of the run's time.
WorldType& Reused(int which)
{
    static const std::unique_ptr<WorldType> worlds[2] = {std::make_unique<WorldType>(),
                                                         std::make_unique<WorldType>()};
    return *worlds[which];
}

// A board of both players' lands and open ground, four monsters a side (one undead, one
// poisoned, one protected), corpses, castles at half life, and stocks that pay any price a
// table can set.
const WorldType& SpellBoard(const Book1Type& spells)
{
    static const auto blank = std::make_unique<const WorldType>();
    WorldType* world = &Reused(0);
    *world = *blank;
    const int resources[ResourceCount] = {};
    InitPlayer(world->Players[0], "A", 0, resources, 20, "a");
    InitPlayer(world->Players[1], "B", 1, resources, 20, "b");
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            world->Map[y][x] = x < 6 ? 2 : x >= 12 ? 3 : (x + y) % 7 == 0 ? VoidTerrain : 1;
    world->Book.Spells = spells;
    world->Catalogue.Monsters[0].Name = "imp";
    world->Catalogue.Monsters[0].MaxLife = 4;
    const unsigned char none[AbilityBytes] = {};
    for (int p = 0; p < PlayerCount; ++p) {
        PlayerType& player = world->Players[p];
        player.Life = 10;
        for (int r = 0; r < ResourceCount; ++r)
            player.Resources[r] = INT_MAX;
        for (int j = 0; j < 4; ++j) {
            MonType& m = player.Monsters[j];
            InitMonster(m, j, 1, 0, 3 + 2 * j, 2, 4 + 9 * p + j, 3 + 3 * j, none, "imp", 0);
            m.Life = 2 + j;
            SetAbility(m, Ability::Attack);
        }
        SetAbility(player.Monsters[1], Ability::BeDead);
        SetAbility(player.Monsters[2], Ability::Poison);
        SetAbility(player.Monsters[3], Ability::MagicalProtection);
        player.MonsterCount = 4;
        AddCorpse(*world, 8 + p, 14, "imp");
    }
    return *world;
}

void CastOn(const WorldType& board, int row, int x, int y)
{
    WorldType& world = Reused(1);
    world = board;
    FUZZ_REQUIRE(WhyNotCast(world, row) == SpellRefusal::None);
    FUZZ_REQUIRE(CastSpell(world, row, x, y));
    CheckWorld(world);
    FUZZ_REQUIRE(WhyNotCast(world, row) == SpellRefusal::CastThisTurn);
    const SpellType& spell = world.Book.Spells.Spell[row];
    const int turns = std::min(spell.Turns + 1, TurnsPlayed);
    for (int turn = 0; turn < turns; ++turn) {
        EndTurn(world);
        CheckWorld(world);
    }
    if (spell.Turns < turns) {
        FUZZ_REQUIRE(world.ClosedCount == 0);
        // A lasting change of power or speed, once ended, leaves the monsters that outlived it
        // as they were (the board's monsters have no other lasting change, and nothing else
        // changes power or speed at an end of turn).
        if (spell.Effect == SpellEffect::Power || spell.Effect == SpellEffect::Speed)
            for (int p = 0; p < PlayerCount; ++p)
                for (int j = 0; j < world.Players[p].MonsterCount; ++j) {
                    const MonType& m = world.Players[p].Monsters[j];
                    FUZZ_REQUIRE(m.LastingCount == 0);
                    // Monsters do not move at an end of turn: the one made on its cell.
                    for (int k = 0; k < board.Players[p].MonsterCount; ++k) {
                        const MonType& before = board.Players[p].Monsters[k];
                        if (before.X == m.X && before.Y == m.Y)
                            FUZZ_REQUIRE(m.Power == before.Power && m.Speed == before.Speed);
                    }
                }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream text(InputText(data, size), std::ios::binary);
    Book1Type spells;
    LoadSpellTable(spells, text);
    const WorldType* board = nullptr;
    const SpellType* cast[MaxBookEntries];
    int spellsCast = 0;
    for (int row = 0; row < MaxBookEntries && spellsCast < SpellsCast; ++row) {
        const SpellType& spell = spells.Spell[row];
        if (spell.Target == SpellTarget::None)
            continue;
        if (SkipRepeats &&
            std::any_of(cast, cast + spellsCast, [&](const SpellType* c) { return *c == spell; }))
            continue;
        cast[spellsCast++] = &spell;
        if (!board)
            board = &SpellBoard(spells);
        // The targets, every one found, a few of them cast on, spread from first to last.
        int targets = 0;
        int target[BoardHeight * BoardWidth];
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (SpellTargets(*board, row, x, y))
                    target[targets++] = y * BoardWidth + x;
        const int step = std::max(1, targets / TargetsTried);
        for (int k = 0; k < TargetsTried && k * step < targets; ++k)
            CastOn(*board, row, target[k * step] % BoardWidth, target[k * step] / BoardWidth);
    }
    return 0;
}
