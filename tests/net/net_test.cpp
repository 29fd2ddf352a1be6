/*
 * Tests the network layer of two-player matches from the bottom up: the hash and key primitives,
 * the frame reader, and the encoding and decoding of messages. Whole matches come next: the
 * handshake, play, a broken or damaged line, games that differ, and a game hash that must follow
 * what a save keeps. Most tests run two Match objects through Duel, which carries bytes between
 * them and lets a test damage or drop them. Others feed one Match framed bytes directly and read
 * its answer back through a FrameReader. Failures are checked by the match's state and by a phrase
 * in the text of its event.
 */
#include "ai/computer_player.h"
#include "duel.h"
#include "game/start.h"
#include "net/crypto.h"
#include "net/frame.h"
#include "net/message.h"
#include "save/save_file.h"

#include <gtest/gtest.h>

using namespace net;
using Kind = MatchEvent::Kind;

namespace
{

// Wraps a message as it travels on the line: encoded to a body, then framed, ready to hand to a
// Match's OnBytes.
std::string Frame(const Message& m)
{
    return EncodeFrame(Encode(m));
}

} // namespace

// ---- the reader of frames ----

// Peers built before and after must agree on every byte: the published vectors of each primitive,
// and the key a game code gives the broker's line (as another implementation computes it).
TEST(NetCrypto, EachPrimitiveGivesThePublishedBytes)
{
    // Each expected string is the lowercase hex of the digest, so Hex must print two lowercase
    // digits per byte, in order.
    EXPECT_EQ(net::Hex(net::Sha256("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(net::Hex(net::HmacSha256(std::string_view("Jefe"), "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(net::Hex(net::Pbkdf2Sha256("passwd", "salt", 1)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    // The same code and salt must give the same key on every peer, so the iteration count is part
    // of what this pins down.
    EXPECT_EQ(net::Hex(net::Pbkdf2Sha256("CEN0ZAW2Q0D6", "velm broker game v1", 100000)),
              "c584d2e097d80f739071f850f0348b59f1f11a6bcc85af0fafedca18c448b31e");

    // Two fresh 32-byte draws that come out equal would mean the source is not random at all; this
    // checks the draws differ, not their quality.
    const net::Digest a = net::SecureRandom();
    const net::Digest b = net::SecureRandom();
    EXPECT_NE(a, b) << "two draws of 32 random bytes";
    EXPECT_TRUE(net::SameBytes(a.data(), a.data(), a.size()));
    // A copy differing only in its last bit must compare unequal, so SameBytes must look at the
    // whole length, not stop early.
    net::Digest last = a;
    last.back() ^= 1;
    EXPECT_FALSE(net::SameBytes(a.data(), last.data(), a.size()));
}

TEST(NetFrameReader, TakesFramesInAnyPiecesAndRefusesBadOnesAtTheirHeader)
{
    const std::string one = EncodeFrame(R"({"type":"ping"})");
    const std::string two = EncodeFrame(R"({"type":"pong"})");
    std::string oversized = EncodeFrame("x");
    // The first four header bytes hold the body length, high byte first: 0x00004001 is 16384 + 1 =
    // 16385, past the limit the case's name speaks of.
    oversized[0] = 0x00, oversized[1] = 0x00, oversized[2] = 0x40, oversized[3] = 0x01; // 16385
    std::string damaged = one;
    // Flipping a bit of the last body byte leaves the length intact, so only a check of the
    // content can refuse this frame.
    damaged.back() ^= 0x20;
    struct Case {
        const char* Name;
        std::vector<std::string> Pieces;
        int Frames;
        bool Broken;
    };
    // Every byte of two frames as its own piece, so the reader must keep partial headers and
    // bodies between Feed calls.
    std::vector<std::string> bytes;
    for (char c : one + two)
        bytes.push_back(std::string(1, c));
    // Frames counts what Next yields before the reader breaks or runs dry; Broken says whether it
    // ended refused rather than short.
    const std::vector<Case> cases = {
        {"whole", {one}, 1, false},
        {"two in one piece", {one + two}, 2, false},
        {"byte by byte", bytes, 2, false},
        {"split in the header", {one.substr(0, 3), one.substr(3)}, 1, false},
        {"half a frame", {one.substr(0, one.size() - 1)}, 0, false},
        {"zero length", {std::string(8, '\0')}, 0, true},
        {"over the limit, header alone", {oversized.substr(0, 8)}, 0, true},
        {"a damaged byte", {damaged}, 0, true},
        {"a good frame, then a damaged one", {one, damaged, two}, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FrameReader reader;
        for (const std::string& piece : c.Pieces)
            reader.Feed(piece);
        int frames = 0;
        std::string body;
        while (reader.Next(body))
            ++frames;
        EXPECT_EQ(frames, c.Frames);
        EXPECT_EQ(reader.Broken(), c.Broken);
        // The error text is empty exactly when the reader is not broken, so a caller can rely on
        // either.
        EXPECT_EQ(reader.Error().empty(), !c.Broken);
    }
}

TEST(NetFrameReader, TakesASavedGameOnlyWhileOneIsDue)
{
    // A 100000-byte body is far past the 16385 the previous test already calls over the limit, so
    // an ordinary reader must refuse it.
    const std::string big = EncodeFrame(std::string(100000, 'a'));
    FrameReader reader;
    reader.Feed(big);
    EXPECT_TRUE(reader.Broken());
    FrameReader expecting;
    // AllowSnapshot lifts the size limit for this reader, the way a side expecting a saved game
    // would set it.
    expecting.AllowSnapshot(true);
    expecting.Feed(big);
    std::string body;
    EXPECT_FALSE(expecting.Broken());
    EXPECT_TRUE(expecting.Next(body));
    EXPECT_EQ(body.size(), 100000u);
}

// ---- messages ----

TEST(NetMessages, EveryKindReadsBackAsWritten)
{
    Message act;
    act.What = Message::Type::Act;
    act.Seq = 7;
    act.Act = Action::Press(MouseButton::Right, 17, 15);
    // Before and Reveal are filled with distinct patterns so that swapping the two fields in
    // Encode or Decode would fail the comparisons below.
    act.Before.fill(0xab);
    act.HasReveal = true;
    act.Reveal.fill(0x01);
    std::string why;
    // Decode fills why on failure; the result converts to false then and is dereferenced only
    // after the ASSERT.
    auto back = Decode(Encode(act), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->Seq, 7);
    EXPECT_EQ(back->Act, act.Act);
    EXPECT_EQ(back->Before, act.Before);
    EXPECT_TRUE(back->HasReveal);
    EXPECT_EQ(back->Reveal, act.Reveal);
    // Each kind of action also round-trips without a reveal, and HasReveal must come back false
    // rather than left over from the message above.
    for (const Action& a : {Action::Choose(99), Action::ChooseSpell(0), Action::EndTurn()}) {
        act.Act = a;
        act.HasReveal = false;
        back = Decode(Encode(act), why);
        ASSERT_TRUE(back) << why;
        EXPECT_EQ(back->Act, a);
        EXPECT_FALSE(back->HasReveal);
    }
    Message hello;
    hello.What = Message::Type::Hello;
    hello.Name = "Ann";
    hello.Program = "1.0.0";
    hello.Commit.fill(3);
    hello.Applied = 12;
    hello.HasHash = true;
    hello.Hash.fill(4);
    back = Decode(Encode(hello), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->What, Message::Type::Hello);
    EXPECT_EQ(back->Name, "Ann");
    EXPECT_EQ(back->Commit, hello.Commit);
    EXPECT_EQ(back->Applied, 12);
    EXPECT_EQ(back->Hash, hello.Hash);
}

TEST(NetMessages, RefuseWhatIsNotAMessageAndSayWhy)
{
    // Sixty-four 'a' characters are valid hex of the required length, so each case below fails
    // only on the field it spoils.
    const std::string h(64, 'a');
    struct Case {
        std::string Body;
        std::string Why;
    };
    // Each body pairs with a phrase that must appear in the reason; cases are checked by
    // substring, so the reason may say more.
    const std::vector<Case> cases = {
        {"{\"type\":", "not JSON"},
        {"[1,2]", "not a JSON object"},
        {R"({"kind":"ping"})", "no \"type\""},
        {R"({"type":"launch"})", "unknown type"},
        {R"({"type":7})", "not a text"},
        {R"({"type":"action","seq":1,"kind":"press","button":"left","x":18,"y":0,"before":")" + h + "\"}",
         "\"x\" is out of range"},
        {R"({"type":"action","seq":0,"kind":"end","before":")" + h + "\"}", "\"seq\" is out of range"},
        {R"({"type":"action","seq":1.5,"kind":"end","before":")" + h + "\"}", "not a whole number"},
        {R"({"type":"action","seq":18446744073709551615,"kind":"end","before":")" + h + "\"}",
         "out of range"},
        {R"({"type":"action","seq":1,"kind":"fly","before":")" + h + "\"}", "not an action"},
        {R"({"type":"action","seq":1,"kind":"press","button":"middle","x":1,"y":1,"before":")" + h + "\"}",
         "left or right"},
        {R"({"type":"action","seq":1,"kind":"end","before":"zz"})", "64 hex"},
        {R"({"type":"action","seq":1,"kind":"end","before":")" + h + R"(","reveal":"12"})", "64 hex"},
        {R"({"type":"chat","text":")" + std::string(201, 'a') + "\"}", "too long"},
        {R"({"type":"start","map":"ruins","nonStop":1,"nonStopAttack":false,"reveal":")" + h + "\"}",
         "not true or false"},
        {R"({"type":"welcome","protocol":1,"program":"1","fingerprint":"f","map":"m","name":"n","commit":")" +
             h + R"(","match":"x","applied":0,"hash":"","seat":2})",
         "\"seat\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Body.substr(0, 80));
        std::string why;
        EXPECT_FALSE(Decode(c.Body, why));
        EXPECT_NE(why.find(c.Why), std::string::npos) << why;
    }
}

