// Saving and loading a game in the middle: the default game on its field with 20 monsters a
// side, corpses, a creature chosen and waiting to be placed, and thirty turns in the log. A save
// is the text written (WriteSave); a load reads it back against the game folder (ReadSave:
// parsing, every value checked, the fingerprint of the folder's files, the catalogue and the
// book's tables read again). "bytes" is the size of the file.
#include "game/action.h"
#include "game/start.h"
#include "rules/rules.h"
#include "save/save_file.h"

#include <benchmark/benchmark.h>
#include <string>

namespace
{

const std::string SaveGameDir = std::string(QM_GAME_DIR) + "/";

struct Saved {
    Game game;
    SaveHeader header;
    std::string text;
};

const Saved& FortyMonsters()
{
    static const Saved saved = [] {
        Saved s;
        s.game = GameOfFolder(SaveGameDir, "field", 8);
        WorldType& world = *s.game.World;
        int placed = 0;
        for (int y = 0; y < BoardHeight && placed < 40; ++y)
            for (int x = 0; x < BoardWidth && placed < 40; ++x) {
                if (world.Map[y][x] == VoidTerrain || CastleAt(world, x, y) != 0 || MonsterAt(world, x, y))
                    continue;
                PlayerType& owner = world.Players[placed % 2];
                MonType& m = owner.Monsters[owner.MonsterCount++];
                m = world.Catalogue.Monsters[placed % 7];
                m.Life = m.MaxLife;
                m.MovesLeft = m.Speed;
                m.X = m.PlacedX = x;
                m.Y = m.PlacedY = y;
                ++placed;
            }
        for (int i = 0; i < 12; ++i) {
            CorpseType& corpse = world.Corpses[world.CorpseCount++];
            corpse.Name = world.Catalogue.Monsters[i % 7].Name;
            corpse.X = i;
            corpse.Y = 8;
        }
        for (int turn = 0; turn < 60; ++turn)
            Apply(s.game, Action::EndTurn());
        s.header = {SaveGameDir, "field", "S1", "bench-game", GameFingerprint(SaveGameDir, "field")};
        s.text = WriteSave(s.game, s.header);
        return s;
    }();
    return saved;
}

void SaveMidGame(benchmark::State& state)
{
    const Saved& saved = FortyMonsters();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = WriteSave(saved.game, saved.header);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["bytes"] = double(bytes);
    state.counters["monsters"] =
        double(saved.game.World->Players[0].MonsterCount + saved.game.World->Players[1].MonsterCount);
}

void LoadMidGame(benchmark::State& state)
{
    const Saved& saved = FortyMonsters();
    for (auto _ : state) {
        SavedGame loaded = ReadSave(saved.text);
        benchmark::DoNotOptimize(loaded.Play.World.get());
    }
    state.counters["bytes"] = double(saved.text.size());
}

} // namespace

BENCHMARK(SaveMidGame)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadMidGame)->Unit(benchmark::kMillisecond);
