// The main window of the game, TGame: every control of the game's window, the values of
// the current style and board geometry, and the world it plays.
//
// The sequence of events it keeps:
//   1. Construction builds every control in creation order (pictures and labels first, in
//      painting order, then the windowed controls above them) and runs the new game:
//      hide the options panel, read "parameters.par", apply the style, lay out the
//      background and the board layers, load the blank picture, set up the world from the
//      map, give both castles their life, select cell (2, 2), hand out the starting
//      resources (player 0 first), paint everything, read the monster catalogue, load the
//      book's pictures and close the book, clear the placing and movement zones, open the
//      book on the creatures next time, name the players, load the selection marker and
//      paint everything again. Any error here leaves the constructor; the program shows it
//      and ends.
//   2. Play: the window's handlers react to the players (board presses, the book, the
//      command and info buttons, the options panel). A press, a purchase, the choice of a spell
//      and the end of a turn are actions applied to the game (Apply), and the window redraws
//      what each changed (ShowChange). A spell chosen in the book waits to be cast as a bought
//      creature waits to be placed: its targets are marked, a left press on one casts it, any
//      other left press on the ground cancels it; a spell the rules refuse leaves the book open
//      with the reason on its page. An error inside a handler (a picture that cannot be read) is
//      shown in a message box and the game goes on.
//   3. When a turn begins for a side the computer plays (also the first turn, once the
//      window is shown), the computer plans the whole turn and the window plays its actions
//      one by one, Pace milliseconds apart, shown as a person's would be; a key or a click
//      plays the next one at once. Meanwhile a person's presses on the board, the book, the
//      info buttons and the command buttons do nothing; Exit and closing the window work.
//      Keys play as the mouse does (KeyPressed): E, S and O press End turn, Spells and Options;
//      Tab selects the next of the player's monsters that can still move or strike; the arrows
//      move a frame over the board, Enter presses the framed cell as a left click and Space as a
//      right click; Esc closes the book or the options panel, or cancels placing. While the
//      options panel, the book or a creature waiting to be placed holds the window, only the
//      keys that panel allows work.
//   4. Timer1 looks at both castles every 100 ms. When one falls, or both, it stops and
//      announces the winner or the draw in a box that asks what next: a new game (chosen in
//      the new game dialog) or quitting, which closes the window.
//   5. At every end of a turn the game is kept in an autosave of the player's data folder. At
//      any time the player may start a new game (Ctrl+N), save the game in a file (Ctrl+S),
//      load one (Ctrl+O) or quit (Ctrl+Q); the options panel offers the same. A game loaded
//      or started replaces the one in the window only once it could be read or made.
//   6. Closing the window ends the game; its last autosave stays.
#pragma once

#include "book/spell_book.h"
#include "data/parameters.h"
#include "game/action.h"
#include "game/game.h"
#include "rules/board_click.h"
#include "rules/world.h"
#include "save/save_file.h"
#include "shell/save_store.h"
#include "sound/cues.h"
#include "sound/sound.h"
#include "toolkit/label_control.h"
#include "view/anim_layer.h"
#include "view/battle_log_text.h"
#include "view/board_view.h"
#include "view/info_panel.h"

#include <QImage>
#include <QMargins>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class BattleLogView;
class NetLine;
class NetSession;
namespace net
{
struct MatchEvent;
enum class Role;
} // namespace net
class ImageControl;
class KeyFrame;
struct NewGameChoice;
struct NetworkChoice;
struct StyleKey;
struct StyleProblems;
class SpeedButton;
class TurnMark;
class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QTimer;
class QKeyEvent;
class QLabel;
class QMouseEvent;

class TGame : public QWidget
{
    Q_OBJECT
  public:
    // Builds the window and runs the new game from the files under baseDirectory (which
    // ends in a separator), its chance drawn from seed. Raises DataError when a file the game
    // needs cannot be read.
    explicit TGame(const std::string& baseDirectory, std::uint32_t seed = DefaultRandomSeed,
                   QWidget* parent = nullptr);
    ~TGame() override;