// ---- the start ----

TEST(NetStart, BothMakeTheSameGameDealtFromBothLinks)
{
    // The default Duel gives the host a secret filled with 1 and the guest one filled with 2,
    // which the expected game below repeats.
    Duel duel;
    duel.Connect();
    ASSERT_EQ(duel.Host.GetState(), Match::State::Playing);
    ASSERT_EQ(duel.Guest.GetState(), Match::State::Playing);
    EXPECT_TRUE(duel.Same());
    EXPECT_EQ(duel.Host.PeerName(), "Bo");
    EXPECT_EQ(duel.Guest.PeerName(), "Ann");
    EXPECT_EQ(duel.Guest.LocalSeat(), 1);
    // One Joined on the host and one Started on the guest: the handshake must not repeat either
    // event.
    EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::Joined), 1);
    EXPECT_EQ(Duel::Count(duel.GuestEvents, Kind::Started), 1);

    // The deal is the new game of the map seeded from both sides' first links.
    Digest hostSecret{}, guestSecret{};
    hostSecret.fill(1);
    guestSecret.fill(2);
    // The expected game is built directly from the folder, with the seed taken from link 1 of each
    // side's chain, so the deal must come from both secrets.
    const Game expected = GameOfFolder(
        GameDir, "ruins", DealSeed(OwnChain(hostSecret).Link(1), OwnChain(guestSecret).Link(1), 1));
    EXPECT_EQ(GameHash(expected), GameHash(duel.Host.CurrentGame()));

    // Another guest secret deals another game: the host alone does not choose the deal.
    Duel other(Config(Role::Host, 1), Config(Role::Guest, 9));
    other.Connect();
    EXPECT_NE(GameHash(other.Host.CurrentGame()), GameHash(duel.Host.CurrentGame()));
}

