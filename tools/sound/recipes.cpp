// The recipes of the game's sounds and the arithmetic they are made with.
#include "recipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace recipes
{
namespace
{

constexpr double Pi = 3.14159265358979323846;
// Silence before and after every sound, so that it starts and ends without a click.
constexpr double QuietMs = 2;
// The fade every sound gets at either end of what it plays, beyond its own envelopes.
constexpr double EdgeFadeMs = 3;

// The sine of a phase given in turns, from a polynomial (within 4e-6 of the true value).
double Sine(double turns)
{
    double x = (turns - std::floor(turns)) * 2 * Pi; // 0 .. 2 pi
    if (x > Pi)
        x -= 2 * Pi; // -pi .. pi
    if (x > Pi / 2)
        x = Pi - x;
    else if (x < -Pi / 2)
        x = -Pi - x;
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72))));
}

// base to a real power by repeated multiplication of its whole part and a straight line for the
// rest: enough for envelopes, and exact on every machine.
double Power(double base, double exponent)
{
    double result = 1;
    int whole = static_cast<int>(exponent);
    for (int i = 0; i < whole; ++i)
        result *= base;
    const double rest = exponent - whole;
    return result * (1 - rest + rest * base);
}

int Samples(double ms)
{
    return static_cast<int>(ms * SampleRate / 1000);
}

// 0 to 1 smoothly.
double SmoothStep(double u)
{
    u = std::clamp(u, 0.0, 1.0);
    return u * u * (3 - 2 * u);
}

// A rise over attackMs, then a fall to nothing at the end: (1 - u)^power.
double Envelope(int i, int length, double attackMs, double power)
{
    const int attack = std::max(1, Samples(attackMs));
    const double rise = SmoothStep(static_cast<double>(i) / attack);
    const double u = static_cast<double>(i) / length;
    return rise * Power(1 - u, power);
}

// The coefficient of a one-pole low-pass filter at cutoff Hz.
double LowPass(double cutoff)
{
    const double w = 2 * Pi * cutoff / SampleRate;
    return w / (1 + w);
}

struct Partial {
    double Ratio; // of the fundamental
    double Gain;
};

const std::vector<Partial> Pure{{1, 1}};
const std::vector<Partial> Warm{{1, 1}, {2, 0.3}, {3, 0.1}};

class Score
{
  public:
    explicit Score(std::uint32_t seed) : seed_(seed ? seed : 1) {}

    // A tone from startMs for lengthMs gliding from f0 to f1 Hz; each partial falls faster the
    // higher it is, as a struck or plucked body's do.
    void Tone(double startMs, double lengthMs, double f0, double f1, double amplitude, double attackMs,
              double power, const std::vector<Partial>& partials = Pure)
    {
        const int start = Samples(startMs);
        const int length = Samples(lengthMs);
        Grow(start + length);
        for (const Partial& p : partials) {
            const double fall = p.Ratio > 1 ? power * (1 + 0.5 * (p.Ratio - 1)) : power;
            double phase = 0;
            for (int i = 0; i < length; ++i) {
                const double u = static_cast<double>(i) / length;
                phase += (f0 + (f1 - f0) * u) * p.Ratio / SampleRate;
                samples_[start + i] += amplitude * p.Gain * Envelope(i, length, attackMs, fall) * Sine(phase);
            }
        }
    }

    // Noise from startMs for lengthMs through a low-pass whose cutoff glides from low0 to low1
    // Hz; with high above 0, what lies below high Hz is taken out.
    void Noise(double startMs, double lengthMs, double amplitude, double attackMs, double power, double low0,
               double low1, double high = 0)
    {
        const int start = Samples(startMs);
        const int length = Samples(lengthMs);
        Grow(start + length);
        double low = 0;
        double below = 0;
        const double highPass = high > 0 ? LowPass(high) : 0;
        for (int i = 0; i < length; ++i) {
            const double u = static_cast<double>(i) / length;
            low += LowPass(low0 + (low1 - low0) * u) * (White() - low);
            below += highPass * (low - below);
            samples_[start + i] += amplitude * Envelope(i, length, attackMs, power) * (low - below);
        }
    }

    // The score scaled to the peak (0..1 of full scale), faded at its ends, framed in silence,
    // as 16-bit samples.
    std::vector<std::int16_t> Finish(double peak) const
    {
        double loudest = 0;
        for (double s : samples_)
            loudest = std::max(loudest, std::fabs(s));
        const double gain = loudest > 0 ? peak / loudest : 0;
        const int quiet = Samples(QuietMs);
        const int fade = Samples(EdgeFadeMs);
        const int length = static_cast<int>(samples_.size());
        std::vector<std::int16_t> out(quiet, 0);
        for (int i = 0; i < length; ++i) {
            const double edge = SmoothStep(static_cast<double>(i) / fade) *
                                SmoothStep(static_cast<double>(length - 1 - i) / fade);
            const double value = std::clamp(samples_[i] * gain * edge, -1.0, 1.0);
            out.push_back(static_cast<std::int16_t>(std::floor(value * 32767 + 0.5)));
        }
        out.insert(out.end(), quiet, 0);
        return out;
    }

