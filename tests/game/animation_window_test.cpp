// Actions animated at the window on a clock the test moves: the moving monster is drawn over the
// board and not on it, the board ends as it would without animation, the panels wait for the
// blow, a press or a key finishes the animation and acts at once, and the computer's actions
// play one after another (or start no clock when they are not animated).
#include "game/default_game.h"
#include "rules/rules.h"
#include "shell/game_window.h"
#include "toolkit/device_pixels.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "view/battle_log_text.h"
#include "view/battle_log_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

// True when the layer draws anything on the cell: a pixel other than the flat erase pattern.
bool Shows(const ImageControl& layer, const BoardGeometry& geometry, QPoint cell)
{
    if (!layer.hasPicture())
        return false;
    const QImage part =
        layer.picture().copy(DeviceRect(geometry.CellRect(cell.x(), cell.y()), layer.surfaceRatio()));
    const QRgb blank = part.pixel(0, part.height() - 1);
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x)
            if (part.pixel(x, y) != blank)
                return true;
    return false;
}

// The default game with the board cleared: Aldric's knight on open ground, Morwen's goblin three
// cells to its right; both windows of a pair are set up alike.
struct Window {
    explicit Window(AnimationSpeed speed)
    {
        game.Pace = 0;
        game.show();
        clock = new ManualClock;
        game.Animation->SetClock(std::unique_ptr<FrameClock>(clock));
        game.SetAnimation(speed, true, false);
        WorldType& w = *game.World;
        for (PlayerType& p : w.Players)
            p.MonsterCount = 0;
        w.CorpseCount = 0;
        for (int y = 5; y < BoardHeight - 5 && knight.x() < 0; ++y)
            for (int x = 5; x < BoardWidth - 6 && knight.x() < 0; ++x)
                if (w.Map[y][x] == 1 && w.Map[y][x + 1] == 1 && w.Map[y][x + 2] == 1 && w.Map[y][x + 3] == 1)
                    knight = {x, y};
        Put(0, "Knight", knight);
        Put(1, "Goblin", knight + QPoint(3, 0));
        game.RedrawAll();
    }

    MonType& Put(int player, const std::string& name, QPoint cell)
    {
        WorldType& w = *game.World;
        const int k = FindCatalogueIndex(w.Catalogue, name);
        EXPECT_NE(k, NotInCatalogue) << name;
        PlayerType& owner = w.Players[player];
        MonType& m = owner.Monsters[owner.MonsterCount++];
        m = w.Catalogue.Monsters[k < 0 ? 0 : k];
        m.Life = m.MaxLife;
        m.MovesLeft = m.Speed;
        m.X = m.PlacedX = cell.x();
        m.Y = m.PlacedY = cell.y();
        SetAbility(m, Ability::Attack);
        return m;
    }

    void Press(QPoint cell, Qt::MouseButton button)
    {
        const QPoint at = game.Geometry.CellRect(cell.x(), cell.y()).center();
        QTest::mousePress(game.Layer_Click, button, {}, at);
        QTest::mouseRelease(game.Layer_Click, button, {}, at);
    }

    MessageRecorder messages;
    TGame game{GameDir};
    ManualClock* clock = nullptr;
    QPoint knight{-1, -1};
};

