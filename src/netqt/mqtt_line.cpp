#include "netqt/mqtt_line.h"

#include "net/crypto.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QLibrary>
#include <QMetaObject>
#include <QUrl>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mosquitto.h>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string_view>
#include <sys/socket.h>
#include <thread>
#include <type_traits>

namespace
{

// The broker's client library, loaded when a game first meets through a broker: a game at one
// desk, or joined straight to an address, never maps it nor the TLS libraries it brings.
struct Mosquitto {
    decltype(&::mosquitto_connack_string) connack_string = nullptr;
    decltype(&::mosquitto_connect_async) connect_async = nullptr;
    decltype(&::mosquitto_connect_callback_set) connect_callback_set = nullptr;
    decltype(&::mosquitto_destroy) destroy = nullptr;
    decltype(&::mosquitto_disconnect) disconnect = nullptr;
    decltype(&::mosquitto_int_option) int_option = nullptr;
    decltype(&::mosquitto_lib_init) lib_init = nullptr;
    decltype(&::mosquitto_loop) loop = nullptr;
    decltype(&::mosquitto_message_callback_set) message_callback_set = nullptr;
    decltype(&::mosquitto_new) new_ = nullptr;
    decltype(&::mosquitto_publish) publish = nullptr;
    decltype(&::mosquitto_socket) socket = nullptr;
    decltype(&::mosquitto_strerror) strerror = nullptr;
    decltype(&::mosquitto_subscribe) subscribe = nullptr;
    decltype(&::mosquitto_threaded_set) threaded_set = nullptr;
    decltype(&::mosquitto_tls_set) tls_set = nullptr;
    decltype(&::mosquitto_username_pw_set) username_pw_set = nullptr;
    decltype(&::mosquitto_will_set) will_set = nullptr;
    QString problem; // why it cannot be used; empty when it can
};

const Mosquitto& Library()
{
    static const Mosquitto loaded = [] {
        Mosquitto library;
        QLibrary file(QStringLiteral("mosquitto"), 1);
        if (!file.load()) {
            library.problem = file.errorString();
            return library;
        }
        const auto take = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(file.resolve(name));
            if (!function && library.problem.isEmpty())
                library.problem = file.errorString();
        };
        take(library.connack_string, "mosquitto_connack_string");
        take(library.connect_async, "mosquitto_connect_async");
        take(library.connect_callback_set, "mosquitto_connect_callback_set");
        take(library.destroy, "mosquitto_destroy");
        take(library.disconnect, "mosquitto_disconnect");
        take(library.int_option, "mosquitto_int_option");
        take(library.lib_init, "mosquitto_lib_init");
        take(library.loop, "mosquitto_loop");
        take(library.message_callback_set, "mosquitto_message_callback_set");
        take(library.new_, "mosquitto_new");
        take(library.publish, "mosquitto_publish");
        take(library.socket, "mosquitto_socket");
        take(library.strerror, "mosquitto_strerror");
        take(library.subscribe, "mosquitto_subscribe");
        take(library.threaded_set, "mosquitto_threaded_set");
        take(library.tls_set, "mosquitto_tls_set");
        take(library.username_pw_set, "mosquitto_username_pw_set");
        take(library.will_set, "mosquitto_will_set");
        if (library.problem.isEmpty())
            library.lib_init();
        return library;
    }();
    return loaded;
}

// Symbols of a game code: digits and letters without I, L, O and U.
constexpr char CodeSymbols[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int CodeLength = 12; // eleven random symbols and a check
constexpr int CodeGroup = 4;

int SymbolValue(QChar c)
{
    const char* at = std::strchr(CodeSymbols, c.toLatin1());
    return c.toLatin1() != 0 && at ? static_cast<int>(at - CodeSymbols) : -1;
}

// The check: a sum of the symbols with odd weights, modulo 32, so that any one symbol typed
// wrong is caught (an odd weight times a change of less than 32 is never a multiple of 32).
char CheckSymbol(const QByteArray& symbols)
{
    int sum = 0;
    for (int i = 0; i < symbols.size(); ++i)
        sum += (2 * i + 1) * SymbolValue(QLatin1Char(symbols[i]));
    return CodeSymbols[sum % 32];
}

QString Grouped(const QByteArray& symbols)
{
    QString text;
    for (int i = 0; i < symbols.size(); ++i) {
        if (i > 0 && i % CodeGroup == 0)
            text += QLatin1Char('-');
        text += QLatin1Char(symbols[i]);
    }
    return text;
}

// The size of the messages on the game's topics.
constexpr int Incarnation = 16;
constexpr int MacSize = 32;
constexpr int PresenceSize = 1 + Incarnation + 8 + 1 + MacSize;
constexpr int DataHeader = 1 + 2 * Incarnation + 8;
constexpr int Chunk = 32 << 10; // bytes of the match in one message
constexpr int LargestData = DataHeader + Chunk + MacSize;
constexpr int KeepAlive = 5;          // seconds between the client's pings to the broker
constexpr int ConnectTimeout = 10000; // ms for the broker to answer a connection
constexpr int PresenceEvery = 20000;  // ms between two presences on one connection

void PutNumber(QByteArray& out, quint64 value)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
}

