// One mistake of each kind in the small test game, and the lines the checker prints for it:
// the file, the line, and what the game would do. Each case starts from a game with nothing
// to report, so every line printed comes from the case's one mistake.
#include "check/checked_folder.h"

#include <QDateTime>
#include <QFile>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// One case: the change to make in a fresh fixture folder, and every line the checker must print
// for it, in order.
struct Mistake {
    const char* name;
    std::function<void(CheckedFolder&)> make; // changes the lines or the pictures
    std::vector<std::string> printed;         // a line ending in "*" need only begin so
    // Removed after writeTexts, because writeTexts would otherwise write the file again.
    const char* removed = nullptr;            // a text file taken away after writing
};

// A "*" in wanted stands for any text (a font's measure, a loader's reason).
bool Matches(const std::string& wanted, const std::string& printed)
{
    // Compares exactly when wanted holds no star. Otherwise the text before the first star must
    // begin printed, and the rest of wanted (which may hold more stars) is matched against every
    // tail of printed from that point on. E.g. "a*c" against "abbc": the prefix "a" matches, then
    // "c" is tried against "bbc", "bc" and "c", and matches the last.
    const std::size_t star = wanted.find('*');
    if (star == std::string::npos)
        return printed == wanted;
    if (!printed.starts_with(wanted.substr(0, star)))
        return false;
    const std::string rest = wanted.substr(star + 1);
    // The loop runs up to printed.size() so that the empty tail is tried too; a trailing star
    // therefore matches any text, even none.
    for (std::size_t at = star; at <= printed.size(); ++at)
        if (Matches(rest, printed.substr(at)))
            return true;
    return false;
}

void ExpectPrinted(const std::vector<Mistake>& mistakes)
{
    for (const Mistake& mistake : mistakes) {
        SCOPED_TRACE(mistake.name);
        // Each case runs in a folder of its own, so no case sees another's change.
        CheckedFolder folder;
        mistake.make(folder);
        // Written after make, so the changed lines reach the files, and before the removal, which
        // writing would otherwise undo.
        folder.writeTexts();
        if (mistake.removed)
            folder.remove(mistake.removed);
        const std::vector<std::string> printed = folder.reported();
        // ASSERT_EQ returns from ExpectPrinted, so when one case prints a different number of
        // lines, the cases after it in the list are not run. The printed lines are shown so the
        // failure says what came out instead.
        ASSERT_EQ(mistake.printed.size(), printed.size()) << ::testing::PrintToString(printed);
        for (std::size_t i = 0; i < printed.size(); ++i)
            EXPECT_TRUE(Matches(mistake.printed[i], printed[i])) << mistake.printed[i] << "\n" << printed[i];
    }
}

// The change for cases whose only mistake is the file removed after writing.
void Nothing(CheckedFolder&) {}

} // namespace

