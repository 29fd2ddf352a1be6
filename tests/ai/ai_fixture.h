// Games for the computer player's tests: the default game beside the test program, and boards
// set up monster by monster.
#pragma once

#include "data/parameters.h"
#include "game/game.h"
#include "game/start.h"
#include "rules/rules.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

// The build's copy of game/, ending in a separator.
inline const std::string DefaultGameDir = std::string(QM_GAME_DIR) + "/";

inline Game NewGame(const std::string& dir, const std::string& map, std::uint32_t seed)
{
    return GameOfFolder(dir, map, seed);
}

// Puts a monster of the catalogue on the board for player, fresh as a purchase, with life when
// it is given.
inline void Put(WorldType& world, int player, const std::string& name, int x, int y, int life = 0)
{
    const int k = FindCatalogueIndex(world.Catalogue, name);
    ASSERT_NE(k, NotInCatalogue) << name;
    PlayerType& owner = world.Players[player];
    MonType& m = owner.Monsters[owner.MonsterCount++];
    m = world.Catalogue.Monsters[k];
    m.Life = life > 0 ? life : m.MaxLife;
    m.MovesLeft = m.Speed;
    m.X = m.PlacedX = x;
    m.Y = m.PlacedY = y;
    SetAbility(m, Ability::Attack);
}

// The default field with no monsters and nothing to buy, player 0 on turn.
inline Game EmptyField()
{
    Game game = NewGame(DefaultGameDir, "field", 1);
    for (PlayerType& p : game.World->Players) {
        p.MonsterCount = 0;
        for (int& r : p.Resources)
            r = 0;
    }
    return game;
}
