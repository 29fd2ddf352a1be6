// The animation of a glide and of a strike on a crowded board (25 monsters a side), at the
// screen's factor and at twice it (the window drawn larger, as its host draws it: every layer
// made at twice the resolution). For each frame of the animation, sampled every 16.7 ms: the
// processor time to paint what the frame repaints (every layer under it in its rectangles), and
// the area repainted, in cells. Then the same animation on the real clock in the event loop: the
// time between two frames.
#include "mid_game.h"
#include "rules/rules.h"
#include "toolkit/image_control.h"
#include "toolkit/device_pixels.h"
#include "view/anim_layer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <stdexcept>
#include <vector>

namespace
{

bool Free(const WorldType& world, int x, int y)
{
    return OnBoard(x, y) && world.Map[y][x] != VoidTerrain && CastleAt(world, x, y) == 0 &&
           !MonsterAt(world, x, y);
}

// 25 monsters a side on the board, in the default game's window, and a monster of player 0 with
// five free cells in a row to its right and a foe beneath it.
struct Crowd {
    std::unique_ptr<TGame> game;
    QPoint glider;
    QPoint foe;

    Crowd()
    {
        SeedRandom(DefaultRandomSeed);
        game = std::make_unique<TGame>(GameDir);
        game->show();
        game->Timer1->stop();
        WorldType& w = *game->World;
        for (PlayerType& p : w.Players)
            p.MonsterCount = 0;
        for (int y = 2; y < BoardHeight - 2 && glider.isNull(); ++y)
            for (int x = 2; x < BoardWidth - 8 && glider.isNull(); ++x)
                if (Free(w, x, y) && Free(w, x, y + 1) &&
                    std::all_of(&w.Map[y][x + 1], &w.Map[y][x + 6], [](int t) { return t != VoidTerrain; }))
                    glider = {x, y};
        if (glider.isNull())
            throw std::runtime_error("no room for the glide");
        foe = glider + QPoint(0, 1);
        Put(0, glider);
        Put(1, foe);
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                const bool path = y == glider.y() && x > glider.x() && x <= glider.x() + 5;
                const int player = x < BoardWidth / 2 ? 0 : 1;
                if (!path && Free(w, x, y) && w.Players[player].MonsterCount < 25)
                    Put(player, {x, y});
            }
        game->RedrawAll();
        QCoreApplication::processEvents();
    }

    void Put(int player, QPoint cell)
    {
        WorldType& w = *game->World;
        PlayerType& p = w.Players[player];
        MonType& m = p.Monsters[p.MonsterCount++];
        int kinds = 0;
        while (kinds < MaxCatalogue && !w.Catalogue.Monsters[kinds].Name.empty())
            ++kinds;
        m = w.Catalogue.Monsters[(p.MonsterCount * 7) % std::max(kinds, 1)];
        m.Life = m.MaxLife;
        m.X = cell.x();
        m.Y = cell.y();
    }

    Events Glide() const
    {
        Event e;
        e.What = Event::Kind::Moved;
        e.Player = 0;
        e.Name = game->World->Players[0].Monsters[0].Name;
        for (int i = 0; i <= 5; ++i)
            e.Path.push_back({glider.x() + i, glider.y()});
        return {e};
    }

    Events Strike() const
    {
        Event struck;
        struck.What = Event::Kind::Struck;
        struck.Player = 0;
        struck.Name = game->World->Players[0].Monsters[0].Name;
        struck.X = glider.x();
        struck.Y = glider.y();
        struck.ToX = foe.x();
        struck.ToY = foe.y();
        Event hit;
        hit.What = Event::Kind::Hit;
        hit.Player = 1;
        hit.Name = game->World->Players[1].Monsters[0].Name;
        hit.X = foe.x();
        hit.Y = foe.y();
        hit.Before = 12;
        hit.After = 9;
        return {struck, hit};
    }

    // Starts the animation as the window does: the animated cells left out of the board.
    void Play(const Timeline& timeline)
    {
        BoardView& board = game->Board;
        board.HiddenCells.clear();
        for (const BoardCell& c : timeline.HiddenCells())
            board.HiddenCells.emplace_back(c.X, c.Y);
        for (const BoardCell& c : timeline.TouchedCells())
            DrawMonsterCell(board, *game->World, c.X, c.Y);
        const std::string castles[2] = {game->World->Players[0].Castle, game->World->Players[1].Castle};
        game->Animation->Play(
            timeline, castles, [] {}, [] {});
    }
};

// The processor time of this thread, in milliseconds: what a paint costs, whatever else the
// machine runs meanwhile.
double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(std::ceil(p * values.size())) - 1)];
}

void Run(benchmark::State& state, bool strike, qreal factor)
{
    Crowd crowd;
    TGame& game = *crowd.game;
    const Events events = strike ? crowd.Strike() : crowd.Glide();
    const Timeline timeline = BuildTimeline(events, AnimationSpeed::Normal);
    if (factor != 1) {
        SetDrawingZoom(game, factor);
        game.FollowScreen();
        QCoreApplication::processEvents();
    }
    const qreal ratio = DrawingRatio(game);
    QImage window(DeviceSize(game.size(), ratio), QImage::Format_ARGB32_Premultiplied);
    window.setDevicePixelRatio(ratio);
    const double cell = double(game.Geometry.PitchX()) * game.Geometry.PitchY();

    std::vector<double> paints;
    double area = 0;
    for (auto _ : state) {
        auto* clock = new ManualClock;
        game.Animation->SetClock(std::unique_ptr<FrameClock>(clock));
        crowd.Play(timeline);
        double shown = 0;
        while (game.Animation->Running()) {
            const QRegion region =
                game.Layer_Animation->LastRepaint().translated(game.Layer_Animation->pos());
            double a = 0;
            for (const QRect& r : region)
                a += double(r.width()) * r.height();
            area = std::max(area, a / cell);
            const double start = ThreadMs();
            {
                QPainter painter(&window);
                game.render(&painter, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
            }
            paints.push_back(ThreadMs() - start);
            shown += 1000.0 / 60;
            clock->Advance(int(std::lround(shown)) - clock->Elapsed());
        }
    }
    state.counters["paint_p99_ms"] = Percentile(paints, 0.99);
    state.counters["area_cells"] = area;

    // On the real clock, as a player sees it: the time between frames, painted by the event loop.
    std::vector<double> intervals;
    for (int i = 0; i < 3; ++i) {
        game.Animation->SetClock(std::make_unique<RealClock>());
        QElapsedTimer since;
        qint64 last = -1;
        QObject::connect(&game.Animation->Clock(), &FrameClock::Tick, [&] {
            const qint64 now = since.nsecsElapsed();
            if (last >= 0)
                intervals.push_back((now - last) / 1e6);
            last = now;
        });
        since.start();
        crowd.Play(timeline);
        while (game.Animation->Running())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    state.counters["interval_max_ms"] =
        intervals.empty() ? -1 : *std::max_element(intervals.begin(), intervals.end());
}

void Glide1(benchmark::State& state)
{
    Run(state, false, 1);
}
void Glide2(benchmark::State& state)
{
    Run(state, false, 2);
}
void Strike1(benchmark::State& state)
{
    Run(state, true, 1);
}
void Strike2(benchmark::State& state)
{
    Run(state, true, 2);
}
BENCHMARK(Glide1)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Glide2)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Strike1)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(Strike2)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