quint64 GetNumber(const QByteArray& in, int at)
{
    quint64 value = 0;
    for (int i = 0; i < 8; ++i)
        value = (value << 8) | static_cast<quint8>(in[at + i]);
    return value;
}

QByteArray Mac(const net::Digest& key, const QByteArray& topic, const QByteArray& body)
{
    QByteArray input = topic;
    input += '\0';
    input += body;
    const net::Digest mac = net::HmacSha256(key, std::string_view(input.constData(), std::size_t(input.size())));
    return QByteArray(reinterpret_cast<const char*>(mac.data()), MacSize);
}

bool MacFits(const net::Digest& key, const QByteArray& topic, const QByteArray& message)
{
    if (message.size() < MacSize)
        return false;
    const QByteArray body = message.left(message.size() - MacSize);
    const QByteArray expected = Mac(key, topic, body);
    return net::SameBytes(expected.constData(), message.constData() + body.size(), MacSize);
}

net::Digest HmacOf(const net::Digest& key, const char* label)
{
    return net::HmacSha256(key, label);
}

} // namespace

// What the code makes: the topics' names and a key for each side's messages.
struct BrokerKeys {
    QByteArray Root; // "velm/<32 hex digits>/"
    net::Digest Host{};
    net::Digest Guest{};
};

namespace
{

BrokerKeys KeysOf(const QString& code)
{
    const QByteArray secret = code.toLatin1();
    static const char salt[] = "velm broker game v1";
    const net::Digest master = net::Pbkdf2Sha256(std::string_view(secret.constData(), std::size_t(secret.size())),
                                                 std::string_view(salt, sizeof salt - 1), 100000);
    BrokerKeys keys;
    keys.Root = "velm/" + QByteArray::fromStdString(net::Hex(HmacOf(master, "topics")).substr(0, 32)) + "/";
    keys.Host = HmacOf(master, "host messages");
    keys.Guest = HmacOf(master, "guest messages");
    return keys;
}

QByteArray SideName(net::Role role)
{
    return role == net::Role::Host ? "h" : "g";
}

net::Role Other(net::Role role)
{
    return role == net::Role::Host ? net::Role::Guest : net::Role::Host;
}

QByteArray PresenceBody(const QByteArray& incarnation, quint64 time, bool here)
{
    QByteArray body("P");
    body += incarnation;
    PutNumber(body, time);
    body += here ? '\1' : '\0';
    return body;
}

} // namespace

// The broker's client on a thread of its own. It owns the mosquitto handle; the line's thread
// only publishes through it (the library's threaded mode) and hears from it by queued calls.
class MqttWorker
{
  public:
    MqttWorker(MqttLine* owner, BrokerAddress broker, BrokerKeys keys, net::Role role)
        : owner_(owner), broker_(std::move(broker)), keys_(std::move(keys)), role_(role)
    {
    }

    QByteArray Topic(net::Role side, const char* what) const
    {
        return keys_.Root + SideName(side) + "/" + what;
    }
    const net::Digest& Key(net::Role side) const
    {
        return side == net::Role::Host ? keys_.Host : keys_.Guest;
    }
    const BrokerKeys& Keys() const { return keys_; }

    static void Begin(const std::shared_ptr<MqttWorker>& self)
    {
        std::thread([self] { self->Run(); }).detach();
    }

