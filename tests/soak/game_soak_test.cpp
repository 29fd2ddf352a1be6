// Random play without the window, through the game's actions alone, over the default game: the
// random player of both sides (which buys, moves, strikes, and chooses and casts spells), then
// the random player against the computer, for as many actions as QM_SOAK_EVENTS says (a short
// run by default) from the seed QM_SOAK_SEED. Every action must be one the rules take, and after
// every action the world must be whole. A game that ends makes way for the next, on the next map.
#include "ai/baseline_players.h"
#include "ai/computer_player.h"
#include "game/action.h"
#include "game/game.h"
#include "game/start.h"
#include "rules/rules.h"
#include "soak/world_invariants.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const std::string GameDir = std::string(QM_GAME_DIR) + "/";
constexpr long ShortRun = 3000;

long Setting(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

struct Tally {
    int games = 0;
    int turns = 0;
    int casts = 0;
    int mostLasting = 0; // lasting spells on one monster at once
    int mostClosed = 0;  // cells closed at once
};

void Count(Tally& tally, const WorldType& world, const Change& change)
{
    tally.casts += change.Click.Cast ? 1 : 0;
    tally.turns += change.TurnEnded ? 1 : 0;
    tally.mostClosed = std::max(tally.mostClosed, world.ClosedCount);
    for (const PlayerType& player : world.Players)
        for (int j = 0; j < std::min(player.MonsterCount, MaxMonsters); ++j)
            tally.mostLasting = std::max(tally.mostLasting, player.Monsters[j].LastingCount);
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// Random turns on both sides, or against the computer on side computerSide when that is a side.
void SoakGames(int computerSide)
{
    const auto seed = std::uint32_t(Setting("QM_SOAK_SEED", 1));
    const long events = Setting("QM_SOAK_EVENTS", ShortRun);
    const std::vector<std::string> maps = {"field", "river", "ruins"};
    Tally tally;
    std::deque<std::string> trail; // the last actions, to tell what led to a failure
    Game game;
    std::vector<Action> turn;
    std::size_t next = 0;
    for (long event = 1; event <= events; ++event) {
        if (tally.games == 0 || GameOver(game)) {
            game = GameOfFolder(GameDir, maps[std::size_t(tally.games) % maps.size()], seed + tally.games);
            ++tally.games;
            turn.clear();
            trail.clear();
        }
        if (next >= turn.size()) {
            turn = game.CurrentPlayer() == computerSide
                       ? PlanTurn(game, Level::Normal)
                       : RandomTurn(game, seed * 7919u + std::uint32_t(event));
            next = 0;
            ASSERT_FALSE(turn.empty()) << "no turn for a game that goes on";
        }
        const Action action = turn[next++];
        trail.push_back("player " + std::to_string(game.CurrentPlayer()) + ": " + Describe(action));
        if (trail.size() > 12)
            trail.pop_front();
        std::ostringstream where;
        where << "action " << event << " of seed " << seed << " (QM_SOAK_SEED=" << seed
              << " QM_SOAK_EVENTS=" << event << " repeats it), game " << tally.games << ", after:\n";
        for (const std::string& line : trail)
            where << "  " << line << "\n";

        ASSERT_TRUE(Accepts(game, action)) << where.str() << "the rules refuse it";
        const Change change = Apply(game, action);
        ASSERT_TRUE(change.Accepted) << where.str() << "the rules did nothing";
        const std::vector<std::string> broken = BrokenInvariants(*game.World);
        ASSERT_TRUE(broken.empty()) << where.str() << "the world is broken:\n" << Joined(broken);
        Count(tally, *game.World, change);
        if (GameOver(game))
            next = turn.size();
    }

    std::cout << events << " actions from seed " << seed << ": " << tally.games << " games, " << tally.turns
              << " turns, " << tally.casts << " spells cast; at most " << tally.mostLasting
              << " lasting spells on one monster and " << tally.mostClosed << " cells closed\n";
    // A run as long as the short one casts spells.
    if (events >= ShortRun) {
        EXPECT_GT(tally.casts, 0);
    }
}

TEST(GameSoak, RandomPlayWithSpellsKeepsTheWorldWhole)
{
    SoakGames(NoPlayer);
}

TEST(GameSoak, RandomPlayAgainstTheComputerKeepsTheWorldWhole)
{
    SoakGames(1);
}

} // namespace
