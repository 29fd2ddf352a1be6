// The arena's games as the balance report plays them: what one game's figures hold, and the
// report of a game whose author priced a creature out of reach.
#include "arena/arena.h"
#include "arena/balance_report.h"
#include "data/parameters.h"

#include <algorithm>
#include <cmath>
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

TEST(ArenaDeal, MirroredTheSeatsSwapTheirStartingResourcesAndDraws)
{
    arena::Options options;
    options.GameDir = GameDir;
    Parameters parameters;
    LoadParameters(parameters, GameDir + "parameters.par");
    const arena::Deal dealt = arena::StartDeal(options, parameters, {"field", 5, 0, false});
    const arena::Deal mirrored = arena::StartDeal(options, parameters, {"field", 5, 0, true});

    const PlayerType* before = dealt.Start.World->Players;
    const PlayerType* after = mirrored.Start.World->Players;
    EXPECT_FALSE(std::equal(std::begin(before[0].Resources), std::end(before[0].Resources),
                            std::begin(before[1].Resources)))
        << "a seed whose two deals differ shows the swap";
    for (int seat = 0; seat < 2; ++seat) {
        EXPECT_TRUE(std::equal(std::begin(before[seat].Resources), std::end(before[seat].Resources),
                               std::begin(after[1 - seat].Resources)));
        EXPECT_TRUE(dealt.Chance[seat] == mirrored.Chance[1 - seat]);
    }
    EXPECT_FALSE(dealt.Chance[0] == dealt.Chance[1]);
}

TEST(ArenaDeal, TheFixturesPlayEveryDealBothWaysTogether)
{
    // Two players: each in both seats, the deal's luck staying with the seat, so that each player
    // has each seat's luck once. Alike: the same game whoever is named first, so the luck swaps.
    const std::vector<arena::Fixture> unlike = arena::FixturesOf({"a", "b"}, 3);
    const std::vector<arena::Fixture> alike = arena::FixturesOf({"a", "b"}, 3, true);
    ASSERT_EQ(2u * 3 * 2, unlike.size());
    ASSERT_EQ(2u * 3 * 2, alike.size());
    std::set<std::pair<std::string, std::uint32_t>> deals;
    for (std::size_t i = 0; i < unlike.size(); i += 2) {
        deals.insert({unlike[i].Map, unlike[i].Seed});
        for (const auto* games : {&unlike, &alike}) {
            EXPECT_EQ((*games)[i].Map, (*games)[i + 1].Map);
            EXPECT_EQ((*games)[i].Seed, (*games)[i + 1].Seed);
        }
        EXPECT_EQ(0, unlike[i].FirstSeat);
        EXPECT_EQ(1, unlike[i + 1].FirstSeat);
        EXPECT_FALSE(unlike[i].Mirrored || unlike[i + 1].Mirrored);
        EXPECT_EQ(0, alike[i].FirstSeat + alike[i + 1].FirstSeat);
        EXPECT_FALSE(alike[i].Mirrored);
        EXPECT_TRUE(alike[i + 1].Mirrored);
    }
    EXPECT_EQ(6u, deals.size());
    EXPECT_TRUE(arena::Alike(*arena::ParsePlayer("hard"), *arena::ParsePlayer("hard")));
    EXPECT_FALSE(arena::Alike(*arena::ParsePlayer("hard"), *arena::ParsePlayer("normal")));
    EXPECT_FALSE(arena::Alike(*arena::ParsePlayer("random"), *arena::ParsePlayer("random")));
}

// The first seat's share and its margin, from the winners of each deal's two games. The margin
// counts two more deals, won both ways by one seat and by the other.
TEST(ArenaDeal, TheFirstSeatsShareIsAsSureAsTheDealsAgree)
{
    struct Case {
        const char* what;
        std::vector<int> winners; // by deal, two games each: 0 or 1 the winning seat, -1 undecided
        double share;
        double margin;
    };
    // margin = 1.96 * sqrt(n / (n - 1) * spread) / decided, over n deals with the two more, the
    // spread the sum over deals of (first-seat wins - share * decided games)^2.
    const std::vector<Case> cases = {
        // 6 deals, 12 games, share 1/2: only the two made-up deals are off, by 1 each.
        {"every deal split", {0, 1, 1, 0, 0, 1, 1, 0}, 0.5, 1.96 * std::sqrt(6.0 / 5 * 2) / 12},
        // Now every deal is off by 1.
        {"each deal won both ways by one seat",
         {0, 0, 1, 1, 0, 0, 1, 1},
         0.5,
         1.96 * std::sqrt(6.0 / 5 * 6) / 12},
        // 5 deals, 10 games, share 8/10 with the made-up ones: 4 deals off by 0.4, one by 1.6.
        {"the first seat always", {0, 0, 0, 0, 0, 0}, 1, 1.96 * std::sqrt(5.0 / 4 * 3.2) / 10},
        // Deals 1-1, 1-2 and 1-2 (the third undecided both times): 3 of 5; with the made-up
        // deals 5 of 9, a spread of 182/81.
        {"undecided games count for nothing",
         {0, -1, 0, 1, -1, -1, 1, 0},
         0.6,
         1.96 * std::sqrt(5.0 / 4 * 182 / 81) / 9},
    };
    for (const Case& c : cases) {
        std::vector<arena::Fixture> fixtures;
        std::vector<arena::Record> records;
        for (std::size_t i = 0; i < c.winners.size(); ++i) {
            fixtures.push_back({"field", static_cast<std::uint32_t>(1 + i / 2), 0, i % 2 == 1});
            records.emplace_back().WinnerSeat = c.winners[i];
        }
        const arena::SeatShare share = arena::FirstSeatShare(fixtures, records);
        EXPECT_NEAR(c.share, share.Share, 1e-9) << c.what;
        EXPECT_NEAR(c.margin, share.Margin, 1e-9) << c.what;
    }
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
    // Each map's deal played both ways, every game decided: the share is over three deals.
    EXPECT_NE(std::string::npos, text.find("points (95% confidence over 3 deals)")) << text;
}

TEST(BalanceReport, AFolderWithoutMapsIsAnError)
{
    GameCopy game;
    fs::remove_all(game.Dir() + "map");
    BalanceOptions options;
    options.GameDir = game.Dir();
    EXPECT_ANY_THROW(PlayBalance(options));
}
