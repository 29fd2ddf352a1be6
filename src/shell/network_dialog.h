// The network game dialog: host a game for a player on another machine, or join one. The host
// chooses the map (or goes on with the game in the window) and the port; the guest types the
// host's address, or picks a game heard on the local network. Either may meet the other through a
// message broker under a game code instead.
#pragma once

#include <QDialog>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTabWidget;

// The port a game is hosted on unless the player chooses another.
constexpr quint16 DefaultGamePort = 5050;

struct NetworkChoice {
    bool Host = true;
    QString Name; // the local player's name
    // Hosting: a new game of the map, or the game in the window; on a port, or through a broker.
    std::string Map; // Windows-1251
    bool ContinueGame = false;
    quint16 Port = DefaultGamePort;
    // Joining: the host's address and port.
    QString Address;
    // Through a message broker (host[:port]) both players reach, under a game code.
    bool Broker = false;
    QString BrokerAddress;
    QString Code;
};

// Reads "host", "host:port" or "[v6 address]:port": false with the reason (for the player) when
// the text is not an address.
bool ParseAddress(const QString& text, QString& host, quint16& port, QString* error, quint16 defaultPort = DefaultGamePort);

// The controls, by objectName: NetworkTabs (Host, Join), NetworkName, NetworkMap, NetworkContinue,
// NetworkPort, NetworkHostBroker, NetworkAddress, NetworkGames (the games heard on the local network),
// NetworkJoinBroker, NetworkBrokerAddress, NetworkCode, NetworkProblem, NetworkStart.
class NetworkDialog : public QDialog
{
    Q_OBJECT
  public:
    // maps: the folder's playable maps (Windows-1251); currentMap is chosen first. canContinue:
    // the window holds a game that can go on over the network.
    NetworkDialog(const std::vector<std::string>& maps, const std::string& currentMap, const QString& name,
                  bool canContinue, QWidget* parent = nullptr);
    ~NetworkDialog() override;

    NetworkChoice Choice() const;
    // A game heard on the local network, listed to join with a click (the caller listens).
    void AddHeardGame(const QString& text, const QString& address);
    void ClearHeardGames();

  private:
    void Check();
    QTabWidget* tabs_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* map_ = nullptr;
    QCheckBox* continue_ = nullptr;
    QSpinBox* port_ = nullptr;
    QCheckBox* hostBroker_ = nullptr;
    QLineEdit* address_ = nullptr;
    QListWidget* games_ = nullptr;
    QCheckBox* joinBroker_ = nullptr;
    QLineEdit* brokerAddress_ = nullptr;
    QLineEdit* code_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* start_ = nullptr;
};