TEST(GameCheckMistakes, Parameters)
{
    ExpectPrinted({
        {"no parameters file",
         Nothing,
         {"parameters.par: missing: the game cannot start without it"},
         "parameters.par"},
        {"a name holding another key",
         [](CheckedFolder& f) { f.parameters[0] = "Name1=Map maker"; },
         {"parameters.par:1: the line holds the keys \"Name1\" and \"Map\": the game sets each of them to "
          "\"Map maker\"",
          "parameters.par:3: \"Map\" is set again: the value of line 1 is lost"}},
        {"a misspelt key",
         [](CheckedFolder& f) { f.parameters[4] = "Lfe=30"; },
         {"parameters.par: no line sets Life: the castles start with 20 life",
          "parameters.par:5: unknown key \"Lfe\": the game ignores this line; did you mean \"Life\"?"}},
        {"a key nothing is close to",
         [](CheckedFolder& f) { f.parameters.push_back("Colour=red"); },
         {"parameters.par:9: unknown key \"Colour\": the game ignores this line"}},
        {"a note quoting a key",
         [](CheckedFolder& f) { f.parameters.push_back("old Map=ruins"); },
         {"parameters.par:9: the game reads this line as the key \"Map\", which stands inside \"old Map\"",
          "parameters.par:9: \"Map\" is set again: the value of line 3 is lost",
          "parameters.par:9: Map=ruins names no map (there is no file \"map/ruins.map\"): the game cannot "
          "start. "
          "The maps of this game are field: write one of them after Map= in parameters.par."}},
        {"no line for a name",
         [](CheckedFolder& f) { f.parameters.erase(f.parameters.begin() + 1); },
         {"parameters.par: no line sets Name2: the second player has no name"}},
        {"a life that is not a number",
         [](CheckedFolder& f) { f.parameters[4] = "Life=fifty"; },
         {"parameters.par:5: Life \"fifty\" is not a number: the castles start with 20 life"}},
        {"no life",
         [](CheckedFolder& f) { f.parameters[4] = "Life=0"; },
         {"parameters.par:5: Life 0: a castle without life falls at once"}},
        {"a resource word in lower case",
         [](CheckedFolder& f) { f.parameters[5] = "Resorses=\xec\xe0\xeb\xee"; },
         {"parameters.par:6: Resorses \"мало\" is none of \"Много\", \"Средне\" or \"Мало\" and no number of "
          "units from 1 to 1000: the players start without resources"}},
        {"a number of resource units", [](CheckedFolder& f) { f.parameters[5] = "Resorses=36"; }, {}},
        {"a map that is not there",
         [](CheckedFolder& f) { f.parameters[2] = "Map=nowhere"; },
         {"parameters.par:3: Map=nowhere names no map (there is no file \"map/nowhere.map\"): the game "
          "cannot "
          "start. The maps of this game are field: write one of them after Map= in parameters.par."}},
        {"a misspelt map",
         [](CheckedFolder& f) { f.parameters[2] = "Map=feild"; },
         {"parameters.par:3: Map=feild names no map (there is no file \"map/feild.map\"): the game cannot "
          "start. The maps of this game are field; did you mean Map=field?"}},
        // Files from any editor: UTF-8 is read as the game's texts; what they cannot hold is named.
        {"every file in UTF-8 with a byte-order mark",
         [](CheckedFolder& f) {
             // A byte-order mark leads the first line, and so the file; with Cyrillic names in
             // UTF-8 and marks on two other files, the case expects nothing printed.
             f.parameters[0] = "\xEF\xBB\xBFName1=Иван";
             f.parameters[5] = "Resorses=Средне";
             f.monsters[0] = "\xEF\xBB\xBF" + f.monsters[0];
             f.creatures[0] = "\xEF\xBB\xBF" + f.creatures[0];
         },
         {}},
        {"a character the game's texts cannot hold",
         [](CheckedFolder& f) {
             // The added character lies outside Windows-1251; the checker names it by its code
             // point and says the game stops.
             f.parameters[1] = "Name2=Olga \xE2\x98\x85"; // a UTF-8 file: no Windows-1251 word in it
             // A number replaces the default Resorses value, so the file holds no Windows-1251
             // word, as the comment above requires.
             f.parameters[5] = "Resorses=18";
         },
         {"parameters.par:2: the character U+2605 is not one of the game's letters (Windows-1251: plain "
          "Latin and Cyrillic letters and common signs): the game stops at start-up. Replace it"}},
        // Typographic quotes and dashes are letters of Windows-1251; accented Latin letters are not.
        {"typographic quotes and dashes",
         [](CheckedFolder& f) {
             // The note holds UTF-8 quotes, a dash and an apostrophe, and the case expects nothing
             // printed.
             f.monsters[1] = "Wolf|8|3|5|1|0|0|8|0|0|0||\xE2\x80\x9CHunts\xE2\x80\x9D \xE2\x80\x94 by the "
                             "moon\xE2\x80\x99s light.|";
         },
         {}},
        {"an accented letter",
         [](CheckedFolder& f) { f.monsters[1] = "Wolf|8|3|5|1|0|0|8|0|0|0||Hunts by the caf\xC3\xA9.|"; },
         {"data/mon.myp:2: the character U+00E9 is not one of the game's letters (Windows-1251: plain Latin "
          "and Cyrillic letters and common signs): the game stops at start-up. Replace it with e"}},
        {"a style that is not there",
         [](CheckedFolder& f) { f.parameters[3] = "Style=Q"; },
         {"parameters.par:4: there is no style \"Styles/Q/\" with a Size.txt"}},
        {"a castle without a picture",
         [](CheckedFolder& f) { f.parameters[7] = "Castle2=gold"; },
         {"parameters.par:8: the second castle's picture pic/castle/gold.bmp is missing"}},
    });
}

