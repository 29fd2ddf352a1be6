// The computer at the real window: it plays its turn as the plan says and hands over, a
// person's presses wait for it, and two computers fight a seeded game to the victory message.
#include "ai/computer_player.h"
#include "game/action.h"
#include "game/default_game.h"
#include "shell/game_window.h"
#include "support/world_text.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// Lets the window's timers run until the computer's turn is over (or a while has passed).
void WaitForTheComputer(TGame& game)
{
    QElapsedTimer waited;
    waited.start();
    while (game.ComputerPlaying() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(ComputerWindow, TheComputerPlaysItsPlannedTurnAndHandsOver)
{
    MessageRecorder messages;
    TGame game(GameDir);
    game.Pace = 0;
    game.show();
    game.SetSeat(1, {true, Level::Normal});
    EXPECT_FALSE(game.ComputerPlaying()); // the first player is a person

    // What the computer's turn must come to, worked out on a copy.
    Game expected = game.Play;
    Apply(expected, Action::EndTurn());
    const std::vector<Action> plan = PlanTurn(expected, Level::Normal);
    for (const Action& action : plan)
        Apply(expected, action);

    game.SpeedButton1Click();
    EXPECT_TRUE(game.ComputerPlaying());
    EXPECT_TRUE(game.ComputerNotice->isVisible());
    WaitForTheComputer(game);

    EXPECT_FALSE(game.ComputerPlaying());
    EXPECT_FALSE(game.ComputerNotice->isVisible());
    EXPECT_EQ(game.World->CurrentPlayer, 0);
    EXPECT_EQ(game.TurnLog.size(), 2u);
    EXPECT_EQ(WorldText(*game.World), WorldText(*expected.World));
    EXPECT_GT(game.World->Players[1].MonsterCount, 0) << "the computer bought nothing";
    EXPECT_TRUE(game.ButtonEndTurn->isEnabled());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(ComputerWindow, APersonsPressesWaitWhileTheComputerPlays)
{
    MessageRecorder messages;
    TGame game(GameDir);
    game.Pace = 1 << 30; // its actions come only when hurried
    game.show();
    game.SetSeat(0, {true, Level::Normal});
    ASSERT_TRUE(game.ComputerPlaying());

    const std::string world = WorldText(*game.World);
    game.SpeedButton1Click();
    game.SpeedButton2Click();
    game.SpeedButton3Click();
    game.ButtonInfoPClick();
    game.ButtonInfoCClick();
    EXPECT_EQ(WorldText(*game.World), world);
    EXPECT_TRUE(game.TurnLog.empty());
    EXPECT_EQ(game.World->BookOpen, 0);
    EXPECT_TRUE(game.OptionsPanel->isHidden());

    // A press on the board only hurries the computer: the world is the one its next action makes.
    int actions = 0;
    while (game.ComputerPlaying() && actions < 200) {
        const Action next = game.ComputerPlan.front();
        Game expected = game.Play;
        const bool bookFirst = next.What == Action::Kind::Choose && game.World->BookOpen == 0;
        if (!bookFirst)
            Apply(expected, next);
        const QPoint cell = game.Geometry.CellRect(9, 8).center();
        QTest::mousePress(game.Layer_Click, Qt::RightButton, {}, cell);
        if (bookFirst) {
            // A purchase shows the book open at the creature first, then buys.
            EXPECT_EQ(game.World->BookOpen, 1);
            EXPECT_EQ(game.World->Book.Page * 10 + game.World->Book.Line, next.Row);
        } else {
            EXPECT_EQ(WorldText(*game.World), WorldText(*expected.World)) << Describe(next);
        }
        EXPECT_TRUE(game.ButtonExit->isEnabled()) << "after " << Describe(next);
        ++actions;
    }
    EXPECT_FALSE(game.ComputerPlaying());
    EXPECT_EQ(game.World->CurrentPlayer, 1);
    EXPECT_GT(game.World->Players[0].MonsterCount, 0);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(ComputerWindow, TheOptionsPanelGivesASideToTheComputer)
{
    MessageRecorder messages;
    TGame game(GameDir);
    game.Pace = 1 << 30;
    game.show();
    ASSERT_EQ(game.OptSeat1->count(), 4);
    game.SpeedButton3Click();
    game.OptSeat2->setCurrentIndex(3);
    game.OptAccept->click();
    EXPECT_EQ(game.Play.Seats[1], (Seat{true, Level::Hard}));
    EXPECT_FALSE(game.Play.Seats[0].Computer);
    EXPECT_FALSE(game.ComputerPlaying());

    // The player on turn handed to the computer: it plays at once; handed back, it stops.
    game.SpeedButton3Click();
    game.OptSeat1->setCurrentIndex(1);
    game.OptAccept->click();
    EXPECT_TRUE(game.ComputerPlaying());
    EXPECT_TRUE(game.ComputerNotice->isVisible());
    game.SetSeat(0, {});
    EXPECT_FALSE(game.ComputerPlaying());
    EXPECT_FALSE(game.ComputerNotice->isVisible());
    EXPECT_TRUE(game.ButtonEndTurn->isEnabled());
}

TEST(ComputerWindow, TwoComputersFightASeededGameToTheVictoryMessage)
{
    MessageRecorder messages;
    TGame game(GameDir, 17);
    game.Pace = 0;
    game.show();
    game.SetSeat(0, {true, Level::Easy});
    game.SetSeat(1, {true, Level::Normal});
    QElapsedTimer waited;
    waited.start();
    while (game.isVisible() && waited.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

    const Victory victory = CheckVictory(*game.World);
    ASSERT_NE(victory.Result, Outcome::None) << "after " << game.TurnLog.size() << " turns";
    EXPECT_FALSE(game.isVisible());
    EXPECT_EQ(messages.messages, QStringList{game.VictoryText(victory)});
    EXPECT_GT(game.TurnLog.size(), 10u);
}

} // namespace