TEST(NetStart, RefusesWithAMessageThatSaysWhatDiffers)
{
    struct Case {
        const char* Name;
        std::function<void(MatchConfig& host, MatchConfig& guest)> Change;
        std::string Says;
    };
    const std::vector<Case> cases = {
        {"another version", [](MatchConfig&, MatchConfig& g) { g.Program = "1.0.1"; }, "different versions"},
        {"a map the guest lacks",
         [](MatchConfig&, MatchConfig& g) {
             // This fingerprint hook gives an empty fingerprint for the map in play, which the
             // host must read as a guest without that map.
             g.Fingerprint = [](const std::string& map) { return map == "ruins" ? "" : "x"; };
         },
         "does not have"},
        {"other data files",
         [](MatchConfig&, MatchConfig& g) { g.Fingerprint = [](const std::string&) { return "fnv1a64:0"; }; },
         "game data differ"},
        {"a map the host lacks", [](MatchConfig& h, MatchConfig&) { h.Map = "nowhere"; }, "has no map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MatchConfig host = Config(Role::Host, 1), guest = Config(Role::Guest, 2);
        c.Change(host, guest);
        Duel duel(host, guest);
        duel.Connect();
        // Both sides must report the same reason, so the refusing side must also tell the other
        // why.
        EXPECT_NE(Duel::Text(duel.GuestEvents, Kind::Refused).find(c.Says), std::string::npos)
            << Duel::Text(duel.GuestEvents, Kind::Refused);
        EXPECT_NE(Duel::Text(duel.HostEvents, Kind::Refused).find(c.Says), std::string::npos);
        EXPECT_FALSE(duel.Guest.HasGame());
        // After a refusal the host goes back to Waiting rather than staying stopped, so another
        // guest can still join.
        EXPECT_EQ(duel.Host.GetState(), Match::State::Waiting); // ready for another guest
    }
}

TEST(NetStart, AnotherProtocolIsRefusedByTheHost)
{
    // A single Match with no partner: its answer is read straight from TakeOutput, so nothing else
    // can reply for it.
    Match host(Config(Role::Host, 1));
    host.LinkUp(0);
    Message hello;
    hello.What = Message::Type::Hello;
    // One above the supported protocol, with a correct program version, so only the protocol can
    // be the reason for refusing.
    hello.Protocol = ProtocolVersion + 1;
    hello.Program = "1.0.0";
    host.OnBytes(Frame(hello), 0);
    FrameReader reader;
    reader.Feed(host.TakeOutput());
    std::string body, why;
    ASSERT_TRUE(reader.Next(body));
    // The host's answer is decoded as a peer would, so the reason must be the short code
    // "protocol" in the Refuse message itself.
    const auto answer = Decode(body, why);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->What, Message::Type::Refuse);
    EXPECT_EQ(answer->Reason, "protocol");
    EXPECT_EQ(host.GetState(), Match::State::Waiting);
}

// ---- play ----

TEST(NetPlay, TwoSidesStayIdenticalAndTheLogReplaysInOneProcess)
{
    Duel duel;
    duel.Connect();
    // The save is taken before any action, so replaying a side's log from it must rebuild the
    // whole game.
    const std::string start = duel.Host.StartSave();
    // At most 16 turns; the loop stops early if the match leaves Playing, for example when a
    // castle falls.
    for (std::uint32_t turn = 0; turn < 16 && duel.Host.GetState() == Match::State::Playing; ++turn) {
        duel.PlayTurn(turn);
        ASSERT_TRUE(duel.Same()) << "turn " << turn;
        ASSERT_EQ(duel.Host.Applied(), duel.Guest.Applied());
    }
    // Each turn ends with at least one EndTurn, so 16 turns would give 16; more than 16 means
    // turns also held other actions.
    EXPECT_GT(duel.Host.Applied(), 16);
    int drew = 0;
    for (const LoggedAction& entry : duel.Host.Log())
        drew += entry.Drew;
    EXPECT_GE(drew, 16); // every end of a turn draws
    EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::Desynced) + Duel::Count(duel.HostEvents, Kind::Stopped), 0);

    Game replay = ReadSave(start).Play;
    // The guest's log replayed from the host's starting save must reach the host's game, so both
    // logs record the same actions in order.
    ASSERT_TRUE(Replay(replay, duel.Guest.Log()));
    EXPECT_EQ(GameHash(replay), GameHash(duel.Host.CurrentGame()));
}