TEST(GameCheckMistakes, Maps)
{
    // The fixture map has 16 rows of 18 cells, and map[i] is printed as line i + 1. The row
    // messages differ by how far a row is off: one cell short takes the line end as the last cell,
    // while shorter or longer rows shift every cell after them.
    ExpectPrinted({
        {"a row of 17",
         [](CheckedFolder& f) { f.map[2].pop_back(); },
         {"map/field.map:3: 17 cells, 18 wanted: the game takes the line end as the 18th cell, which stays "
          "void"}},
        {"a row of 12",
         [](CheckedFolder& f) { f.map[3].resize(12); },
         {"map/field.map:4: 12 cells, 18 wanted: the game fills the row with the line end and the next "
          "line's "
          "cells, and every cell after it shifts"}},
        {"a row of 19",
         [](CheckedFolder& f) { f.map[4] += "1"; },
         {"map/field.map:5: 19 cells, 18 wanted: the game carries the last 1 into the next row, and every "
          "cell "
          "after it shifts"}},
        {"codes the game does not know",
         [](CheckedFolder& f) {
             // Two unknown codes on one row give one line: column 4 is index 3 plus one, and the
             // second code is counted as 1 more.
             f.map[6][3] = '9';
             f.map[6][10] = 'x';
         },
         {"map/field.map:7: column 4: \"9\" is no terrain code (0 to 8): the game leaves the cell void (and "
          "1 "
          "more on this line)"}},
        {"15 rows",
         [](CheckedFolder& f) { f.map.pop_back(); },
         {"map/field.map:15: the map ends after 15 rows, 16 wanted: the game fills the missing cells with "
          "the "
          "last character it read"}},
        {"17 rows",
         [](CheckedFolder& f) { f.map.push_back(f.map.back()); },
         {"map/field.map:17: rows after the 16th are not read"}},
        {"a blank line first",
         [](CheckedFolder& f) { f.map.insert(f.map.begin(), ""); },
         {"map/field.map:1: a blank line before the first row: the game takes its line end as the first "
          "cell, "
          "and the first row shifts right"}},
        {"a blank before the first row",
         [](CheckedFolder& f) { f.map[0] = " " + f.map[0]; },
         {"map/field.map:1: the first row begins with a blank: the game takes it as the first cell, and the "
          "row "
          "shifts right"}},
        {"no land for the second player",
         [](CheckedFolder& f) { f.map[14] = f.map[15] = std::string(18, '1'); },
         {"map/field.map: the second player has no land (code 3) outside the castles: he can never place a "
          "creature"}},
        {"an empty map",
         [](CheckedFolder& f) { f.map.clear(); },
         {"map/field.map: holds no rows: the game stops at start-up when this map is played"}},
    });
}

