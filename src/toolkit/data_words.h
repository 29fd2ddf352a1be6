// A game folder's own translations of its words: the names and descriptions of its creatures,
// spells and corpses, shown in the player's language where the folder gives one.
//
// A folder may hold lang/<language>.txt (lang/ru.txt, lang/en.txt), Windows-1251 like every text
// of the game: one word a line, the text as the folder's data have it, a tab, and the text in that
// language. A text the file does not name, or a folder without the file, shows as the data have it.
#pragma once

#include <QString>

#include <string>
#include <vector>

// A line of a translation file that cannot be read: the file (a game path such as "lang\ru.txt")
// and the line's number.
struct DataWordsProblem {
    std::string File;
    int Line = 0;
};
// What is wrong with such a line, in the current language.
QString DataWordsProblemText();

// Reads the translations of the game folder baseDirectory (ending in a separator), replacing
// those read before. Returns the lines that cannot be read (a line without a tab); the lines that
// can be read are kept.
std::vector<DataWordsProblem> LoadDataWords(const std::string& baseDirectory);
// A text of the game's data (Windows-1251) in the current language.
QString DataText(const std::string& cp1251);