TEST(NetPlay, OnlyTheSideOnTurnPlaysAndADrawWaitsForTheOtherLink)
{
    Duel duel;
    duel.Connect();
    net::Match& mover = duel.OnTurn();
    net::Match& waiting = &mover == &duel.Host ? duel.Guest : duel.Host;
    // The side not on turn cannot play, not even an EndTurn.
    EXPECT_FALSE(waiting.Play(Action::EndTurn()));
    const Digest before = GameHash(mover.CurrentGame());
    // An EndTurn draws, so it is accepted but not applied yet: the hash stays the same until the
    // other side's link arrives.
    ASSERT_TRUE(mover.Play(Action::EndTurn())); // the end of a turn draws
    EXPECT_TRUE(mover.Waiting());
    EXPECT_EQ(GameHash(mover.CurrentGame()), before);
    // While waiting for that link the mover cannot play again, so a draw cannot be stacked on a
    // draw still pending.
    EXPECT_FALSE(mover.Play(Action::EndTurn()));
    duel.Pump();
    EXPECT_FALSE(mover.Waiting());
    EXPECT_TRUE(waiting.LocalOnTurn());
    EXPECT_TRUE(duel.Same());
}

// Messages a misbehaving peer could send to a host in play: each stops play with a reason and
// leaves the game as it was (or, for a game made on another game, reports the difference).
TEST(NetPlay, EveryActionReceivedIsCheckedBeforeItTouchesTheGame)
{
    struct Case {
        const char* Name;
        std::function<Message(const Match& host)> Make;
        Match::State Then;
        std::string Says;
    };
    // Builds a correct next action: the next sequence number and the host's current hash, so each
    // case differs only in what it spoils.
    auto action = [](const Match& host, Action a) {
        Message m;
        m.What = Message::Type::Act;
        m.Seq = host.Applied() + 1;
        m.Act = a;
        m.Before = GameHash(host.CurrentGame());
        return m;
    };
    const std::vector<Case> cases = {
        {"not the sender's turn", [&](const Match& h) { return action(h, Action::Choose(0)); },
         Match::State::Stopped, "not its turn"},
        {"a gap in sequence",
         [&](const Match& h) {
             Message m = action(h, Action::EndTurn());
             // Applied + 3 instead of Applied + 1: two numbers are skipped.
             m.Seq += 2;
             return m;
         },
         Match::State::Stopped, "skipped"},
        {"an ack of nothing sent",
         [&](const Match& h) {
             Message m;
             m.What = Message::Type::Ack;
             // The host has sent nothing that far ahead, so the ack cannot answer anything it
             // sent.
             m.Seq = h.Applied() + 5;
             m.Hash.fill(1);
             return m;
         },
         Match::State::Stopped, "did not send"},
        {"a start during play",
         [&](const Match&) {
             Message m;
             m.What = Message::Type::Start;
             m.Map = "ruins";
             m.HasReveal = true;
             return m;
         },
         Match::State::Stopped, "out of turn"},
        {"a second hello",
         [&](const Match&) {
             Message m;
             m.What = Message::Type::Hello;
             m.Program = "1.0.0";
             return m;
         },
         Match::State::Stopped, "twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Duel duel;
        duel.Connect();
        // The host is on turn (it plays the first side).
        ASSERT_TRUE(duel.Host.LocalOnTurn());
        const Digest before = GameHash(duel.Host.CurrentGame());
        // The bytes go straight to the host without Pump, so the guest never answers; Collect only
        // gathers the host's events.
        duel.Host.OnBytes(Frame(c.Make(duel.Host)), duel.Now);
        duel.Collect();
        EXPECT_EQ(duel.Host.GetState(), c.Then);
        // Every case must leave the host's game exactly as it was, checked by hash.
        EXPECT_EQ(GameHash(duel.Host.CurrentGame()), before);
        if (!c.Says.empty()) {
            EXPECT_NE(Duel::Text(duel.HostEvents, Kind::Stopped).find(c.Says), std::string::npos)
                << Duel::Text(duel.HostEvents, Kind::Stopped);
        }
    }
}

TEST(NetPlay, TheGuestsActionsAreCheckedToo)
{
    // The host ends its turn; then the guest's game is sent actions it must refuse.
    struct Case {
        const char* Name;
        std::function<void(Message&, const Game&)> Spoil;
        std::string Says;
        Match::State Then = Match::State::Stopped;
    };
    const std::vector<Case> cases = {
        {"a refused action",
         [](Message& m, const Game& game) {
             // Finds the first spell row the rules refuse in the guest's game; FAIL ends this
             // lambda only, not the test.
             for (int row = 0; row < MaxBookEntries; ++row)
                 if (!Accepts(game, Action::ChooseSpell(row))) {
                     m.Act = Action::ChooseSpell(row);
                     return;
                 }
             FAIL() << "every spell is castable";
         },
         "rules refuse"},
        {"a draw without its link", [](Message& m, const Game&) { m.HasReveal = false; },
         "without its draw's link"},
        {"a wrong link", [](Message& m, const Game&) { m.Reveal.fill(5); }, "does not match its commitment"},
        {"a link on an action that draws nothing",
         [](Message& m, const Game&) { m.Act = Action::Press(MouseButton::Left, 2, 2); }, "draws nothing"},
        {"made on another game", [](Message& m, const Game&) { m.Before.fill(7); }, "",
         Match::State::Desynced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Duel duel;
        duel.Connect();
        // A host's end of turn, as its game would send it, spoiled on the way.
        Message m;
        m.What = Message::Type::Act;
        // Sequence 1 and the guest's current hash make this the host's first action, as the host
        // itself would send it.
        m.Seq = 1;
        m.Act = Action::EndTurn();
        m.Before = GameHash(duel.Guest.CurrentGame());
        m.HasReveal = true;
        Digest secret{};
        secret.fill(1);
        m.Reveal = OwnChain(secret).Link(2);
        c.Spoil(m, duel.Guest.CurrentGame());
        const Digest before = GameHash(duel.Guest.CurrentGame());
        duel.Guest.OnBytes(Frame(m), duel.Now);
        // Pump, not Collect, so whatever the guest answers reaches the host, as the desync case
        // below needs.
        duel.Pump();
        EXPECT_EQ(duel.Guest.GetState(), c.Then);
        EXPECT_EQ(GameHash(duel.Guest.CurrentGame()), before);
        if (c.Then == Match::State::Stopped) {
            EXPECT_NE(Duel::Text(duel.GuestEvents, Kind::Stopped).find(c.Says), std::string::npos)
                << Duel::Text(duel.GuestEvents, Kind::Stopped);
        } else {
            // The desync must be reported to the host too, so both sides know the games differ.
            EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::Desynced), 1); // the host was told
        }
    }
}

