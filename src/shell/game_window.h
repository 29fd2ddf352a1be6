// The main window of the game, TGame: every control of the game's window, the values of
// the current style and board geometry, and the world it plays.
//
// The sequence of events it keeps:
//   1. Construction builds every control in creation order (pictures and labels first, in
//      painting order, then the windowed controls above them) and runs the new game:
//      hide the options panel, read "parameters.par", apply the style, lay out the
//      background and the board layers, load the blank picture, set up the world from the
//      map, give both castles their life, select cell (2, 2), hand out the starting
//      resources (player 0 first), name the players and show their status.
//      Any error here leaves the constructor; the program shows it and ends.
//   2. Play: the window's handlers react to the players; after each of them the handler
//      itself redraws what it changed.
//   3. Timer1 looks at both castles every 100 ms. When one falls, or both, it stops,
//      announces the winner or the draw in a message box, and closes the window.
//   4. Closing the window ends the game; nothing is written.
#pragma once

#include "data/parameters.h"
#include "rules/world.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <string>

class ImageControl;
struct StyleKey;
class LabelControl;
class SpeedButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTimer;

class TGame : public QWidget
{
    Q_OBJECT
  public:
    // Builds the window and runs the new game from the files under baseDirectory (which
    // ends in a separator). Raises DataError when a file the game needs cannot be read.
    explicit TGame(const std::string& baseDirectory, QWidget* parent = nullptr);
    ~TGame() override;

    // value * MultiplierSet / MultiplierNormal: the product keeps its low 32 bits, the
    // quotient is truncated toward zero. With MultiplierNormal 0 there is no scale; the
    // result is then 0 (LoadStyle never asks for it).
    int Scaled(int value) const;

    // Makes a style current: StyleDirectory = base + "Styles\" + name + "\", then every
    // line of its "Size.txt" applied at once, in file order. Values the file does not
    // name keep what they had. A style file that cannot be read, a button picture that
    // cannot be loaded, or a scaled key met while MultiplierNormal is 0 changes nothing
    // for that line; the files that could not be read are named in one message at the end.
    void LoadStyle(const std::string& styleName);

    // The tick of Timer1: the victory check.
    void Timer1Timer();

    // --- The game's values -----------------------------------------------------------
    std::string BaseDirectory;
    std::unique_ptr<WorldType> World;
    ::Parameters Parameters;

    std::string StyleDirectory;
    int MultiplierSet = 2;
    int MultiplierNormal = 1;
    int StartX = 40;
    int SizeX = 40;
    int HoleX = 5;
    int StartY = 40;
    int SizeY = 40;
    int HoleY = 3;
    int ColorPossible = 0;
    int ColorImpossible = 0;

    int TurnNumber = 1;
    int ChosenCreature = 0;

    // Erase pattern of every board layer, and the scratch picture of the cell drawing.
    QImage BlankPicture;
    QImage CellPicture;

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
    QComboBox* ListPanel = nullptr;
    QGroupBox* OptionsPanel = nullptr;
    LabelControl* OptStr[6] = {}; // 1..5
    QPushButton* OptAccept = nullptr;
    QLineEdit* OptName1 = nullptr;
    QLineEdit* OptName2 = nullptr;
    QCheckBox* NonStop = nullptr;
    QCheckBox* NonStopAttack = nullptr;
    QLineEdit* OptStyle = nullptr;
    QPushButton* Button1 = nullptr;
    QTimer* Timer1 = nullptr;

  private:
    void CreateControls();
    void ConnectEvents();
    void NewGame();
    void ApplyStyleKey(const StyleKey& key, const std::string& value, QStringList& problems);
};
