// parameters.par: every line sets the one key it names, and every value names something
// the game can use.
#include "check/folder_check.h"
#include "check/key_lines.h"
#include "data/map_file.h"
#include "data/text_file.h"

#include <map>
#include <sstream>

namespace
{

// Each entry ties a key's text in the file to the Parameters member the game's reader fills for
// it. WhenUnset is the consequence reported when no line sets the key; a null WhenUnset, as for
// Mode, means an absent line goes unreported.
struct ParameterKey {
    const char* Text;
    std::string Parameters::*Member;
    const char* WhenUnset; // what the game does when no line sets the key
};

// In the order the game tests them. "Mode" is read and never used.
const ParameterKey Keys[] = {
    {"Mode", &Parameters::Mode, nullptr},
    {"Name1", &Parameters::Name1, "the first player has no name"},
    {"Name2", &Parameters::Name2, "the second player has no name"},
    {"Style", &Parameters::Style, "the game has no style to lay its window out"},
    {"Map", &Parameters::Map, "the game has no map"},
    {"Resorses", &Parameters::Resorses, "the players start without resources"},
    {"Life", &Parameters::Life, "the castles start with 20 life"},
    {"Castle1", &Parameters::Castle1, "the first castle has no picture"},
    {"Castle2", &Parameters::Castle2, "the second castle has no picture"},
};

// Builds the key texts once, in the order of Keys, for KeyLines. The static vector outlives every
// call, so handing out a reference to it is sound.
const std::vector<std::string>& KeyTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const ParameterKey& key : Keys)
            all.push_back(key.Text);
        return all;
    }();
    return texts;
}

// The keys the game's reader sets from this one line.
std::vector<std::string> KeysOfLine(const std::string& line)
{
    // Every member starts at this marker, so any member that differs after LoadParameters was
    // written from this one line. A line the reader takes as setting several keys therefore
    // reports all of them.
    const std::string untouched = "\x01";
    Parameters parameters;
    for (const ParameterKey& key : Keys)
        parameters.*key.Member = untouched;
    // The line goes through the game's own reader, so which keys a line sets follows that reader's
    // rules, not a separate parse.
    std::istringstream in(line);
    LoadParameters(parameters, in);
    std::vector<std::string> matched;
    for (const ParameterKey& key : Keys)
        if (parameters.*key.Member != untouched)
            matched.push_back(key.Text);
    return matched;
}

// The three words of the starting resources, in Windows-1251.
const char* const ResourceWords =
    "\"\xcc\xed\xee\xe3\xee\", \"\xd1\xf0\xe5\xe4\xed\xe5\" or \"\xcc\xe0\xeb\xee\"";

} // namespace

void CheckParametersFile(FolderCheck& check)
{
    const std::string path = "parameters.par";
    const std::string file = check.Relative(path);
    if (!check.IsFile(path)) {
        check.Report(file, 0, "missing: the game cannot start without it");
        return;
    }

    // KeyLines receives, for each line, the keys found in it; what it reports about them is its
    // own concern.
    KeyLines keyLines(check, file, KeyTexts());
    std::map<std::string, int> lineOf; // the line whose value the game keeps, per key
    {
        GameTextFile in = OpenGameFile(check.Base() + path);
        ReadNumberedTextLines(in, [&](int number, const std::string& line) {
            const std::vector<std::string> matched = KeysOfLine(line);
            keyLines.Check(number, line, matched);
            // A later line for the same key overwrites the earlier entry, so each key ends at the
            // last line that set it.
            for (const std::string& key : matched)
                lineOf[key] = number;
        });
    }
    // The file is read again as a whole for the values the game keeps; the first reading's stream
    // is already closed by the block above. Later checks compare against these values, and the
    // result is shared through check.GameParameters.
    Parameters parameters;
    LoadParameters(parameters, check.Base() + path);
    check.GameParameters = parameters;

    for (const ParameterKey& key : Keys)
        if (key.WhenUnset && !lineOf.contains(key.Text))
            check.Report(file, 0, std::string("no line sets ") + key.Text + ": " + key.WhenUnset);
    // Each use comes after a contains test on the same key, so operator[] here finds an existing
    // line and never inserts a zero.
    const auto at = [&](const char* key) { return Place{file, lineOf[key]}; };

    if (lineOf.contains("Map") && !check.IsFile("map\\" + parameters.Map + ".map"))
        check.Report(at("Map"), MissingMapMessage(parameters.Map, MapNames(check.Base())));
    if (lineOf.contains("Style") && !check.IsFile("Styles\\" + parameters.Style + "\\Size.txt"))
        check.Report(at("Style"),
                     "there is no style " + Quoted("Styles/" + parameters.Style + "/") + " with a Size.txt");
    if (lineOf.contains("Life")) {
        // A value that is not a number is reported first; only a numeric Life is passed to
        // CastleLife and tested for zero or less.
        if (!IsNumber(parameters.Life))
            check.Report(at("Life"), "Life " + Quoted(parameters.Life) +
                                         " is not a number: the castles start with 20 life");
        else if (CastleLife(parameters) <= 0)
            check.Report(at("Life"), "Life " + parameters.Life + ": a castle without life falls at once");
    }
    // A result of zero units is taken to mean the value is neither one of the words nor an allowed
    // count.
    if (lineOf.contains("Resorses") && StartingResourceUnits(parameters) == 0)
        check.Report(at("Resorses"), "Resorses " + Quoted(parameters.Resorses) + " is none of " +
                                         ResourceWords + " and no number of units from 1 to " +
                                         std::to_string(MaxStartingResourceUnits) +
                                         ": the players start without resources");
    if (lineOf.contains("Castle1"))
        check.CheckPicture("pic\\castle\\" + parameters.Castle1 + ".bmp", at("Castle1"),
                           "the first castle's picture");
    if (lineOf.contains("Castle2"))
        check.CheckPicture("pic\\castle\\" + parameters.Castle2 + ".bmp", at("Castle2"),
                           "the second castle's picture");
}
