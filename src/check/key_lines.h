// The lines of the game's key files ("parameters.par", a style's "Size.txt").
//
// The game tests every line against every key, wherever the key stands in the line, and
// takes the value after the line's first "=". A line that matches no key is ignored without
// a word, a line whose value holds another key sets that key too, and a note that quotes a
// key sets it. KeyLines tells the author where the game's reading differs from what the
// line says.
#pragma once

#include "check/folder_check.h"
#include "data/nearest_word.h"

#include <map>
#include <string>
#include <vector>

// What a line names as its key: the text before its first "=" (the whole line without
// one), blanks and tabs trimmed.
std::string WrittenKey(const std::string& line);

class KeyLines
{
  public:
    // keys: every key of the file, for suggestions.
    KeyLines(FolderCheck& check, std::string file, const std::vector<std::string>& keys);

    // One line and the keys the game's reader applied for it, in the reader's order.
    // Reports a line that matches no key or several, a key that stands inside other text,
    // and a key set a second time.
    void Check(int lineNumber, const std::string& line, const std::vector<std::string>& matched);

  private:
    FolderCheck& check_;
    std::string file_;
    const std::vector<std::string>& keys_;
    std::map<std::string, int> setOn_; // the line that last set each key
};
