// Paths of the game's files.
//
// The game's data names files with backslashes, in any letter case
// ("Data\SPELL.myp" and "data\mon.myp" lie in one folder). GamePath maps such a path
// onto this file system: backslashes become slashes, repeated separators fold into one,
// and each part is matched exactly first and otherwise without regard to letter case; an
// entry named in UTF-8 also answers to the Windows-1251 bytes of its letters (a creature
// "Друид" of the game's texts finds the file a Linux desktop saved as "Друид.bmp").
// Every file the game opens goes through it.
#pragma once

#include <string>

std::string GamePath(const std::string& path);

// The directory of a program file, ending in "/": "/opt/game/Velm" -> "/opt/game/".
std::string DirectoryOfProgram(const std::string& programPath);

// The directory of the running program as the operating system reports it, ending in a
// separator, whatever the program file is called.
std::string BaseDirectory();

// The game a program in programDirectory plays when no folder is named: the one beside it (a
// game folder holds parameters.par), as in the build tree and in a game copied anywhere; else
// the installed one, share/games/quillmoor/ under the prefix of an installed program in games/
// or bin/. When neither holds a game, the program's own folder, so that the error names it.
std::string DefaultGameFolder(const std::string& programDirectory);