    // The line is going: no more calls to it; when the client runs, its goodbye is waited for a
    // moment (a thread still looking up the broker's name ends by itself later).
    void Stop(bool running)
    {
        std::unique_lock lock(mutex_);
        owner_ = nullptr;
        stop_ = true;
        wake_.notify_all();
        if (running)
            wake_.wait_for(lock, std::chrono::milliseconds(1000), [this] { return finished_; });
    }

    void Reconnect()
    {
        std::lock_guard lock(mutex_);
        reconnect_ = true;
        wake_.notify_all();
    }

    // From the line's thread; false when the broker is not connected.
    bool Publish(const QByteArray& topic, const QByteArray& payload, bool retain = false)
    {
        std::unique_lock lock(handle_, std::try_to_lock);
        if (!lock || !mosq_ || !connected_)
            return false;
        return Library().publish(mosq_, nullptr, topic.constData(), static_cast<int>(payload.size()),
                                 payload.constData(), 1, retain) == MOSQ_ERR_SUCCESS;
    }

  private:
    template <class F> void Post(F call)
    {
        std::lock_guard lock(mutex_);
        if (owner_)
            QMetaObject::invokeMethod(
                owner_, [owner = owner_, call = std::move(call)] { call(*owner); }, Qt::QueuedConnection);
    }

    bool Stopping()
    {
        std::lock_guard lock(mutex_);
        return stop_;
    }

    QByteArray Presence(bool here) const
    {
        const QByteArray body = PresenceBody(incarnation_, since_, here);
        return body + Mac(Key(role_), Topic(role_, "s"), body);
    }

    QString Where() const { return broker_.Host + QLatin1Char(':') + QString::number(broker_.Port); }

    QString Reason(int rc, int savedErrno) const
    {
        switch (rc) {
        case MOSQ_ERR_EAI:
            return QCoreApplication::translate("NetBroker", "The broker's host name %1 is not known.")
                .arg(broker_.Host);
        case MOSQ_ERR_ERRNO:
            return QCoreApplication::translate("NetBroker", "The broker at %1 cannot be reached: %2.")
                .arg(Where(), QString::fromLocal8Bit(std::strerror(savedErrno)));
        case MOSQ_ERR_TLS:
            return QCoreApplication::translate(
                       "NetBroker",
                       "The secure connection to the broker at %1 failed: its certificate is not "
                       "trusted, or it does not speak TLS on this port.")
                .arg(Where());
        case MOSQ_ERR_CONN_REFUSED:
        case MOSQ_ERR_AUTH:
            return QCoreApplication::translate("NetBroker", "The broker at %1 refused the connection: %2")
                .arg(Where(), QString::fromUtf8(Library().connack_string(refusal_))
                                  .remove(QStringLiteral("Connection Refused: ")));
        case MOSQ_ERR_CONN_LOST:
            return QCoreApplication::translate("NetBroker", "The connection to the broker at %1 was lost.")
                .arg(Where());
        default:
            return QCoreApplication::translate("NetBroker", "The broker at %1: %2")
                .arg(Where(), QString::fromUtf8(Library().strerror(rc)));
        }
    }

    static void OnConnect(mosquitto* mosq, void* data, int rc)
    {
        auto* self = static_cast<MqttWorker*>(data);
        if (rc != 0) {
            self->refusal_ = rc;
            return;
        }
        const net::Role other = Other(self->role_);
        Library().subscribe(mosq, nullptr, self->Topic(other, "s").constData(), 1);
        Library().subscribe(mosq, nullptr, self->Topic(other, "d").constData(), 1);
        const QByteArray here = self->Presence(true);
        Library().publish(mosq, nullptr, self->Topic(self->role_, "s").constData(),
                          static_cast<int>(here.size()), here.constData(), 1, true);
        self->connected_ = true;
        self->everConnected_ = true;
        self->Post([incarnation = self->incarnation_](MqttLine& line) { line.BrokerConnected(incarnation); });
    }

    static void OnMessage(mosquitto*, void* data, const mosquitto_message* message)
    {
        auto* self = static_cast<MqttWorker*>(data);
        QByteArray topic(message->topic);
        // Nothing longer than the longest of the line's messages is copied.
        QByteArray payload = message->payloadlen <= LargestData
                                 ? QByteArray(static_cast<const char*>(message->payload), message->payloadlen)
                                 : QByteArray();
        const bool oversized = message->payloadlen > LargestData;
        self->Post(
            [topic, payload, oversized](MqttLine& line) { line.BrokerMessage(topic, payload, oversized); });
    }

