// The casts the planner only tries go straight through the rules (TryCast): on every cast worth
// trying, they must leave the game exactly as the cast a person makes (PlayCast) leaves it, but
// for the selection and the zones, which the planner never reads.
#include "ai/ai_fixture.h"
#include "ai/baseline_players.h"
#include "ai/computer_player.h"
#include "ai/spell_casts.h"
#include "game/action.h"
#include "rules/rules.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{

// What a cast can change and the planner reads, compared part by part so a failure names it.
void ExpectSamePlay(const Game& played, const Game& tried)
{
    const WorldType& a = *played.World;
    const WorldType& b = *tried.World;
    for (int p = 0; p < PlayerCount; ++p)
        EXPECT_TRUE(a.Players[p] == b.Players[p]) << "player " << p;
    EXPECT_EQ(a.CorpseCount, b.CorpseCount);
    EXPECT_TRUE(std::equal(std::begin(a.Corpses), std::end(a.Corpses), std::begin(b.Corpses)));
    EXPECT_EQ(a.MagicCount, b.MagicCount);
    EXPECT_TRUE(std::equal(std::begin(a.Magics), std::end(a.Magics), std::begin(b.Magics)));
    EXPECT_EQ(a.ClosedCount, b.ClosedCount);
    EXPECT_TRUE(std::equal(std::begin(a.Closed), std::end(a.Closed), std::begin(b.Closed)));
    EXPECT_EQ(a.SpellCast, b.SpellCast);
    EXPECT_EQ(a.CurrentPlayer, b.CurrentPlayer);
    EXPECT_TRUE(std::equal(&a.Map[0][0], &a.Map[0][0] + BoardWidth * BoardHeight, &b.Map[0][0]));
    EXPECT_TRUE(a.Book.Spells == b.Book.Spells);
    EXPECT_TRUE(played.Random == tried.Random);
}

// A crowded field: 20 monsters of the catalogue a side, near enough to strike, every resource
// plentiful so that every spell of the book can be paid for.
Game Crowd(std::uint32_t seed)
{
    Game game = NewGame(DefaultGameDir, "field", seed);
    WorldType& w = *game.World;
    int kinds = 0;
    while (kinds < MaxCatalogue && !w.Catalogue.Monsters[kinds].Name.empty())
        ++kinds;
    for (int side = 0; side < PlayerCount; ++side) {
        PlayerType& owner = w.Players[side];
        for (int& r : owner.Resources)
            r += 20;
        for (int i = 0; i < BoardWidth * BoardHeight && owner.MonsterCount < 20; ++i) {
            const int x = side == 0 ? 2 + i % 7 : BoardWidth - 3 - i % 7;
            const int y = side == 0 ? 2 + i / 7 : BoardHeight - 3 - i / 7;
            if (w.Map[y][x] == VoidTerrain || CastleAt(w, x, y) != 0 || MonsterAt(w, x, y))
                continue;
            Put(w, side, w.Catalogue.Monsters[(owner.MonsterCount * 5 + side + seed) % kinds].Name, x, y);
        }
    }
    return game;
}

} // namespace

TEST(SpellCasts, ACastTriedLeavesTheGameAsTheCastPlayed)
{
    // Crowds, then the games they turn into: wounds, corpses, lasting spells and walls.
    std::vector<Game> positions;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        Game game = Crowd(seed);
        for (int turn = 0; turn < 8 && !GameOver(game); ++turn) {
            positions.push_back(game);
            const std::vector<Action> actions =
                turn % 2 == 0 ? PlanTurn(game, Level::Normal) : RandomTurn(game, seed * 100 + turn);
            for (const Action& action : actions)
                Apply(game, action);
        }
    }
    std::set<int> rowsCast;
    int casts = 0;
    for (std::size_t n = 0; n < positions.size(); ++n) {
        for (const Cast& cast : CastsWorthTrying(positions[n])) {
            SCOPED_TRACE("position " + std::to_string(n) + ", spell " + std::to_string(cast.Row) + " on " +
                         std::to_string(cast.X) + "," + std::to_string(cast.Y));
            Game played = positions[n];
            Game tried = positions[n];
            std::vector<Action> actions;
            const bool cast1 = PlayCast(played, cast, actions);
            ASSERT_EQ(TryCast(tried, cast), cast1);
            ExpectSamePlay(played, tried);
            if (cast1) {
                rowsCast.insert(cast.Row);
                ++casts;
            }
        }
    }
    // The positions exercise many spells, each on many targets.
    EXPECT_GE(rowsCast.size(), 8u);
    EXPECT_GE(casts, 200);
}
