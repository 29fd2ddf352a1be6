// The game's sound effects: which there are, where a game folder keeps them, and the output
// that plays them.
//
// A game folder keeps its sounds in sound/, one WAV file each (16-bit PCM is what the game
// makes; 8- or 16-bit PCM, mono or stereo, plays), so that an author can replace any of them. A
// file that is missing or cannot be read silences that sound alone; the checker names it.
//
// Sound off creates no multimedia object at all: neither does the NullSound nor the choice of
// MakeSoundOut when sound is off or there is no audio device, so a machine without one (or a
// test run) prints nothing.
#pragma once

#include <memory>
#include <string>
#include <vector>

enum class Sound {
    Step,      // a monster steps into a cell (a flier beats its wings)
    Strike,    // a blow lands
    Death,     // a monster dies
    CastleHit, // a castle is struck
    Place,     // a bought creature is placed
    Harm,      // a spell that wounds (fire, light)
    Heal,      // a spell that heals or cures
    Curse,     // a spell that weakens, slows or poisons; poison biting
    Blessing,  // a spell that strengthens, hastens or shields
    Wall,      // a wall of air rises
    Raise,     // the dead rise
    Refused,   // the rules do not take a press
    TurnEnd,   // the turn passes to the other player
    Victory,   // a battle won
    Defeat,    // a battle lost (against the computer)
};

// Every sound, in the order above.
const std::vector<Sound>& AllSounds();

// The sound's file in a game folder's sound/: "step.wav".
std::string SoundFileName(Sound sound);

// What is wrong with the sound file at path, as the checker says it, or "" when the game can play
// it. The game reads only the file's header: RIFF/WAVE, PCM of 8 or 16 bits, one or two channels,
// and sound data.
std::string SoundFileProblem(const std::string& path);

// The path of a sound in the game folder base (which ends in a separator).
std::string SoundPath(const std::string& base, Sound sound);

// Where the game's sounds go.
class SoundOut
{
  public:
    virtual ~SoundOut() = default;
    // Starts the sound now; it may overlap itself and others. A silenced sound does nothing.
    virtual void Play(Sound sound) = 0;
    // 0 (silent) to 100 (full), as a player hears loudness.
    virtual void SetVolume(int percent) = 0;
    // False when this output plays nothing at all (sound off, no device).
    virtual bool Audible() const = 0;
};

// Plays nothing and makes no multimedia object.
class NullSound : public SoundOut
{
  public:
    void Play(Sound) override {}
    void SetVolume(int) override {}
    bool Audible() const override { return false; }
};

// Whether the system has an audio output, asked without opening a connection that prints
// warnings when there is none.
bool AudioDeviceAvailable();

// The output for a player's setting: a NullSound when sound is off or no audio device is there;
// otherwise Qt Multimedia playing the sounds of the game folder base at volume percent (a sound
// whose file is missing or unreadable stays silent).
std::unique_ptr<SoundOut> MakeSoundOut(bool on, const std::string& base, int volume);
