// The box beside the board cell under the pointer: what stands or lies on the cell, and with a
// monster of the player on turn selected the exact outcome of a right press there, made again
// after every action and hidden while the book, the options panel or the computer holds the game.
#include "game/default_game.h"
#include "game/preview.h"
#include "rules/rules.h"
#include "shell/cell_description.h"
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "view/battle_log_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>
#include <string>

namespace
{

QPoint CentreOf(const TGame& game, QPoint cell)
{
    return game.Geometry.CellRect(cell.x(), cell.y()).center();
}

// The pointer moved onto a cell of the board, with no button held.
void Hover(TGame& game, QPoint cell)
{
    const QPointF local(CentreOf(game, cell));
    const QPointF inWindow = local + QPointF(game.Layer_Click->pos());
    QMouseEvent move(QEvent::MouseMove, local, inWindow, game.mapToGlobal(inWindow), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(game.Layer_Click, &move);
}

void Press(TGame& game, QPoint cell, Qt::MouseButton button)
{
    QTest::mousePress(game.Layer_Click, button, {}, CentreOf(game, cell));
    QTest::mouseRelease(game.Layer_Click, button, {}, CentreOf(game, cell));
}

bool BoxShown(const TGame& game)
{
    return game.CellBox->isVisible();
}

QString Name(const std::string& cp1251)
{
    return GameText(cp1251);
}

// A cell of open ground with three more to its right and one below, well away from the castles.
QPoint OpenCells(const WorldType& world)
{
    for (int y = 4; y < BoardHeight - 4; ++y)
        for (int x = 4; x < BoardWidth - 6; ++x)
            if (world.Map[y][x] != 0 && world.Map[y][x + 1] != 0 && world.Map[y][x + 2] != 0 &&
                world.Map[y][x + 3] != 0 && world.Map[y + 1][x] != 0)
                return {x, y};
    return {-1, -1};
}

// A monster of the catalogue put on the board for player, fresh as a purchase.
MonType& Put(WorldType& world, int player, const std::string& name, QPoint cell)
{
    const int k = FindCatalogueIndex(world.Catalogue, name);
    EXPECT_NE(k, NotInCatalogue) << name;
    PlayerType& owner = world.Players[player];
    MonType& m = owner.Monsters[owner.MonsterCount++];
    m = world.Catalogue.Monsters[k < 0 ? 0 : k];
    m.Life = m.MaxLife;
    m.MovesLeft = m.Speed;
    m.X = m.PlacedX = cell.x();
    m.Y = m.PlacedY = cell.y();
    SetAbility(m, Ability::Attack);
    return m;
}

// The default game with the board cleared, then a mage of the first player with two
// monsters of the second in its line: a militia next to it, a goblin behind.
class CellBox : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        game.Pace = 0;
        game.show();
        WorldType& world = *game.World;
        for (PlayerType& p : world.Players)
            p.MonsterCount = 0;
        at = OpenCells(world);
        ASSERT_TRUE(BoardGeometry::OnBoard(at));
        Put(world, 0, "Mage", at);
        Put(world, 1, "Militia", at + QPoint(1, 0));
        Put(world, 1, "Goblin", at + QPoint(2, 0)).Life = 1;
        game.RedrawAll();
        Press(game, at, Qt::LeftButton); // the mage is selected
        ASSERT_NE(SelectedMonster(world), nullptr);
    }

    MessageRecorder messages;
    TGame game{GameDir};
    QPoint at;
};

TEST_F(CellBox, ForeseesTheStrikeThatTheRightPressThenMakes)
{
    const WorldType& world = *game.World;
    const QPoint militia = at + QPoint(1, 0);
    const QPoint goblin = at + QPoint(2, 0);
    const int militiaBefore = world.Players[1].Monsters[0].Life;
    const QString bob = Name(world.Players[1].Name);

    Hover(game, goblin);
    ASSERT_TRUE(BoxShown(game));
    const QString foreseen = game.CellBox->text();
    EXPECT_TRUE(foreseen.startsWith(QStringLiteral("Goblin (%1)\nLife 1/").arg(bob)))
        << foreseen.toStdString();

    Press(game, goblin, Qt::RightButton);
    // The strike along the line: the militia is hurt, the goblin behind it is dead.
    ASSERT_EQ(world.Players[1].MonsterCount, 1);
    const int militiaAfter = world.Players[1].Monsters[0].Life;
    EXPECT_LT(militiaAfter, militiaBefore);
    EXPECT_TRUE(foreseen.contains(
        QStringLiteral("Militia (%1): %2 \u2192 %3").arg(bob).arg(militiaBefore).arg(militiaAfter)))
        << foreseen.toStdString();
    EXPECT_TRUE(foreseen.contains(QStringLiteral("Goblin (%1): 1 \u2192 dies").arg(bob)))
        << foreseen.toStdString();

    // At once the box tells the cell as it is now: the goblin's corpse, and no second strike.
    ASSERT_TRUE(BoxShown(game));
    EXPECT_TRUE(game.CellBox->text().contains(QStringLiteral("Corpses: Goblin")))
        << game.CellBox->text().toStdString();
    EXPECT_FALSE(game.CellBox->text().contains(QStringLiteral("Strike")))
        << game.CellBox->text().toStdString();

    Hover(game, militia);
    EXPECT_EQ(game.CellBox->text(), QStringLiteral("Militia (%1)\nLife %2/%3")
                                        .arg(bob)
                                        .arg(militiaAfter)
                                        .arg(world.Players[1].Monsters[0].MaxLife));
}

