// Line reading and the number rule shared by every line-oriented data file.
//
// The game's texts are Windows-1251. A game file may be saved in Windows-1251 (read byte for
// byte) or in UTF-8 with or without a byte-order mark: a file that is valid UTF-8 and starts
// with the mark or holds any byte above 127 is read as UTF-8 and converted to Windows-1251
// (OpenGameFile does it). Carriage returns are dropped wherever they stand, a Ctrl-Z ends the
// file, and empty lines are skipped:
//
//     Name1=Ivan\r\n
//     \r\n                 <- skipped
//     Life=30              <- last line, no line feed: still read
#pragma once

#include <functional>
#include <istream>
#include <sstream>
#include <string>
#include <string_view>

// How a game file was written.
enum class TextEncoding {
    Ascii,       // bytes 0..127 only: the same in every encoding
    Windows1251, // bytes above 127 that are not UTF-8
    Utf8,        // valid UTF-8 with bytes above 127, no byte-order mark
    Utf8Bom,     // starts with the UTF-8 byte-order mark
};
// "ASCII", "Windows-1251", "UTF-8", "UTF-8 with a byte-order mark".
const char* EncodingName(TextEncoding encoding);

// Where a UTF-8 text cannot become Windows-1251.
struct TextDecodeFailure {
    int Line = 0;           // 1-based
    std::string Character;  // the character as UTF-8 bytes (empty: the bytes are not UTF-8)
    unsigned CodePoint = 0; // its code point
};

// The Windows-1251 text of a file's bytes, and how they were written (see above). A UTF-8 text
// holding a character that Windows-1251 has not returns false with failure filled in; a text
// with the byte-order mark whose bytes are not UTF-8 fails too (with an empty Character).
bool DecodeGameText(std::string_view bytes, std::string& text, TextEncoding& encoding,
                    TextDecodeFailure* failure = nullptr);
// The character a Windows-1251 byte stands for (0 for the byte 0x98, which stands for none).
char32_t Windows1251Character(unsigned char byte);
// The Windows-1251 byte of a character, or -1 when the code page has none.
int Windows1251ByteOf(char32_t character);
// The UTF-8 text of a Windows-1251 text (for the terminal).
std::string Utf8FromWindows1251(std::string_view text);
// The Windows-1251 text of a UTF-8 text, or false when it is not UTF-8 or holds a character
// Windows-1251 has not.
bool Windows1251FromUtf8(std::string_view text, std::string& result);

// A game file's text, converted to Windows-1251, as a stream; Encoding says how it was written.
class GameTextFile : public std::istringstream
{
  public:
    GameTextFile() = default;
    GameTextFile(std::string text, TextEncoding encoding)
        : std::istringstream(std::move(text), std::ios::binary), Encoding(encoding)
    {
    }
    TextEncoding Encoding = TextEncoding::Ascii;
};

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

// Reads a game file whole and converts it to Windows-1251 (see above). The path goes through
// GamePath; a file that cannot be opened (or is a folder) raises DataError naming it as the
// player finds it, and so does a UTF-8 file holding a character Windows-1251 has not (with the
// line and the character). The opened path is stored in openedPath when it is given.
GameTextFile OpenGameFile(const std::string& path, std::string* openedPath = nullptr);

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
