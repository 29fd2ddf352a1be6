// Whose turn it is, in the real window of the default game: the status of the player on turn is
// framed in the side's colour and the other's dimmed, in both styles (and at the screen factors
// the tests run at); at each change of turn a notice names who is to play and goes by itself.
#include "game/default_game.h"
#include "shell/game_window.h"
#include "support/layout_pixels.h"
#include "toolkit/game_text.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"
#include "view/battle_log_view.h"
#include "view/owner_marks.h"
#include "view/turn_mark.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

int Brightness(QRgb colour)
{
    return qRed(colour) + qGreen(colour) + qBlue(colour);
}

// The window's pixels with and without the marks of whose turn it is.
struct Shots {
    QImage marked;
    QImage bare;
};

Shots Shoot(TGame& game)
{
    Shots shots;
    shots.marked = game.grab().toImage();
    for (TurnMark* mark : game.StatusMark)
        mark->hide();
    shots.bare = game.grab().toImage();
    for (TurnMark* mark : game.StatusMark)
        mark->show();
    return shots;
}

// The player on turn: its status framed in its colour and nothing of it dimmed; the other's
// status darker.
void ExpectMarked(TGame& game, int onTurn)
{
    const Shots shots = Shoot(game);
    const int other = 1 - onTurn;
    ASSERT_EQ(game.StatusMark[onTurn]->parts().size(), 1) << "the default styles lay each status out as a bar or a block";
    const QRect framed = game.StatusMark[onTurn]->parts()[0];
    const QRect dimmed = game.StatusMark[other]->parts()[0];
    EXPECT_LT(ColourDistance(LayoutPixel(shots.marked, framed.left() + 1, framed.center().y()),
                             game.Board.Owners[onTurn].Colour.rgb()),
              30);
    EXPECT_LT(ColourDistance(LayoutPixel(shots.marked, framed.center().x(), framed.top() + 1),
                             game.Board.Owners[onTurn].Colour.rgb()),
              30);
    // Inside the frame the bar is as the style draws it; the other bar is darker.
    for (const QPoint inside : {framed.center(), framed.center() + QPoint(framed.width() / 4, 0)})
        EXPECT_EQ(LayoutPixel(shots.marked, inside), LayoutPixel(shots.bare, inside));
    for (const QPoint inside : {dimmed.center() - QPoint(dimmed.width() / 3, 0), dimmed.center()})
        EXPECT_LT(Brightness(LayoutPixel(shots.marked, inside)), Brightness(LayoutPixel(shots.bare, inside)) - 60)
            << "at " << inside.x() << "," << inside.y();
}

TEST(WhoseTurn, TheStatusOfThePlayerOnTurnIsFramedAndTheOthersDimmedInBothStyles)
{
    for (const QString& style : {QStringLiteral("S1"), QStringLiteral("S2")}) {
        SCOPED_TRACE(style.toStdString());
        MessageRecorder messages;
        QTemporaryDir dir;
        TGame game(CopyOfDefaultGame(dir, style));
        game.show();
        {
            SCOPED_TRACE("first turn");
            ExpectMarked(game, 0);
        }
        game.SpeedButton1Click();
        ASSERT_EQ(game.World->CurrentPlayer, 1);
        {
            SCOPED_TRACE("second turn");
            ExpectMarked(game, 1);
        }
        // A longer name widens the bar's label; the mark follows the new layout.
        game.SpeedButton3Click();
        game.OptName2->setText(QStringLiteral("Morwen of the Long Name"));
        game.OptAcceptClick();
        EXPECT_TRUE(game.StatusMark[1]->parts()[0].contains(game.Name1->geometry() & game.rect()));
        // The status's tooltips name the player as renamed.
        EXPECT_TRUE(game.Res1[0]->toolTip().contains(QStringLiteral("of Morwen of the Long Name:")))
            << game.Res1[0]->toolTip().toStdString();
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    }
}

