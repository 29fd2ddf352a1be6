// A game between two machines at the window: the session's events shown as they come, the local
// player's actions sent through it, and the notices that say where the other player is.
#include "game/start.h"
#include "net/match.h"
#include "netqt/lan_discovery.h"
#include "netqt/mqtt_line.h"
#include "netqt/net_session.h"
#include "save/save_file.h"
#include "shell/game_window.h"
#include "shell/network_dialog.h"
#include "shell/new_game_dialog.h"
#include "shell/save_store.h"
#include "toolkit/game_text.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTimer>

namespace
{

// A press that only looks: a left press on the board while nothing waits to be placed or cast
// selects what is there and changes nothing the other player sees.
bool LookOnly(const Game& game, const Action& action)
{
    return action.What == Action::Kind::Press && action.Button == MouseButton::Left &&
           game.World->CastZoneValid != 1;
}

// The name of a network game among the autosaves: "net-" and the match's id, as a save may hold.
std::string NetGameId(const std::string& matchId)
{
    std::string id = "net-";
    for (const char c : matchId)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-')
            id += c;
    return id.substr(0, 64);
}

} // namespace

bool TGame::NetLocalTurn() const
{
    return Net && Net->Match().LocalOnTurn();
}

void TGame::StartNetworkGame(net::Role role, NetLine* line, const QString& name, bool continueGame,
                             const QString& where)
{
    LeaveNetworkGame();
    StopComputer();
    for (int player = 0; player < PlayerCount; ++player)
        SetSeat(player, Seat{});
    net::MatchConfig config;
    config.Side = role;
    config.Name = name.trimmed().toStdString();
    config.Program = QCoreApplication::applicationVersion().toStdString();
    config.Folder = BaseDirectory;
    config.Map = Parameters.Map;
    config.Options = Options();
    config.HostSeat = 0;
    // Both sides deal the game alike: the folder's new game on the map, each player named as they
    // call themselves.
    const std::string folder = BaseDirectory;
    const std::string ownName = config.Name;
    config.MakeGame = [this, folder, ownName](const std::string& map, const PlayOptions& options, std::uint32_t seed) {
        Game game = GameOfFolder(folder, map, seed);
        game.Options = options;
        if (Net) {
            const net::Match& match = Net->Match();
            const int local = match.LocalSeat();
            const std::string names[2] = {ownName, match.PeerName()};
            for (int k = 0; k < 2; ++k) {
                const int seat = k == 0 ? local : 1 - local;
                if (!names[k].empty())
                    game.World->Players[seat].Name = GameBytes(QString::fromStdString(names[k]));
            }
        }
        return game;
    };
    NetWhere = where;
    NetHosting = role == net::Role::Host;
    NetProblem.clear();
    NetLookedAround = false;
    Net = new NetSession(std::move(config), line, this);
    if (continueGame && role == net::Role::Host)
        Net->ContinueFrom(Play);
    connect(Net, &NetSession::Event, this, &TGame::OnNetEvent);
    connect(Net, &NetSession::LinkChanged, this, [this] { ShowNetState(); });
    connect(line, &NetLine::Failed, this, [this](const QString& reason) {
        ShowMessage(tr("The network game cannot go on: %1").arg(reason));
        LeaveNetworkGame();
    });
    if (auto* guest = qobject_cast<TcpGuestLine*>(line))
        guest->Start();
    if (auto* broker = qobject_cast<MqttLine*>(line))
        broker->Start();
    ShowNetState();
}

void TGame::LeaveNetworkGame()
{
    if (!Net)
        return;
    NetSession* session = std::exchange(Net, nullptr);
    session->disconnect(this);
    session->Line().disconnect(this);
    session->deleteLater();
    NetProblem.clear();
    NetLookedAround = false;
    // The window's copy is the game from now on, at one desk.
    ShowNetState();
    ShowComputerNotice();
}

void TGame::ResignNetworkGame()
{
    if (Net)
        Net->Resign();
}

