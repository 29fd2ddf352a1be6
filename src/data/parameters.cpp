// The parameters file: nine keys matched anywhere in a line, values after the first "=".
#include "data/parameters.h"

#include "data/text_file.h"

#include <array>

namespace
{

// Ties a key's text to the Parameters member that its value is stored in.
struct ParameterKey {
    const char* Text;
    std::string Parameters::*Member;
};

// Matching is by substring, so a value can set a second key: "Name1=Mapper" holds both "Name1" and
// "Map", and both take "Mapper".
const std::array<ParameterKey, 9> Keys = {{
    {"Mode", &Parameters::Mode},
    {"Name1", &Parameters::Name1},
    {"Name2", &Parameters::Name2},
    {"Style", &Parameters::Style},
    {"Map", &Parameters::Map},
    {"Resorses", &Parameters::Resorses},
    {"Life", &Parameters::Life},
    {"Castle1", &Parameters::Castle1},
    {"Castle2", &Parameters::Castle2},
}};

void ApplyLine(Parameters& parameters, const std::string& line)
{
    // There is no break: every key found in the line is set, and a later line overwrites an
    // earlier one.
    for (const ParameterKey& key : Keys) {
        if (line.find(key.Text) != std::string::npos)
            parameters.*key.Member = ValueAfterEquals(line);
    }
}

} // namespace

void LoadParameters(Parameters& parameters, std::istream& in)
{
    ReadTextLines(in, [&parameters](const std::string& line) { ApplyLine(parameters, line); });
}

void LoadParameters(Parameters& parameters, const std::string& path)
{
    ReadTextLines(path, [&parameters](const std::string& line) { ApplyLine(parameters, line); });
}

int CastleLife(const Parameters& parameters)
{
    // "Life=abc" gives 20, and " 30" and "0x1E" give 30; "30 " with a trailing space gives 20.
    return IntOrDefault(parameters.Life, 20);
}

std::string ResourceWord(StartingResources amount)
{
    // The resource words are keys of the file, in Windows-1251 bytes, whatever language the
    // game speaks.
    switch (amount) {
    case StartingResources::Plenty:
        return "\xcc\xed\xee\xe3\xee"; // "Много"
    case StartingResources::Middling:
        return "\xd1\xf0\xe5\xe4\xed\xe5"; // "Средне"
    case StartingResources::Few:
        return "\xcc\xe0\xeb\xee"; // "Мало"
    case StartingResources::None:
        break;
    }
    // None, and any value outside the enum, give an empty word, which ResourcesOf never matches.
    return {};
}

StartingResources ResourcesOf(const std::string& word)
{
    // This is an exact byte comparison: the word with a trailing space names no amount.
    for (StartingResources amount :
         {StartingResources::Plenty, StartingResources::Middling, StartingResources::Few})
        if (word == ResourceWord(amount))
            return amount;
    return StartingResources::None;
}

int ResourceUnits(StartingResources amount)
{
    switch (amount) {
    case StartingResources::Plenty:
        return 36;
    case StartingResources::Middling:
        return 18;
    case StartingResources::Few:
        return 6;
    case StartingResources::None:
        break;
    }
    return 0;
}

int StartingResourceUnits(const Parameters& parameters)
{
    const StartingResources word = ResourcesOf(parameters.Resorses);
    if (word != StartingResources::None)
        return ResourceUnits(word);
    // Or a number of units, for a game of its own measure.
    const int units = IntOrDefault(parameters.Resorses, -1);
    // Negative, over-limit and unreadable values give 0: "2000" reads as 2000 but fails the limit,
    // and a value that is neither a key word nor a number reads as -1 here.
    if (units >= 0 && units <= MaxStartingResourceUnits)
        return units;
    return 0;
}
