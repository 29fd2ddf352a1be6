// The battle log at the window: after the computer's turn its actions are there to read, said
// to the person playing it, and the turn's number shows.
#include "game/default_game.h"
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "view/battle_log_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace
{

void WaitForTheComputer(TGame& game)
{
    QElapsedTimer waited;
    waited.start();
    while (game.ComputerPlaying() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(BattleLogWindow, AfterTheComputersTurnThePanelHoldsItsActions)
{
    MessageRecorder messages;
    TGame game(GameDir);
    game.Pace = 0;
    game.show();
    game.SetSeat(1, {true, Level::Normal});
    ASSERT_NE(game.LogPanel, nullptr);
    EXPECT_TRUE(game.LogPanel->isVisible());
    EXPECT_EQ(game.TurnCount->caption(), "Turn 1");

    game.SpeedButton1Click();
    WaitForTheComputer(game);
    ASSERT_FALSE(game.ComputerPlaying());
    ASSERT_EQ(game.World->CurrentPlayer, 0);

    const QString computer = GameText(game.World->Players[1].Name);
    const QStringList lines = game.LogPanel->texts();
    const qsizetype heading = lines.indexOf(QStringLiteral("Turn 1: %1").arg(computer));
    ASSERT_GE(heading, 0) << lines.join('\n').toStdString();
    // Every creature the computer bought, in the order it bought them; at the end of its turn the
    // person gains their resources.
    const PlayerType& bought = game.World->Players[1];
    ASSERT_GT(bought.MonsterCount, 0);
    qsizetype at = heading;
    for (int m = 0; m < bought.MonsterCount; ++m) {
        const QString name = GameText(bought.Monsters[m].Name);
        const QString article =
            QStringLiteral("AEIOU").contains(name.front()) ? QStringLiteral("an") : QStringLiteral("a");
        const QString line = QStringLiteral("%1 buys %2 %3").arg(computer, article, name);
        const qsizetype found = lines.indexOf(line, at + 1);
        EXPECT_GT(found, at) << line.toStdString() << "\n" << lines.join('\n').toStdString();
        at = std::max(at, found);
    }
    EXPECT_GT(lines.indexOf(QRegularExpression(QStringLiteral("^You gain .+")), at), at);
    // The person's turn has begun, and the log speaks to them.
    EXPECT_EQ(lines.back(), "Turn 2: your turn");
    EXPECT_EQ(game.TurnCount->caption(), "Turn 2");
    EXPECT_EQ(game.LogPanel->scrolledBack(), 0) << "the newest lines show";
    EXPECT_TRUE(messages.messages.isEmpty());
}
