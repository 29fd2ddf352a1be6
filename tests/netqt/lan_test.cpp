// Games of the local network: a beacon and a finder on the loopback address, the list kept and
// expired, and datagrams that are not beacons ignored.
#include "netqt/lan_discovery.h"

#include <QSignalSpy>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace
{

quint16 FreeUdpPort()
{
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHost, 0))
        return 0;
    return probe.localPort();
}

LanGame Offered()
{
    LanGame game;
    game.Program = QStringLiteral("1.0.0");
    game.Name = QStringLiteral("Ann");
    game.Port = 5050;
    game.Map = QStringLiteral("ruins");
    game.Fingerprint = QStringLiteral("0123456789abcdef");
    return game;
}

} // namespace

TEST(LanDiscovery, AFinderListsABeaconsGameAndDropsItWhenItIsNoLongerHeard)
{
    const quint16 port = FreeUdpPort();
    ASSERT_NE(port, 0);
    LanFinder finder(port, QHostAddress::LocalHost, 400);
    QString error;
    ASSERT_TRUE(finder.Start(&error)) << error.toStdString();
    LanBeacon beacon(Offered(), port, QHostAddress::LocalHost);
    beacon.Start(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder.Games().size() == 1; }, 10000));
    const LanGame& heard = finder.Games().front();
    EXPECT_EQ(heard.Program, QStringLiteral("1.0.0"));
    EXPECT_EQ(heard.Name, QStringLiteral("Ann"));
    EXPECT_EQ(heard.Port, 5050);
    EXPECT_EQ(heard.Map, QStringLiteral("ruins"));
    EXPECT_EQ(heard.Fingerprint, QStringLiteral("0123456789abcdef"));
    EXPECT_EQ(heard.Address, QHostAddress(QHostAddress::LocalHost));

    // Heard again and again, it stays one game; another map shows as a change.
    QSignalSpy changed(&finder, &LanFinder::Changed);
    LanGame other = Offered();
    other.Map = QStringLiteral("marsh");
    beacon.Update(other);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return finder.Games().front().Map == QStringLiteral("marsh"); }, 10000));
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(finder.Games().size(), 1);
    EXPECT_GE(beacon.Sent(), 2);

    beacon.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder.Games().isEmpty(); }, 10000));
    EXPECT_EQ(finder.Ignored(), 0);
}

TEST(LanDiscovery, DatagramsThatAreNotBeaconsAreIgnored)
{
    const quint16 port = FreeUdpPort();
    ASSERT_NE(port, 0);
    LanFinder finder(port, QHostAddress::LocalHost, 60000);
    ASSERT_TRUE(finder.Start());
    const QByteArray good = BeaconDatagram(Offered());
    auto with = [](const char* json) { return QByteArray("VELM-LAN 1\n") + json; };
    const QList<QByteArray> junk = {
        QByteArray("hello"),
        QByteArray(2000, 'x'),
        good + QByteArray(LargestBeacon, ' '), // too long, though it starts well
        QByteArray("VELM-LAN 2\n") + good.mid(11),
        with("{not json"),
        with("[1, 2]"),
        with(R"({"program":"1.0.0","name":"Ann","port":0,"map":"ruins","fingerprint":"ab"})"),
        with(R"({"program":"1.0.0","name":"Ann","port":70000,"map":"ruins","fingerprint":"ab"})"),
        with(R"({"program":"1.0.0","name":"Ann","port":50.5,"map":"ruins","fingerprint":"ab"})"),
        with(R"({"program":"1.0.0","name":"Ann","port":"5050","map":"ruins","fingerprint":"ab"})"),
        with(R"({"program":"1.0.0","name":"Ann","port":5050,"fingerprint":"ab"})"),
        with(R"({"program":"1.0.0","name":"A\u0007nn","port":5050,"map":"ruins","fingerprint":"ab"})"),
        with(R"({"program":"1.0.0","name":"Ann","port":5050,"map":"ruins","fingerprint":""})"),
        with(R"({"program":"1.0.0","name":"Ann","port":5050,"map":"ruins","fingerprint":7})"),
    };
    QUdpSocket sender;
    for (const QByteArray& datagram : junk)
        sender.writeDatagram(datagram, QHostAddress::LocalHost, port);
    LanGame second = Offered();
    second.Port = 6000;
    sender.writeDatagram(BeaconDatagram(second), QHostAddress::LocalHost, port);
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder.Games().size() == 1; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return finder.Ignored() == junk.size(); }, 10000))
        << "ignored " << finder.Ignored() << " of " << junk.size();
    EXPECT_EQ(finder.Games().front().Port, 6000);
    EXPECT_EQ(finder.Games().front().Address, QHostAddress(QHostAddress::LocalHost));
}