    void Run()
    {
        if (const QString problem = Library().problem; !problem.isEmpty()) {
            Post([problem](MqttLine& line) {
                line.BrokerFailed(
                    QCoreApplication::translate("NetBroker", "The broker's client library cannot be loaded: %1")
                        .arg(problem));
            });
            Finish(nullptr);
            return;
        }
        mosquitto* mosq = Library().new_(nullptr, true, this);
        if (!mosq) {
            Post([](MqttLine& line) {
                line.BrokerFailed(
                    QCoreApplication::translate("NetBroker", "The broker's client cannot start."));
            });
            Finish(nullptr);
            return;
        }
        Library().threaded_set(mosq, true);
        Library().int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V311);
        Library().int_option(mosq, MOSQ_OPT_TCP_NODELAY, 1);
        if (broker_.Tls) {
            int rc = MOSQ_ERR_SUCCESS;
            if (broker_.CaFile.isEmpty()) {
                Library().int_option(mosq, MOSQ_OPT_TLS_USE_OS_CERTS, 1);
                rc = Library().tls_set(mosq, nullptr, "/etc/ssl/certs", nullptr, nullptr, nullptr);
            } else {
                rc = Library().tls_set(mosq, QFile::encodeName(broker_.CaFile).constData(), nullptr, nullptr,
                                       nullptr, nullptr);
            }
            if (rc != MOSQ_ERR_SUCCESS) {
                // Never on without TLS when TLS was asked for.
                const QString why =
                    broker_.CaFile.isEmpty()
                        ? QCoreApplication::translate(
                              "NetBroker",
                              "The system's certificate authorities (/etc/ssl/certs) cannot be read.")
                        : QCoreApplication::translate("NetBroker", "The certificate file %1 cannot be read.")
                              .arg(broker_.CaFile);
                Post([why](MqttLine& line) { line.BrokerFailed(why); });
                Finish(mosq);
                return;
            }
        }
        if (!broker_.User.isEmpty())
            Library().username_pw_set(mosq, broker_.User.toUtf8().constData(),
                                      broker_.Password.isEmpty() ? nullptr
                                                                 : broker_.Password.toUtf8().constData());
        Library().connect_callback_set(mosq, &MqttWorker::OnConnect);
        Library().message_callback_set(mosq, &MqttWorker::OnMessage);
        {
            std::lock_guard lock(handle_);
            mosq_ = mosq;
        }
        const QByteArray host = broker_.Host.toUtf8();
        int delay = 500;
        while (!Stopping()) {
            const net::Digest fresh = net::SecureRandom();
            incarnation_ = QByteArray(reinterpret_cast<const char*>(fresh.data()), Incarnation);
            since_ = static_cast<quint64>(QDateTime::currentMSecsSinceEpoch());
            refusal_ = 0;
            int rc = 0;
            int savedErrno = 0;
            {
                std::lock_guard lock(handle_);
                const QByteArray away = Presence(false);
                Library().will_set(mosq, Topic(role_, "s").constData(), static_cast<int>(away.size()),
                                   away.constData(), 1, true);
                rc = Library().connect_async(mosq, host.constData(), broker_.Port, KeepAlive);
                savedErrno = errno;
            }
            const auto began = std::chrono::steady_clock::now();
            auto said = began;
            bool asked = false; // to connect again (Drop)
            while (rc == MOSQ_ERR_SUCCESS) {
                {
                    std::lock_guard lock(mutex_);
                    if (stop_)
                        break;
                    if (reconnect_) {
                        reconnect_ = false;
                        asked = true;
                        break;
                    }
                }
                // A message handed over by the line's thread wakes this wait at once (the
                // library's own wake-up); the time out only bounds how late Stop and Drop are seen.
                rc = Library().loop(mosq, 100, 1);
                savedErrno = errno;
                AckAtOnce(mosq);
                const auto now = std::chrono::steady_clock::now();
                if (rc == MOSQ_ERR_SUCCESS && !connected_ &&
                    now - began > std::chrono::milliseconds(ConnectTimeout))
                    rc = -1;
                // The presence is said again now and then: a retained message that someone else
                // on the broker overwrote is put right.
                if (rc == MOSQ_ERR_SUCCESS && connected_ &&
                    now - said > std::chrono::milliseconds(PresenceEvery)) {
                    said = now;
                    const QByteArray here = Presence(true);
                    Library().publish(mosq, nullptr, Topic(role_, "s").constData(),
                                      static_cast<int>(here.size()), here.constData(), 1, true);
                }
            }
            if (refusal_ != 0)
                rc = MOSQ_ERR_CONN_REFUSED;
            if (Stopping())
                break;
            const bool was = connected_.exchange(false);
            if (asked) {
                if (was)
                    Goodbye(mosq, false);
                Post([](MqttLine& line) { line.BrokerLost(QString()); });
                delay = 500;
                continue;
            }
            const QString why =
                rc == -1
                    ? QCoreApplication::translate("NetBroker", "The broker at %1 did not answer within %2 s.")
                          .arg(Where())
                          .arg(ConnectTimeout / 1000)
                    : Reason(rc, savedErrno);
            if (!everConnected_) {
                Post([why](MqttLine& line) { line.BrokerFailed(why); });
                break;
            }
            Post([why](MqttLine& line) { line.BrokerLost(why); });
            if (was)
                delay = 500;
            std::unique_lock lock(mutex_);
            wake_.wait_for(lock, std::chrono::milliseconds(delay), [this] { return stop_ || reconnect_; });
            reconnect_ = false;
            delay = std::min(delay * 2, 4000);
        }
        if (connected_)
            Goodbye(mosq, true);
        Finish(mosq);
    }

    // The broker answers some of our packets with one we do not answer in turn (the
    // acknowledgement of a message, the answer to a ping). The system then holds back its
    // acknowledgement of that packet for up to 40 ms, and a broker with Nagle's algorithm on its
    // sockets (mosquitto's default) holds the other side's next message to us until it comes:
    // an action took 40 to 50 ms through a broker on the same machine. Acknowledging at once
    // after each read takes that wait away; Linux falls back to delaying after each send, so it
    // is asked again every time.
    static void AckAtOnce(mosquitto* mosq)
    {
#ifdef TCP_QUICKACK
        const int fd = Library().socket(mosq);
        const int on = 1;
        if (fd >= 0)
            setsockopt(fd, IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
#endif
    }

    // Leaves the broker cleanly; when the game is over, also takes this side's presence away.
    void Goodbye(mosquitto* mosq, bool forGood)
    {
        if (forGood) {
            const QByteArray away = Presence(false);
            Library().publish(mosq, nullptr, Topic(role_, "s").constData(), static_cast<int>(away.size()),
                              away.constData(), 1, false);
            Library().publish(mosq, nullptr, Topic(role_, "s").constData(), 0, nullptr, 1, true);
        }
        Library().disconnect(mosq);
        for (int i = 0; i < 5 && Library().loop(mosq, 50, 1) == MOSQ_ERR_SUCCESS; ++i) {
        }
        connected_ = false;
    }

    void Finish(mosquitto* mosq)
    {
        {
            std::lock_guard lock(handle_);
            mosq_ = nullptr;
        }
        if (mosq)
            Library().destroy(mosq);
        std::lock_guard lock(mutex_);
        finished_ = true;
        wake_.notify_all();
    }

    std::mutex mutex_; // owner_, stop_, reconnect_, finished_
    std::condition_variable wake_;
    MqttLine* owner_;
    bool stop_ = false;
    bool reconnect_ = false;
    bool finished_ = false;

    std::mutex handle_; // mosq_ while it is being connected or destroyed
    mosquitto* mosq_ = nullptr;
    std::atomic<bool> connected_{false};

    // The client's thread alone:
    BrokerAddress broker_;
    BrokerKeys keys_;
    net::Role role_;
    bool everConnected_ = false;
    int refusal_ = 0;
    QByteArray incarnation_;
    quint64 since_ = 0;
};

