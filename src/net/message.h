// The messages of network play: one JSON object each, with its "type".
//
//     {"type":"hello","protocol":1,"program":"1.0.0","fingerprint":"fnv1a64:...","map":"ruins",
//      "name":"Ann","commit":"<64 hex>","match":"","applied":0,"hash":""}
//     {"type":"action","seq":7,"kind":"press","button":"left","x":3,"y":4,"before":"<64 hex>"}
//
//   hello    the joining side: protocol, program version, the game data's fingerprint and map,
//            the player's name, its chain's commitment; to resume, the match's id, how many
//            actions it has applied and the hash of its game then
//   welcome  the host's answer: the same, and "seat", the side the joining player plays
//   refuse   the host will not play: "reason" (a word) and "text" for the player
//   start    a new game: "map", "nonStop", "nonStopAttack", and the host's link for the deal
//   ready    the joining side's link for the deal and the hash of the game it made
//   snapshot a whole saved game to go on from ("save"), after "applied" actions and "draws" draws
//   action   the player on turn's action number "seq": "kind" press | choose | spell | end,
//            "button", "x", "y" for a press, "row" for a choice; "before", the hash of the
//            game it was made on; "reveal", the mover's link when the action draws
//   ack      action "seq" applied: the hash of the game after it; "reveal", this side's link
//            when the action draws
//   chat     "text": a line of up to 200 bytes of UTF-8
//   resign, offer, accept (a new game after the end), ping, pong
//   recover  asks for the host's game after a difference; "draws", the links this side used
//   desync   "seq", "hash": the games differ after action seq
//   bye      "text": why the line is closed
//
// Decode refuses an unknown type, a missing field, a field of the wrong type and a value out of
// its range, saying which: a peer's message is never trusted.
#pragma once

#include "game/action.h"
#include "net/crypto.h"

#include <optional>
#include <string>
#include <string_view>

namespace net
{

constexpr int ProtocolVersion = 1;
constexpr std::size_t LongestChat = 200;
constexpr std::size_t LongestName = 40;

struct Message {
    enum class Type {
        Hello,
        Welcome,
        Refuse,
        Start,
        Ready,
        Snapshot,
        Act,
        Ack,
        Chat,
        Resign,
        Offer,
        Accept,
        Ping,
        Pong,
        Recover,
        Desync,
        Bye
    };
    Type What = Type::Ping;
    // hello, welcome
    int Protocol = ProtocolVersion;
    std::string Program;
    std::string Fingerprint;
    std::string Map; // also start (UTF-8)
    std::string Name;
    Digest Commit{};
    std::string MatchId;
    long long Applied = 0; // also snapshot
    bool HasHash = false;  // hello, welcome: a game to resume
    Digest Hash{};         // also ready, ack (after), desync
    int Seat = 1;          // welcome
    // refuse, bye, chat: the reason word and the text
    std::string Reason;
    std::string Text; // refuse, bye, chat; snapshot: the save
    // start
    bool NonStop = false;
    bool NonStopAttack = false;
    // start, ready, action, ack
    bool HasReveal = false;
    Digest Reveal{};
    // action, ack, desync
    long long Seq = 0;
    Action Act;
    Digest Before{};     // action
    long long Draws = 0; // snapshot, recover
};

std::string Encode(const Message& message);
// The message of a frame's body, or nullopt with why set.
std::optional<Message> Decode(std::string_view body, std::string& why);

} // namespace net
