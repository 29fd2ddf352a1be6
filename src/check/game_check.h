// The checker of a whole game folder, for game authors.
//
// It reads a game folder with the game's own readers and picture loader and lists every
// place where the game would fail, or would silently do something other than the author
// meant: a bad number read as a default, a key that matches no key or two, a short map
// row that shifts the cells after it, a creature without a picture, a shop entry that no
// creature answers to, a control placed outside the window, a missing picture.
//
//     parameters.par:6: Life "fifty" is not a number: the castles start with 20 life
//     map/ruins.map:4: 17 cells, 18 wanted: the game takes the line end as the 18th cell ...
//     Styles/S1/Size.txt:12: unknown key "LocationBokX": the game ignores this line; did you mean
//     "LocationBookX"?
#pragma once

#include <QString>

#include <string>
#include <vector>

struct Problem {
    std::string File;    // relative to the game folder, with "/" (file system bytes)
    int Line = 0;        // 1-based; 0 when the file as a whole is wrong
    std::string Message; // Windows-1251, as the game's own texts
};

// Every problem of the game folder at base (which ends in a separator), in the order the
// game meets its files: parameters, maps, monster catalogue, book, styles, board pictures.
std::vector<Problem> CheckGameFolder(const std::string& base);

// How each text file of the game folder that is not plain ASCII was written, one line a file:
// "data/mon.myp: read as UTF-8 (converted to Windows-1251)". Files that cannot be decoded are
// problems of CheckGameFolder, not lines here.
std::vector<QString> EncodingNotes(const std::string& base);

// "path:line: message", or "path: message" for a problem of a whole file.
QString FormatProblem(const Problem& problem);
// One line after the problems: how many there are in the folder.
QString CheckSummary(const std::vector<Problem>& problems, const QString& folder);
