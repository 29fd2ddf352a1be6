// The parameters file, and what a new game makes of it: the castles' life, the starting
// resources handed out unit by unit, and the victory check on those castles.
#include "data/parameters.h"

#include "fuzz_input.h"
#include "rules/rules.h"

#include <memory>
#include <numeric>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in = InputStream(data, size);
    Parameters parameters;
    LoadParameters(parameters, in);
    for (const std::string* value : {&parameters.Name1, &parameters.Name2, &parameters.Map, &parameters.Style,
                                     &parameters.Life, &parameters.Resorses})
        FUZZ_REQUIRE(value->find_first_of("\r\n\x1a") == std::string::npos);

    SeedRandom(DefaultRandomSeed);
    auto world = std::make_unique<WorldType>();
    const int none[ResourceCount] = {};
    const int life = CastleLife(parameters);
    InitPlayer(world->Players[0], parameters.Name1, 0, none, life, parameters.Castle1);
    InitPlayer(world->Players[1], parameters.Name2, 1, none, life, parameters.Castle2);
    const int units = StartingResourceUnits(parameters);
    FUZZ_REQUIRE(units == 0 || units == 6 || units == 18 || units == 36);
    for (PlayerType& player : world->Players) {
        for (int unit = 0; unit < units; ++unit)
            AddRandomResource(*world, player.Index);
        FUZZ_REQUIRE(std::accumulate(std::begin(player.Resources), std::end(player.Resources), 0) == units);
    }
    const Victory victory = CheckVictory(*world);
    FUZZ_REQUIRE((victory.Result == Outcome::None) == (life > 0));
    return 0;
}
