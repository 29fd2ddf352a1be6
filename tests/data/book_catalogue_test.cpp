/*
 * Tests LoadBookTable, which reads bar-separated lines into a table of ids, names, cost columns,
 * descriptions and page counts, and LoadBook, which fills the spell and creature tables from two
 * files. Each case loads text through an in-memory stream into a new table and compares the stored
 * fields. The last test writes real files and passes LoadBook paths with backslashes and the wrong
 * case.
 */
#include "data/book_catalogue.h"
#include "data/temp_folder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

namespace
{

// A new table for each load means fields the text never sets keep their defaults.
std::unique_ptr<Book1Type> Read(const std::string& text)
{
    auto table = std::make_unique<Book1Type>();
    std::istringstream in(text);
    LoadBookTable(*table, in);
    return table;
}

// Cost is indexed by resource first and entry second, so entry i's costs are gathered down the
// columns for one vector comparison.
std::vector<int> CostsOf(const Book1Type& table, int i)
{
    std::vector<int> costs;
    for (int r = 0; r < ResourceCount; ++r)
        costs.push_back(table.Cost[r][i]);
    return costs;
}

// Line i has id i, name "Ei", a first cost of 1 and description "d", so Entries(2) yields
// "0|E0|1|0|0|0|0|0|d\n1|E1|1|0|0|0|0|0|d\n".
std::string Entries(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + "|E" + std::to_string(i) + "|1|0|0|0|0|0|d\n";
    return text;
}

} // namespace

TEST(BookTable, CountsPagesOfTenEntries)
{
    struct Case {
        int entries;
        int pages;
        int lastPageCount;
    };
    // Pages hold ten entries, so 23 entries give 3 pages with 3 on the last. From 101 entries on,
    // the result stays at ten full pages, so lines past the table's capacity are dropped.
    const std::vector<Case> cases = {
        {0, 0, 0},  {1, 1, 1},   {9, 1, 9},     {10, 1, 10},   {11, 2, 1},
        {23, 3, 3}, {99, 10, 9}, {100, 10, 10}, {101, 10, 10}, {130, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("entries in the file: " + std::to_string(c.entries));
        const auto table = Read(Entries(c.entries));
        EXPECT_EQ(c.pages, table->Pages);
        EXPECT_EQ(c.lastPageCount, table->LastPageCount);
        if (c.entries > 0) {
            // For 130 entries the name check uses the last slot that fits, not index 129.
            const int last = std::min(c.entries, MaxBookEntries) - 1;
            EXPECT_EQ("E" + std::to_string(last), table->Name[last]);
        }
    }
}

TEST(BookTable, CutsColumnsAtBars)
{
    struct Case {
        const char* name;
        std::string line;
        int id;
        std::string entryName;
        std::vector<int> costs;
        std::string description;
    };
    // The first eight bars split the fields, and any later bars stay in the description. With
    // fewer bars, the description is the text after the last bar and missing costs are 0. With no
    // bar, it is the whole line. Numbers accept "$A" and "0x10" as 10 and 16, and text that cannot
    // be read gives 0.
    const std::vector<Case> cases = {
        {"full line",
         "3|Goblin|1|2|3|4|5|6|A small fighter",
         3,
         "Goblin",
         {1, 2, 3, 4, 5, 6},
         "A small fighter"},
        {"bars in the description stay",
         "3|Goblin|1|2|3|4|5|6|a|b|c|",
         3,
         "Goblin",
         {1, 2, 3, 4, 5, 6},
         "a|b|c|"},
        {"only three bars", "3|Goblin|7|rest of text", 3, "Goblin", {7, 0, 0, 0, 0, 0}, "rest of text"},
        {"no bar at all", "no bars at all", 0, "", {0, 0, 0, 0, 0, 0}, "no bars at all"},
        {"blanks: name keeps, leading read, trailing 0",
         "3|Goblin | 4|4 |0|0|0|0|d",
         3,
         "Goblin ",
         {4, 0, 0, 0, 0, 0},
         "d"},
        {"unreadable numbers are 0, empty description",
         "x|Name|a|$A|-1|0x10|+2||",
         0,
         "Name",
         {0, 10, -1, 16, 2, 0},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Appending "\r\n" makes every case also check that the carriage return stays out of the
        // description.
        const auto table = Read(c.line + "\r\n");
        EXPECT_EQ(c.id, table->Id[0]);
        EXPECT_EQ(c.entryName, table->Name[0]);
        EXPECT_EQ(c.costs, CostsOf(*table, 0));
        EXPECT_EQ(c.description, table->Description[0]);
        EXPECT_EQ(1, table->Affordable[0]);
    }
}

// Blank lines, including a lone "\r\n", use no index, and slot 2 is never read. The expected page
// count shows that Pages is overwritten while slot 2's old values survive.
TEST(BookTable, BlankLinesTakeNoIndexAndUnfilledEntriesKeepTheirValues)
{
    auto table = std::make_unique<Book1Type>();
    table->Pages = 7;
    table->Name[2] = "left over";
    table->Affordable[2] = 0;
    std::istringstream in("\n1|A|0|0|0|0|0|0|a\r\n\r\n\n2|B|0|0|0|0|0|0|b\n");
    LoadBookTable(*table, in);
    EXPECT_EQ("A", table->Name[0]);
    EXPECT_EQ("B", table->Name[1]);
    EXPECT_EQ("b", table->Description[1]);
    EXPECT_EQ("left over", table->Name[2]);
    EXPECT_EQ(0, table->Affordable[2]);
    EXPECT_EQ(1, table->Pages);
    EXPECT_EQ(2, table->LastPageCount);
}

TEST(BookTable, LoadBookReadsBothFilesAndResetsThePlace)
{
    TempFolder folder;
    folder.Write("data/spell.myp", "1|Fire|0|0|0|0|0|2|burns\n");
    folder.Write("data/Create.myp", Entries(12));
    auto book = std::make_unique<BookType>();
    book->Table = 1;
    book->Page = 2;
    book->Line = 3;
    const std::string base = folder.Path() + "/";
    // The names lack ".myp" and differ in case and separators from the files on disk, yet both
    // tables load. The loaded data and the reset of Table, Page and Line are checked together.
    LoadBook(*book, base + "Data\\SPELL", base + "Data\\CREATE");
    EXPECT_EQ(0, book->Table);
    EXPECT_EQ(0, book->Page);
    EXPECT_EQ(0, book->Line);
    EXPECT_EQ("Fire", book->Spells.Name[0]);
    EXPECT_EQ(2, book->Spells.Cost[5][0]);
    EXPECT_EQ(1, book->Spells.Pages);
    EXPECT_EQ(2, book->Creatures.Pages);
    EXPECT_EQ(2, book->Creatures.LastPageCount);
    EXPECT_EQ("E11", book->Creatures.Name[11]);
}