TEST(GameCheckMistakes, MonsterCatalogue)
{
    const auto goblin = [](const std::string& columns) {
        return [columns](CheckedFolder& f) { f.monsters[0] = "Goblin|" + columns; };
    };
    // Removing the catalogue also strands both entries of Data/CREATE.myp, so that case prints
    // three lines. The Ab2 value 300 is read as its low 8 bits, 300 - 256 = 44.
    ExpectPrinted({
        {"no catalogue",
         Nothing,
         {"data/mon.myp: missing: the game stops at start-up",
          "Data/CREATE.myp:1: no creature of data/mon.myp the book can find is called \"Goblin\": the book "
          "shows its name with \"no such creature in this game\", and it cannot be bought",
          "Data/CREATE.myp:2: no creature of data/mon.myp the book can find is called \"Wolf\": the book "
          "shows its name with \"no such creature in this game\", and it cannot be bought"},
         "data/mon.myp"},
        {"a number that is a word",
         goblin("five|2|4|1|0|0|8|0|0|0||Quick.|"),
         {"data/mon.myp:1: column 2 (MaxLife) \"five\" is not a number: the game reads 1"}},
        {"no life",
         goblin("0|2|4|1|0|0|8|0|0|0||Quick.|"),
         {"data/mon.myp:1: column 2 (MaxLife) 0: a creature needs at least 1 life"}},
        {"an ability bit without an ability",
         goblin("5|2|4|1|0|0|8|0|0|2||Quick.|"),
         {"data/mon.myp:1: column 11 (Ab5) 2: the bits 2 name no ability the game knows"}},
        {"an ability byte above 255",
         goblin("5|2|4|1|0|0|300|0|0|0||Quick.|"),
         {"data/mon.myp:1: column 8 (Ab2) 300: the game keeps the low 8 bits, 44"}},
        {"a magic id that is a word",
         goblin("5|2|4|1|0|0|8|0|0|0|4,x|Quick.|"),
         {"data/mon.myp:1: column 12 (Magic list): \"x\" is not a number: the game reads 1"}},
        {"a row ending after its magic list",
         goblin("5|2|4|1|0|0|8|0|0|0|4,7|"),
         {"data/mon.myp:1: the row ends before its note column: the game stops at start-up"}},
        {"a short row",
         goblin("5|2|4"),
         {"data/mon.myp:1: 3 columns, 13 wanted (Name|MaxLife|...|Magic list|Note|): the game reads the "
          "missing "
          "numbers as 1 and loses the magic list and the note"}},
        {"a bar inside the note",
         goblin("5|2|4|1|0|0|8|0|0|0||Quick | cheap.|"),
         {"data/mon.myp:1: text after the 13th column: the game ends the note at its first \"|\" and ignores "
          "the rest"}},
        {"a creature without a picture",
         [](CheckedFolder& f) { f.remove("pic/mon/Wolf.bmp"); },
         {"data/mon.myp:2: the picture pic/mon/Wolf.bmp is missing"}},
        {"a name twice",
         [](CheckedFolder& f) { f.monsters.push_back(f.monsters[0]); },
         {"data/mon.myp:3: the name \"Goblin\" stands on line 1 too: the book always takes that one"}},
        {"a row without a name",
         [](CheckedFolder& f) { f.monsters.insert(f.monsters.begin(), "|5|2|4|1|0|0|8|0|0|0||Nameless.|"); },
         {"data/mon.myp:1: the row has no name: the book looks no further, so no creature after it can be "
          "bought",
          "Data/CREATE.myp:1: no creature of data/mon.myp the book can find is called \"Goblin\": the book "
          "shows its name with \"no such creature in this game\", and it cannot be bought",
          "Data/CREATE.myp:2: no creature of data/mon.myp the book can find is called \"Wolf\": the book "
          "shows its name with \"no such creature in this game\", and it cannot be bought"}},
        // What the game does with a column's value, said where the symptom would puzzle.
        {"the poisoned state set in Ab5",
         goblin("5|2|4|1|0|0|8|0|0|9||Quick.|"),
         {"data/mon.myp:1: column 11 (Ab5) 9: Ab5 must stay clear of 8, the poisoned state the game keeps "
          "there, so the creature enters the board poisoned and loses 1 life at every end of turn. Remove "
          "the 8 "
          "(Ab5 1); a creature that poisons what it strikes has 2 in Ab2"}},
        {"a striker without a range",
         goblin("5|2|4|0|0|0|8|0|0|0||Quick.|"),
         {"data/mon.myp:1: Ab2 holds 8 (Attack, it may strike) but Range is 0 and LineRange 0: the creature "
          "can never strike. Give Range 1 (the next cell) or more"}},
        {"a line range the book does not show",
         goblin("5|2|4|2|3|0|8|0|0|0||Quick.|"),
         {"data/mon.myp:1: Range 2 and LineRange 3 differ: the creature strikes 3 cells along the line, "
          "while "
          "the book and the panel show its range as 2. Give Range the same value, 3"}},
        // A row one column short or long is said as such, before the symptoms it causes.
        {"a row one column short",
         goblin("5|2|4|1|0|8|0|0|0||Quick.|"),
         {"data/mon.myp:1: one column short: 12 columns, 13 wanted (Name|MaxLife|Power|Speed|Range|LineRange|"
          "Ab1|Ab2|Ab3|Ab4|Ab5|Magic list|Note|), so every column after the missing one is read as the one "
          "before it and the game stops at start-up. Add the missing column (the messages below follow from "
          "it)",
          "data/mon.myp:1: column 11 (Ab5) \"\" is not a number: the game reads 1",
          "data/mon.myp:1: column 12 (Magic list): \"Quick.\" is not a number: the game reads 1"}},
        {"a row one column long",
         goblin("5|2|4|1|0|0|0|8|0|0|0||Quick.|"),
         {"data/mon.myp:1: one column too many: 14 columns, 13 wanted (Name|MaxLife|...|Magic list|Note|), "
          "so "
          "every column after the extra one is read as the one after it: the game shows the 13th column, "
          "\"\", "
          "as the note and ignores \"Quick.\". Remove the extra column"}},
        {"a picture of the wrong size",
         [](CheckedFolder& f) {
             // A 48 x 48 picture differs from the 40 x 40 that the fixture's other creature
             // pictures have, the size the message asks for.
             f.writeKeyedPicture("pic/mon/Wolf.bmp", {48, 48}, QColor(1, 2, 3));
         },
         {"data/mon.myp:2: the picture pic/mon/Wolf.bmp is 48 x 48 pixels, 40 x 40 wanted: it does not match the "
          "others, the book shows it at its own size and the board fits it into its cell. Draw it 40 x 40"}},
        {"a picture of another format beside the missing one",
         [](CheckedFolder& f) {
             f.remove("pic/mon/Wolf.bmp");
             // The file beside the missing picture has another extension and other letter case,
             // and the message names it as found.
             f.write("pic/mon/wolf.PNG", "not read");
         },
         {"data/mon.myp:2: the picture pic/mon/Wolf.bmp is missing, but pic/mon/wolf.PNG lies beside it: the "
          "game reads only BMP pictures named \"Wolf.bmp\". Save the picture as a BMP (24-bit, or 32-bit "
          "with "
          "transparency) of that name"}},
        {"a name longer than the panel shows",
         [](CheckedFolder& f) {
             // Places the side panel's label at x 866 with font size 13, which the message gives
             // as room for 154 pixels. The measured width and the suggested length depend on the
             // font, so the expected line holds a star for each.
             f.style.push_back("LocationL1X=866");
             f.style.push_back("LocationL1Size=13");
             f.monsters.push_back("Wolfhound of the Northern Mountain Passes|8|3|5|1|0|0|8|0|0|0||Long.|");
             // The new creature gets a 40 x 40 picture, so no missing-picture line joins the one
             // under test.
             f.writeKeyedPicture("pic/mon/Wolfhound of the Northern Mountain Passes.bmp", {40, 40},
                                 QColor(9, 9, 9));
         },
         {"data/mon.myp:3: the name \"Wolfhound of the Northern Mountain Passes\" is * pixels wide in the "
          "side "
          "panel's font (Century Gothic 13), which has room for 154: it runs off the side of the window when "
          "the monster is selected. Shorten it to about *"}},
        {"101 rows",
         [](CheckedFolder& f) {
             // Adds M3 to M101 after the two fixture rows, so the last is row 101. Each row up to
             // M100 gets a picture, and only the line about rows past the 100th is expected.
             for (int i = 3; i <= 101; ++i) {
                 const std::string name = "M" + std::to_string(i);
                 f.monsters.push_back(name + "|5|2|4|1|0|0|8|0|0|0||.|");
                 if (i <= 100)
                     f.writeKeyedPicture("pic/mon/" + name + ".bmp", {40, 40}, QColor(9, 9, 9));
             }
         },
         {"data/mon.myp:101: rows after the 100th are ignored"}},
    });
}

