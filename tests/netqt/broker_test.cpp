// Two sessions through a real broker: a match played over MqttLines, a broker that restarts and
// a line dropped, a guest with another code, messages forged or sent again by a third client of
// the broker, a broker that cannot be reached.
#include "broker.h"
#include "net/duel.h"
#include "netqt/mqtt_line.h"
#include "netqt/net_session.h"

#include <QSignalSpy>

#include <memory>
#include <mosquitto.h>
#include <random>

using Kind = net::MatchEvent::Kind;

namespace
{

// One limit for every wait on the broker or the other session; a wait that runs out fails the test
// instead of hanging it.
constexpr int Patience = 30000; // ms: real network events, waited for with a generous limit

// Keeps the Qt event loop turning while it polls, so MqttLine and NetSession get their socket
// events and timers between checks of done.
bool Eventually(const std::function<bool()>& done, int ms = Patience)
{
    return QTest::qWaitFor(done, ms);
}

// A plain client of the broker, as anyone else on it: hears everything under a topic and
// publishes whatever it likes.
class Stranger
{
  public:
    // The client runs no network thread of its own: connect, subscribe, publish and incoming
    // messages only move while Loop calls mosquitto_loop. The library is set up here, and each
    // callback gets this object back as its user pointer.
    explicit Stranger(quint16 port)
    {
        mosquitto_lib_init();
        mosq_ = mosquitto_new(nullptr, true, this);
        // Each message becomes a pair of topic and payload. The payload is copied, because the
        // library owns the message only for the duration of the callback.
        mosquitto_message_callback_set(mosq_, [](mosquitto*, void* self, const mosquitto_message* m) {
            static_cast<Stranger*>(self)->Heard.push_back(
                {m->topic, QByteArray(static_cast<const char*>(m->payload), m->payloadlen)});
        });
        // Set when the broker acknowledges a subscription; Subscribe clears it first and then
        // waits for it.
        mosquitto_subscribe_callback_set(mosq_, [](mosquitto*, void* self, int, int, const int*) {
            static_cast<Stranger*>(self)->subscribed_ = true;
        });
        // Counts the broker's acknowledgements of QoS 1 publishes; Publish compares it with the
        // count taken before sending.
        mosquitto_publish_callback_set(
            mosq_, [](mosquitto*, void* self, int) { ++static_cast<Stranger*>(self)->acked_; });
        // Keepalive of 30 seconds. True only means the connect call succeeded; the broker's answer
        // is read later, inside Loop.
        connected_ = mosquitto_connect(mosq_, "127.0.0.1", port, 30) == MOSQ_ERR_SUCCESS;
    }
    ~Stranger()
    {
        mosquitto_disconnect(mosq_);
        mosquitto_destroy(mosq_);
    }
    bool Connected() const { return connected_; }
    bool Subscribe(const QByteArray& topic)
    {
        subscribed_ = false;
        // QoS 1, so the wait for the acknowledgement also shows the broker has taken the
        // subscription before anything is published.
        mosquitto_subscribe(mosq_, nullptr, topic.constData(), 1);
        return Loop([this] { return subscribed_; });
    }
    bool Publish(const QByteArray& topic, const QByteArray& payload, bool retain = false)
    {
        const int before = acked_;
        mosquitto_publish(mosq_, nullptr, topic.constData(), static_cast<int>(payload.size()),
                          payload.constData(), 1, retain);
        // True once the broker has acknowledged this message. That does not mean the sessions have
        // processed it, which is why the checks on refusals wait with Eventually.
        return Loop([&] { return acked_ > before; });
    }
    // Reads what came so far.
    void Listen()
    {
        // The condition never holds, so this always runs the full 300 ms and stores whatever
        // arrives meanwhile.
        Loop([] { return false; }, 300);
    }
    std::vector<std::pair<QByteArray, QByteArray>> Heard;

