// One game between two machines, as the protocol plays it: fed the bytes that came from the
// other side, the local player's actions and the time; it answers with the bytes to send and
// the events for the window. No sockets, no threads, no clock of its own.
//
//   Host                                Guest
//   (waits)                       <-    hello   (protocol, program, name, commitment)
//   welcome (map, fingerprint,    ->            (the guest refuses other data or another map)
//            seat, commitment)
//   start (map, options, link 1)  ->            both make the new game, dealt from both links
//                                 <-    ready   (link 1, hash of its game)
//   snapshot (a saved game)       ->            instead of start, to go on from a game
//   action / ack, both ways, only from the side on turn; chat, resign, offer/accept, ping
//
// Every action received is checked before it touches the game: the sender's side is on turn,
// it is the next in sequence, it is made on the same game (the hash before), the rules accept
// it, and an action that draws carries the sender's next link of its chain. A check that fails
// stops play with the reason and leaves the game as it was. After every action both sides
// compare the hash of the whole game; a difference stops play at that action and keeps what
// replays it (DesyncRecord), and the joining side may ask for the host's game to go on.
//
// A dropped line: LinkDown, then on a new connection LinkUp; the guest says hello again with
// the match's id and how far it got, the host answers, and each side sends again what the other
// has not applied. An action is applied once: a repeated sequence number is dropped.
#pragma once

