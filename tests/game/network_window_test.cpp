// Two windows play one game over the loopback address: the game is dealt alike on both, each
// person plays their own side through their own window, the waiting player only looks, a line
// that drops resumes, and a resignation ends the game on both.
#include "ai/baseline_players.h"
#include "book/book_pages.h"
#include "game/action.h"
#include "game/default_game.h"
#include "net/match.h"
#include "netqt/net_session.h"
#include "shell/game_window.h"
#include "support/play_at_window.h"
#include "shell/network_dialog.h"
#include "support/world_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"
#include "view/anim_layer.h"
#include "view/battle_log_view.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace
{

// Lets both windows' sockets and timers run until done() holds, for at most a generous while.
bool WaitFor(const std::function<bool()>& done, int ms = 15000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

const Game& Shared(const TGame& window)
{
    return window.Net->Match().CurrentGame();
}

bool Playing(const TGame& window)
{
    return window.Net && window.Net->Match().GetState() == net::Match::State::Playing;
}

struct TwoDesks : ::testing::Test {
    MessageRecorder messages;
    TGame host{GameDir, 11};
    TGame guest{GameDir, 12};

    void SetUp() override
    {
        for (TGame* window : {&host, &guest}) {
            window->SetAnimation(AnimationSpeed::Off, false, false);
            window->show();
        }
        auto* line = new TcpHostLine;
        QString error;
        ASSERT_TRUE(line->Listen(0, &error, QHostAddress::LocalHost)) << error.toStdString();
        const quint16 port = line->Port();
        host.StartNetworkGame(net::Role::Host, line, QStringLiteral("Ann"), false, QStringLiteral("the test's port"));
        guest.StartNetworkGame(net::Role::Guest, new TcpGuestLine(QStringLiteral("127.0.0.1"), port),
                               QStringLiteral("Bo"), false, QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(WaitFor([&] { return Playing(host) && Playing(guest); })) << messages.messages.join('\n').toStdString();
    }

    // Plays the side on turn's greedy turn at its window, each action once the last has arrived
    // on the other side.
    void PlayTurn()
    {
        TGame& mover = Shared(host).CurrentPlayer() == host.Net->Match().LocalSeat() ? host : guest;
        TGame& other = &mover == &host ? guest : host;
        for (const Action& action : GreedyTurn(Shared(mover))) {
            const long long before = mover.Net->Match().Applied();
            PlayAtWindow(mover, action);
            ASSERT_TRUE(WaitFor([&] {
                return mover.Net->Match().Applied() > before && other.Net->Match().Applied() == mover.Net->Match().Applied();
            })) << Describe(action);
            if (AfterEach)
                AfterEach();
        }
    }
    std::function<void()> AfterEach;
};

TEST_F(TwoDesks, BothWindowsShowOneGameDealtTogetherWithBothNames)
{
    EXPECT_TRUE(Shared(host) == Shared(guest));
    EXPECT_TRUE(host.Play == Shared(host));
    EXPECT_TRUE(guest.Play == Shared(guest));
    EXPECT_EQ(host.World->Players[0].Name, "Ann");
    EXPECT_EQ(host.World->Players[1].Name, "Bo");
    EXPECT_EQ(guest.World->Players[0].Name, "Ann");
    // Whose turn shows on both sides: the host begins, the guest waits and is told so.
    EXPECT_TRUE(host.NetLocalTurn());
    EXPECT_FALSE(guest.NetLocalTurn());
    EXPECT_TRUE(host.ButtonEndTurn->isEnabled());
    EXPECT_FALSE(guest.ButtonEndTurn->isEnabled());
    EXPECT_TRUE(guest.NetNotice->isVisible());
    EXPECT_TRUE(guest.NetNotice->caption().contains(QStringLiteral("Ann is playing"))) << guest.NetNotice->caption().toStdString();
    // The notice hides neither the battle log nor the turn's number.
    EXPECT_FALSE(guest.NetNotice->geometry().intersects(guest.LogPanel->geometry()));
    EXPECT_FALSE(guest.NetNotice->geometry().intersects(guest.TurnCount->geometry()));
    EXPECT_TRUE(guest.windowTitle().contains(QStringLiteral("Network game with Ann (connected)")));
    EXPECT_TRUE(host.windowTitle().contains(QStringLiteral("Network game with Bo (connected)")));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(TwoDesks, TheWaitingPlayerLooksWithoutChangingTheSharedGame)
{
    const Game before = Shared(host);
    // The guest's End turn and a right press do nothing; a left press selects in its own window.
    guest.SpeedButton1Click();
    PlayAtWindow(guest, Action::Press(MouseButton::Right, 9, 8));
    const QPoint looked = guest.World->Selection.X == 9 && guest.World->Selection.Y == 7 ? QPoint(9, 9) : QPoint(9, 7);
    PlayAtWindow(guest, Action::Press(MouseButton::Left, looked.x(), looked.y()));
    QCoreApplication::processEvents();
    EXPECT_EQ(QPoint(guest.World->Selection.X, guest.World->Selection.Y), looked);
    EXPECT_TRUE(Shared(guest) == before);
    EXPECT_TRUE(Shared(host) == before);
    EXPECT_EQ(guest.Net->Match().Applied(), 0);

    // The host's next action shows the shared game again in the guest's window.
    PlayTurn();
    EXPECT_TRUE(guest.Play == Shared(guest));
    EXPECT_TRUE(Shared(host) == Shared(guest));
}

TEST_F(TwoDesks, TurnsPlayedAtBothWindowsKeepOneGame)
{
    for (int turn = 0; turn < 4; ++turn) {
        PlayTurn();
        ASSERT_TRUE(Shared(host) == Shared(guest)) << "turn " << turn;
        EXPECT_TRUE(host.Play == Shared(host));
        EXPECT_TRUE(guest.Play == Shared(guest));
    }
    EXPECT_EQ(host.TurnLog.size(), 4u);
    EXPECT_EQ(guest.TurnLog.size(), 4u);
    // Each window's log tells the other's actions as it tells its own.
    EXPECT_FALSE(host.Play.History.empty());
    EXPECT_TRUE(host.Play.History == guest.Play.History);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(TwoDesks, TheOtherSidesAnimatedActionsKeepTheWaitingPlayersCommandsHeld)
{
    auto* clock = new ManualClock;
    guest.Animation->SetClock(std::unique_ptr<FrameClock>(clock));
    guest.SetAnimation(AnimationSpeed::Normal, true, false);
    int animated = 0;
    AfterEach = [&] {
        animated += guest.Animation->Running() ? 1 : 0;
        clock->Advance(5000); // the blows land and the animation ends
        QCoreApplication::processEvents();
        if (guest.World->CurrentPlayer == 0) {
            EXPECT_FALSE(guest.ButtonEndTurn->isEnabled());
            EXPECT_FALSE(guest.ButtonSpells->isEnabled());
            EXPECT_TRUE(guest.NetNotice->isVisible());
        }
    };
    PlayTurn();
    EXPECT_GT(animated, 0); // the host's turn was shown, not jumped
    EXPECT_EQ(guest.World->CurrentPlayer, 1);
    EXPECT_TRUE(guest.ButtonEndTurn->isEnabled());
    EXPECT_FALSE(guest.NetNotice->isVisible());
    EXPECT_TRUE(guest.Play == Shared(guest));
}

TEST_F(TwoDesks, ADroppedLineResumesWithNothingLost)
{
    PlayTurn();
    // The host's side of the line breaks; the guest connects again by itself.
    host.Net->Line().Drop();
    ASSERT_TRUE(WaitFor([&] { return !guest.Net->Match().Connected() || !host.Net->Match().Connected(); }, 5000));
    ASSERT_TRUE(WaitFor([&] { return host.Net->Match().Connected() && guest.Net->Match().Connected(); }));
    PlayTurn();
    EXPECT_TRUE(Shared(host) == Shared(guest));
    EXPECT_EQ(host.Net->Match().Applied(), guest.Net->Match().Applied());
}

TEST_F(TwoDesks, AResignationEndsTheGameOnBothAndLeavingKeepsTheGameInTheWindow)
{
    guest.ResignNetworkGame();
    ASSERT_TRUE(WaitFor([&] { return host.Net->Match().GetState() == net::Match::State::Ended; }));
    EXPECT_TRUE(messages.messages.join('\n').contains(QStringLiteral("Bo resigned: you win!")))
        << messages.messages.join('\n').toStdString();
    EXPECT_TRUE(messages.messages.join('\n').contains(QStringLiteral("You resigned: Ann wins.")));

    const Game kept = guest.Play;
    guest.LeaveNetworkGame();
    EXPECT_FALSE(guest.NetworkGame());
    EXPECT_TRUE(guest.Play == kept);
    EXPECT_TRUE(guest.ButtonEndTurn->isEnabled() || guest.World->CurrentPlayer == 0);
}

TEST_F(TwoDesks, AfterTheEndTheTwoPlayAgainWhenBothWant)
{
    PlayTurn();
    host.ResignNetworkGame();
    ASSERT_TRUE(WaitFor([&] { return guest.Net->Match().GetState() == net::Match::State::Ended; }));
    // The host offers; the guest is asked and says yes: a new game is dealt on both.
    messages.answers << 0;
    host.Net->OfferNewGame();
    ASSERT_TRUE(WaitFor([&] { return Playing(host) && Playing(guest) && host.TurnLog.empty() && guest.TurnLog.empty(); }))
        << messages.messages.join('\n').toStdString();
    EXPECT_TRUE(Shared(host) == Shared(guest));
    EXPECT_TRUE(guest.Play == Shared(guest));
    EXPECT_TRUE(host.NetLocalTurn());
}

// A game played at one desk goes on over the network: the guest's window shows the host's game,
// and both go on from it.
TEST(NetworkContinue, AGameInTheHostsWindowGoesOnOverTheNetwork)
{
    MessageRecorder messages;
    TGame host(GameDir, 21);
    TGame guest(GameDir, 22);
    for (TGame* window : {&host, &guest}) {
        window->SetAnimation(AnimationSpeed::Off, false, false);
        window->show();
    }
    for (int turn = 0; turn < 3; ++turn)
        for (const Action& action : GreedyTurn(host.Play))
            PlayAtWindow(host, action);
    ASSERT_EQ(host.TurnLog.size(), 3u);
    const Game atOneDesk = host.Play;

    auto* line = new TcpHostLine;
    QString error;
    ASSERT_TRUE(line->Listen(0, &error, QHostAddress::LocalHost)) << error.toStdString();
    const quint16 port = line->Port();
    host.StartNetworkGame(net::Role::Host, line, QStringLiteral("Ann"), true, QStringLiteral("the test's port"));
    guest.StartNetworkGame(net::Role::Guest, new TcpGuestLine(QStringLiteral("127.0.0.1"), port), QStringLiteral("Bo"),
                           false, QStringLiteral("127.0.0.1"));
    ASSERT_TRUE(WaitFor([&] { return Playing(host) && Playing(guest); })) << messages.messages.join('\n').toStdString();
    EXPECT_TRUE(Shared(host) == Shared(guest));
    EXPECT_EQ(WorldText(*guest.World), WorldText(*atOneDesk.World));
    EXPECT_EQ(guest.TurnLog.size(), 3u);
    // The second player is on turn after three turns: the guest plays it.
    EXPECT_TRUE(guest.NetLocalTurn());
    EXPECT_FALSE(host.NetLocalTurn());
}

TEST(NetworkAddress, TheAddressesAPlayerTypes)
{
    struct Case {
        const char* text;
        bool good;
        const char* host;
        quint16 port;
    } cases[] = {
        {"192.168.1.4", true, "192.168.1.4", DefaultGamePort},
        {" 192.168.1.4:6000 ", true, "192.168.1.4", 6000},
        {"game.example.org:7000", true, "game.example.org", 7000},
        {"[::1]:5051", true, "::1", 5051},
        {"::1", true, "::1", DefaultGamePort},
        {"", false, "", 0},
        {"host:0", false, "", 0},
        {"host:70000", false, "", 0},
        {"host:port", false, "", 0},
        {"bad host", false, "", 0},
        {"[::1", false, "", 0},
        {"-leading.example", false, "", 0},
    };
    for (const Case& c : cases) {
        QString host;
        quint16 port = 0;
        QString why;
        const bool good = ParseAddress(QString::fromLatin1(c.text), host, port, &why);
        EXPECT_EQ(good, c.good) << c.text << ": " << why.toStdString();
        if (c.good) {
            EXPECT_EQ(host.toStdString(), c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        } else {
            EXPECT_FALSE(why.isEmpty()) << c.text;
        }
    }
}

} // namespace
