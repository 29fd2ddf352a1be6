/*
 * Turns Message values into JSON text and back. Encode writes "type" from the shared name table,
 * then only the fields that type carries. Decode parses a frame body without letting the parser
 * throw, reads each field through Fields, and turns the first fault into the text in why. Both
 * directions use the one Types() table, so a type listed there is written and recognised alike.
 * Ranges come from the board and book sizes in rules/world.h and from the limits in message.h.
 */
#include "net/message.h"

#include "net/frame.h"
#include "rules/world.h"

#include <limits>
#include <map>
#include <nlohmann/json.hpp>

namespace net
{

namespace
{

using Json = nlohmann::json;
using Type = Message::Type;

// Built once, on the first call, as a function-local static. Decode looks a type up by name and
// NameOf by value.
const std::map<std::string, Type>& Types()
{
    static const std::map<std::string, Type> types = {
        {"hello", Type::Hello},   {"welcome", Type::Welcome}, {"refuse", Type::Refuse},
        {"start", Type::Start},   {"ready", Type::Ready},     {"snapshot", Type::Snapshot},
        {"action", Type::Act},    {"ack", Type::Ack},         {"chat", Type::Chat},
        {"resign", Type::Resign}, {"offer", Type::Offer},     {"accept", Type::Accept},
        {"ping", Type::Ping},     {"pong", Type::Pong},       {"recover", Type::Recover},
        {"desync", Type::Desync}, {"bye", Type::Bye},
    };
    return types;
}

// A linear search by value over the table's entries; the "ping" fallback is reached only for a
// value the table lacks.
std::string NameOf(Type type)
{
    for (const auto& [name, value] : Types())
        if (value == type)
            return name;
    return "ping";
}

// These words must match the ones ReadAction accepts, or an encoded action would not decode.
const char* KindName(Action::Kind kind)
{
    switch (kind) {
    case Action::Kind::Press:
        return "press";
    case Action::Kind::Choose:
        return "choose";
    case Action::Kind::ChooseSpell:
        return "spell";
    case Action::Kind::EndTurn:
        return "end";
    }
    return "end";
}

// Reads the fields of one message, throwing the reason of the first fault.
struct Fields {
    // A reference to the parsed object, not a copy, so a Fields must not outlive that object;
    // Decode keeps both in one scope.
    const Json& Object;

