#include "shell/network_dialog.h"

#include "netqt/mqtt_line.h"
#include "shell/new_game_dialog.h"
#include "toolkit/game_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace
{

// The broker players meet on unless they name another: the one on their own machine.
const QString DefaultBroker = QStringLiteral("localhost");

} // namespace

bool ParseAddress(const QString& given, QString& host, quint16& port, QString* error, quint16 defaultPort)
{
    const QString text = given.trimmed();
    const auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (text.isEmpty())
        return fail(NetworkDialog::tr("Type the address of the player who hosts the game, e.g. 192.168.1.4:5050."));
    QString name = text;
    QString portText;
    if (text.startsWith(QLatin1Char('['))) {
        const int close = text.indexOf(QLatin1Char(']'));
        if (close < 0)
            return fail(NetworkDialog::tr("'%1' opens a [ without closing it.").arg(text));
        name = text.mid(1, close - 1);
        const QString rest = text.mid(close + 1);
        if (!rest.isEmpty()) {
            if (!rest.startsWith(QLatin1Char(':')))
                return fail(NetworkDialog::tr("'%1' is not an address.").arg(text));
            portText = rest.mid(1);
        }
    } else if (text.count(QLatin1Char(':')) == 1) {
        name = text.section(QLatin1Char(':'), 0, 0);
        portText = text.section(QLatin1Char(':'), 1);
    }
    port = defaultPort;
    if (!portText.isNull()) {
        bool number = false;
        const uint value = portText.toUInt(&number);
        if (!number || value == 0 || value > 65535)
            return fail(NetworkDialog::tr("The port must be a number from 1 to 65535, not '%1'.").arg(portText));
        port = quint16(value);
    }
    const bool literal = !QHostAddress(name).isNull();
    // A host name as a resolver takes it: letters, digits, dots and hyphens.
    static const QRegularExpression hostName(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?"
                                                            "(\\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*\\.?$"));
    if (name.isEmpty() || (!literal && (name.size() > 253 || !hostName.match(name).hasMatch())))
        return fail(NetworkDialog::tr("'%1' is not a host name or address.").arg(name));
    host = name;
    return true;
}

NetworkDialog::NetworkDialog(const std::vector<std::string>& maps, const std::string& currentMap,
                             const QString& name, bool canContinue, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Network"));
    setWindowTitle(tr("Network game"));

    name_ = new QLineEdit(name);
    name_->setObjectName(QStringLiteral("NetworkName"));
    name_->setMaxLength(LongestPlayerName);
    auto* top = new QFormLayout;
    top->addRow(tr("Your &name"), name_);

    // Hosting.
    auto* hostPage = new QWidget;
    auto* host = new QFormLayout(hostPage);
    map_ = new QComboBox;
    map_->setObjectName(QStringLiteral("NetworkMap"));
    for (const std::string& map : maps) {
        map_->addItem(GameText(map), QByteArray::fromStdString(map));
        if (map == currentMap)
            map_->setCurrentIndex(map_->count() - 1);
    }
    continue_ = new QCheckBox(tr("Go on with the game in the window"));
    continue_->setObjectName(QStringLiteral("NetworkContinue"));
    continue_->setEnabled(canContinue);
    continue_->setToolTip(tr("The other player plays the second side of the game you see now (a loaded save too)"));
    port_ = new QSpinBox;
    port_->setObjectName(QStringLiteral("NetworkPort"));
    port_->setRange(1024, 65535);
    port_->setValue(DefaultGamePort);
    hostBroker_ = new QCheckBox(tr("Meet through a broker instead (a game code is made for you)"));
    hostBroker_->setObjectName(QStringLiteral("NetworkHostBroker"));
    host->addRow(tr("&Map"), map_);
    host->addRow(QString(), continue_);
    host->addRow(tr("&Port"), port_);
    host->addRow(QString(), hostBroker_);
    auto* hostNote = new QLabel(tr("You play the first side; the game is dealt when the other player joins. "
                                   "It plays the folder's own starting resources and castle life."));
    hostNote->setWordWrap(true);
    host->addRow(hostNote);

    // Joining.
    auto* joinPage = new QWidget;
    auto* join = new QFormLayout(joinPage);
    games_ = new QListWidget;
    games_->setObjectName(QStringLiteral("NetworkGames"));
    games_->setMinimumHeight(90);
    address_ = new QLineEdit;
    address_->setObjectName(QStringLiteral("NetworkAddress"));
    address_->setPlaceholderText(tr("e.g. 192.168.1.4:5050"));
    joinBroker_ = new QCheckBox(tr("Meet through a broker, under the host's game code"));
    joinBroker_->setObjectName(QStringLiteral("NetworkJoinBroker"));
    code_ = new QLineEdit;
    code_->setObjectName(QStringLiteral("NetworkCode"));
    code_->setMaxLength(32);
    join->addRow(tr("Games on this network"), games_);
    join->addRow(tr("Host's &address"), address_);
    join->addRow(QString(), joinBroker_);
    join->addRow(tr("Game &code"), code_);

    brokerAddress_ = new QLineEdit(DefaultBroker);
    brokerAddress_->setObjectName(QStringLiteral("NetworkBrokerAddress"));
    brokerAddress_->setToolTip(tr("An MQTT broker both players can reach: host, host:port, mqtt://user:password@host:port "
                                  "or mqtts://host (TLS)"));
    auto* bottom = new QFormLayout;
    bottom->addRow(tr("&Broker"), brokerAddress_);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("NetworkTabs"));
    tabs_->addTab(hostPage, tr("Host a game"));
    tabs_->addTab(joinPage, tr("Join a game"));

    problem_ = new QLabel;
    problem_->setObjectName(QStringLiteral("NetworkProblem"));
    problem_->setWordWrap(true);
    problem_->setStyleSheet(QStringLiteral("color: #a01010"));

    auto* buttons = new QDialogButtonBox;
    start_ = buttons->addButton(tr("Host"), QDialogButtonBox::AcceptRole);
    start_->setObjectName(QStringLiteral("NetworkStart"));
    start_->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);
    layout->addWidget(problem_);
    layout->addWidget(buttons);

    connect(games_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (QListWidgetItem* item = games_->item(row)) {
            address_->setText(item->data(Qt::UserRole).toString());
            joinBroker_->setChecked(false);
        }
    });
    connect(games_, &QListWidget::itemDoubleClicked, this, [this] {
        Check();
        if (start_->isEnabled())
            accept();
    });
    for (QLineEdit* edit : {name_, address_, code_, brokerAddress_})
        connect(edit, &QLineEdit::textChanged, this, &NetworkDialog::Check);
    for (QCheckBox* box : {continue_, hostBroker_, joinBroker_})
        connect(box, &QCheckBox::toggled, this, &NetworkDialog::Check);
    connect(tabs_, &QTabWidget::currentChanged, this, &NetworkDialog::Check);
    Check();
}

