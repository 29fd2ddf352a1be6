// A first game against Easy at the default settings can be won by plain play: a beginner's turns
// (the arena's BeginnerTurn: quick creatures, out of reach until it can strike first, kills and
// the open castle) played through the window's own presses, against the computer at Easy playing
// in the same window, as a new player meets it.
#include "ai/baseline_players.h"
#include "book/book_pages.h"
#include "game/action.h"
#include "game/default_game.h"
#include "shell/game_window.h"
#include "support/play_at_window.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>

#include <gtest/gtest.h>

namespace
{

// Plays one game from the seed; the outcome once a castle falls (None if none fell in time).
Outcome PlayAgainstEasy(std::uint32_t seed)
{
    MessageRecorder messages;
    TGame window(GameDir, seed);
    window.Pace = 0;
    window.show();
    window.SetSeat(1, {true, Level::Easy});
    for (int turn = 0; turn < 200 && CheckVictory(*window.World).Result == Outcome::None; ++turn) {
        if (window.World->CurrentPlayer == 0) {
            for (const Action& action : BeginnerTurn(window.Play))
                PlayAtWindow(window, action);
            continue;
        }
        QElapsedTimer waited;
        waited.start();
        while (window.World->CurrentPlayer == 1 && CheckVictory(*window.World).Result == Outcome::None &&
               waited.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return CheckVictory(*window.World).Result;
}

TEST(FirstGame, PlainPlayAtTheWindowBeatsEasy)
{
    int won = 0;
    int lost = 0;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        const Outcome outcome = PlayAgainstEasy(seed);
        won += outcome == Outcome::Player0Wins;
        lost += outcome == Outcome::Player1Wins;
    }
    std::printf("the beginner won %d and lost %d of 10\n", won, lost);
    // Easy still plays to win, and a beginner's plain play wins more often than not.
    EXPECT_GT(won, lost) << won << " won, " << lost << " lost";
    EXPECT_GE(won, 5);
}

} // namespace
