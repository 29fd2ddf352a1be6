// Whose monster is whose, on the board of the real window: each side's emblem on its monsters
// in both styles of the default game (and at the screen factors the tests run at), following a
// monster that moves and gone with one that dies; the style's own colours and marks.
#include "game/default_game.h"
#include "rules/rules.h"
#include "shell/game_window.h"
#include "support/game_folder.h"
#include "support/layout_pixels.h"
#include "toolkit/device_pixels.h"
#include "toolkit/image_control.h"
#include "toolkit/message_box.h"
#include "view/owner_marks.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The colour of the window at a point of a board cell given in hundredths of the cell.
QColor At(const TGame& game, const QImage& shot, int x, int y, QPointF hundredths)
{
    const BoardGeometry& g = game.Geometry;
    const QPointF logical(g.StartX + x * g.PitchX() + hundredths.x() * g.SizeX / 100.0,
                          g.StartY + y * g.PitchY() + hundredths.y() * g.SizeY / 100.0);
    const QPoint device = (logical * shot.devicePixelRatio()).toPoint();
    return shot.pixelColor(device);
}

bool Near(const QColor& a, const QColor& b)
{
    return ColourDistance(a.rgb(), b.rgb()) < 60;
}

const QPointF BannerPoint(16, 12);
const QPointF ShieldPoint(77, 15);

// Puts a creature of player on the open cell nearest to (x, y) along its row; its cell.
QPoint Summoned(WorldType& world, int player, int x, int y)
{
    while (world.Map[y][x] == VoidTerrain || MonsterAt(world, x, y) || CastleAt(world, x, y) != 0)
        ++x;
    const int before = world.CurrentPlayer;
    world.CurrentPlayer = player;
    EXPECT_TRUE(Summon(world, x, y, 0));
    world.CurrentPlayer = before;
    return {x, y};
}

TEST(OwnerMarks, EachSidesEmblemIsOnItsMonstersInBothStylesFollowsAMoveAndGoesWithADeath)
{
    for (const QString& style : {QStringLiteral("S1"), QStringLiteral("S2")}) {
        SCOPED_TRACE(style.toStdString());
        MessageRecorder messages;
        QTemporaryDir dir;
        TGame game(CopyOfDefaultGame(dir, style));
        game.show();
        WorldType& world = *game.World;
        const QPoint first = Summoned(world, 0, 3, 5);
        const QPoint second = Summoned(world, 1, 12, 9);
        game.RedrawAll();
        QImage shot = game.grab().toImage();
        const QColor red = DefaultOwnerLook(0).Colour;
        const QColor blue = DefaultOwnerLook(1).Colour;
        EXPECT_TRUE(Near(At(game, shot, first.x(), first.y(), BannerPoint), red));
        EXPECT_FALSE(Near(At(game, shot, first.x(), first.y(), ShieldPoint), blue));
        EXPECT_TRUE(Near(At(game, shot, second.x(), second.y(), ShieldPoint), blue));
        EXPECT_FALSE(Near(At(game, shot, second.x(), second.y(), BannerPoint), red));

        // The first monster walks to a free cell beside it through the window; its banner goes with it.
        const BoardGeometry& g = game.Geometry;
        // The press handler takes device pixels of the board's layer.
        const qreal ratio = game.Layer_Click->surfaceRatio();
        const auto press = [&](Qt::MouseButton button, QPoint cell) {
            game.Layer_ClickMouseDown(button, int((cell.x() * g.PitchX() + g.SizeX / 2) * ratio),
                                      int((cell.y() * g.PitchY() + g.SizeY / 2) * ratio));
        };
        press(Qt::LeftButton, first);
        QPoint below;
        for (const QPoint step : {QPoint(0, 1), QPoint(1, 0), QPoint(0, -1), QPoint(-1, 0)}) {
            const QPoint next = first + step;
            if (OnBoard(next.x(), next.y()) && MoveKindOf(world.MoveZone[next.y()][next.x()]) == MoveFree &&
                world.MoveZone[next.y()][next.x()] != 0) {
                below = next;
                break;
            }
        }
        ASSERT_NE(below, QPoint()) << "no free cell beside the monster";
        press(Qt::RightButton, below);
        ASSERT_EQ(QPoint(world.Players[0].Monsters[0].X, world.Players[0].Monsters[0].Y), below)
            << "the monster did not move";
        shot = game.grab().toImage();
        EXPECT_TRUE(Near(At(game, shot, below.x(), below.y(), BannerPoint), red));
        EXPECT_FALSE(Near(At(game, shot, first.x(), first.y(), BannerPoint), red));

        // The second one dies: its shield is gone.
        RemoveMonster(world, 1, 0);
        game.RedrawAll();
        shot = game.grab().toImage();
        EXPECT_FALSE(Near(At(game, shot, second.x(), second.y(), ShieldPoint), blue));
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    }
}

TEST(OwnerMarks, TheStyleGivesTheColoursAndTheMarks)
{
    MessageRecorder messages;
    QTemporaryDir dir;
    // Green for the first side, which shows a shield; the second a ring; an unknown word changes nothing.
    TGame game(CopyOfDefaultGame(dir, QStringLiteral("S1"),
                                 "LocationColorOwner0=65280\r\nLocationMarkOwner0=Shield\r\n"
                                 "LocationMarkOwner1=ring\r\nLocationMarkOwner1=crown\r\n"));
    game.show();
    EXPECT_EQ(game.Board.Owners[0], (OwnerLook{QColor(0, 255, 0), OwnerShape::Shield}));
    EXPECT_EQ(game.Board.Owners[1], (OwnerLook{DefaultOwnerLook(1).Colour, OwnerShape::Ring}));
    WorldType& world = *game.World;
    const QPoint first = Summoned(world, 0, 3, 5);
    const QPoint second = Summoned(world, 1, 12, 9);
    game.RedrawAll();
    const QImage shot = game.grab().toImage();
    EXPECT_TRUE(Near(At(game, shot, first.x(), first.y(), ShieldPoint), QColor(0, 255, 0)));
    EXPECT_FALSE(Near(At(game, shot, first.x(), first.y(), BannerPoint), QColor(0, 255, 0)));
    // A ring has no emblem in the corners.
    EXPECT_FALSE(Near(At(game, shot, second.x(), second.y(), ShieldPoint), DefaultOwnerLook(1).Colour));
    EXPECT_FALSE(Near(At(game, shot, second.x(), second.y(), BannerPoint), DefaultOwnerLook(1).Colour));
}

} // namespace