  private:
    // Turns the network loop in 20 ms slices until done holds or ms runs out. It gives up at once
    // with false if mosquitto_loop reports an error, such as a lost connection.
    bool Loop(const std::function<bool()>& done, int ms = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < ms)
            if (mosquitto_loop(mosq_, 20, 1) != MOSQ_ERR_SUCCESS)
                return false;
        return done();
    }
    mosquitto* mosq_ = nullptr;
    bool connected_ = false;
    bool subscribed_ = false;
    int acked_ = 0;
};

class BrokerGame : public ::testing::Test
{
  protected:
    // Each test gets a fresh game code, so its topics do not meet another test's.
    void SetUp() override { code = NewGameCode(); }

    void Open(net::Role role, const QString& gameCode)
    {
        QString problem;
        // The line belongs to the session built just below. Open requires a broker that is already
        // started, because it takes the broker's address.
        MqttLine* line = MakeBrokerLine(role, broker.Address(), gameCode, nullptr, &problem);
        ASSERT_NE(line, nullptr) << problem.toStdString();
        // The host is given 1 and the guest 2, together with its role.
        auto session = std::make_unique<NetSession>(Config(role, role == net::Role::Host ? 1 : 2), line);
        auto& events = role == net::Role::Host ? hostEvents : guestEvents;
        // Events are collected by side so that tests can count kinds and read their text through
        // Duel.
        QObject::connect(session.get(), &NetSession::Event,
                         [&events](const net::MatchEvent& event) { events.push_back(event); });
        // The line is started only after the event handler is connected, so events raised on the
        // way up are recorded too.
        line->Start();
        (role == net::Role::Host ? host : guest) = std::move(session);
    }
    // The cast holds because Open always gives each session an MqttLine.
    MqttLine& HostLine() { return static_cast<MqttLine&>(host->Line()); }
    MqttLine& GuestLine() { return static_cast<MqttLine&>(guest->Line()); }

    void ExpectStarted()
    {
        ASSERT_TRUE(Eventually([&] {
            return host->Match().GetState() == net::Match::State::Playing &&
                   guest->Match().GetState() == net::Match::State::Playing;
        })) << "the match did not start through the broker";
        // Each side's Joined event names the other player: the guest hears of Ann, the host of Bo.
        EXPECT_EQ(Duel::Text(guestEvents, Kind::Joined), "Ann");
        EXPECT_EQ(Duel::Text(hostEvents, Kind::Joined), "Bo");
    }

    bool InStep()
    {
        const net::Match& h = host->Match();
        const net::Match& g = guest->Match();
        // Both sides must be connected, must have applied the same number of actions, and neither
        // may be waiting; only then is it safe for a side to act and expect the other to follow.
        return h.Connected() && g.Connected() && h.Applied() == g.Applied() && !h.Waiting() && !g.Waiting();
    }

    // The side on turn plays some random actions of the seed and ends its turn, each one
    // waited for at the other side.
    void PlayTurn(std::uint32_t seed)
    {
        ASSERT_TRUE(Eventually([&] { return InStep(); })) << "the sides are not in step";
        // The host's view decides who moves. When the host is not on turn, the guest must be,
        // because the sides are in step.
        NetSession& mover = host->Match().LocalOnTurn() ? *host : *guest;
        const int side = mover.Match().LocalSeat();
        std::mt19937 pick(seed);
        // At most eight actions, and it stops early once the turn has passed, so a choice that
        // ends the turn by itself finishes the loop.
        for (int step = 0; step < 8 && mover.Match().LocalOnTurn(); ++step) {
            const std::vector<Action> choices = RandomChoices(mover.Match().CurrentGame());
            if (choices.empty())
                break;
            const Action action = choices[pick() % choices.size()];
            // EndTurn is skipped among the random picks so that the turn is ended only once,
            // explicitly, after the loop.
            if (action.What == Action::Kind::EndTurn)
                continue;
            mover.Play(action);
            ASSERT_TRUE(Eventually([&] { return InStep(); })) << "an action did not reach the other side";
        }
        // This is skipped when an action has already handed the turn over, because EndTurn would
        // then be played out of turn.
        if (mover.Match().LocalOnTurn() && mover.Match().CurrentGame().CurrentPlayer() == side) {
            ASSERT_TRUE(mover.Play(Action::EndTurn()));
        }
        ASSERT_TRUE(Eventually([&] { return InStep() && !mover.Match().LocalOnTurn(); }))
            << "the end of the turn did not reach the other side";
    }

