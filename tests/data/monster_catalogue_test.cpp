/*
 * Checks LoadMonsterCatalogue, which parses bar-separated rows into the Monsters and Notes of a
 * DataType. Each row holds a name, ten numbers, a comma list of magic ids and a note. Read feeds a
 * string through an istringstream under the file name mon.myp. NumbersOf flattens the ten numeric
 * columns plus the magic count into one vector, so each case compares a single list. The cases pin
 * how blanks, empty or non-numeric fields, missing bars and over-long lists are read, which rows
 * are errors, and how an error names its file and line.
 */
#include "data/data_error.h"
#include "data/monster_catalogue.h"
#include "data/temp_folder.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

namespace
{

// Name and ten numeric columns, each closed by a bar, so a case only appends the magic list and
// the note.
const std::string GoblinHead = "Goblin|5|2|3|1|0|0|8|0|0|0|";

std::unique_ptr<DataType> Read(const std::string& text)
{
    auto catalogue = std::make_unique<DataType>();
    std::istringstream in(text);
    LoadMonsterCatalogue(*catalogue, in, "mon.myp");
    return catalogue;
}

// Copies only the first MonMagicCount ids, so entries past the count stay out of the comparison.
std::vector<int> MagicOf(const MonType& monster)
{
    return std::vector<int>(monster.MonMagic, monster.MonMagic + monster.MonMagicCount);
}

// Same order as the row: file columns 2 to 11, then the count of magic ids.
std::vector<int> NumbersOf(const MonType& m)
{
    return {m.MaxLife,      m.Power,        m.Speed,        m.Range,        m.LineRange,    m.Abilities[0],
            m.Abilities[1], m.Abilities[2], m.Abilities[3], m.Abilities[4], m.MonMagicCount};
}

} // namespace

TEST(MonsterCatalogue, ReadsAFullRow)
{
    // The bar right after GoblinHead closes an empty magic list, so the magic count is 0.
    const auto catalogue = Read(GoblinHead + "|Small and quick|\n");
    const MonType& goblin = catalogue->Monsters[0];
    EXPECT_EQ("Goblin", goblin.Name);
    EXPECT_EQ((std::vector<int>{5, 2, 3, 1, 0, 0, 8, 0, 0, 0, 0}), NumbersOf(goblin));
    // Ability columns 0, 8, 0, 0, 0 are expected to give Attack but not SunAttack.
    EXPECT_TRUE(HasAbility(goblin, Ability::Attack));
    EXPECT_FALSE(HasAbility(goblin, Ability::SunAttack));
    EXPECT_EQ("Small and quick", catalogue->Notes[0]);
    // Not in the file: stays 0.
    EXPECT_EQ(0, goblin.Life);
    EXPECT_EQ(0, goblin.MovesLeft);
    EXPECT_EQ(0, goblin.Variant);
    EXPECT_EQ("", catalogue->Monsters[1].Name);
}