std::optional<BrokerAddress> ParseBroker(const QString& text, QString* problem)
{
    auto fail = [problem](const QString& why) -> std::optional<BrokerAddress> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return fail(QCoreApplication::translate("NetBroker",
                                                "Type the broker's address, such as broker.example.org or "
                                                "mqtts://broker.example.org:8883."));
    const QUrl url(typed.contains(QLatin1String("://")) ? typed : QStringLiteral("mqtt://") + typed,
                   QUrl::StrictMode);
    BrokerAddress address;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mqtts") || scheme == QLatin1String("ssl"))
        address.Tls = true;
    else if (scheme != QLatin1String("mqtt") && scheme != QLatin1String("tcp"))
        return fail(QCoreApplication::translate(
                        "NetBroker", "\"%1\" is not a broker's address: it begins with mqtt:// or mqtts://, "
                                     "or with the host's name.")
                        .arg(typed));
    if (!url.isValid() || url.host().isEmpty())
        return fail(QCoreApplication::translate("NetBroker",
                                                "\"%1\" is not a broker's address: write host or host:port.")
                        .arg(typed));
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return fail(
            QCoreApplication::translate("NetBroker", "\"%1\" is not a broker's address: it has no path.")
                .arg(typed));
    if (url.hasQuery() || url.hasFragment())
        return fail(
            QCoreApplication::translate("NetBroker", "\"%1\" is not a broker's address: it has no ? or #.")
                .arg(typed));
    const int port = url.port(address.Tls ? 8883 : 1883);
    if (port <= 0 || port > 65535)
        return fail(
            QCoreApplication::translate("NetBroker", "The broker's port is a number from 1 to 65535."));
    address.Host = url.host();
    address.Port = static_cast<quint16>(port);
    address.User = url.userName();
    address.Password = url.password();
    return address;
}