TEST(AnimationWindow, AGlideIsDrawnOverTheBoardAndEndsAsTheBoardWithoutAnimation)
{
    Window animated(AnimationSpeed::Normal);
    Window still(AnimationSpeed::Off);
    const QPoint from = animated.knight;
    const QPoint to = from + QPoint(2, 0);
    for (Window* w : {&animated, &still}) {
        w->Press(from, Qt::LeftButton);
        w->Press(to, Qt::RightButton);
        ASSERT_EQ(w->game.World->Players[0].Monsters[0].X, to.x()); // the game changed at once
    }
    EXPECT_EQ(still.clock->Starts, 0);
    ASSERT_TRUE(animated.game.Animation->Running());

    // Halfway: the knight is a cell along, on the layer over the board; neither of its cells shows
    // it on the board's monster layer.
    animated.clock->Advance(140);
    const Frame& frame = animated.game.Layer_Animation->Current();
    ASSERT_EQ(frame.Sprites.size(), 1u);
    EXPECT_NEAR(frame.Sprites[0].X, from.x() + 1, 0.01);
    const BoardGeometry& g = animated.game.Geometry;
    EXPECT_FALSE(Shows(*animated.game.Layer_Mon, g, from));
    EXPECT_FALSE(Shows(*animated.game.Layer_Mon, g, to));
    EXPECT_TRUE(Shows(*still.game.Layer_Mon, g, to));
    // Only the cells it leaves and enters are repainted.
    const QRect repainted = animated.game.Layer_Animation->LastRepaint().boundingRect();
    EXPECT_FALSE(repainted.isEmpty());
    EXPECT_LE(repainted.width(), 2 * g.PitchX() + 4);
    EXPECT_LE(repainted.height(), g.PitchY() + 4);
    // The selection follows when it arrives.
    EXPECT_NE(animated.game.Layer_Select->pos(), still.game.Layer_Select->pos());

    animated.clock->Advance(140);
    EXPECT_FALSE(animated.game.Animation->Running());
    EXPECT_FALSE(animated.clock->Running());
    EXPECT_TRUE(animated.game.Board.HiddenCells.empty());
    for (auto layer : {&TGame::Layer_Mon, &TGame::Layer_ZoneA, &TGame::Layer_ZoneK, &TGame::Layer_Corpse})
        EXPECT_EQ((animated.game.*layer)->picture(), (still.game.*layer)->picture());
    EXPECT_EQ(animated.game.Layer_Select->pos(), still.game.Layer_Select->pos());
    EXPECT_FALSE(animated.game.Layer_Animation->Drawing());
}

// A strike on Morwen's castle: its life in the status bar changes when the blow lands, and the
// castle shakes over the board meanwhile.
TEST(AnimationWindow, TheStatusShowsTheOldLifeUntilTheBlowLands)
{
    Window w(AnimationSpeed::Normal);
    const QPoint beside(BoardWidth - 3, BoardHeight - 2);
    w.game.World->Players[0].Monsters[0].X = beside.x();
    w.game.World->Players[0].Monsters[0].Y = beside.y();
    w.game.RedrawAll();
    const QString before = w.game.Live1->caption();
    w.Press(beside, Qt::LeftButton);
    w.Press(beside + QPoint(1, 0), Qt::RightButton);
    ASSERT_LT(w.game.World->Players[1].Life, before.toInt()) << "the knight did not strike the castle";
    ASSERT_TRUE(w.game.Animation->Running());
    EXPECT_TRUE(w.game.Board.HiddenCastles[1]);

    w.clock->Advance(89);
    EXPECT_EQ(w.game.Live1->caption(), before);
    w.clock->Advance(1);
    EXPECT_EQ(w.game.Live1->caption(), QString::number(w.game.World->Players[1].Life));
    const Frame& frame = w.game.Layer_Animation->Current();
    ASSERT_EQ(frame.Castles.size(), 1u);
    ASSERT_EQ(frame.Labels.size(), 1u);
    EXPECT_EQ(frame.Labels[0].Text, std::to_string(w.game.World->Players[1].Life - before.toInt()));
    w.clock->Advance(1000);
    EXPECT_FALSE(w.game.Board.HiddenCastles[1]);
}

// The battle log and the turn's number follow animated actions when they land: a glide of one's
// own, and an end of turn animated by a poison bite, turn after turn.
TEST(AnimationWindow, TheLogAndTheTurnFollowAnimatedActions)
{
    Window w(AnimationSpeed::Normal);
    const qsizetype before = w.game.LogPanel->texts().size();
    w.Press(w.knight, Qt::LeftButton);
    w.Press(w.knight + QPoint(2, 0), Qt::RightButton);
    ASSERT_TRUE(w.game.Animation->Running());
    w.clock->Advance(1000);
    ASSERT_FALSE(w.game.Animation->Running());
    const QStringList moved = w.game.LogPanel->texts();
    ASSERT_GT(moved.size(), before);
    EXPECT_TRUE(moved.last().contains(QStringLiteral("Knight"))) << moved.last().toStdString();

    SetAbility(w.game.World->Players[1].Monsters[0], Ability::Poison);
    int bites = 0;
    for (int turn = 0; turn < 4; ++turn) {
        w.game.SpeedButton1Click(); // End turn
        bites += w.game.Animation->Running();
        w.clock->Advance(3000);
        EXPECT_EQ(w.game.TurnCount->caption(), TurnCaption(w.game.Play.TurnNumber)) << "end of turn " << turn;
    }
    EXPECT_GT(bites, 0) << "no end of turn was animated";
    EXPECT_TRUE(w.game.LogPanel->texts().join('\n').contains(QStringLiteral("Goblin")));
    EXPECT_TRUE(w.messages.messages.isEmpty()) << w.messages.messages.join('\n').toStdString();
}