  private:
    void Grow(int length)
    {
        if (static_cast<int>(samples_.size()) < length)
            samples_.resize(length, 0.0);
    }
    // -1 .. 1 from a xorshift generator.
    double White()
    {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        return static_cast<double>(seed_) / 2147483648.0 - 1;
    }

    std::vector<double> samples_;
    std::uint32_t seed_;
};

// The peak of a sound, in full scale, from decibels below it.
double Decibels(double db)
{
    // 10^(db/20) for the few whole values the recipes use, by halving steps of 6.0206 dB and a
    // table for the rest, so that no library function decides the last bit.
    static const double Step[] = {1.0, 0.891250938, 0.794328235, 0.707945784, 0.630957344, 0.562341325};
    int steps = static_cast<int>(-db);
    double value = 1;
    while (steps >= 6) {
        value *= 0.501187234; // -6 dB
        steps -= 6;
    }
    return value * Step[steps];
}

using Build = std::vector<std::int16_t> (*)();

// A foot on the ground: a soft, low thud.
std::vector<std::int16_t> Step()
{
    Score s(0x5e1);
    s.Noise(0, 90, 0.6, 3, 3, 900, 300);
    s.Tone(0, 100, 140, 70, 0.8, 3, 3);
    return s.Finish(Decibels(-9));
}

// A blow landing: a crack of noise over a falling thump, and a short ring of the weapon.
std::vector<std::int16_t> Strike()
{
    Score s(0x57a1);
    s.Noise(0, 120, 1, 2, 4, 3500, 800, 250);
    s.Tone(0, 200, 180, 60, 0.9, 2, 3);
    s.Tone(0, 160, 1200, 1180, 0.15, 1, 6, {{1, 1}, {2.7, 0.5}});
    return s.Finish(Decibels(-3));
}

// A fall: a low voice sinking, two close pitches that beat, and breath of noise.
std::vector<std::int16_t> Death()
{
    Score s(0xdea7);
    s.Tone(0, 540, 300, 95, 0.7, 15, 2, {{1, 1}, {2, 0.35}, {3, 0.15}});
    s.Tone(0, 540, 303, 97, 0.4, 15, 2);
    s.Noise(0, 400, 0.25, 20, 2, 600, 200);
    return s.Finish(Decibels(-4));
}

// A blow on stone: a deep boom, rubble and a sharp crack.
std::vector<std::int16_t> CastleHit()
{
    Score s(0xca57);
    s.Tone(0, 460, 95, 42, 1, 3, 2.5, {{1, 1}, {2, 0.3}});
    s.Noise(0, 300, 0.8, 2, 3, 1200, 250);
    s.Noise(0, 90, 0.5, 1, 4, 6000, 3000, 1500);
    return s.Finish(Decibels(-2));
}

// A creature arrives: two plucked notes, a fifth apart, rising.
std::vector<std::int16_t> Place()
{
    Score s(0x91ace);
    s.Tone(0, 200, 523.25, 523.25, 0.5, 4, 3, Warm);
    s.Tone(90, 220, 783.99, 783.99, 0.55, 4, 3, Warm);
    return s.Finish(Decibels(-6));
}

// Fire and light that wound: a roaring sweep of noise over a falling tone.
std::vector<std::int16_t> Harm()
{
    Score s(0xf1e);
    s.Noise(0, 520, 1, 8, 1.5, 5000, 400, 150);
    s.Tone(0, 400, 600, 150, 0.35, 5, 2, {{1, 1}, {1.5, 0.5}});
    return s.Finish(Decibels(-3));
}

// Healing: a rising chime of a major chord.
std::vector<std::int16_t> Heal()
{
    Score s(0x4ea1);
    const double notes[] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i)
        s.Tone(70.0 * i, 400, notes[i], notes[i], 0.4, 5, 2.5, {{1, 1}, {2, 0.2}, {3, 0.06}});
    return s.Finish(Decibels(-5));
}

// A curse: two low voices a half step apart, sinking together, over a murmur.
std::vector<std::int16_t> Curse()
{
    Score s(0xc025e);
    s.Tone(0, 540, 220, 165, 0.5, 30, 1.5, {{1, 1}, {2, 0.4}, {3, 0.3}});
    s.Tone(0, 540, 233, 175, 0.5, 30, 1.5);
    s.Noise(0, 500, 0.15, 30, 2, 400, 400);
    return s.Finish(Decibels(-5));
}

// A blessing: a bright chord swelling upward.
std::vector<std::int16_t> Blessing()
{
    Score s(0xb1e55);
    s.Tone(0, 580, 392, 523.25, 0.35, 40, 1.5, {{1, 1}, {2, 0.25}});
    s.Tone(0, 580, 493.88, 659.25, 0.3, 40, 1.5);
    s.Tone(80, 500, 783.99, 1046.5, 0.2, 40, 1.5);
    return s.Finish(Decibels(-5));
}

