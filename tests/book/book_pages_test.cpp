// Where the book's page buttons, tabs and lines lead, without any control.
#include "book/book_pages.h"
#include "book_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{

using Place = std::pair<int, int>; // table, page

// One book layout and the (table, page) places the page buttons must visit in order, with the line
// count each of those pages must report; table 0 holds the spells and table 1 the creatures.
struct Sequence {
    const char* name;
    int spells;
    int creatures;
    std::vector<Place> pages;     // the whole sequence, first to last
    std::vector<int> linesOnPage; // of each page of the sequence
};

// The spells come first and the creatures after. For example, 23 spells and 15 creatures split ten
// to a page as 10, 10 and 3, then 10 and 5. An empty table adds no page, and a hundred of each
// gives ten full pages per table.
const std::vector<Sequence> Sequences = {
    {"23 spells, 15 creatures", 23, 15, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}}, {10, 10, 3, 10, 5}},
    {"full pages", 20, 10, {{0, 0}, {0, 1}, {1, 0}}, {10, 10, 10}},
    {"one of each", 1, 1, {{0, 0}, {1, 0}}, {1, 1}},
    {"no spells", 0, 15, {{1, 0}, {1, 1}}, {10, 5}},
    {"no creatures", 23, 0, {{0, 0}, {0, 1}, {0, 2}}, {10, 10, 3}},
    {"a hundred of each",
     100,
     100,
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9},
      {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}, {1, 9}},
     std::vector<int>(20, 10)},
};

// Reduces the book to its place so that ASSERT_EQ can compare a whole position and print both
// sides when they differ.
Place Where(const BookType& book)
{
    return {book.Table, book.Page};
}

} // namespace

// Walks forward over every page and then back. A step that changes page must reset the highlighted
// line to 0, while a step at either end must leave both the place and the line as they were.
TEST(BookPages, ThePageButtonsWalkThroughSpellsThenCreatures)
{
    for (const Sequence& s : Sequences) {
        SCOPED_TRACE(s.name);
        BookType book = MakeBook(s.spells, s.creatures);
        // The starting table is set from the sequence because "no spells" begins on the creatures'
        // first page, not the spells'.
        book.Table = s.pages.front().first;
        const int last = static_cast<int>(s.pages.size()) - 1;

        for (int i = 0; i <= last; ++i) {
            SCOPED_TRACE("forward, page " + std::to_string(i));
            ASSERT_EQ(Where(book), s.pages[i]);
            EXPECT_EQ(LinesOnPage(book), s.linesOnPage[i]);
            EXPECT_EQ(CanPageLeft(book), i > 0);
            EXPECT_EQ(CanPageRight(book), i < last);
            // Line is set to 2 before each step, so a 0 afterwards shows that the step moved the
            // page and a 2 shows that it stood still.
            book.Line = 2;
            PageForward(book);
            EXPECT_EQ(book.Line, i < last ? 0 : 2);
        }
        EXPECT_EQ(Where(book), s.pages[last]);

        for (int i = last; i >= 0; --i) {
            SCOPED_TRACE("back, page " + std::to_string(i));
            ASSERT_EQ(Where(book), s.pages[i]);
            book.Line = 2;
            PageBack(book);
            EXPECT_EQ(book.Line, i > 0 ? 0 : 2);
        }
        EXPECT_EQ(Where(book), s.pages[0]);
    }
}

// With both tables empty, every navigation and selection call must leave the table, page and line
// untouched, whichever table is shown.
TEST(BookPages, BothTablesEmptyOfferNoPageAndNoLine)
{
    for (int table : {SpellsTable, CreaturesTable}) {
        BookType book = MakeBook(0, 0);
        book.Table = table;
        EXPECT_FALSE(CanPageLeft(book));
        EXPECT_FALSE(CanPageRight(book));
        EXPECT_EQ(LinesOnPage(book), 0);
        PageForward(book);
        PageBack(book);
        GoToSpells(book);
        GoToCreatures(book);
        SkipEmptyTable(book);
        SelectLine(book, 0);
        EXPECT_EQ(book.Table, table);
        EXPECT_EQ(book.Page, 0);
        EXPECT_EQ(book.Line, 0);
    }
}