    void ExpectSame()
    {
        EXPECT_EQ(host->Match().Applied(), guest->Match().Applied());
        EXPECT_EQ(net::GameHash(host->Match().CurrentGame()), net::GameHash(guest->Match().CurrentGame()));
        // None of these failure events may have reached either side.
        for (const auto* events : {&hostEvents, &guestEvents})
            for (Kind bad : {Kind::Stopped, Kind::Desynced, Kind::Refused})
                EXPECT_EQ(Duel::Count(*events, bad), 0) << Duel::Text(*events, bad);
    }

    TestBroker broker;
    QString code;
    std::unique_ptr<NetSession> host, guest;
    std::vector<net::MatchEvent> hostEvents, guestEvents;
};

} // namespace

TEST_F(BrokerGame, TwoSessionsPlayAndResumeAfterTheBrokerRestartsAndAfterADrop)
{
    START_BROKER(broker);
    Open(net::Role::Host, code);
    Open(net::Role::Guest, code);
    ExpectStarted();
    EXPECT_TRUE(HostLine().Up());
    EXPECT_TRUE(GuestLine().Up());
    PlayTurn(1);
    PlayTurn(2);
    ExpectSame();
    // The number of actions applied before the broker goes away; later checks compare against it.
    const long long before = host->Match().Applied();
    ASSERT_GT(before, 1);

    // The broker goes away under both and comes back on the same port.
    broker.Stop();
    // Both lines must notice that the broker has gone before the offline action is tried.
    ASSERT_TRUE(Eventually([&] { return !HostLine().Up() && !GuestLine().Up(); }));
    EXPECT_FALSE(HostLine().OnBroker());
    // An action played meanwhile (one that does not draw, so it applies at once) reaches the
    // other side when the broker is back.
    NetSession& mover = host->Match().LocalOnTurn() ? *host : *guest;
    long long offline = 0;
    // Each choice is tried on a copy. One that leaves the random state unchanged has drawn
    // nothing, so it can apply locally without an answer from the other side.
    for (const Action& action : RandomChoices(mover.Match().CurrentGame())) {
        Game trial = mover.Match().CurrentGame();
        Apply(trial, action);
        if (action.What != Action::Kind::EndTurn && trial.Random == mover.Match().CurrentGame().Random &&
            mover.Play(action)) {
            offline = 1;
            break;
        }
    }
    // Applied grows at once, even though no broker carries the action.
    EXPECT_EQ(mover.Match().Applied(), before + offline);
    // The broker reuses the port it was given the first time, so both lines find it at the same
    // address.
    START_BROKER(broker);
    // Each side says the other is back once: the host at the guest's hello, the guest at the
    // host's welcome.
    auto resumed = [&](int times) {
        // The counts are totals since the start of the test, so the second resume expects 2 and
        // not 1.
        return Eventually([&] {
            return Duel::Count(hostEvents, Kind::Resumed) == times &&
                   Duel::Count(guestEvents, Kind::Resumed) == times && InStep();
        });
    };
    ASSERT_TRUE(resumed(1)) << "the match did not resume after the broker came back";
    EXPECT_EQ(offline, 1) << "no action to play while the broker was away";
    EXPECT_EQ(host->Match().Applied(), before + offline);
    ExpectSame();
    PlayTurn(3);
    ExpectSame();

    // One line dropped (the match found it broken): both see it go and come back.
    QSignalSpy hostDown(&HostLine(), &NetLine::WentDown);
    // Dropping only the guest's line must also make the host's line go down exactly once, which
    // the spy counts.
    GuestLine().Drop();
    ASSERT_TRUE(resumed(2)) << "the match did not resume after the line was dropped";
    EXPECT_EQ(hostDown.count(), 1);
    PlayTurn(4);
    ExpectSame();
    EXPECT_GT(host->Match().Applied(), before);
    EXPECT_EQ(host->Match().Log().size(), guest->Match().Log().size());
    const MqttLine::Refusals& refused = HostLine().Refused();
    // A restart and a drop must not cause refused or skipped messages on the host's line.
    EXPECT_EQ(refused.Forged + refused.Malformed + refused.Gaps, 0);
}

