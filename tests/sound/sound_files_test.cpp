// The sound effects the game's own tool makes: every file the game plays, made the same way on
// every build, a short 16-bit PCM WAV that is heard, not clipped, and starts and ends in silence.
#include "recipes.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>

namespace
{

std::uint32_t Little(const std::string& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

// A WAV file read back from its bytes, by a reader of the test's own.
struct Wave {
    int Format = 0;
    int Channels = 0;
    int Rate = 0;
    int Bits = 0;
    std::vector<std::int16_t> Samples;
};

Wave Read(const std::string& bytes)
{
    Wave wave;
    EXPECT_EQ("RIFF", bytes.substr(0, 4));
    EXPECT_EQ(bytes.size() - 8, Little(bytes, 4, 4));
    EXPECT_EQ("WAVE", bytes.substr(8, 4));
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        if (id == "fmt ") {
            wave.Format = Little(bytes, at + 8, 2);
            wave.Channels = Little(bytes, at + 10, 2);
            wave.Rate = Little(bytes, at + 12, 4);
            EXPECT_EQ(wave.Rate * 2u, Little(bytes, at + 16, 4)); // bytes a second
            EXPECT_EQ(2u, Little(bytes, at + 20, 2));             // bytes a frame
            wave.Bits = Little(bytes, at + 22, 2);
        } else if (id == "data") {
            EXPECT_EQ(bytes.size(), at + 8 + size);
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wave.Samples.push_back(static_cast<std::int16_t>(Little(bytes, at + 8 + i, 2)));
        }
        at += 8 + size;
    }
    return wave;
}

double Decibels(int peak)
{
    return 20 * std::log10(std::max(peak, 1) / 32768.0);
}

int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to)
{
    int peak = 0;
    for (std::size_t i = from; i < to && i < samples.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    return peak;
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(SoundFiles, EveryRecipeMakesAShortCleanAudibleWave)
{
    for (const recipes::Recipe& recipe : recipes::All()) {
        SCOPED_TRACE(recipe.Name);
        const std::string bytes = recipes::WaveFile(recipes::Render(recipe.Name));
        const Wave wave = Read(bytes);
        EXPECT_EQ(1, wave.Format); // PCM
        EXPECT_EQ(1, wave.Channels);
        EXPECT_EQ(recipes::SampleRate, wave.Rate);
        EXPECT_EQ(16, wave.Bits);

        const int ms = static_cast<int>(wave.Samples.size() * 1000 / wave.Rate);
        EXPECT_GE(ms, 80);
        EXPECT_LE(ms, recipe.LongestMs);
        // No sound outlasts its animation; only the bell and the ends of a battle ring on.
        const std::set<std::string> long_ones{"turn_end", "victory", "defeat"};
        EXPECT_LE(ms, long_ones.count(recipe.Name) ? 1000 : 650);

        // Heard, but never at full scale (which would clip once mixed or resampled).
        const double peak = Decibels(Peak(wave.Samples, 0, wave.Samples.size()));
        EXPECT_GE(peak, -20.0);
        EXPECT_LE(peak, -1.0);

        // Silence at either end: no click when it starts or stops.
        const std::size_t edge = wave.Rate * 2 / 1000;
        EXPECT_LT(Decibels(Peak(wave.Samples, 0, edge)), -40.0);
        EXPECT_LT(Decibels(Peak(wave.Samples, wave.Samples.size() - edge, wave.Samples.size())), -40.0);
        // ... and it fades in: its first millisecond stays well below its peak.
        EXPECT_LT(Peak(wave.Samples, edge, edge + wave.Rate / 1000),
                  Peak(wave.Samples, 0, wave.Samples.size()) / 4);
    }
}

TEST(SoundFiles, TheGameFolderHoldsWhatTheToolMakesForEverySound)
{
    std::set<std::string> made;
    for (const recipes::Recipe& recipe : recipes::All()) {
        SCOPED_TRACE(recipe.Name);
        made.insert(std::string(recipe.Name) + ".wav");
        const std::string bytes = recipes::WaveFile(recipes::Render(recipe.Name));
        EXPECT_EQ(bytes, recipes::WaveFile(recipes::Render(recipe.Name))) << "two renderings differ";
        const std::string committed =
            FileBytes(std::string(QM_SOURCE_DIR) + "/game/sound/" + recipe.Name + ".wav");
        EXPECT_TRUE(committed == bytes)
            << "game/sound differs from what the tool makes: run `cmake --build build --target sounds`";
    }
    // The game plays exactly the sounds the tool makes, and finds each of them playable.
    std::set<std::string> played;
    for (Sound sound : AllSounds()) {
        played.insert(SoundFileName(sound));
        EXPECT_EQ("", SoundFileProblem(SoundPath(std::string(QM_SOURCE_DIR) + "/game/", sound)))
            << SoundFileName(sound);
    }
    EXPECT_EQ(made, played);
    EXPECT_TRUE(recipes::Render("no such sound").empty());
}
