// The random, greedy and beginner players: whole games on the default game with every action checked
// against the rules, and a board where a line strike would cut through the striker's own side.
#include "ai/baseline_players.h"
#include "data/parameters.h"
#include "game/action.h"
#include "game/game.h"
#include "game/start.h"
#include "rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

const std::string GameDir = std::string(QM_GAME_DIR) + "/";

Game NewGame(const std::string& map, std::uint32_t seed)
{
    return GameOfFolder(GameDir, map, seed);
}

// What the side on turn stands to lose to its own strike.
struct OwnSide {
    int CastleLife = 0;
    std::vector<int> MonsterLife;
};

OwnSide OwnSideOf(const Game& game)
{
    const PlayerType& own = game.World->Players[game.CurrentPlayer()];
    OwnSide side{own.Life, {}};
    for (int j = 0; j < own.MonsterCount; ++j)
        side.MonsterLife.push_back(own.Monsters[j].Life);
    return side;
}

struct RandomTally {
    int Chosen = 0;
    int Placed = 0;
    int Moves = 0;
    int Strikes = 0;
    int Casts = 0;
};

using Scripted = std::vector<Action> (*)(const Game&);

// Plays a scripted player (greedy unless told) against random, the scripted one in seat
// greedySeat, until a castle falls or the turns run out; every action must be taken by the
// rules, and no strike or spell of the random player may cost its own side life. Returns the
// outcome.
Outcome PlayGreedyAgainstRandom(Game& game, int greedySeat, int turnLimit, RandomTally& tally,
                                Scripted scripted = GreedyTurn)
{
    for (int turn = 1; turn <= turnLimit && !GameOver(game); ++turn) {
        const bool greedy = game.CurrentPlayer() == greedySeat;
        const std::vector<Action> plan = greedy ? scripted(game) : RandomTurn(game, 7);
        EXPECT_FALSE(plan.empty());
        EXPECT_EQ(plan.back(), Action::EndTurn());
        for (const Action& action : plan) {
            SCOPED_TRACE("turn " + std::to_string(turn) + (greedy ? " greedy " : " random ") +
                         Describe(action));
            EXPECT_TRUE(Accepts(game, action));
            const int player = game.CurrentPlayer();
            const OwnSide before = OwnSideOf(game);
            const Change change = Apply(game, action);
            EXPECT_TRUE(change.Accepted);
            if (!change.Accepted || GameOver(game))
                return CheckVictory(*game.World).Result;
            if (greedy || action.What == Action::Kind::EndTurn)
                continue;
            EXPECT_EQ(game.CurrentPlayer(), player);
            const OwnSide after = OwnSideOf(game);
            EXPECT_GE(after.CastleLife, before.CastleLife);
            // Placing adds a monster at the end of the list; nothing else changes its length.
            EXPECT_GE(after.MonsterLife.size(), before.MonsterLife.size());
            for (std::size_t j = 0; j < before.MonsterLife.size() && j < after.MonsterLife.size(); ++j)
                EXPECT_GE(after.MonsterLife[j], before.MonsterLife[j]) << "own monster " << j;
            tally.Chosen += change.Chosen;
            tally.Placed += change.Click.Placed;
            tally.Moves += change.Click.Rules.Move;
            tally.Strikes += change.Click.Rules.Strike || change.Click.Rules.StrikeCastle;
            tally.Casts += change.Click.Cast;
        }
    }
    return CheckVictory(*game.World).Result;
}

TEST(BaselinePlayers, GreedyBeatsRandomOnEveryMapWithEveryActionTakenByTheRules)
{
    RandomTally tally;
    for (const std::string map : {"field", "river", "ruins"})
        for (std::uint32_t seed : {1u, 2u})
            for (int greedySeat : {0, 1}) {
                SCOPED_TRACE(map + " seed " + std::to_string(seed) + ", greedy in seat " +
                             std::to_string(greedySeat));
                Game game = NewGame(map, seed);
                const Outcome outcome = PlayGreedyAgainstRandom(game, greedySeat, 400, tally);
                EXPECT_EQ(outcome, greedySeat == 0 ? Outcome::Player0Wins : Outcome::Player1Wins);
            }
    // The random player does everything a player can, not only end its turns.
    EXPECT_GT(tally.Chosen, 0);
    EXPECT_GT(tally.Placed, 0);
    EXPECT_GT(tally.Moves, 0);
    EXPECT_GT(tally.Strikes, 0);
    EXPECT_GT(tally.Casts, 0);
}

