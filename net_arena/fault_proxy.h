// A proxy for trying network play on a bad line: it takes connections on a port and forwards
// each to a target, doing on the way one fault it is told: drop both connections at a chosen
// byte, delay every piece, split everything into single bytes, change one byte, or stall (the
// connection stops forwarding for a while, then goes on; a new connection meanwhile passes, as
// when a line goes half-dead and a new one is made).
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

#include <deque>
#include <map>
#include <random>
#include <vector>

struct Fault {
    enum class Kind { None, Drop, Delay, Split, Corrupt, Stall };
    Kind What = Kind::None;
    long long AtByte = 0;   // Drop, Corrupt, Stall: counted over both directions
    int MaxDelayMs = 0;     // Delay: each piece waits 0..MaxDelayMs
    int StallMs = 0;        // Stall
    std::uint32_t Seed = 1; // of the delays
};

class FaultProxy : public QObject
{
    Q_OBJECT
  public:
    FaultProxy(quint16 target, Fault fault, QObject* parent = nullptr);
    ~FaultProxy() override;
    quint16 Listen(); // on the loopback address, a free port
    int Corrupted() const { return corrupted_; }
    int Dropped() const { return dropped_; }

  private:
    struct Pair {
        QPointer<QTcpSocket> Down; // the guest's side
        QPointer<QTcpSocket> Up;   // the host's side
    };
    void Take();
    void Forward(QTcpSocket* from, QTcpSocket* to);
    void Send(QTcpSocket* to, QByteArray bytes);
    void Close(Pair& pair);

    QTcpServer server_;
    quint16 target_;
    Fault fault_;
    std::mt19937 random_;
    long long passed_ = 0;
    bool done_ = false; // the one fault was done
    std::vector<QPointer<QTcpSocket>> stalled_; // the connection that stalls, both its ends
    int corrupted_ = 0;
    int dropped_ = 0;
    std::vector<Pair> pairs_;
    QElapsedTimer clock_;
    struct Delayed {
        qint64 Due = 0;
        QByteArray Bytes;
    };
    void Release(QPointer<QTcpSocket> to);
    std::map<QTcpSocket*, std::deque<Delayed>> delayed_; // pieces waiting, by socket, in order
};
