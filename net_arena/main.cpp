// The network arena: seeded games between two computer players, each through its own network
// session, over TCP on the loopback address; then the same games through a proxy that drops the
// line at a chosen byte, delays, splits into single bytes, changes a byte or stalls.
//
//   net_arena [--game DIR] [--seeds N] [--turns N] [--level easy|normal|hard] [--only-direct]
//             [--broker HOST[:PORT]]
//
// Every map of the game folder is played with seeds 1..N, the host in each seat. A seed makes
// both sides' chains, so a game is the same game each run. A game ends when a castle falls or
// after the turn limit (a turn is one player's turn). At its end both sides' games must be
// equal, equal to the same actions replayed in one process from the game it began with, and
// both sides must have applied the same actions.
//
// Each side (its session, its line and its computer player) runs in a thread of its own with its
// own event loop, and the proxy in a third, as on two machines: one side's planning never holds up
// the other's reading. "action ms" is the time from a side's player handing an action to its
// session to the other side having received it, checked it (sender on turn, in sequence, the hash
// before, the rules, the draw's link), applied it and hashed the whole game: the line, the checks
// and the apply, never the planning.
//
// Each run ends with two lines a script can read, after a line that says where an action's time
// goes (its percentiles, and the part from the bytes' arrival to the action applied, by the wall
// clock and by the receiving thread's CPU time: on a busy machine the gap is time spent waiting
// for a core). "resume s" is from the guest's line going down to the match resumed, over every
// drop of the run (the proxy's: the direct games have none); "traffic KB" the most one side sent
// and received in a game.
//   network: 120 games, 0 desyncs, 0 lost; action ms p99 3.1; resume s max 1.2; traffic KB max 310
//   through the proxy: 120 games, 0 desyncs, 0 lost; 24 corrupted bytes caught of 24; 48 drops, ...
//
// With --broker the games go through an MQTT broker instead, each under a game code of its own,
// each side's broker line made in its side's thread; there is no proxy then, and the first of
// the two lines says "through the broker: ..." in place of "network: ...".
#include "ai/computer_player.h"
#include "data/game_path.h"
#include "fault_proxy.h"
#include "net/match.h"
#include "netqt/mqtt_line.h"
#include "netqt/net_session.h"
#include "save/save_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace
{

struct Options {
    std::string GameDir = QM_GAME_DIR;
    int Seeds = 20;
    int Turns = 400;
    Level Skill = Level::Easy;
    bool Proxy = true;
    int Only = -1;  // one fixture by its number
    QString Broker; // play through this broker ("host[:port]"), not over TCP
};

struct Fixture {
    std::string Map;
    std::uint32_t Seed = 1;
    int HostSeat = 0;
    Fault Trouble;
};

struct Result {
    bool Desync = false;
    bool Lost = false;
    std::string Why;
    std::vector<double> ActionMs;
    std::vector<double> ArrivalMs; // from the bytes' arrival to the action applied, wall clock
    std::vector<double> ArrivalCpuMs; // the same in the receiving thread's CPU time
    double ResumeS = 0;
    long long Bytes = 0;
    int Corrupted = 0;
    int Caught = 0;
    int Drops = 0;
    int Resumes = 0;
    long long Actions = 0;
};

net::Digest SecretOf(std::uint32_t seed, const char* side)
{
    return net::Sha256(std::string(side) + ":" + std::to_string(seed));
}

using Clock = std::chrono::steady_clock;

double ThreadCpuMs()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

// What the two sides of a game share, each from its own thread: when each action was played,
// how long it took to reach the other side, and how the game stands.
struct Shared {
    std::mutex Lock;
    Clock::time_point Start = Clock::now();
    std::map<long long, double> SentAt; // action's seq -> ms when its side played it
    Result Out;
    bool Over = false;
    double DownAt = -1;
    struct Status {
        bool HasGame = false;
        bool Connected = false;
        bool Waiting = false;
        long long Applied = 0;
        int Turn = 0;
    } Sides[2];

    double Now() const { return std::chrono::duration<double, std::milli>(Clock::now() - Start).count(); }
    bool Stopped()
    {
        std::lock_guard hold(Lock);
        return Out.Desync || Out.Lost || Over;
    }
};

// One computer player behind one session: it plans a turn when its side is on turn and plays
// it an action at a time, planning again after a draw (the draw's outcome is known only then).
struct Driver {
    NetSession* Session = nullptr;
    Level Skill = Level::Easy;
    std::vector<Action> Plan;
    std::size_t Next = 0;

    bool Play(Shared& shared, const Action& action)
    {
        net::Match& match = Session->Match();
        {
            std::lock_guard hold(shared.Lock);
            shared.SentAt[match.Applied() + 1] = shared.Now();
        }
        return Session->Play(action);
    }

    void Step(Shared& shared)
    {
        net::Match& match = Session->Match();
        if (!match.Connected() || !match.LocalOnTurn())
            return;
        if (Next >= Plan.size()) {
            Plan = PlanTurn(match.CurrentGame(), Skill);
            Next = 0;
            if (Plan.empty())
                Plan = {Action::EndTurn()};
        }
        const Action action = Plan[Next++];
        if (!Play(shared, action)) {
            Plan.clear(); // the plan no longer fits the game: plan again, or end the turn
            if (!Play(shared, Action::EndTurn()))
                return;
        }
        if (match.Waiting())
            Plan.clear();
    }
};

// One side of a game in a thread of its own, with its own event loop: its session, its line and
// its computer player. The other side's planning never delays this side's reading and applying,
// as on two machines.
class SideThread : public QThread
{
  public:
    SideThread(Shared& shared, const Options& options, net::MatchConfig config, bool isGuest)
        : shared_(shared), options_(options), config_(std::move(config)), isGuest_(isGuest)
    {
    }
    // Host: the port it listens on, once it does (0 when it cannot).
    quint16 WaitPort()
    {
        std::unique_lock hold(portLock_);
        portReady_.wait(hold, [&] { return portKnown_; });
        return port_;
    }
    void SetTarget(quint16 port) { target_ = port; }
    // Through the broker: the game's code, the same for both sides.
    void SetCode(const QString& code) { code_ = code; }

    // After the thread ends: its side's match as it stood.
    long long Applied = 0;
    long long Bytes = 0;
    Game Final;
    bool HasGame = false;
    std::vector<net::LoggedAction> Log;
    std::string StartSave;

  protected:
    void run() override
    {
        NetLine* line = nullptr;
        TcpGuestLine* guestLine = nullptr;
        MqttLine* brokerLine = nullptr;
        if (!options_.Broker.isEmpty()) {
            QString problem;
            brokerLine = MakeBrokerLine(isGuest_ ? net::Role::Guest : net::Role::Host, options_.Broker, code_,
                                        nullptr, &problem);
            if (!brokerLine) {
                std::lock_guard hold(shared_.Lock);
                shared_.Out.Lost = true;
                shared_.Out.Why = problem.toStdString();
                return;
            }
            QObject::connect(brokerLine, &NetLine::Failed, [&](const QString& reason) {
                std::lock_guard hold(shared_.Lock);
                if (!shared_.Out.Lost)
                    shared_.Out.Why = reason.toStdString();
                shared_.Out.Lost = true;
            });
            line = brokerLine;
        } else if (isGuest_) {
            guestLine = new TcpGuestLine(QStringLiteral("127.0.0.1"), target_);
            line = guestLine;
        } else {
            auto* hostLine = new TcpHostLine;
            QString error;
            const bool listening = hostLine->Listen(0, &error, QHostAddress::LocalHost);
            {
                std::lock_guard hold(portLock_);
                port_ = listening ? hostLine->Port() : 0;
                portKnown_ = true;
            }
            portReady_.notify_all();
            if (!listening) {
                std::lock_guard hold(shared_.Lock);
                shared_.Out.Lost = true;
                shared_.Out.Why = error.toStdString();
                delete hostLine;
                return;
            }
            line = hostLine;
        }
        // Connected before the session's own handler, so that it runs first: when the bytes of
        // an action came, by the wall clock and by this thread's CPU time.
        double arrivedAt = -1, arrivedCpu = 0;
        QObject::connect(line, &NetLine::Arrived, [&] {
            arrivedAt = shared_.Now();
            arrivedCpu = ThreadCpuMs();
        });
        NetSession session(config_, line);
        const int self = isGuest_ ? 1 : 0;
        Driver driver;
        driver.Session = &session;
        driver.Skill = options_.Skill;
        auto publish = [&] {
            const net::Match& m = session.Match();
            std::lock_guard hold(shared_.Lock);
            Shared::Status& status = shared_.Sides[self];
            status.HasGame = m.HasGame();
            status.Connected = m.Connected();
            status.Waiting = m.Waiting();
            status.Applied = m.Applied();
            status.Turn = m.HasGame() ? m.CurrentGame().TurnNumber : 0;
        };
        QTimer step;
        step.setSingleShot(true);
        QObject::connect(&step, &QTimer::timeout, [&] {
            publish();
            if (shared_.Stopped())
                return;
            const net::Match& m = session.Match();
            if (!m.HasGame() || 2 * m.CurrentGame().TurnNumber > options_.Turns)
                return;
            driver.Step(shared_);
            publish();
        });
        auto schedule = [&] {
            if (!step.isActive())
                step.start(0);
        };
        QObject::connect(&session, &NetSession::Event, [&](const net::MatchEvent& event) {
            using Kind = net::MatchEvent::Kind;
            {
                std::lock_guard hold(shared_.Lock);
                Result& out = shared_.Out;
                switch (event.What) {
                case Kind::Applied:
                    if (event.Seat != session.Match().LocalSeat()) {
                        const auto sent = shared_.SentAt.find(event.Seq);
                        if (sent != shared_.SentAt.end())
                            out.ActionMs.push_back(shared_.Now() - sent->second);
                        if (arrivedAt >= 0) {
                            out.ArrivalMs.push_back(shared_.Now() - arrivedAt);
                            out.ArrivalCpuMs.push_back(ThreadCpuMs() - arrivedCpu);
                        }
                    }
                    break;
                case Kind::GameOver:
                case Kind::Resigned:
                    shared_.Over = true;
                    break;
                case Kind::Desynced:
                    if (!out.Desync)
                        out.Why = "desync at action " + std::to_string(event.Seq);
                    out.Desync = true;
                    break;
                case Kind::Stopped:
                case Kind::Refused:
                    if (!out.Lost)
                        out.Why = event.Text;
                    out.Lost = true;
                    break;
                case Kind::LinkLost:
                    if (event.Text.find("brought") != std::string::npos)
                        ++out.Caught;
                    break;
                case Kind::Resumed:
                    if (isGuest_ && shared_.DownAt >= 0) {
                        out.ResumeS = std::max(out.ResumeS, (shared_.Now() - shared_.DownAt) / 1000);
                        ++out.Resumes;
                        shared_.DownAt = -1;
                    }
                    break;
                default:
                    break;
                }
            }
            publish();
            schedule();
        });
        QObject::connect(&session, &NetSession::LinkChanged, [&](bool up) {
            if (isGuest_ && !up) {
                std::lock_guard hold(shared_.Lock);
                if (shared_.DownAt < 0)
                    shared_.DownAt = shared_.Now();
            }
            publish();
            schedule();
        });
        QTimer nudge; // a turn also goes on when a delayed piece arrives without an event
        QObject::connect(&nudge, &QTimer::timeout, schedule);
        nudge.start(20);
        if (guestLine)
            guestLine->Start();
        if (brokerLine)
            brokerLine->Start();
        exec();

        const net::Match& m = session.Match();
        Applied = m.Applied();
        Bytes = m.BytesSent() + m.BytesReceived();
        HasGame = m.HasGame();
        if (HasGame)
            Final = m.CurrentGame();
        Log = m.Log();
        StartSave = m.StartSave();
    }

  private:
    Shared& shared_;
    const Options& options_;
    net::MatchConfig config_;
    bool isGuest_;
    quint16 target_ = 0;
    QString code_;
    std::mutex portLock_;
    std::condition_variable portReady_;
    bool portKnown_ = false;
    quint16 port_ = 0;
};

double Percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()));
    return values[at];
}

