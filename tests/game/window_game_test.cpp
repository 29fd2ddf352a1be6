// A whole game of the default game played through the window alone: both players buy
// creatures in the spell book and place them, walk them toward the enemy castle, strike,
// and end their turns, until the timer's check announces the winner and closes the window.
#include "game/default_game.h"
#include "rules/rules.h"
#include "shell/game_window.h"
#include "support/game_folder.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <iostream>
#include <vector>

namespace
{

// A player at the window: every action is a press on a control of the window; the world is
// only read, to decide.
class WindowPlayer
{
  public:
    explicit WindowPlayer(TGame& game) : game_(game), world_(*game.World)
    {
        for (int player = 0; player < PlayerCount; ++player)
            toEnemy_[player] = StepsToCastle(world_, 1 - player);
    }

    void PlayTurn()
    {
        const int player = world_.CurrentPlayer;
        while (Buy(player)) {
        }
        // Every monster the player had at the start of the turn, found again by its cell.
        std::vector<QPoint> cells;
        for (int i = 0; i < world_.Players[player].MonsterCount; ++i)
            cells.push_back({world_.Players[player].Monsters[i].X, world_.Players[player].Monsters[i].Y});
        for (const QPoint& cell : cells)
            if (OwnMonsterAt(player, cell))
                Act(player, cell);
        Click(game_.ButtonEndTurn);
    }

    int bought = 0;
    int strikes = 0;

