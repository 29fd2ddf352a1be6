/*
 * Relays each TCP connection taken on a loopback port to a target port, doing one configured fault
 * on the traffic. Take pairs each accepted socket with a new socket to the target and routes both
 * directions through Forward, which counts bytes over all connections together and fires the fault
 * once, when that count passes AtByte. Send then writes at once, byte by byte, or through
 * per-socket queues that timers drain through Release.
 */
#include "fault_proxy.h"

#include <QHostAddress>
#include <QTimer>

// random_ is seeded from the fault, so the same seed gives the same delays; clock_ is the base of
// every Due time.
FaultProxy::FaultProxy(quint16 target, Fault fault, QObject* parent)
    : QObject(parent), target_(target), fault_(fault), random_(fault.Seed)
{
    connect(&server_, &QTcpServer::newConnection, this, &FaultProxy::Take);
    clock_.start();
}

// Accepted sockets are children of server_ and upstream sockets children of the proxy, so both
// owners are searched.
FaultProxy::~FaultProxy()
{
    // The sockets go with the proxy: none of them may call back into it on the way.
    for (QObject* owner : {static_cast<QObject*>(this), static_cast<QObject*>(&server_)})
        for (QTcpSocket* socket : owner->findChildren<QTcpSocket*>())
            socket->disconnect(this);
}

quint16 FaultProxy::Listen()
{
    // Port 0 lets the system pick a free port; serverPort returns 0 if listening failed.
    server_.listen(QHostAddress::LocalHost, 0);
    return server_.serverPort();
}

void FaultProxy::Take()
{
    // Loops because one newConnection signal can stand for several pending connections.
    while (QTcpSocket* down = server_.nextPendingConnection()) {
        auto* up = new QTcpSocket(this);
        pairs_.push_back({down, up});
        connect(down, &QTcpSocket::readyRead, this, [this, down, up] { Forward(down, up); });
        connect(up, &QTcpSocket::readyRead, this, [this, down, up] { Forward(up, down); });
        // Forward leaves the guest's early bytes unread until the upstream socket connects; this
        // sends them then.
        connect(up, &QTcpSocket::connected, this, [this, down, up] { Forward(down, up); });
        auto close = [this, down, up] {
            for (Pair& pair : pairs_)
                if (pair.Down == down && pair.Up == up)
                    Close(pair);
        };
        connect(down, &QTcpSocket::disconnected, this, close);
        connect(up, &QTcpSocket::disconnected, this, close);
        connect(up, &QTcpSocket::errorOccurred, this, close);
        up->connectToHost(QHostAddress::LocalHost, target_);
    }
}

// Deletion is deferred because Close runs inside the sockets' own signal handlers; the QPointers
// in other pairs and lambdas then turn null.
void FaultProxy::Close(Pair& pair)
{
    for (QTcpSocket* socket : {pair.Down.data(), pair.Up.data()})
        if (socket) {
            socket->abort();
            socket->deleteLater();
        }
    pair.Down = nullptr;
    pair.Up = nullptr;
}

void FaultProxy::Forward(QTcpSocket* from, QTcpSocket* to)
{
    // Returning without reading keeps the bytes buffered in from for a later readyRead or connect.
    if (!to || to->state() != QAbstractSocket::ConnectedState)
        return;
    for (const QPointer<QTcpSocket>& socket : stalled_)
        if (socket == from || socket == to)
            return; // the stalled connection carries nothing; a new one passes
    QByteArray bytes = from->readAll();
    if (bytes.isEmpty())
        return;
    // With AtByte 1000, an earlier total of 900 and a 300-byte read, passed_ becomes 1200 and at
    // is 100: the byte of overall index 1000.
    const long long start = passed_;
    passed_ += bytes.size();
    if (!done_ && passed_ > fault_.AtByte) {
        const int at = static_cast<int>(std::max(0LL, fault_.AtByte - start));
        switch (fault_.What) {
        case Fault::Kind::Drop:
            done_ = true;
            ++dropped_;
            // Only the bytes before the chosen one get through, then every pair is closed, not
            // just this one.
            Send(to, bytes.left(at));
            for (Pair& pair : pairs_)
                Close(pair);
            return;
        case Fault::Kind::Corrupt:
            done_ = true;
            ++corrupted_;
            // XOR with a nonzero mask always changes the byte.
            bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
            break;
        case Fault::Kind::Stall:
            done_ = true;
            // Later reads on these two sockets stay in their buffers until the timer clears
            // stalled_; sockets of a new connection are not in it.
            stalled_ = {from, to};
            QTimer::singleShot(
                fault_.StallMs, this,
                [this, from = QPointer<QTcpSocket>(from), to = QPointer<QTcpSocket>(to), bytes] {
                    stalled_.clear();
                    if (!from || !to || to->state() != QAbstractSocket::ConnectedState)
                        return;
                    Send(to, bytes);
                    Forward(from, to); // what waited, both ways
                    Forward(to, from);
                });
            return;
        default:
            break;
        }
    }
    Send(to, bytes);
}

void FaultProxy::Send(QTcpSocket* to, QByteArray bytes)
{
    if (bytes.isEmpty())
        return;
    QPointer<QTcpSocket> target(to);
    if (fault_.What == Fault::Kind::Split) {
        for (char byte : bytes) {
            to->write(&byte, 1);
            to->flush();
        }
        return;
    }
    if (fault_.What == Fault::Kind::Delay) {
        // Each piece waits its own time, and leaves no sooner than the one before it.
        std::deque<Delayed>& queue = delayed_[to];
        // Keeps order: if the previous piece is due at 120 ms and now plus the random wait gives
        // 105, this piece is due at 120.
        const qint64 due =
            std::max(queue.empty() ? 0 : queue.back().Due,
                     clock_.elapsed() + std::uniform_int_distribution<int>(0, fault_.MaxDelayMs)(random_));
        queue.push_back({due, bytes});
        // Only a piece entering an empty queue starts Release; the rest wait for the timer chain
        // it sets.
        if (queue.size() == 1)
            Release(target);
        return;
    }
    to->write(bytes);
}

void FaultProxy::Release(QPointer<QTcpSocket> to)
{
    const auto found = delayed_.find(to.data());
    if (found == delayed_.end())
        return;
    std::deque<Delayed>& queue = found->second;
    while (!queue.empty() && queue.front().Due <= clock_.elapsed()) {
        // Due pieces whose socket is gone or no longer connected are popped without being written.
        if (to && to->state() == QAbstractSocket::ConnectedState)
            to->write(queue.front().Bytes);
        queue.pop_front();
    }
    if (queue.empty() || !to) {
        delayed_.erase(found);
        return;
    }
    QTimer::singleShot(static_cast<int>(std::max<qint64>(1, queue.front().Due - clock_.elapsed())),
                       Qt::PreciseTimer, this, [this, to] { Release(to); });
}
