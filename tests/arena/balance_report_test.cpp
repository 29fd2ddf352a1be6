// The arena's games as the balance report plays them: what one game's figures hold, and the
// report of a game whose author priced a creature out of reach.
#include "arena/arena.h"
#include "arena/balance_report.h"
#include "data/parameters.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

const std::string GameDir = std::string(QM_GAME_DIR) + "/";

// A copy of the default game, removed at the end of the test.
class GameCopy
{
  public:
    GameCopy()
    {
        std::string pattern = (fs::temp_directory_path() / "quillmoor-arena-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
        fs::copy(GameDir, path_, fs::copy_options::recursive);
    }
    ~GameCopy()
    {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    std::string Dir() const { return path_.string() + "/"; }
    // Replaces the line of a text file that starts with prefix.
    void Replace(const std::string& file, const std::string& prefix, const std::string& line) const
    {
        std::ifstream in(path_ / file, std::ios::binary);
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::size_t at = text.find(prefix);
        ASSERT_NE(std::string::npos, at) << prefix;
        text.replace(at, text.find('\n', at) - at, line);
        std::ofstream(path_ / file, std::ios::binary) << text;
    }

  private:
    fs::path path_;
};

} // namespace

TEST(ArenaGame, TheFiguresOfOneGameAddUp)
{
    arena::Options options;
    options.GameDir = GameDir;
    options.Players[0] = *arena::ParsePlayer("normal");
    options.Players[1] = *arena::ParsePlayer("greedy");
    Parameters parameters;
    LoadParameters(parameters, GameDir + "parameters.par");
    const arena::Record record = arena::PlayGame(options, parameters, {"field", 3, 1});

    ASSERT_NE(arena::Result::Unfinished, record.Outcome);
    // The first player named sat in seat 1: its win is seat 1's.
    EXPECT_EQ(record.Outcome == arena::Result::Won ? 1 : 0, record.WinnerSeat);
    int bought = 0;
    int kills = 0;
    int deaths = 0;
    for (const auto& [name, use] : record.ByCreature) {
        EXPECT_FALSE(name.empty());
        bought += use.Bought;
        kills += use.Kills;
        deaths += use.Deaths;
    }
    EXPECT_GT(bought, 0);
    // Every monster that dies was bought, or raised by a spell.
    EXPECT_LE(deaths, bought + record.SpellsCast[0] + record.SpellsCast[1]);
    // A kill is a death caused by a strike; the others are deaths by spells and poison.
    EXPECT_LE(kills, deaths);
    EXPECT_GT(kills, 0);
}

TEST(BalanceReport, NamesACreaturePricedOutOfReachAsNeverBought)
{
    GameCopy game;
    // The Dragon at 40 Sun: a player gathers about one unit a turn over six resources.
    game.Replace("data/CREATE.myp", "21|Dragon|", "21|Dragon|40|6|3|0|2|2|The terror of the sky.");
    BalanceOptions options;
    options.GameDir = game.Dir();
    options.Games = 6;
    std::size_t progressCalls = 0;
    const BalanceReport report = PlayBalance(options, [&](std::size_t finished, std::size_t all) {
        EXPECT_LE(finished, all);
        ++progressCalls;
    });

    EXPECT_EQ(6, report.Total.Games);
    EXPECT_EQ(6u, progressCalls);
    EXPECT_EQ(report.Total.Games, report.Total.WinsBySeat[0] + report.Total.WinsBySeat[1] +
                                      report.Total.Drawn + report.Total.Unfinished);
    std::set<std::string> neverBought;
    int boughtKinds = 0;
    for (const BalanceEntry& entry : report.Creatures) {
        if (entry.Creature.Bought == 0)
            neverBought.insert(entry.Name);
        boughtKinds += entry.Creature.Bought > 0;
    }
    EXPECT_TRUE(neverBought.contains("Dragon"));
    EXPECT_GE(boughtKinds, 3);
    ASSERT_EQ(21u, report.Creatures.size());
    EXPECT_EQ(53, report.Creatures.back().Price);
    EXPECT_EQ(14u, report.Spells.size());

    const std::string text = FormatBalance(options, report);
    EXPECT_NE(std::string::npos, text.find("Never bought: ")) << text;
    EXPECT_NE(std::string::npos, text.find("Dragon (price 53)")) << text;
    EXPECT_NE(std::string::npos, text.find("6 games of the computer (normal) against itself, 2 on each"))
        << text;
}

TEST(BalanceReport, AFolderWithoutMapsIsAnError)
{
    GameCopy game;
    fs::remove_all(game.Dir() + "map");
    BalanceOptions options;
    options.GameDir = game.Dir();
    EXPECT_ANY_THROW(PlayBalance(options));
}