Result PlayGame(const Options& options, const Fixture& fixture, bool throughProxy)
{
    net::MatchConfig host;
    host.Side = net::Role::Host;
    host.Name = "host";
    host.Program = "arena";
    host.Folder = options.GameDir;
    host.Map = fixture.Map;
    host.HostSeat = fixture.HostSeat;
    host.Secret = SecretOf(fixture.Seed, "host");
    net::MatchConfig guest = host;
    guest.Side = net::Role::Guest;
    guest.Name = "guest";
    guest.Secret = SecretOf(fixture.Seed, "guest");

    Shared shared;
    SideThread hostSide(shared, options, host, false);
    SideThread guestSide(shared, options, guest, true);
    std::unique_ptr<FaultProxy> proxy;
    if (!options.Broker.isEmpty()) {
        // Each game under a code of its own: a game never hears an earlier one's messages.
        const QString code = NewGameCode();
        hostSide.SetCode(code);
        guestSide.SetCode(code);
        hostSide.start();
    } else {
        hostSide.start();
        const quint16 hostPort = hostSide.WaitPort();
        if (hostPort == 0) {
            hostSide.wait();
            return shared.Out;
        }
        // The proxy runs in this thread, between the two sides' threads.
        proxy = std::make_unique<FaultProxy>(hostPort, fixture.Trouble);
        guestSide.SetTarget(throughProxy ? proxy->Listen() : hostPort);
    }
    guestSide.start();

    QEventLoop loop;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        std::lock_guard hold(shared.Lock);
        if (shared.Out.Desync || shared.Out.Lost) {
            loop.quit();
            return;
        }
        const Shared::Status& h = shared.Sides[0];
        const Shared::Status& g = shared.Sides[1];
        if (!h.HasGame || !g.HasGame)
            return;
        const bool ended = shared.Over || 2 * h.Turn > options.Turns;
        if (ended && h.Applied == g.Applied && !h.Waiting && !g.Waiting && h.Connected && g.Connected)
            loop.quit();
    });
    watch.start(10);
    QTimer::singleShot(240000, &loop, [&] {
        std::lock_guard hold(shared.Lock);
        shared.Out.Lost = true;
        shared.Out.Why = "the game did not end in 240 s";
        loop.quit();
    });
    loop.exec();
    for (SideThread* side : {&hostSide, &guestSide}) {
        side->quit();
        side->wait();
    }

    Result result = shared.Out;
    result.Actions = hostSide.Applied;
    result.Bytes = std::max(hostSide.Bytes, guestSide.Bytes);
    result.Corrupted = proxy ? proxy->Corrupted() : 0;
    result.Drops = proxy ? proxy->Dropped() : 0;
    if (!result.Desync && !result.Lost) {
        if (hostSide.Applied != guestSide.Applied) {
            result.Lost = true;
            result.Why = "the sides applied " + std::to_string(hostSide.Applied) + " and " +
                         std::to_string(guestSide.Applied);
        } else if (net::GameHash(hostSide.Final) != net::GameHash(guestSide.Final)) {
            result.Desync = true;
            result.Why = "the games differ at the end";
        } else {
            Game replay = ReadSave(hostSide.StartSave).Play;
            long long failed = 0;
            if (!net::Replay(replay, guestSide.Log, &failed) ||
                net::GameHash(replay) != net::GameHash(hostSide.Final)) {
                result.Desync = true;
                result.Why = "the game replayed in one process differs at action " + std::to_string(failed);
            }
        }
    }
    return result;
}