    // value * MultiplierSet / MultiplierNormal: the product keeps its low 32 bits, the
    // quotient is truncated toward zero. With MultiplierNormal 0 there is no scale; the
    // result is then 0 (LoadStyle never asks for it).
    int Scaled(int value) const;

    // Makes a style current: StyleDirectory = base + "Styles\" + name + "\", then every
    // line of its "Size.txt" applied at once, in file order. Values the file does not
    // name keep what they had. A style file that cannot be read, a button picture that
    // cannot be loaded, or a scaled key met while MultiplierNormal is 0 changes nothing
    // for that line; so does a line that would make a window, board, control or font larger
    // than the window can hold, or place a control beyond it. The files that could not be
    // read and the lines left out are named in one message at the end.
    void LoadStyle(const std::string& styleName);
    // LoadStyle when the style's "Size.txt" exists; otherwise the style stays as it is, the
    // player is told why, and the result is false.
    bool ChangeStyle(const std::string& styleName);

    // The tick of Timer1: the victory check.
    void Timer1Timer();

    // --- Who plays -----------------------------------------------------------------------
    // Makes the computer (or a person) play a side. When the side is on turn and the computer
    // now plays it, its turn starts; a computer's turn under way ends when a person takes over.
    void SetSeat(int player, Seat seat);
    // True while the computer plays the turn.
    bool ComputerPlaying() const { return !ComputerPlan.empty(); }
    // Plays the computer's next action now (a key or a click does this during its turn).
    void HurryComputer();
    // Milliseconds between two of the computer's actions (0 in tests: as fast as events go).
    int Pace = 330;

    // --- Animation -----------------------------------------------------------------------
    // Actions are shown as they happen (view/anim_layer.h): the game changes at once, the board
    // shows the change over a moment, and the panels show the new values when the blows land.
    // A press or a key during an animation shows its end at once and then acts.
    // How fast, and whether the computer's actions are animated too (not: shown at once, at its
    // pace). Read from the player's settings at start, DefaultAnimationSpeed where they say nothing.
    AnimationSpeed Speed = AnimationSpeed::Normal;
    bool AnimateComputer = true;
    static inline AnimationSpeed DefaultAnimationSpeed = AnimationSpeed::Normal;
    // Sets both, shown in the options panel; with keep, the player's settings keep them.
    void SetAnimation(AnimationSpeed speed, bool computer, bool keep);
    // Shows the end of an animation under way at once.
    void FinishAnimation();
    AnimationLayer* Layer_Animation = nullptr;
    std::unique_ptr<Animator> Animation;
    bool ComputerShopShown = false; // the book showed a purchase of the computer this turn
    // --- Sound ---------------------------------------------------------------------------
    // The player's setting, kept between runs (QSettings, group "sound"): sound on or off and
    // its volume (0 to 100). The options panel and M change it.
    bool SoundOn = true;
    int SoundVolume = 80;
    // What makes the output for the setting (main gives MakeSoundOut). Without one, as in the
    // tests and under --no-sound, the window plays nothing and creates no multimedia object.
    using SoundMaker = std::function<std::unique_ptr<SoundOut>(bool on, const std::string& base, int volume)>;
    void SetSoundMaker(SoundMaker maker);
    // Sound off for this run whatever the setting (--no-sound): the panel's controls are greyed.
    void SilenceForRun();
    // Changes the setting, keeps it and makes the output follow it.
    void SetSoundOn(bool on);
    void SetSoundVolume(int percent);
    // Plays a sound now; plays cues at their times (those at 0 ms at once).
    void PlaySound(Sound sound);
    void PlayCues(const std::vector<Cue>& cues);
    // The end of the battle: victory, or defeat when the computer beat a person (or nobody won).
    void PlayEnding(Outcome outcome);
    bool SoundSilenced = false; // --no-sound
    std::unique_ptr<SoundOut> Sounds = std::make_unique<NullSound>();
    SoundMaker MakeSound;
    QCheckBox* OptSound = nullptr;
    QSlider* OptVolume = nullptr;

