// The game without the window: a game played as actions on the Game value is the game the same
// presses make through the window, and a copy of a game is a game of its own, chance included.
#include "ai/baseline_players.h"
#include "ai/computer_player.h"
#include "book/book_pages.h"
#include "game/action.h"
#include "game/default_game.h"
#include "game/start.h"
#include "shell/game_window.h"
#include "support/play_at_window.h"
#include "support/world_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"

#include <QTest>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

Game NewDefaultGame(std::uint32_t seed)
{
    Game game;
    StartGame(game, GameDir, DefaultParameters(), seed);
    return game;
}

// Plays turns of the greedy player for both sides as actions; returns every action played.
std::vector<Action> PlayGreedy(Game& game, int turns)
{
    std::vector<Action> played;
    for (int turn = 0; turn < turns && !GameOver(game); ++turn)
        for (const Action& action : GreedyTurn(game)) {
            EXPECT_TRUE(Apply(game, action).Accepted) << Describe(action);
            played.push_back(action);
        }
    return played;
}

TEST(GameActions, AGamePlayedAsActionsIsTheGameTheWindowPlays)
{
    for (const std::uint32_t seed : {DefaultRandomSeed, 7u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Game game = NewDefaultGame(seed);
        const std::vector<Action> played = PlayGreedy(game, 40);

        MessageRecorder messages;
        TGame window(GameDir, seed);
        window.show();
        for (const Action& action : played)
            PlayAtWindow(window, action);
        EXPECT_EQ(WorldText(*window.World), WorldText(*game.World));
        EXPECT_EQ(window.TurnLog, game.TurnLog);
        EXPECT_EQ(window.TurnNumber, game.TurnNumber);
        EXPECT_TRUE(messages.messages.isEmpty());
        // The next draws are the same too.
        EXPECT_EQ(window.Play.Random, game.Random);
    }
}

TEST(GameActions, ACopyPlayedForwardLeavesTheGameAndItsChanceAsTheyWere)
{
    const Game game = NewDefaultGame(11);
    const Game before = game;
    Game copy = game;
    PlayGreedy(copy, 12);
    ASSERT_NE(WorldText(*copy.World), WorldText(*game.World));
    ASSERT_NE(copy.Random, game.Random);

    EXPECT_EQ(WorldText(*game.World), WorldText(*before.World));
    EXPECT_EQ(game.Random, before.Random);
    EXPECT_EQ(game.TurnLog, before.TurnLog);
    // The computer plans on copies too.
    PlanTurn(game, Level::Hard);
    EXPECT_EQ(WorldText(*game.World), WorldText(*before.World));
    EXPECT_EQ(game.Random, before.Random);
}

TEST(GameActions, TheSameSeedAndActionsGiveTheSameGameDrawForDraw)
{
    Game first = NewDefaultGame(5);
    const std::vector<Action> played = PlayGreedy(first, 30);
    Game second = NewDefaultGame(5);
    for (const Action& action : played)
        Apply(second, action);
    EXPECT_EQ(WorldText(*second.World), WorldText(*first.World));
    EXPECT_EQ(second.Random, first.Random);

    // Another seed deals other resources.
    EXPECT_NE(WorldText(*NewDefaultGame(6).World), WorldText(*NewDefaultGame(5).World));
}

TEST(GameActions, ActionsTheRulesDoNotTakeChangeNothing)
{
    Game game = NewDefaultGame(3);
    const std::string before = WorldText(*game.World);
    struct Case {
        const char* name;
        Action action;
    };
    const std::vector<Case> cases = {
        {"a press off the board", Action::Press(MouseButton::Left, 18, 0)},
        {"a right press on an empty cell", Action::Press(MouseButton::Right, 9, 8)},
        {"a middle press", Action::Press(MouseButton::Other, 2, 2)},
        {"a row past the table", Action::Choose(MaxBookEntries)},
        {"a row the player cannot pay for", Action::Choose(20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Accepts(game, c.action));
        EXPECT_FALSE(Apply(game, c.action).Accepted);
        EXPECT_EQ(WorldText(*game.World), before);
    }
    // Choosing while a creature waits to be placed is refused too.
    ASSERT_TRUE(Apply(game, Action::Choose(0)).Chosen);
    EXPECT_FALSE(Accepts(game, Action::Choose(0)));
    EXPECT_FALSE(Apply(game, Action::Choose(0)).Accepted);
}

} // namespace