// A press during a glide finishes it in the same event and acts on the board as it ends: the
// goblin, pressed, is selected, and the knight stands where it arrives; no tick was needed.
TEST(AnimationWindow, APressDuringAnAnimationActsAtOnceOnItsEnd)
{
    Window w(AnimationSpeed::Normal);
    const QPoint to = w.knight + QPoint(2, 0);
    const QPoint goblin = w.knight + QPoint(3, 0);
    w.Press(w.knight, Qt::LeftButton);
    w.Press(to, Qt::RightButton);
    w.clock->Advance(50);
    ASSERT_TRUE(w.game.Animation->Running());
    w.Press(goblin, Qt::LeftButton);
    EXPECT_FALSE(w.game.Animation->Running());
    EXPECT_FALSE(w.game.Layer_Animation->Drawing());
    EXPECT_TRUE(Shows(*w.game.Layer_Mon, w.game.Geometry, to));
    EXPECT_FALSE(Shows(*w.game.Layer_Mon, w.game.Geometry, w.knight));
    EXPECT_EQ(QPoint(w.game.World->Selection.X, w.game.World->Selection.Y), goblin);
}

// The computer's turn: each animated action holds the next until it ends; a key finishes it and
// plays the next at once. Not animated, its turn starts no clock at all.
TEST(AnimationWindow, TheComputersActionsPlayOneAfterAnotherAndAKeyHurriesThem)
{
    Window w(AnimationSpeed::Normal);
    w.game.Pace = 1 << 30;                                     // its actions come only when hurried
    w.game.World->Players[1].Monsters[0].X = w.knight.x() + 1; // the goblin beside the knight
    w.game.RedrawAll();
    w.game.SetSeat(1, {true, Level::Normal});
    w.game.SpeedButton1Click();
    ASSERT_TRUE(w.game.ComputerPlaying());
    // Hurry it until one of its actions is animated.
    for (int i = 0; i < 40 && w.game.ComputerPlaying() && !w.game.Animation->Running(); ++i)
        QTest::keyClick(&w.game, Qt::Key_A);
    ASSERT_TRUE(w.game.Animation->Running()) << "the computer's turn showed no animation";
    const std::size_t left = w.game.ComputerPlan.size();
    const bool book = w.game.ComputerBookShown;
    QTest::keyClick(&w.game, Qt::Key_A);
    // The animation ended and the next action played (or its book opened) in the same event.
    EXPECT_TRUE(w.game.ComputerPlan.size() < left || w.game.ComputerBookShown != book ||
                !w.game.ComputerPlaying());

    Window quiet(AnimationSpeed::Normal);
    quiet.game.SetAnimation(AnimationSpeed::Normal, false, false);
    quiet.game.SetSeat(1, {true, Level::Normal});
    quiet.game.SpeedButton1Click();
    for (int i = 0; i < 200 && quiet.game.ComputerPlaying(); ++i)
        quiet.game.HurryComputer();
    EXPECT_FALSE(quiet.game.ComputerPlaying());
    EXPECT_GT(quiet.game.World->Players[1].MonsterCount, 1) << "the computer bought nothing";
    EXPECT_EQ(quiet.clock->Starts, 0);
}

TEST(AnimationWindow, TheSettingsAreKeptBetweenRuns)
{
    {
        TGame first(GameDir);
        EXPECT_EQ(first.Speed, AnimationSpeed::Off); // nothing kept yet: the tests' own default
        EXPECT_TRUE(first.AnimateComputer);
        first.OptAnimation->setCurrentIndex(2);
        emit first.OptAnimation->activated(2);
        first.OptAnimateComputer->setChecked(false);
    }
    {
        TGame again(GameDir);
        EXPECT_EQ(again.Speed, AnimationSpeed::Fast);
        EXPECT_FALSE(again.AnimateComputer);
        EXPECT_EQ(again.OptAnimation->currentIndex(), 2);
        EXPECT_FALSE(again.OptAnimateComputer->isChecked());
    }
    QSettings().remove(QStringLiteral("animation"));
}

} // namespace