TEST(GameCheckMistakes, BookTables)
{
    // Rows of Data/CREATE.myp and Data/SPELL.myp are Id, Name, six prices from Sun to Dark, then
    // the description, so the Sun price is column 3. In the one-price-short spell, the shift also
    // misplaces the effect words, and the case expects one further line of any text after the
    // column 8 line.
    ExpectPrinted({
        {"no creatures table",
         Nothing,
         {"Data/CREATE.myp: missing: the game stops at start-up"},
         "Data/CREATE.myp"},
        {"an id that is a word",
         [](CheckedFolder& f) { f.spells[0] = "one|Fire|0|3|0|0|0|0|Burns."; },
         {"Data/SPELL.myp:1: column 1 (Id) \"one\" is not a number: the game reads 0"}},
        {"a price that is a word",
         [](CheckedFolder& f) { f.creatures[0] = "1|Goblin|one|0|0|0|0|1|A knife."; },
         {"Data/CREATE.myp:1: column 3 (Sun) \"one\" is not a number: the game reads 0"}},
        {"a price below 0",
         [](CheckedFolder& f) { f.creatures[0] = "1|Goblin|1|-2|0|0|0|1|A knife."; },
         {"Data/CREATE.myp:1: column 4 (Fire) -2: a price below 0 gives the buyer resources"}},
        {"a price nobody can pay",
         [](CheckedFolder& f) { f.spells[0] = "1|Fire|0|3000|0|0|0|0|Burns."; },
         {"Data/SPELL.myp:1: the price, 3000 units in all, is more than a player gathers in 1000 turns: "
          "nobody "
          "can ever pay it"}},
        {"too few columns",
         [](CheckedFolder& f) { f.creatures[0] = "1|Goblin|1|0"; },
         {"Data/CREATE.myp:1: 4 columns, 9 wanted (Id|Name|Sun|Fire|Air|Water|Earth|Dark|Description): the "
          "game "
          "reads the missing prices as 0 and takes the rest of the line as the description"}},
        {"a creature the catalogue lacks",
         [](CheckedFolder& f) { f.creatures[1] = "2|Wolff|0|1|1|0|1|0|Teeth."; },
         {"Data/CREATE.myp:2: no creature of data/mon.myp the book can find is called \"Wolff\": the book "
          "shows its name with \"no such creature in this game\", and it cannot be bought; did you mean "
          "\"Wolf\"?"}},
        {"two entries with one Id",
         [](CheckedFolder& f) { f.creatures[1] = "1|Wolf|0|1|1|0|1|0|Teeth."; },
         {"Data/CREATE.myp:2: the Id 1 is that of line 1 too: the game keeps both entries (it finds them by "
          "line, not by Id), but an Id is how an author or a creature's magic list names one entry, and this "
          "one names two. Give every entry an Id of its own"}},
        {"a spell one price short",
         [](CheckedFolder& f) { f.spells[0] = "1|Fire|0|3|0|0|0|Burns.|enemy|damage|2"; },
         {"Data/SPELL.myp:1: one column short: 5 prices before the description, 6 wanted (Id|Name|Sun|Fire|"
          "Air|Water|Earth|Dark|Description), so the description \"Burns.\" stands in the Dark column and "
          "every column after it is read one place off. Add the missing price (the messages below follow "
          "from "
          "it)",
          "Data/SPELL.myp:1: column 8 (Dark) \"Burns.\" is not a number: the game reads 0",
          "Data/SPELL.myp:1: *"}},
        {"a creature one price too many",
         [](CheckedFolder& f) { f.creatures[0] = "1|Goblin|1|0|0|0|0|1|0|A knife."; },
         {"Data/CREATE.myp:1: one column too many: 7 numbers after the name, 6 prices wanted (Id|Name|Sun|"
          "Fire|Air|Water|Earth|Dark|Description), so the game takes \"0\" as the description. Remove the "
          "extra column"}},
        {"101 spells",
         [](CheckedFolder& f) {
             // Adds ids 2 to 101 after the fixture's spell, making 101 entries, so the last is
             // reported as past the 100th; the shared name Spark gives no line of its own.
             for (int i = 2; i <= 101; ++i)
                 f.spells.push_back(std::to_string(i) + "|Spark|0|1|0|0|0|0|Small.");
         },
         {"Data/SPELL.myp:101: entries after the 100th are ignored"}},
    });
}

