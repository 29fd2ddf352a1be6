// A real mosquitto broker for one test, on the loopback address and a free port, with a
// configuration file of its own in a temporary folder; it can be stopped and started again on
// the same port (a broker that restarts under two players).
#pragma once

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

inline quint16 FreeTcpPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

class TestBroker
{
  public:
    ~TestBroker() { Stop(); }

    // Starts the broker and waits until it takes connections; false with the reason.
    // extra: more lines of the configuration, after the listener's (log-in, TLS).
    bool Start(QString* why, const QString& extra = QString())
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("mosquitto")).isEmpty()
                                    ? QStandardPaths::findExecutable(
                                          QStringLiteral("mosquitto"),
                                          {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")})
                                    : QStandardPaths::findExecutable(QStringLiteral("mosquitto"));
        if (program.isEmpty()) {
            *why =
                QStringLiteral("the MQTT broker mosquitto is not installed (scripts/setup.sh installs it)");
            return false;
        }
        if (!dir_.isValid()) {
            *why = QStringLiteral("no temporary folder for the broker's configuration");
            return false;
        }
        if (port_ == 0)
            port_ = FreeTcpPort();
        // A broker started as root reads its files as the user mosquitto.
        QFile::setPermissions(dir_.path(),
                              QFile::permissions(dir_.path()) | QFile::ReadOther | QFile::ExeOther);
        const QString config = dir_.filePath(QStringLiteral("mosquitto.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            *why = QStringLiteral("cannot write %1").arg(config);
            return false;
        }
        file.write(QStringLiteral("listener %1 127.0.0.1\npersistence false\n%2\n")
                       .arg(port_)
                       .arg(extra.isEmpty() ? QStringLiteral("allow_anonymous true") : extra)
                       .toUtf8());
        file.close();
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.start(program, {QStringLiteral("-c"), config});
        if (!process_.waitForStarted(10000)) {
            *why = QStringLiteral("mosquitto did not start: %1").arg(process_.errorString());
            return false;
        }
        // Ready when it takes a connection.
        const bool up = QTest::qWaitFor(
            [&] {
                if (process_.state() != QProcess::Running)
                    return true;
                QTcpSocket socket;
                socket.connectToHost(QHostAddress::LocalHost, port_);
                return socket.waitForConnected(200);
            },
            15000);
        if (!up || process_.state() != QProcess::Running) {
            *why = QStringLiteral("mosquitto did not take connections on port %1: %2")
                       .arg(port_)
                       .arg(QString::fromLocal8Bit(process_.readAll()));
            return false;
        }
        return true;
    }

    void Stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished(5000);
    }

    quint16 Port() const { return port_; }
    QString Folder() const { return dir_.path(); }
    QString Address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }

  private:
    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
};

// Starts a broker for the test, or fails the test saying why.
#define START_BROKER(broker)                                                                                 \
    do {                                                                                                     \
        QString why_;                                                                                        \
        ASSERT_TRUE((broker).Start(&why_)) << why_.toStdString();                                            \
    } while (false)