void TGame::SayToOtherPlayer(const QString& text)
{
    if (Net && !text.trimmed().isEmpty())
        Net->Chat(text.trimmed());
}

Change TGame::NetAct(const Action& action)
{
    LastNetChange = {};
    const bool silent = action.What == Action::Kind::Press && action.Button == MouseButton::Other;
    if (!NetLocalTurn()) {
        if (!LookOnly(Play, action)) {
            if (!silent)
                PlaySound(Sound::Refused);
            ShowNetState();
            return {};
        }
        // The waiting player looks around the window's copy; the next action of the game shows
        // the shared game again.
        const Change change = Apply(Play, action, EventRecord::Skipped);
        NetLookedAround = NetLookedAround || change.Accepted;
        ShowApplied(action, change, false);
        ShowNetState();
        return change;
    }
    if (!Accepts(Net->Match().CurrentGame(), action)) {
        // Refused by the rules: shown on the window's copy as at one desk (a spell's reason on
        // its page); nothing is sent.
        const Change change = Apply(Play, action, EventRecord::Skipped);
        if (!silent)
            PlaySound(Sound::Refused);
        ShowApplied(action, change, false);
        return change;
    }
    if (!Net->Play(action)) {
        if (!silent)
            PlaySound(Sound::Refused);
        ShowNetState();
        return {};
    }
    // Shown by the session's event at once, or once the other side has given its part of the
    // draw the action makes.
    ShowNetState();
    return LastNetChange;
}