TEST(BaselinePlayers, BeginnerBeatsRandomOnEveryMapWithEveryActionTakenByTheRules)
{
    RandomTally tally;
    for (const std::string map : {"field", "river", "ruins"})
        for (int seat : {0, 1}) {
            SCOPED_TRACE(map + ", beginner in seat " + std::to_string(seat));
            Game game = NewGame(map, 3);
            const Outcome outcome = PlayGreedyAgainstRandom(game, seat, 400, tally, BeginnerTurn);
            EXPECT_EQ(outcome, seat == 0 ? Outcome::Player0Wins : Outcome::Player1Wins);
        }
}

// A beginner's Militia (slow: it does not rush the castle) at (3, 7) on open ground, an enemy
// Wolf further along the row toward the enemy castle (bottom right): it steps toward that castle
// but stays out of the Wolf's walk and strike; with the Wolf in its line of reach after a walk,
// it walks there and strikes first.
TEST(BaselinePlayers, BeginnerWaitsOutOfReachAndStrikesFirst)
{
    Game game = NewGame("field", 1);
    WorldType& world = *game.World;
    const int militia = FindCatalogueIndex(world.Catalogue, "Militia");
    const int wolf = FindCatalogueIndex(world.Catalogue, "Wolf");
    ASSERT_NE(militia, NotInCatalogue);
    ASSERT_NE(wolf, NotInCatalogue);
    for (int& resource : world.Players[0].Resources)
        resource = 0;
    world.CurrentPlayer = 0;
    ASSERT_TRUE(Summon(world, 3, 7, militia));
    world.CurrentPlayer = 1;
    const MonType& kind = world.Catalogue.Monsters[wolf];
    const int speed = world.Catalogue.Monsters[militia].Speed;
    const int reach = kind.Speed + std::max(kind.Range, 1);
    const int farX = 3 + speed + reach; // straight on, it would stand in reach
    ASSERT_LT(farX, BoardWidth);
    ASSERT_TRUE(Summon(world, farX, 7, wolf));
    world.CurrentPlayer = 0;

    Game waiting(game);
    for (const Action& action : BeginnerTurn(waiting))
        ASSERT_TRUE(Apply(waiting, action).Accepted) << Describe(action);
    const MonType& walked = waiting.World->Players[0].Monsters[0];
    EXPECT_FALSE(walked.X == 3 && walked.Y == 7) << "it stays where it stood";
    EXPECT_GT(std::abs(walked.X - farX) + std::abs(walked.Y - 7), reach) << walked.X << "," << walked.Y;
    EXPECT_EQ(waiting.World->Players[1].Monsters[0].Life, kind.MaxLife);

    // The Wolf within the Militia's walk and strike: it is struck.
    world.Players[1].Monsters[0].X = 3 + speed;
    for (const Action& action : BeginnerTurn(game))
        ASSERT_TRUE(Apply(game, action).Accepted) << Describe(action);
    EXPECT_LT(game.World->Players[1].Monsters[0].Life, kind.MaxLife);
}

TEST(BaselinePlayers, RandomTurnDependsOnlyOnTheGameAndTheSeedAndDrawsNothingFromTheGame)
{
    Game game = NewGame("field", 3);
    const RandomEngine chanceBefore = game.Random;
    const std::vector<Action> turn = RandomTurn(game, 11);
    EXPECT_EQ(RandomTurn(game, 11), turn);
    EXPECT_TRUE(game.Random == chanceBefore);
    bool anotherSeedDiffers = false;
    for (std::uint32_t seed = 12; seed < 20 && !anotherSeedDiffers; ++seed)
        anotherSeedDiffers = RandomTurn(game, seed) != turn;
    EXPECT_TRUE(anotherSeedDiffers);
}

