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
// Each run ends with a line a script can read:
//   network: 120 games, 0 desyncs, 0 lost; action ms p99 3.1; resume s max 1.2; traffic KB max 310
//   through the proxy: 120 games, 0 desyncs, 0 lost; 24 corrupted bytes caught of 24; 24 drops resumed
//
// With --broker the games go through an MQTT broker instead (each under a game code of its
// own), and the first line says "through the broker"; there is no proxy then.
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
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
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
    int Only = -1; // one fixture by its number
    QString Broker; // play through this broker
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

// One computer player behind one session: it plans a turn when its side is on turn and plays
// it an action at a time, planning again after a draw (the draw's outcome is known only then).
struct Driver {
    NetSession* Session = nullptr;
    Level Skill = Level::Easy;
    std::vector<Action> Plan;
    std::size_t Next = 0;

    void Step(std::map<long long, double>& sentAt, double now)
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
        sentAt[match.Applied() + 1] = now;
        if (!Session->Play(action)) {
            Plan.clear(); // the plan no longer fits the game: plan again, or end the turn
            if (!Session->Play(Action::EndTurn()))
                return;
        }
        if (match.Waiting())
            Plan.clear();
    }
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
    Result result;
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

    const bool viaBroker = !options.Broker.isEmpty();
    const QString code = NewGameCode();
    QString error;
    TcpHostLine* tcpHost = viaBroker ? nullptr : new TcpHostLine;
    if (tcpHost && !tcpHost->Listen(0, &error, QHostAddress::LocalHost)) {
        result.Lost = true;
        result.Why = error.toStdString();
        delete tcpHost;
        return result;
    }
    NetLine* hostLine = tcpHost;
    if (viaBroker)
        hostLine = MakeBrokerLine(net::Role::Host, options.Broker, code, nullptr, &error);
    NetSession hostSession(host, hostLine);
    FaultProxy proxy(tcpHost ? tcpHost->Port() : 0, fixture.Trouble);
    const quint16 port = throughProxy ? proxy.Listen() : tcpHost ? tcpHost->Port() : 0;
    TcpGuestLine* tcpGuest = viaBroker ? nullptr : new TcpGuestLine(QStringLiteral("127.0.0.1"), port);
    NetLine* guestLine = tcpGuest;
    if (viaBroker)
        guestLine = MakeBrokerLine(net::Role::Guest, options.Broker, code, nullptr, &error);
    NetSession guestSession(guest, guestLine);

    QElapsedTimer clock;
    clock.start();
    auto now = [&] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
    std::map<long long, double> sentAt;
    Driver drivers[2];
    drivers[0].Session = &hostSession;
    drivers[1].Session = &guestSession;
    drivers[0].Skill = drivers[1].Skill = options.Skill;
    QEventLoop loop;
    bool over = false;
    double downAt = -1;
    auto finished = [&] {
        const net::Match& h = hostSession.Match();
        const net::Match& g = guestSession.Match();
        if (!h.HasGame() || !g.HasGame())
            return false;
        const bool ended = over || 2 * h.CurrentGame().TurnNumber > options.Turns;
        return ended && h.Applied() == g.Applied() && !h.Waiting() && !g.Waiting() && h.Connected() &&
               g.Connected();
    };
    QTimer step;
    step.setSingleShot(true);
    QObject::connect(&step, &QTimer::timeout, [&] {
        if (finished()) {
            loop.quit();
            return;
        }
        if (over || result.Desync || result.Lost)
            return;
        if (2 * hostSession.Match().CurrentGame().TurnNumber > options.Turns)
            return;
        for (Driver& driver : drivers)
            driver.Step(sentAt, now());
    });
    auto schedule = [&] {
        if (!step.isActive())
            step.start(0);
    };
    auto watch = [&](NetSession& session, bool isGuest) {
        QObject::connect(&session, &NetSession::Event, [&, isGuest](const net::MatchEvent& event) {
            using Kind = net::MatchEvent::Kind;
            switch (event.What) {
            case Kind::Applied: {
                const net::Match& self = isGuest ? guestSession.Match() : hostSession.Match();
                if (event.Seat != self.LocalSeat()) {
                    const auto sent = sentAt.find(event.Seq);
                    if (sent != sentAt.end())
                        result.ActionMs.push_back(now() - sent->second);
                }
                break;
            }
            case Kind::GameOver:
            case Kind::Resigned:
                over = true;
                break;
            case Kind::Desynced:
                result.Desync = true;
                result.Why = "desync at action " + std::to_string(event.Seq);
                loop.quit();
                break;
            case Kind::Stopped:
            case Kind::Refused:
                result.Lost = true;
                result.Why = event.Text;
                loop.quit();
                break;
            case Kind::LinkLost:
                if (event.Text.find("brought") != std::string::npos)
                    ++result.Caught;
                break;
            case Kind::Resumed:
                if (isGuest && downAt >= 0) {
                    result.ResumeS = std::max(result.ResumeS, (now() - downAt) / 1000);
                    ++result.Resumes;
                    downAt = -1;
                }
                break;
            default:
                break;
            }
            schedule();
        });
        QObject::connect(&session, &NetSession::LinkChanged, [&, isGuest](bool up) {
            if (isGuest && !up && downAt < 0)
                downAt = now();
            schedule();
        });
    };
    watch(hostSession, false);
    watch(guestSession, true);
    QTimer nudge; // a turn also goes on when a delayed piece arrives without an event
    QObject::connect(&nudge, &QTimer::timeout, schedule);
    nudge.start(20);
    QTimer::singleShot(240000, &loop, [&] {
        result.Lost = true;
        result.Why = "the game did not end in 240 s";
        loop.quit();
    });
    if (viaBroker) {
        for (NetLine* line : {hostLine, guestLine})
            QObject::connect(line, &NetLine::Failed, &loop, [&](const QString& reason) {
                result.Lost = true;
                result.Why = reason.toStdString();
                loop.quit();
            });
        static_cast<MqttLine*>(hostLine)->Start();
        static_cast<MqttLine*>(guestLine)->Start();
    } else {
        tcpGuest->Start();
    }
    loop.exec();

    const net::Match& h = hostSession.Match();
    const net::Match& g = guestSession.Match();
    result.Actions = h.Applied();
    result.Bytes = std::max(h.BytesSent() + h.BytesReceived(), g.BytesSent() + g.BytesReceived());
    result.Corrupted = proxy.Corrupted();
    result.Drops = proxy.Dropped();
    if (!result.Desync && !result.Lost) {
        if (h.Applied() != g.Applied()) {
            result.Lost = true;
            result.Why =
                "the sides applied " + std::to_string(h.Applied()) + " and " + std::to_string(g.Applied());
        } else if (net::GameHash(h.CurrentGame()) != net::GameHash(g.CurrentGame())) {
            result.Desync = true;
            result.Why = "the games differ at the end";
        } else {
            Game replay = ReadSave(h.StartSave()).Play;
            long long failed = 0;
            if (!net::Replay(replay, g.Log(), &failed) ||
                net::GameHash(replay) != net::GameHash(h.CurrentGame())) {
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
            options.Proxy = false;
        } else {
            std::fprintf(stderr,
                         "usage: net_arena [--game DIR] [--seeds N] [--turns N] [--level easy|normal|hard] "
                         "[--only-direct] [--broker HOST[:PORT]]\n");
            return 2;
        }
    }
    if (!options.GameDir.empty() && options.GameDir.back() != '/')
        options.GameDir += '/';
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
                std::printf("%s map %s seed %u host seat %d: %s\n", pass == 0 ? "network" : "proxy",
                            fixture.Map.c_str(), fixture.Seed, fixture.HostSeat, result.Why.c_str());
        }
    }
    std::printf("%s: %d games, %d desyncs, %d lost; action ms p99 %.1f; resume s max %.1f; traffic KB "
                "max %lld\n",
                options.Broker.isEmpty() ? "network" : "through the broker", direct.Games, direct.Desyncs,
                direct.Lost, Percentile(direct.ActionMs, 0.99), direct.ResumeS, direct.BytesMax / 1024);
    if (options.Proxy)
        std::printf(
            "through the proxy: %d games, %d desyncs, %d lost; %d corrupted bytes caught of %d; %d drops, "
            "%d resumes, resume s max %.1f\n",
            proxied.Games, proxied.Desyncs, proxied.Lost, proxied.Caught, proxied.Corrupted, proxied.Drops,
            proxied.Resumes, proxied.ResumeS);
    return direct.Desyncs + direct.Lost + proxied.Desyncs + proxied.Lost == 0 ? 0 : 1;
}
