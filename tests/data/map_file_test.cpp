/*
 * Checks LoadMap, which reads a board of digit codes from a stream or a named file, and NewWorld,
 * which resets both players, the selection and the book and then loads a map and two book tables.
 * The helpers build text rows from a fixed reference board, fill every cell of a fresh WorldType
 * with a marker value, run LoadMap and copy the cells back out. Each case can then state its
 * expectation as small edits to the reference board. The file cases go through TempFolder and
 * check both how differently written paths are found and the exact DataError text for each bad
 * file.
 */
#include "data/data_error.h"
#include "data/map_file.h"
#include "data/temp_folder.h"
#include "rules/rules.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <vector>

namespace
{

using Cells = std::vector<std::vector<int>>;

// A reference board that uses every code 0..8 and differs from row to row.
int Code(int x, int y)
{
    // Example: x 17, y 9 gives (17 + 18) % 9 = 8, the last digit of row 9, which the end-of-text
    // cases below expect to repeat.
    return (x + 2 * y) % 9;
}

// Writes BoardWidth characters, each '0' plus its code. The case names treat a row as 18 wide, so
// an LF-ended row takes 19 characters; that is where the substr(k * 19) offsets below come from.
std::string Row(int y)
{
    std::string row;
    for (int x = 0; x < BoardWidth; ++x)
        row += static_cast<char>('0' + Code(x, y));
    return row;
}

// Joins rows 0 to count - 1, each followed by lineEnd. Taking substr of a full LF text lets a case
// drop its first rows and splice its own row in their place.
std::string Rows(int count, const std::string& lineEnd)
{
    std::string text;
    for (int y = 0; y < count; ++y)
        text += Row(y) + lineEnd;
    return text;
}

// The board a clean read should give: the same codes Row writes, as integers indexed [y][x].
Cells Reference()
{
    Cells cells(BoardHeight, std::vector<int>(BoardWidth));
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            cells[y][x] = Code(x, y);
    return cells;
}

Cells CellsOf(const WorldType& world)
{
    Cells cells(BoardHeight, std::vector<int>(BoardWidth));
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            cells[y][x] = world.Map[y][x];
    return cells;
}

// Every cell is first set to before, so a cell LoadMap leaves alone can be told from one it wrote.
// The default 0 is what the expected boards below use for untouched cells.
Cells Read(const std::string& text, int before = 0)
{
    auto world = std::make_unique<WorldType>();
    for (auto& row : world->Map)
        for (int& cell : row)
            cell = before;
    std::istringstream in(text);
    LoadMap(*world, in);
    return CellsOf(*world);
}

} // namespace