QString NewGameCode()
{
    const net::Digest random = net::SecureRandom();
    QByteArray symbols;
    for (int i = 0; i < CodeLength - 1; ++i)
        symbols += CodeSymbols[random[static_cast<std::size_t>(i)] & 31];
    symbols += CheckSymbol(symbols);
    return Grouped(symbols);
}

std::optional<QString> NormalGameCode(const QString& typed, QString* problem)
{
    auto fail = [problem](const QString& why) -> std::optional<QString> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    QByteArray symbols;
    for (QChar c : typed) {
        if (c.isSpace() || c == QLatin1Char('-'))
            continue;
        c = c.toUpper();
        if (c == QLatin1Char('O'))
            c = QLatin1Char('0');
        else if (c == QLatin1Char('I') || c == QLatin1Char('L'))
            c = QLatin1Char('1');
        if (SymbolValue(c) < 0)
            return fail(QCoreApplication::translate(
                            "NetBroker", "\"%1\" is not in game codes: they have only letters and digits.")
                            .arg(c));
        symbols += c.toLatin1();
    }
    if (symbols.isEmpty())
        return fail(QCoreApplication::translate(
            "NetBroker", "Type the game code the host gave you, such as 7KQ2-M9XA-4TR8."));
    if (symbols.size() != CodeLength)
        return fail(QCoreApplication::translate("NetBroker",
                                                "A game code has %1 letters and digits; this one has %2.")
                        .arg(CodeLength)
                        .arg(symbols.size()));
    if (CheckSymbol(symbols.left(CodeLength - 1)) != symbols.back())
        return fail(QCoreApplication::translate(
            "NetBroker", "This game code has a mistake: compare it with the host's, letter by letter."));
    return Grouped(symbols);
}

MqttLine::MqttLine(net::Role role, BrokerAddress broker, const QString& code, QObject* parent)
    : NetLine(parent), role_(role), broker_(broker),
      worker_(std::make_shared<MqttWorker>(this, std::move(broker), KeysOf(code), role))
{
}

MqttLine::~MqttLine()
{
    worker_->Stop(started_);
}

void MqttLine::Start()
{
    if (started_)
        return;
    started_ = true;
    MqttWorker::Begin(worker_);
}

QString MqttLine::TopicRoot() const
{
    return QString::fromLatin1(worker_->Keys().Root);
}

void MqttLine::BrokerConnected(const QByteArray& incarnation)
{
    onBroker_ = true;
    mine_ = incarnation;
    emit BrokerChanged(true);
    Link();
}

void MqttLine::BrokerLost(const QString&)
{
    const bool was = onBroker_;
    onBroker_ = false;
    mine_.clear();
    theirs_.clear(); // its presence comes again with the subscription
    Link();
    if (was)
        emit BrokerChanged(false);
}

void MqttLine::BrokerFailed(const QString& reason)
{
    failed_ = true;
    onBroker_ = false;
    Link();
    emit Failed(reason);
}

