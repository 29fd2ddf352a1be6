// The window on screens of every size: CTest runs these on the offscreen platform's own screen
// (800 by 800), on 1280 by 720, 1366 by 768 and 1920 by 1080 at 150 % ("1280x720:", "1366x768:",
// "1920x1080@1.5:", where the factor is chosen before the application exists as the game does at
// start), and on large screens of factors 1.5 and 2 ("x1.5:", "x2:").
#include "play_fixture.h"
#include "support/press_pixel.h"
#include "toolkit/device_pixels.h"
#include "toolkit/screen_scale.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>

#include <map>
#include <vector>

namespace
{

TEST(FittingScale, ChoosesTheLargestFactorAtWhichTheWindowShowsWhole)
{
    struct Case {
        const char* name;
        QSize available; // device pixels
        QMargins frame;  // device pixels
        qreal desktop;
        qreal expected;
    };
    const QSize window(1024, 768);
    const std::vector<Case> cases = {
        {"fits exactly", {1366, 768}, {}, 1, 1},
        {"fits with room", {1920, 1200}, {1, 30, 1, 1}, 1, 1},
        {"too low", {1280, 720}, {}, 1, 0.9375},
        {"too low with a frame", {1366, 768}, {2, 30, 2, 2}, 1, 0.9375},
        {"too narrow", {1000, 1000}, {}, 1, 0.96875},
        {"desktop at 150 % too low", {1920, 1080}, {}, 1.5, 1.40625},
        {"desktop at 200 % fits", {3200, 2400}, {}, 2, 2},
        {"desktop at 150 % fits exactly", {1536, 1152}, {}, 1.5, 1.5},
        {"tiny screen: never below a half", {400, 300}, {}, 1, 0.5},
        {"a frame keeps its device pixels", {1280, 800}, {0, 64, 0, 0}, 1, 0.9375},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qreal factor = FittingScale(window, c.frame, c.available, c.desktop);
        EXPECT_EQ(factor, c.expected);
        if (factor > SmallestFittingScale) {
            EXPECT_LE(window.width() * factor + c.frame.left() + c.frame.right(), c.available.width());
            EXPECT_LE(window.height() * factor + c.frame.top() + c.frame.bottom(), c.available.height());
        }
    }
}

TEST(PlaceInside, MovesAWindowOnlyAsFarAsItMustToShowWhole)
{
    const QRect area(0, 30, 1366, 708); // a panel above
    struct Case {
        const char* name;
        QRect wanted;
        QPoint expected;
    };
    const std::vector<Case> cases = {
        {"fits where it is", {186, 40, 1024, 600}, {186, 40}},
        {"below the bottom", {186, 143, 1024, 700}, {186, 38}},
        {"above the top", {186, 0, 1024, 700}, {186, 30}},
        {"beyond the right edge", {600, 40, 1024, 600}, {342, 40}},
        {"left of the screen", {-50, 40, 1024, 600}, {0, 40}},
        {"larger than the area: its title bar stays on it", {186, 143, 1500, 800}, {0, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceInside(c.wanted, area), QRect(c.expected, c.wanted.size()));
    }
}

// The window built, placed on its screen as the program does before it shows it, and shown.
struct FittingScreen : ::testing::Test {
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    QScreen* screen = QGuiApplication::primaryScreen();
    qreal desktop = screen->devicePixelRatio();
    QSize device = screen->geometry().size() * desktop; // the screen in device pixels
    std::unique_ptr<TGame> game;

    void SetUp() override
    {
        WritePlayFolder(folder);
        game = std::make_unique<TGame>(folder.base());
        game->FitScreen();
        game->show();
        QCoreApplication::processEvents();
    }

    // A press as a real pointer makes it: on a whole device pixel of the window.
    void pressAtDevicePixel(QPoint device) { PressAtDevicePixel(*game, device); }
};

TEST_F(FittingScreen, TheWholeWindowShowsOnTheScreenAtItsDesignPlaceWhenItFits)
{
    // The screen (device pixels) -> the factor the window is drawn at and where it stands. The
    // factor is chosen before the application exists, with the window's frame estimated from the
    // style's title bar, so it leaves room for one; at a factor below 1 a place may round to the
    // layout pixel beside it.
    const std::map<std::pair<int, int>, std::pair<qreal, QPoint>> expected{
        {{1280, 720}, {0.875, {186, 21}}},     // too low: smaller, and moved up to show whole
        {{1366, 768}, {0.9375, {186, 17}}},    // as high as the window: no room for the title bar
        {{1920, 1080}, {1.34375, {186, 1}}},   // a laptop at 150 %: its title bar is higher
        {{3000, 2400}, {1.5, {186, 143}}},     // large screens at 150 % and 200 %
        {{4000, 3200}, {2, {186, 143}}},
    };
    const auto found = expected.find({device.width(), device.height()});
    if (found == expected.end() && !qEnvironmentVariableIsSet("QT_SCALE_FACTOR") && device.width() < 1024)
        GTEST_SKIP() << "the offscreen platform's own screen is narrower than the window, and the runs on it "
                        "do not choose the factor at start";
    ASSERT_NE(found, expected.end()) << "no case for a screen of " << device.width() << "x" << device.height()
                                     << " at " << desktop;
    EXPECT_NEAR(game->devicePixelRatioF(), found->second.first, 1e-4);
    const QPoint place = found->second.second;
    EXPECT_NEAR(game->pos().x(), place.x(), found->second.first < 1 ? 1 : 0);
    EXPECT_NEAR(game->pos().y(), place.y(), found->second.first < 1 ? 1 : 0);
    EXPECT_EQ(game->size(), QSize(1024, 768));

    const QRect available = screen->availableGeometry();
    EXPECT_TRUE(available.contains(game->frameGeometry()))
        << "the window at " << game->frameGeometry().x() << "," << game->frameGeometry().y() << " "
        << game->frameGeometry().width() << "x" << game->frameGeometry().height() << " leaves the area "
        << available.width() << "x" << available.height();
    const QSize shown = DeviceSize(game->size(), game->devicePixelRatioF());
    EXPECT_LE(shown.width(), device.width());
    EXPECT_LE(shown.height(), device.height());
    // The board's layers are made at the factor chosen.
    EXPECT_EQ(game->Layer_Map->surfaceRatio(), game->devicePixelRatioF());
    EXPECT_EQ(game->grab().toImage().size(), shown);
}

TEST_F(FittingScreen, APressSelectsTheCellUnderThePointerAtTheFactorChosen)
{
    const qreal ratio = game->devicePixelRatioF();
    const BoardGeometry& g = game->Geometry;
    // The board's layers stand on the device pixel nearest their place, and each cell on the
    // device pixel nearest its place in the layer.
    const QPoint board(DeviceCoordinate(g.StartX, ratio), DeviceCoordinate(g.StartY, ratio));
    // The first and the last device pixel of each cell, both ways. (Not the void cells of the
    // map's corner: a press there selects nothing.)
    const std::vector<QPoint> cells = {{0, 0}, {17, 13}, {15, 15}, {1, 1}, {5, 7}, {12, 3}, {16, 14}};
    for (const QPoint& cell : cells) {
        const int left = cell.x() * g.PitchX();
        const int top = cell.y() * g.PitchY();
        const QPoint first = board + QPoint(DeviceCoordinate(left, ratio), DeviceCoordinate(top, ratio));
        const QPoint last = board + QPoint(DeviceCoordinate(left + g.SizeX, ratio) - 1,
                                           DeviceCoordinate(top + g.SizeY, ratio) - 1);
        for (const QPoint& device : {first, last, QPoint(first.x(), last.y()), QPoint(last.x(), first.y())}) {
            SCOPED_TRACE(testing::Message() << "cell " << cell.x() << "," << cell.y() << ", device pixel "
                                            << device.x() << "," << device.y());
            pressAtDevicePixel(device);
            EXPECT_EQ(QPoint(game->World->Selection.X, game->World->Selection.Y), cell);
        }
    }
}

} // namespace