TEST(MapFile, ReadsRowsCharacterByCharacter)
{
    struct Case {
        const char* name;
        std::string text;
        std::function<void(Cells&)> expectedFromReference;
    };
    // Leaves the reference unchanged, for texts that should read back as the plain board.
    const auto same = [](Cells&) {};
    const std::vector<Case> cases = {
        {"16 rows of 18 with CR LF", Rows(16, "\r\n"), same},
        {"16 rows of 18 with LF, last row without line end", Rows(15, "\n") + Row(15), same},
        {"nothing after the 16th row is read", Rows(16, "\n") + "999999\nabc\n", same},
        {"white space between rows skipped",
         Rows(5, "\n") + "\n\r\n  \t\n" + Row(5) + " \n\n" + Rows(16, "\n").substr(6 * 19), same},
        {"a 9, a letter or a blank inside a row leaves the cell as it was",
         Rows(2, "\n") + "9a " + Row(2).substr(3) + "\n" + Rows(16, "\n").substr(3 * 19),
         [](Cells& c) { c[2][0] = c[2][1] = c[2][2] = 0; }},
        {"row of 17: its line end is the 18th cell",
         Rows(3, "\n") + Row(3).substr(0, 17) + "\n" + Rows(16, "\n").substr(4 * 19),
         [](Cells& c) { c[3][17] = 0; }},
        {"file ends after the 10th row: the last digit repeats", Rows(10, "\r\n"),
         [](Cells& c) {
             // Once the text runs out, each remaining cell takes the last digit read, Code(17, 9)
             // = 8.
             for (int y = 10; y < BoardHeight; ++y)
                 for (int& cell : c[y])
                     cell = Code(17, 9);
         }},
        {"Ctrl-Z ends the file", Rows(10, "\n") + "\x1a" + Rows(6, "\n"),
         [](Cells& c) {
             // Ctrl-Z acts like the end of the text, so the six rows after it are never read, and
             // rows 10 to 15 take the repeated 8 as in the case above.
             for (int y = 10; y < BoardHeight; ++y)
                 for (int& cell : c[y])
                     cell = Code(17, 9);
         }},
        {"file ends after a letter: the rest is left as it was", Rows(9, "\n") + Row(9).substr(0, 17) + "z",
         [](Cells& c) {
             // Row 9 holds 17 digits and then 'z', so cell 17 keeps the prefill 0. Because the
             // last character is a letter, rows 10 to 15 also keep 0 instead of taking a digit.
             c[9][17] = 0;
             for (int y = 10; y < BoardHeight; ++y)
                 for (int& cell : c[y])
                     cell = 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh reference board and applies only its own edits before
        // comparing.
        Cells expected = Reference();
        c.expectedFromReference(expected);
        EXPECT_EQ(expected, Read(c.text));
    }
}

TEST(MapFile, ShiftedRowsCarryTheirCharactersOn)
{
    // A row of 19 digits: its 19th digit is the next row's first cell, its line end the
    // second (which keeps its code), and the next line follows from the third cell on.
    const std::string text = Rows(3, "\n") + Row(3) + "5\n" + Rows(16, "\n").substr(4 * 19);
    // Prefill 7 marks any cell that was filled from a non-digit, here a line end.
    const Cells cells = Read(text, 7);
    for (int x = 0; x < BoardWidth; ++x)
        EXPECT_EQ(Code(x, 3), cells[3][x]) << "x " << x;
    // Row 3's 19th digit, 5, spills into row 4. The LF after it counts as cell 1 and keeps 7, so
    // row 4's own digits start two cells late.
    EXPECT_EQ(5, cells[4][0]);
    EXPECT_EQ(7, cells[4][1]);
    EXPECT_EQ(Code(0, 4), cells[4][2]);
    // Shifted by two, cell 17 holds Row(4)'s digit 15: (15 + 8) % 9 = 5. Row 4's last two digits
    // carry on into row 5.
    EXPECT_EQ(Code(15, 4), cells[4][17]);

    // A blank line before the first row: its line end is row 0's first cell.
    const Cells blankFirst = Read("\n" + Rows(16, "\n"), 7);
    EXPECT_EQ(7, blankFirst[0][0]);
    for (int x = 1; x < BoardWidth; ++x)
        EXPECT_EQ(Code(x - 1, 0), blankFirst[0][x]) << "x " << x;
    // The 18th digit of text row 0, Code(17, 0) = 8, becomes row 1's first cell.
    EXPECT_EQ(Code(17, 0), blankFirst[1][0]);
}

TEST(MapFile, CharactersOutsideZeroToEightKeepTheOldCode)
{
    // A first row of 18 'x' characters keeps the prefill 6 throughout. substr(19) drops text row
    // 0, so text rows 1 to 15 still line up with board rows 1 to 15.
    const Cells cells = Read(std::string(BoardWidth, 'x') + "\n" + Rows(16, "\n").substr(19), 6);
    EXPECT_EQ(std::vector<int>(BoardWidth, 6), cells[0]);
    EXPECT_EQ(Reference()[1], cells[1]);
    // An empty stream leaves the whole map as it was.
    EXPECT_EQ(Cells(BoardHeight, std::vector<int>(BoardWidth, 6)), Read("", 6));
}

TEST(MapFile, FileIsFoundWithoutRegardToCaseAndMustHoldSomething)
{
    TempFolder folder;
    folder.Write("map/field.map", Rows(16, "\r\n"));
    const std::string empty = folder.Write("map/empty.map", "");
    const std::string blank = folder.Write("map/blank.map", "\r\n\n  \n");
    const std::string words = folder.Write("map/words.map", "no map here\n");
    auto world = std::make_unique<WorldType>();

    // The file is written in lower case as map/field.map. LoadMap still finds it from a path with
    // backslashes, other letter case and no extension.
    LoadMap(*world, folder.Path() + "/Map\\FIELD");
    EXPECT_EQ(Reference(), CellsOf(*world));

    struct Case {
        const char* name;
        std::string path;
        std::string message;
    };
    // A missing file is named with forward slashes, the existing folder spelled as on disk, and
    // its own name as given plus .map. Files that exist are named by the path Write returned.
    const std::vector<Case> cases = {
        {"missing file", folder.Path() + "\\MAP\\nowhere",
         "Cannot open file \"" + folder.Path() + "/map/nowhere.map\"."},
        {"empty file", folder.Path() + "\\map\\EMPTY", "The map file \"" + empty + "\" is empty."},
        {"only line ends and blanks", folder.Path() + "\\map\\blank",
         "The map file \"" + blank + "\" holds no cells (digits 0 to 8)."},
        {"no digit", folder.Path() + "\\map\\words",
         "The map file \"" + words + "\" holds no cells (digits 0 to 8)."},
    };
    // The same world is reused after the good load above; each case checks that DataError is
    // thrown with exactly the expected text.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            LoadMap(*world, c.path);
            ADD_FAILURE() << "no error raised";
        } catch (const DataError& error) {
            EXPECT_EQ(c.message, std::string(error.what()));
        }
    }
}

