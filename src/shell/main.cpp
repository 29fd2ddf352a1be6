// Program start. Without options: the application, the fonts, then the main window, whose
// construction sets up the game from the program's own folder (or the one --game names), and
// the sides --computer gives the computer. An error while setting up is shown and ends the
// program.
//
// The command line is read before any application object exists, so that --check, --arena,
// --help and --version never need a screen.
#include "arena/balance_report.h"
#include "check/game_check.h"
#include "data/game_path.h"
#include "data/text_file.h"
#include "game/game.h"
#include "rules/rules.h"
#include "shell/game_application.h"
#include "shell/game_window.h"
#include "netqt/mqtt_line.h"
#include "shell/network_dialog.h"
#include "shell/scaled_host.h"
#include "sound/sound.h"
#include "toolkit/fonts.h"
#include "toolkit/game_text.h"
#include "toolkit/language.h"
#include "toolkit/screen_scale.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QRandomGenerator>
#include <QScreen>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <thread>
#include <unistd.h>

namespace
{

// Exit status of a command line the program cannot follow.
constexpr int UsageError = 2;

enum class Mode { Play, Check, Arena, Help, Version, Error };

// The window's scale the command line may ask for.
constexpr double SmallestScale = 0.5;
constexpr double LargestScale = 4;
// The longest wait between two actions of the computer.
constexpr int MaxPace = 5000;

struct CommandLine {
    Mode mode = Mode::Play;
    QString folder; // the game folder given, or empty for the program's own
    QString scale;  // the factor given, or empty for the desktop's own
    Seat seats[PlayerCount];
    int pace = -1; // milliseconds between the computer's actions, or -1 for the window's own
    Level level = Level::Normal; // --level
    QString animation;           // --animation: off, normal or fast; empty for the kept setting
    QString computerAnimation;   // --computer-animation: on or off; empty for the kept setting
    bool continueNewest = false; // --continue
    bool noSound = false;        // --no-sound
    QString save;                // the save to load: --load FILE, or a save file given alone
    std::optional<std::uint32_t> seed; // --seed N, or none for a fresh deal
    QString language;            // --lang: a language code, or empty for the player's setting or the system's
    int hostPort = 0;            // --host PORT: host a network game on the port
    QString join;                // --join ADDRESS: join the network game hosted there
    QString name;                // --name: the local player's name in a network game
    QString broker;              // --broker: meet through this MQTT broker
    QString code;                // --code: the game code to join under on the broker
    QString error;
};

// The options, one entry each; what they mean is decided in ReadCommandLine.
struct Options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Shows this help and exits.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Shows the version and exits.")};
    QCommandLineOption check{
        QStringLiteral("check"),
        QStringLiteral(
            "Checks the game folder DIR (default: the program's own folder) and lists every problem "
            "as path:line: message. Exits with 0 when there is none, 1 otherwise. Opens no window.")};
    QCommandLineOption arena{
        QStringLiteral("arena"),
        QStringLiteral("Plays about 40 games of the computer against itself on the game folder DIR (about a "
                       "minute) and prints a balance report: wins per seat, game length, each creature's "
                       "purchases, kills and deaths, each spell's casts and damage, and what was never used. "
                       "--level sets how well the computer plays. Opens no window."),
        QStringLiteral("DIR")};
    QCommandLineOption game{
        QStringLiteral("game"),
        QStringLiteral("Plays the game in folder DIR instead of the program's own folder."),
        QStringLiteral("DIR")};
    QCommandLineOption scale{
        QStringLiteral("scale"),
        QStringLiteral("Shows the window N times its ordinary size (N from 0.5 to 4, e.g. 1.5 or 2) "
                       "instead of at the desktop's own scale. Pictures and text are drawn at the "
                       "screen's full resolution."),
        QStringLiteral("N")};
    QCommandLineOption computer{
        QStringLiteral("computer"),
        QStringLiteral("The computer plays player 1, player 2 or both (SIDE: 1, 2 or both); by default "
                       "people play both sides. Who plays can also be changed in the options panel."),
        QStringLiteral("SIDE")};
    QCommandLineOption level{
        QStringLiteral("level"),
        QStringLiteral("How well the computer plays: easy, normal (the default) or hard."),
        QStringLiteral("LEVEL")};
    QCommandLineOption pace{
        QStringLiteral("pace"),
        QStringLiteral("Waits MS milliseconds between two actions of the computer (0 to "
                       "5000; default 330). A key or a click plays the next one at once."),
        QStringLiteral("MS")};
    QCommandLineOption animation{
        QStringLiteral("animation"),
        QStringLiteral("How moves, blows and spells are shown: off (at once), normal or fast. For this run; "
                       "the options panel changes it for good (default: normal)."),
        QStringLiteral("SPEED")};
    QCommandLineOption computerAnimation{
        QStringLiteral("computer-animation"),
        QStringLiteral("Whether the computer's actions are animated too: on or off. For this run; the "
                       "options panel changes it for good (default: on)."),
        QStringLiteral("ON|OFF")};
    QCommandLineOption continueGame{
        QStringLiteral("continue"),
        QStringLiteral("Continues the newest autosave (the game keeps one at every end of turn, in "
                       "~/.local/share/quillmoor/saves). If it cannot be read, the one before it is offered.")};
    QCommandLineOption noSound{
        QStringLiteral("no-sound"),
        QStringLiteral("Plays without sound this time; the sound setting of the options panel stays as "
                       "it is.")};
    QCommandLineOption load{QStringLiteral("load"),
                            QStringLiteral("Loads the saved game FILE (a .qmsave file). A save file given "
                                           "alone as the only argument is loaded too."),
                            QStringLiteral("FILE")};
    QCommandLineOption seed{
        QStringLiteral("seed"),
        QStringLiteral("Deals the new game from seed N (0 to 4294967295) instead of a fresh one: the same "
                       "seed plays the same game again, draw for draw. Without it every launch deals a new "
                       "game, and says its seed on the terminal."),
        QStringLiteral("N")};
    QCommandLineOption host{
        QStringLiteral("host"),
        QStringLiteral("Hosts a network game on PORT (1024 to 65535, e.g. 5050): you play the first side, "
                       "a player on another machine joins with --join and plays the second. With --load or "
                       "--continue, the game loaded is the one played."),
        QStringLiteral("PORT")};
    QCommandLineOption join{
        QStringLiteral("join"),
        QStringLiteral("Joins the network game hosted at ADDRESS (host or host:port, port 5050 unless given) "
                       "and plays its second side."),
        QStringLiteral("ADDRESS")};
    QCommandLineOption name{
        QStringLiteral("name"),
        QStringLiteral("Your name in a network game (default: the name the game folder gives your side)."),
        QStringLiteral("NAME")};
    QCommandLineOption broker{
        QStringLiteral("broker"),
        QStringLiteral("Hosts a network game through the MQTT broker BROKER (host, host:port, "
                       "mqtt://user:password@host:port or mqtts://host), for players who cannot reach each other "
                       "directly: the window shows a game code to tell the other player, who joins with "
                       "--broker BROKER --code CODE."),
        QStringLiteral("BROKER")};
    QCommandLineOption code{
        QStringLiteral("code"),
        QStringLiteral("With --broker: joins the game the host's window shows this code for."),
        QStringLiteral("CODE")};
    QCommandLineOption lang{
        QStringLiteral("lang"),
        QStringLiteral("Speaks LANG (en or ru) in the window for this run, whatever the options "
                       "panel or the system say."),
        QStringLiteral("LANG")};
};