TEST(NetPlay, ChatResignAndANewGameAfterTheEnd)
{
    Duel duel;
    duel.Connect();
    duel.Guest.Chat("good luck");
    duel.Pump();
    EXPECT_EQ(Duel::Text(duel.HostEvents, Kind::Chat), "good luck");
    // A flood of chat: five lines in ten seconds are shown, the rest dropped.
    for (int i = 0; i < 8; ++i)
        duel.Guest.Chat("again");
    duel.Pump();
    EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::Chat), 5);

    // A played turn first, so the resignation comes in a game under way.
    duel.PlayTurn(3);
    duel.Guest.Resign();
    duel.Pump();
    EXPECT_EQ(duel.Host.GetState(), Match::State::Ended);
    EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::Resigned), 1);
    // Once ended, the match refuses every action, even an EndTurn.
    EXPECT_FALSE(duel.Host.Play(Action::EndTurn()));

    const Digest old = GameHash(duel.Host.CurrentGame());
    duel.Host.OfferNewGame();
    duel.Pump();
    EXPECT_EQ(Duel::Count(duel.GuestEvents, Kind::Offered), 1);
    duel.Guest.AcceptNewGame();
    duel.Pump();
    EXPECT_EQ(duel.Host.GetState(), Match::State::Playing);
    EXPECT_EQ(duel.Guest.GetState(), Match::State::Playing);
    // The new game restarts the count of applied actions at 0 and deals a game with a different
    // hash from the old one.
    EXPECT_EQ(duel.Host.Applied(), 0);
    EXPECT_TRUE(duel.Same());
    EXPECT_NE(GameHash(duel.Host.CurrentGame()), old);
}

// ---- the line ----

TEST(NetLine, ADropAnywhereResumesWithNothingLostOrAppliedTwice)
{
    // The line drops after the k-th delivery of each game; the game goes on to the same end as
    // a game on an unbroken line.
    Duel calm;
    calm.Connect();
    for (std::uint32_t turn = 0; turn < 6; ++turn)
        calm.PlayTurn(turn);
    // Each cut halves a different delivery to the guest, so the break falls at a different point
    // of the handshake or play.
    for (int cut : {1, 2, 3, 5, 8, 13, 21}) {
        SCOPED_TRACE(cut);
        Duel duel;
        duel.Connect();
        int deliveries = 0;
        bool dropped = false;
        // Only the cut-th non-empty delivery is halved and only once, so the line breaks once
        // mid-frame and stays whole afterward.
        duel.Tamper = [&](std::string& bytes) {
            if (!dropped && !bytes.empty() && ++deliveries == cut) {
                bytes.resize(bytes.size() / 2); // half of it arrives, then the line is gone
                dropped = true;
            }
        };
        for (std::uint32_t turn = 0; turn < 6; ++turn) {
            duel.PlayTurn(turn);
            // Drop only while the host still counts itself connected, so an earlier drop is not
            // repeated.
            if (dropped && duel.Host.Connected()) {
                duel.Drop();
                // A distinct seed for the turn played after the resume, since the drop may have
                // fallen inside a turn.
                duel.PlayTurn(100 + turn); // a turn of its own: the drop may fall in a turn
            }
        }
        duel.Pump();
        EXPECT_TRUE(duel.Same());
        EXPECT_EQ(duel.Host.Applied(), duel.Guest.Applied());
        // The host's log must number its entries 1, 2, 3 with no gap or repeat, so nothing was
        // lost or applied twice.
        for (std::size_t i = 0; i < duel.Host.Log().size(); ++i)
            EXPECT_EQ(duel.Host.Log()[i].Seq, static_cast<long long>(i) + 1);
        EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::Stopped) + Duel::Count(duel.GuestEvents, Kind::Stopped),
                  0);
        EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::Desynced), 0);
    }
}

