// Line reading and the number rule shared by every line-oriented data file.
//
// Files are read as bytes (Windows-1251 texts stay as they are). Carriage returns are
// dropped wherever they stand, a Ctrl-Z ends the file, and empty lines are skipped:
//
//     Name1=Ivan\r\n
//     \r\n                 <- skipped
//     Life=30              <- last line, no line feed: still read
#pragma once

#include <fstream>
#include <functional>
#include <istream>
#include <string>
#include <string_view>

using LineAction = std::function<void(const std::string& line)>;

// Calls action for every non-empty line of the stream, in order.
void ReadTextLines(std::istream& in, const LineAction& action);
// The same for a file. The path goes through GamePath; a file that cannot be opened
// raises DataError naming it.
void ReadTextLines(const std::string& path, const LineAction& action);

// As ReadTextLines, also giving each line's number in the file (1-based; skipped empty
// lines are counted), so a reader can say where a bad line stands.
using NumberedLineAction = std::function<void(int lineNumber, const std::string& line)>;
void ReadNumberedTextLines(std::istream& in, const NumberedLineAction& action);

// Opens a game file for reading as bytes. The path goes through GamePath; a file that
// cannot be opened (or is a folder) raises DataError naming it as the player finds it.
// The opened path is stored in openedPath when it is given.
std::ifstream OpenGameFile(const std::string& path, std::string* openedPath = nullptr);

// The integer that text spells, or fallback. Leading blanks (code 32) are skipped; then
// an optional sign and decimal digits, or "$", "x", "X", "0x", "0X" and hexadecimal
// digits (32 bits, no sign); nothing may follow. "0777" is decimal 777.
int IntOrDefault(std::string_view text, int fallback);

// The text before the first "|" of s, removed from s together with that "|". When s holds
// no "|" the column counts as empty and s stays as it is.
std::string TakeColumn(std::string& s);

// The value of a "key=value" line: everything after its first "=", or the whole line
// when it holds none.
std::string ValueAfterEquals(const std::string& line);