std::vector<std::string> MapsOf(const std::string& gameDir)
{
    std::vector<std::string> maps;
    for (const auto& entry : std::filesystem::directory_iterator(GamePath(gameDir + "map")))
        if (entry.is_regular_file() && entry.path().extension() == ".map")
            maps.push_back(entry.path().stem().string());
    std::sort(maps.begin(), maps.end());
    return maps;
}

// The fault of a game through the proxy: drops, delays and splits by turns, a changed byte in
// every fifth game, a stall past the silence limit in one game of thirty.
Fault FaultOf(int index, std::uint32_t seed)
{
    std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(index));
    Fault fault;
    fault.Seed = seed;
    fault.AtByte = std::uniform_int_distribution<long long>(200, 40000)(random);
    if (index % 30 == 29) {
        fault.What = Fault::Kind::Stall;
        fault.StallMs = static_cast<int>(net::SilenceLimit) + 2000;
        return fault;
    }
    switch (index % 5) {
    case 0:
    case 3:
        fault.What = Fault::Kind::Drop;
        break;
    case 1:
        fault.What = Fault::Kind::Delay;
        fault.MaxDelayMs = 30;
        break;
    case 2:
        fault.What = Fault::Kind::Split;
        break;
    default:
        fault.What = Fault::Kind::Corrupt;
        break;
    }
    return fault;
}

