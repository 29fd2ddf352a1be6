/*
 * Builds the mid-play game that the benchmarks share and sends it test input through Qt.
 * StartMidGame seeds the random source with a fixed value, opens the window with Timer1 stopped,
 * and summons both sides through the rules into free cells found by a ring search. It then lays
 * corpses and places a striker beside a victim that cannot be killed. Finally it selects the
 * striker, builds its zones and paints once. Settle, PressCell, Click and DoubleClick then drive
 * the window as a player's mouse would.
 */
#include "mid_game.h"

#include "rules/rules.h"
#include "toolkit/image_control.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <stdexcept>

namespace
{

bool FreeCell(const WorldType& world, int x, int y)
{
    // A cell is free only if it is on the board, is not void terrain, has no castle and has no
    // monster.
    return x >= 0 && x < BoardWidth && y >= 0 && y < BoardHeight && world.Map[y][x] != VoidTerrain &&
           CastleAt(world, x, y) == 0 && !MonsterAt(world, x, y);
}

// The free cell nearest to (x, y), scanning rings of growing distance.
QPoint FreeCellNear(const WorldType& world, int x, int y)
{
    // Rings are measured in Manhattan distance, and ring 0 is the start cell itself. From (6,6),
    // ring 1 tries (6,5), then (5,6), then (7,6), then (6,7).
    for (int ring = 0; ring < BoardWidth + BoardHeight; ++ring)
        for (int dy = -ring; dy <= ring; ++dy)
            for (int dx = -ring; dx <= ring; ++dx)
                if (std::abs(dx) + std::abs(dy) == ring && FreeCell(world, x + dx, y + dy))
                    return {x + dx, y + dy};
    throw std::runtime_error("the board has no free cell");
}

QPoint FreeNeighbour(const WorldType& world, QPoint cell)
{
    // The neighbours are tried right, down, left, then up, and the first free one wins.
    for (const QPoint step : {QPoint(1, 0), QPoint(0, 1), QPoint(-1, 0), QPoint(0, -1)})
        if (FreeCell(world, cell.x() + step.x(), cell.y() + step.y()))
            return cell + step;
    throw std::runtime_error("the cell has no free neighbour");
}

QPoint SummonNear(WorldType& world, int player, int creature, QPoint near)
{
    const QPoint cell = FreeCellNear(world, near.x(), near.y());
    // Summon acts for the current player, so that player is switched in for the call and set back
    // to 0 afterwards.
    world.CurrentPlayer = player;
    if (!Summon(world, cell.x(), cell.y(), creature))
        throw std::runtime_error("a creature could not be summoned");
    world.CurrentPlayer = 0;
    return cell;
}

} // namespace

MidGame StartMidGame()
{
    SeedRandom(DefaultRandomSeed);
    MidGame mid;
    mid.game = std::make_unique<TGame>(GameDir);
    TGame& game = *mid.game;
    game.show();
    game.Timer1->stop();
    WorldType& world = *game.World;

    // Eight creatures a side, of different kinds, in two groups that have met in the middle.
    for (int i = 0; i < 8; ++i) {
        // Player 0 gets kinds 0, 2, … 14 and player 1 gets kinds 5, 7, … 19; with i below 8 the
        // modulo never wraps.
        SummonNear(world, 0, (2 * i) % 21, QPoint(6, 6));
        SummonNear(world, 1, (2 * i + 5) % 21, QPoint(11, 9));
    }
    // Ten corpses, two of them under living monsters.
    for (int i = 0; i < 10; ++i)
        AddCorpse(world, 4 + (i * 3) % 10, 3 + (i * 7) % 10, world.Catalogue.Monsters[i].Name);

    // This is player 0's first monster, summoned by the loop above near (6,6).
    mid.other = QPoint(world.Players[0].Monsters[0].X, world.Players[0].Monsters[0].Y);
    mid.striker = SummonNear(world, 0, 0, QPoint(9, 7));
    mid.victim = FreeNeighbour(world, mid.striker);
    SummonNear(world, 1, 14, mid.victim);
    MonType& victim = world.Players[1].Monsters[world.Players[1].MonsterCount - 1];
    // The huge life lets StrikeClick strike the victim on every iteration without ever killing it.
    victim.MaxLife = victim.Life = 1000000000;

    SelectCell(world, mid.striker.x(), mid.striker.y());
    BuildMoveZone(world);
    BuildAttackZone(world);
    // The victim already fills one neighbour of the striker, so step lands on another one. It must
    // be a free move so that MoveClick can walk there and back.
    mid.step = FreeNeighbour(world, mid.striker);
    if (MoveKindOf(world.MoveZone[mid.step.y()][mid.step.x()]) != MoveFree)
        throw std::runtime_error("the striker cannot step aside");
    game.RedrawAll();
    Settle();
    return mid;
}

void Settle()
{
    QCoreApplication::processEvents();
}

void PressCell(TGame& game, QPoint cell, Qt::MouseButton button)
{
    const BoardGeometry& g = game.Geometry;
    // The point is the middle of the cell in pixels. For example, x=3 with pitch 40 and size 36
    // gives 3*40+18=138.
    const QPoint at(cell.x() * g.PitchX() + g.SizeX / 2, cell.y() * g.PitchY() + g.SizeY / 2);
    QTest::mousePress(game.Layer_Click, button, {}, at);
    QTest::mouseRelease(game.Layer_Click, button, {}, at);
}

void Click(QWidget* control)
{
    // This point lies just inside the control's top-left corner.
    const QPoint at(2, 2);
    QTest::mousePress(control, Qt::LeftButton, {}, at);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
}

void DoubleClick(QWidget* control)
{
    const QPoint at(2, 2);
    // A whole click comes first, then a press, a double click and a release, which is the sequence
    // a real double click produces.
    Click(control);
    QTest::mousePress(control, Qt::LeftButton, {}, at);
    QTest::mouseDClick(control, Qt::LeftButton, {}, at);
    QTest::mouseRelease(control, Qt::LeftButton, {}, at);
}
