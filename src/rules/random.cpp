// The game's one source of chance.
#include "rules/rules.h"

#include <random>

namespace
{

RandomEngine& ProcessGenerator()
{
    static RandomEngine generator(DefaultRandomSeed);
    return generator;
}

thread_local RandomEngine* current = nullptr;

RandomEngine& Generator()
{
    return current != nullptr ? *current : ProcessGenerator();
}

} // namespace

void SeedRandom(std::uint32_t seed)
{
    ProcessGenerator().seed(seed);
}

RandomScope::RandomScope(RandomEngine& engine) : previous_(current)
{
    current = &engine;
}

RandomScope::~RandomScope()
{
    current = previous_;
}

int RandomBelow(int n)
{
    if (n <= 0)
        return 0;
    // Draws at or above the largest multiple of n are thrown back, so every value
    // of 0..n-1 is equally likely and the reduction is the same everywhere.
    constexpr std::uint64_t span = std::uint64_t{1} << 32;
    const std::uint64_t bound = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = span - span % bound;
    std::uint64_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(Generator()());
    } while (draw >= limit);
    return static_cast<int>(draw % bound);
}
