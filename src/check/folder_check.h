// What the checks of one game folder share: the folder, the problems found so far, and what
// one check learns for the next (the parameters, the creature names).
#pragma once

#include "check/game_check.h"
#include "data/parameters.h"

#include <QSize>

#include <optional>
#include <string>
#include <vector>

// Where a problem is reported: a file of the folder and a line of it (0: the whole file).
struct Place {
    std::string File;
    int Line = 0;
};

class FolderCheck
{
  public:
    explicit FolderCheck(std::string base) : base_(std::move(base)) {}

    // The folder, ending in a separator.
    const std::string& Base() const { return base_; }

    void Report(const Place& place, std::string message);
    void Report(const std::string& file, int line, std::string message)
    {
        Report(Place{file, line}, message);
    }
    const std::vector<Problem>& Problems() const { return problems_; }
    // A message of the game's readers with the folder left out of the paths it names.
    std::string WithoutFolder(std::string message) const;

    // The file a game path under the folder names, relative to the folder, as the game
    // would find it (letter case and backslashes mapped); the game path with "/" when there
    // is no such file.
    std::string Relative(const std::string& gamePath) const;
    // The path on this file system of a game path under the folder.
    std::string Found(const std::string& gamePath) const;
    bool IsFile(const std::string& gamePath) const;
    bool IsFolder(const std::string& gamePath) const;
    // The names of the entries of a folder of the game (files and folders), sorted.
    std::vector<std::string> Entries(const std::string& gameFolder) const;

    // Loads a picture the game asks for (a game path under the folder) with the game's own
    // loader. A missing or unreadable one is reported at "at" when a file names it there,
    // else at the picture's own path; what says what the picture is for.
    // wanted: the size the game draws it at, when it wants one (else any size does).
    bool CheckPicture(const std::string& gamePath, const std::optional<Place>& at, const std::string& what,
                      std::optional<QSize> wanted = std::nullopt);
    // A double of the picture (Name@2x.bmp) that the game would pass over: unreadable, not
    // exactly twice the size, or older than the picture.
    void CheckDouble(const std::string& gamePath, QSize size, const std::string& what);

    // Learned by the checks, for the checks after them.
    std::optional<Parameters> GameParameters; // when parameters.par could be read
    std::vector<std::string> CreatureNames;   // the catalogue's names as the game reads them
    bool CatalogueUnread = false;             // the catalogue is there but could not be read

  private:
    std::string OtherFormatBeside(const std::string& gamePath) const;

    std::string base_;
    std::vector<Problem> problems_;
};

// The checks, in the order the game reads its files.
void CheckParametersFile(FolderCheck& check);
void CheckMaps(FolderCheck& check);
void CheckMonsterCatalogue(FolderCheck& check);
void CheckBookTables(FolderCheck& check);
void CheckStyles(FolderCheck& check);
void CheckBoardPictures(FolderCheck& check);
// Names wider than the book or the panel has room for, in the style's fonts (needs a
// QGuiApplication; without one nothing is measured).
void CheckNameWidths(FolderCheck& check);
// lang\<language>.txt: every line a text, a tab and its translation.
void CheckDataWords(FolderCheck& check);
void CheckSounds(FolderCheck& check);

// True when the game's number rule reads a number in text (else it takes its default).
bool IsNumber(const std::string& text);
// A game path as an author writes it in a message: "pic\mon\Ogre.bmp" -> "pic/mon/Ogre.bmp".
std::string Slashed(const std::string& gamePath);
// text in double quotes, for messages.
std::string Quoted(const std::string& text);