TEST(MonsterCatalogue, ReadsTheMagicList)
{
    struct Case {
        std::string list;
        std::vector<int> ids;
    };
    // Empty items and items that do not parse whole read as 1 ("4,,12", "4 ,7", "x"), while a
    // leading blank is accepted. A trailing comma adds nothing. $ marks hex, so $10 is 16, and
    // negatives are kept.
    const std::vector<Case> cases = {
        {"", {}},   {"4", {4}},       {"4,7,12", {4, 7, 12}}, {"4,,12", {4, 1, 12}}, {"4,", {4}},
        {",", {1}}, {" 5,x", {5, 1}}, {"$10,-2", {16, -2}},   {"4 ,7", {1, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("magic list \"" + c.list + "\"");
        const auto catalogue = Read(GoblinHead + c.list + "|Note|\n");
        EXPECT_EQ(c.ids, MagicOf(catalogue->Monsters[0]));
        EXPECT_EQ("Note", catalogue->Notes[0]);
    }
}

TEST(MonsterCatalogue, OddRowsReadAsTheColumnsFall)
{
    struct Case {
        const char* name;
        std::string row;
        std::string monsterName;
        std::vector<int> numbers; // MaxLife .. ability 5, then MonMagicCount
        std::string note;
    };
    // A number with a trailing blank reads as 1, while a leading blank is accepted. Ability
    // columns keep value & 255, so 257 gives 1, $FF 255 and -1 255. A row with too few bars fills
    // the missing numbers with 1 and leaves the note empty.
    const std::vector<Case> cases = {
        {"leading blank read",
         "Orc| 12|2|3|1|0|0|8|0|0|0||n|",
         "Orc",
         {12, 2, 3, 1, 0, 0, 8, 0, 0, 0, 0},
         "n"},
        {"trailing blank gives 1",
         "Orc|12 |2|3|1|0|0|8|0|0|0||n|",
         "Orc",
         {1, 2, 3, 1, 0, 0, 8, 0, 0, 0, 0},
         "n"},
        {"empty ability column is Fly",
         "Bat|1|1|1|1|1||0|0|0|0||n|",
         "Bat",
         {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
         "n"},
        {"ability byte keeps low 8 bits",
         "Imp|1|1|1|1|1|257|$FF|-1|0|0||n|",
         "Imp",
         {1, 1, 1, 1, 1, 1, 255, 255, 0, 0, 0},
         "n"},
        {"name keeps its blanks",
         " Old Troll |1|1|1|1|1|0|0|0|0|0||n|",
         " Old Troll ",
         {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
         "n"},
        {"note ends at its bar",
         "Elf|1|1|1|1|1|0|0|0|0|0|3|a note|more|",
         "Elf",
         {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1},
         "a note"},
        {"note without closing bar is empty",
         "Elf|1|1|1|1|1|0|0|0|0|0||a note",
         "Elf",
         {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
         ""},
        {"stops after an empty magic list",
         GoblinHead + "|",
         "Goblin",
         {5, 2, 3, 1, 0, 0, 8, 0, 0, 0, 0},
         ""},
        {"no bar at all", "just words", "", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, ""},
        {"too few bars: the rest read as 1", "Goblin|5|2", "Goblin", {5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}, ""},
        {"magic list without closing bar is lost",
         "Goblin|5|2|3|1|0|0|8|0|0|0|4,7",
         "Goblin",
         {5, 2, 3, 1, 0, 0, 8, 0, 0, 0, 0},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row is the only line, so its results land in entry 0.
        const auto catalogue = Read(c.row + "\n");
        EXPECT_EQ(c.monsterName, catalogue->Monsters[0].Name);
        EXPECT_EQ(c.numbers, NumbersOf(catalogue->Monsters[0]));
        EXPECT_EQ(c.note, catalogue->Notes[0]);
    }
}

TEST(MonsterCatalogue, RowThatEndsBeforeItsNoteColumnIsAnError)
{
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"ends after a magic list", GoblinHead + "4,7|"},
        {"ends after column 11", GoblinHead},
        {"ends after its name", "Goblin|"},
    };
    for (const auto& [name, row] : cases) {
        SCOPED_TRACE(name);
        try {
            Read("Orc|1|1|1|1|1|0|0|0|0|0||ok|\n\n" + row + "\n");
            ADD_FAILURE() << "no error raised";
        } catch (const DataError& error) {
            EXPECT_EQ("mon.myp, line 3: the row ends before its note column (\"Name|...|Note|\").",
                      std::string(error.what()));
        }
    }
}

TEST(MonsterCatalogue, ErrorNamesTheFileAndTheLineCountingBlankLines)
{
    TempFolder folder;
    const std::string file = folder.Write("data/mon.myp", "Orc|1|1|1|1|1|0|0|0|0|0||ok|\r\n\r\n\r\n"
                                                          "Elf|1|1|1|1|1|0|0|0|0|0||ok|\r\n" +
                                                              GoblinHead + "4,7|\r\n");
    DataType catalogue;
    try {
        // A path with backslashes, other case and no extension still finds data/mon.myp, and the
        // message uses the written path.
        LoadMonsterCatalogue(catalogue, folder.Path() + "\\Data\\MON");
        ADD_FAILURE() << "no error raised";
    } catch (const DataError& error) {
        EXPECT_EQ(file + ", line 5: the row ends before its note column (\"Name|...|Note|\").",
                  std::string(error.what()));
    }
}

TEST(MonsterCatalogue, BlankLinesMakeNoEntriesAndUnusedEntriesLoseTheirNames)
{
    auto catalogue = std::make_unique<DataType>();
    catalogue->Monsters[3].Name = "left over";
    catalogue->Monsters[3].Power = 9;
    catalogue->Monsters[99].Name = "left over";
    // Blank lines, LF or CRLF, take no entry, so A, B and C fill entries 0 to 2 in order. The last
    // row has no line end.
    std::istringstream in(
        "\nA|1|1|1|1|1|0|0|0|0|0||a|\r\n\r\n\nB|2|1|1|1|1|0|0|0|0|0||b|\nC|3|1|1|1|1|0|0|0|0|0||c|");
    LoadMonsterCatalogue(*catalogue, in, "mon.myp");
    EXPECT_EQ("A", catalogue->Monsters[0].Name);
    EXPECT_EQ("B", catalogue->Monsters[1].Name);
    EXPECT_EQ(2, catalogue->Monsters[1].MaxLife);
    EXPECT_EQ("C", catalogue->Monsters[2].Name);
    EXPECT_EQ("c", catalogue->Notes[2]);
    // Entries after the last row read lose their names, but other fields such as Power keep their
    // old values.
    EXPECT_EQ("", catalogue->Monsters[3].Name);
    EXPECT_EQ(9, catalogue->Monsters[3].Power);
    EXPECT_EQ("", catalogue->Monsters[99].Name);
}

TEST(MonsterCatalogue, KeepsTheFirstHundredRowsAndMagicIds)
{
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "M" + std::to_string(i) + "|" + std::to_string(i + 1) + "|1|1|1|1|0|0|0|0|0||n|\n";
    text += "Beyond|1|1|1|1|1|0|0|0|0|0|4,7|\n"; // would be an error if it were read
    auto catalogue = Read(text);
    EXPECT_EQ("M0", catalogue->Monsters[0].Name);
    EXPECT_EQ("M99", catalogue->Monsters[99].Name);
    // MaxLife is i + 1, so row 99 holds 100.
    EXPECT_EQ(100, catalogue->Monsters[99].MaxLife);

    std::string list;
    // Ids 1 to 105; only the first 100 are kept, and the note after the list is still read.
    for (int id = 1; id <= 105; ++id)
        list += (id > 1 ? "," : "") + std::to_string(id);
    catalogue = Read(GoblinHead + list + "|many|\n");
    const MonType& goblin = catalogue->Monsters[0];
    EXPECT_EQ(100, goblin.MonMagicCount);
    EXPECT_EQ(1, goblin.MonMagic[0]);
    EXPECT_EQ(100, goblin.MonMagic[99]);
    EXPECT_EQ("many", catalogue->Notes[0]);
}

TEST(MonsterCatalogue, EmptyFileIsAnEmptyCatalogue)
{
    TempFolder folder;
    folder.Write("data/mon.myp", "");
    auto catalogue = std::make_unique<DataType>();
    catalogue->Monsters[0].Name = "left over";
    // An empty file loads without error and still clears the name left in entry 0.
    LoadMonsterCatalogue(*catalogue, folder.Path() + "/data/mon");
    EXPECT_EQ("", catalogue->Monsters[0].Name);
}
