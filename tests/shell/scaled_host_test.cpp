// The window drawn smaller inside its host: the host is the window at the factor, and presses
// and keys given to the host reach the game where the player sees them.
#include "shell/play_fixture.h"
#include "shell/scaled_host.h"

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
        return (window * Factor).toPoint();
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