// What a spell's effect columns can get wrong; each leaves the spell as one that cannot be cast.
TEST(GameCheckMistakes, SpellEffects)
{
    // Every effect message ends with this text, so each case spells out only what differs.
    const std::string cannot =
        ": the spell cannot be cast, and the book shows the columns as part of its description";
    const auto spell = [](const std::string& columns) {
        // Keeps the spell's Id, name, prices and description, and sets what follows the
        // description, where the Target|Effect|Amount|Turns|Radius columns go.
        return [columns](CheckedFolder& f) { f.spells[0] = "1|Fire|0|3|0|0|0|0|Burns.|" + columns; };
    };
    // A misspelt effect or target gets a suggestion of the nearby known word; for "everyone", far
    // from any known word, the line ends without one.
    ExpectPrinted({
        {"an effect misspelt",
         spell("enemy|Damadge|3"),
         {"Data/SPELL.myp:1: the effect \"Damadge\" is not one the game knows" + cannot +
          "; did you mean \"damage\"?"}},
        {"a target misspelt",
         spell("enemey|damage|3"),
         {"Data/SPELL.myp:1: the target \"enemey\" is not one the game knows" + cannot +
          "; did you mean \"enemy\"?"}},
        {"a word far from any",
         spell("everyone|damage|3"),
         {"Data/SPELL.myp:1: the target \"everyone\" is not one the game knows" + cannot}},
        {"an amount that is a word",
         spell("enemy|damage|three"),
         {"Data/SPELL.myp:1: the amount \"three\" is not a whole number" + cannot}},
        {"a target the effect cannot take",
         spell("enemy|wall||2"),
         {"Data/SPELL.myp:1: the effect wall cannot take the target enemy" + cannot}},
        {"damage of nothing",
         spell("castle|damage|0"),
         {"Data/SPELL.myp:1: the effect damage wants an amount above 0" + cannot}},
        {"a lasting effect without turns",
         spell("own|ward"),
         {"Data/SPELL.myp:1: the effect ward lasts: it wants turns of 1 or more" + cannot}},
        {"a radius beyond the board",
         spell("area|damage|2||18"),
         {"Data/SPELL.myp:1: the radius 18 is outside 0 to 17" + cannot}},
        {"too many columns",
         spell("enemy|damage|2|0|1|9"),
         {"Data/SPELL.myp:1: 6 columns after the description, at most 5 wanted "
          "(Target|Effect|Amount|Turns|Radius)" +
          cannot}},
    });
}