// Player 0's Mage (a line striker of reach 4) at (8, 8) with its own Goblin at (9, 8) and an
// enemy Goblin behind it at (10, 8), and another enemy Goblin at (8, 10) with nothing between.
// Player 0 has nothing to buy with.
class LineThroughOwnSide : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        game = NewGame("field", 1);
        WorldType& world = *game.World;
        const int mage = FindCatalogueIndex(world.Catalogue, "Mage");
        const int goblin = FindCatalogueIndex(world.Catalogue, "Goblin");
        ASSERT_NE(mage, NotInCatalogue);
        ASSERT_NE(goblin, NotInCatalogue);
        ASSERT_GE(world.Catalogue.Monsters[mage].LineRange, 3);
        world.CurrentPlayer = 1;
        ASSERT_TRUE(Summon(world, 10, 8, goblin));
        ASSERT_TRUE(Summon(world, 8, 10, goblin));
        world.CurrentPlayer = 0;
        ASSERT_TRUE(Summon(world, 8, 8, mage));
        ASSERT_TRUE(Summon(world, 9, 8, goblin));
        SetAbility(world.Players[0].Monsters[1], Ability::Attack, false); // it only stands in the way
        for (int& resource : world.Players[0].Resources)
            resource = 0;
        ASSERT_TRUE(Apply(game, Action::Press(MouseButton::Left, 8, 8)).Accepted);
        ASSERT_EQ(world.AttackZone[8][10], AttackMonster); // the rules would take the press
    }
    Game game;
};

TEST_F(LineThroughOwnSide, RandomPlayerOffersOnlyTheStrikeThatSparesItsOwnSide)
{
    const std::vector<Action> choices = RandomChoices(game);
    auto offered = [&](int x, int y) {
        for (const Action& action : choices)
            if (action == Action::Press(MouseButton::Right, x, y))
                return true;
        return false;
    };
    EXPECT_TRUE(offered(8, 10));
    EXPECT_FALSE(offered(9, 8)) << "its own Goblin";
    EXPECT_FALSE(offered(10, 8)) << "through its own Goblin";
}

// With Fire Rain waiting, the random player casts it only where the flames miss its own Goblin
// (the Mage is beyond their reach), or lets it go.
TEST_F(LineThroughOwnSide, RandomPlayerCastsOnlyWhereTheSpellSparesItsOwnSide)
{
    WorldType& world = *game.World;
    int fireRain = 0;
    while (fireRain < MaxBookEntries && world.Book.Spells.Name[fireRain] != "Fire Rain")
        ++fireRain;
    ASSERT_LT(fireRain, MaxBookEntries);
    for (int& resource : world.Players[0].Resources)
        resource = 9;
    const std::vector<Action> offered = RandomChoices(game);
    EXPECT_NE(std::count(offered.begin(), offered.end(), Action::ChooseSpell(fireRain)), 0);
    ASSERT_TRUE(Apply(game, Action::ChooseSpell(fireRain)).Accepted);
    ASSERT_EQ(world.Book.Spells.Spell[fireRain].Radius, 1);

    std::vector<Action> casts;
    int cancels = 0;
    for (const Action& action : RandomChoices(game)) {
        if (action.What != Action::Kind::Press || action.Button != MouseButton::Left)
            continue;
        if (world.CastZone[action.Y][action.X] == 1)
            casts.push_back(action);
        else
            ++cancels;
    }
    EXPECT_EQ(cancels, 1);
    // The enemy Goblins stand on (10, 8) and (8, 10); its own Goblin on (9, 8), its Mage on (8, 8).
    for (const Action& cast : casts) {
        const bool hitsOwn = std::abs(cast.X - 9) <= 1 && std::abs(cast.Y - 8) <= 1;
        const bool hitsMage = std::abs(cast.X - 8) <= 1 && std::abs(cast.Y - 8) <= 1;
        EXPECT_FALSE(hitsOwn || hitsMage) << Describe(cast);
    }
    const std::vector<Action> expected = {Action::Press(MouseButton::Left, 11, 7),
                                          Action::Press(MouseButton::Left, 8, 11)};
    for (const Action& cast : expected)
        EXPECT_NE(std::count(casts.begin(), casts.end(), cast), 0) << Describe(cast);
}

TEST_F(LineThroughOwnSide, GreedyStrikesTheEnemyInTheClearAndNotThroughItsOwnSide)
{
    const std::vector<Action> turn = GreedyTurn(game);
    const int goblinLife = game.World->Players[1].Monsters[1].Life;
    int strikes = 0;
    for (const Action& action : turn) {
        EXPECT_NE(action, Action::Press(MouseButton::Right, 10, 8));
        EXPECT_NE(action, Action::Press(MouseButton::Right, 9, 8));
        strikes += action == Action::Press(MouseButton::Right, 8, 10);
    }
    EXPECT_EQ(strikes, 1);
    for (const Action& action : turn)
        Apply(game, action);
    EXPECT_EQ(game.World->Players[0].MonsterCount, 2);
    const PlayerType& enemy = game.World->Players[1];
    const bool struck = enemy.MonsterCount == 1 || enemy.Monsters[1].Life < goblinLife;
    EXPECT_TRUE(struck);
}

} // namespace
