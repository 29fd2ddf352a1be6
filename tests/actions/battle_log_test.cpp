// The battle log a game keeps: each action's events in the turn it was played, the end of a
// turn in the turn that ends, the latest turns only; a trial on a copy keeps nothing.
#include "game/action.h"
#include "game/battle_log.h"
#include "rules/rules_fixture.h"

#include <gtest/gtest.h>

namespace
{

Event Of(Event::Kind kind, int player, std::string name = {})
{
    return {.What = kind, .Player = player, .Name = std::move(name)};
}

// The pass event carries the turn that now begins in Amount; these tests put it last in an
// end-of-turn action, as the game does.
Event Passed(int player, int turn)
{
    return {.What = Event::Kind::TurnPassed, .Player = player, .Amount = turn};
}

} // namespace

TEST(BattleLog, KeepsEachTurnsEventsAndGivesTheEndOfATurnToTheTurnThatEnds)
{
    using K = Event::Kind;
    BattleLog log;
    AddToLog(log, 1, 0, {Of(K::Placed, 0, "imp")});
    // An action that reported nothing adds no entry and leaves the open entry's events as they
    // were.
    AddToLog(log, 1, 0, {});
    AddToLog(log, 1, 0, {Of(K::Moved, 0, "imp")});
    // Income and poison stay with player 0's turn 1, but the pass is not stored as an event: it
    // opens the entry for the player and turn it names.
    AddToLog(log, 1, 0, {Of(K::Income, 0), Of(K::Poisoned, 1, "bat"), Passed(1, 1)});
    AddToLog(log, 1, 1, {Of(K::Struck, 1, "bat")});
    AddToLog(log, 1, 1, {Of(K::Income, 1), Passed(0, 2)});
    AddToLog(log, 2, 0, {Passed(1, 2)}); // a turn in which nothing happened

    // Four entries: each of the three passes opened one after the first, and the last pass leaves
    // turn 2 of player 1 open and empty.
    ASSERT_EQ(log.size(), 4u);
    const LoggedTurn expected[] = {
        {1,
         0,
         {Of(K::Placed, 0, "imp"), Of(K::Moved, 0, "imp"), Of(K::Income, 0), Of(K::Poisoned, 1, "bat")}},
        {1, 1, {Of(K::Struck, 1, "bat"), Of(K::Income, 1)}},
        {2, 0, {}},
        {2, 1, {}},
    };
    for (std::size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].Turn, expected[i].Turn);
        EXPECT_EQ(log[i].Player, expected[i].Player);
        EXPECT_EQ(log[i].Happened, expected[i].Happened);
    }
}

TEST(BattleLog, KeepsTheLatestTurnsOnly)
{
    BattleLog log;
    for (int turn = 1; turn <= KeptTurns + 5; ++turn)
        for (int player = 0; player < PlayerCount; ++player) {
            // Player 0 passes to player 1 in the same turn; player 1's pass starts the next turn
            // number.
            const int next = player == 0 ? turn : turn + 1;
            AddToLog(log, turn, player, {Of(Event::Kind::Moved, player, "imp"), Passed(1 - player, next)});
        }
    // The turns 7 to 25 with both players' moves, and turn 26 just begun.
    ASSERT_EQ(log.size(), std::size_t(2 * KeptTurns - 1));
    // With size 2 * KeptTurns - 1, front at turn 7 and back at turn KeptTurns + 6, exactly
    // KeptTurns turn numbers remain, the last with player 0's entry only.
    EXPECT_EQ(log.front().Turn, 7);
    EXPECT_EQ(log.front().Player, 0);
    EXPECT_EQ(log.back().Turn, KeptTurns + 6);
    EXPECT_TRUE(log.back().Happened.empty());
    // Every entry but the open last one holds just its Moved event, since each pass went to a new
    // entry.
    for (std::size_t i = 0; i + 1 < log.size(); ++i)
        EXPECT_EQ(log[i].Happened.size(), 1u) << i;
}

TEST(BattleLog, AGameLogsWhatItsActionsDidButATrialLogsNothing)
{
    Game game;
    *game.World = *MakeWorld();
    Place(*game.World, 0, 2, 2, {.Power = 1, .Life = 5, .Speed = 2, .Range = 1});
    // trial starts as a copy of game; both of its presses use EventRecord::Skipped, so its History
    // must stay empty.
    Game trial = game;
    Apply(trial, Action::Press(MouseButton::Left, 2, 2), EventRecord::Skipped);
    Apply(trial, Action::Press(MouseButton::Right, 3, 2), EventRecord::Skipped);
    EXPECT_TRUE(trial.History.empty());

    Apply(game, Action::Press(MouseButton::Left, 2, 2));
    EXPECT_TRUE(game.History.empty()) << "a selection does nothing on the board";
    // Player 0's entry is opened by the move, and the end of turn opens player 1's, which makes
    // two entries.
    Apply(game, Action::Press(MouseButton::Right, 3, 2));
    const Change ended = Apply(game, Action::EndTurn());
    ASSERT_EQ(game.History.size(), 2u);
    EXPECT_EQ(game.History[0].Turn, 1);
    EXPECT_EQ(game.History[0].Player, 0);
    ASSERT_FALSE(game.History[0].Happened.empty());
    EXPECT_EQ(Describe(game.History[0].Happened.front()), "moved imp (0) 2,2 -> 3,2");
    EXPECT_EQ(game.History[1].Turn, 1);
    EXPECT_EQ(game.History[1].Player, 1);
    // The returned Change still ends with the pass, although the log keeps no pass events.
    EXPECT_EQ(ended.Happened.back().What, Event::Kind::TurnPassed);
}