TEST(NewWorld, ResetsPlayersReadsTheMapAndTheBook)
{
    TempFolder folder;
    folder.Write("map/field.map", Rows(16, "\n"));
    folder.Write("data/spell.myp", "1|Fire|0|0|0|0|0|2|burns\n");
    folder.Write("data/create.myp", "1|Goblin|1|0|0|0|0|0|small\n2|Orc|2|0|0|0|0|0|big\n");
    const std::string base = folder.Path() + "/";

    auto world = std::make_unique<WorldType>();
    // Leftovers from an earlier game are planted in the players, the selection and the book, so
    // the checks below show that NewWorld overwrites them.
    world->Players[0].MonsterCount = 3;
    world->Players[0].Monsters[2].Name = "Goblin";
    world->Players[1].Resources[4] = 9;
    world->Players[1].Life = 3;
    world->Selection.Kind = 1;
    world->Selection.Player = 0;
    world->Book.Table = 1;
    world->Book.Page = 2;

    // The map path has backslashes and no extension. data/spell.myp and data/create.myp are read
    // from under base.
    NewWorld(*world, 1, "Ivan", "Olga", "red", "blue", base + "map\\field", base);

    EXPECT_EQ(1, world->CurrentPlayer);
    const std::vector<std::string> names = {"Ivan", "Olga"};
    const std::vector<std::string> castles = {"red", "blue"};
    // Both players come back with 20 life and max life, no monsters, zero resources and their own
    // index, whatever they held before.
    for (int p = 0; p < PlayerCount; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        const PlayerType& player = world->Players[p];
        EXPECT_EQ(names[p], player.Name);
        EXPECT_EQ(castles[p], player.Castle);
        EXPECT_EQ(p, player.Index);
        EXPECT_EQ(20, player.Life);
        EXPECT_EQ(20, player.MaxLife);
        EXPECT_EQ(0, player.MonsterCount);
        EXPECT_EQ(std::vector<int>(ResourceCount, 0),
                  std::vector<int>(player.Resources, player.Resources + ResourceCount));
        EXPECT_EQ("", player.Monsters[2].Name);
    }
    EXPECT_EQ(Reference(), CellsOf(*world));
    EXPECT_EQ(0, world->Selection.Kind);
    EXPECT_EQ(NoPlayer, world->Selection.Player);
    EXPECT_EQ(0, world->Book.Table);
    EXPECT_EQ(0, world->Book.Page);
    // Spell row 1 and creature row 2 land at indexes 0 and 1, and the two creature rows give
    // LastPageCount 2.
    EXPECT_EQ("Fire", world->Book.Spells.Name[0]);
    EXPECT_EQ("Orc", world->Book.Creatures.Name[1]);
    EXPECT_EQ(2, world->Book.Creatures.LastPageCount);
}

TEST(NewWorld, MissingBookFileIsNamed)
{
    TempFolder folder;
    folder.Write("map/field.map", Rows(16, "\n"));
    folder.Write("data/spell.myp", "1|Fire|0|0|0|0|0|2|burns\n");
    const std::string base = folder.Path() + "/";
    auto world = std::make_unique<WorldType>();
    try {
        // Only spell.myp exists, so the creature table cannot be opened. The message names
        // data/CREATE.myp with the folder as on disk and the file in the case NewWorld asks for.
        NewWorld(*world, 0, "Ivan", "Olga", "red", "blue", base + "map\\field", base);
        ADD_FAILURE() << "no error raised";
    } catch (const DataError& error) {
        EXPECT_EQ("Cannot open file \"" + base + "data/CREATE.myp\".", std::string(error.what()));
    }
}
