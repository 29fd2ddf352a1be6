// Network play through a message broker (MQTT, Debian's mosquitto or any other), for players
// who cannot reach each other directly. Both meet under a game code: the host makes it, the
// guest types it in.
//
// The broker and whoever else uses it learn nothing of the code and cannot take part:
//   - the code is stretched (PBKDF2-HMAC-SHA256) into a secret; the topics are named by a hash
//     of that secret, and every message carries an HMAC with a key of the sender's side;
//   - a message with a wrong or missing HMAC, an old one sent again, one for an earlier
//     connection or one out of order is dropped and counted (Refusals), never handed on;
//   - behind the line the match checks every message as it does over TCP.
//
// Presence: each side keeps a retained message on the broker saying it is there (and which
// connection of its is current); the broker's last will says it left. The line is Up while
// both sides are on the broker and each knows the other's current connection; the bytes of
// one such connection travel in numbered messages, so a lost or doubled one is noticed.
//
// The broker's client library runs on a thread of its own (name lookup, connecting and TLS
// never block the window); what it hears comes to the line's thread as queued calls. A line
// connects again by itself after a drop (0.5 s, then up to 4 s between tries). When the broker
// cannot be reached at all at the first try (unknown host, refused, no answer, refused log-in)
// the line says Failed with the reason and stops.
#pragma once

#include "net/match.h"
#include "netqt/net_session.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// Where the broker is: "host", "host:port", "mqtt://host:port" or "mqtts://user:password@host".
struct BrokerAddress {
    QString Host;
    quint16 Port = 1883;
    bool Tls = false; // mqtts: TLS, checked against the system's certificate authorities
    QString CaFile;   // mqtts: trust this authority's certificate (PEM) instead, for a broker of one's own
    QString User;     // empty: no log-in
    QString Password;
};

// Reads a typed broker address; nullopt with the reason in *problem when it is not one.
// The port defaults to 1883, or 8883 with mqtts.
std::optional<BrokerAddress> ParseBroker(const QString& text, QString* problem = nullptr);

// A new game code from the system's secure random source: twelve letters and digits in three
// groups ("7KQ2-M9XA-4TR8"), without the look-alikes I, L, O and U; the last one is a check.
QString NewGameCode();
// A typed code in its written form (upper case, dashes between groups; o is read as 0, i and l
// as 1, spaces and dashes anywhere); nullopt with what is wrong in *problem.
std::optional<QString> NormalGameCode(const QString& typed, QString* problem = nullptr);

class MqttWorker;

class MqttLine : public NetLine
{
    Q_OBJECT
  public:
    // Why messages on the game's topics were dropped.
    struct Refusals {
        int Forged = 0;    // the HMAC is wrong or missing
        int Malformed = 0; // too short, too long, or not one of the line's messages
        int Stale = 0;     // of an earlier connection, an old presence, or sent again
        int Gaps = 0;      // one or more messages missing: the connection is made again
    };

    // code must be a NormalGameCode; the line begins at Start.
    MqttLine(net::Role role, BrokerAddress broker, const QString& code, QObject* parent = nullptr);
    ~MqttLine() override;
    void Start();

    void Write(const std::string& bytes) override;
    // Leaves the broker and comes back as a new connection (the other side sees it).
    void Drop() override;
    bool Up() const override;
    QString Peer() const override;

    bool OnBroker() const { return onBroker_; }
    const Refusals& Refused() const { return refused_; }
    // The topics of this game, for tests and for a look at the broker: "velm/<hash>/".
    QString TopicRoot() const;

  signals:
    // On the broker or off it (the other side may still be away).
    void BrokerChanged(bool up);

  private:
    friend class MqttWorker;
    // What the client's thread reports, called on the line's thread.
    void BrokerConnected(const QByteArray& incarnation);
    void BrokerLost(const QString& reason);
    void BrokerFailed(const QString& reason);
    void BrokerMessage(const QByteArray& topic, const QByteArray& payload, bool oversized);
    void Presence(const QByteArray& payload);
    void Data(const QByteArray& payload);
    void Link();

    net::Role role_;
    BrokerAddress broker_;
    std::shared_ptr<MqttWorker> worker_;
    bool started_ = false;
    bool onBroker_ = false;
    bool up_ = false;
    bool failed_ = false;
    QByteArray mine_;     // this side's current connection
    QByteArray theirs_;   // the other side's, from its presence ("" while it is away)
    QByteArray linkMine_; // the pair the link is up with
    QByteArray linkTheirs_;
    quint64 peerTime_ = 0; // of the newest presence taken, and whether it said "away"
    bool peerAwayAtTime_ = false;
    quint64 sent_ = 0;     // messages of this connection sent
    quint64 received_ = 0; // and taken
    Refusals refused_;
};

// The line of one side of a game through a broker; the caller starts it (Start) once its
// session is made. nullptr with the reason in *problem when the address or the code is not right.
MqttLine* MakeBrokerLine(net::Role role, const QString& broker, const QString& code, QObject* parent,
                         QString* problem);
