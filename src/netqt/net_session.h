// Network play over Qt's sockets: one match (src/net) carried by a TCP connection, a timer
// and a clock. The host listens on a port, the guest connects to it and, when the line drops,
// connects again by itself (0.25 s, then up to 2 s between tries) until the match resumes.
// Everything the match says comes out as the signal Event, in order.
#pragma once

#include "net/match.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;

// How the bytes of a match travel: a TCP connection (host or guest), or a message broker.
class NetLine : public QObject
{
    Q_OBJECT
  public:
    using QObject::QObject;
    ~NetLine() override = default;
    virtual void Write(const std::string& bytes) = 0;
    // Drops the connection (the match found it broken); a guest's line connects again.
    virtual void Drop() = 0;
    virtual bool Up() const = 0;
    // Who is at the other end, for the window ("192.168.1.4:5050").
    virtual QString Peer() const = 0;

  signals:
    void Arrived(const QByteArray& bytes);
    void WentUp();
    void WentDown();
    void Failed(const QString& reason); // a line that cannot be made at all
};

// The host's side of a TCP line: listens on a port and takes one connection at a time; a
// second one while the first is up is closed at once.
class TcpHostLine : public NetLine
{
    Q_OBJECT
  public:
    explicit TcpHostLine(QObject* parent = nullptr);
    // False with the reason when the port cannot be listened on.
    bool Listen(quint16 port, QString* error, const QHostAddress& address = QHostAddress::Any);
    quint16 Port() const;
    void Write(const std::string& bytes) override;
    void Drop() override;
    bool Up() const override;
    QString Peer() const override;

  private:
    void Take();
    QTcpServer* server_;
    QPointer<QTcpSocket> socket_;
};

// The guest's side: connects to the host and connects again after a drop.
class TcpGuestLine : public NetLine
{
    Q_OBJECT
  public:
    TcpGuestLine(QString host, quint16 port, QObject* parent = nullptr);
    void Start();
    void Write(const std::string& bytes) override;
    void Drop() override;
    bool Up() const override;
    QString Peer() const override;
    // Stops connecting again (the match is over).
    void GiveUp();

  private:
    void Dial();
    void Lost();
    QString host_;
    quint16 port_;
    QTcpSocket* socket_;
    QTimer* redial_;
    int delay_ = 250;
    bool givenUp_ = false;
    bool everUp_ = false;
};

class NetSession : public QObject
{
    Q_OBJECT
  public:
    // The session owns the line.
    NetSession(net::MatchConfig config, NetLine* line, QObject* parent = nullptr);
    ~NetSession() override;

    net::Match& Match() { return match_; }
    const net::Match& Match() const { return match_; }
    NetLine& Line() { return *line_; }
    long long Now() const { return clock_.elapsed(); }

    bool Play(const Action& action);
    void Chat(const QString& text);
    void Resign();
    void OfferNewGame();
    void AcceptNewGame();
    void AskHostGame();
    void ContinueFrom(const Game& game);

  signals:
    void Event(const net::MatchEvent& event);
    void LinkChanged(bool up);

  private:
    void Flush();
    net::Match match_;
    NetLine* line_;
    QTimer* tick_;
    QElapsedTimer clock_;
};
