// A full redraw of the board in mid-play, and its floor: the same cells of the same layers
// stamped from pictures already decoded and keyed in memory into surfaces of the same size,
// with nothing else (no looking up of pictures, no comparing of looks, no controls). On a
// dense screen (QT_SCALE_FACTOR) the floor stamps into the same device pixels with Qt's own
// scaling, so the figure shows what the game's choice of scaling costs.
#include "mid_game.h"
#include "toolkit/device_pixels.h"
#include "toolkit/image_control.h"
#include "toolkit/picture_loader.h"
#include "view/board_view.h"

#include <QDirIterator>
#include <QPainter>

#include <benchmark/benchmark.h>
#include <map>
#include <stdexcept>
#include <vector>

namespace
{

struct Stamp {
    QRect rect;
    QImage picture;
};
struct CellPlan {
    QRect pitch;
    std::vector<Stamp> stamps;
};
struct LayerPlan {
    QImage surface;
    std::vector<CellPlan> cells;
};

// What a full redraw stamps, taken from the looks the board view recorded when it drew the
// mid-play game: each look names its pictures by cache key, and every picture of the game is
// loaded once here to find the picture of each key.
struct FloorPlan {
    QImage background;
    QImage window;
    QImage blank;
    std::vector<LayerPlan> layers;

    explicit FloorPlan(TGame& game)
    {
        std::map<qint64, QImage> pictures;
        blank = game.BlankPicture;
        pictures[blank.cacheKey()] = blank;
        QDirIterator files(QString::fromStdString(GameDir + "pic"), {"*.bmp"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QString relative = QDir(QString::fromStdString(GameDir)).relativeFilePath(files.next());
            relative.replace('/', '\\');
            const QImage picture = LoadPicture(GameDir + relative.toStdString(), Keying::Keyed);
            pictures[picture.cacheKey()] = picture;
        }
        // The pictures the board draws in code: the owners' stamps and the wall of air.
        for (const BoardView::OwnerCache& owner : game.Board.OwnerStampCache)
            for (const QImage& stamp : {owner.Stamps.Under, owner.Stamps.Over})
                pictures[stamp.cacheKey()] = stamp;
        pictures[game.Board.ClosedStampCache.Stamp.cacheKey()] = game.Board.ClosedStampCache.Stamp;
        background = LoadPicture(game.StyleDirectory + "background.bmp", Keying::Opaque);
        window =
            QImage(DeviceSize(game.size(), game.devicePixelRatioF()), QImage::Format_ARGB32_Premultiplied);
        window.fill(Qt::transparent);

        const BoardGeometry& g = game.Geometry;
        const QRect home0(0, 0, 2 * g.SizeX + g.HoleX, 2 * g.SizeY + g.HoleY);
        for (BoardLayer* layer : {&game.Board.Back, &game.Board.Map, &game.Board.Corpse, &game.Board.Mon,
                                  &game.Board.ZoneA, &game.Board.ZoneC, &game.Board.ZoneK}) {
            // A layer that shows nothing holds no surface and is not drawn on; nor is it here.
            if (!layer->Control->hasPicture())
                continue;
            LayerPlan plan;
            const qreal ratio = layer->Control->surfaceRatio();
            plan.surface = QImage(layer->Control->picture().size(), QImage::Format_ARGB32_Premultiplied);
            plan.surface.fill(Qt::transparent);
            const bool castles = layer == &game.Board.Back;
            for (const CellLook& look : layer->Cells) {
                if (look.pictures.empty())
                    continue; // the castle layer keeps one look only
                CellPlan cell{DeviceRect(look.pitch, ratio), {}};
                for (std::size_t i = 1; i < look.pictures.size(); ++i) {
                    const auto found = pictures.find(look.pictures[i]);
                    if (found == pictures.end())
                        throw std::runtime_error("a picture of the board is not among the game's pictures");
                    // The castle layer stamps its first castle at home and its second where its look says.
                    cell.stamps.push_back(
                        {DeviceRect(castles && i == 1 ? home0 : look.cell, ratio), found->second});
                }
                plan.cells.push_back(std::move(cell));
            }
            layers.push_back(std::move(plan));
        }
    }

    void Draw()
    {
        {
            QPainter painter(&window);
            painter.drawImage(window.rect(), background);
        }
        const QBrush erase(blank);
        for (LayerPlan& layer : layers) {
            QPainter painter(&layer.surface);
            for (const CellPlan& cell : layer.cells) {
                painter.setCompositionMode(QPainter::CompositionMode_Source);
                painter.fillRect(cell.pitch, erase);
                painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
                for (const Stamp& stamp : cell.stamps)
                    painter.drawImage(stamp.rect, stamp.picture);
            }
        }
    }
};

void ForgetBoard(TGame& game)
{
    for (BoardLayer* layer : {&game.Board.Back, &game.Board.Map, &game.Board.Corpse, &game.Board.Mon,
                              &game.Board.ZoneA, &game.Board.ZoneC, &game.Board.ZoneK})
        layer->Forget();
}

void RedrawFloor(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    FloorPlan plan(*mid.game);
    for (auto _ : state)
        plan.Draw();
}
BENCHMARK(RedrawFloor);

// Every cell drawn again, as after a change of style.
void RedrawAllFull(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    for (auto _ : state) {
        state.PauseTiming();
        ForgetBoard(*mid.game);
        Settle();
        state.ResumeTiming();
        mid.game->RedrawAll();
    }
}
BENCHMARK(RedrawAllFull);

// Nothing changed since the last redraw: only the background and the panels are drawn.
void RedrawAllUnchanged(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    for (auto _ : state) {
        mid.game->RedrawAll();
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
}
BENCHMARK(RedrawAllUnchanged);

} // namespace
