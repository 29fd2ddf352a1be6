/*
 * Runs one networked match between a host and a guest: it turns bytes from the line into messages,
 * and messages and local actions into changes of a game that each side keeps and checks. Callers
 * drive it with LinkUp, LinkDown, OnTick and OnBytes, call Play, Chat and the other commands, then
 * drain TakeOutput for the line and TakeEvents for the window. Each side applies every action to
 * its own game and logs it with the GameHash after it. The hashes are exchanged in Act, Ack and
 * greetings, and a mismatch moves the match to Desynced. Randomness comes from two committed
 * chains of links: a drawing action waits until both sides have revealed their next link, and the
 * two links seed the draw.
 */
#include "net/match.h"

#include "data/data_error.h"
#include "game/start.h"
#include "save/save_file.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

namespace net
{

namespace
{

using Type = Message::Type;

// The first 32 characters of the hex text of a fresh secure random value; the host uses it when
// its config names no match id.
std::string RandomId()
{
    return Hex(SecureRandom()).substr(0, 32);
}

// Applies action to a copy: whether it draws from the game's random source.
bool Draws(const Game& game, const Action& action)
{
    // The copy is needed because Apply changes the game it is given. If the random source differs
    // afterwards, the action consumed randomness and must wait for a link exchange. Each call
    // costs a full game copy and one Apply.
    Game trial = game;
    Apply(trial, action);
    return !(trial.Random == game.Random);
}

} // namespace

// Steps through a log against game. Each entry's seat must be on turn and its action accepted, and
// the hash after it must equal the logged one. On the first failure the entry's Seq goes to
// failedSeq (when given) and false returns, with game left part-way; an empty log returns true and
// leaves game as it was.
bool Replay(Game& game, const std::vector<LoggedAction>& log, long long* failedSeq)
{
    for (const LoggedAction& entry : log) {
        if (game.CurrentPlayer() != entry.Seat || !Accepts(game, entry.Act)) {
            if (failedSeq)
                *failedSeq = entry.Seq;
            return false;
        }
        // Seeding comes before Apply, as in OnAction and OnAck, so a replayed draw sees the same
        // random state as live play did.
        if (entry.Drew)
            SeedDraw(game.Random, entry.HostLink, entry.GuestLink, entry.Draw);
        Apply(game, entry.Act);
        if (GameHash(game) != entry.After) {
            if (failedSeq)
                *failedSeq = entry.Seq;
            return false;
        }
    }
    return true;
}

// With a Secret the own chain comes from it; otherwise OwnChain makes a new one.
Match::Match(MatchConfig config)
    : config_(std::move(config)), chain_(config_.Secret ? OwnChain(*config_.Secret) : OwnChain())
{
    // A save error, such as a map the folder lacks, becomes empty text, which OnHello and
    // OnWelcome read as "no such map".
    if (!config_.Fingerprint)
        config_.Fingerprint = [folder = config_.Folder](const std::string& map) {
            try {
                return GameFingerprint(folder, map);
            } catch (const SaveError&) {
                return std::string();
            }
        };
    // The dealt seed builds the game, and the options carried by Start are set on it afterwards.
    if (!config_.MakeGame)
        config_.MakeGame = [folder = config_.Folder](const std::string& map, const PlayOptions& options,
                                                     std::uint32_t seed) {
            Game game = GameOfFolder(folder, map, seed);
            game.Options = options;
            return game;
        };
    // Only the host chooses id, seat, map and options; a guest learns them from Welcome. A
    // HostSeat of 1 seats the host at 1, and any other value at 0.
    if (config_.Side == Role::Host) {
        matchId_ = config_.MatchId.empty() ? RandomId() : config_.MatchId;
        localSeat_ = config_.HostSeat == 1 ? 1 : 0;
        map_ = config_.Map;
        options_ = config_.Options;
    } else {
        // A guest may receive a whole saved game before it has any game, so its reader starts at
        // the larger limit.
        reader_.AllowSnapshot(true);
    }
    // Names longer than LongestName are cut to that length.
    if (config_.Name.size() > LongestName)
        config_.Name.resize(LongestName);
}

// Once a guest joins, OnHello sends this game as a snapshot instead of dealing a new one, and
// SendSnapshot clears it once it is sent.
void Match::ContinueFrom(const Game& game)
{
    continueFrom_ = game;
}

// False while an own drawing action waits for the peer's link in pending_, so a second action
// cannot be played before the first is applied.
bool Match::LocalOnTurn() const
{
    return hasGame_ && state_ == State::Playing && game_.CurrentPlayer() == localSeat_ && !GameOver(game_) &&
           !pending_;
}

// Frames are only appended to output_. lastSent_ lets OnTick ping after PingEvery passes with
// nothing sent.
void Match::Send(const Message& message)
{
    if (!connected_ || !greeted_) {
        // Without a line, or on a new connection before its greeting, nothing of play is
        // sent: the actions and their answers are sent again from the log once the greeting
        // says how far the other side got; what else was said waits for it.
        switch (message.What) {
        case Type::Act:
        case Type::Ack:
            return;
        case Type::Chat:
        case Type::Resign:
        case Type::Offer:
        case Type::Accept:
        case Type::Recover:
        case Type::Desync:
            // SendHeld sends these, in their order, once a greeting completes.
            held_.push_back(message);
            return;
        default:
            // Greetings, refusals, Bye, Ping and Pong still go out on a connected but ungreeted
            // line.
            if (!connected_)
                return;
            break;
        }
    }
    const std::string frame = EncodeFrame(Encode(message));
    bytesSent_ += static_cast<long long>(frame.size());
    output_ += frame;
    lastSent_ = now_;
}

std::string Match::TakeOutput()
{
    // output_ is left empty, so each byte is handed out once.
    return std::exchange(output_, std::string());
}

std::vector<MatchEvent> Match::TakeEvents()
{
    return std::exchange(events_, {});
}

// Only the first call counts, so the reason reported is the first one. With tell, a Bye carrying
// at most 400 bytes of the reason is sent before the state changes.
void Match::Stop(const std::string& reason, bool tell)
{
    if (state_ == State::Stopped)
        return;
    if (tell) {
        Message bye;
        bye.What = Type::Bye;
        bye.Text = reason.substr(0, 400);
        Send(bye);
    }
    state_ = State::Stopped;
    pending_.reset();
    Emit({MatchEvent::Kind::Stopped, applied_, 0, {}, {}, reason});
}

// Builds Hello on the guest and Welcome on the host. Applied and the hash at that point let the
// other side's CatchUp see how far this side got; when applied_ equals base_ the hash is
// baseHash_. Only the host adds the map, its fingerprint and the seat the peer will play.
Message Match::Greeting(Message::Type type) const
{
    Message m;
    m.What = type;
    m.Program = config_.Program;
    m.Name = config_.Name;
    m.Commit = chain_.Commitment();
    m.MatchId = matchId_;
    m.Applied = applied_;
    if (config_.Side == Role::Host) {
        m.Map = map_;
        m.Fingerprint = config_.Fingerprint(map_);
        m.Seat = PeerSeat();
    }
    if (hasGame_) {
        m.HasHash = true;
        m.Hash = HashAt(applied_);
    }
    return m;
}

void Match::SendHeld()
{
    // held_ is emptied before the loop, so a message that Send holds again lands in the new list
    // instead of the one being walked.
    for (const Message& message : std::exchange(held_, {}))
        Send(message);
}

// Each connection starts ungreeted with a fresh reader, so bytes of the old connection cannot mix
// into it. Only the guest speaks first, with Hello, and a guest whose match has stopped stays
// silent.
void Match::LinkUp(long long now)
{
    now_ = now;
    connected_ = true;
    greeted_ = false;
    reader_.Reset();
    lastReceived_ = lastSent_ = now;
    awaySince_ = -1;
    longWaitTold_ = lostTold_ = false;
    if (config_.Side == Role::Guest && state_ != State::Stopped) {
        reader_.AllowSnapshot(true);
        if (state_ == State::Waiting)
            state_ = State::Greeting;
        Send(Greeting(Type::Hello));
    }
}

// awaySince_ starts the absence that OnTick reports as LongWait. A host that is Starting with no
// game and no peer name goes back to Waiting.
void Match::LinkDown(long long now)
{
    now_ = now;
    if (!connected_)
        return;
    connected_ = false;
    greeted_ = false;
    reader_.Reset();
    awaySince_ = now;
    if (config_.Side == Role::Host && state_ == State::Starting && !hasGame_ && peerName_.empty())
        state_ = State::Waiting;
}

// While disconnected it only reports LongWait, once for each absence, since LinkUp clears the
// flag. While connected it pings after PingEvery with nothing sent, and reports LinkLost once
// after SilenceLimit with nothing received.
void Match::OnTick(long long now)
{
    now_ = now;
    if (state_ == State::Stopped)
        return;
    if (!connected_) {
        if (awaySince_ >= 0 && hasGame_ && !longWaitTold_ && now - awaySince_ >= LongAway) {
            longWaitTold_ = true;
            Emit({MatchEvent::Kind::LongWait, applied_, 0, {}, {}, {}});
        }
        return;
    }
    if (now - lastSent_ >= PingEvery) {
        Message ping;
        ping.What = Type::Ping;
        Send(ping);
    }
    if (!lostTold_ && now - lastReceived_ >= SilenceLimit) {
        lostTold_ = true;
        Emit(
            {MatchEvent::Kind::LinkLost, applied_, 0, {}, {}, "nothing came from the other player for 15 s"});
    }
}

void Match::OnBytes(std::string_view bytes, long long now)
{
    now_ = now;
    // Once LinkLost has been reported, whether for silence or a broken reader, bytes are ignored
    // until LinkUp starts a new connection and clears lostTold_.
    if (!connected_ || state_ == State::Stopped || lostTold_)
        return;
    bytesReceived_ += static_cast<long long>(bytes.size());
    lastReceived_ = now;
    // The status Feed returns is not used here; Broken is checked after the loop, once the
    // completed frames have been handled.
    reader_.Feed(bytes);
    std::string body;
    // The loop ends as soon as a handler stops the match or the line drops, and any frames still
    // waiting are left unread.
    while (state_ != State::Stopped && connected_ && reader_.Next(body)) {
        std::string why;
        const std::optional<Message> message = Decode(body, why);
        if (!message) {
            Stop("The other player's game sent a message that is not of this game (" + why + ").", true);
            return;
        }
        Handle(*message, now);
        // The guest's limit is set again after each message. It stays large only while a snapshot
        // may rightly come: no game yet, not greeted, after asking the host, or while starting.
        // Otherwise a snapshot-sized length breaks the line as soon as its header arrives.
        if (config_.Side == Role::Guest)
            reader_.AllowSnapshot(!hasGame_ || !greeted_ || askedHost_ || state_ == State::Starting);
    }
    if (reader_.Broken() && !lostTold_) {
        // The bytes of this connection can no longer be trusted: a new one resumes the match.
        lostTold_ = true;
        Emit({MatchEvent::Kind::LinkLost, applied_, 0, {}, {}, "the line brought " + reader_.Error()});
    }
}

// Works in two stages. Greeting and line messages are handled at any time. Every other message
// needs a completed greeting and is checked against the side and state allowed to send it;
// anything else stops the match.
void Match::Handle(const Message& m, long long now)
{
    // The type is named by encoding the message again and reading its "type" field.
    auto unexpected = [&] {
        Stop("The other player's game sent a message out of turn (" +
                 nlohmann::json::parse(Encode(m)).value("type", std::string()) + ").",
             true);
    };
    switch (m.What) {
    case Type::Hello:
        if (config_.Side != Role::Host)
            return unexpected();
        return OnHello(m);
    case Type::Welcome:
        if (config_.Side != Role::Guest || greeted_)
            return unexpected();
        return OnWelcome(m);
    case Type::Refuse:
        Emit({MatchEvent::Kind::Refused, applied_, 0, {}, {}, m.Text});
        // A host refused before any game goes back to Waiting for another guest; in every other
        // case the match ends. No Bye goes back, because Stop is not called.
        if (config_.Side == Role::Host && !hasGame_) {
            state_ = State::Waiting;
            peerName_.clear();
            greeted_ = false;
        } else {
            state_ = State::Stopped;
        }
        return;
    case Type::Bye:
        // No Bye is sent back, so none can bounce between the sides.
        if (state_ != State::Stopped) {
            state_ = State::Stopped;
            pending_.reset();
            Emit({MatchEvent::Kind::Stopped,
                  applied_,
                  0,
                  {},
                  {},
                  "The other player's game closed the match: " + m.Text});
        }
        return;
    case Type::Ping: {
        Message pong;
        pong.What = Type::Pong;
        Send(pong);
        return;
    }
    // A Pong only matters as bytes received, which already updated lastReceived_.
    case Type::Pong:
        return;
    default:
        break;
    }
    if (!greeted_)
        return unexpected();
    switch (m.What) {
    case Type::Start:
        if (config_.Side != Role::Guest)
            return unexpected();
        return OnStart(m);
    case Type::Ready:
        if (config_.Side != Role::Host)
            return unexpected();
        return OnReady(m);
    case Type::Snapshot:
        if (config_.Side != Role::Guest)
            return unexpected();
        return OnSnapshot(m);
    case Type::Act:
        return OnAction(m);
    case Type::Ack:
        return OnAck(m);
    case Type::Chat:
        return OnChat(m, now);
    case Type::Resign:
        if (state_ != State::Playing)
            return unexpected();
        state_ = State::Ended;
        pending_.reset();
        Emit({MatchEvent::Kind::Resigned, applied_, PeerSeat(), {}, {}, {}});
        return;
    case Type::Offer:
        if (state_ != State::Ended)
            return unexpected();
        // When both sides have offered and this one is the host, the offers have crossed and it
        // deals at once. Otherwise the offer is reported for the user to accept.
        peerOffered_ = true;
        if (offered_ && config_.Side == Role::Host)
            return SendStart();
        Emit({MatchEvent::Kind::Offered, applied_, PeerSeat(), {}, {}, {}});
        return;
    case Type::Accept:
        if (state_ != State::Ended || !offered_)
            return unexpected();
        // A guest only waits for the host's Start.
        if (config_.Side == Role::Host)
            SendStart();
        return;
    case Type::Recover:
        if (config_.Side != Role::Host || state_ != State::Desynced)
            return unexpected();
        // draws_ is raised to the highest of its own count, the guest's count and the peer links
        // revealed, so the next deal or draw uses a link neither side has shown.
        if (m.Draws > ChainLength)
            return Stop("The other player's game has used up its chance.", true);
        draws_ = std::max({draws_, static_cast<int>(m.Draws), peerChain_.Revealed()});
        return SendSnapshot();
    case Type::Desync:
        if (!hasGame_)
            return unexpected();
        // The state is marked without sending a Desync back, so the two sides do not answer each
        // other endlessly.
        if (state_ != State::Desynced) {
            state_ = State::Desynced;
            pending_.reset();
            Emit({MatchEvent::Kind::Desynced,
                  m.Seq,
                  0,
                  {},
                  {},
                  "the other player's game differs from this one"});
        }
        return;
    default:
        return unexpected();
    }
}

// A Hello with a match id asks to resume and is accepted only when id and commitment are those of
// the current match. Without an id it joins a new match, which only a Waiting host takes. For
// example, an id-less Hello during play is refused as busy, and a Hello with an id while Waiting
// is refused as unknown.
void Match::OnHello(const Message& m)
{
    if (greeted_)
        return Stop("The other player's game greeted twice.", true);
    auto refuse = [&](const std::string& reason, const std::string& text) {
        Message no;
        no.What = Type::Refuse;
        no.Reason = reason;
        no.Text = text;
        Send(no);
        Emit({MatchEvent::Kind::Refused, applied_, 0, {}, {}, text});
    };
    const bool resuming = !m.MatchId.empty();
    if (state_ != State::Waiting && (!resuming || m.MatchId != matchId_ || m.Commit != peerCommit_))
        return refuse("busy", "This game already has its other player.");
    if (state_ == State::Waiting && resuming)
        return refuse("unknown", "This game has no match of that id: join it as a new match.");
    if (const auto differs = VersionDifference(m))
        return refuse(differs->first, differs->second);
    // greeted_ is set before Welcome and CatchUp, because Send drops Act and Ack on an ungreeted
    // line.
    greeted_ = true;
    if (resuming) {
        Send(Greeting(Type::Welcome));
        Emit({MatchEvent::Kind::Resumed, applied_, PeerSeat(), {}, {}, peerName_});
        CatchUp(m.Applied, m.HasHash ? std::optional<Digest>(m.Hash) : std::nullopt);
        return SendHeld();
    }
    if (config_.Fingerprint(map_).empty()) {
        // The host's own folder lacks the map, so the line goes back to ungreeted before the
        // refusal.
        greeted_ = false;
        return refuse("map", "The host's game folder has no map \"" + map_ + "\".");
    }
    peerName_ = m.Name;
    peerCommit_ = m.Commit;
    // Every link the peer reveals later must match this commitment, as RevealPeer checks.
    peerChain_ = PeerChain(m.Commit);
    state_ = State::Starting;
    Send(Greeting(Type::Welcome));
    Emit({MatchEvent::Kind::Joined, 0, PeerSeat(), {}, {}, peerName_});
    // A continued game is sent whole; otherwise a new game is dealt.
    if (continueFrom_)
        SendSnapshot();
    else
        SendStart();
}

// Returns a reason code and a text for Refuse. The protocol is compared before the program.
std::optional<std::pair<std::string, std::string>> Match::VersionDifference(const Message& m) const
{
    if (m.Protocol != ProtocolVersion)
        return std::pair<std::string, std::string>(
            "protocol", "The games speak different versions of network play (" + std::to_string(ProtocolVersion) +
                            " here, " + std::to_string(m.Protocol) +
                            " there): both players need the same version of the game.");
    if (m.Program != config_.Program)
        return std::pair<std::string, std::string>(
            "version", "The games are different versions (" + config_.Program + " here, " + m.Program +
                           " there): both players need the same version.");
    return std::nullopt;
}

// Guest side. A guest that already has a match id is resuming, and the host must still play that
// match with the same commitment. A new join checks version, id, and that its own fingerprint for
// the host's map exists and equals the host's. Any failure sends Refuse and stops without a Bye;
// only after every check passes does it take the host's id, seat, map and name.
void Match::OnWelcome(const Message& m)
{
    if (!matchId_.empty()) { // resuming
        if (m.MatchId != matchId_ || m.Commit != peerCommit_)
            return Stop("The host now plays another match.", true);
        greeted_ = true;
        Emit({MatchEvent::Kind::Resumed, applied_, PeerSeat(), {}, {}, peerName_});
        CatchUp(m.Applied, m.HasHash ? std::optional<Digest>(m.Hash) : std::nullopt);
        return SendHeld();
    }
    auto refuse = [&](const std::string& reason, const std::string& text) {
        Message no;
        no.What = Type::Refuse;
        no.Reason = reason;
        no.Text = text;
        Send(no);
        state_ = State::Stopped;
        Emit({MatchEvent::Kind::Refused, 0, 0, {}, {}, text});
    };
    if (const auto differs = VersionDifference(m))
        return refuse(differs->first, differs->second);
    if (m.MatchId.empty())
        return refuse("match", "The host's game sent no match id.");
    const std::string mine = config_.Fingerprint(m.Map);
    if (mine.empty())
        return refuse("map",
                      "The host plays on the map \"" + m.Map + "\", which this game folder does not have.");
    if (mine != m.Fingerprint)
        return refuse("data",
                      "The host's game data differ from this game's on the map \"" + m.Map +
                          "\" (another version of the map, the parameters, the monsters or the book): "
                          "both players need the same game folder.");
    greeted_ = true;
    matchId_ = m.MatchId;
    // The host sends the seat the guest plays, its own PeerSeat.
    localSeat_ = m.Seat;
    map_ = m.Map;
    peerName_ = m.Name;
    peerCommit_ = m.Commit;
    peerChain_ = PeerChain(m.Commit);
    state_ = State::Starting;
    Emit({MatchEvent::Kind::Joined, 0, PeerSeat(), {}, {}, peerName_});
}

// A draw is seeded from the host's link and the guest's link in that order. This side's own link
// comes from chain_ and the other's from its reveal, so both sides pass the same pair.
const Digest& Match::HostLink(int k, const Digest& peerLink) const
{
    return config_.Side == Role::Host ? chain_.Link(k) : peerLink;
}

const Digest& Match::GuestLink(int k, const Digest& peerLink) const
{
    return config_.Side == Role::Guest ? chain_.Link(k) : peerLink;
}

// A link that does not match the commitment stops the match with a Bye; callers return at once on
// false.
bool Match::RevealPeer(int k, const Digest& link)
{
    if (peerChain_.Reveal(k, link))
        return true;
    Stop("The other player's game sent a draw's link that does not match its commitment.", true);
    return false;
}

// The host reveals its link draws_+1 in Start but does not advance draws_ yet; OnReady does that
// when the guest's link comes back. For example, with draws_ 3, Start carries link 4 and dealDraw_
// is 4, and OnReady checks the guest's link 4 and sets draws_ to 4.
void Match::SendStart()
{
    if (draws_ + 1 > ChainLength)
        return Stop("This match has used up its chance: start a new match.", true);
    offered_ = peerOffered_ = false;
    dealDraw_ = draws_ + 1;
    dealSent_ = true;
    state_ = State::Starting;
    Message start;
    start.What = Type::Start;
    start.Map = map_;
    start.NonStop = options_.NonStop;
    start.NonStopAttack = options_.NonStopAttack;
    start.HasReveal = true;
    start.Reveal = chain_.Link(dealDraw_);
    Send(start);
}

void Match::SendSnapshot()
{
    // Before any game this is the continued game; otherwise it is the current one.
    const Game& game = continueFrom_ && !hasGame_ ? *continueFrom_ : game_;
    std::string text;
    try {
        text = WriteSave(game, Header());
    } catch (const SaveError& error) {
        return Stop(std::string("The game cannot be sent: ") + error.what(), true);
    }
    Message snapshot;
    snapshot.What = Type::Snapshot;
    snapshot.Text = text;
    snapshot.Applied = applied_;
    snapshot.Draws = draws_;
    Send(snapshot);
    const long long applied = applied_;
    // Game(game) copies first, because game may be game_ itself, which Begin overwrites. The host
    // restarts from the state it sent, so both sides begin the log at the same applied_.
    Begin(Game(game));
    base_ = applied_ = acked_ = applied;
    // The text that was actually sent replaces the one Begin wrote.
    startSave_ = text;
    continueFrom_.reset();
}

SaveHeader Match::Header() const
{
    SaveHeader header;
    header.Folder = config_.Folder;
    header.Map = map_;
    header.Style = "S1";
    header.GameId = "net";
    header.Fingerprint = config_.Fingerprint(map_);
    return header;
}

// Seats are reset because GameHash leaves them out and each window keeps its own. The log restarts
// at applied_, and baseHash_ is the hash HashAt gives for base_. A game already over starts Ended.
// If writing the save fails, startSave_ is left empty.
void Match::Begin(Game game)
{
    game_ = std::move(game);
    for (Seat& seat : game_.Seats)
        seat = Seat{};
    hasGame_ = true;
    base_ = applied_;
    acked_ = applied_;
    log_.clear();
    baseHash_ = GameHash(game_);
    pending_.reset();
    askedHost_ = false;
    dealSent_ = false;
    offered_ = peerOffered_ = false;
    state_ = GameOver(game_) ? State::Ended : State::Playing;
    try {
        startSave_ = WriteSave(game_, Header());
    } catch (const SaveError&) {
        startSave_.clear();
    }
    Emit({MatchEvent::Kind::Started, applied_, localSeat_, {}, {}, peerName_});
}

// Guest side. A Start that repeats the last deal is recognised when play has not moved since base_
// and its link is the peer's last one; the Ready is then sent again. Otherwise the link draws_+1
// must be valid, and the seed takes the host's link first and the guest's own second, matching
// OnReady.
void Match::OnStart(const Message& m)
{
    // The same start again after a drop: answer it again.
    if (hasGame_ && state_ == State::Playing && applied_ == base_ && peerChain_.Revealed() == draws_ &&
        m.Reveal == peerChain_.Last()) {
        Message ready;
        ready.What = Type::Ready;
        ready.HasReveal = true;
        ready.Reveal = chain_.Link(draws_);
        ready.Hash = baseHash_;
        return Send(ready);
    }
    if (state_ != State::Starting && state_ != State::Ended)
        return Stop("The other player's game began a game during play.", true);
    if (m.Map != map_)
        return Stop("The host began a game on another map than it said.", true);
    const int k = draws_ + 1;
    if (k > ChainLength)
        return Stop("This match has used up its chance: start a new match.", true);
    if (!RevealPeer(k, m.Reveal))
        return;
    Game game;
    try {
        options_.NonStop = m.NonStop;
        options_.NonStopAttack = m.NonStopAttack;
        game = config_.MakeGame(map_, options_, DealSeed(m.Reveal, chain_.Link(k), k));
    } catch (const std::exception& error) {
        return Stop(std::string("The new game cannot be made here: ") + error.what(), true);
    }
    draws_ = k;
    applied_ = 0;
    Begin(std::move(game));
    Message ready;
    ready.What = Type::Ready;
    ready.HasReveal = true;
    ready.Reveal = chain_.Link(k);
    // The host compares this hash with its own game, built from the same seed.
    ready.Hash = baseHash_;
    Send(ready);
}

// Host side. A repeated Ready after a drop is ignored. A Ready counts only after this side sent
// Start; Begin clears dealSent_, so a second Ready finds either the repeat check or a stop. When
// the guest's start hash differs, the host marks a desync at 0.
void Match::OnReady(const Message& m)
{
    if (hasGame_ && state_ == State::Playing && applied_ == base_ && peerChain_.Revealed() == draws_ &&
        m.Reveal == peerChain_.Last())
        return; // the same answer again after a drop
    if (state_ != State::Starting || !dealSent_)
        return Stop("The other player's game was ready for no game.", true);
    const int k = dealDraw_;
    if (!RevealPeer(k, m.Reveal))
        return;
    Game game;
    try {
        game = config_.MakeGame(map_, options_, DealSeed(chain_.Link(k), m.Reveal, k));
    } catch (const std::exception& error) {
        return Stop(std::string("The new game cannot be made: ") + error.what(), true);
    }
    draws_ = k;
    applied_ = 0;
    Begin(std::move(game));
    if (baseHash_ != m.Hash)
        Desync(0);
}

// Guest side. A snapshot is taken while starting or after asking the host. Its draw count may not
// fall below either known count or exceed ChainLength, so no link is used twice. The save's folder
// becomes this side's own before it is resolved, and applied_ takes the host's count so sequence
// numbers go on from there.
void Match::OnSnapshot(const Message& m)
{
    if (state_ != State::Starting && !askedHost_)
        return Stop("The other player's game sent a whole game unasked.", true);
    if (m.Draws < draws_ || m.Draws < peerChain_.Revealed() || m.Draws > ChainLength)
        return Stop("The host's game went back in its chance.", true);
    SavedGame saved;
    try {
        saved = ParseSave(m.Text);
        if (saved.Header.Map != map_)
            throw SaveError("it is on another map than the host said");
        saved.Header.Folder = config_.Folder;
        ResolveSave(saved);
    } catch (const SaveError& error) {
        return Stop(std::string("The host's game cannot be read here: ") + error.what(), true);
    }
    draws_ = static_cast<int>(m.Draws);
    applied_ = m.Applied;
    Begin(std::move(saved.Play));
}

// log_ holds seq base_+1 to base_+size. With base_ 10 and three entries, seq 11 to 13 map to
// indexes 0 to 2, and seq 10 or 14 gives null.
const LoggedAction* Match::Entry(long long seq) const
{
    if (seq <= base_ || seq > base_ + static_cast<long long>(log_.size()))
        return nullptr;
    return &log_[static_cast<std::size_t>(seq - base_ - 1)];
}

// For base_ this gives the start hash. Any other seq outside the log also gets baseHash_.
Digest Match::HashAt(long long seq) const
{
    if (const LoggedAction* entry = Entry(seq))
        return entry->After;
    return baseHash_;
}

// Advances applied_ and keeps the links so Replay and DesyncRecord can reseed the draw. Callers
// have already advanced draws_, so Draw is this action's draw number. Applied is reported, then
// GameOver when the action ended the game.
void Match::Record(const Action& action, int seat, Change change, bool drew, const Digest& hostLink,
                   const Digest& guestLink)
{
    LoggedAction entry;
    entry.Seq = ++applied_;
    entry.Seat = seat;
    entry.Act = action;
    entry.Drew = drew;
    entry.Draw = drew ? draws_ : 0;
    entry.HostLink = hostLink;
    entry.GuestLink = guestLink;
    entry.After = GameHash(game_);
    log_.push_back(entry);
    Emit({MatchEvent::Kind::Applied, entry.Seq, seat, action, std::move(change), {}});
    if (GameOver(game_)) {
        state_ = State::Ended;
        Emit({MatchEvent::Kind::GameOver, entry.Seq, seat, {}, {}, {}});
    }
}

// A non-drawing action is applied, logged and sent at once, and its Ack later confirms the hash. A
// drawing action needs the peer's link first, so it waits in pending_ and goes out with the own
// link draws_+1; OnAck applies it. Before lets the peer catch a divergence before applying.
// Returns true once the action is sent.
bool Match::Play(const Action& action)
{
    if (!LocalOnTurn() || !Accepts(game_, action))
        return false;
    Message out;
    out.What = Type::Act;
    out.Seq = applied_ + 1;
    out.Act = action;
    out.Before = HashAt(applied_);
    if (Draws(game_, action)) {
        if (draws_ + 1 > ChainLength) {
            Stop("This match has used up its chance: save the game and host it again.", true);
            return false;
        }
        pending_ = action;
        out.HasReveal = true;
        out.Reveal = chain_.Link(draws_ + 1);
        Send(out);
        return true;
    }
    Change change = Apply(game_, action);
    Record(action, localSeat_, std::move(change), false, {}, {});
    Send(out);
    return true;
}

void Match::OnAction(const Message& m)
{
    if (!hasGame_)
        return Stop("The other player's game sent an action before the game began.", true);
    // Actions already applied come again after a reconnect; one matching the log is ignored. A seq
    // from before base_ has no entry and is ignored too.
    if (m.Seq <= applied_) {
        const LoggedAction* entry = Entry(m.Seq);
        if (entry && (entry->Seat != PeerSeat() || !(entry->Act == m.Act)))
            return Stop("The other player's game sent action " + std::to_string(m.Seq) +
                            " again, and another action than the first time.",
                        true);
        return; // applied already: never twice
    }
    if (state_ == State::Desynced)
        return;
    if (state_ != State::Playing)
        return Stop("The other player's game sent an action after the end of the game.", true);
    if (m.Seq != applied_ + 1)
        return Stop("The other player's game skipped to action " + std::to_string(m.Seq) + " after " +
                        std::to_string(applied_) + ".",
                    true);
    // A peer action while an own drawing action is pending means both sides took the turn.
    if (game_.CurrentPlayer() != PeerSeat() || pending_)
        return Stop("The other player's game sent an action while it was not its turn.", true);
    // A differing game before the action is a desync, not a broken rule.
    if (m.Before != HashAt(applied_))
        return Desync(applied_);
    if (!Accepts(game_, m.Act))
        return Stop("The other player's game sent an action the rules refuse: " + Describe(m.Act) + ".",
                    true);
    const bool drew = Draws(game_, m.Act);
    if (drew != m.HasReveal)
        return Stop(drew ? "The other player's game sent a drawing action without its draw's link."
                         : "The other player's game sent a link with an action that draws nothing.",
                    true);
    Message ack;
    ack.What = Type::Ack;
    ack.Seq = m.Seq;
    // The peer's link k is checked, the draw seeded, and this side's link k goes back in the Ack
    // so the peer can seed the same draw.
    if (drew) {
        const int k = draws_ + 1;
        if (k > ChainLength)
            return Stop("This match has used up its chance: save the game and host it again.", true);
        if (!RevealPeer(k, m.Reveal))
            return;
        draws_ = k;
        SeedDraw(game_.Random, HostLink(k, m.Reveal), GuestLink(k, m.Reveal), k);
        ack.HasReveal = true;
        ack.Reveal = chain_.Link(k);
    }
    Change change = Apply(game_, m.Act);
    // draws_ is already k here, so both links are link k.
    Record(m.Act, PeerSeat(), std::move(change), drew, drew ? HostLink(draws_, m.Reveal) : Digest{},
           drew ? GuestLink(draws_, m.Reveal) : Digest{});
    acked_ = applied_;
    ack.Hash = HashAt(applied_);
    Send(ack);
}

// Either this is the answer to the pending drawing action at applied_+1, which carries the peer's
// link and lets the action be applied now, or it confirms an own action already logged. Old acks
// are ignored. An ack for an entry that is not this side's, or whose link presence differs from
// the entry, stops the match. A hash mismatch is a desync.
void Match::OnAck(const Message& m)
{
    if (!hasGame_ || state_ == State::Desynced)
        return;
    if (pending_ && m.Seq == applied_ + 1) {
        if (!m.HasReveal)
            return Stop("The other player's game answered a drawing action without its link.", true);
        const int k = draws_ + 1;
        if (!RevealPeer(k, m.Reveal))
            return;
        draws_ = k;
        const Action action = *pending_;
        pending_.reset();
        SeedDraw(game_.Random, HostLink(k, m.Reveal), GuestLink(k, m.Reveal), k);
        Change change = Apply(game_, action);
        Record(action, localSeat_, std::move(change), true, HostLink(k, m.Reveal), GuestLink(k, m.Reveal));
        acked_ = applied_;
        if (m.Hash != HashAt(applied_))
            Desync(applied_);
        return;
    }
    const LoggedAction* entry = Entry(m.Seq);
    if (m.Seq <= acked_)
        return; // answered already (sent again after a drop)
    if (!entry || entry->Seat != localSeat_ || m.HasReveal != entry->Drew)
        return Stop("The other player's game answered an action this side did not send.", true);
    acked_ = m.Seq;
    if (m.Hash != entry->After)
        Desync(m.Seq);
}

void Match::OnChat(const Message& m, long long now)
{
    // Times older than ChatWindow are dropped, so at most ChatsPerWindow chats count within any
    // window.
    chatTimes_.erase(std::remove_if(chatTimes_.begin(), chatTimes_.end(),
                                    [&](long long t) { return now - t >= ChatWindow; }),
                     chatTimes_.end());
    if (static_cast<int>(chatTimes_.size()) >= ChatsPerWindow)
        return; // a flood: the line is dropped
    chatTimes_.push_back(now);
    Emit({MatchEvent::Kind::Chat, applied_, PeerSeat(), {}, {}, m.Text});
}

// Chat is refused before any greeting or game and after a stop. The text is cut to LongestChat
// bytes, then shortened while the first byte cut off is a UTF-8 continuation byte. For example, if
// a two-byte character starts at byte LongestChat-1, its lead byte is dropped and the loop stops
// on it.
void Match::Chat(const std::string& text)
{
    if ((!greeted_ && !hasGame_) || state_ == State::Stopped)
        return;
    Message chat;
    chat.What = Type::Chat;
    chat.Text = text.substr(0, LongestChat);
    // Never cut a character of UTF-8 in two.
    while (!chat.Text.empty() && text.size() > LongestChat &&
           (static_cast<unsigned char>(text[chat.Text.size()]) & 0xC0) == 0x80)
        chat.Text.pop_back();
    Send(chat);
}

void Match::Resign()
{
    // Only during play. The match ends here at once, and the peer reports Resigned with this seat.
    if (state_ != State::Playing)
        return;
    Message resign;
    resign.What = Type::Resign;
    Send(resign);
    state_ = State::Ended;
    pending_.reset();
    Emit({MatchEvent::Kind::Resigned, applied_, localSeat_, {}, {}, {}});
}

void Match::OfferNewGame()
{
    if (state_ != State::Ended || offered_)
        return;
    // The peer offered first, so offering now is accepting.
    if (peerOffered_)
        return AcceptNewGame();
    offered_ = true;
    Message offer;
    offer.What = Type::Offer;
    Send(offer);
}

void Match::AcceptNewGame()
{
    if (state_ != State::Ended || !peerOffered_)
        return;
    Message accept;
    accept.What = Type::Accept;
    Send(accept);
    // The host deals; a guest records its own offer and waits for the host's Start.
    if (config_.Side == Role::Host)
        SendStart();
    else
        offered_ = true;
}

// A desynced guest asks for the host's game. askedHost_ lets OnSnapshot accept it, and the reader
// limit is raised for it. Draws carries the highest count this side knows.
void Match::AskHostGame()
{
    if (config_.Side != Role::Guest || state_ != State::Desynced)
        return;
    askedHost_ = true;
    reader_.AllowSnapshot(true);
    Message recover;
    recover.What = Type::Recover;
    recover.Draws = std::max(draws_, peerChain_.Revealed());
    Send(recover);
}

// The hash at seq goes with the message so the other side sees the point compared. A pending
// action is dropped.
void Match::Desync(long long seq)
{
    state_ = State::Desynced;
    pending_.reset();
    Message desync;
    desync.What = Type::Desync;
    desync.Seq = seq;
    desync.Hash = HashAt(seq);
    Send(desync);
    Emit({MatchEvent::Kind::Desynced, seq, 0, {}, {}, "the other player's game differs from this one"});
}

// Runs after a resuming greeting. With no game yet, the host sends the continued game again, or
// the same deal with draws_ moved back one so SendStart reveals link dealDraw_ again. With no peer
// hash, the host resends the Start if nothing was played since the deal, and otherwise a snapshot.
// A peer behind base_ gets a snapshot. A differing hash at the peer's point is a desync. Otherwise
// each logged action after the peer's point is sent again.
void Match::CatchUp(long long peerApplied, const std::optional<Digest>& peerHash)
{
    if (!hasGame_) {
        if (config_.Side == Role::Host && continueFrom_)
            SendSnapshot();
        else if (config_.Side == Role::Host && dealSent_) {
            draws_ = dealDraw_ - 1; // the same deal's link again
            SendStart();
        }
        return;
    }
    if (!peerHash) {
        // The other side never began the game this one plays.
        if (config_.Side == Role::Host) {
            if (base_ == 0 && dealDraw_ == draws_ && log_.empty() && startSave_.size()) {
                Message start;
                start.What = Type::Start;
                start.Map = map_;
                start.NonStop = options_.NonStop;
                start.NonStopAttack = options_.NonStopAttack;
                start.HasReveal = true;
                start.Reveal = chain_.Link(draws_);
                Send(start);
            } else {
                SendSnapshot();
            }
        }
        return;
    }
    if (peerApplied < base_) {
        if (config_.Side == Role::Host)
            SendSnapshot();
        return;
    }
    if (peerApplied <= applied_ && *peerHash != HashAt(peerApplied))
        return Desync(peerApplied);
    // acked_ never moves back, and never past applied_.
    acked_ = std::max(acked_, std::min(peerApplied, applied_));
    for (long long seq = peerApplied + 1; seq <= applied_; ++seq) {
        // Entry is non-null here, since peerApplied is at least base_.
        const LoggedAction& entry = *Entry(seq);
        if (entry.Seat == localSeat_) {
            Message again;
            again.What = Type::Act;
            again.Seq = seq;
            again.Act = entry.Act;
            again.Before = HashAt(seq - 1);
            again.HasReveal = entry.Drew;
            if (entry.Drew)
                again.Reveal = chain_.Link(entry.Draw);
            Send(again);
        } else if (entry.Drew) {
            Message ack;
            ack.What = Type::Ack;
            ack.Seq = seq;
            ack.Hash = entry.After;
            ack.HasReveal = true;
            ack.Reveal = chain_.Link(entry.Draw);
            Send(ack);
        } else {
            return Stop("The other player's game lost an action it had played itself.", true);
        }
    }
    // Sent after the loop so sequence numbers reach the peer in order.
    if (pending_ && peerApplied <= applied_) { // after the actions sent again above
        Message again;
        again.What = Type::Act;
        again.Seq = applied_ + 1;
        again.Act = *pending_;
        again.Before = HashAt(applied_);
        again.HasReveal = true;
        again.Reveal = chain_.Link(draws_ + 1);
        Send(again);
    }
}

// The start save, base, match id, and each logged action as its Act encoding without type and
// before, plus its seat, its draw number and hex links when it drew, and the hash after. This
// holds enough to replay the log from the start save. dump(1) indents by one space.
std::string Match::DesyncRecord() const
{
    nlohmann::json record;
    record["start"] = startSave_;
    record["base"] = base_;
    record["match"] = matchId_;
    nlohmann::json actions = nlohmann::json::array();
    for (const LoggedAction& entry : log_) {
        Message m;
        m.What = Type::Act;
        m.Seq = entry.Seq;
        m.Act = entry.Act;
        nlohmann::json item = nlohmann::json::parse(Encode(m));
        item.erase("type");
        item.erase("before");
        item["seat"] = entry.Seat;
        if (entry.Drew) {
            item["draw"] = entry.Draw;
            item["host"] = Hex(entry.HostLink);
            item["guest"] = Hex(entry.GuestLink);
        }
        item["after"] = Hex(entry.After);
        actions.push_back(item);
    }
    record["actions"] = actions;
    return record.dump(1);
}

} // namespace net