// A wall of air: wind rising and falling over a low rumble.
std::vector<std::int16_t> Wall()
{
    Score s(0xa11);
    s.Noise(0, 540, 1, 120, 2, 300, 2500, 100);
    s.Tone(0, 500, 70, 110, 0.4, 60, 2);
    return s.Finish(Decibels(-4));
}

// The dead rise: a hollow tone climbing from deep below, with earth stirring.
std::vector<std::int16_t> Raise()
{
    Score s(0x7a15e);
    s.Tone(0, 600, 82, 220, 0.6, 60, 1.5, {{1, 1}, {1.5, 0.6}, {2, 0.3}});
    s.Noise(0, 500, 0.3, 40, 2, 300, 900);
    return s.Finish(Decibels(-4));
}

// Not allowed: two short, soft, hollow notes going down.
std::vector<std::int16_t> Refused()
{
    Score s(0x2ef);
    const std::vector<Partial> hollow{{1, 1}, {3, 0.33}, {5, 0.2}};
    s.Tone(0, 90, 233.08, 233.08, 0.6, 4, 1.2, hollow);
    s.Tone(110, 100, 174.61, 174.61, 0.6, 4, 1.2, hollow);
    return s.Finish(Decibels(-8));
}

// The turn passes: a bell.
std::vector<std::int16_t> TurnEnd()
{
    Score s(0xbe11);
    s.Tone(0, 880, 659.25, 659.25, 1, 2, 2.5,
           {{0.5, 0.3}, {1, 1}, {2, 0.35}, {2.4, 0.25}, {3, 0.15}, {4.2, 0.08}});
    return s.Finish(Decibels(-6));
}

// A battle won: a rising call of brass ending on a held chord.
std::vector<std::int16_t> Victory()
{
    Score s(0x1c7);
    const std::vector<Partial> brass{{1, 1}, {2, 0.5}, {3, 0.3}, {4, 0.15}};
    s.Tone(0, 180, 523.25, 523.25, 0.5, 10, 1.5, brass);
    s.Tone(150, 180, 659.25, 659.25, 0.5, 10, 1.5, brass);
    s.Tone(300, 180, 783.99, 783.99, 0.5, 10, 1.5, brass);
    s.Tone(450, 530, 1046.5, 1046.5, 0.5, 10, 1.5, brass);
    s.Tone(450, 530, 523.25, 523.25, 0.25, 10, 1.5, brass);
    s.Tone(450, 530, 783.99, 783.99, 0.2, 10, 1.5, brass);
    return s.Finish(Decibels(-3));
}

// A battle lost: three slow notes sinking in a minor key.
std::vector<std::int16_t> Defeat()
{
    Score s(0xdefea7);
    const std::vector<Partial> soft{{1, 1}, {2, 0.25}, {3, 0.1}};
    s.Tone(0, 300, 392, 392, 0.5, 20, 1.5, soft);
    s.Tone(250, 300, 311.13, 311.13, 0.5, 20, 1.5, soft);
    s.Tone(500, 480, 261.63, 255, 0.55, 20, 1.5, soft);
    return s.Finish(Decibels(-5));
}

struct Entry {
    Recipe What;
    Build Make;
};

const std::vector<Entry>& Entries()
{
    static const std::vector<Entry> entries{
        {{"step", 130}, Step},         {{"strike", 270}, Strike},
        {{"death", 600}, Death},       {{"castle_hit", 500}, CastleHit},
        {{"place", 330}, Place},       {{"harm", 600}, Harm},
        {{"heal", 640}, Heal},         {{"curse", 600}, Curse},
        {{"blessing", 600}, Blessing}, {{"wall", 600}, Wall},
        {{"raise", 640}, Raise},       {{"refused", 230}, Refused},
        {{"turn_end", 900}, TurnEnd},  {{"victory", 1000}, Victory},
        {{"defeat", 1000}, Defeat},
    };
    return entries;
}

void Little(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

} // namespace

const std::vector<Recipe>& All()
{
    static const std::vector<Recipe> all = [] {
        std::vector<Recipe> r;
        for (const Entry& e : Entries())
            r.push_back(e.What);
        return r;
    }();
    return all;
}

std::vector<std::int16_t> Render(const std::string& name)
{
    for (const Entry& e : Entries())
        if (name == e.What.Name)
            return e.Make();
    return {};
}

std::string WaveFile(const std::vector<std::int16_t>& samples, int sampleRate)
{
    const std::uint32_t data = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    Little(out, 36 + data, 4);
    out += "WAVEfmt ";
    Little(out, 16, 4);         // the format chunk's size
    Little(out, 1, 2);          // PCM
    Little(out, 1, 2);          // mono
    Little(out, sampleRate, 4); // samples a second
    Little(out, sampleRate * 2, 4);
    Little(out, 2, 2);  // bytes a frame
    Little(out, 16, 2); // bits a sample
    out += "data";
    Little(out, data, 4);
    for (std::int16_t s : samples)
        Little(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

} // namespace recipes