TEST_F(CellBox, TellsTheStepsAMoveLeaves)
{
    const QPoint below = at + QPoint(0, 1);
    Hover(game, below);
    ASSERT_TRUE(BoxShown(game));
    const QString foreseen = game.CellBox->text();

    Press(game, below, Qt::RightButton);
    const MonType* mage = SelectedMonster(*game.World);
    ASSERT_NE(mage, nullptr);
    ASSERT_EQ(mage->Y, below.y());
    const QString steps =
        mage->MovesLeft == 1 ? QStringLiteral("1 step") : QStringLiteral("%1 steps").arg(mage->MovesLeft);
    EXPECT_TRUE(foreseen.endsWith(QStringLiteral("Moving here leaves ") + steps)) << foreseen.toStdString();
    // Now the mage stands there: the box describes it.
    EXPECT_TRUE(game.CellBox->text().startsWith(QStringLiteral("Mage (")))
        << game.CellBox->text().toStdString();
}

TEST_F(CellBox, HidesWhileTheBookThePanelOrTheComputerHoldsTheGameAndOffTheBoard)
{
    const QPoint militia = at + QPoint(1, 0);
    Hover(game, militia);
    ASSERT_TRUE(BoxShown(game));
    // Off the board (the default style has room beside it), level with the cell as far as the
    // window allows, and inside the window: no cell around the pointer is hidden. The top and
    // bottom rows' boxes stay inside the window too.
    const QRect board(game.Layer_Click->pos(), game.Geometry.LayerSize());
    for (const QPoint cell : {militia, QPoint(0, 0), QPoint(BoardWidth - 1, BoardHeight - 1)}) {
        Hover(game, cell);
        ASSERT_TRUE(BoxShown(game));
        const QRect box = game.CellBox->geometry();
        EXPECT_FALSE(box.intersects(board)) << cell.x() << "," << cell.y();
        EXPECT_TRUE(game.rect().contains(box)) << cell.x() << "," << cell.y();
    }
    // Nor does it hide the battle log or the turn's number, whichever row is pointed at.
    for (int y = 0; y < BoardHeight; ++y) {
        Hover(game, {BoardWidth - 1, y});
        ASSERT_TRUE(BoxShown(game));
        for (const QWidget* log : std::initializer_list<const QWidget*>{game.LogPanel, game.TurnCount})
            EXPECT_FALSE(game.CellBox->geometry().intersects(log->geometry())) << "row " << y;
    }
    Hover(game, militia);
    const QRect box = game.CellBox->geometry();
    const int middle =
        game.Layer_Click->mapTo(&game, game.Geometry.CellRect(militia.x(), militia.y()).center()).y();
    EXPECT_LE(box.top(), middle);
    EXPECT_GE(box.bottom(), middle);

    game.SpeedButton2Click(); // the book
    EXPECT_FALSE(BoxShown(game));
    Hover(game, at);
    EXPECT_FALSE(BoxShown(game));
    Press(game, at, Qt::LeftButton); // a press on the board closes the book
    EXPECT_TRUE(BoxShown(game));

    game.SpeedButton3Click(); // the options panel
    EXPECT_FALSE(BoxShown(game));
    game.OptAcceptClick();
    EXPECT_TRUE(BoxShown(game));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(game.Layer_Click, &leave);
    EXPECT_FALSE(BoxShown(game));

    game.Pace = 1 << 30; // the computer's actions come only when hurried
    game.SetSeat(1, {true, Level::Easy});
    game.SpeedButton1Click();
    ASSERT_TRUE(game.ComputerPlaying());
    Hover(game, militia);
    EXPECT_FALSE(BoxShown(game));
    QElapsedTimer waited;
    waited.start();
    while (game.ComputerPlaying() && waited.elapsed() < 20000)
        game.HurryComputer();
    ASSERT_FALSE(game.ComputerPlaying());
    EXPECT_TRUE(BoxShown(game)); // the pointer stayed on the board
}

TEST(CellDescription, NamesTheGroundTheCastlesAndTheCorpses)
{
    MessageRecorder messages;
    TGame game(GameDir);
    WorldType& world = *game.World;
    const QString alice = Name(world.Players[0].Name);
    const QString bob = Name(world.Players[1].Name);
    world.Players[1].Life = 7;
    AddCorpse(world, 9, 8, "Goblin");
    AddCorpse(world, 9, 8, "Archer");
    // The first cell of a terrain that is no castle's.
    const auto first = [&](int terrain) {
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (world.Map[y][x] == terrain && CastleAt(world, x, y) == 0 && !MonsterAt(world, x, y))
                    return QPoint(x, y);
        ADD_FAILURE() << "no cell of terrain " << terrain;
        return QPoint();
    };
    struct Case {
        QPoint cell;
        QString text;
    };
    const Case cases[] = {
        {{0, 1}, QStringLiteral("Castle of %1: %2/%2").arg(alice).arg(world.Players[0].MaxLife)},
        {{17, 15}, QStringLiteral("Castle of %1: 7/%2").arg(bob).arg(world.Players[1].MaxLife)},
        {{9, 8}, QStringLiteral("Open ground\nCorpses: Goblin, Archer")},
        {first(2), QStringLiteral("Land of %1").arg(alice)},
        {first(3), QStringLiteral("Land of %1").arg(bob)},
        {first(VoidTerrain), QStringLiteral("Void: nothing can stand here")},
        {{18, 0}, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellDescription(game.Play, c.cell.x(), c.cell.y()), c.text)
            << c.cell.x() << "," << c.cell.y();
}

} // namespace