TEST_F(BrokerGame, AGuestWithAnotherCodeNeverMeetsTheHost)
{
    START_BROKER(broker);
    Open(net::Role::Host, code);
    QString other = NewGameCode();
    // New codes are drawn until one differs from the host's, because equal codes would let the
    // stray guest meet the host.
    while (other == code)
        other = NewGameCode();
    QString problem;
    std::unique_ptr<MqttLine> stray(
        MakeBrokerLine(net::Role::Guest, broker.Address(), other, nullptr, &problem));
    ASSERT_TRUE(stray) << problem.toStdString();
    QSignalSpy strayUp(stray.get(), &NetLine::WentUp);
    stray->Start();
    // Both lines are on the broker, yet the differing topic roots keep them apart.
    ASSERT_TRUE(Eventually([&] { return HostLine().OnBroker() && stray->OnBroker(); }));
    EXPECT_NE(stray->TopicRoot(), HostLine().TopicRoot());
    // The right guest comes after the stray one and meets the host; the stray one has not.
    Open(net::Role::Guest, code);
    ExpectStarted();
    // The stray line never went up, not even after the right guest joined.
    EXPECT_EQ(strayUp.count(), 0);
    EXPECT_FALSE(stray->Up());
    const MqttLine::Refusals& refused = HostLine().Refused();
    EXPECT_EQ(refused.Forged + refused.Malformed + refused.Stale, 0);
}

TEST_F(BrokerGame, MessagesForgedOrSentAgainByAnotherClientAreRefusedAndChangeNothing)
{
    START_BROKER(broker);
    Stranger stranger(broker.Port());
    ASSERT_TRUE(stranger.Connected());
    // The stranger subscribes before the sessions open, so it hears the match from its first
    // message.
    ASSERT_TRUE(stranger.Subscribe("velm/#"));
    Open(net::Role::Host, code);
    Open(net::Role::Guest, code);
    ExpectStarted();
    PlayTurn(1);
    stranger.Listen();

    // What the stranger saw: topics that do not show the code, and the guest's messages.
    const QByteArray root = HostLine().TopicRoot().toLatin1();
    QByteArray guestData;
    const QByteArray written = code.toLatin1();
    const QByteArray bare = QByteArray(written).replace('-', "");
    for (const auto& [topic, payload] : stranger.Heard) {
        EXPECT_TRUE(topic.startsWith(root)) << topic.toStdString();
        // The topic is compared in upper case, both with the code as written and with its dashes
        // removed, so neither form may appear in it.
        EXPECT_FALSE(topic.toUpper().contains(written) || topic.toUpper().contains(bare))
            << topic.toStdString();
        // Only the first message on the guest's data topic is kept; it is sent again later,
        // unchanged.
        if (topic == root + "g/d" && guestData.isEmpty())
            guestData = payload;
    }
    // The forged message copies the first 33 bytes of this one, adds 8 more and ends with 32
    // bytes, so anything shorter than 41 + 32 bytes is not a guest message to shape it from.
    ASSERT_GE(guestData.size(), 41 + 32) << "the stranger heard none of the guest's messages";

    const long long applied = host->Match().Applied();
    const net::Digest hash = net::GameHash(host->Match().CurrentGame());
    // A frame of the match, bare; one with the guest's header, the next number and a wrong
    // HMAC; a presence with a wrong HMAC; one too long; and the guest's first message again.
    net::Message end;
    end.What = net::Message::Type::Act;
    end.Seq = applied + 1;
    end.Act = Action::EndTurn();
    // This is a frame a session would accept if it came properly wrapped, an end of turn with the
    // next number, sent here without the line's wrapping.
    const QByteArray frame = QByteArray::fromStdString(net::EncodeFrame(net::Encode(end)));
    QByteArray shaped = guestData.left(33);
    for (int i = 0; i < 8; ++i)
        shaped += static_cast<char>(i == 7 ? 100 : 0);
    shaped += frame + QByteArray(32, '\x5a');
    QByteArray presence("P");
    presence += QByteArray(16, '\x11') + QByteArray(7, '\x7f') + QByteArray(1, '\x01') +
                QByteArray(1, '\x01') + QByteArray(32, '\x22');
    // Five publishes on the host's incoming topics. Each waits only for the broker's
    // acknowledgement.
    ASSERT_TRUE(stranger.Publish(root + "g/d", frame));
    ASSERT_TRUE(stranger.Publish(root + "g/d", shaped));
    ASSERT_TRUE(stranger.Publish(root + "g/s", presence));
    ASSERT_TRUE(stranger.Publish(root + "g/d", QByteArray(40000, 'D')));
    ASSERT_TRUE(stranger.Publish(root + "g/d", guestData));
    const MqttLine::Refusals& refused = HostLine().Refused();
    // Two forged, two malformed and one stale refusal are needed to cover the five messages. The
    // counters are read through a reference, so the wait sees them change.
    ASSERT_TRUE(Eventually([&] {
        return refused.Forged >= 2 && refused.Malformed >= 2 && refused.Stale >= 1;
    })) << "forged "
        << refused.Forged << ", malformed " << refused.Malformed << ", stale " << refused.Stale;
    // Zero gaps means that none of the five messages was taken as a skipped number.
    EXPECT_EQ(refused.Gaps, 0);
    EXPECT_TRUE(HostLine().Up());
    // The match state must be unchanged: the same applied count, the same game hash, and still
    // Playing.
    EXPECT_EQ(host->Match().Applied(), applied);
    EXPECT_EQ(net::GameHash(host->Match().CurrentGame()), hash);
    EXPECT_EQ(host->Match().GetState(), net::Match::State::Playing);
    // Play goes on as before.
    PlayTurn(2);
    ExpectSame();
}

