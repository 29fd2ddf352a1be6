// The window drawn smaller inside its host: the host is the window at the factor, and presses
// and keys given to the host reach the game where the player sees them.
#include "shell/play_fixture.h"
#include "shell/scaled_host.h"
#include "toolkit/device_pixels.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>

namespace
{

constexpr qreal Factor = 0.875;

struct ScaledHostTest : ::testing::Test {
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    std::unique_ptr<TGame> game;
    std::unique_ptr<ScaledHost> host;

    void SetUp() override
    {
        WritePlayFolder(folder);
        game = std::make_unique<TGame>(folder.base());
        host = std::make_unique<ScaledHost>(*game, Factor);
        host->FitScreen();
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    }

    WorldType& world() { return *game->World; }

    // The middle of a board cell as the host shows it, in the host's pixels.
    QPoint hostPixel(int x, int y) const
    {
        const BoardGeometry& g = game->Geometry;
        const QPoint middle(x * g.PitchX() + g.SizeX / 2, y * g.PitchY() + g.SizeY / 2);
        const QPointF window = game->Layer_Click->pos() + middle;
        return (window * host->Factor()).toPoint() + host->GameOrigin();
    }
};

TEST_F(ScaledHostTest, TheHostIsTheWindowAtTheFactorAndTheWindowStaysAtItsOrigin)
{
    EXPECT_EQ(host->size(), QSize(896, 672));
    EXPECT_EQ(host->ScaledSize(), QSize(896, 672));
    EXPECT_TRUE(game->isVisible());
    EXPECT_EQ(game->pos(), QPoint(0, 0));
    EXPECT_EQ(host->windowTitle(), game->windowTitle());
    // Placing the window again (a new style does) leaves it where the scene shows it.
    game->PlaceOnScreen();
    game->FitScreen();
    EXPECT_EQ(game->pos(), QPoint(0, 0));
    // A style that makes the window larger makes the host larger.
    game->setFixedSize(1024, 800);
    EXPECT_EQ(host->size(), QSize(896, 700));
}

TEST_F(ScaledHostTest, APressOnTheHostSelectsTheCellShownThere)
{
    const QPoint cells[] = {{0, 0}, {3, 5}, {9, 9}, {17, 0}, {12, 14}};
    for (const QPoint cell : cells) {
        const QPoint at = hostPixel(cell.x(), cell.y());
        QTest::mousePress(host->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(host->windowHandle(), Qt::LeftButton, {}, at);
        EXPECT_EQ(QPoint(world().Selection.X, world().Selection.Y), cell)
            << "pressed at " << at.x() << "," << at.y();
    }
}

// The player makes the window larger, maximises it or makes it full screen: the game is drawn
// whole at the largest factor that fits, in the middle, its own pictures made again at the
// screen's resolution at that factor, and a press still lands on the cell shown under it.
TEST_F(ScaledHostTest, AWindowOfAnySizeDrawsTheWholeGameSharpAndPressesLandRight)
{
    const struct {
        QSize size;
        qreal factor;
        QPoint origin;
    } sizes[] = {
        {{1600, 1000}, 1000.0 / 768, {(1600 - 1333) / 2, 0}},
        {{1024, 1000}, 1.0, {0, (1000 - 768) / 2}},
        {{700, 525}, 700.0 / 1024, {0, 0}},
    };
    for (const auto& c : sizes) {
        host->resize(c.size);
        QCoreApplication::processEvents();
        const std::string where = std::to_string(c.size.width()) + "x" + std::to_string(c.size.height());
        EXPECT_NEAR(host->Factor(), c.factor, 1e-3) << where;
        EXPECT_NEAR(host->GameOrigin().x(), c.origin.x(), 1) << where;
        EXPECT_NEAR(host->GameOrigin().y(), c.origin.y(), 1) << where;
        const qreal ratio = game->devicePixelRatioF() * host->Factor();
        EXPECT_DOUBLE_EQ(DrawingRatio(*game->Layer_Map), ratio) << where;
        // The board's layers hold a device pixel for each pixel the screen shows of them.
        EXPECT_EQ(game->Layer_Map->picture().size(), DeviceSize(game->Layer_Map->size(), ratio)) << where;
        for (const QPoint cell : {QPoint(0, 3), QPoint(9, 9), QPoint(17, 0), QPoint(12, 14)}) {
            const QPoint at = hostPixel(cell.x(), cell.y());
            QTest::mousePress(host->windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(host->windowHandle(), Qt::LeftButton, {}, at);
            EXPECT_EQ(QPoint(world().Selection.X, world().Selection.Y), cell) << where;
        }
    }
    host->ToggleFullScreen();
    EXPECT_TRUE(host->isFullScreen());
    host->ToggleFullScreen();
    EXPECT_FALSE(host->isFullScreen());
}

TEST_F(ScaledHostTest, TheWindowOpensAgainAsThePlayerLeftIt)
{
    host->resize(1200, 900);
    host->move(30, 40);
    host->close();
    TGame again(folder.base());
    ScaledHost reopened(again, Factor);
    ASSERT_TRUE(reopened.RestoreWindowState());
    reopened.show();
    EXPECT_EQ(reopened.size(), QSize(1200, 900));
    EXPECT_NEAR(reopened.Factor(), 900.0 / 768, 1e-3);
}

TEST_F(ScaledHostTest, KeysGivenToTheHostReachTheGame)
{
    ASSERT_EQ(world().CurrentPlayer, 0);
    QTest::keyClick(host->windowHandle(), Qt::Key_E);
    EXPECT_EQ(world().CurrentPlayer, 1);
    QTest::keyClick(host->windowHandle(), Qt::Key_S);
    EXPECT_TRUE(world().BookOpen);
}

TEST_F(ScaledHostTest, KeysStillReachTheGameAfterANewGameFromTheDialog)
{
    // The player starts the game the dialog offers (it shows inside the host).
    QTimer player;
    bool shown = false;
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (auto* dialog = game->findChild<QDialog*>(); dialog && dialog->isVisible()) {
            shown = dialog->graphicsProxyWidget() != nullptr;
            dialog->accept();
        }
    });
    player.start(10);
    QTest::keyClick(host->windowHandle(), Qt::Key_N, Qt::ControlModifier);
    player.stop();
    ASSERT_TRUE(shown);
    ASSERT_EQ(game->findChild<QDialog*>(), nullptr);
    QCoreApplication::processEvents();
    QTest::keyClick(host->windowHandle(), Qt::Key_E);
    EXPECT_EQ(world().CurrentPlayer, 1);
}

TEST_F(ScaledHostTest, TheFileDialogsAreWindowsOfTheirOwnOverTheHost)
{
    // Drawn inside the scene, a file dialog shows only in part; so would the list of saves that Load
    // opens first.
    QTimer player;
    QWidget* shown = nullptr;
    bool inScene = true;
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = dialog->parentWidget();
            inScene = dialog->graphicsProxyWidget() != nullptr;
            dialog->reject();
        }
    });
    player.start(10);
    for (const Qt::Key key : {Qt::Key_S, Qt::Key_O}) {
        shown = nullptr;
        // A desktop makes the window active again when a dialog over it closes; offscreen does not.
        host->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
        QTest::keyClick(host->windowHandle(), key, Qt::ControlModifier);
        EXPECT_EQ(shown, host.get()) << "Ctrl+" << char(key);
        EXPECT_FALSE(inScene) << "Ctrl+" << char(key);
    }
}

TEST_F(ScaledHostTest, QuittingTheGameClosesTheHostAndClosingTheHostClosesTheGame)
{
    QTest::keyClick(host->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(game->isVisible());
    EXPECT_FALSE(host->isVisible());

    game->show();
    host->show();
    ASSERT_TRUE(game->isVisible());
    host->close();
    EXPECT_FALSE(game->isVisible());
}

} // namespace