  private:
    static void Click(QWidget* control)
    {
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
    }
    static void DoubleClick(QWidget* control)
    {
        Click(control);
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseDClick(control, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
    }
    void Press(QPoint cell, Qt::MouseButton button)
    {
        const BoardGeometry& g = game_.Geometry;
        const QPoint at(cell.x() * g.PitchX() + g.SizeX / 2, cell.y() * g.PitchY() + g.SizeY / 2);
        QTest::mousePress(game_.Layer_Click, button, {}, at);
        QTest::mouseRelease(game_.Layer_Click, button, {}, at);
    }

    bool OwnMonsterAt(int player, QPoint cell) const
    {
        const PlayerType& owner = world_.Players[player];
        for (int i = 0; i < owner.MonsterCount; ++i)
            if (owner.Monsters[i].X == cell.x() && owner.Monsters[i].Y == cell.y())
                return true;
        return false;
    }

    // Opens the book, double-clicks the dearest creature the player can pay for, and places
    // it as near the enemy as the placing zone allows. False when nothing was bought.
    bool Buy(int player)
    {
        Click(game_.ButtonSpells);
        const Book1Type& shop = world_.Book.Creatures;
        const int entries = shop.Pages == 0 ? 0 : (shop.Pages - 1) * 10 + shop.LastPageCount;
        int choice = -1;
        int best = -1;
        for (int i = 0; i < entries; ++i) {
            int price = 0;
            for (int r = 0; r < ResourceCount; ++r)
                price += shop.Cost[r][i];
            if (shop.Affordable[i] && price > best) {
                best = price;
                choice = i;
            }
        }
        if (choice < 0 || world_.Players[player].MonsterCount >= 8) {
            Press({9, 9}, Qt::LeftButton); // closes the book
            EXPECT_EQ(world_.BookOpen, 0);
            return false;
        }
        if (world_.Book.Table != 1)
            Click(game_.BookBC);
        while (world_.Book.Page < choice / 10)
            Click(game_.BookBR);
        while (world_.Book.Page > choice / 10)
            Click(game_.BookBL);
        DoubleClick(game_.BookLN[choice % 10]);
        EXPECT_EQ(world_.CastZoneValid, 1) << shop.Name[choice];
        QPoint best_cell(-1, -1);
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (world_.CastZone[y][x] &&
                    (best_cell.x() < 0 ||
                     toEnemy_[player][y][x] < toEnemy_[player][best_cell.y()][best_cell.x()]))
                    best_cell = {x, y};
        if (best_cell.x() < 0) {
            Press({9, 9}, Qt::LeftButton); // cancels: there is no room
            return false;
        }
        const int before = world_.Players[player].MonsterCount;
        Press(best_cell, Qt::LeftButton);
        EXPECT_EQ(world_.Players[player].MonsterCount, before + 1);
        ++bought;
        return true;
    }

    // Strikes the castle if it is in reach, else an enemy in reach. True when it struck.
    bool Strike()
    {
        for (const int wanted : {2, 1})
            for (int y = 0; y < BoardHeight; ++y)
                for (int x = 0; x < BoardWidth; ++x)
                    if (world_.AttackZone[y][x] == wanted) {
                        Press({x, y}, Qt::RightButton);
                        ++strikes;
                        return true;
                    }
        return false;
    }

    void Act(int player, QPoint cell)
    {
        Press(cell, Qt::LeftButton);
        EXPECT_EQ(world_.Selection.Kind, 1);
        if (Strike())
            return;
        QPoint target = cell;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (world_.MoveZone[y][x] % 10 == 1 && toEnemy_[player][y][x] >= 0 &&
                    toEnemy_[player][y][x] < toEnemy_[player][target.y()][target.x()])
                    target = {x, y};
        if (target == cell)
            return;
        Press(target, Qt::RightButton);
        Strike();
    }

    TGame& game_;
    const WorldType& world_;
    StepGrid toEnemy_[PlayerCount];
};

TEST(WindowGame, TheDefaultGameIsPlayedToAFallenCastle)
{
    FixedSeed seed;
    MessageRecorder messages;
    TGame game(GameDir);
    game.show();
    game.Timer1->stop(); // the test runs the timer's check itself, after every turn
    WindowPlayer players(game);

    int turns = 0;
    while (game.isVisible() && turns < 400) {
        players.PlayTurn();
        ++turns;
        game.Timer1Timer();
    }
    EXPECT_FALSE(game.isVisible()) << "no castle fell in " << turns << " turns";
    EXPECT_GT(players.bought, 4);
    EXPECT_GT(players.strikes, 10);
    ASSERT_EQ(messages.messages.size(), 1) << messages.messages.join('\n').toStdString();
    const Victory victory = CheckVictory(*game.World);
    ASSERT_NE(victory.Result, Outcome::None);
    EXPECT_TRUE(messages.messages[0].endsWith(QStringLiteral("wins!")) ||
                messages.messages[0] == QStringLiteral("Drawn game!"))
        << messages.messages[0].toStdString();
    EXPECT_EQ(game.ListPanel->count(), turns);
    std::cout << "castle fell after " << turns << " turns, " << players.bought << " creatures bought, "
              << players.strikes << " strikes\n";
}

// A line of the book takes a press anywhere across the left page, however short its name: the
// line's own label is under the pointer there, up to the spine.
TEST(WindowGame, ABookLineTakesPressesAcrossThePage)
{
    MessageRecorder messages;
    TGame game(GameDir);
    game.show();
    game.SpeedButton2Click(); // the book
    ASSERT_EQ(game.World->BookOpen, 1);
    const int spine = game.Book->geometry().center().x();
    int lines = 0;
    for (LabelControl* line : game.BookLN) {
        if (!line->isVisible() || line->caption().isEmpty())
            continue;
        ++lines;
        const QPoint besideTheName(spine - 20, line->geometry().center().y()); // short of the spine
        EXPECT_EQ(game.childAt(besideTheName), line) << line->caption().toStdString();
    }
    EXPECT_GT(lines, 0);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

// A double click on a creature the player cannot pay for says so on its page; nothing is chosen.
TEST(WindowGame, ACreatureThePlayerCannotPayForSaysWhy)
{
    MessageRecorder messages;
    TGame game(GameDir);
    game.show();
    for (int& stock : game.World->Players[0].Resources)
        stock = 0;
    game.SpeedButton2Click(); // the book
    const auto click = [](QWidget* control) {
        QTest::mousePress(control, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(control, Qt::LeftButton, {}, QPoint(2, 2));
    };
    if (game.World->Book.Table != CreaturesTable)
        click(game.BookBC);
    ASSERT_EQ(game.World->Book.Table, CreaturesTable);
    ASSERT_FALSE(game.BookLN[0]->caption().isEmpty());
    click(game.BookLN[0]); // the first click of a double click arrives as a click
    QTest::mousePress(game.BookLN[0], Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseDClick(game.BookLN[0], Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(game.BookLN[0], Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(game.World->CastZoneValid, 0);
    EXPECT_EQ(game.World->BookOpen, 1);
    EXPECT_TRUE(game.BookRInfo->caption().endsWith(QStringLiteral("You cannot pay for this creature.")))
        << game.BookRInfo->caption().toStdString();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

} // namespace