void TGame::OnNetEvent(const net::MatchEvent& event)
{
    using Kind = net::MatchEvent::Kind;
    if (!Net)
        return;
    const net::Match& match = Net->Match();
    const QString peer = QString::fromStdString(match.PeerName());
    switch (event.What) {
    case Kind::Joined:
        PlaySound(Sound::TurnEnd);
        break;
    case Kind::Refused: {
        const QString reason = QString::fromStdString(event.Text);
        LeaveNetworkGame();
        ShowMessage(tr("The network game did not begin: %1").arg(reason));
        return;
    }
    case Kind::Started: {
        SavedGame saved;
        saved.Header.Folder = BaseDirectory;
        saved.Header.Map = match.Map();
        saved.Header.Style = StyleName;
        saved.Header.GameId = NetGameId(match.Id());
        try {
            saved.Header.Fingerprint = GameFingerprint(BaseDirectory, match.Map());
        } catch (const SaveError&) {
            // Its saves will say that the game has changed when they are loaded.
        }
        saved.Play = match.CurrentGame();
        NetLookedAround = false;
        ShowSavedGame(std::move(saved));
        PlaySound(Sound::TurnEnd);
        break;
    }
    case Kind::Applied:
        ShowNetApplied(event);
        break;
    case Kind::Chat:
        NetProblem.clear();
        TurnNotice->setCaption(QStringLiteral("  %1: %2  ").arg(peer, QString::fromStdString(event.Text)));
        PlaceNotice(*TurnNotice, Geometry.StartY + Geometry.SizeY / 2, false);
        TurnNotice->show();
        TurnNotice->raise();
        TurnNoticeTimer->start(std::max(TurnNoticeTime, 1) * 3);
        PlaySound(Sound::TurnEnd);
        break;
    case Kind::Resigned:
        FinishAnimation();
        Timer1->stop();
        if (event.Seat == match.LocalSeat()) {
            PlayEnding(Outcome::None);
            ShowMessage(tr("You resigned: %1 wins.").arg(peer));
        } else {
            PlaySound(Sound::Victory);
            ShowMessage(tr("%1 resigned: you win!").arg(peer));
        }
        break;
    case Kind::GameOver:
        break; // the fall of the castle is announced by the window's own check, once seen
    case Kind::Offered:
        if (AskQuestion(tr("%1 offers a new game.").arg(peer), {tr("Play again"), tr("Not now")}) == 0 && Net)
            Net->AcceptNewGame();
        break;
    case Kind::Desynced: {
        // What replays it is kept beside the saves; the guest may go on from the host's game.
        const QString folder = SavesFolder();
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(
            QStringLiteral("desync-%1.json").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
        QFile record(path);
        const std::string text = match.DesyncRecord();
        const bool kept = record.open(QIODevice::WriteOnly) &&
                          record.write(text.data(), qint64(text.size())) == qint64(text.size());
        const QString where = kept ? tr("What replays it is kept in %1.").arg(path) : QString();
        NetProblem = tr("The two games differ after action %1.").arg(event.Seq);
        ShowNetState();
        // The guest may go on from the host's game; the host waits for it.
        if (NetHosting) {
            ShowMessage(NetProblem + QStringLiteral("\n\n") + where);
        } else if (AskQuestion(NetProblem + QStringLiteral("\n\n") + where,
                               {tr("Go on from %1's game").arg(peer), tr("Stop")}) == 0) {
            if (Net)
                Net->AskHostGame();
        } else {
            LeaveNetworkGame(); // the guest's game stays in the window, at one desk
            return;
        }
        break;
    }
    case Kind::Stopped: {
        // Nothing more comes from the other side: the game stays in the window, at one desk.
        const QString why = QString::fromStdString(event.Text);
        LeaveNetworkGame();
        ShowMessage(tr("The network game has stopped: %1\n\nThe game stays in the window, to save or to play on at "
                       "one desk.")
                        .arg(why));
        return;
    }
    case Kind::LinkLost:
        break; // the line is made again; the notice says the other player is away
    case Kind::Resumed:
        NetProblem.clear();
        PlaySound(Sound::TurnEnd);
        break;
    case Kind::LongWait: {
        // Kept where the player's saves are, to be continued later over the network or at one desk.
        const QString folder = SavesFolder();
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(
            tr("Network game with %1, turn %2").arg(peer).arg(TurnNumber).remove(QLatin1Char('/')) +
                QStringLiteral(".qmsave"));
        if (SaveGameTo(path))
            ShowMessage(tr("%1 has been away for two minutes. The game is saved in %2: host it again from "
                           "that save to go on, or play it at one desk. The window keeps waiting for %1.")
                            .arg(peer, path));
        break;
    }
    }
    ShowNetState();
}

void TGame::ShowNetApplied(const net::MatchEvent& event)
{
    const net::Match& match = Net->Match();
    if (event.Seq != match.Applied()) {
        // More actions came at once (after a drop): the game is shown as it is after the last.
        NetLookedAround = true;
        return;
    }
    FinishAnimation();
    Play = match.CurrentGame();
    const bool local = event.Seat == match.LocalSeat();
    if (NetLookedAround) {
        // The window's copy had moved away from the shared game: everything is drawn again.
        NetLookedAround = false;
        HideKeyCell();
        if (World->BookOpen != 1)
            CloseBook(BookView);
        RedrawAll();
        ShowBattleLog();
    }
    if (local)
        LastNetChange = event.Done;
    Handle([&] { ShowApplied(event.Act, event.Done, !local); });
}

QString TGame::NetStateText() const
{
    if (!Net)
        return {};
    const net::Match& match = Net->Match();
    const QString peer = match.PeerName().empty() ? tr("the other player") : QString::fromStdString(match.PeerName());
    using State = net::Match::State;
    switch (match.GetState()) {
    case State::Waiting:
    case State::Greeting:
    case State::Starting:
        if (!match.PeerName().empty())
            return tr("%1 has joined: the game is being dealt").arg(peer);
        return NetHosting ? tr("Waiting for a player to join: %1").arg(NetWhere)
                          : tr("Connecting to %1…").arg(NetWhere);
    case State::Desynced:
    case State::Stopped:
        return tr("Play has stopped: %1").arg(NetProblem);
    case State::Ended:
        return {};
    case State::Playing:
        break;
    }
    if (!match.Connected())
        return tr("%1 is away: the game waits for them to come back").arg(peer);
    if (match.Waiting())
        return tr("Waiting for %1's part of the draw…").arg(peer);
    if (!match.LocalOnTurn() && !GameOver(match.CurrentGame()))
        return tr("%1 is playing (over the network)").arg(peer);
    return {};
}

void TGame::ShowNetState()
{
    const bool network = NetworkGame();
    // The shared game's players, options and seats are not the window's to change.
    for (QWidget* field : std::initializer_list<QWidget*>{OptName1, OptName2, NonStop, NonStopAttack, OptSeat1, OptSeat2})
        if (field)
            field->setEnabled(!network);
    // The commands first: a notice goes over those the turn holds.
    if (network && !NetLocalTurn()) {
        ButtonEndTurn->setEnabled(false);
        ButtonSpells->setEnabled(false);
    } else if (network && World->CastZoneValid != 1 && World->BookOpen != 1 && !OptionsPanel->isVisible()) {
        ButtonEndTurn->setEnabled(true);
        ButtonSpells->setEnabled(true);
    }
    const QString text = NetStateText();
    if (text.isEmpty()) {
        NetNotice->hide();
    } else {
        NetNotice->setCaption(QStringLiteral("  %1  ").arg(text));
        PlaceNotice(*NetNotice, Geometry.StartY + Geometry.SizeY / 3);
        NetNotice->show();
        NetNotice->raise();
    }
    QString title = QStringLiteral("Quillmoor");
    if (network) {
        const net::Match& match = Net->Match();
        const QString peer = QString::fromStdString(match.PeerName());
        if (peer.isEmpty())
            title = tr("Network game");
        else if (match.Connected())
            title = tr("Network game with %1 (connected)").arg(peer);
        else
            title = tr("Network game with %1 (away)").arg(peer);
    }
    setWindowTitle(title);
}

bool TGame::ConfirmLeavingNetwork()
{
    if (!NetworkGame() || Net->Match().GetState() != net::Match::State::Playing)
        return true;
    const QString peer = QString::fromStdString(Net->Match().PeerName());
    return AskQuestion(tr("Leave the network game with %1? Its autosave stays, to be hosted again later.").arg(peer),
                       {tr("Leave"), tr("Stay")}) == 0;
}

void TGame::NetworkGameCommand()
{
    if (ChooseNetworkGame) {
        ChooseNetworkGame();
        return;
    }
    std::vector<std::string> maps;
    for (const std::string& map : GameMaps(BaseDirectory))
        maps.push_back(map);
    NetworkDialog dialog(maps, Parameters.Map, GameText(World->Players[0].Name), !GameOver(Play), this);
    // The games hosted on the local network are listed as they are heard (a machine whose port is
    // taken by another finder lists nothing, and says nothing: the address can still be typed).
    LanFinder finder;
    const QString version = QCoreApplication::applicationVersion();
    connect(&finder, &LanFinder::Changed, &dialog, [&] {
        dialog.ClearHeardGames();
        for (const LanGame& game : finder.Games()) {
            const QString address = game.Address.protocol() == QAbstractSocket::IPv6Protocol
                                        ? QStringLiteral("[%1]:%2").arg(game.Address.toString()).arg(game.Port)
                                        : QStringLiteral("%1:%2").arg(game.Address.toString()).arg(game.Port);
            QString text = tr("%1 on %2, at %3").arg(game.Name, game.Map, address);
            if (game.Program != version)
                text += QStringLiteral(" - ") + tr("another version (%1)").arg(game.Program);
            dialog.AddHeardGame(text, address);
        }
    });
    finder.Start();
    if (dialog.exec() == QDialog::Accepted)
        StartNetworkChoice(dialog.Choice());
}

bool TGame::StartNetworkChoice(const NetworkChoice& choice)
{
    QString code;
    if (choice.Broker) {
        QString problem;
        if (!ParseBroker(choice.BrokerAddress, &problem)) {
            ShowMessage(tr("The broker's address: %1").arg(problem));
            return false;
        }
        if (choice.Host) {
            code = NewGameCode();
        } else if (const std::optional<QString> typed = NormalGameCode(choice.Code, &problem)) {
            code = *typed;
        } else {
            ShowMessage(tr("The game code: %1").arg(problem));
            return false;
        }
    }
    if (choice.Host) {
        if (!choice.ContinueGame) {
            NewGameChoice fresh;
            fresh.Settings = Parameters;
            fresh.Settings.Map = choice.Map;
            fresh.Settings.Name1 = GameBytes(choice.Name);
            StartNewGame(fresh, QRandomGenerator::global()->generate());
        } else {
            LeaveNetworkGame();
        }
        if (choice.Broker) {
            QString problem;
            MqttLine* line = MakeBrokerLine(net::Role::Host, choice.BrokerAddress, code, nullptr, &problem);
            if (!line) {
                ShowMessage(tr("The game cannot be hosted through the broker: %1").arg(problem));
                return false;
            }
            StartNetworkGame(net::Role::Host, line, choice.Name, choice.ContinueGame,
                             tr("tell them the game code %1 (broker %2)").arg(code, choice.BrokerAddress));
            return true;
        }
        auto* line = new TcpHostLine;
        QString error;
        if (!line->Listen(choice.Port, &error)) {
            delete line;
            ShowMessage(tr("The game cannot be hosted on port %1: %2").arg(choice.Port).arg(error));
            return false;
        }
        QStringList addresses;
        for (const QHostAddress& address : QNetworkInterface::allAddresses())
            if (!address.isLoopback() && address.protocol() == QAbstractSocket::IPv4Protocol)
                addresses << address.toString();
        const QString where = addresses.isEmpty()
                                  ? tr("port %1").arg(choice.Port)
                                  : tr("port %1 of %2").arg(choice.Port).arg(addresses.join(QStringLiteral(", ")));
        StartNetworkGame(net::Role::Host, line, choice.Name, choice.ContinueGame, where);
        // Players on the local network see the game in their list until it begins.
        LanGame offered;
        offered.Program = QCoreApplication::applicationVersion();
        offered.Name = choice.Name;
        offered.Port = choice.Port;
        offered.Map = GameText(Parameters.Map);
        offered.Fingerprint = QString::fromStdString(Saving.Fingerprint);
        auto* beacon = new LanBeacon(offered, LanPort, QHostAddress::Broadcast, Net);
        beacon->setObjectName(QStringLiteral("NetBeacon"));
        beacon->Start();
        connect(Net, &NetSession::Event, beacon, [beacon](const net::MatchEvent& event) {
            if (event.What == net::MatchEvent::Kind::Joined || event.What == net::MatchEvent::Kind::Started)
                beacon->Stop();
        });
        return true;
    }
    if (choice.Broker) {
        QString problem;
        MqttLine* line = MakeBrokerLine(net::Role::Guest, choice.BrokerAddress, code, nullptr, &problem);
        if (!line) {
            ShowMessage(tr("The game cannot be joined through the broker: %1").arg(problem));
            return false;
        }
        StartNetworkGame(net::Role::Guest, line, choice.Name, false,
                         tr("the game %1 on the broker %2").arg(code, choice.BrokerAddress));
        return true;
    }
    QString host;
    quint16 port = DefaultGamePort;
    QString error;
    if (!ParseAddress(choice.Address, host, port, &error)) {
        ShowMessage(error);
        return false;
    }
    StartNetworkGame(net::Role::Guest, new TcpGuestLine(host, port), choice.Name, false,
                     host.contains(QLatin1Char(':')) ? QStringLiteral("[%1]:%2").arg(host).arg(port)
                                                     : QStringLiteral("%1:%2").arg(host).arg(port));
    return true;
}
