// The benchmarks of the game, and after them the table of each figure beside its floor, both
// measured by this program in this run, with their ratio and the target for it. Each figure is
// the median of its repetitions: processor time for what runs inside this process, time on the
// clock and resident memory for the start-ups, which run as processes of their own.
#include "toolkit/fonts.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{

struct Figure {
    double cpuMs = 0;
    double realMs = 0;
    std::map<std::string, double> counters;
    std::string error;
};

// The console report as usual, and every figure kept for the table.
class Collector : public benchmark::ConsoleReporter
{
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            if (!median && !single && !run.error_occurred)
                continue;
            Figure& figure = figures[run.run_name.function_name];
            const double toMs = 1e3 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            figure.cpuMs = run.GetAdjustedCPUTime() * toMs;
            figure.realMs = run.GetAdjustedRealTime() * toMs;
            for (const auto& [name, counter] : run.counters)
                figure.counters[name] = counter.value;
            if (run.error_occurred)
                figure.error = run.error_message;
        }
    }

    std::map<std::string, Figure> figures;
};

struct Row {
    const char* figure;
    const char* name;
    const char* floorFigure;
    const char* floorName;
    const char* counter; // empty: a time; else the counter compared
    double target;       // the ratio not to pass; 0 for a figure shown without a target
};

const Row Rows[] = {
    {"RedrawAll, mid-play, every cell", "RedrawAllFull", "stamping the same cells", "RedrawFloor", "", 2.0},
    {"RedrawAll, nothing changed", "RedrawAllUnchanged", "stamping the same cells", "RedrawFloor", "", 0},
    {"select (left click)", "SelectClick", "floor of a full redraw", "RedrawFloor", "", 1.0},
    {"move (right click)", "MoveClick", "floor of a full redraw", "RedrawFloor", "", 1.0},
    {"strike (right click)", "StrikeClick", "floor of a full redraw", "RedrawFloor", "", 1.0},
    {"place (left click)", "PlaceClick", "floor of a full redraw", "RedrawFloor", "", 1.0},
    {"end of turn", "EndTurnClick", "floor of a full redraw", "RedrawFloor", "", 1.0},
    {"ShowInfo", "ShowInfoCall", "floor of a full redraw", "RedrawFloor", "", 1.0},
    {"ShowBook", "ShowBookCall", "floor of a full redraw", "RedrawFloor", "", 1.0},
    {"page turn", "PageTurnClick", "floor of a full redraw", "RedrawFloor", "", 1.0},
    {"start-up to first paint", "StartupGame", "bare window", "StartupBare", "", 1.3},
    {"resident memory after start-up", "StartupGame", "bare window", "StartupBare", "rss_kB", 1.2},
    {"hard's turn, mid-play", "PlanMidGameHard", "normal's turn", "PlanMidGameNormal", "", 5.0},
    {"hard's turn, 25 monsters a side", "PlanCrowdHard", "normal's turn", "PlanCrowdNormal", "", 5.0},
    {"a turn's actions with events", "ApplyWithEvents", "the same without", "ApplyWithoutEvents", "", 1.05},
};

// Figures with a limit of their own rather than a floor.
struct Limit {
    const char* figure;
    const char* name;
    const char* counter; // empty: processor time in ms; else the counter compared
    double limit;
    const char* unit;
};

const Limit Limits[] = {
    {"save, mid-game, 40 monsters", "SaveMidGame", "", 5.0, "ms"},
    {"load, mid-game, 40 monsters", "LoadMidGame", "", 5.0, "ms"},
    {"save file, 40 monsters", "SaveMidGame", "bytes", 64.0 * 1024, "bytes"},
    {"normal's turn, 25 monsters a side", "PlanCrowdNormal", "", 10.0, "ms"},
    {"glide x1: frame paint, p99", "Glide1", "paint_p99_ms", 4.0, "ms"},
    {"glide x1: frame interval, max", "Glide1", "interval_max_ms", 16.7 + 2, "ms"},
    {"glide x1: area repainted", "Glide1", "area_cells", 4.0, "cells"},
    {"glide x2: frame paint, p99", "Glide2", "paint_p99_ms", 4.0, "ms"},
    {"glide x2: frame interval, max", "Glide2", "interval_max_ms", 16.7 + 2, "ms"},
    {"glide x2: area repainted", "Glide2", "area_cells", 4.0, "cells"},
    {"strike x1: frame paint, p99", "Strike1", "paint_p99_ms", 4.0, "ms"},
    {"strike x1: frame interval, max", "Strike1", "interval_max_ms", 16.7 + 2, "ms"},
    {"strike x1: area repainted", "Strike1", "area_cells", 6.0, "cells"},
    {"strike x2: frame paint, p99", "Strike2", "paint_p99_ms", 4.0, "ms"},
    {"strike x2: frame interval, max", "Strike2", "interval_max_ms", 16.7 + 2, "ms"},
    {"strike x2: area repainted", "Strike2", "area_cells", 6.0, "cells"},
};