TEST(NetLine, ADamagedByteIsCaughtAndTheLineResumed)
{
    for (int at : {0, 3, 5, 9, 40, 200}) {
        SCOPED_TRACE(at);
        Duel duel;
        duel.Connect();
        int deliveries = 0;
        duel.Tamper = [&](std::string& bytes) {
            // The third non-empty delivery to the guest has one bit flipped at a position wrapped
            // into its length.
            if (++deliveries == 3 && !bytes.empty())
                bytes[static_cast<std::size_t>(at) % bytes.size()] ^= 0x10;
        };
        for (std::uint32_t turn = 0; turn < 4; ++turn) {
            duel.PlayTurn(turn);
            // Once the guest has noticed the damage the line is dropped and restored; the check on
            // Connected keeps that to one drop.
            if (Duel::Count(duel.GuestEvents, Kind::LinkLost) && duel.Guest.Connected())
                duel.Drop();
        }
        duel.PlayTurn(9);
        // Exactly one LinkLost: the damage is noticed once, and the resumed line carries the rest
        // without further loss.
        EXPECT_EQ(Duel::Count(duel.GuestEvents, Kind::LinkLost), 1);
        EXPECT_TRUE(duel.Same());
        EXPECT_EQ(duel.Host.Applied(), duel.Guest.Applied());
        EXPECT_EQ(duel.Guest.GetState(), Match::State::Playing);
    }
}

TEST(NetLine, WhatIsPlayedWhileTheOtherIsAwayReachesThemAfterTheResume)
{
    Duel duel;
    duel.Connect();
    duel.PlayTurn(1);
    duel.Host.LinkDown(duel.Now);
    // Both sides are down before the mover plays, so nothing played below can reach the other side
    // until the resume.
    duel.Guest.LinkDown(duel.Now);
    net::Match& mover = duel.OnTurn();
    // An action that draws nothing, played while the line is down.
    Action first = Action::EndTurn();
    // Tries each legal choice on a copy and keeps the first, other than EndTurn, that leaves the
    // random source untouched: one that draws nothing.
    for (const Action& choice : RandomChoices(mover.CurrentGame())) {
        Game trial = mover.CurrentGame();
        Apply(trial, choice);
        if (choice.What != Action::Kind::EndTurn && trial.Random == mover.CurrentGame().Random) {
            first = choice;
            break;
        }
    }
    ASSERT_NE(first, Action::EndTurn());
    // An action that draws nothing needs no link from the other side, so it is applied at once
    // even with the line down.
    ASSERT_TRUE(mover.Play(first));
    ASSERT_FALSE(mover.Waiting());
    mover.Chat("still there?");
    // The mover's side of the new connection is up first and plays on before the greeting.
    (&mover == &duel.Host ? duel.Host : duel.Guest).LinkUp(duel.Now);
    // An EndTurn draws, so with the other side still away the mover can only wait.
    ASSERT_TRUE(mover.Play(Action::EndTurn())); // a draw, waiting for the other's link
    ASSERT_TRUE(mover.Waiting());
    (&mover == &duel.Host ? duel.Guest : duel.Host).LinkUp(duel.Now);
    duel.Pump();
    EXPECT_TRUE(duel.Same());
    EXPECT_FALSE(mover.Waiting());
    // After the pump the pending draw has gone through: the turn has passed to the other side.
    EXPECT_NE(mover.CurrentGame().CurrentPlayer(), mover.LocalSeat()); // the turn passed
    EXPECT_EQ(duel.Host.Applied(), duel.Guest.Applied());
    EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::Stopped) + Duel::Count(duel.GuestEvents, Kind::Stopped), 0);
    const auto& other = &mover == &duel.Host ? duel.GuestEvents : duel.HostEvents;
    // The chat sent while the line was down reaches the other side after the resume.
    EXPECT_EQ(Duel::Text(other, Kind::Chat), "still there?");
}

TEST(NetLine, AResumedDrawIsTheSameDraw)
{
    // The guest's drawing action reaches the host, the host's answer is lost: after the drop the
    // host answers again and the guest applies the action once, with the same outcome.
    Duel duel;
    duel.Connect();
    // Seed 1 plays the host's first turn, leaving the guest on turn.
    duel.PlayTurn(1); // the host's turn
    ASSERT_TRUE(duel.Guest.LocalOnTurn());
    ASSERT_TRUE(duel.Guest.Play(Action::EndTurn()));
    duel.Collect();
    // Only the guest's action is delivered, and only to the host; the host applies it and answers.
    duel.Host.OnBytes(std::exchange(duel.ToHost, std::string()), duel.Now);
    duel.Collect();
    duel.ToGuest.clear(); // the answer is lost
    // The host has applied one action more than the guest: the gap the resume must close.
    EXPECT_EQ(duel.Host.Applied(), duel.Guest.Applied() + 1);
    duel.Drop();
    EXPECT_TRUE(duel.Same());
    EXPECT_EQ(duel.Host.Applied(), duel.Guest.Applied());
    // One Resumed event on the guest: the resend after the drop closes the gap and the action is
    // applied once.
    EXPECT_EQ(Duel::Count(duel.GuestEvents, Kind::Resumed), 1);
}

TEST(NetLine, SilenceIsNoticedAndALongWaitAsksForASave)
{
    Duel duel;
    duel.Connect();
    // One ping interval with nothing heard makes the host send a ping.
    duel.Now += PingEvery;
    duel.Host.OnTick(duel.Now);
    EXPECT_FALSE(duel.Host.TakeOutput().empty()); // a ping
    // Silence up to the limit makes the host give the line up as lost.
    duel.Now += SilenceLimit;
    duel.Host.OnTick(duel.Now);
    duel.Collect();
    EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::LinkLost), 1);
    duel.Host.LinkDown(duel.Now);
    // One tick short of LongAway after the line went down, no long wait is reported yet.
    duel.Now += LongAway - 1;
    duel.Host.OnTick(duel.Now);
    duel.Now += 1;
    duel.Host.OnTick(duel.Now);
    // A second tick at the same moment must not report again: the count below stays at 1.
    duel.Host.OnTick(duel.Now);
    duel.Collect();
    EXPECT_EQ(Duel::Count(duel.HostEvents, Kind::LongWait), 1);
}

