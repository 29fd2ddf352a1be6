// The maps: 16 rows of 18 terrain digits, and land for both players to place creatures on.
//
// The game reads a map as a stream of characters, 18 to a row, skipping white space only
// between rows. So a short or long row does not stay one bad row: it shifts every cell after
// it. Each line is checked on its own, as if the lines before it were right, so the author
// gets every line to mend at once.
#include "check/folder_check.h"
#include "data/map_file.h"
#include "data/text_file.h"
#include "rules/world.h"

#include <memory>
#include <sstream>

namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

bool IsTerrain(char c)
{
    return c >= '0' && c <= '8';
}

std::string Describe(char c)
{
    if (c == ' ')
        return "a blank";
    if (c == '\t')
        return "a tab";
    if (static_cast<unsigned char>(c) < 32)
        return "the character with code " + std::to_string(static_cast<unsigned char>(c));
    return Quoted(std::string(1, c));
}

struct Row {
    int Line = 0;
    std::string Text;
};

void CheckRowLength(FolderCheck& check, const std::string& file, const Row& row, std::size_t cells)
{
    const std::string count = std::to_string(cells) + " cells, 18 wanted: ";
    if (cells == BoardWidth - 1)
        check.Report(file, row.Line,
                     count + "the game takes the line end as the 18th cell, which stays void");
    else if (cells < BoardWidth)
        check.Report(file, row.Line,
                     count + "the game fills the row with the line end and the next line's cells, and every "
                             "cell after it shifts");
    else if (cells > BoardWidth)
        check.Report(file, row.Line,
                     count + "the game carries the last " + std::to_string(cells - BoardWidth) +
                         " into the next row, and every cell after it shifts");
}

void CheckRowCodes(FolderCheck& check, const std::string& file, const Row& row, std::size_t from,
                   std::size_t cells)
{
    std::size_t bad = 0;
    std::size_t first = 0;
    for (std::size_t i = from; i < from + cells; ++i)
        if (!IsTerrain(row.Text[i]) && bad++ == 0)
            first = i;
    if (bad == 0)
        return;
    std::string message = "column " + std::to_string(first + 1) + ": " + Describe(row.Text[first]) +
                          " is no terrain code (0 to 8): the game leaves the cell void";
    if (bad > 1)
        message += " (and " + std::to_string(bad - 1) + " more on this line)";
    check.Report(file, row.Line, message);
}

// Land of player p (code 2 or 3) outside the castles: where he can place creatures.
bool HasLand(const WorldType& world, int player)
{
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (world.Map[y][x] == player + 2 && CastleAt(world, x, y) == 0)
                return true;
    return false;
}

void CheckMap(FolderCheck& check, const std::string& gamePath)
{
    const std::string file = check.Relative(gamePath);
    std::string bytes;
    {
        GameTextFile in = OpenGameFile(check.Base() + gamePath);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<Row> rows;
    int firstLine = 0;
    std::istringstream lines(bytes);
    ReadNumberedTextLines(lines, [&](int number, const std::string& line) {
        if (firstLine == 0)
            firstLine = number;
        if (line.find_first_not_of(" \t\v\f") != std::string::npos)
            rows.push_back({number, line});
    });
    if (rows.empty()) {
        check.Report(file, 0, "holds no rows: the game stops at start-up when this map is played");
        return;
    }

    // Before the first row nothing is skipped: a blank line or a blank is taken as a cell.
    if (firstLine > 1 || rows.front().Line > firstLine)
        check.Report(file, 1,
                     "a blank line before the first row: the game takes its line end as the first cell, "
                     "and the first row shifts right");
    else if (IsBlank(rows.front().Text.front()))
        check.Report(file, rows.front().Line,
                     "the first row begins with a blank: the game takes it as the first cell, and the row "
                     "shifts right");

    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row& row = rows[k];
        if (k == BoardHeight) {
            check.Report(file, row.Line, "rows after the 16th are not read");
            break;
        }
        // White space between rows is skipped: before a row and after its 18th cell.
        std::size_t from = 0;
        while (IsBlank(row.Text[from]))
            ++from;
        std::size_t cells = row.Text.size() - from;
        if (cells > BoardWidth &&
            row.Text.find_first_not_of(" \t\v\f", from + BoardWidth) == std::string::npos)
            cells = BoardWidth;
        CheckRowLength(check, file, row, cells);
        CheckRowCodes(check, file, row, from, std::min<std::size_t>(cells, BoardWidth));
    }
    if (rows.size() < BoardHeight)
        check.Report(
            file, rows.back().Line,
            "the map ends after " + std::to_string(rows.size()) +
                " rows, 16 wanted: the game fills the missing cells with the last character it read");

    const auto world = std::make_unique<WorldType>();
    std::istringstream in(bytes);
    LoadMap(*world, in);
    const char* const players[PlayerCount] = {"the first player", "the second player"};
    for (int player = 0; player < PlayerCount; ++player)
        if (!HasLand(*world, player))
            check.Report(file, 0,
                         std::string(players[player]) + " has no land (code " + std::to_string(player + 2) +
                             ") outside the castles: he can never place a creature");
}

bool IsMapFile(const std::string& name)
{
    if (name.size() < 4)
        return false;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension)
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return extension == ".map";
}

} // namespace

void CheckMaps(FolderCheck& check)
{
    for (const std::string& name : check.Entries("map"))
        if (IsMapFile(name) && check.IsFile("map\\" + name))
            CheckMap(check, "map\\" + name);
}