TEST(GameCheckMistakes, Styles)
{
    const auto line = [](int number, const std::string& text) {
        // Replaces style line number, counted from 1 as in the printed messages, so line(11, ...)
        // changes LocationBookX.
        return [number, text](CheckedFolder& f) { f.style[number - 1] = text; };
    };
    ExpectPrinted({
        {"a misspelt key",
         line(11, "LocationBokX=200"),
         {"Styles/T/Size.txt:11: unknown key \"LocationBokX\": the game ignores this line; did you mean "
          "\"LocationBookX\"?",
          "Styles/T/Size.txt:13: LocationBookBLX comes before LocationBookX: the game places it from "
          "wherever the "
          "book was before"}},
        {"an owner's mark the game does not draw",
         line(11, "LocationMarkOwner1=crown"),
         {"Styles/T/Size.txt:11: LocationMarkOwner1 \"crown\" is not a mark the game draws (banner, shield, "
          "ring or "
          "none): the mark stays as it was",
          "Styles/T/Size.txt:13: LocationBookBLX comes before LocationBookX: the game places it from "
          "wherever the "
          "book was before"}},
        {"a number that is a word",
         line(5, "StartX=4O"),
         {"Styles/T/Size.txt:5: StartX \"4O\" is not a number: the game reads 0"}},
        {"a value holding another key",
         line(21, "LocationL1Name=StartX Sans"),
         {"Styles/T/Size.txt:21: the line holds the keys \"StartX\" and \"LocationL1Name\": the game sets "
          "each of "
          "them to \"StartX Sans\"",
          "Styles/T/Size.txt:21: \"StartX\" is set again: the value of line 5 is lost",
          "Styles/T/Size.txt:21: StartX \"StartX Sans\" is not a number: the game reads 0"}},
        {"a font name with a blank",
         line(21, "LocationL1Name= Century Gothic"),
         {"Styles/T/Size.txt:21: the font name \" Century Gothic\" has a blank at its edge: the game looks "
          "for a "
          "font of exactly that name"}},
        {"a button picture that is not there",
         line(19, "LocationButtonExitGlyph=buttons\\gone"),
         {"Styles/T/Size.txt:19: the button picture Styles/T/buttons/gone.bmp is missing"}},
        {"nine button pictures",
         line(20, "LocationButtonExitNumberGlyph=9"),
         {"Styles/T/Size.txt:20: LocationButtonExitNumberGlyph 9: a button picture holds 1 to 4 pictures; "
          "the "
          "game takes 4"}},
        {"a control placed from the book past the right edge",
         line(13, "LocationBookBLX=900"),
         {"Styles/T/Size.txt:13: LocationBookBLX: the control starts at 1100, past the window's right edge "
          "at "
          "1024"}},
        {"a button reaching past the bottom",
         line(16, "LocationButtonExitY=740"),
         {"Styles/T/Size.txt:16: LocationButtonExitY: the control reaches 780, past the window's bottom edge "
          "at "
          "768"}},
        {"a board wider than the window",
         line(5, "StartX=300"),
         {"Styles/T/Size.txt:5: the board reaches 1110, past the window's right edge at 1024"}},
        {"the book placed after a control placed from it",
         [](CheckedFolder& f) { std::swap(f.style[10], f.style[12]); },
         {"Styles/T/Size.txt:11: LocationBookBLX comes before LocationBookX: the game places it from "
          "wherever the "
          "book was before"}},
        {"no scale",
         line(2, "MultiplierNormal=0"),
         {"Styles/T/Size.txt:2: MultiplierNormal 0: the game ignores every scaled key after this line"}},
        {"no background",
         Nothing,
         {"Styles/T/background.bmp: the window's background is missing"},
         "Styles/T/background.bmp"},
        {"an ability icon missing",
         Nothing,
         {"Styles/T/skill/Fly.bmp: an ability icon is missing"},
         "Styles/T/skill/Fly.bmp"},
    });
}