TEST(WhoseTurn, ANoticeNamesWhoIsToPlayAtEachChangeOfTurnAndGoesByItself)
{
    const int quiet = TGame::TurnNoticeTime;
    TGame::TurnNoticeTime = 60;
    MessageRecorder messages;
    TGame game(GameDir);
    game.Pace = 1 << 30; // the computer's actions come only when hurried
    game.show();
    const auto name = [&](int player) { return GameText(game.World->Players[player].Name); };

    // The first player is named at the start, beside the board (it hides no cell), and a press
    // goes through the notice.
    EXPECT_TRUE(game.TurnNotice->isVisible());
    EXPECT_EQ(game.TurnNotice->caption().trimmed(), name(0) + QStringLiteral(" to play"));
    const QRect board(QPoint(game.Geometry.StartX, game.Geometry.StartY), game.Geometry.LayerSize());
    // Neither notice hides the battle log or the turn's number, nor a command the player can use.
    const auto hidesNothing = [&](const LabelControl& notice) {
        for (const QWidget* part : std::initializer_list<const QWidget*>{game.LogPanel, game.TurnCount,
                                                                         game.ButtonExit, game.ButtonEndTurn})
            if (part->isVisible() && part->isEnabled() && part->geometry().intersects(notice.geometry()))
                return part->objectName().toStdString();
        return std::string();
    };
    EXPECT_FALSE(board.intersects(game.TurnNotice->geometry()));
    EXPECT_TRUE(game.rect().contains(game.TurnNotice->geometry()));
    EXPECT_EQ(hidesNothing(*game.TurnNotice), "");
    EXPECT_NE(game.childAt(game.TurnNotice->geometry().center()), game.TurnNotice);
    const QImage shot = game.grab().toImage();
    const QPoint padding = game.TurnNotice->geometry().topLeft() + QPoint(3, 3);
    EXPECT_LT(ColourDistance(LayoutPixel(shot, padding), game.TurnNotice->backgroundColour().rgb()), 10);
    QTRY_VERIFY_WITH_TIMEOUT(!game.TurnNotice->isVisible(), 5000);

    game.SpeedButton1Click();
    EXPECT_TRUE(game.TurnNotice->isVisible());
    EXPECT_EQ(game.TurnNotice->caption().trimmed(), name(1) + QStringLiteral(" to play"));
    QTRY_VERIFY_WITH_TIMEOUT(!game.TurnNotice->isVisible(), 5000);

    // A side the computer plays is named by the computer's notice for the whole of its turn.
    game.SetSeat(0, {true, Level::Easy});
    game.SpeedButton1Click();
    EXPECT_FALSE(game.TurnNotice->isVisible());
    EXPECT_TRUE(game.ComputerNotice->isVisible());
    EXPECT_TRUE(game.ComputerNotice->caption().contains(name(0) + QStringLiteral(" (computer, easy)")))
        << game.ComputerNotice->caption().toStdString();
    EXPECT_FALSE(board.intersects(game.ComputerNotice->geometry()));
    EXPECT_TRUE(game.rect().contains(game.ComputerNotice->geometry()));
    EXPECT_EQ(hidesNothing(*game.ComputerNotice), "");
    // End turn is held, so the computer's notice covers it.
    EXPECT_TRUE(game.ComputerNotice->geometry().intersects(game.ButtonEndTurn->geometry()));

    // When the computer's turn ends, the person's notice keeps off End turn, theirs again at once.
    TGame::TurnNoticeTime = 60000;
    game.SetAnimation(AnimationSpeed::Off, false, false);
    QElapsedTimer waited;
    waited.start();
    while (game.ComputerPlaying() && waited.elapsed() < 20000) {
        game.HurryComputer();
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(game.ComputerPlaying());
    EXPECT_TRUE(game.TurnNotice->isVisible());
    EXPECT_TRUE(game.ButtonEndTurn->isEnabled());
    EXPECT_EQ(hidesNothing(*game.TurnNotice), "");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    TGame::TurnNoticeTime = quiet;
}

} // namespace
