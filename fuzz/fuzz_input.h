// What every fuzz target shares: the input as a stream, and a check that stops the run with a
// message when a reader or a rule breaks what the game relies on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

inline std::string InputText(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline std::istringstream InputStream(const std::uint8_t* data, std::size_t size)
{
    return std::istringstream(InputText(data, size), std::ios::binary);
}

// Stops the run: the fuzzer keeps the input that did it.
#define FUZZ_REQUIRE(condition)                                                                              \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);                     \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
