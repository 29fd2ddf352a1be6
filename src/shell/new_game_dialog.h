// The new game dialog: the player chooses the map, the style, the players' names, the starting
// resources, the castles' life and who plays each side, and starts a new game without leaving
// the program.
//
// It opens on the game folder's "parameters.par" (read by the caller) and the seats in play.
// Every map of the folder's map\ folder is listed with a small picture of its board, and the
// map chosen is shown larger; a map that cannot be read is listed greyed out with the reason
// and cannot be chosen. Start is offered only while a map is chosen (a double click on a map
// starts too). The dialog changes no file: the caller reads Choice() once it is accepted.
#pragma once

#include "data/parameters.h"
#include "game/game.h"
#include "rules/world.h"

#include <QDialog>
#include <QImage>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

struct NewGameChoice {
    // The folder's parameters with Map, Style, Name1, Name2, Resorses and Life replaced by the
    // player's choice (Windows-1251 bytes).
    Parameters Settings;
    Seat Seats[PlayerCount];
    // The player asked for a network game instead (the network game dialog comes next).
    bool Network = false;
};

// The longest name the name boxes (here and in the options) take: the status bar and the log show
// it whole, and a save holds it as it is.
constexpr int LongestPlayerName = 64;

// The castles' life the dialog offers.
constexpr int LeastCastleLife = 1;
constexpr int MostCastleLife = 999;

// The controls, by objectName: NewGameMaps (a list, each row's Qt::UserRole data the map's name
// in Windows-1251 bytes), NewGameMapPicture, NewGameStyle, NewGameName1, NewGameName2,
// NewGameSeat1, NewGameSeat2, NewGameResources, NewGameLife, NewGameStart, NewGameCancel,
// NewGameNetwork (a network game instead: the dialog closes accepted with Network set).
class NewGameDialog : public QDialog
{
    Q_OBJECT
  public:
    // baseDirectory ends in a separator; defaults are the folder's parameters as read.
    NewGameDialog(const std::string& baseDirectory, const Parameters& defaults, const Seat seats[PlayerCount],
                  QWidget* parent = nullptr);

    // What the controls hold now. A name left empty is the parameters' name; the life and the
    // resources as they were given stay the parameters' own words while the player keeps them.
    NewGameChoice Choice() const;

  private:
    void AddMaps();
    void ShowMap();
    // True when the row of the map list is a map that can be played.
    bool Playable(int row) const;

    std::string base_;
    Parameters defaults_;
    std::vector<QImage> pictures_; // the large picture of each row of the map list (null: unreadable)
    QListWidget* maps_ = nullptr;
    int shownRow_ = -1; // the row of the map shown large: the map chosen
    QLabel* mapPicture_ = nullptr;
    QComboBox* style_ = nullptr;
    QLineEdit* names_[PlayerCount] = {};
    QComboBox* seats_[PlayerCount] = {};
    QComboBox* resources_ = nullptr;
    QSpinBox* life_ = nullptr;
    QPushButton* start_ = nullptr;
    bool network_ = false;
};

// The maps of a game folder: the files "map\*.map" (the folder and the extension in any letter
// case), named without ".map", sorted by their bytes.
std::vector<std::string> GameMaps(const std::string& baseDirectory);
// The styles of a game folder: the folders of "Styles\" that hold a "Size.txt", sorted.
std::vector<std::string> GameStyles(const std::string& baseDirectory);

// A small picture of a map's board, cellSize pixels a cell, drawn as the board draws it: the
// castles (pic\castle\<name>.bmp, when a name is given) under the terrain pictures of
// pic\place\, on a dark ground where the map is void. A picture that cannot be read gives its
// cells a plain colour of their terrain instead (a castle: a frame). Raises DataError when the
// map cannot be read.
QImage MapPreview(const std::string& baseDirectory, const std::string& map, int cellSize,
                  const std::string& castle0 = {}, const std::string& castle1 = {});
