// Whole games on the default data, played by the rules with a plain strategy for both
// sides: a castle must fall, and not in the first few turns.
#include "data/map_file.h"
#include "data/monster_catalogue.h"
#include "data/parameters.h"
#include "game/default_game.h"
#include "rules/rules.h"
#include "rules/world.h"
#include "support/seed_guard.h"

#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace
{

int CatalogueCount(const DataType& catalogue)
{
    int n = 0;
    while (n < MaxCatalogue && !catalogue.Monsters[n].Name.empty())
        ++n;
    return n;
}

// Each side buys the dearest creature it can pay for, places it on its land as near the
// enemy as it can, and then every monster strikes the enemy castle if it can, else the
// weakest enemy in reach, else walks toward the enemy castle and tries again.
class Skirmish
{
  public:
    Skirmish(const Parameters& parameters, const std::string& map) : world_(std::make_unique<WorldType>())
    {
        WorldType& w = *world_;
        NewWorld(w, 0, parameters.Name1, parameters.Name2, parameters.Castle1, parameters.Castle2,
                 GameDir + "map\\" + map, GameDir);
        for (PlayerType& player : w.Players)
            player.Life = player.MaxLife = CastleLife(parameters);
        for (int player = 0; player < PlayerCount; ++player)
            for (int unit = 0; unit < StartingResourceUnits(parameters); ++unit)
                AddRandomResource(w, player);
        LoadMonsterCatalogue(w.Catalogue, GameDir + "data\\mon");
        for (int player = 0; player < PlayerCount; ++player)
            toEnemy_[player] = StepsToCastle(w, 1 - player);
    }

    // Plays until a castle falls or turns run out; returns the number of turns played.
    int Play(int turnLimit)
    {
        WorldType& w = *world_;
        for (int turn = 1; turn <= turnLimit; ++turn) {
            const int player = w.CurrentPlayer;
            Buy(player);
            for (int i = 0; i < w.Players[player].MonsterCount; ++i)
                Act(player, i);
            if (CheckVictory(w).Result != Outcome::None)
                return turn;
            EndTurn(w);
        }
        return turnLimit;
    }

    const WorldType& World() const { return *world_; }
    int Bought(int player) const { return bought_[player]; }

  private:
    void Buy(int player)
    {
        WorldType& w = *world_;
        const Book1Type& shop = w.Book.Creatures;
        for (;;) {
            UpdateAffordable(w, player);
            int choice = -1, best = -1;
            for (int i = 0; i < CatalogueCount(w.Catalogue); ++i) {
                int price = 0;
                for (int r = 0; r < ResourceCount; ++r)
                    price += shop.Cost[r][i];
                if (shop.Affordable[i] && price > best) {
                    best = price;
                    choice = i;
                }
            }
            if (choice < 0)
                return;
            BuildCastZone(w);
            int px = -1, py = -1;
            for (int y = 0; y < BoardHeight; ++y)
                for (int x = 0; x < BoardWidth; ++x)
                    if (w.CastZone[y][x] && (px < 0 || toEnemy_[player][y][x] < toEnemy_[player][py][px])) {
                        px = x;
                        py = y;
                    }
            ClearCastZone(w);
            if (px < 0 || !Summon(w, px, py, choice))
                return;
            for (int r = 0; r < ResourceCount; ++r)
                PayResource(w, player, shop.Cost[r][choice], r);
            ++bought_[player];
        }
    }

    void Select(int player, int i)
    {
        WorldType& w = *world_;
        const MonType& m = w.Players[player].Monsters[i];
        SelectCell(w, m.X, m.Y);
        BuildMoveZone(w);
        BuildAttackZone(w);
    }

    void Act(int player, int i)
    {
        Select(player, i);
        if (Strike(player, i))
            return;
        WorldType& w = *world_;
        const MonType& m = w.Players[player].Monsters[i];
        int tx = m.X, ty = m.Y;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (w.MoveZone[y][x] % 10 == 1 && toEnemy_[player][y][x] >= 0 &&
                    toEnemy_[player][y][x] < toEnemy_[player][ty][tx]) {
                    tx = x;
                    ty = y;
                }
        if (tx == m.X && ty == m.Y)
            return;
        MoveMonster(w, tx, ty, false);
        Select(player, i);
        Strike(player, i);
    }

    // A right click on (x, y) as the board takes it: a strike on the cell (a line for a
    // line attacker) where there is ground, and one more blow where a castle stands.
    bool Strike(int player, int i)
    {
        WorldType& w = *world_;
        const int enemy = 1 - player;
        const MonType& m = w.Players[player].Monsters[i];
        int tx = -1, ty = -1, weakest = 0;
        for (int y = 0; y < BoardHeight && tx < 0; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (w.AttackZone[y][x] == 2 && CastleAt(w, x, y) == enemy + 1) {
                    tx = x;
                    ty = y;
                    break;
                }
        if (tx < 0) {
            const PlayerType& foe = w.Players[enemy];
            for (int j = 0; j < foe.MonsterCount; ++j) {
                const MonType& d = foe.Monsters[j];
                if (w.AttackZone[d.Y][d.X] == 1 && !OwnInLine(player, m, d.X, d.Y) &&
                    (tx < 0 || d.Life < weakest)) {
                    tx = d.X;
                    ty = d.Y;
                    weakest = d.Life;
                }
            }
        }
        if (tx < 0)
            return false;

        const int zone = w.AttackZone[ty][tx];
        if (w.Map[ty][tx] != 0 && (zone == 1 || zone == 2)) {
            if (m.LineRange < 2)
                AttackCell(w, tx, ty);
            else
                LineAttack(w, tx, ty);
        }
        if (zone == 2)
            AttackCell(w, tx, ty);
        SetAbility(w.Players[player].Monsters[w.Selection.Monster], Ability::Attack, false);
        ++strikes_[player];
        return true;
    }

    // Whether a line attack from m to (x, y) would also hit one of player's monsters.
    bool OwnInLine(int player, const MonType& m, int x, int y) const
    {
        if (m.LineRange < 2)
            return false;
        const PlayerType& own = world_->Players[player];
        for (int j = 0; j < own.MonsterCount; ++j) {
            const MonType& o = own.Monsters[j];
            const bool sameRow = o.Y == m.Y && y == m.Y && (o.X - m.X) * (x - m.X) > 0 &&
                                 std::abs(o.X - m.X) <= std::abs(x - m.X);
            const bool sameColumn = o.X == m.X && x == m.X && (o.Y - m.Y) * (y - m.Y) > 0 &&
                                    std::abs(o.Y - m.Y) <= std::abs(y - m.Y);
            if (sameRow || sameColumn)
                return true;
        }
        return false;
    }

    std::unique_ptr<WorldType> world_;
    StepGrid toEnemy_[PlayerCount];
    int bought_[PlayerCount] = {};
    int strikes_[PlayerCount] = {};
};

TEST(DefaultGamePlay, ACastleFallsAfterASensibleNumberOfTurnsOnEveryMap)
{
    struct Case {
        std::string map;
        std::uint32_t seed;
    };
    const Parameters parameters = DefaultParameters();
    const std::vector<Case> cases = {
        {"field", DefaultRandomSeed}, {"field", 7}, {"river", DefaultRandomSeed}, {"river", 7},
        {"ruins", DefaultRandomSeed}, {"ruins", 7},
    };
    // A turn is one player's; 200 turns is a long evening at one machine.
    constexpr int TurnLimit = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map + ", seed " + std::to_string(c.seed));
        SeedGuard seed(c.seed);
        Skirmish game(parameters, c.map);
        const int turns = game.Play(TurnLimit);
        const WorldType& w = game.World();
        std::cout << "[ game     ] " << c.map << " seed " << c.seed << ": " << turns << " turns, castles "
                  << w.Players[0].Life << " / " << w.Players[1].Life << ", bought " << game.Bought(0) << " / "
                  << game.Bought(1) << "\n";
        EXPECT_NE(CheckVictory(w).Result, Outcome::None) << "no castle fell in " << TurnLimit << " turns";
        // Both sides get at least ten turns to build and defend before a castle can fall.
        EXPECT_GT(turns, 20);
    }
}

} // namespace