void Describe(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("Quillmoor: a two-player, turn-based tactical battle, at one desk or over the network.\n"
                       "Every game is a folder of files; see README.txt in the game folder."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption& option :
         {options.help, options.version, options.check, options.arena, options.game, options.scale,
          options.computer, options.level, options.pace, options.animation, options.computerAnimation,
          options.continueGame, options.load, options.seed, options.lang, options.noSound, options.host,
          options.join, options.name, options.broker, options.code})
        parser.addOption(option);
    parser.addPositionalArgument(QStringLiteral("DIR|FILE"),
                                 QStringLiteral("With --check, the game folder to check; otherwise a saved game "
                                                "to load."),
                                 QStringLiteral("[DIR|FILE]"));
}

CommandLine ReadCommandLine(QCommandLineParser& parser, const Options& options, const QStringList& arguments)
{
    CommandLine command;
    if (!parser.parse(arguments)) {
        command.mode = Mode::Error;
        command.error = parser.errorText();
        return command;
    }
    const QStringList folders = parser.positionalArguments();
    command.folder = parser.value(options.game);
    if (parser.isSet(options.lang)) {
        const QString given = parser.value(options.lang);
        command.language = Language::CodeOf(given);
        if (command.language.isEmpty() || command.language != given.trimmed().toLower()) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--lang takes %1, not '%2'.")
                                .arg(Language::Codes().join(QStringLiteral(" or ")), given);
            return command;
        }
    }
    if (parser.isSet(options.scale)) {
        bool number = false;
        const double scale = QLocale::c().toDouble(parser.value(options.scale), &number);
        if (!number || !(scale >= SmallestScale && scale <= LargestScale)) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--scale takes a number from 0.5 to 4, not '%1'.")
                                .arg(parser.value(options.scale));
            return command;
        }
        command.scale = QString::number(scale, 'g', 6);
    }
    Level level = Level::Normal;
    if (parser.isSet(options.level)) {
        const QString name = parser.value(options.level);
        if (name == QLatin1String("easy")) {
            level = Level::Easy;
        } else if (name == QLatin1String("hard")) {
            level = Level::Hard;
        } else if (name != QLatin1String("normal")) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--level takes easy, normal or hard, not '%1'.").arg(name);
            return command;
        }
    }
    if (parser.isSet(options.computer)) {
        const QString side = parser.value(options.computer);
        const bool first = side == QLatin1String("1") || side == QLatin1String("both");
        const bool second = side == QLatin1String("2") || side == QLatin1String("both");
        if (!first && !second) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--computer takes 1, 2 or both, not '%1'.").arg(side);
            return command;
        }
        command.seats[0] = {first, level};
        command.seats[1] = {second, level};
    } else if (parser.isSet(options.level) && !parser.isSet(options.arena)) {
        command.mode = Mode::Error;
        command.error = QStringLiteral("--level needs --computer: which side should the computer play?");
        return command;
    }
    if (parser.isSet(options.pace)) {
        bool number = false;
        command.pace = parser.value(options.pace).toInt(&number);
        if (!number || command.pace < 0 || command.pace > MaxPace) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--pace takes milliseconds from 0 to 5000, not '%1'.")
                                .arg(parser.value(options.pace));
            return command;
        }
    }
    if (parser.isSet(options.seed)) {
        bool number = false;
        const qulonglong seed = parser.value(options.seed).toULongLong(&number);
        if (!number || seed > std::numeric_limits<std::uint32_t>::max()) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--seed takes a whole number from 0 to 4294967295, not '%1'.")
                                .arg(parser.value(options.seed));
            return command;
        }
        command.seed = std::uint32_t(seed);
    }
    command.level = level;
    if (parser.isSet(options.animation)) {
        command.animation = parser.value(options.animation);
        AnimationSpeed speed;
        if (!SpeedFromName(command.animation.toStdString(), speed)) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--animation takes off, normal or fast, not '%1'.").arg(command.animation);
            return command;
        }
    }
    if (parser.isSet(options.computerAnimation)) {
        command.computerAnimation = parser.value(options.computerAnimation);
        if (command.computerAnimation != QLatin1String("on") && command.computerAnimation != QLatin1String("off")) {
            command.mode = Mode::Error;
            command.error =
                QStringLiteral("--computer-animation takes on or off, not '%1'.").arg(command.computerAnimation);
            return command;
        }
    }
    command.noSound = parser.isSet(options.noSound);
    // Network play: --host PORT or --join ADDRESS directly; through a broker, --broker alone hosts
    // and --broker with --code joins.
    const bool hosting = parser.isSet(options.host);
    const bool joining = parser.isSet(options.join);
    const bool viaBroker = parser.isSet(options.broker);
    const auto refuse = [&](const QString& why) {
        command.mode = Mode::Error;
        command.error = why;
        return command;
    };
    if (int(hosting) + int(joining) + int(viaBroker) > 1)
        return refuse(QStringLiteral("Give one of --host PORT, --join ADDRESS and --broker BROKER: one machine hosts, "
                                     "the other joins."));
    if (parser.isSet(options.code) && !viaBroker)
        return refuse(QStringLiteral("--code goes with --broker: it names the game to join on the broker."));
    if (hosting) {
        bool number = false;
        command.hostPort = parser.value(options.host).toInt(&number);
        if (!number || command.hostPort < 1024 || command.hostPort > 65535)
            return refuse(
                QStringLiteral("--host takes a port from 1024 to 65535, not '%1'.").arg(parser.value(options.host)));
    }
    if (joining) {
        command.join = parser.value(options.join);
        QString host;
        quint16 port = 0;
        QString why;
        if (!ParseAddress(command.join, host, port, &why))
            return refuse(QStringLiteral("--join: %1").arg(why));
    }
    if (viaBroker) {
        command.broker = parser.value(options.broker);
        QString why;
        if (!ParseBroker(command.broker, &why))
            return refuse(QStringLiteral("--broker: %1").arg(why));
        if (parser.isSet(options.code)) {
            const std::optional<QString> code = NormalGameCode(parser.value(options.code), &why);
            if (!code)
                return refuse(QStringLiteral("--code: %1").arg(why));
            command.code = *code;
        }
    }
    const bool guest = joining || !command.code.isEmpty();
    if (guest && (parser.isSet(options.continueGame) || parser.isSet(options.load) || !folders.isEmpty()))
        return refuse(QStringLiteral("Joining plays the host's game: the host loads a saved game, not the one who joins."));
    if ((hosting || joining || viaBroker) && parser.isSet(options.computer))
        return refuse(QStringLiteral("A network game is played by two people: leave out --computer."));
    command.name = parser.value(options.name).trimmed();
    if (parser.isSet(options.help)) {
        command.mode = Mode::Help;
    } else if (parser.isSet(options.version)) {
        command.mode = Mode::Version;
    } else if (parser.isSet(options.arena)) {
        command.mode = Mode::Arena;
        command.folder = parser.value(options.arena);
        if (!folders.isEmpty()) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--arena takes its folder as --arena DIR; unexpected '%1'.")
                                .arg(folders.front());
        }
    } else if (parser.isSet(options.check)) {
        command.mode = Mode::Check;
        if (folders.size() > 1) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("--check takes one folder.");
        } else if (!folders.isEmpty()) {
            command.folder = folders.front();
        }
    } else {
        const int loads = int(parser.isSet(options.continueGame)) + int(parser.isSet(options.load)) +
                          int(!folders.isEmpty());
        if (folders.size() > 1) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("Unexpected argument '%1': give one saved game to load.").arg(folders[1]);
        } else if (!folders.isEmpty() && QFileInfo(folders.front()).isDir()) {
            command.mode = Mode::Error;
            command.error =
                QStringLiteral("'%1' is a folder, not a saved game; did you mean --game %1?").arg(folders.front());
        } else if (loads > 1) {
            command.mode = Mode::Error;
            command.error = QStringLiteral("Give only one of --continue, --load FILE and a save file.");
        } else {
            command.continueNewest = parser.isSet(options.continueGame);
            command.save = parser.isSet(options.load) ? parser.value(options.load)
                                                      : folders.isEmpty() ? QString() : folders.front();
        }
    }
    return command;
}