TEST(BrokerLine, ABrokerThatCannotBeReachedFailsWithTheReason)
{
    struct Case {
        QString Broker;
        const char* Says;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("127.0.0.1:%1").arg(FreeTcpPort()), "cannot be reached"},
        {QStringLiteral("no-such-broker.invalid"), "is not known"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Broker.toStdString());
        QString problem;
        std::unique_ptr<MqttLine> line(
            MakeBrokerLine(net::Role::Guest, c.Broker, NewGameCode(), nullptr, &problem));
        ASSERT_TRUE(line) << problem.toStdString();
        QSignalSpy failed(line.get(), &NetLine::Failed);
        QSignalSpy up(line.get(), &NetLine::WentUp);
        line->Start();
        // Failed must come within the limit. Its first argument, from the first emission, is the
        // reason the line gives.
        ASSERT_TRUE(failed.wait(Patience));
        const QString reason = failed.at(0).at(0).toString();
        EXPECT_TRUE(reason.contains(QLatin1String(c.Says))) << reason.toStdString();
        EXPECT_FALSE(line->OnBroker());
        EXPECT_EQ(up.count(), 0);
    }
}

namespace
{

// Runs a program of the system for a test; false with what it said.
bool RunProgram(const QString& program, const QStringList& arguments, QString* why)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // Fails on a timeout, a crash or a non-zero exit. The channels are merged, so the message
    // carries both the program's output and its errors.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *why = program + QStringLiteral(" failed: ") + process.errorString() + QLatin1Char(' ') +
               QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

} // namespace

