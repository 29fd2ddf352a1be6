// The game's parameters file, "parameters.par" beside the program.
//
// A line matches a key when the key's text stands anywhere in it; the value is what
// follows the line's first "=". Every matching key takes the value; the last line wins.
//
//     Name1=Ivan
//     Name2=Olga
//     Map=field
//     Style=S1
//     Life=30
//     Resorses=<"Много", "Средне" or "Мало", or a number of units such as 36>
//     Castle1=red
//     Castle2=blue
#pragma once

#include <istream>
#include <string>

struct Parameters {
    std::string Mode;
    std::string Name1;
    std::string Name2;
    std::string Style;
    std::string Map;
    std::string Resorses;
    std::string Life;
    std::string Castle1;
    std::string Castle2;
};

void LoadParameters(Parameters& parameters, std::istream& in);
// Raises DataError naming the file when it cannot be opened.
void LoadParameters(Parameters& parameters, const std::string& path);

// The castles' starting life: the "Life" value, or 20 when it is not a number.
int CastleLife(const Parameters& parameters);
// The most starting resource units a number in "Resorses" may give.
constexpr int MaxStartingResourceUnits = 1000;
// Starting resource units per player for the "Resorses" word: 36, 18, 6; or the number of units
// it gives (0 to MaxStartingResourceUnits); else 0.
int StartingResourceUnits(const Parameters& parameters);

// The "Resorses" word is a key, not a text: its three words name three amounts, and any other
// word names none. The window shows the amount in the player's language and writes the key back.
enum class StartingResources { None, Plenty, Middling, Few };
// The amount a word names (None for any other word).
StartingResources ResourcesOf(const std::string& word);
// The word of an amount, as the file has it (Windows-1251); empty for None.
std::string ResourceWord(StartingResources amount);
// Units per player: 36, 18, 6, or 0.
int ResourceUnits(StartingResources amount);
