// A match fed arbitrary bytes by its peer, in every state worth reaching: a host waiting for a
// guest, a guest that has said hello, and both sides of a game in play. Whatever comes, the
// match must not break, the game must stay whole, and a match that stops must leave its game as
// it was.
#include "fuzz_input.h"
#include "net/match.h"
#include "world_checks.h"

#include <array>

namespace
{

net::MatchConfig Config(net::Role side, std::uint8_t secret)
{
    net::MatchConfig config;
    config.Side = side;
    config.Name = "fuzz";
    config.Program = "1.0.0";
    config.Folder = std::string(QM_GAME_DIR) + "/";
    config.Map = "ruins";
    net::Digest fixed{};
    fixed.fill(secret);
    config.Secret = fixed;
    config.MatchId = "m1";
    return config;
}

struct Prepared {
    std::array<net::Match, 4> Matches;
};

const Prepared& Matches()
{
    static const Prepared prepared = [] {
        net::Match waiting(Config(net::Role::Host, 1));
        waiting.LinkUp(0);
        net::Match greeting(Config(net::Role::Guest, 2));
        greeting.LinkUp(0);
        greeting.TakeOutput();
        net::Match host(Config(net::Role::Host, 1));
        net::Match guest(Config(net::Role::Guest, 2));
        host.LinkUp(0);
        guest.LinkUp(0);
        for (int round = 0; round < 10; ++round) {
            guest.OnBytes(host.TakeOutput(), 0);
            host.OnBytes(guest.TakeOutput(), 0);
        }
        host.TakeEvents();
        guest.TakeEvents();
        return Prepared{{waiting, greeting, host, guest}};
    }();
    return prepared;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    net::Match match = Matches().Matches[data[0] % 4];
    const std::size_t piece = 1 + (data[0] >> 2);
    const std::string stream = InputText(data + 1, size - 1);
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        const bool had = match.HasGame();
        const net::Digest before = had ? net::GameHash(match.CurrentGame()) : net::Digest{};
        const long long applied = match.Applied();
        match.OnBytes(std::string_view(stream).substr(at, piece), 1000);
        match.OnTick(1000 + static_cast<long long>(at));
        for (const net::MatchEvent& event : match.TakeEvents()) {
            FUZZ_REQUIRE(event.What != net::MatchEvent::Kind::Stopped || !event.Text.empty());
            if (event.What == net::MatchEvent::Kind::Stopped && had && match.Applied() == applied)
                FUZZ_REQUIRE(net::GameHash(match.CurrentGame()) == before);
        }
        match.TakeOutput();
        if (match.HasGame()) {
            CheckWorld(*match.CurrentGame().World);
            FUZZ_REQUIRE(match.Applied() >= 0);
        }
    }
    return 0;
}
