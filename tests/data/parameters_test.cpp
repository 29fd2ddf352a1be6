/*
 * Checks LoadParameters, which fills the nine string members of Parameters from key=value lines,
 * and two numbers derived from them, CastleLife and StartingResourceUnits. Read parses a string,
 * ExpectSame compares all nine members, and With builds an expected object that differs from its
 * base in one member.
 */
#include "data/parameters.h"
#include "data/temp_folder.h"
#include "data/windows1251.h"

#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace
{

Parameters Read(const std::string& text)
{
    std::istringstream in(text);
    Parameters parameters;
    LoadParameters(parameters, in);
    return parameters;
}

void ExpectSame(const Parameters& expected, const Parameters& actual)
{
    EXPECT_EQ(expected.Mode, actual.Mode);
    EXPECT_EQ(expected.Name1, actual.Name1);
    EXPECT_EQ(expected.Name2, actual.Name2);
    EXPECT_EQ(expected.Style, actual.Style);
    EXPECT_EQ(expected.Map, actual.Map);
    EXPECT_EQ(expected.Resorses, actual.Resorses);
    EXPECT_EQ(expected.Life, actual.Life);
    EXPECT_EQ(expected.Castle1, actual.Castle1);
    EXPECT_EQ(expected.Castle2, actual.Castle2);
}

// Takes a pointer to a string member, so one helper can set any of the nine.
Parameters With(std::string Parameters::*member, const std::string& value, Parameters base = {})
{
    base.*member = value;
    return base;
}

} // namespace

TEST(Parameters, AFullFileSetsEveryMemberItNames)
{
    // Windows1251 gives the bytes the file holds for this word, which is expected to give 18
    // units.
    const std::string middling = Windows1251("Средне");
    const Parameters read =
        Read("Mode=1\nName1=Ivan\nName2=Olga\nMap=field\nStyle=S1\nLife=30\nResorses=" + middling + "\n");
    Parameters expected;
    expected.Mode = "1";
    expected.Name1 = "Ivan";
    expected.Name2 = "Olga";
    expected.Map = "field";
    expected.Style = "S1";
    expected.Life = "30";
    expected.Resorses = middling;
    ExpectSame(expected, read);
    EXPECT_EQ(30, CastleLife(read));
    EXPECT_EQ(18, StartingResourceUnits(read));
}

TEST(Parameters, LinesMatchKeysAnywhereAndKeepTheValueAsWritten)
{
    struct Case {
        const char* name;
        std::string text;
        Parameters expected;
    };
    // Name1=Mapper also sets Map, because "Map" occurs inside the line, so the expected object
    // holds Mapper in both.
    Parameters mapper;
    mapper.Name1 = "Mapper";
    mapper.Map = "Mapper";
    // Castle1 is set and then cleared by a later line with nothing after the equals, so only
    // Castle2 differs from the default.
    Parameters castleCleared;
    castleCleared.Castle2 = "blue";
    const std::vector<Case> cases = {
        {"blanks around the equals stay", "Name1 = Ivan \n", With(&Parameters::Name1, " Ivan ")},
        {"a value holding another key sets both", "Name1=Mapper\n", mapper},
        {"no equals: the whole line", "the Map is here\n", With(&Parameters::Map, "the Map is here")},
        {"equals last: empty text", "Castle2=blue\nCastle1=red\nCastle1=\n", castleCleared},
        {"the last line wins", "Name2=Olga\nName2=Anna\n", With(&Parameters::Name2, "Anna")},
        {"only the first equals splits", "Name1=Ivan=Petrov\n", With(&Parameters::Name1, "Ivan=Petrov")},
        {"key in the middle of a line", "# my Style=S2\n", With(&Parameters::Style, "S2")},
        {"keys are case-sensitive", "name1=Ivan\nSTYLE=S1\n", {}},
        {"last line without line feed", "Life=30", With(&Parameters::Life, "30")},
        {"nothing after Ctrl-Z", "Name1=Ivan\n\x1aName2=Olga\n", With(&Parameters::Name1, "Ivan")},
        {"empty file", "", {}},
        {"only line ends", "\r\n\n\r\n\r", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSame(c.expected, Read(c.text));
    }
}

TEST(Parameters, CrLfFileReadsLikeLfFile)
{
    // Holds a blank line in the middle and a Life value with a leading blank and no line end.
    const std::string lf = "Name1=Ivan\n\nName2=Olga\nMap=field\nCastle1=red\nLife= 25";
    std::string crlf;
    // Puts a CR before every LF; the last line stays without either.
    for (char c : lf) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    const Parameters fromLf = Read(lf);
    ExpectSame(fromLf, Read(crlf));
    EXPECT_EQ("red", fromLf.Castle1);
    EXPECT_EQ(25, CastleLife(fromLf));
}

TEST(Parameters, CastleLifeIsTheLifeNumberOrTwenty)
{
    // Life is read as a whole number. A leading blank is accepted, a trailing blank, words or an
    // empty value fall back to 20, $1E is hex for 30, and negatives are kept.
    const std::vector<std::pair<std::string, int>> cases = {
        {"Life=30\n", 30},  {"Life= 30\n", 30},   {"Life=30 \n", 20}, {"Life=thirty\n", 20},
        {"Life=$1E\n", 30}, {"Name1=Ivan\n", 20}, {"Life=-4\n", -4},  {"Life=\n", 20},
    };
    for (const auto& [text, life] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(life, CastleLife(Read(text)));
    }
}

TEST(Parameters, StartingResourcesComeFromThreeExactWords)
{
    // Only the three exact words give units, 36, 18 or 6. Different case, an extra blank or any
    // other text gives 0.
    const std::vector<std::pair<std::string, int>> cases = {
        {Windows1251("Много"), 36},
        {Windows1251("Средне"), 18},
        {Windows1251("Мало"), 6},
        {Windows1251("много"), 0},
        {Windows1251("Много "), 0},
        {Windows1251(" Мало"), 0},
        {"", 0},
        {"Many", 0},
    };
    for (const auto& [word, units] : cases) {
        SCOPED_TRACE(word);
        EXPECT_EQ(units, StartingResourceUnits(Read("Resorses=" + word + "\n")));
    }
}

TEST(Parameters, ReadsTheFileFromItsPath)
{
    TempFolder folder;
    const std::string path = folder.Write("parameters.par", "Name1=Ivan\r\nMap=field\r\n");
    Parameters parameters;
    // Members that no line names keep their old values instead of being reset.
    parameters.Style = "kept";
    LoadParameters(parameters, path);
    EXPECT_EQ("Ivan", parameters.Name1);
    EXPECT_EQ("field", parameters.Map);
    EXPECT_EQ("kept", parameters.Style);
}