NetworkDialog::~NetworkDialog() = default;

void NetworkDialog::Check()
{
    const bool hosting = tabs_->currentIndex() == 0;
    start_->setText(hosting ? tr("Host") : tr("Join"));
    map_->setEnabled(!continue_->isChecked());
    port_->setEnabled(!hostBroker_->isChecked());
    address_->setEnabled(!joinBroker_->isChecked());
    code_->setEnabled(joinBroker_->isChecked());
    const bool broker = hosting ? hostBroker_->isChecked() : joinBroker_->isChecked();
    brokerAddress_->setEnabled(broker);
    QString why;
    QString host;
    quint16 port = 0;
    if (name_->text().trimmed().isEmpty())
        why = tr("Type your name: the other player sees it.");
    else if (hosting && !continue_->isChecked() && map_->currentIndex() < 0)
        why = tr("The game folder has no map that can be played.");
    else if (broker && !ParseBroker(brokerAddress_->text(), &why))
        why = tr("Broker: %1").arg(why);
    else if (!hosting && broker && code_->text().trimmed().isEmpty())
        why = tr("Type the game code the host sees in their window.");
    else if (!hosting && broker && !NormalGameCode(code_->text(), &why))
        why = tr("Game code: %1").arg(why);
    else if (!hosting && !broker)
        ParseAddress(address_->text(), host, port, &why);
    problem_->setText(why);
    start_->setEnabled(why.isEmpty());
}

NetworkChoice NetworkDialog::Choice() const
{
    NetworkChoice choice;
    choice.Host = tabs_->currentIndex() == 0;
    choice.Name = name_->text().trimmed();
    choice.Map = map_->currentData().toByteArray().toStdString();
    choice.ContinueGame = continue_->isChecked();
    choice.Port = quint16(port_->value());
    choice.Address = address_->text().trimmed();
    choice.Broker = choice.Host ? hostBroker_->isChecked() : joinBroker_->isChecked();
    choice.BrokerAddress = brokerAddress_->text().trimmed();
    choice.Code = code_->text().trimmed();
    return choice;
}

void NetworkDialog::AddHeardGame(const QString& text, const QString& address)
{
    for (int row = 0; row < games_->count(); ++row)
        if (games_->item(row)->data(Qt::UserRole).toString() == address) {
            games_->item(row)->setText(text);
            return;
        }
    auto* item = new QListWidgetItem(text, games_);
    item->setData(Qt::UserRole, address);
}

void NetworkDialog::ClearHeardGames()
{
    games_->clear();
}
