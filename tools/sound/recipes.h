// The game's sound effects, made from oscillators, noise and envelopes: no recorded sample.
//
// Every sound is built with plain arithmetic (no library maths whose last bit may differ between
// machines) from a fixed seed, so the same recipe gives the same bytes on every build; the files
// in game/sound are what make_sounds writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace recipes
{

constexpr int SampleRate = 22050;

struct Recipe {
    const char* Name; // the file's name without ".wav"
    int LongestMs;    // no rendering of it lasts longer
};

// Every sound the tool makes, in a fixed order.
const std::vector<Recipe>& All();

// The samples of the named sound (mono, SampleRate); empty for a name no recipe has.
std::vector<std::int16_t> Render(const std::string& name);

// A 16-bit PCM mono WAV file of the samples, byte for byte.
std::string WaveFile(const std::vector<std::int16_t>& samples, int sampleRate = SampleRate);

} // namespace recipes