// A game folder as the game reads it: an absolute path ending in a separator.
std::string GameFolder(const QString& folder)
{
    if (folder.isEmpty())
        return DefaultGameFolder(BaseDirectory());
    QString path = QFileInfo(folder).absoluteFilePath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return QFile::encodeName(path).toStdString();
}

int Check(const std::string& folder)
{
    QTextStream out(stdout);
    if (!QFileInfo(QFile::decodeName(folder.c_str())).isDir()) {
        out << QStringLiteral("There is no folder %1: give the path of a game folder (the folder that holds "
                              "parameters.par).\n")
                   .arg(QFile::decodeName(folder.c_str()));
        return 1;
    }
    const std::vector<Problem> problems = CheckGameFolder(folder);
    for (const QString& note : EncodingNotes(folder))
        out << note << '\n';
    for (const Problem& problem : problems)
        out << FormatProblem(problem) << '\n';
    out << CheckSummary(problems, QFile::decodeName(folder.c_str())) << '\n';
    return problems.empty() ? 0 : 1;
}

// The balance report of the folder, with a progress bar while the games are played when the
// terminal shows it.
int Arena(const std::string& folder, Level level)
{
    if (!QFileInfo(QFile::decodeName(folder.c_str())).isDir()) {
        std::fprintf(stderr, "Velm: there is no game folder %s\n", folder.c_str());
        return 1;
    }
    BalanceOptions options;
    options.GameDir = folder;
    options.Level = level == Level::Easy   ? arena::PlayerKind::Easy
                    : level == Level::Hard ? arena::PlayerKind::Hard
                                           : arena::PlayerKind::Normal;
    options.Jobs = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    const bool terminal = isatty(STDERR_FILENO) != 0;
    arena::Progress progress;
    if (terminal)
        progress = [](std::size_t finished, std::size_t all) { DrawProgressBar(stderr, finished, all); };
    try {
        const BalanceReport report = PlayBalance(options, progress);
        if (terminal)
            std::fprintf(stderr, "\r%60s\r", "");
        std::fputs(FormatBalance(options, report).c_str(), stdout);
    } catch (const std::exception& error) {
        if (terminal)
            std::fprintf(stderr, "\r%60s\r", "");
        // The game's messages are Windows-1251; the terminal's text is UTF-8.
        std::fprintf(stderr, "Velm --arena: %s\n", Utf8FromWindows1251(error.what()).c_str());
        return 1;
    }
    return 0;
}