    // --- Keeping games ---------------------------------------------------------------------
    // The text of a save of the game in the window.
    std::string SaveText() const;
    // Writes the game to path; a failure is told in a message box and the result is false.
    bool SaveGameTo(const QString& path);
    // Writes the autosave of this end of turn. A failure is told once (until an autosave
    // succeeds again) and the game goes on.
    void Autosave();
    // Reads the save at path and makes it the game of the window. A file that cannot be read
    // or continued is told in a message box naming it; the game in the window stays as it was.
    bool LoadGameFrom(const QString& path);
    // Continues the newest autosave; when it cannot be read, offers the one before it, and so
    // on. False when no autosave was continued.
    bool ContinueNewest();
    // A new game of this window's folder with the choice's settings and seats.
    void StartNewGame(const NewGameChoice& choice, std::uint32_t seed);
    // The commands of Ctrl+N, Ctrl+S, Ctrl+O and Ctrl+Q.
    void NewGameCommand();
    void SaveCommand();
    void LoadCommand();
    void QuitCommand();
    // Asks the player for the new game's settings (the new game dialog); false when cancelled.
    std::function<bool(NewGameChoice&)> ChooseNewGame;
    // Asks the player for the file to save to (saving) or to load; empty when cancelled.
    std::function<QString(bool saving)> ChooseSaveFile;
    // Where autosaves are kept.
    SaveStore Saves;
    // The header of the game's saves: its folder, map, style, identity and fingerprint.
    SaveHeader Saving;
    bool AutosaveFailed = false; // the last autosave failed and the player was told

    // --- Network play ----------------------------------------------------------------------
    // A game between this window and another machine (src/netqt): each person plays their own
    // side; the other side's actions show as they arrive, with their animations, as the
    // computer's do. While the other side plays, or the game waits for the other player, the
    // window only looks: presses select and the panels tell, but the shared game does not change.
    // The shared game is the session's; the window's is a copy of it after each action.
    NetSession* Net = nullptr;
    bool NetworkGame() const { return Net != nullptr; }
    // The local player may act now (their turn, play on, no draw waiting for the other side).
    bool NetLocalTurn() const;
    // Plays over the line (the window takes it): the host a new game of the window's map and
    // options, or the game in the window when continuing; the guest the host's game. where says
    // how the other player reaches this one, for the notice while waiting.
    void StartNetworkGame(net::Role role, NetLine* line, const QString& name, bool continueGame, const QString& where);
    // Hosts or joins as the network game dialog chose: false, told in a message box, when the
    // line cannot be made (a port in use, an address that is not one).
    bool StartNetworkChoice(const NetworkChoice& choice);
    // In a network game under way, asks the player whether to leave it: false to stay.
    bool ConfirmLeavingNetwork();
    // Ends the network game: the connection closes; the game stays in the window, at one desk.
    void LeaveNetworkGame();
    // The local player resigns the network game.
    void ResignNetworkGame();
    // Says a line to the other player.
    void SayToOtherPlayer(const QString& text);
    // What the window shows of the network game: "Waiting for ...", "Bo is playing", "Bo is away".
    QString NetStateText() const;
    LabelControl* NetNotice = nullptr;
    bool NetLookedAround = false; // look-only presses changed the window's copy
    bool NetHosting = false; // this window hosts the network game
    QString NetWhere;   // how the other player reaches this one
    QString NetProblem; // why play stopped, shown in the notice
    Change LastNetChange; // what the last local action did, for Act's callers
    // Asks for the network game's settings (the host/join dialog) and starts it; tests replace it.
    std::function<void()> ChooseNetworkGame;
    void NetworkGameCommand();

    // --- Handlers ------------------------------------------------------------------------
    // A press on the board, at a pixel of Layer_Click.
    void Layer_ClickMouseDown(Qt::MouseButton button, int x, int y);
    void SpeedButton1Click(); // end of turn
    void SpeedButton2Click(); // the spell book
    void SpeedButton3Click(); // the options panel
    void SpeedButton4Click(); // exit
    void ButtonInfoPClick();
    void ButtonInfoMClick();
    void ButtonInfoCClick();
    void ButtonInfoLClick();
    void ButtonInfoRClick();
    void OptAcceptClick();
    void Button1Click(); // the hidden style button

