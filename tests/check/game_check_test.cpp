// The checker over the default game, over a small game with nothing wrong, and the summary.
#include "check/checked_folder.h"
#include "check/game_check.h"

#include <gtest/gtest.h>

namespace
{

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
    EXPECT_EQ(std::vector<std::string>{}, Printed(CheckGameFolder(std::string(QM_GAME_DIR) + "/")));
}

TEST(GameCheck, TheSmallTestGameHasNothingToReport)
{
    EXPECT_EQ(std::vector<std::string>{}, CheckedFolder().reported());
}

TEST(GameCheck, AFolderThatIsNotThereIsOneProblem)
{
    const CheckedFolder folder;
    EXPECT_EQ(std::vector<std::string>{".: there is no game folder here"},
              Printed(CheckGameFolder(folder.base() + "missing/")));
}

TEST(GameCheck, SummaryCountsTheProblems)
{
    const Problem problem{"parameters.par", 3, "x"};
    EXPECT_EQ(QStringLiteral("game/: no problems found"), CheckSummary({}, QStringLiteral("game/")));
    EXPECT_EQ(QStringLiteral("game/: 1 problem found"), CheckSummary({problem}, QStringLiteral("game/")));
    EXPECT_EQ(QStringLiteral("game/: 2 problems found"),
              CheckSummary({problem, problem}, QStringLiteral("game/")));
}
