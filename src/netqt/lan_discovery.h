// Games on the local network, to join with one click: the host's beacon says every second by
// UDP broadcast what it offers; a finder listens and keeps the list of games heard lately.
//
// A datagram is "VELM-LAN 1\n" and a JSON object:
//   {"program": "1.0.0", "name": "Ann", "port": 5050, "map": "ruins", "fingerprint": "ab12..."}
// at most LargestBeacon bytes. Anything else (longer, another start, not JSON, a field missing,
// of the wrong type, too long, a port out of range, a control character) is ignored.
#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>

class QTimer;
class QUdpSocket;

// The UDP port beacons are sent to and finders listen on.
constexpr quint16 LanPort = 45471;
constexpr int LargestBeacon = 1024;

struct LanGame {
    QString Program;      // the host's program version
    QString Name;         // the host player's name
    quint16 Port = 0;     // the host's TCP port
    QString Map;          // the map of the game offered
    QString Fingerprint;  // of the host's game data on that map
    QHostAddress Address; // where the beacon came from: the host to connect to
    qint64 HeardAt = 0;   // when it was last heard, ms of the finder's clock
};

// The datagram of a game, and the game of a datagram (false for junk, game left as it was).
QByteArray BeaconDatagram(const LanGame& game);
bool ReadBeacon(const QByteArray& datagram, LanGame& game);

class LanBeacon : public QObject
{
    Q_OBJECT
  public:
    // Sends to target on port: by default the broadcast address of every network (tests give
    // the loopback address).
    explicit LanBeacon(LanGame game, quint16 port = LanPort, QHostAddress target = QHostAddress::Broadcast,
                       QObject* parent = nullptr);
    void Start(int everyMs = 1000);
    void Stop();
    void Update(const LanGame& game) { game_ = game; }
    int Sent() const { return sent_; }

  private:
    void Send();
    LanGame game_;
    quint16 port_;
    QHostAddress target_;
    QUdpSocket* socket_;
    QTimer* timer_;
    int sent_ = 0;
};

class LanFinder : public QObject
{
    Q_OBJECT
  public:
    // Listens on address:port (shared with other finders of the machine); a game not heard for
    // expireMs leaves the list.
    explicit LanFinder(quint16 port = LanPort, QHostAddress address = QHostAddress::AnyIPv4,
                       int expireMs = 4000, QObject* parent = nullptr);
    // False with the reason when the port cannot be listened on.
    bool Start(QString* error = nullptr);
    // The games heard lately, in the order they were first heard.
    const QList<LanGame>& Games() const { return games_; }
    int Ignored() const { return ignored_; }

  signals:
    void Changed();

  private:
    void Read();
    void Expire();
    quint16 port_;
    QHostAddress address_;
    int expireMs_;
    QUdpSocket* socket_;
    QTimer* timer_;
    QElapsedTimer clock_;
    QList<LanGame> games_;
    int ignored_ = 0;
};
