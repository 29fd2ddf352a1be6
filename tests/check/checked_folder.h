// A small game folder with nothing to report: the shared fixture folder plus two creatures,
// a shop and a spell for the book, and a layout for its style "T" that places the board, the
// book, a control placed from the book and a button with its picture.
//
// Every sound of the game is a short WAV file.
//
// Each text file is kept as its lines, so a test changes one line and knows its number.
#pragma once

#include "sound/sound.h"
#include "support/game_folder.h"

#include <string>
#include <vector>

class CheckedFolder : public GameFolder
{
  public:
    CheckedFolder();

    // The lines of the folder's text files, as written.
    std::vector<std::string> parameters = {"Name1=Ivan",  "Name2=Olga",  "Map=field",
                                           "Style=T",     "Life=30",     "Resorses=" + Medium1251,
                                           "Castle1=red", "Castle2=blue"};
    std::vector<std::string> map;
    std::vector<std::string> monsters = {"Goblin|5|2|4|1|0|0|8|0|0|0||Quick and cheap.|",
                                         "Wolf|8|3|5|1|0|0|8|0|0|0||Hunts in packs.|"};
    std::vector<std::string> creatures = {"1|Goblin|1|0|0|0|0|1|A knife.", "2|Wolf|0|1|1|0|1|0|Teeth."};
    std::vector<std::string> spells = {"1|Fire|0|3|0|0|0|0|Burns."};
    std::vector<std::string> style;

    // Writes the lines above into the folder (CR LF line ends).
    void writeTexts() const;
    // Every problem the checker reports, as it prints them (UTF-8).
    std::vector<std::string> reported() const;
};

// A mono WAV file of the data at 22050 samples a second: format 1 is PCM, 3 floating point.
std::string WaveOf(int format, int bits, const std::string& data);
