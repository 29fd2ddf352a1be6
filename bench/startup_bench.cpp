// Start-up to the first painted window, and the resident memory then, of the game against a
// bare Qt window with the same number of controls that decodes the same picture files once.
// Each is its own process, launched as a player launches the game; the clock runs from the
// launch to the probe's word that the window has painted.
#include "mid_game.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryFile>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// environ is passed to posix_spawn, so each probe inherits this process's environment, including
// variables such as QM_PROBE_SMAPS.
extern char** environ;

namespace
{

// These are the figures from one probe run: seconds from the spawn to the report line, plus the
// resident kB, controls and hidden counts parsed from that line.
struct Launch {
    double seconds = 0;
    long residentKb = 0;
    int controls = 0;
    int hidden = 0;
};

// Runs a probe and waits for its report.
Launch Run(const std::vector<std::string>& command)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's standard output becomes the pipe's write end, and the child closes the read end
    // it does not use.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (const std::string& word : command)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    // posix_spawn does not search PATH, so command[0] must be a path to the probe.
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end before reading. Otherwise read would never return
    // end-of-file if the child exited without writing a newline.
    close(out[1]);
    if (failed != 0) {
        close(out[0]);
        throw std::runtime_error("cannot start " + command[0]);
    }
    std::string line;
    char c = 0;
    // Only the first line is read, one byte at a time. The clock stops as soon as it arrives, so
    // the child's exit is not timed.
    while (read(out[0], &c, 1) == 1 && c != '\n')
        line += c;
    const auto end = std::chrono::steady_clock::now();
    close(out[0]);
    int status = 0;
    // The child is reaped here so it does not linger as a zombie.
    waitpid(child, &status, 0);

    Launch launch;
    std::istringstream words(line);
    std::string word;
    // The line must be "painted <kB> <controls> <hidden>". An empty line or any other form throws.
    if (!(words >> word >> launch.residentKb >> launch.controls >> launch.hidden) || word != "painted")
        throw std::runtime_error(command[0] + " did not report its first paint");
    launch.seconds = std::chrono::duration<double>(end - start).count();
    return launch;
}

// The game's window once, watched: which picture files it opens, and how many controls it has.
struct Census {
    Launch game;
    std::string pictureList; // a file with one picture path a line
};

const Census& GameCensus()
{
    // The census is built once per process, and both startup benchmarks share it.
    static const Census census = [] {
        // The descriptor is non-blocking, so the draining loop below ends once the queued events
        // run out.
        const int watch = inotify_init1(IN_NONBLOCK);
        std::vector<std::pair<int, std::string>> folders;
        QDirIterator dirs(QString::fromStdString(GameDir), QDir::Dirs | QDir::NoDotAndDotDot,
                          QDirIterator::Subdirectories);
        // The root and every subfolder are watched for opens, and each watch descriptor is kept
        // with its folder path.
        folders.push_back({inotify_add_watch(watch, GameDir.c_str(), IN_OPEN), GameDir});
        while (dirs.hasNext()) {
            const std::string folder = dirs.next().toStdString() + "/";
            folders.push_back({inotify_add_watch(watch, folder.c_str(), IN_OPEN), folder});
        }
        Census result;
        // The game probe runs once while the watches are active, and its opens queue up for
        // reading afterwards.
        result.game = Run({QM_PROBE_GAME, GameDir});

        std::set<std::string> pictures;
        alignas(inotify_event) char buffer[1 << 16];
        for (ssize_t length; (length = read(watch, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // Each record is variable-sized: the fixed header is followed by len bytes of
                // name.
                at += sizeof(inotify_event) + event->len;
                const std::string name = event->len ? event->name : "";
                // This skips folders, nameless events and names not ending in .bmp in any case.
                // compare returns nonzero on a mismatch, which leads to continue.
                if ((event->mask & IN_ISDIR) || name.size() < 4 ||
                    QString::fromStdString(name.substr(name.size() - 4)).compare(".bmp", Qt::CaseInsensitive))
                    continue;
                // The watch descriptor is mapped back to its folder, and the set keeps each path
                // only once even if it was opened repeatedly.
                for (const auto& [descriptor, folder] : folders)
                    if (descriptor == event->wd)
                        pictures.insert(folder + name);
            }
        close(watch);
        if (pictures.empty())
            throw std::runtime_error("the game opened no picture");
        result.pictureList = QDir::tempPath().toStdString() + "/quillmoor-startup-pictures.txt";
        std::ofstream list(result.pictureList);
        for (const std::string& picture : pictures)
            list << picture << "\n";
        return result;
    }();
    return census;
}

long Median(std::vector<long> values)
{
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper middle value. For example, {5,1,3,2} sorts to
    // {1,2,3,5}, and index 2 gives 3. It returns 0 when there are no values.
    return values.empty() ? 0 : values[values.size() / 2];
}

void Measure(benchmark::State& state, const std::vector<std::string>& command)
{
    std::vector<long> resident;
    for (auto _ : state) {
        const Launch launch = Run(command);
        // With manual time, each iteration counts exactly the launch-to-report span measured by
        // Run.
        state.SetIterationTime(launch.seconds);
        resident.push_back(launch.residentKb);
    }
    state.counters["rss_kB"] = double(Median(resident));
}

void StartupGame(benchmark::State& state)
{
    const Census& census = GameCensus();
    state.counters["controls"] = census.game.controls;
    Measure(state, {QM_PROBE_GAME, GameDir});
}
// This runs 3 iterations in each of 5 repetitions, or 1 of each when QM_BENCH_ONCE is set.
BENCHMARK(StartupGame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchCount(3))
    ->Repetitions(BenchCount(5));

void StartupBare(benchmark::State& state)
{
    const Census& census = GameCensus();
    const std::vector<std::string> command{QM_PROBE_BARE, census.pictureList,
                                           std::to_string(census.game.controls),
                                           std::to_string(census.game.hidden)};
    // This launch is untimed and its figures are discarded.
    Run(command); // the first launch reads the pictures from the disk
    std::ifstream list(census.pictureList);
    int pictures = 0;
    for (std::string line; std::getline(list, line);)
        ++pictures;
    state.counters["pictures"] = pictures;
    Measure(state, command);
}
BENCHMARK(StartupBare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BenchCount(3))
    ->Repetitions(BenchCount(5));

} // namespace