    // --- Keys ----------------------------------------------------------------------------
    // A key of the game (Qt::Key), pressed with no Ctrl, Alt or Meta: true when the window
    // used it. While the computer plays, any key plays its next action at once instead.
    bool KeyPressed(int key, bool autoRepeat = false);
    // The board cell the keyboard frame stands on, and whether the frame is shown. It is hidden
    // until an arrow key or Tab puts it on a cell (the arrows start from the selected cell), and
    // hidden again by a mouse press on the board, a new game, a loaded game and a new style.
    QPoint KeyCell;
    bool KeyCellShown() const;
    // Called each time the keys put the frame on a cell (x 0..17, y 0..15), after it is drawn
    // there and the cell box describes it.
    std::function<void(int x, int y)> CursorMoved;
    // Hides the keyboard frame.
    void HideKeyCell();
    // --- The cell box ------------------------------------------------------------------------
    // A small box beside a board cell describes it (CellDescription): what stands or lies there
    // and, with a monster of the player on turn selected, exactly what a right press there would
    // do. The pointer over the board describes the cell under it; the box is made again after
    // every action, and hides while the computer plays, the book or the options panel is open.
    // Describes cell (x, y) from now on (a cell off the board hides the box).
    void DescribeCell(int x, int y);
    // Describes no cell.
    void HideCellBox();
    // The pointer moved over the board, at a pixel of Layer_Click (as Layer_ClickMouseDown).
    void Layer_ClickMouseMove(int x, int y);
    QLabel* CellBox = nullptr;
    QPoint DescribedCell{-1, -1}; // off the board while no cell is described

    // --- Drawing -------------------------------------------------------------------------
    void RedrawAll();
    // Lays out the background and the board's layers for the window's size and board geometry.
    void LayOutBoard();
    // After another style is made current: the board laid out in its geometry and everything
    // drawn again in it.
    void ShowNewStyle();
    // The window is on a screen of another factor: the board's layers and the background are
    // made again at its resolution and everything is drawn again.
    void FollowScreen();
    // Where the window opens when the screen holds it there.
    static constexpr QPoint DesignPlace{186, 143};
    // Places the window before it is first shown: at the design place, moved inside the screen's
    // available area as far as it must (PlaceOnScreen). The factor it is drawn at was chosen before
    // the application existed (ChooseStartScale).
    void FitScreen();
    // Keeps the whole window, its frame included, on its screen's available area: where it is
    // when it fits there, otherwise moved inside. (FitScreen starts from the design place.)
    void PlaceOnScreen();
    // The two play options as the options panel's check boxes hold them now.
    PlayOptions Options() const;

    // --- The game's values -----------------------------------------------------------
    std::string BaseDirectory;
    std::uint32_t GameSeed; // the seed of the game's random source
    // The game played in this window, and names for its parts.
    ::Game Play;
    std::unique_ptr<WorldType>& World = Play.World;
    ::Parameters Parameters;

    std::string StyleName; // the style last made current (Windows-1251)
    // The window's labels, made in the design's fonts, measure their texts once the first style
    // has given them its own (a font loaded only to be replaced costs a start-up dearly).
    std::unique_ptr<LabelControl::FitHold> LabelsAwaitStyle;
    std::string StyleDirectory;
    static constexpr int DesignMultiplierSet = 2; // the scale before a style gives its own
    static constexpr int DesignMultiplierNormal = 1;
    int MultiplierSet = DesignMultiplierSet;
    int MultiplierNormal = DesignMultiplierNormal;
    BoardGeometry Geometry;
    int ColorPossible = 0;
    int ColorImpossible = 0;

    int& TurnNumber = Play.TurnNumber;
    int& ChosenCreature = Play.Placing.Creature; // catalogue index of the creature waiting to be placed
    int& ChosenRow = Play.Placing.Row;           // the creatures-table row it was chosen from

