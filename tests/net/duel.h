// Two matches wired in one process over a line the test controls, on a clock of its own.
#pragma once

#include "ai/baseline_players.h"
#include "net/match.h"

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

inline const std::string GameDir = std::string(QM_GAME_DIR) + "/";

inline net::MatchConfig Config(net::Role side, std::uint8_t secret)
{
    net::MatchConfig config;
    config.Side = side;
    config.Name = side == net::Role::Host ? "Ann" : "Bo";
    config.Program = "1.0.0";
    config.Folder = GameDir;
    config.Map = "ruins";
    net::Digest fixed{};
    fixed.fill(secret);
    config.Secret = fixed;
    config.MatchId = "m1";
    return config;
}

struct Duel {
    net::Match Host;
    net::Match Guest;
    long long Now = 1000;
    std::vector<net::MatchEvent> HostEvents, GuestEvents;
    // Bytes on the way, each way; Cut drops them (a broken line).
    std::string ToGuest, ToHost;
    // Called with the bytes to the guest before they arrive: a test may change them.
    std::function<void(std::string&)> Tamper;

    explicit Duel(net::MatchConfig host = Config(net::Role::Host, 1),
                  net::MatchConfig guest = Config(net::Role::Guest, 2))
        : Host(std::move(host)), Guest(std::move(guest))
    {
    }

    void Connect()
    {
        Host.LinkUp(Now);
        Guest.LinkUp(Now);
        Pump();
    }
    void Collect()
    {
        for (auto& e : Host.TakeEvents())
            HostEvents.push_back(e);
        for (auto& e : Guest.TakeEvents())
            GuestEvents.push_back(e);
        ToGuest += Host.TakeOutput();
        ToHost += Guest.TakeOutput();
    }
    // Delivers everything until both sides are quiet.
    void Pump()
    {
        for (int round = 0; round < 1000; ++round) {
            Collect();
            if (ToGuest.empty() && ToHost.empty())
                return;
            std::string a = std::exchange(ToGuest, std::string());
            std::string b = std::exchange(ToHost, std::string());
            if (Tamper)
                Tamper(a);
            if (!a.empty())
                Guest.OnBytes(a, Now);
            if (!b.empty())
                Host.OnBytes(b, Now);
        }
    }
    // The line drops with whatever was on the way lost, and comes back.
    void Drop()
    {
        Collect();
        ToGuest.clear();
        ToHost.clear();
        Host.LinkDown(Now);
        Guest.LinkDown(Now);
        Now += 1000;
        Connect();
    }
    net::Match& OnTurn() { return Host.CurrentGame().CurrentPlayer() == Host.LocalSeat() ? Host : Guest; }
    // The player on turn plays a random turn of the seed, action by action, each delivered.
    void PlayTurn(std::uint32_t seed)
    {
        net::Match& mover = OnTurn();
        const int side = mover.LocalSeat();
        std::mt19937 pick(seed);
        for (int step = 0; step < 30 && mover.LocalOnTurn(); ++step) {
            const std::vector<Action> choices = RandomChoices(mover.CurrentGame());
            if (choices.empty())
                break;
            const Action action = choices[pick() % choices.size()];
            if (action.What == Action::Kind::EndTurn)
                continue;
            mover.Play(action);
            Pump();
        }
        if (mover.LocalOnTurn() && mover.CurrentGame().CurrentPlayer() == side)
            mover.Play(Action::EndTurn());
        Pump();
    }
    bool Same() const { return net::GameHash(Host.CurrentGame()) == net::GameHash(Guest.CurrentGame()); }
    static int Count(const std::vector<net::MatchEvent>& events, net::MatchEvent::Kind kind)
    {
        int n = 0;
        for (const auto& e : events)
            n += e.What == kind;
        return n;
    }
    static std::string Text(const std::vector<net::MatchEvent>& events, net::MatchEvent::Kind kind)
    {
        for (const auto& e : events)
            if (e.What == kind)
                return e.Text;
        return {};
    }
};