TEST(GameCheckMistakes, BoardPictures)
{
    // A @2x double must be twice its picture's size, readable, and no older than the picture.
    // QFile::resize cuts select.bmp to 40 bytes so it cannot be read, and a star stands for the
    // loader's reason.
    ExpectPrinted({
        {"no erase pattern",
         Nothing,
         {"pic/nill.bmp: the erase pattern of the board is missing"},
         "pic/nill.bmp"},
        {"a cut-off picture",
         [](CheckedFolder& f) { QFile::resize(QString::fromStdString(f.base() + "pic/select.bmp"), 40); },
         {"pic/select.bmp: the selection marker cannot be read: *"}},
        // Doubles for dense screens: one the game draws is no mistake; one it passes over is.
        {"a good double",
         [](CheckedFolder& f) {
             // A 16 x 16 double for select.bmp is expected to print nothing.
             f.writeKeyedPicture("pic/select@2x.bmp", {16, 16}, QColor(1, 2, 3));
         },
         {}},
        {"a double of the wrong size",
         [](CheckedFolder& f) {
             // 16 x 15 is one row short of twice the corpse picture's 8 x 8, so the checker
             // reports it.
             f.writeKeyedPicture("pic/corpse/1@2x.bmp", {16, 15}, QColor(1, 2, 3));
         },
         {"pic/corpse/1@2x.bmp: the double of the picture of a corpse: it is 16 x 15 pixels, not twice the "
          "picture's 8 x 8: the game draws the picture instead on screens above 100 %"}},
        {"a double older than its picture",
         [](CheckedFolder& f) {
             // An 80 x 80 double, twice the 40 x 40 Wolf picture, so its age is the only thing
             // wrong.
             f.writeKeyedPicture("pic/mon/Wolf@2x.bmp", {80, 80}, QColor(1, 2, 3));
             const QString twice = QString::fromStdString(f.base() + "pic/mon/Wolf@2x.bmp");
             QFile file(twice);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Sets the double's modification time ten minutes back, before the constructor wrote
             // Wolf.bmp. An ASSERT here returns only from the lambda.
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-600),
                                          QFileDevice::FileModificationTime));
         },
         {"pic/mon/Wolf@2x.bmp: the double of the picture: it is older than the picture, which was changed "
          "after it: the game draws the picture instead on screens above 100 %"}},
        {"a double that cannot be read",
         [](CheckedFolder& f) { f.write("Styles/T/background@2x.bmp", "BM"); },
         {"Styles/T/background@2x.bmp: the double of the window's background cannot be read: *"}},
        // The game finds its files in any letter case: not a mistake.
        {"a picture in other letter case",
         [](CheckedFolder& f) {
             // The picture is found under its lower-case name, so nothing is printed.
             f.remove("pic/res/D.bmp");
             f.writeKeyedPicture("pic/res/d.bmp", {8, 8}, QColor(1, 2, 3));
         },
         {}},
    });
}

TEST(GameCheckMistakes, Sounds)
{
    // Every sound message ends with this text.
    const std::string silently = ": the game plays this sound silently";
    // Each fixture sound is mono 16-bit PCM from WaveOf. The cases remove one, write a file that
    // is not a WAV, use float samples (format 3, 32 bits), leave no data, or cut the header at 30
    // bytes. That cut ends inside the 16-byte format chunk body, which runs from byte 20 to byte
    // 36.
    ExpectPrinted({
        {"no sound file", Nothing, {"sound/death.wav: the sound file is missing or cannot be read" + silently},
         "sound/death.wav"},
        {"not a WAV file",
         [](CheckedFolder& f) { f.write("sound/step.wav", "ID3\x03 not a wave at all"); },
         {"sound/step.wav: not a WAV file" + silently}},
        {"floating-point samples",
         [](CheckedFolder& f) { f.write("sound/heal.wav", WaveOf(3, 32, std::string(8, '\0'))); },
         {"sound/heal.wav: the WAV file is not 8- or 16-bit PCM, mono or stereo, at 8000 to 96000 samples a "
          "second" +
          silently}},
        {"no sound in it",
         [](CheckedFolder& f) { f.write("sound/wall.wav", WaveOf(1, 16, "")); },
         {"sound/wall.wav: the WAV file has no sound data" + silently}},
        {"cut off in its header",
         [](CheckedFolder& f) { f.write("sound/raise.wav", WaveOf(1, 16, "\x01\x02").substr(0, 30)); },
         {"sound/raise.wav: the WAV file's format chunk is cut short" + silently}},
        // Found in any letter case, as the pictures are.
        {"a sound in other letter case",
         [](CheckedFolder& f) {
             f.remove("sound/place.wav");
             // Rewritten under a name in other letter case and as 8-bit PCM; the checker accepts
             // both.
             f.write("sound/Place.WAV", WaveOf(1, 8, "\x80\x81"));
         },
         {}},
    });
}