    // Every reader below goes through here, so a missing field is refused with its name unless the
    // caller first asks Has.
    const Json& Field(const char* name) const
    {
        const auto found = Object.find(name);
        if (found == Object.end())
            throw std::string("no \"") + name + "\"";
        return *found;
    }
    bool Has(const char* name) const { return Object.contains(name); }
    // The limit counts bytes, not characters, and is checked only after the value is known to be a
    // string.
    std::string Text(const char* name, std::size_t longest) const
    {
        const Json& value = Field(name);
        if (!value.is_string())
            throw std::string("\"") + name + "\" is not a text";
        const std::string& text = value.get_ref<const std::string&>();
        if (text.size() > longest)
            throw std::string("\"") + name + "\" is too long";
        return text;
    }
    // Integers only: a number like 3.0 is refused as not a whole number.
    long long Number(const char* name, long long low, long long high) const
    {
        const Json& value = Field(name);
        if (!value.is_number_integer())
            throw std::string("\"") + name + "\" is not a whole number";
        long long number = 0;
        // An unsigned value is compared with high before the cast, so a huge value cannot wrap
        // into a negative number and pass the range test below.
        if (value.is_number_unsigned()) {
            if (value.get<unsigned long long>() > static_cast<unsigned long long>(high))
                throw std::string("\"") + name + "\" is out of range";
            number = static_cast<long long>(value.get<unsigned long long>());
        } else {
            number = value.get<long long>();
        }
        if (number < low || number > high)
            throw std::string("\"") + name + "\" is out of range";
        return number;
    }
    bool Flag(const char* name) const
    {
        const Json& value = Field(name);
        if (!value.is_boolean())
            throw std::string("\"") + name + "\" is not true or false";
        return value.get<bool>();
    }
    // Text with a limit of 64 refuses longer values before DigestOfHex decides the rest.
    Digest Hash(const char* name) const
    {
        Digest digest{};
        if (!DigestOfHex(Text(name, 64), digest))
            throw std::string("\"") + name + "\" is not 64 hex digits";
        return digest;
    }
};

// The cap for counts and numbers, which keeps the narrowing casts to int below lossless.
constexpr long long Largest = std::numeric_limits<int>::max();

// Every field is required, even on a fresh hello, where "match" and "hash" are empty and "applied"
// is 0.
void ReadGreeting(const Fields& f, Message& m)
{
    m.Protocol = static_cast<int>(f.Number("protocol", 0, Largest));
    m.Program = f.Text("program", 40);
    m.Fingerprint = f.Text("fingerprint", 128);
    m.Map = f.Text("map", 256);
    m.Name = f.Text("name", LongestName);
    m.Commit = f.Hash("commit");
    m.MatchId = f.Text("match", 64);
    m.Applied = f.Number("applied", 0, Largest);
    // An empty hash means there is no game to resume (HasHash false). Any other value must be 64
    // hex digits, read a second time through Hash.
    const std::string hash = f.Text("hash", 64);
    m.HasHash = !hash.empty();
    if (m.HasHash)
        m.Hash = f.Hash("hash");
}

void ReadAction(const Fields& f, Message& m)
{
    // Action numbers begin at 1; 0 is refused.
    m.Seq = f.Number("seq", 1, Largest);
    const std::string kind = f.Text("kind", 8);
    if (kind == "press") {
        const std::string button = f.Text("button", 8);
        if (button != "left" && button != "right")
            throw std::string("\"button\" is not left or right");
        // Coordinates must lie on the board: with a width of W, x ranges over 0 to W-1.
        m.Act = Action::Press(button == "left" ? MouseButton::Left : MouseButton::Right,
                              static_cast<int>(f.Number("x", 0, BoardWidth - 1)),
                              static_cast<int>(f.Number("y", 0, BoardHeight - 1)));
    } else if (kind == "choose") {
        m.Act = Action::Choose(static_cast<int>(f.Number("row", 0, MaxBookEntries - 1)));
    } else if (kind == "spell") {
        m.Act = Action::ChooseSpell(static_cast<int>(f.Number("row", 0, MaxBookEntries - 1)));
    } else if (kind == "end") {
        m.Act = Action::EndTurn();
    } else {
        throw std::string("\"kind\" is not an action");
    }
    // Read after the kind's own fields, so a bad coordinate is reported before a bad "before".
    m.Before = f.Hash("before");
}

// With required false, an absent "reveal" only leaves HasReveal false, but a present one must
// still be a valid hash.
void ReadReveal(const Fields& f, Message& m, bool required)
{
    m.HasReveal = required || f.Has("reveal");
    if (m.HasReveal)
        m.Reveal = f.Hash("reveal");
}

} // namespace

// Writes exactly the fields Decode reads for each type, so Decode(Encode(m)) succeeds for any
// message whose values lie in range.
std::string Encode(const Message& m)
{
    Json json = Json::object();
    json["type"] = NameOf(m.What);
    auto greeting = [&] {
        json["protocol"] = m.Protocol;
        json["program"] = m.Program;
        json["fingerprint"] = m.Fingerprint;
        json["map"] = m.Map;
        json["name"] = m.Name;
        json["commit"] = Hex(m.Commit);
        json["match"] = m.MatchId;
        json["applied"] = m.Applied;
        // An empty string stands for no hash, the same test ReadGreeting makes.
        json["hash"] = m.HasHash ? Hex(m.Hash) : std::string();
    };
    switch (m.What) {
    case Type::Hello:
        greeting();
        break;
    case Type::Welcome:
        greeting();
        json["seat"] = m.Seat;
        break;
    case Type::Refuse:
        json["reason"] = m.Reason;
        json["text"] = m.Text;
        break;
    case Type::Bye:
    case Type::Chat:
        json["text"] = m.Text;
        break;
    case Type::Start:
        json["map"] = m.Map;
        json["nonStop"] = m.NonStop;
        json["nonStopAttack"] = m.NonStopAttack;
        // Written whatever HasReveal says, because Decode requires a reveal for start and ready.
        json["reveal"] = Hex(m.Reveal);
        break;
    case Type::Ready:
        json["reveal"] = Hex(m.Reveal);
        json["hash"] = Hex(m.Hash);
        break;
    case Type::Snapshot:
        json["save"] = m.Text;
        json["applied"] = m.Applied;
        json["draws"] = m.Draws;
        break;
    case Type::Act:
        json["seq"] = m.Seq;
        json["kind"] = KindName(m.Act.What);
        if (m.Act.What == Action::Kind::Press) {
            json["button"] = m.Act.Button == MouseButton::Left ? "left" : "right";
            json["x"] = m.Act.X;
            json["y"] = m.Act.Y;
        } else if (m.Act.What == Action::Kind::Choose || m.Act.What == Action::Kind::ChooseSpell) {
            json["row"] = m.Act.Row;
        }
        json["before"] = Hex(m.Before);
        // Written only when HasReveal is set; Decode then finds it with Has and sets HasReveal
        // again.
        if (m.HasReveal)
            json["reveal"] = Hex(m.Reveal);
        break;
    case Type::Ack:
        json["seq"] = m.Seq;
        json["hash"] = Hex(m.Hash);
        if (m.HasReveal)
            json["reveal"] = Hex(m.Reveal);
        break;
    case Type::Desync:
        json["seq"] = m.Seq;
        json["hash"] = Hex(m.Hash);
        break;
    case Type::Resign:
    case Type::Offer:
    case Type::Accept:
    case Type::Ping:
    case Type::Pong:
        break;
    case Type::Recover:
        json["draws"] = m.Draws;
        break;
    }
    // Texts a peer sent may hold bytes that are not UTF-8 only if a caller put them there:
    // replace rather than throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The parser runs with exceptions off, so malformed text comes back as a discarded value instead
// of throwing.
std::optional<Message> Decode(std::string_view body, std::string& why)
{
    const Json json = Json::parse(body.begin(), body.end(), nullptr, false);
    if (json.is_discarded()) {
        why = "not JSON text";
        return std::nullopt;
    }
    if (!json.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    Message m;
    try {
        const Fields f{json};
        // The type name is itself a text field limited to 16 bytes, so a missing or non-text type
        // fails like any other field.
        const auto type = Types().find(f.Text("type", 16));
        if (type == Types().end())
            throw std::string("an unknown type");
        m.What = type->second;
        switch (m.What) {
        case Type::Hello:
            ReadGreeting(f, m);
            break;
        case Type::Welcome:
            ReadGreeting(f, m);
            // The seat must name an existing side: 0 to PlayerCount-1.
            m.Seat = static_cast<int>(f.Number("seat", 0, PlayerCount - 1));
            break;
        case Type::Refuse:
            m.Reason = f.Text("reason", 32);
            m.Text = f.Text("text", 400);
            break;
        case Type::Bye:
            m.Text = f.Text("text", 400);
            break;
        case Type::Chat:
            m.Text = f.Text("text", LongestChat);
            break;
        case Type::Start:
            m.Map = f.Text("map", 256);
            m.NonStop = f.Flag("nonStop");
            m.NonStopAttack = f.Flag("nonStopAttack");
            ReadReveal(f, m, true);
            break;
        case Type::Ready:
            ReadReveal(f, m, true);
            m.Hash = f.Hash("hash");
            break;
        case Type::Snapshot:
            // A whole saved game travels as text, up to LargestSnapshot bytes.
            m.Text = f.Text("save", LargestSnapshot);
            m.Applied = f.Number("applied", 0, Largest);
            m.Draws = f.Number("draws", 0, Largest);
            break;
        case Type::Act:
            ReadAction(f, m);
            ReadReveal(f, m, false);
            break;
        case Type::Ack:
            m.Seq = f.Number("seq", 1, Largest);
            m.Hash = f.Hash("hash");
            ReadReveal(f, m, false);
            break;
        case Type::Desync:
            // Unlike action and ack, a desync may name sequence 0.
            m.Seq = f.Number("seq", 0, Largest);
            m.Hash = f.Hash("hash");
            break;
        case Type::Resign:
        case Type::Offer:
        case Type::Accept:
        case Type::Ping:
        case Type::Pong:
            break;
        case Type::Recover:
            m.Draws = f.Number("draws", 0, Largest);
            break;
        }
    } catch (const std::string& fault) {
        why = fault;
        return std::nullopt;
    }
    return m;
}

} // namespace net