TEST(BookPages, ALineIsHighlightedOnlyWhenThePageHoldsIt)
{
    struct Case {
        const char* name;
        int page;
        int click;
        int line;
    };
    // The spells' third page holds 3 entries; the highlighted line starts at 1.
    const std::vector<Case> cases = {
        {"line 2 of 3", 2, 2, 2},    {"line 3 of 3", 2, 3, 1},  {"line 5 of 3", 2, 5, 1},
        {"line 0 of 3", 2, 0, 0},    {"line 9 of 10", 0, 9, 9}, {"below the page", 0, -1, 1},
        {"past the page", 0, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookType book = MakeBook(23, 15);
        book.Table = SpellsTable;
        book.Page = c.page;
        book.Line = 1;
        SelectLine(book, c.click);
        EXPECT_EQ(book.Line, c.line);
        EXPECT_EQ(Where(book), Place(SpellsTable, c.page));
    }
}

TEST(BookPages, TabsLeadToTheFirstPageOfTheOtherTable)
{
    struct Case {
        const char* name;
        int spells;
        int creatures;
        bool toSpells; // which tab is clicked
        Place from;
        Place to;
        int line; // after the click; the highlighted line starts at 2
    };
    const std::vector<Case> cases = {
        {"to the creatures", 23, 15, false, {0, 2}, {1, 0}, 0},
        {"to the spells", 23, 15, true, {1, 1}, {0, 0}, 0},
        {"creatures already shown", 23, 15, false, {1, 1}, {1, 1}, 2},
        {"spells already shown", 23, 15, true, {0, 1}, {0, 1}, 2},
        {"to empty spells", 0, 15, true, {1, 1}, {1, 1}, 2},
        {"to empty creatures", 23, 0, false, {0, 1}, {0, 1}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookType book = MakeBook(c.spells, c.creatures);
        std::tie(book.Table, book.Page) = c.from;
        book.Line = 2;
        if (c.toSpells)
            GoToSpells(book);
        else
            GoToCreatures(book);
        EXPECT_EQ(Where(book), c.to);
        EXPECT_EQ(book.Line, c.line);
    }
}

TEST(BookPages, AnEmptyShownTableGivesWayToTheOther)
{
    struct Case {
        const char* name;
        int spells;
        int creatures;
        Place from;
        Place to;
        int line; // after; the highlighted line starts at 3
    };
    const std::vector<Case> cases = {
        {"empty creatures shown", 23, 0, {1, 0}, {0, 0}, 0},
        {"empty spells shown", 0, 15, {0, 0}, {1, 0}, 0},
        {"creatures shown", 23, 15, {1, 1}, {1, 1}, 3},
        {"spells shown", 23, 15, {0, 2}, {0, 2}, 3},
        {"only the shown one has entries", 23, 0, {0, 1}, {0, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookType book = MakeBook(c.spells, c.creatures);
        std::tie(book.Table, book.Page) = c.from;
        book.Line = 3;
        SkipEmptyTable(book);
        EXPECT_EQ(Where(book), c.to);
        EXPECT_EQ(book.Line, c.line);
    }
}

TEST(BookPages, OnlyAnAffordableHighlightedCreatureCanBeChosen)
{
    struct Case {
        const char* name;
        int table;
        int page;
        int line;            // the highlighted line
        int k;               // the double-clicked line
        int affordableEntry; // the one creatures entry (and spells entry) marked affordable
        bool canChoose;
    };
    const std::vector<Case> cases = {
        {"affordable creature", CreaturesTable, 1, 4, 4, 14, true},
        {"another creature is affordable", CreaturesTable, 1, 3, 3, 14, false},
        {"the highlighted line is affordable, the clicked one not", CreaturesTable, 1, 4, 3, 14, false},
        {"the clicked line is affordable, the highlighted one not", CreaturesTable, 1, 3, 4, 14, true},
        {"affordable spell", SpellsTable, 1, 4, 4, 14, false},
        {"last entry of the book", CreaturesTable, 9, 9, 9, 99, true},
        {"page past the book", CreaturesTable, 10, 0, 0, 99, false},
        {"no such line", CreaturesTable, 1, 4, 10, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookType book = MakeBook(100, 100);
        book.Table = c.table;
        book.Page = c.page;
        book.Line = c.line;
        book.Spells.Affordable[c.affordableEntry] = 1;
        book.Creatures.Affordable[c.affordableEntry] = 1;
        EXPECT_EQ(CanChoose(book, c.k), c.canChoose);
    }
    BookType book = MakeBook(23, 15);
    book.Page = 1;
    EXPECT_EQ(EntryOfLine(book, 7), 17);
}

// CanChooseSpell checks only that the spells table is shown and that k falls within the lines of
// the current page; whether the spell can actually be cast is tested elsewhere.
TEST(BookPages, ASpellIsChosenFromALineThePageHolds)
{
    struct Case {
        const char* name;
        int table;
        int page;
        int k;
        bool canChoose;
    };
    // 23 spells: pages of 10, 10 and 3 lines. Whether it can be cast is the rules' to say.
    const std::vector<Case> cases = {
        {"first line", SpellsTable, 0, 0, true},
        {"last line of the last page", SpellsTable, 2, 2, true},
        {"past the last page's lines", SpellsTable, 2, 3, false},
        {"no such line", SpellsTable, 0, 10, false},
        {"the creatures shown", CreaturesTable, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookType book = MakeBook(23, 15);
        book.Table = c.table;
        book.Page = c.page;
        EXPECT_EQ(CanChooseSpell(book, c.k), c.canChoose);
    }
}

// FindCatalogueIndex compares whole names byte for byte and returns the first match. It stops at
// the first nameless entry, so "troll" at index 5 is not found behind the empty name at 4, and an
// empty wanted name never matches.
TEST(BookPages, TheCatalogueIsSearchedUpToItsFirstNamelessEntry)
{
    auto catalogue = std::make_unique<DataType>();
    // The second name is made of non-ASCII bytes, to show that names are matched as raw bytes.
    const std::vector<std::string> names = {"imp", "\xC4\xF0\xE0\xEA\xEE\xED", "wolf", "imp", "", "troll"};
    for (size_t c = 0; c < names.size(); ++c)
        catalogue->Monsters[c].Name = names[c];

    struct Case {
        const char* name;
        std::string wanted;
        int index;
    };
    const std::vector<Case> cases = {
        {"the first of two equal names", "imp", 0},
        {"Windows-1251 bytes", "\xC4\xF0\xE0\xEA\xEE\xED", 1},
        {"a later entry", "wolf", 2},
        {"letter case counts", "Wolf", NotInCatalogue},
        {"behind a nameless entry", "troll", NotInCatalogue},
        {"the empty name", "", NotInCatalogue},
        {"a prefix", "wol", NotInCatalogue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindCatalogueIndex(*catalogue, c.wanted), c.index);
    }

    // With every slot named there is no nameless entry to stop at, so the search must end at the
    // catalogue's last slot: "m99" is found and "m100" is not.
    for (int c = 0; c < MaxCatalogue; ++c)
        catalogue->Monsters[c].Name = "m" + std::to_string(c);
    EXPECT_EQ(FindCatalogueIndex(*catalogue, "m99"), 99);
    EXPECT_EQ(FindCatalogueIndex(*catalogue, "m100"), NotInCatalogue);
}
