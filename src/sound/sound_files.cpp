// The game folder's sound files: their names, and whether the game can play one.
#include "data/game_path.h"
#include "sound/sound.h"

#include <cstdint>
#include <fstream>

namespace
{

// Reads count bytes as an unsigned little-endian number, starting from the last byte and shifting
// each earlier one in below it: the bytes 0x44 0xAC 0x00 0x00 give 44100. A count of at most 4
// fits the 32-bit result.
std::uint32_t Little(const char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

} // namespace

const std::vector<Sound>& AllSounds()
{
    // Built once on the first call and returned by reference, in the order the enum declares its
    // values.
    static const std::vector<Sound> all{Sound::Step,     Sound::Strike,  Sound::Death, Sound::CastleHit,
                                        Sound::Place,    Sound::Harm,    Sound::Heal,  Sound::Curse,
                                        Sound::Blessing, Sound::Wall,    Sound::Raise, Sound::Refused,
                                        Sound::TurnEnd,  Sound::Victory, Sound::Defeat};
    return all;
}

std::string SoundFileName(Sound sound)
{
    switch (sound) {
    case Sound::Step:
        return "step.wav";
    case Sound::Strike:
        return "strike.wav";
    case Sound::Death:
        return "death.wav";
    case Sound::CastleHit:
        return "castle_hit.wav";
    case Sound::Place:
        return "place.wav";
    case Sound::Harm:
        return "harm.wav";
    case Sound::Heal:
        return "heal.wav";
    case Sound::Curse:
        return "curse.wav";
    case Sound::Blessing:
        return "blessing.wav";
    case Sound::Wall:
        return "wall.wav";
    case Sound::Raise:
        return "raise.wav";
    case Sound::Refused:
        return "refused.wav";
    case Sound::TurnEnd:
        return "turn_end.wav";
    case Sound::Victory:
        return "victory.wav";
    case Sound::Defeat:
        return "defeat.wav";
    }
    // Reached only for a value outside the listed enumerators, which then gets an empty file name.
    return "";
}

std::string SoundPath(const std::string& base, Sound sound)
{
    // The path is put together with a backslash, as the game writes its paths, and handed to
    // GamePath.
    return GamePath(base + "sound\\" + SoundFileName(sound));
}

// Walks the RIFF chunks that follow the 12-byte header, in file order. It accepts the first data
// chunk that comes after a valid fmt chunk, and each refusal names its reason.
std::string SoundFileProblem(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "the sound file is missing or cannot be read: the game plays this sound silently";
    char riff[12];
    // Bytes 0-3 must be RIFF and bytes 8-11 WAVE; the RIFF size in bytes 4-7 is not checked.
    if (!in.read(riff, sizeof riff) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE")
        return "not a WAV file: the game plays this sound silently";
    bool format = false;
    for (;;) {
        char chunk[8];
        // Running out of chunks ends the walk, and whether a fmt chunk was seen chooses the
        // message.
        if (!in.read(chunk, sizeof chunk))
            return format ? "the WAV file has no sound data: the game plays this sound silently"
                          : "the WAV file has no format chunk: the game plays this sound silently";
        const std::string id(chunk, 4);
        const std::uint32_t size = Little(chunk + 4, 4);
        if (id == "fmt ") {
            char fmt[16];
            // Only the 16 bytes of the basic format are read, so a chunk that declares fewer is
            // refused.
            if (size < sizeof fmt || !in.read(fmt, sizeof fmt))
                return "the WAV file's format chunk is cut short: the game plays this sound silently";
            const std::uint32_t tag = Little(fmt, 2);
            const std::uint32_t channels = Little(fmt + 2, 2);
            const std::uint32_t rate = Little(fmt + 4, 4);
            const std::uint32_t bits = Little(fmt + 14, 2);
            // A tag of 1 is PCM. Anything else is refused, as are samples of other than 8 or 16
            // bits, no channels or more than two, and rates outside 8000 to 96000.
            if (tag != 1 || (bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate < 8000 ||
                rate > 96000)
                return "the WAV file is not 8- or 16-bit PCM, mono or stereo, at 8000 to 96000 samples a "
                       "second: the game plays this sound silently";
            format = true;
            // Skips the rest of the chunk past the 16 bytes read, plus a pad byte when the size is
            // odd, since RIFF chunks are padded to an even length: a size of 18 skips 2, a size of
            // 17 skips 1 + 1.
            in.seekg(size - sizeof fmt + (size & 1), std::ios::cur);
        } else if (id == "data") {
            // A data chunk that comes before any fmt chunk is refused, not skipped.
            if (!format)
                return "the WAV file has no format chunk before its data: the game plays this sound silently";
            if (size == 0)
                return "the WAV file has no sound data: the game plays this sound silently";
            // The check stops at the first acceptable data chunk; anything after it is never read.
            return "";
        } else {
            // Any other chunk is skipped whole along with its pad byte: a size of 25 moves on 26
            // bytes.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}
