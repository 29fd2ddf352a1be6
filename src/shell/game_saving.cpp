// Keeping games: saving and loading, the autosave of every end of turn, continuing the newest
// autosave, a new game from the window, and what follows a victory.
#include "book/spell_book.h"
#include "data/data_error.h"
#include "game/start.h"
#include "net/match.h"
#include "netqt/net_session.h"
#include "shell/game_window.h"
#include "shell/load_dialog.h"
#include "shell/new_game_dialog.h"
#include "toolkit/game_text.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/picture_loader.h"
#include "toolkit/speed_button.h"
#include "view/player_status.h"
#include "view/redraw.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QFileInfo>
#include <QGroupBox>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>

namespace
{

const QString SaveSuffix = QStringLiteral("qmsave");

QString NewGameAnswer()
{
    return TGame::tr("New game…");
}

// The window the file dialogs belong to: the game's own, or the view that shows it smaller
// (ScaledHost). A file dialog does not go inside the view's scene: it is drawn there only in part.
QWidget* DialogOwner(QWidget* game)
{
    if (const QGraphicsProxyWidget* proxy = game->graphicsProxyWidget())
        if (const QGraphicsScene* scene = proxy->scene(); scene && !scene->views().isEmpty())
            return scene->views().front()->window();
    return game;
}

} // namespace

QString SavesFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return folder;
}

namespace
{

// The file dialogs of Save and Load, opening in the player's documents (Load: in the autosaves
// when there are some) with the game's saves shown.
QString AskForSaveFile(QWidget* parent, bool saving, const QString& autosaves, const QString& suggested)
{
    const QString filter = TGame::tr("Quillmoor saves (*.%1);;All files (*)").arg(SaveSuffix);
    QString folder = SavesFolder();
    if (saving)
        return QFileDialog::getSaveFileName(parent, TGame::tr("Save the game"),
                                            QDir(folder).filePath(suggested), filter);
    if (!autosaves.isEmpty() && QFileInfo(autosaves).isDir())
        folder = autosaves;
    return QFileDialog::getOpenFileName(parent, TGame::tr("Load a game"), folder, filter);
}

} // namespace

std::string TGame::SaveText() const
{
    // The style on the screen, also after a change in the options: a loaded game shows as it was.
    SaveHeader header = Saving;
    header.Style = StyleName;
    return WriteSave(Play, header);
}

bool TGame::SaveGameTo(const QString& path)
{
    QString error;
    try {
        error = WriteSaveFile(path, QByteArray::fromStdString(SaveText()));
    } catch (const SaveError& e) {
        error = TGame::tr("The game cannot be saved: %1").arg(MessageText(e.what()));
    }
    if (error.isEmpty())
        return true;
    ShowMessage(error);
    return false;
}

