// Seeds the game's chance for one test and puts the program's start-up seed back afterwards.
#pragma once

#include "rules/rules.h"

#include <cstdint>

class SeedGuard
{
  public:
    explicit SeedGuard(std::uint32_t seed) { SeedRandom(seed); }
    ~SeedGuard() { SeedRandom(DefaultRandomSeed); }
    SeedGuard(const SeedGuard&) = delete;
    SeedGuard& operator=(const SeedGuard&) = delete;
};
