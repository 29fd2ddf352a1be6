/*
 * Builds a new game from a folder's files in a local Game and moves it into the caller's game only
 * at the end. Any exception on the way therefore leaves the caller's game as it was. The random
 * source is seeded before the world is made, so one seed always gives one deal.
 */
#include "game/start.h"

#include "data/data_error.h"
#include "data/game_path.h"
#include "data/map_file.h"
#include "data/monster_catalogue.h"
#include "rules/rules.h"

#include <filesystem>

void StartGame(Game& game, const std::string& baseDirectory, const Parameters& parameters, std::uint32_t seed)
{
    Game fresh;
    for (int p = 0; p < PlayerCount; ++p)
        fresh.Seats[p] = game.Seats[p];
    fresh.Options = game.Options;
    fresh.Seed(seed);
    WorldType& world = *fresh.World;
    RandomScope chance(fresh.Random);

    std::error_code error;
    // Checked before NewWorld so that a missing map is reported against parameters.par, where its
    // name comes from; the error_code form makes a file system failure count as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(GamePath(baseDirectory + "map\\" + parameters.Map + ".map"), error))
        throw DataError(GamePath(baseDirectory + "parameters.par") + ": " +
                        MissingMapMessage(parameters.Map, MapNames(baseDirectory)));
    NewWorld(world, 0, parameters.Name1, parameters.Name2, parameters.Castle1, parameters.Castle2,
             baseDirectory + "map\\" + parameters.Map, baseDirectory);
    const int life = CastleLife(parameters);
    // Set after NewWorld so that the parameters decide every castle's life and maximum.
    for (PlayerType& player : world.Players) {
        player.MaxLife = life;
        player.Life = life;
    }
    SelectCell(world, 2, 2);
    const int units = StartingResourceUnits(parameters);
    // All of player 0's units are drawn before player 1's; swapping the loops would deal different
    // resources from the same seed.
    for (int player = 0; player < PlayerCount; ++player)
        for (int unit = 0; unit < units; ++unit)
            AddRandomResource(world, player);
    LoadMonsterCatalogue(world.Catalogue, baseDirectory + "\\data\\mon");
    ClearCastZone(world);
    ClearMoveZone(world);
    world.Book.Table = CreaturesTable;
    game = std::move(fresh);
}

Game GameOfFolder(const std::string& baseDirectory, const std::string& map, std::uint32_t seed)
{
    Parameters parameters;
    LoadParameters(parameters, baseDirectory + "parameters.par");
    parameters.Map = map;
    Game game;
    StartGame(game, baseDirectory, parameters, seed);
    return game;
}
