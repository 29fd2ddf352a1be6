#include "netqt/lan_discovery.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>

#include <algorithm>

namespace
{

const QByteArray Magic = "VELM-LAN 1\n";

// A text field: present, a string, not empty unless allowed, at most limit characters, no
// control characters.
bool TextField(const QJsonObject& object, const char* key, int limit, bool mayBeEmpty, QString& out)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return false;
    out = value.toString();
    if (out.size() > limit || (!mayBeEmpty && out.isEmpty()))
        return false;
    for (QChar c : out)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return true;
}

} // namespace

QByteArray BeaconDatagram(const LanGame& game)
{
    QJsonObject object;
    object.insert(QStringLiteral("program"), game.Program);
    object.insert(QStringLiteral("name"), game.Name);
    object.insert(QStringLiteral("port"), game.Port);
    object.insert(QStringLiteral("map"), game.Map);
    object.insert(QStringLiteral("fingerprint"), game.Fingerprint);
    return Magic + QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool ReadBeacon(const QByteArray& datagram, LanGame& game)
{
    if (datagram.size() > LargestBeacon || !datagram.startsWith(Magic))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(datagram.mid(Magic.size()), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    LanGame read;
    if (!TextField(object, "program", 32, false, read.Program) ||
        !TextField(object, "name", 64, true, read.Name) || !TextField(object, "map", 64, false, read.Map) ||
        !TextField(object, "fingerprint", 512, false, read.Fingerprint))
        return false;
    const QJsonValue port = object.value(QLatin1String("port"));
    if (!port.isDouble())
        return false;
    const double number = port.toDouble();
    if (number < 1 || number > 65535 || number != static_cast<int>(number))
        return false;
    read.Port = static_cast<quint16>(number);
    game = read;
    return true;
}

LanBeacon::LanBeacon(LanGame game, quint16 port, QHostAddress target, QObject* parent)
    : QObject(parent), game_(std::move(game)), port_(port), target_(std::move(target)),
      socket_(new QUdpSocket(this)), timer_(new QTimer(this))
{
    connect(timer_, &QTimer::timeout, this, &LanBeacon::Send);
}

void LanBeacon::Start(int everyMs)
{
    timer_->start(everyMs);
    Send();
}

void LanBeacon::Stop()
{
    timer_->stop();
}

void LanBeacon::Send()
{
    const QByteArray datagram = BeaconDatagram(game_);
    if (datagram.size() > LargestBeacon)
        return; // a name or map too long to announce: the game can still be joined by address
    QList<QHostAddress> targets{target_};
    if (target_ == QHostAddress(QHostAddress::Broadcast)) {
        // The limited broadcast leaves by one network only: each network's own broadcast too.
        for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
            const auto flags = face.flags();
            if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::CanBroadcast))
                continue;
            for (const QNetworkAddressEntry& entry : face.addressEntries())
                if (!entry.broadcast().isNull() && !targets.contains(entry.broadcast()))
                    targets.append(entry.broadcast());
        }
    }
    for (const QHostAddress& to : targets)
        if (socket_->writeDatagram(datagram, to, port_) == datagram.size())
            ++sent_;
}

LanFinder::LanFinder(quint16 port, QHostAddress address, int expireMs, QObject* parent)
    : QObject(parent), port_(port), address_(std::move(address)), expireMs_(expireMs),
      socket_(new QUdpSocket(this)), timer_(new QTimer(this))
{
    clock_.start();
    connect(socket_, &QUdpSocket::readyRead, this, &LanFinder::Read);
    connect(timer_, &QTimer::timeout, this, &LanFinder::Expire);
}

bool LanFinder::Start(QString* error)
{
    if (!socket_->bind(address_, port_, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        if (error)
            *error = socket_->errorString();
        return false;
    }
    timer_->start(std::max(50, expireMs_ / 4));
    return true;
}

void LanFinder::Read()
{
    bool changed = false;
    while (socket_->hasPendingDatagrams()) {
        // Nothing longer than a beacon is kept: a longer datagram is cut and ignored.
        const QNetworkDatagram datagram = socket_->receiveDatagram(LargestBeacon + 1);
        LanGame game;
        if (!datagram.isValid() || !ReadBeacon(datagram.data(), game)) {
            ++ignored_;
            continue;
        }
        bool ok = false;
        const QHostAddress v4(datagram.senderAddress().toIPv4Address(&ok));
        game.Address = ok ? v4 : datagram.senderAddress();
        game.HeardAt = clock_.elapsed();
        auto same = std::find_if(games_.begin(), games_.end(), [&](const LanGame& known) {
            return known.Address == game.Address && known.Port == game.Port;
        });
        if (same == games_.end()) {
            games_.append(game);
            changed = true;
        } else {
            changed = changed || same->Name != game.Name || same->Map != game.Map ||
                      same->Program != game.Program || same->Fingerprint != game.Fingerprint;
            *same = game;
        }
    }
    if (changed)
        emit Changed();
}

void LanFinder::Expire()
{
    const qint64 now = clock_.elapsed();
    const auto gone = std::remove_if(games_.begin(), games_.end(),
                                     [&](const LanGame& game) { return now - game.HeardAt > expireMs_; });
    if (gone == games_.end())
        return;
    games_.erase(gone, games_.end());
    emit Changed();
}