struct Totals {
    int Games = 0;
    int Desyncs = 0;
    int Lost = 0;
    std::vector<double> ActionMs;
    std::vector<double> ArrivalMs;
    std::vector<double> ArrivalCpuMs;
    double ResumeS = 0;
    long long BytesMax = 0;
    int Corrupted = 0;
    int Caught = 0;
    int Drops = 0;
    int Resumes = 0;
};

void Add(Totals& totals, const Result& result)
{
    ++totals.Games;
    totals.Desyncs += result.Desync;
    totals.Lost += result.Lost;
    totals.ActionMs.insert(totals.ActionMs.end(), result.ActionMs.begin(), result.ActionMs.end());
    totals.ArrivalMs.insert(totals.ArrivalMs.end(), result.ArrivalMs.begin(), result.ArrivalMs.end());
    totals.ArrivalCpuMs.insert(totals.ArrivalCpuMs.end(), result.ArrivalCpuMs.begin(), result.ArrivalCpuMs.end());
    totals.ResumeS = std::max(totals.ResumeS, result.ResumeS);
    totals.BytesMax = std::max(totals.BytesMax, result.Bytes);
    totals.Corrupted += result.Corrupted;
    totals.Caught += std::min(result.Caught, result.Corrupted);
    totals.Drops += result.Drops;
    totals.Resumes += result.Resumes;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--game")
            options.GameDir = value();
        else if (arg == "--seeds")
            options.Seeds = std::max(1, std::atoi(value().c_str()));
        else if (arg == "--turns")
            options.Turns = std::max(2, std::atoi(value().c_str()));
        else if (arg == "--level") {
            const std::string level = value();
            options.Skill = level == "hard" ? Level::Hard : level == "normal" ? Level::Normal : Level::Easy;
        } else if (arg == "--only")
            options.Only = std::atoi(value().c_str());
        else if (arg == "--only-direct")
            options.Proxy = false;
        else if (arg == "--broker") {
            options.Broker = QString::fromStdString(value());
            QString problem;
            if (!ParseBroker(options.Broker, &problem)) {
                std::fprintf(stderr, "--broker: %s\n", problem.toUtf8().constData());
                return 2;
            }
        } else {
            std::fprintf(stderr,
                         "usage: net_arena [--game DIR] [--seeds N] [--turns N] [--level easy|normal|hard] "
                         "[--only-direct] [--broker HOST[:PORT]]\n");
            return 2;
        }
    }
    if (!options.GameDir.empty() && options.GameDir.back() != '/')
        options.GameDir += '/';
    const bool viaBroker = !options.Broker.isEmpty();
    if (viaBroker)
        options.Proxy = false; // the proxy stands between two TCP ends
    std::vector<Fixture> fixtures;
    for (const std::string& map : MapsOf(options.GameDir))
        for (std::uint32_t seed = 1; seed <= static_cast<std::uint32_t>(options.Seeds); ++seed)
            for (int seat = 0; seat < 2; ++seat)
                fixtures.push_back({map, seed, seat, {}});
    for (std::size_t i = 0; i < fixtures.size(); ++i)
        fixtures[i].Trouble = FaultOf(static_cast<int>(i), fixtures[i].Seed);

    Totals direct, proxied;
    for (int pass = 0; pass < (options.Proxy ? 2 : 1); ++pass) {
        Totals& totals = pass == 0 ? direct : proxied;
        for (std::size_t i = 0; i < fixtures.size(); ++i) {
            const Fixture& fixture = fixtures[i];
            if (options.Only >= 0 && static_cast<int>(i) != options.Only)
                continue;
            const Result result = PlayGame(options, fixture, pass == 1);
            Add(totals, result);
            if (result.Desync || result.Lost)
                std::printf("%s map %s seed %u host seat %d: %s\n",
                            pass == 0 ? (viaBroker ? "broker" : "network") : "proxy", fixture.Map.c_str(),
                            fixture.Seed, fixture.HostSeat, result.Why.c_str());
        }
    }
    // Where an action's time goes, before the two lines a script reads.
    std::printf("%s actions: %zu; action ms p50 %.2f p90 %.2f p99 %.2f max %.1f; from arrival to applied ms "
                "p50 %.2f p99 %.2f, of it the receiving thread's CPU ms p50 %.2f p99 %.2f\n",
                viaBroker ? "broker" : "network", direct.ActionMs.size(), Percentile(direct.ActionMs, 0.5),
                Percentile(direct.ActionMs, 0.9), Percentile(direct.ActionMs, 0.99),
                Percentile(direct.ActionMs, 1), Percentile(direct.ArrivalMs, 0.5),
                Percentile(direct.ArrivalMs, 0.99), Percentile(direct.ArrivalCpuMs, 0.5),
                Percentile(direct.ArrivalCpuMs, 0.99));
    // The line is dropped only by the proxy: the resume figure is of its drops, those of a run
    // without it none.
    const int resumes = direct.Resumes + proxied.Resumes;
    char resumeS[32] = "none";
    if (resumes)
        std::snprintf(resumeS, sizeof resumeS, "%.1f", std::max(direct.ResumeS, proxied.ResumeS));
    std::printf("%s: %d games, %d desyncs, %d lost; action ms p99 %.1f; resume s max %s; traffic KB "
                "max %lld\n",
                viaBroker ? "through the broker" : "network", direct.Games, direct.Desyncs, direct.Lost,
                Percentile(direct.ActionMs, 0.99), resumeS,
                std::max(direct.BytesMax, proxied.BytesMax) / 1024);
    if (options.Proxy)
        std::printf(
            "through the proxy: %d games, %d desyncs, %d lost; %d corrupted bytes caught of %d; %d drops, "
            "%d resumes, resume s max %.1f\n",
            proxied.Games, proxied.Desyncs, proxied.Lost, proxied.Caught, proxied.Corrupted, proxied.Drops,
            proxied.Resumes, proxied.ResumeS);
    return direct.Desyncs + direct.Lost + proxied.Desyncs + proxied.Lost == 0 ? 0 : 1;
}
