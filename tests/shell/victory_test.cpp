// Timer1 ends the game when a castle falls.
#include "shell/game_window.h"
#include "support/game_folder.h"
#include "toolkit/message_box.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <vector>

namespace
{

TEST(Victory, TimerAnnouncesTheOutcomeAndClosesTheWindow)
{
    struct Case {
        const char* name;
        int life0, life1;
        QString message; // empty: the game goes on
    };
    // A life of 0 or below counts as fallen. When one castle falls, the message names the other
    // player as winner; when both fall, the game is drawn. When both stand, no message is
    // expected.
    const std::vector<Case> cases = {
        {"second castle falls", 5, 0, QStringLiteral("Иван wins!")},
        {"first castle below zero", -3, 4, QStringLiteral("Olga wins!")},
        {"both fall", 0, -2, QStringLiteral("Drawn game!")},
        {"both standing", 1, 1, QString()},
    };
    FixedSeed seed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MessageRecorder messages;
        GameFolder folder;
        TGame game(folder.base());
        game.show();
        game.World->Players[0].Life = c.life0;
        game.World->Players[1].Life = c.life1;

        // The handler is called directly instead of waiting for a tick. When the game ends it must
        // stop Timer1 and hide the window; otherwise both stay as they were.
        game.Timer1Timer();
        const bool ends = !c.message.isEmpty();
        EXPECT_EQ(messages.messages, ends ? QStringList{c.message} : QStringList{});
        EXPECT_EQ(game.Timer1->isActive(), !ends);
        EXPECT_EQ(game.isVisible(), !ends);
    }
}

TEST(Victory, RunningTimerShowsOneMessage)
{
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    GameFolder::Parameters parameters;
    // With Life=0 both castles have fallen from the start, so the first tick ends the game as a
    // draw.
    parameters.life = "Life=0";
    folder.writeParameters(parameters);
    TGame game(folder.base());
    game.show();
    EXPECT_TRUE(messages.messages.isEmpty()); // nothing is checked before the first tick

    // The loop waits in 20 ms steps until the window hides, for at most 2000 ms.
    for (int waited = 0; waited < 2000 && game.isVisible(); waited += 20)
        QTest::qWait(20);
    QTest::qWait(300); // a stopped timer gives no further tick
    // Only one message may appear, so the handler must stop the timer before a second tick could
    // repeat it.
    EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Drawn game!")});
    EXPECT_FALSE(game.isVisible());
}

} // namespace
