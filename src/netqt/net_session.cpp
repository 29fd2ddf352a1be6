#include "netqt/net_session.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace
{

void TuneSocket(QTcpSocket& socket)
{
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    socket.setSocketOption(QAbstractSocket::KeepAliveOption, 1);
}

// Hands the bytes to the system at once: left in the socket's buffer, they would wait for the
// event loop, behind whatever the window or its computer player does next.
void SendNow(QTcpSocket& socket, const std::string& bytes)
{
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    socket.flush();
}

} // namespace

TcpHostLine::TcpHostLine(QObject* parent) : NetLine(parent), server_(new QTcpServer(this))
{
    connect(server_, &QTcpServer::newConnection, this, &TcpHostLine::Take);
}

bool TcpHostLine::Listen(quint16 port, QString* error, const QHostAddress& address)
{
    if (server_->listen(address, port))
        return true;
    if (error)
        *error = server_->errorString();
    return false;
}

quint16 TcpHostLine::Port() const
{
    return server_->serverPort();
}

void TcpHostLine::Take()
{
    while (QTcpSocket* incoming = server_->nextPendingConnection()) {
        if (socket_ && socket_->state() == QAbstractSocket::ConnectedState) {
            incoming->abort();
            incoming->deleteLater();
            continue;
        }
        if (socket_)
            socket_->deleteLater();
        socket_ = incoming;
        TuneSocket(*incoming);
        connect(incoming, &QTcpSocket::readyRead, this, [this, incoming] {
            if (incoming == socket_)
                emit Arrived(incoming->readAll());
        });
        connect(incoming, &QTcpSocket::disconnected, this, [this, incoming] {
            if (incoming == socket_)
                emit WentDown();
            incoming->deleteLater();
        });
        emit WentUp();
        if (incoming->bytesAvailable() > 0)
            emit Arrived(incoming->readAll());
    }
}

void TcpHostLine::Write(const std::string& bytes)
{
    if (socket_ && socket_->state() == QAbstractSocket::ConnectedState)
        SendNow(*socket_, bytes);
}

void TcpHostLine::Drop()
{
    if (!socket_)
        return;
    QTcpSocket* old = socket_;
    socket_ = nullptr;
    old->abort();
    old->deleteLater();
    emit WentDown();
}

bool TcpHostLine::Up() const
{
    return socket_ && socket_->state() == QAbstractSocket::ConnectedState;
}

QString TcpHostLine::Peer() const
{
    if (!socket_)
        return {};
    return socket_->peerAddress().toString() + QLatin1Char(':') + QString::number(socket_->peerPort());
}

TcpGuestLine::TcpGuestLine(QString host, quint16 port, QObject* parent)
    : NetLine(parent), host_(std::move(host)), port_(port), socket_(new QTcpSocket(this)),
      redial_(new QTimer(this))
{
    redial_->setSingleShot(true);
    connect(redial_, &QTimer::timeout, this, &TcpGuestLine::Dial);
    connect(socket_, &QTcpSocket::connected, this, [this] {
        TuneSocket(*socket_);
        delay_ = 250;
        everUp_ = true;
        emit WentUp();
    });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { emit Arrived(socket_->readAll()); });
    connect(socket_, &QTcpSocket::disconnected, this, &TcpGuestLine::Lost);
    connect(socket_, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
        if (socket_->state() != QAbstractSocket::ConnectedState && !everUp_ && delay_ >= 2000) {
            // Never reached the host, tried for a while: say why.
            emit Failed(socket_->errorString());
        }
        if (socket_->state() == QAbstractSocket::UnconnectedState)
            Lost();
    });
}

void TcpGuestLine::Start()
{
    Dial();
}

void TcpGuestLine::Dial()
{
    if (givenUp_ || socket_->state() != QAbstractSocket::UnconnectedState)
        return;
    socket_->connectToHost(host_, port_);
}

void TcpGuestLine::Lost()
{
    if (redial_->isActive())
        return;
    emit WentDown();
    if (givenUp_)
        return;
    redial_->start(delay_);
    delay_ = std::min(delay_ * 2, 2000);
}

void TcpGuestLine::Write(const std::string& bytes)
{
    if (socket_->state() == QAbstractSocket::ConnectedState)
        SendNow(*socket_, bytes);
}

void TcpGuestLine::Drop()
{
    socket_->abort();
    Lost();
}

bool TcpGuestLine::Up() const
{
    return socket_->state() == QAbstractSocket::ConnectedState;
}

QString TcpGuestLine::Peer() const
{
    return host_ + QLatin1Char(':') + QString::number(port_);
}

void TcpGuestLine::GiveUp()
{
    givenUp_ = true;
    redial_->stop();
}

NetSession::NetSession(net::MatchConfig config, NetLine* line, QObject* parent)
    : QObject(parent), match_(std::move(config)), line_(line), tick_(new QTimer(this))
{
    clock_.start();
    line_->setParent(this);
    connect(line_, &NetLine::Arrived, this, [this](const QByteArray& bytes) {
        match_.OnBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), Now());
        Flush();
    });
    connect(line_, &NetLine::WentUp, this, [this] {
        match_.LinkUp(Now());
        emit LinkChanged(true);
        Flush();
    });
    connect(line_, &NetLine::WentDown, this, [this] {
        if (!match_.Connected())
            return;
        match_.LinkDown(Now());
        emit LinkChanged(false);
        Flush();
    });
    tick_->setInterval(250);
    connect(tick_, &QTimer::timeout, this, [this] {
        match_.OnTick(Now());
        Flush();
    });
    tick_->start();
}

NetSession::~NetSession() = default;

void NetSession::Flush()
{
    const std::string out = match_.TakeOutput();
    if (!out.empty())
        line_->Write(out);
    for (const net::MatchEvent& event : match_.TakeEvents()) {
        if (event.What == net::MatchEvent::Kind::LinkLost)
            line_->Drop(); // the guest's line connects again; the host's waits for it
        emit Event(event);
    }
}

bool NetSession::Play(const Action& action)
{
    const bool taken = match_.Play(action);
    Flush();
    return taken;
}

void NetSession::Chat(const QString& text)
{
    match_.Chat(text.toStdString());
    Flush();
}

void NetSession::Resign()
{
    match_.Resign();
    Flush();
}

void NetSession::OfferNewGame()
{
    match_.OfferNewGame();
    Flush();
}

void NetSession::AcceptNewGame()
{
    match_.AcceptNewGame();
    Flush();
}

void NetSession::AskHostGame()
{
    match_.AskHostGame();
    Flush();
}

void NetSession::ContinueFrom(const Game& game)
{
    match_.ContinueFrom(game);
}