TEST(NetLine, AStrangerCannotTakeTheGuestsPlace)
{
    Duel duel;
    duel.Connect();
    duel.Host.LinkDown(duel.Now);
    duel.Host.LinkUp(duel.Now);
    // Secret 7 makes it a different guest from the one in play.
    Match stranger(Config(Role::Guest, 7));
    stranger.LinkUp(duel.Now);
    duel.Host.OnBytes(stranger.TakeOutput(), duel.Now);
    duel.Collect();
    EXPECT_NE(Duel::Text(duel.HostEvents, Kind::Refused).find("already has"), std::string::npos);
    // The refusal leaves the running game untouched: the host is still Playing.
    EXPECT_EQ(duel.Host.GetState(), Match::State::Playing);
}

// ---- games that differ ----

TEST(NetDesync, ADifferentGameIsCaughtAtItsActionAndTheHostsGameGoesOn)
{
    MatchConfig guest = Config(Role::Guest, 2);
    int made = 0;
    guest.MakeGame = [&](const std::string& map, const PlayOptions& options, std::uint32_t seed) {
        Game game = GameOfFolder(GameDir, map, seed);
        game.Options = options;
        // Only the first game this side makes differs, by one unit of a resource; any game made
        // after it is exact.
        game.World->Players[0].Resources[0] += ++made == 1 ? 1 : 0; // the first game differs
        return game;
    };
    Duel duel(Config(Role::Host, 1), guest);
    duel.Connect();
    EXPECT_EQ(duel.Host.GetState(), Match::State::Desynced);
    EXPECT_EQ(duel.Guest.GetState(), Match::State::Desynced);
    EXPECT_EQ(Duel::Count(duel.GuestEvents, Kind::Desynced), 1);
    EXPECT_FALSE(duel.Host.Play(Action::EndTurn()));
    // The record of the desync holds the start message, the point at which the games first
    // differed.
    EXPECT_NE(duel.Host.DesyncRecord().find("\"start\""), std::string::npos);

    // The guest takes the host's game in place of its own; play then goes on from the host's game.
    duel.Guest.AskHostGame();
    duel.Pump();
    EXPECT_EQ(duel.Guest.GetState(), Match::State::Playing);
    EXPECT_TRUE(duel.Same());
    for (std::uint32_t turn = 0; turn < 4; ++turn)
        duel.PlayTurn(turn);
    EXPECT_TRUE(duel.Same());
    EXPECT_EQ(duel.Host.GetState(), Match::State::Playing);
}

TEST(NetDesync, AGameGoneOnFromASaveIsTheHostsGame)
{
    Game saved = GameOfFolder(GameDir, "river", 5);
    // A game already one turn in, so it cannot be mistaken for a freshly dealt game of the map.
    Apply(saved, Action::EndTurn());
    MatchConfig host = Config(Role::Host, 1);
    host.Map = "river";
    Duel duel(host, Config(Role::Guest, 2));
    // ContinueFrom is called before the guest connects, so the guest must take the saved game, not
    // a deal.
    duel.Host.ContinueFrom(saved);
    duel.Connect();
    ASSERT_EQ(duel.Guest.GetState(), Match::State::Playing);
    EXPECT_TRUE(duel.Same());
    // The host's game keeps exactly the saved game's hash: continuing does not deal anew.
    EXPECT_EQ(GameHash(duel.Host.CurrentGame()), GameHash(saved));
    duel.PlayTurn(2);
    EXPECT_TRUE(duel.Same());
}

// ---- the hash of a whole game ----

namespace
{

// A game some turns in, played by the computer players: monsters, a battle log, a turn log.
Game PlayedGame(int turns)
{
    Game game = GameOfFolder(GameDir, "ruins", 11);
    for (int turn = 0; turn < turns && !GameOver(game); ++turn) {
        // Only actions the rules accept are applied, since a plan may hold moves the game no
        // longer allows.
        for (const Action& action : PlanTurn(game, Level::Easy))
            if (Accepts(game, action))
                Apply(game, action);
        // Each turn ends with an EndTurn even if the plan held none.
        Apply(game, Action::EndTurn());
    }
    return game;
}

std::string NeutralSave(const Game& game)
{
    Game unseated = game;
    // Both seats are cleared, so saves compared through this function differ only in the game
    // itself, not in who sits where.
    unseated.Seats[0] = unseated.Seats[1] = Seat{};
    return WriteSave(unseated, {GameDir, "ruins", "S1", "net", ""});
}

} // namespace

