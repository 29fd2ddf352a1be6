// A small game folder in a temporary directory, laid out as it sits beside the program:
// parameters.par, map\field.map, Data\SPELL.myp, Data\CREATE.myp, an empty data\mon.myp,
// pic\nill.bmp, the style "T" (an empty Size.txt and a background.bmp), and every other
// picture the game asks for (GamePictures), each of its own flat colour.
#pragma once

#include "rules/rules.h"

#include <QColor>
#include <QSize>
#include <QTemporaryDir>

#include <string>
#include <vector>

// Windows-1251 bytes of the words the tests use.
inline const std::string Ivan1251 = "\xC8\xE2\xE0\xED";           // "Иван"
inline const std::string Medium1251 = "\xD1\xF0\xE5\xE4\xED\xE5"; // "Средне"

inline const QColor NillColour(0, 128, 0);
inline const QColor BackgroundColour(10, 20, 200);
// The bottom-left pixel of every picture of GamePictures: the colour left out when stamped.
inline const QColor PictureKey(255, 0, 255);

// The pictures the fixture folder holds beside pic\nill.bmp and the background, with their
// colours: 8 by 8 pixels of the colour, the bottom-left pixel of PictureKey.
struct FolderPicture {
    std::string relative;
    QColor colour;
};
const std::vector<FolderPicture>& GamePictures();
// The colour of one of GamePictures (invalid when the folder has no such picture).
QColor PictureColour(const std::string& relative);

// The game's random source, seeded with the program's seed for the test and again after it.
struct FixedSeed {
    FixedSeed() { SeedRandom(DefaultRandomSeed); }
    ~FixedSeed() { SeedRandom(DefaultRandomSeed); }
    FixedSeed(const FixedSeed&) = delete;
    FixedSeed& operator=(const FixedSeed&) = delete;
};

class GameFolder
{
  public:
    GameFolder();

    // The folder, ending in "/".
    std::string base() const { return base_; }

    // Writes bytes to a file of the folder (relative path with "/"), making its folders.
    void write(const std::string& relative, const std::string& bytes) const;
    // A 24-bit BMP of one colour.
    void writePicture(const std::string& relative, QSize size, QColor colour) const;
    // A 24-bit BMP of one colour whose bottom-left pixel is the key colour.
    void writeKeyedPicture(const std::string& relative, QSize size, QColor colour,
                           QColor key = PictureKey) const;
    void remove(const std::string& relative) const;

    // parameters.par from its values (Style "T", map "field", names Ivan in Windows-1251 and Olga).
    struct Parameters {
        std::string name1 = "Name1=" + Ivan1251;
        std::string name2 = "Name2=Olga";
        std::string life = "Life=30";
        std::string resources = "Resorses=" + Medium1251;
        std::string style = "Style=T";
    };
    void writeParameters(const Parameters& parameters) const;

  private:
    QTemporaryDir dir_;
    std::string base_;
};
