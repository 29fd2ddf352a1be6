// What the players do most, each measured as the window's handler runs it (the press or the
// click delivered to the control, the rules, the redraw of what changed), in mid-play. The
// window paints between two events, outside the measured time.
#include "book/spell_book.h"
#include "mid_game.h"
#include "rules/rules.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/speed_button.h"
#include "view/info_panel.h"

#include <QCheckBox>

#include <benchmark/benchmark.h>

namespace
{

// Runs work between two measured events: the window paints, and the next event is prepared.
template <typename Work> void Between(benchmark::State& state, Work work)
{
    state.PauseTiming();
    work();
    Settle();
    state.ResumeTiming();
}

void SelectClick(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    bool other = true;
    for (auto _ : state) {
        PressCell(*mid.game, other ? mid.other : mid.striker, Qt::LeftButton);
        other = !other;
        Between(state, [] {});
    }
}
BENCHMARK(SelectClick);

// With "Non stop!!!" ticked the striker walks to a free cell and back, turn after turn.
void MoveClick(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    mid.game->NonStop->setChecked(true);
    const ::Selection& selected = mid.game->World->Selection;
    bool out = true;
    for (auto _ : state) {
        const QPoint to = out ? mid.step : mid.striker;
        PressCell(*mid.game, to, Qt::RightButton);
        out = !out;
        Between(state, [&] {
            if (selected.X != to.x() || selected.Y != to.y())
                state.SkipWithError("the striker did not move");
        });
    }
}
BENCHMARK(MoveClick);

// With "Non stop attack!!!" ticked the striker strikes the victim again and again.
void StrikeClick(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    mid.game->NonStopAttack->setChecked(true);
    const PlayerType& enemy = mid.game->World->Players[1];
    const int before = enemy.Monsters[enemy.MonsterCount - 1].Life;
    for (auto _ : state) {
        PressCell(*mid.game, mid.victim, Qt::RightButton);
        Between(state, [] {});
    }
    if (enemy.Monsters[enemy.MonsterCount - 1].Life >= before)
        state.SkipWithError("the victim was not struck");
}
BENCHMARK(StrikeClick);

// The press that puts a creature chosen in the book on the board. Before it the player opens
// the book and double-clicks the creature; after it the creature is taken away again.
void PlaceClick(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    TGame& game = *mid.game;
    WorldType& world = *game.World;
    QPoint cell;
    const auto choose = [&] {
        for (int& amount : world.Players[0].Resources)
            amount = 1000;
        Click(game.ButtonSpells);
        if (world.Book.Table != CreaturesTable)
            Click(game.BookBC);
        DoubleClick(game.BookLN[0]);
        for (int y = BoardHeight - 1; y >= 0; --y)
            for (int x = 0; x < BoardWidth; ++x)
                if (world.CastZone[y][x] == 1)
                    cell = QPoint(x, y);
    };
    choose();
    Settle();
    for (auto _ : state) {
        const int count = world.Players[0].MonsterCount;
        PressCell(game, cell, Qt::LeftButton);
        Between(state, [&] {
            if (world.Players[0].MonsterCount != count + 1) {
                state.SkipWithError("the creature was not placed");
                return;
            }
            RemoveMonster(world, 0, count);
            DrawMonsterCell(game.Board, world, cell.x(), cell.y());
            choose();
        });
    }
}
BENCHMARK(PlaceClick)->Iterations(BenchCount(300));

// End of turn, the players taking turns.
void EndTurnClick(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    for (auto _ : state) {
        Click(mid.game->ButtonEndTurn);
        Between(state, [] {});
    }
}
BENCHMARK(EndTurnClick);

// The info panel describing the selected monster.
void ShowInfoCall(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    for (auto _ : state) {
        ShowInfo(mid.game->Info, *mid.game->World);
        Between(state, [] {});
    }
}
BENCHMARK(ShowInfoCall);

// The open book on the first page of the creatures.
void ShowBookCall(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    Click(mid.game->ButtonSpells);
    for (auto _ : state) {
        ShowBook(mid.game->BookView, *mid.game->World);
        Between(state, [] {});
    }
}
BENCHMARK(ShowBookCall);

// A page turned forward, then back, by a click on the book's corner.
void PageTurnClick(benchmark::State& state)
{
    MidGame mid = StartMidGame();
    Click(mid.game->ButtonSpells);
    bool forward = true;
    for (auto _ : state) {
        Click(forward ? static_cast<QWidget*>(mid.game->BookBR) : mid.game->BookBL);
        forward = !forward;
        Between(state, [] {});
    }
}
BENCHMARK(PageTurnClick);

} // namespace