void PrintLimits(const std::map<std::string, Figure>& figures)
{
    bool header = false;
    for (const Limit& row : Limits) {
        const auto figure = figures.find(row.name);
        if (figure == figures.end())
            continue;
        if (!header) {
            std::printf("\n%-32s %12s %12s\n", "figure", "value", "limit");
            header = true;
        }
        const auto counter = figure->second.counters.find(row.counter);
        const double value = *row.counter == 0                            ? figure->second.cpuMs
                             : counter == figure->second.counters.end() ? -1
                                                                          : counter->second;
        std::printf("%-32s %9.3f %-5s %s%g %s\n", row.figure, value, row.unit,
                    value >= 0 && value <= row.limit ? "<=" : "MISSED ", row.limit, row.unit);
    }
}

void PrintTable(const std::map<std::string, Figure>& figures)
{
    std::printf("\n%-32s %12s   %-24s %12s %8s %8s\n", "figure", "value", "floor", "floor value", "ratio",
                "target");
    for (const Row& row : Rows) {
        const auto figure = figures.find(row.name);
        const auto floor = figures.find(row.floorName);
        if (figure == figures.end() || floor == figures.end())
            continue; // not run (filtered out)
        if (!figure->second.error.empty() || !floor->second.error.empty()) {
            std::printf("%-32s error: %s%s\n", row.figure, figure->second.error.c_str(),
                        floor->second.error.c_str());
            continue;
        }
        const bool memory = *row.counter != 0;
        const bool process = std::strncmp(row.name, "Startup", 7) == 0;
        const auto value = [&](const Figure& f) {
            if (memory) {
                const auto counter = f.counters.find(row.counter);
                return counter == f.counters.end() ? 0.0 : counter->second / 1024.0;
            }
            return process ? f.realMs : f.cpuMs;
        };
        const double mine = value(figure->second);
        const double base = value(floor->second);
        const double ratio = base > 0 ? mine / base : 0;
        const char* unit = memory ? "MB" : "ms";
        char target[32] = "-";
        if (row.target > 0)
            std::snprintf(target, sizeof target, "%s%gx", ratio <= row.target ? "<=" : "MISSED ",
                          row.target);
        std::printf("%-32s %9.3f %s   %-24s %9.3f %s %7.2fx %8s\n", row.figure, mine, unit, row.floorFigure,
                    base, unit, ratio, target);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the probes it launches inherit it
    QApplication application(argc, argv);
    InstallFontSubstitutions();

    // Three repetitions of each figure, unless the command line, read after these, says otherwise.
    // With QM_BENCH_ONCE set (the tests), each benchmark runs once, as few iterations as it takes,
    // to see that it runs: its figures mean nothing then.
    const bool once = std::getenv("QM_BENCH_ONCE") != nullptr;
    std::string repetitions = once ? "--benchmark_repetitions=1" : "--benchmark_repetitions=3";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string minTime = "--benchmark_min_time=0.000001";
    std::vector<char*> args{argv[0], repetitions.data(), aggregates.data()};
    if (once)
        args.push_back(minTime.data());
    args.insert(args.end(), argv + 1, argv + argc);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    PrintTable(collector.figures);
    PrintLimits(collector.figures);
    benchmark::Shutdown();
    // A benchmark that could not measure fails the run.
    for (const auto& [name, figure] : collector.figures)
        if (!figure.error.empty()) {
            std::fprintf(stderr, "%s failed: %s\n", name.c_str(), figure.error.c_str());
            return 1;
        }
    return 0;
}