TEST(NetHash, EveryPartOfTheGameThatPlayChangesChangesTheHash)
{
    const Game base = PlayedGame(12);
    // At least one monster is needed; the monster cases below change the first monster found.
    ASSERT_GT(base.World->Players[0].MonsterCount + base.World->Players[1].MonsterCount, 0);
    ASSERT_FALSE(base.History.empty());
    ASSERT_FALSE(base.TurnLog.empty());
    struct Case {
        const char* Name;
        std::function<void(Game&)> Change;
    };
    auto firstMonster = [](Game& g) -> MonType& {
        // Player 0's first monster if it has any, else player 1's; the assertion above guarantees
        // one of them has one.
        PlayerType& owner = g.World->Players[g.World->Players[0].MonsterCount > 0 ? 0 : 1];
        return owner.Monsters[0];
    };
    const std::vector<Case> cases = {
        {"turn", [](Game& g) { ++g.TurnNumber; }},
        {"placing", [](Game& g) { g.Placing.Row += 1; }},
        {"placing a spell", [](Game& g) { g.Placing.Spell = !g.Placing.Spell; }},
        {"options", [](Game& g) { g.Options.NonStopAttack = !g.Options.NonStopAttack; }},
        {"turn log", [](Game& g) { g.TurnLog.back().Turn += 1; }},
        {"battle log event", [](Game& g) { g.History.back().Happened.push_back(Event{}); }},
        {"battle log value", [](Game& g) { g.History.front().Turn += 1; }},
        {"random source", [](Game& g) { g.Random.discard(1); }},
        {"player on turn", [](Game& g) { g.World->CurrentPlayer = 1 - g.World->CurrentPlayer; }},
        {"castle life", [](Game& g) { g.World->Players[1].Life -= 1; }},
        {"resources", [](Game& g) { g.World->Players[0].Resources[5] += 1; }},
        {"monster life", [&](Game& g) { firstMonster(g).Life -= 1; }},
        {"monster moves", [&](Game& g) { firstMonster(g).MovesLeft += 1; }},
        {"monster ability", [&](Game& g) { firstMonster(g).Abilities[4] ^= 1; }},
        {"monster name", [&](Game& g) { firstMonster(g).Name += "x"; }},
        {"lasting spell",
         [&](Game& g) {
             MonType& m = firstMonster(g);
             // The new entry is written at LastingCount, and the count is then raised to include
             // it.
             m.Lasting[m.LastingCount++] = {SpellEffect::Ward, 0, 2, 1, 0};
         }},
        {"monster bought", [](Game& g) { g.World->Players[0].MonsterCount += 1; }},
        {"corpse",
         [](Game& g) {
             g.World->Corpses[g.World->CorpseCount] = {3, 4, 0, "Bones", 0, 0};
             ++g.World->CorpseCount;
         }},
        {"closed cell", [](Game& g) { g.World->Closed[g.World->ClosedCount++] = {1, 2, 1, 0, 3, 4}; }},
        {"magic record", [](Game& g) { g.World->Magics[g.World->MagicCount++] = {1, "Glow", 2}; }},
        {"board", [](Game& g) { g.World->Map[15][17] += 1; }},
        {"move zone", [](Game& g) { g.World->MoveZone[0][0] += 1; }},
        {"attack zone", [](Game& g) { g.World->AttackZone[7][9] += 1; }},
        {"cast zone", [](Game& g) { g.World->CastZone[3][3] += 1; }},
        {"selection", [](Game& g) { g.World->Selection.X += 1; }},
        {"book page", [](Game& g) { g.World->Book.Page += 1; }},
        {"book affordable", [](Game& g) { g.World->Book.Creatures.Affordable[0] ^= 1; }},
        {"spell cast", [](Game& g) { g.World->SpellCast ^= 1; }},
    };
    const Digest before = GameHash(base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Game changed = base;
        c.Change(changed);
        // Each change must be one a save keeps; otherwise the hash being unchanged could be
        // correct.
        ASSERT_NE(NeutralSave(changed), NeutralSave(base)); // the change is one a save keeps
        EXPECT_NE(GameHash(changed), before);
    }
    // Who sits at each side is each window's own business.
    Game seated = base;
    // A seat change leaves the hash the same, so two windows seating different players still
    // agree.
    seated.Seats[1] = {true, Level::Hard};
    EXPECT_EQ(GameHash(seated), before);
}

TEST(NetHash, AGameAndItsSaveReadBackHashAlikeAndTheHashFollowsTheSave)
{
    // Along a played game, the hash changes exactly when the save does; and a game read back
    // from its save (a snapshot, a continued game) hashes as the game it was written from.
    Game game = GameOfFolder(GameDir, "ruins", 4);
    std::string save = NeutralSave(game);
    Digest hash = GameHash(game);
    int changes = 0;
    for (int turn = 0; turn < 10 && !GameOver(game); ++turn) {
        std::vector<Action> plan = PlanTurn(game, Level::Easy);
        plan.push_back(Action::EndTurn());
        for (const Action& action : plan) {
            if (!Accepts(game, action))
                continue;
            Apply(game, action);
            const std::string nextSave = NeutralSave(game);
            const Digest nextHash = GameHash(game);
            // For each applied action the save changes exactly when the hash does, checked step by
            // step.
            EXPECT_EQ(nextSave != save, nextHash != hash) << Describe(action);
            changes += nextHash != hash;
            save = nextSave;
            hash = nextHash;
        }
        const SavedGame saved =
            ReadSave(WriteSave(game, {GameDir, "ruins", "S1", "net", GameFingerprint(GameDir, "ruins")}));
        EXPECT_EQ(GameHash(saved.Play), hash) << "turn " << turn;
    }
    // More than 20 steps changed the hash, so the check above saw real changes, not only steps
    // that left the game alone.
    EXPECT_GT(changes, 20);
}