// hosted: the factor the window is first drawn at, where Qt's scaling cannot draw it that
// small; 0 when Qt draws it at its own size.
int Play(int argc, char** argv, const std::string& folder, const CommandLine& command, qreal hosted)
{
    GameApplication application(argc, argv);
    InstallFontSubstitutions();
    // The language is chosen before the window exists, so that it is built in it.
    Language::Apply(Language::Choose(command.language, Language::Setting(), QLocale::system().uiLanguages()));

    // A fresh deal from the system's source of chance unless the command line names one; the
    // seed is told so that the launch can be played again.
    const std::uint32_t seed = command.seed ? *command.seed : QRandomGenerator::system()->generate();
    if (!command.seed && !command.continueNewest && command.save.isEmpty())
        std::printf("Quillmoor: this game was dealt with --seed %u\n", unsigned(seed));
    std::fflush(stdout);
    std::unique_ptr<TGame> game;
    if (!ShowingErrors([&] {
            game = std::make_unique<TGame>(folder, seed);
            return true;
        }))
        return 1;
    if (command.pace >= 0)
        game->Pace = command.pace;
    AnimationSpeed speed = game->Speed;
    SpeedFromName(command.animation.toStdString(), speed);
    const bool animateComputer =
        command.computerAnimation.isEmpty() ? game->AnimateComputer : command.computerAnimation == QLatin1String("on");
    game->SetAnimation(speed, animateComputer, false);
    // The game shows in a window the player can resize, maximise and make full screen (F11),
    // which draws it at the size it has. It opens as the player left it; the first time, as the
    // game's own window, whole inside the screen's free area, drawn smaller when it must be (the
    // host multiplies the desktop's own factor).
    const QScreen* screen = QGuiApplication::primaryScreen();
    auto host = std::make_unique<ScaledHost>(
        *game, hosted > 0 ? hosted / (screen ? screen->devicePixelRatio() : 1) : 1);
    host->FitScreen();
    host->RestoreWindowState();
    host->show();
    // Sound as the player set it, unless this run is silent; without an audio device the game
    // plays in silence and prints nothing.
    if (command.noSound)
        game->SilenceForRun();
    else
        game->SetSoundMaker(MakeSoundOut);
    // Once the window is up, the game asked for is loaded, or the computer takes the sides the
    // command line gives it (and plays at once if it begins). A save that cannot be continued
    // is told and the new game stays.
    bool loaded = false;
    if (command.continueNewest)
        loaded = game->ContinueNewest();
    else if (!command.save.isEmpty())
        loaded = game->LoadGameFrom(QFileInfo(command.save).absoluteFilePath());
    if (!loaded || command.seats[0].Computer || command.seats[1].Computer)
        for (int player = 0; player < PlayerCount; ++player)
            game->SetSeat(player, command.seats[player]);
    // A network game: hosted on a port (the game in the window, loaded or new) or joined.
    if (command.hostPort || !command.join.isEmpty() || !command.broker.isEmpty()) {
        NetworkChoice network;
        network.Host = command.join.isEmpty() && command.code.isEmpty();
        network.Name = command.name.isEmpty() ? GameText(game->World->Players[network.Host ? 0 : 1].Name) : command.name;
        network.Map = game->Parameters.Map;
        // A game loaded goes on; otherwise both machines deal the new game together.
        network.ContinueGame = network.Host && loaded;
        network.Port = quint16(command.hostPort ? command.hostPort : DefaultGamePort);
        network.Address = command.join;
        network.Broker = !command.broker.isEmpty();
        network.BrokerAddress = command.broker;
        network.Code = command.code;
        game->StartNetworkChoice(network);
    }
    return application.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // The player's settings (QSettings) live in ~/.config/quillmoor/Quillmoor.conf.
    QCoreApplication::setOrganizationName(QStringLiteral("quillmoor"));
    QCoreApplication::setApplicationName(QStringLiteral("Quillmoor"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QM_VERSION));
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    const Options options;
    Describe(parser, options);
    const CommandLine command = ReadCommandLine(parser, options, arguments);
    if (command.mode == Mode::Play) {
        const std::string folder = GameFolder(command.folder);
        if (!command.folder.isEmpty() && !QFileInfo(command.folder).isDir()) {
            std::fprintf(stderr, "%s: there is no game folder %s\n", argv[0], folder.c_str());
            return UsageError;
        }
        // Below 1, where Qt's own scaling cannot draw the window (X11), the window is drawn
        // smaller inside a host.
        qreal hosted = 0;
        if (!command.scale.isEmpty()) {
            // The asked factor replaces the desktop's: Qt's own scaling multiplies every size.
            qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
            const qreal scale = QLocale::c().toDouble(command.scale);
            if (scale < 1 && !PlatformScalesBelowOne(argc, argv))
                hosted = scale;
            else
                qputenv("QT_SCALE_FACTOR", command.scale.toLatin1());
        } else {
            // On a screen too small for the window everything is drawn smaller, so that it shows
            // whole. The factor is chosen before the application exists: Qt draws a window whose
            // factor changes later partly at the old one.
            const StartScale start = ChooseStartScale(argc, argv, StyleWindowSize(folder));
            if (start.Factor > 0 && start.Factor < 1 && !start.Applied)
                hosted = start.Factor;
        }
        return Play(argc, argv, folder, command, hosted);
    }

    // Everything else is text on the terminal; the application object gives the help its
    // program name. The check measures names in the style's fonts, which needs the fonts of a
    // graphical application but no screen.
    if (command.mode == Mode::Check && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application;
    if (command.mode == Mode::Check) {
        // The fonts ask Qt for a runtime folder a terminal session may not name; the checker's
        // report is about the game folder, so that notice is left out of it.
        static QtMessageHandler previous = nullptr;
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (!text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
                previous(type, context, text);
        });
        application = std::make_unique<QGuiApplication>(argc, argv);
        InstallFontSubstitutions();
    } else {
        application = std::make_unique<QCoreApplication>(argc, argv);
    }
    switch (command.mode) {
    case Mode::Help:
        parser.showHelp(0);
    case Mode::Version:
        parser.showVersion();
    case Mode::Check:
        return Check(GameFolder(command.folder));
    case Mode::Arena:
        return Arena(GameFolder(command.folder), command.level);
    default:
        std::fprintf(stderr, "%s\n\n%s", qPrintable(command.error), qPrintable(parser.helpText()));
        return UsageError;
    }
}