TEST(BrokerLine, ABrokerThatWantsALogInTakesOnlyTheRightOne)
{
    TestBroker broker;
    const QString passwords = broker.Folder() + QStringLiteral("/passwords");
    QString why;
    // The flag -c creates the password file and -b takes the password from the command line.
    ASSERT_TRUE(RunProgram(QStringLiteral("mosquitto_passwd"),
                           {QStringLiteral("-c"), QStringLiteral("-b"), passwords, QStringLiteral("ann"),
                            QStringLiteral("secret")},
                           &why))
        << why.toStdString();
    // Other users may read it, so a broker running as the mosquitto user can open it.
    QFile::setPermissions(passwords, QFile::permissions(passwords) | QFile::ReadOther);
    ASSERT_TRUE(broker.Start(&why, QStringLiteral("allow_anonymous false\npassword_file %1").arg(passwords)))
        << why.toStdString();
    const QString where = QStringLiteral("127.0.0.1:%1").arg(broker.Port());
    struct Case {
        QString Broker;
        bool Taken;
    };
    // No log-in, a wrong password and the right one; only the last may reach the broker.
    const std::vector<Case> cases = {
        {where, false},
        {QStringLiteral("mqtt://ann:wrong@") + where, false},
        {QStringLiteral("mqtt://ann:secret@") + where, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Broker.toStdString());
        QString problem;
        std::unique_ptr<MqttLine> line(
            MakeBrokerLine(net::Role::Host, c.Broker, NewGameCode(), nullptr, &problem));
        ASSERT_TRUE(line) << problem.toStdString();
        QSignalSpy failed(line.get(), &NetLine::Failed);
        line->Start();
        if (c.Taken) {
            EXPECT_TRUE(Eventually([&] { return line->OnBroker(); }));
            EXPECT_EQ(failed.count(), 0);
        } else {
            ASSERT_TRUE(failed.wait(Patience));
            const QString reason = failed.at(0).at(0).toString();
            // The substring authori matches either spelling of authorised.
            EXPECT_TRUE(reason.contains(QLatin1String("refused the connection")) &&
                        reason.contains(QLatin1String("authori")))
                << reason.toStdString();
        }
    }
}

TEST(BrokerLine, TlsMeetsOnlyABrokerWhoseCertificateIsTrusted)
{
    TestBroker broker;
    const QString key = broker.Folder() + QStringLiteral("/key.pem");
    const QString certificate = broker.Folder() + QStringLiteral("/certificate.pem");
    QString why;
    ASSERT_TRUE(RunProgram(QStringLiteral("openssl"),
                           {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                            QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                            QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                            QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=IP:127.0.0.1"), QStringLiteral("-keyout"), key,
                            QStringLiteral("-out"), certificate},
                           &why))
        << why.toStdString();
    for (const QString& file : {key, certificate})
        QFile::setPermissions(file, QFile::permissions(file) | QFile::ReadOther);
    ASSERT_TRUE(broker.Start(
        &why, QStringLiteral("allow_anonymous true\ncertfile %1\nkeyfile %2").arg(certificate, key)))
        << why.toStdString();
    const QString where = QStringLiteral("mqtts://127.0.0.1:%1").arg(broker.Port());

    // The system's authorities do not know this broker's certificate.
    QString problem;
    // This line uses the system's authorities only, so it must refuse the broker's self-signed
    // certificate.
    std::unique_ptr<MqttLine> stranger(
        MakeBrokerLine(net::Role::Guest, where, NewGameCode(), nullptr, &problem));
    ASSERT_TRUE(stranger) << problem.toStdString();
    QSignalSpy failed(stranger.get(), &NetLine::Failed);
    stranger->Start();
    ASSERT_TRUE(failed.wait(Patience));
    EXPECT_TRUE(failed.at(0).at(0).toString().contains(QLatin1String("not trusted")))
        << failed.at(0).at(0).toString().toStdString();

    // Trusting it, two sides meet over TLS.
    std::optional<BrokerAddress> address = ParseBroker(where, &problem);
    ASSERT_TRUE(address) << problem.toStdString();
    ASSERT_TRUE(address->Tls);
    // The certificate is self-signed, so it serves as its own authority.
    address->CaFile = certificate;
    const QString code = NewGameCode();
    // These lines are built directly from the parsed address, because the CA file is set on the
    // address and not given in the string.
    MqttLine host(net::Role::Host, *address, code);
    MqttLine guest(net::Role::Guest, *address, code);
    QSignalSpy hostFailed(&host, &NetLine::Failed);
    host.Start();
    guest.Start();
    EXPECT_TRUE(Eventually([&] { return host.Up() && guest.Up(); }));
    EXPECT_EQ(hostFailed.count(), 0);
}
