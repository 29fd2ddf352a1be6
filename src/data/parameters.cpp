// The parameters file: nine keys matched anywhere in a line, values after the first "=".
#include "data/parameters.h"

#include "data/text_file.h"

#include <array>

namespace
{

struct ParameterKey {
    const char* Text;
    std::string Parameters::*Member;
};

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
    return IntOrDefault(parameters.Life, 20);
}

int StartingResourceUnits(const Parameters& parameters)
{
    // The three resource words, in Windows-1251 bytes.
    static const std::string Plenty = "\xcc\xed\xee\xe3\xee";       // "Много"
    static const std::string Middling = "\xd1\xf0\xe5\xe4\xed\xe5"; // "Средне"
    static const std::string Few = "\xcc\xe0\xeb\xee";              // "Мало"
    if (parameters.Resorses == Plenty)
        return 36;
    if (parameters.Resorses == Middling)
        return 18;
    if (parameters.Resorses == Few)
        return 6;
    // Or a number of units, for a game of its own measure.
    const int units = IntOrDefault(parameters.Resorses, -1);
    if (units >= 0 && units <= MaxStartingResourceUnits)
        return units;
    return 0;
}