#include "game/action.h"
#include "game/game.h"
#include "net/chance.h"
#include "net/frame.h"
#include "net/message.h"
#include "save/save_file.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net
{

enum class Role { Host, Guest };

struct MatchConfig {
    Role Side = Role::Host;
    std::string Name;    // the local player's name (UTF-8)
    std::string Program; // the program's version: both sides must run the same
    std::string Folder;  // the game folder, ending in a separator
    // Host: the map of a new game, and its options.
    std::string Map;
    PlayOptions Options;
    int HostSeat = 0; // the side the host plays
    // The fingerprint of the folder's data on a map, "" when the folder lacks the map; by
    // default GameFingerprint.
    std::function<std::string(const std::string& map)> Fingerprint;
    // A new game on a map with its options, dealt with seed; by default GameOfFolder.
    std::function<Game(const std::string& map, const PlayOptions& options, std::uint32_t seed)> MakeGame;
    // The chain's secret; by default from the system's secure random source (tests fix it).
    std::optional<Digest> Secret;
    // Host: the match's id; by default random.
    std::string MatchId;
};

struct MatchEvent {
    enum class Kind {
        Joined,   // the other player is here: Text is their name (the host learns it at hello)
        Refused,  // the match did not begin: Text says what differs
        Started,  // a game is in play (new, or the host's game after a snapshot)
        Applied,  // action Seq was applied: Seat played Act; Change is what it did
        Chat,     // the other player says Text
        Resigned, // Seat resigned
        GameOver, // a castle fell
        Offered,  // the other player offers a new game
        Desynced, // the games differ after action Seq: play stops (DesyncRecord replays it)
        Stopped,  // play stopped for good: Text says why
        LinkLost, // nothing came for too long: drop the connection and connect again
        Resumed,  // the other player is back after a drop
        LongWait, // the other player has been away for LongAway: save the game
    };
    Kind What = Kind::Started;
    long long Seq = 0;
    int Seat = 0;
    Action Act;
    Change Done;
    std::string Text;
};

// Times of the line, in milliseconds.
constexpr long long PingEvery = 5000;
constexpr long long SilenceLimit = 15000;
constexpr long long LongAway = 120000;
constexpr int ChatsPerWindow = 5; // chat lines taken from the other side in ChatWindow
constexpr long long ChatWindow = 10000;

// One action of the log: who made it, and both links when it drew.
struct LoggedAction {
    long long Seq = 0;
    int Seat = 0;
    Action Act;
    bool Drew = false;
    int Draw = 0; // the draw's number, when it drew
    Digest HostLink{};
    Digest GuestLink{};
    Digest After{}; // the hash of the game after it
};

// The hash of a whole game: SHA-256 of everything its save holds but the seats (game_hash.cpp).
Digest GameHash(const Game& game);
// Plays the log's actions on game as the match did, drawing from the logged links; false at the
// first action the rules refuse or whose hash differs (the action's seq in failedSeq).
bool Replay(Game& game, const std::vector<LoggedAction>& log, long long* failedSeq = nullptr);

class Match
{
  public:
    enum class State { Waiting, Greeting, Starting, Playing, Ended, Desynced, Stopped };

    explicit Match(MatchConfig config);
    // Host: go on from this game instead of a new one (a loaded save); sent as a snapshot.
    void ContinueFrom(const Game& game);

    // The connection is up (Guest: says hello), or went down.
    void LinkUp(long long now);
    void LinkDown(long long now);
    void OnBytes(std::string_view bytes, long long now);
    void OnTick(long long now);

    // The local player's action: false when it is not this side's turn, the rules refuse it,
    // play is not on, or an action of this side waits for the other's link.
    bool Play(const Action& action);
    void Chat(const std::string& text);
    void Resign();
    void OfferNewGame();  // after the end
    void AcceptNewGame(); // after the other's offer
    // After a difference, the guest asks for the host's game to go on from.
    void AskHostGame();

    std::string TakeOutput();
    std::vector<MatchEvent> TakeEvents();

    State GetState() const { return state_; }
    bool Connected() const { return connected_; }
    const Game& CurrentGame() const { return game_; }
    bool HasGame() const { return hasGame_; }
    int LocalSeat() const { return localSeat_; }
    bool LocalOnTurn() const;
    bool Waiting() const { return pending_.has_value(); } // for the other side's link
    long long Applied() const { return applied_; }
    const std::string& PeerName() const { return peerName_; }
    // The map the match plays (the guest learns it at the welcome).
    const std::string& Map() const { return map_; }
    const std::string& Id() const { return matchId_; }
    long long BytesSent() const { return bytesSent_; }
    long long BytesReceived() const { return bytesReceived_; }
    // What replays the games from the start of play: the save it began from, the action log and
    // each hash, as JSON text.
    std::string DesyncRecord() const;
    const std::vector<LoggedAction>& Log() const { return log_; }
    const std::string& StartSave() const { return startSave_; }

  private:
    void Send(const Message& message);
    void SendHeld();
    void Stop(const std::string& reason, bool tell);
    void Emit(MatchEvent event) { events_.push_back(std::move(event)); }
    void Handle(const Message& message, long long now);
    void OnHello(const Message& message);
    void OnWelcome(const Message& message);
    // The reason word and the player's text when the other side's hello or welcome speaks another
    // protocol or comes from another version of the program.
    std::optional<std::pair<std::string, std::string>> VersionDifference(const Message& message) const;
    void OnStart(const Message& message);
    void OnReady(const Message& message);
    void OnSnapshot(const Message& message);
    void OnAction(const Message& message);
    void OnAck(const Message& message);
    void OnChat(const Message& message, long long now);
    void SendStart();
    void SendSnapshot();
    void Begin(Game game);
    void CatchUp(long long peerApplied, const std::optional<Digest>& peerHash);
    void Record(const Action& action, int seat, Change change, bool drew, const Digest& hostLink,
                const Digest& guestLink);
    void Desync(long long seq);
    Digest HashAt(long long seq) const;
    const LoggedAction* Entry(long long seq) const;
    Message Greeting(Message::Type type) const;
    SaveHeader Header() const; // of this match's saves
    const Digest& HostLink(int k, const Digest& peerLink) const;
    const Digest& GuestLink(int k, const Digest& peerLink) const;
    bool RevealPeer(int k, const Digest& link);
    int PeerSeat() const { return 1 - localSeat_; }

    MatchConfig config_;
    OwnChain chain_;
    PeerChain peerChain_;
    FrameReader reader_;
    std::string output_;
    std::vector<MatchEvent> events_;
    std::vector<Message> held_; // said while a new connection was not yet greeted
    State state_ = State::Waiting;
    bool connected_ = false;
    bool greeted_ = false; // this connection has had its hello and welcome
    int localSeat_ = 0;
    std::string matchId_;
    std::string peerName_;
    Digest peerCommit_{};
    std::string map_;
    PlayOptions options_;

    Game game_;
    bool hasGame_ = false;
    std::optional<Game> continueFrom_;
    std::string startSave_;
    long long base_ = 0; // actions before the start of the log
    Digest baseHash_{};
    std::vector<LoggedAction> log_;
    long long applied_ = 0;
    long long acked_ = 0;
    int draws_ = 0; // links used by both sides
    std::optional<Action> pending_;
    int dealDraw_ = 0; // the link of the deal being made
    bool dealSent_ = false;
    bool offered_ = false; // this side offered a new game
    bool peerOffered_ = false;
    bool askedHost_ = false;

    long long now_ = 0;
    long long lastReceived_ = 0;
    long long lastSent_ = 0;
    long long awaySince_ = -1;
    bool longWaitTold_ = false;
    bool lostTold_ = false;
    std::vector<long long> chatTimes_;
    long long bytesSent_ = 0;
    long long bytesReceived_ = 0;
};

} // namespace net