void MqttLine::BrokerMessage(const QByteArray& topic, const QByteArray& payload, bool oversized)
{
    const net::Role other = Other(role_);
    if (topic == worker_->Topic(other, "s")) {
        if (oversized)
            ++refused_.Malformed;
        else
            Presence(payload);
    } else if (topic == worker_->Topic(other, "d")) {
        if (oversized)
            ++refused_.Malformed;
        else
            Data(payload);
    }
}

void MqttLine::Presence(const QByteArray& payload)
{
    if (payload.isEmpty())
        return; // a presence taken away: the side said so before, or its will says it
    const QByteArray topic = worker_->Topic(Other(role_), "s");
    if (payload.size() != PresenceSize || payload[0] != 'P') {
        ++refused_.Malformed;
        return;
    }
    if (!MacFits(worker_->Key(Other(role_)), topic, payload)) {
        ++refused_.Forged;
        return;
    }
    const QByteArray incarnation = payload.mid(1, Incarnation);
    const quint64 time = GetNumber(payload, 1 + Incarnation);
    const bool here = payload[1 + Incarnation + 8] != 0;
    // An older presence, or "here" after "away" of the same connection, is one sent again.
    if (time < peerTime_ || (time == peerTime_ && peerAwayAtTime_ && here)) {
        ++refused_.Stale;
        return;
    }
    peerTime_ = time;
    peerAwayAtTime_ = !here;
    if (here)
        theirs_ = incarnation;
    else if (incarnation == theirs_)
        theirs_.clear();
    Link();
}

void MqttLine::Data(const QByteArray& payload)
{
    if (payload.size() < DataHeader + MacSize || payload[0] != 'D') {
        ++refused_.Malformed;
        return;
    }
    if (!MacFits(worker_->Key(Other(role_)), worker_->Topic(Other(role_), "d"), payload)) {
        ++refused_.Forged;
        return;
    }
    const QByteArray from = payload.mid(1, Incarnation);
    const QByteArray to = payload.mid(1 + Incarnation, Incarnation);
    const quint64 seq = GetNumber(payload, 1 + 2 * Incarnation);
    if (!up_ || from != linkTheirs_ || to != linkMine_ || seq < received_) {
        ++refused_.Stale;
        return;
    }
    if (seq > received_) {
        ++refused_.Gaps;
        Drop();
        return;
    }
    ++received_;
    emit Arrived(payload.mid(DataHeader, payload.size() - DataHeader - MacSize));
}

void MqttLine::Link()
{
    const bool should = onBroker_ && !mine_.isEmpty() && !theirs_.isEmpty();
    if (up_ && (!should || linkMine_ != mine_ || linkTheirs_ != theirs_)) {
        up_ = false;
        emit WentDown();
    }
    if (should && !up_) {
        up_ = true;
        linkMine_ = mine_;
        linkTheirs_ = theirs_;
        sent_ = received_ = 0;
        emit WentUp();
    }
}

void MqttLine::Write(const std::string& bytes)
{
    if (!up_)
        return;
    const QByteArray topic = worker_->Topic(role_, "d");
    for (std::size_t at = 0; at < bytes.size(); at += Chunk) {
        QByteArray body("D");
        body += linkMine_;
        body += linkTheirs_;
        PutNumber(body, sent_++);
        body += QByteArray::fromRawData(bytes.data() + at,
                                        static_cast<int>(std::min<std::size_t>(Chunk, bytes.size() - at)));
        if (!worker_->Publish(topic, body + Mac(worker_->Key(role_), topic, body)))
            return; // off the broker: the link goes down, and the match sends it again
    }
}

void MqttLine::Drop()
{
    if (!started_ || failed_)
        return;
    onBroker_ = false;
    mine_.clear();
    theirs_.clear();
    Link();
    worker_->Reconnect();
}

bool MqttLine::Up() const
{
    return up_;
}

QString MqttLine::Peer() const
{
    return QCoreApplication::translate("NetBroker", "through %1:%2").arg(broker_.Host).arg(broker_.Port);
}

MqttLine* MakeBrokerLine(net::Role role, const QString& broker, const QString& code, QObject* parent,
                         QString* problem)
{
    const std::optional<BrokerAddress> address = ParseBroker(broker, problem);
    if (!address)
        return nullptr;
    const std::optional<QString> normal = NormalGameCode(code, problem);
    if (!normal)
        return nullptr;
    return new MqttLine(role, *address, *normal, parent);
}