    // Erase pattern of every board layer.
    QImage BlankPicture;
    // The window follows the screen it is on (connected when first shown).
    bool FollowsScreens = false;
    // The turn log, one entry a finished turn; ListPanel shows it in the current language.
    std::vector<TurnEntry>& TurnLog = Play.TurnLog;
    // The computer's actions of this turn still to play, and the timer that plays them.
    std::vector<Action> ComputerPlan;
    bool ComputerBookShown = false; // the book shows the purchase that is the next action
    int ComputerReplans = 0;        // plans made again this turn after the rules refused an action
    QTimer* ComputerTimer = nullptr;

    // The board, the info panel and the spell book over this window's controls.
    BoardView Board;
    InfoPanel Info;
    SpellBook BookView;

    // --- Controls, in creation order ---------------------------------------------------
    // Families are indexed by the number in the control's name (Res0[3] is Res03,
    // Pic[15] is Pic15); slots no control of that name fills are null.
    ImageControl* BackGround = nullptr;
    ImageControl* Layer_Back = nullptr;
    ImageControl* Layer_Map = nullptr;
    ImageControl* Layer_Corpse = nullptr;
    ImageControl* Layer_Mon = nullptr;
    ImageControl* Layer_ZoneA = nullptr;
    ImageControl* Layer_ZoneC = nullptr;
    ImageControl* Layer_ZoneK = nullptr;
    ImageControl* Layer_Select = nullptr;
    ImageControl* Layer_Click = nullptr;
    LabelControl* L = nullptr; // the title
    ImageControl* Book = nullptr;
    ImageControl* BookBL = nullptr;
    ImageControl* BookBR = nullptr;
    ImageControl* BookBC = nullptr;
    ImageControl* BookBS = nullptr;
    LabelControl* BookRR[6] = {};
    LabelControl* BookRN = nullptr;
    ImageControl* BookRIR[6] = {};
    LabelControl* BookRInfo = nullptr;
    LabelControl* BookRWhy = nullptr;
    ImageControl* BookRI[6] = {}; // 1..5
    LabelControl* BookR[6] = {};  // 2..5
    LabelControl* BookLP = nullptr;
    LabelControl* BookLN[10] = {};
    LabelControl* Live0 = nullptr;
    LabelControl* Res0[6] = {};
    LabelControl* Res1[6] = {};
    LabelControl* Live1 = nullptr;
    LabelControl* Name0 = nullptr;
    LabelControl* Name1 = nullptr;
    SpeedButton* ButtonInfoP = nullptr;
    SpeedButton* ButtonInfoM = nullptr;
    SpeedButton* ButtonInfoC = nullptr;
    SpeedButton* ButtonInfoL = nullptr;
    SpeedButton* ButtonInfoR = nullptr;
    ImageControl* I[6] = {};     // 1..5
    ImageControl* Pic[16] = {};  // 1..15
    LabelControl* InfoL[7] = {}; // L1..L6
    SpeedButton* ButtonEndTurn = nullptr;
    SpeedButton* ButtonSpells = nullptr;
    SpeedButton* ButtonOptions = nullptr;
    SpeedButton* ButtonExit = nullptr;
    // The game commands of the options panel, drawn in the style's look.
    SpeedButton* ButtonNewGame = nullptr;
    SpeedButton* ButtonSave = nullptr;
    SpeedButton* ButtonLoad = nullptr;
    QAction* NewGameAction = nullptr;
    QAction* SaveAction = nullptr;
    QAction* LoadAction = nullptr;
    QAction* QuitAction = nullptr;
    QComboBox* ListPanel = nullptr;
    QGroupBox* OptionsPanel = nullptr;
    LabelControl* OptStr[6] = {}; // 1..5
    QPushButton* OptAccept = nullptr;
    QLineEdit* OptName1 = nullptr;
    QLineEdit* OptName2 = nullptr;
    QCheckBox* NonStop = nullptr;
    QCheckBox* NonStopAttack = nullptr;
    LabelControl* OptPlays = nullptr;
    QComboBox* OptSeat1 = nullptr; // who plays each side: a person or the computer at a level
    QComboBox* OptSeat2 = nullptr;
    QComboBox* OptAnimation = nullptr;      // off, normal, fast
    QCheckBox* OptAnimateComputer = nullptr; // the computer's actions animated
    QLineEdit* OptStyle = nullptr;
    // The language the game speaks: the system's, or one the game has (kept between runs).
    QComboBox* OptLanguage = nullptr;
    // The rows under the panel's fixed controls: a label and a field each. A new setting is one
    // AddOptionRow call in CreateControls, its label's text set in Retranslate; the panel grows.
    QWidget* OptRowsArea = nullptr;
    QFormLayout* OptRows = nullptr;
    QLabel* AddOptionRow(const char* labelName, QWidget* field);
    // Every fixed text of the window in the current language (also at each change of language).
    void Retranslate();
    // A line of the turn log in the current language.
    static QString TurnLogText(const TurnEntry& entry);
    // What the end of the game says: the winner, or "You won"/"You lost" beside the computer.
    QString VictoryText(const Victory& victory) const;
    QPushButton* Button1 = nullptr;
    QTimer* Timer1 = nullptr;
    LabelControl* ComputerNotice = nullptr; // says that the computer is playing
    // Whose turn: a mark over each player's status bar (framed on turn, dimmed off turn), and a
    // notice over the board at each change of turn that goes by itself after TurnNoticeTime ms
    // (0: no notice; the window tests that look at the board mostly do without it).
    TurnMark* StatusMark[PlayerCount] = {};
    LabelControl* TurnNotice = nullptr;
    QTimer* TurnNoticeTimer = nullptr;
    static inline int TurnNoticeTime = 1800;
    // Marks the status bars for the player on turn; with announce, the notice names who is to
    // play (a side the computer plays has its own notice for the whole turn).
    void ShowTurn(bool announce);
    // The parts of the window a player's status takes. Labels in one row make a bar, as wide as
    // the board where the board is wider; labels in a block beside the board make that block;
    // labels spread otherwise (among the board's cells) are each a part of their own.
    QVector<QRect> StatusParts(int player) const;
    KeyFrame* KeyCellFrame = nullptr;       // the keyboard's frame on the board
    // The battle log (what happened this turn and the turns before, newest last) and the turn's
    // number; a style places both ("LogPanel", "TurnCount").
    BattleLogView* LogPanel = nullptr;
    LabelControl* TurnCount = nullptr;
    // Writes the game's battle log in the panel and its turn number in the counter. A turn
    // written before for the same reader and names is not written again.
    void ShowBattleLog();
    struct WrittenTurn {
        LoggedTurn Turn;
        std::vector<LogLine> Lines;
    };
    std::vector<WrittenTurn> WrittenLog; // cleared when the language changes
    int WrittenLogReader = NoPlayer;
    std::string WrittenLogNames[PlayerCount];

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Tab belongs to the game while the options panel is closed.
    bool focusNextPrevChild(bool next) override;
    // The status symbols painted in the background show their values' tooltips; the book, the
    // options panel and the computer's notice showing or hiding show or hide the cell box.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool Built = false; // the constructor has run: a change of language words the game too
    // The style's button pictures as the style names them; a button's words show in the
    // window's language where the style has a face in that language (InLanguage).
    std::map<SpeedButton*, std::string> GlyphPictures;
    // The picture of a button in the current language: "<folder>\<language>\<name>.bmp" beside
    // the named one when the style has it, else the named one.
    std::string InLanguage(const std::string& picture) const;
    // The button pictures again, in the current language.
    void ReloadGlyphs();
    void CreateControls();
    // The options panel's language list and the rules' words.
    void DressOptionsPanel();
    // The options panel in the game's look, and its rows placed under its fixed controls: done
    // when it is first shown (a window whose options are never opened pays for neither at
    // start), then kept, the rows placed again at a change of language.
    void ReadyOptionsPanel();
    bool OptionsPanelReady = false;
    void LayOutOptionRows();
    // The options panel's sound controls, the setting read, and their handlers.
    void CreateSoundControls();
    // The texts of the sound and animation rows, in the window's language.
    void RetranslateSound();
    void RetranslateAnimation();
    void ShowSoundSetting();
    void CreateLogControls();
    void ConnectViews();
    void ConnectEvents();
    void NewGame();
    // Starts a new game of Parameters in the window, the seats kept: the style, the board's
    // layers, the world, the pictures, and every control drawn again.
    void BeginGame();
    // Makes a game read from a save the game of the window.
    void ShowSavedGame(SavedGame saved);
    // Shows everything of the game in the window: the board, the panels, the book, the names,
    // the log, the options and the seats; then the computer plays if its side is on turn.
    void ShowWholeGame();
    // Ends a computer's turn under way without playing the rest of it.
    void StopComputer();
    // The game commands' pictures of the current style.
    void LoadCommandGlyphs();
    // Runs a handler; an error it raises is shown in a message box and the game goes on.
    void Handle(const std::function<void()>& handler);
    // The redraws after the info buttons changed the selection.
    void AfterInfoButton();
    void ApplyStyleKey(const StyleKey& key, const std::string& value, StyleProblems& problems);
    // The network game's side of Act, and the session's events.
    Change NetAct(const Action& action);
    void OnNetEvent(const net::MatchEvent& event);
    void ShowNetApplied(const net::MatchEvent& event);
    void ShowNetState();
    // Shows an applied action: sounds, autosave, animation or redraw; then the computer's turn.
    void ShowApplied(const Action& action, const Change& change, bool byOther);
    // Applies an action to the game and redraws what it changed.
    Change Act(const Action& action);
    void ShowChange(const Action& action, const Change& change);
    // The animation of an applied action; ShowChange runs when its blows land.
    void Animate(const Action& action, const Change& change, const Timeline& timeline);
    // The animation's layer and player, its controls in the options panel, and its settings.
    void CreateAnimation();
    // The computer's turn: start it when its side is on turn, play its next action.
    void StartComputerTurn();
    void PlanComputerTurn();
    void ComputerStep();
    void ShowComputerNotice();
    // Puts a notice where it hides nothing a player reads: over the commands the turn holds
    // (End turn, Spells and Options, greyed while the computer or the other desk plays) when it
    // fits there; else beside the board, in the widest strip the window leaves there (the default
    // style's panel column, above End turn), clear of the battle log and the turn's number; a
    // style with no room beside the board has it over the board, centred, its top at overBoardTop.
    // A notice that goes by itself as a person's turn begins (overHeld false) stays off the
    // commands: they come back at once.
    void PlaceNotice(LabelControl& notice, int overBoardTop, bool overHeld = true);
    // The commands that the turn holds, as one rectangle with no other control in it; empty when
    // none is held.
    QRect HeldCommands() const;
    // Where the battle log and the turn's number stand (empty when a style shows neither): no
    // notice or box covers it.
    QRect LogArea() const;
    // The narrowest strip beside the board, in layout pixels, that notices and the cell box use.
    static constexpr int SmallestBesideBoard = 120;
    static constexpr int BookPageMargin = 12; // between a line of the book and its spine
    // Every control's tooltip that does not change with the game.
    void SetToolTips();
    // The status bars' tooltips, which name the players.
    void SetStatusToolTips();
    // The keyboard's frame on a cell, shown.
    void PutKeyCell(QPoint cell);
    // The keys' presses on the board: a press of the mouse button on the cell.
    void PressCell(Qt::MouseButton button, QPoint cell);
    // Selects the next of the player's monsters that can still move or strike after the one
    // selected, in the order of the player's list; nothing when there is none.
    void SelectNextMonster();
    // Closes the options panel without taking its fields, as its commands close it.
    void CloseOptionsPanel();
    // Describes the described cell again, as the game is now, or hides the box while it may
    // not show.
    void RefreshCellBox();
};

// The window's size before a style changes it.
constexpr QSize DesignWindowSize{1024, 768};
// The size of the window of the game in baseDirectory, as its parameters' style makes it (the
// design size where a file cannot be read): known before the window, and the application, exist.
QSize StyleWindowSize(const std::string& baseDirectory);

// The folder the player's saves go to unless the player chooses another: the documents.
QString SavesFolder();

// The rows of a seat box: "Person", then the computer at each level.
QStringList SeatNames(); // in the current language
QString LevelName(Level level);
Seat SeatChoice(const QComboBox& box);
void ShowSeat(QComboBox& box, Seat seat);