void TGame::Autosave()
{
    // The game as it is now is written out and kept on disk on the store's own thread, so the end
    // of a turn does not wait for the disk; the player hears of a failure once it is known.
    auto play = std::make_shared<const ::Game>(Play);
    SaveHeader header = Saving;
    header.Style = StyleName; // as SaveText
    const QString root = Saves.Root();
    Saves.Later([this, play, header = std::move(header), root] {
        QString error;
        try {
            error = SaveStore(root).Autosave(QString::fromStdString(header.GameId),
                                             QByteArray::fromStdString(WriteSave(*play, header)));
        } catch (const SaveError& e) {
            error = MessageText(e.what());
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        // The store's end waits for this work, and the window's end for the store's: the window
        // is still there to be told.
        QMetaObject::invokeMethod(
            this,
            [this, error] {
                if (error.isEmpty()) {
                    AutosaveFailed = false;
                    return;
                }
                // Told once, not at every turn; the game goes on either way.
                if (!AutosaveFailed)
                    ShowMessage(TGame::tr("The game could not be kept in an autosave: %1\nThe game goes on; "
                                          "save it yourself (Ctrl+S) to keep it.")
                                    .arg(error));
                AutosaveFailed = true;
            },
            Qt::QueuedConnection);
    });
}

bool TGame::LoadGameFrom(const QString& path)
{
    QByteArray bytes;
    QString error;
    if (!ReadSaveFile(path, bytes, error)) {
        ShowMessage(error);
        return false;
    }
    SavedGame saved;
    try {
        saved = ReadSave(bytes.toStdString());
    } catch (const SaveError& e) {
        ShowMessage(TGame::tr("The file \"%1\" cannot be continued.\n%2")
                        .arg(QDir::toNativeSeparators(path), MessageText(e.what())));
        return false;
    }
    LeaveNetworkGame(); // the game loaded is played at one desk
    ShowSavedGame(std::move(saved));
    return true;
}

bool TGame::ContinueNewest()
{
    const QStringList autosaves = Saves.Autosaves();
    if (autosaves.isEmpty()) {
        ShowMessage(TGame::tr("There is no autosave to continue yet (they are kept in \"%1\"). A new game "
                              "begins.")
                        .arg(QDir::toNativeSeparators(Saves.Root())));
        return false;
    }
    for (qsizetype i = 0; i < autosaves.size(); ++i) {
        QByteArray bytes;
        QString error;
        if (ReadSaveFile(autosaves[i], bytes, error)) {
            try {
                SavedGame saved = ReadSave(bytes.toStdString());
                LeaveNetworkGame();
                ShowSavedGame(std::move(saved));
                return true;
            } catch (const SaveError& e) {
                error = TGame::tr("The file \"%1\" cannot be continued.\n%2")
                            .arg(QDir::toNativeSeparators(autosaves[i]), MessageText(e.what()));
            }
        }
        const QString which = i == 0 ? TGame::tr("The newest autosave") : TGame::tr("That autosave");
        if (i + 1 == autosaves.size()) {
            ShowMessage(TGame::tr("%1 cannot be continued, and there is none before it. A new game "
                                  "begins.\n\n%2")
                            .arg(which, error));
            return false;
        }
        const QString earlier = QFileInfo(autosaves[i + 1]).lastModified().toString(QStringLiteral("d MMM yyyy, HH:mm"));
        if (AskQuestion(TGame::tr("%1 cannot be continued.\n\n%2\n\nContinue the autosave before it, "
                                  "written %3?")
                            .arg(which, error, earlier),
                        {TGame::tr("Continue that one"), TGame::tr("New game")}) != 0)
            return false;
    }
    return false;
}

void TGame::ShowSavedGame(SavedGame saved)
{
    StopComputer();
    const std::string notice = std::move(saved.Notice);
    const bool otherFolder = saved.Header.Folder != BaseDirectory;
    BaseDirectory = saved.Header.Folder;
    Parameters.Map = saved.Header.Map;
    Parameters.Style = saved.Header.Style;
    Parameters.Name1 = saved.Play.World->Players[0].Name;
    Parameters.Name2 = saved.Play.World->Players[1].Name;
    Play = std::move(saved.Play);
    if (saved.Header.Seed)
        GameSeed = *saved.Header.Seed;
    Saving = std::move(saved.Header);
    AutosaveFailed = false;
    Handle([&] {
        // Another style or folder: the board is laid out in the style and its pictures read
        // again, as for a style accepted in the options.
        if (otherFolder || Parameters.Style != StyleName) {
            LoadStyle(Parameters.Style);
            BlankPicture = LoadPicture(BaseDirectory + "pic\\nill.bmp", Keying::Opaque);
            LoadBookPictures(BookView);
            ShowNewStyle();
        }
    });
    ShowWholeGame();
    // Said once: saved again, the game is a game of the data as it is now.
    if (!notice.empty())
        ShowMessage(MessageText(notice));
}

void TGame::ShowWholeGame()
{
    HideKeyCell();
    OptionsPanel->hide();
    ButtonOptions->setHeldDown(false);
    for (QCheckBox* option : {NonStop, NonStopAttack})
        option->blockSignals(true);
    NonStop->setChecked(Play.Options.NonStop);
    NonStopAttack->setChecked(Play.Options.NonStopAttack);
    for (QCheckBox* option : {NonStop, NonStopAttack})
        option->blockSignals(false);
    ShowSeat(*OptSeat1, Play.Seats[0]);
    ShowSeat(*OptSeat2, Play.Seats[1]);
    Name0->setCaption(GameText(World->Players[0].Name));
    Name1->setCaption(GameText(World->Players[1].Name));
    ListPanel->clear();
    for (const TurnEntry& entry : Play.TurnLog)
        ListPanel->addItem(TurnLogText(entry));
    ShowBattleLog();
    Handle([this] {
        // The book as the game left it: open at its page, or closed with the creature chosen
        // waiting to be placed (then only the board takes presses, as after a purchase). The
        // info panel then sets its own buttons as it draws.
        if (World->BookOpen == 1) {
            EnableControls(*this, false);
            ButtonSpells->setEnabled(true);
            ButtonSpells->setHeldDown(true);
            RedrawAll();
            ShowBook(BookView, *World);
        } else {
            CloseBook(BookView);
            ButtonSpells->setHeldDown(false);
            EnableControls(*this, World->CastZoneValid != 1);
            RedrawAll();
        }
    });
    ShowTurn(true);
    if (!Timer1->isActive())
        Timer1->start();
    RefreshCellBox();
    StartComputerTurn();
}

void TGame::StopComputer()
{
    FinishAnimation();
    ComputerPlan.clear();
    ComputerBookShown = false;
    ComputerReplans = 0;
    ComputerTimer->stop();
    ComputerNotice->hide();
}

void TGame::StartNewGame(const NewGameChoice& choice, std::uint32_t seed)
{
    StopComputer();
    // The new game is made aside first: a folder whose files went missing leaves the game in
    // the window as it is.
    try {
        ::Game trial;
        StartGame(trial, BaseDirectory, choice.Settings, seed);
    } catch (const DataError& error) {
        ShowMessage(TGame::tr("The new game cannot begin: %1").arg(MessageText(error.what())));
        StartComputerTurn();
        return;
    }
    LeaveNetworkGame(); // the new game is played at one desk
    Parameters = choice.Settings;
    GameSeed = seed;
    for (int player = 0; player < PlayerCount; ++player)
        Play.Seats[player] = choice.Seats[player];
    Handle([this] { BeginGame(); });
    ShowWholeGame();
}

void TGame::NewGameCommand()
{
    if (!ConfirmLeavingNetwork())
        return;
    NewGameChoice choice;
    if (!ChooseNewGame(choice))
        return;
    if (choice.Network)
        NetworkGameCommand();
    else
        StartNewGame(choice, QRandomGenerator::global()->generate());
}

void TGame::SaveCommand()
{
    const QString suggested = TGame::tr("%1 - %2, turn %3.%4")
                                  .arg(GameText(World->Players[0].Name), GameText(World->Players[1].Name))
                                  .arg(TurnNumber)
                                  .arg(SaveSuffix);
    QString path =
        ChooseSaveFile ? ChooseSaveFile(true) : AskForSaveFile(DialogOwner(this), true, QString(), suggested);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1Char('.') + SaveSuffix;
    SaveGameTo(path);
}

void TGame::LoadCommand()
{
    if (!ConfirmLeavingNetwork())
        return;
    QString path;
    if (ChooseSaveFile) {
        path = ChooseSaveFile(false);
    } else {
        // The saves and autosaves as a list; the file dialog for a save kept elsewhere.
        QWidget* owner = DialogOwner(this);
        LoadDialog list(Saves.Autosaves(), SavesIn(SavesFolder()),
                        [&] { return AskForSaveFile(owner, false, QString(), QString()); }, owner);
        if (list.exec() == QDialog::Accepted)
            path = list.ChosenPath();
    }
    if (!path.isEmpty())
        LoadGameFrom(path);
}

void TGame::QuitCommand()
{
    close();
}

void TGame::Timer1Timer()
{
    const Victory victory = CheckVictory(*World);
    // The fall of a castle is told once the blow that felled it has been seen.
    if (victory.Result == Outcome::None || (Animation && Animation->Running()))
        return;
    Timer1->stop();
    StopComputer();
    PlayEnding(victory.Result);
    if (NetworkGame()) {
        // Over the network: the same two may play again once both want to.
        const QString peer = QString::fromStdString(Net->Match().PeerName());
        if (AskQuestion(VictoryText(victory), {tr("Play again with %1").arg(peer), tr("Not now")}) == 0 && Net)
            Net->OfferNewGame();
        ShowNetState();
        return;
    }
    // The winner is announced; then a new game, or the end.
    for (;;) {
        if (AskQuestion(VictoryText(victory), {NewGameAnswer(), TGame::tr("Quit")}) != 0) {
            close();
            return;
        }
        NewGameChoice choice;
        if (ChooseNewGame(choice)) {
            if (choice.Network)
                NetworkGameCommand();
            else
                StartNewGame(choice, QRandomGenerator::global()->generate());
            return;
        }
    }
}

void TGame::LoadCommandGlyphs()
{
    const struct {
        SpeedButton* button;
        const char* file;
    } glyphs[] = {{ButtonNewGame, "newgame"}, {ButtonSave, "save"}, {ButtonLoad, "load"}};
    for (const auto& g : glyphs) {
        try {
            const std::string picture = StyleDirectory + "buttons\\" + g.file + ".bmp";
            GlyphPictures[g.button] = picture;
            g.button->loadGlyph(InLanguage(picture));
            g.button->setNumGlyphs(4);
        } catch (const DataError&) {
            // A style of its own without these pictures: the button shows its words.
            g.button->setGlyph(QImage());
        }
    }
}
