// The checker over the default game, over a small game with nothing wrong, and the summary.
#include "check/checked_folder.h"
#include "check/game_check.h"

#include <gtest/gtest.h>

namespace
{

// Formats problems the same way CheckedFolder::reported does, so expectations compare plain
// strings and a failure prints each line.
std::vector<std::string> Printed(const std::vector<Problem>& problems)
{
    std::vector<std::string> lines;
    for (const Problem& problem : problems)
        lines.push_back(FormatProblem(problem).toStdString());
    return lines;
}

} // namespace

TEST(GameCheck, TheDefaultGameHasNothingToReport)
{
    // QM_GAME_DIR names the game folder; the slash is appended because the checker takes a path
    // ending in one.
    EXPECT_EQ(std::vector<std::string>{}, Printed(CheckGameFolder(std::string(QM_GAME_DIR) + "/")));
}

TEST(GameCheck, TheSmallTestGameHasNothingToReport)
{
    EXPECT_EQ(std::vector<std::string>{}, CheckedFolder().reported());
}

TEST(GameCheck, AFolderThatIsNotThereIsOneProblem)
{
    const CheckedFolder folder;
    // The printed line gives "." as its file and repeats the path as it was given.
    EXPECT_EQ(std::vector<std::string>{".: there is no folder " + folder.base() +
                                       "missing/: give the path of a game folder (the one that holds "
                                       "parameters.par)"},
              Printed(CheckGameFolder(folder.base() + "missing/")));
}

TEST(GameCheck, SaysInWhichEncodingItReadEachFileBeyondAscii)
{
    CheckedFolder folder;
    // Three files gain text beyond ASCII, each in its own encoding. The files left in plain ASCII
    // get no note.
    folder.parameters[0] = "Name1=Иван"; // UTF-8 without a mark
    folder.parameters[5] = "Resorses=Средне";
    folder.monsters[0] = "\xEF\xBB\xBF" + folder.monsters[0];  // the mark Notepad writes, before ASCII
    folder.creatures[0] = "1|Goblin|1|0|0|0|0|1|\xCD\xEE\xE6"; // "Нож" in Windows-1251
    folder.writeTexts();
    EXPECT_EQ(
        (std::vector<QString>{
            QStringLiteral("Data/CREATE.myp: read as Windows-1251"),
            QStringLiteral("data/mon.myp: read as UTF-8 with a byte-order mark (converted to Windows-1251)"),
            QStringLiteral("parameters.par: read as UTF-8 (converted to Windows-1251)")}),
        EncodingNotes(folder.base()));
    // Reading files in these encodings is not a problem: the checker reports nothing.
    EXPECT_EQ(std::vector<std::string>{}, folder.reported());
}

TEST(GameCheck, SummaryCountsTheProblems)
{
    // A problem holds a file, a line and a text. The summary counts the problems and uses the
    // singular for exactly one.
    const Problem problem{"parameters.par", 3, "x"};
    EXPECT_EQ(QStringLiteral("game/: no problems found"), CheckSummary({}, QStringLiteral("game/")));
    EXPECT_EQ(QStringLiteral("game/: 1 problem found"), CheckSummary({problem}, QStringLiteral("game/")));
    EXPECT_EQ(QStringLiteral("game/: 2 problems found"),
              CheckSummary({problem, problem}, QStringLiteral("game/")));
}
