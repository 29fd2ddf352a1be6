// The computer player's planning time for one whole turn at each level: on positions of the
// default game in mid-play (games of the computer against itself, stopped at turns 10, 20 and 30
// on every map), and on a crowded board of 25 monsters a side. Each iteration plans the turn of
// the next position in turn; "evaluations" is the mean number of positions the planner weighed.
#include "ai/computer_player.h"
#include "data/parameters.h"
#include "game/action.h"
#include "game/game.h"
#include "game/start.h"
#include "rules/rules.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>
#include <vector>

namespace
{

const std::string AiGameDir = std::string(QM_GAME_DIR) + "/";

Game FreshGame(const std::string& map, std::uint32_t seed)
{
    return GameOfFolder(AiGameDir, map, seed);
}

const std::vector<Game>& MidGames()
{
    static const std::vector<Game> games = [] {
        std::vector<Game> kept;
        for (const char* map : {"field", "river", "ruins"})
            for (std::uint32_t seed : {1u, 2u}) {
                Game game = FreshGame(map, seed);
                for (int turn = 1; turn <= 30 && !GameOver(game); ++turn) {
                    if (turn % 10 == 0)
                        kept.push_back(game);
                    for (const Action& action : PlanTurn(game, Level::Normal))
                        Apply(game, action);
                }
            }
        return kept;
    }();
    return games;
}

// The field with 25 monsters of every kind of the catalogue on each half, all fresh.
const std::vector<Game>& Crowds()
{
    static const std::vector<Game> games = [] {
        Game game = FreshGame("field", 5);
        WorldType& w = *game.World;
        int kinds = 0;
        while (kinds < MaxCatalogue && !w.Catalogue.Monsters[kinds].Name.empty())
            ++kinds;
        for (int side = 0; side < PlayerCount && kinds > 0; ++side) {
            PlayerType& owner = w.Players[side];
            for (int i = 0; i < BoardWidth * BoardHeight && owner.MonsterCount < 25; ++i) {
                const int x = side == 0 ? i % 9 : BoardWidth - 1 - i % 9;
                const int y = side == 0 ? 3 + i / 9 : BoardHeight - 4 - i / 9;
                if (!OnBoard(x, y) || w.Map[y][x] == VoidTerrain || CastleAt(w, x, y) != 0 ||
                    MonsterAt(w, x, y))
                    continue;
                MonType& m = owner.Monsters[owner.MonsterCount];
                m = w.Catalogue.Monsters[(owner.MonsterCount * 7 + side * 3) % kinds];
                m.Life = m.MaxLife;
                m.MovesLeft = m.Speed;
                m.X = m.PlacedX = x;
                m.Y = m.PlacedY = y;
                SetAbility(m, Ability::Attack);
                ++owner.MonsterCount;
            }
        }
        std::vector<Game> kept{game};
        // The other side's first turn on the crowded board as well.
        for (const Action& action : PlanTurn(game, Level::Normal))
            Apply(game, action);
        kept.push_back(game);
        return kept;
    }();
    return games;
}

void Plan(benchmark::State& state, const std::vector<Game>& games, Level level)
{
    if (games.empty()) {
        state.SkipWithError("no position to plan");
        return;
    }
    std::size_t next = 0;
    long long evaluations = 0;
    for (auto _ : state) {
        PlanStats stats;
        benchmark::DoNotOptimize(PlanTurn(games[next], level, &stats));
        evaluations += stats.Evaluations;
        next = (next + 1) % games.size();
    }
    state.counters["evaluations"] = benchmark::Counter(
        static_cast<double>(evaluations) / static_cast<double>(std::max<long long>(state.iterations(), 1)));
}

void PlanMidGameEasy(benchmark::State& state)
{
    Plan(state, MidGames(), Level::Easy);
}
void PlanMidGameNormal(benchmark::State& state)
{
    Plan(state, MidGames(), Level::Normal);
}
void PlanMidGameHard(benchmark::State& state)
{
    Plan(state, MidGames(), Level::Hard);
}
void PlanCrowdEasy(benchmark::State& state)
{
    Plan(state, Crowds(), Level::Easy);
}
void PlanCrowdNormal(benchmark::State& state)
{
    Plan(state, Crowds(), Level::Normal);
}
void PlanCrowdHard(benchmark::State& state)
{
    Plan(state, Crowds(), Level::Hard);
}
BENCHMARK(PlanMidGameEasy)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanMidGameNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanMidGameHard)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanCrowdEasy)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanCrowdNormal)->Unit(benchmark::kMillisecond);
BENCHMARK(PlanCrowdHard)->Unit(benchmark::kMillisecond);

} // namespace

namespace
{

// The turns the computer at Normal plays on the mid-play positions, applied to copies of them:
// with the events of every action recorded, and without (the floor the events cost is set on).
void ApplyTurns(benchmark::State& state, EventRecord record)
{
    static const std::vector<std::pair<Game, std::vector<Action>>> turns = [] {
        std::vector<std::pair<Game, std::vector<Action>>> planned;
        for (const Game& game : MidGames())
            planned.emplace_back(game, PlanTurn(game, Level::Normal));
        return planned;
    }();
    std::size_t next = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto& [position, actions] = turns[next++ % turns.size()];
        Game game = position;
        state.ResumeTiming();
        for (const Action& action : actions)
            events += Apply(game, action, record).Happened.size();
    }
    benchmark::DoNotOptimize(events);
}

void ApplyWithEvents(benchmark::State& state)
{
    ApplyTurns(state, EventRecord::Kept);
}
void ApplyWithoutEvents(benchmark::State& state)
{
    ApplyTurns(state, EventRecord::Skipped);
}
BENCHMARK(ApplyWithEvents)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyWithoutEvents)->Unit(benchmark::kMicrosecond);

} // namespace
