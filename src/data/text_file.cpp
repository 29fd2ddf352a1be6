// Line reading and the number rule shared by every line-oriented data file.
#include "data/text_file.h"

#include "data/data_error.h"
#include "data/game_path.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{

// Carriage returns are dropped wherever they stand, so CR LF lines and LF lines read alike.
constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
// A Ctrl-Z byte ends reading; nothing after it is delivered.
constexpr char CtrlZ = '\x1a';

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -1 marks a byte that is no hex digit, which makes ParseHex fail.
int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// One or more hexadecimal digits and nothing else, whose value fits in 32 bits; the 32
// bits are taken as a signed number.
bool ParseHex(std::string_view digits, int& result)
{
    if (digits.empty())
        return false;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so value never goes past 16 times 0xFFFFFFFF plus 15 and
        // cannot overflow 64 bits.
        if (value > 0xFFFFFFFFu)
            return false;
    }
    // The bits are reinterpreted: "FFFFFFFF" gives -1 and "80000000" gives the int minimum, while
    // nine significant digits such as "100000000" fail above.
    result = static_cast<int>(static_cast<std::uint32_t>(value));
    return true;
}

// An optional sign and one or more decimal digits and nothing else, in the int32 range.
bool ParseDecimal(std::string_view text, int& result)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    // The limit lets "-2147483648", whose magnitude is 2^31, through; the check below refuses
    // "2147483648".
    constexpr std::int64_t limit = std::int64_t{1} << 31; // magnitude of the int32 minimum
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDecimalDigit(c))
            return false;
        magnitude = magnitude * 10 + (c - '0');
        // Stopping at once keeps magnitude at most 10 times 2^31 plus 9, far inside int64.
        if (magnitude > limit)
            return false;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > limit - 1)
        return false;
    result = static_cast<int>(value);
    return true;
}

// The character of each Windows-1251 byte from 128 to 255 (0: the byte 0x98 holds none).
constexpr char32_t Windows1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    // 0xC0..0xFF: А..я in order
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443,
    0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// The character of the UTF-8 sequence at text[at], its length in length; false when the bytes
// there are no well-formed UTF-8 (overlong forms and surrogates included).
bool NextUtf8(std::string_view text, std::size_t at, char32_t& c, std::size_t& length)
{
    // Precondition: at < text.size(); the callers' loops keep it.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) {
        c = lead;
        length = 1;
        return true;
    }
    char32_t minimum = 0;
    // Leads from 0x80 to 0xC1 are refused: 0x80..0xBF are continuation bytes, and 0xC0 and 0xC1
    // could only start overlong two-byte forms. Leads from 0xF5 up are refused too.
    if (lead >= 0xC2 && lead <= 0xDF) {
        c = lead & 0x1F;
        length = 2;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        c = lead & 0x0F;
        length = 3;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        c = lead & 0x07;
        length = 4;
        minimum = 0x10000;
    } else {
        return false;
    }
    // A sequence cut off by the end of text fails rather than reading past it.
    if (at + length > text.size())
        return false;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (byte(at + i) & 0x3F);
    }
    // The minimum refuses overlong forms: E0 80 80 assembles 0, which is below 0x800.
    return c >= minimum && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

bool IsUtf8(std::string_view text)
{
    char32_t c = 0;
    std::size_t length = 0;
    // The empty string counts as UTF-8; at advances by each sequence's length.
    for (std::size_t at = 0; at < text.size(); at += length)
        if (!NextUtf8(text, at, c, length))
            return false;
    return true;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

const char* EncodingName(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Ascii:
        return "ASCII";
    case TextEncoding::Windows1251:
        return "Windows-1251";
    case TextEncoding::Utf8:
        return "UTF-8";
    case TextEncoding::Utf8Bom:
        break;
    }
    // Utf8Bom, and any value outside the enum, reach this text.
    return "UTF-8 with a byte-order mark";
}

bool DecodeGameText(std::string_view bytes, std::string& text, TextEncoding& encoding,
                    TextDecodeFailure* failure)
{
    const bool marked = bytes.starts_with(ByteOrderMark);
    if (marked)
        bytes.remove_prefix(ByteOrderMark.size());
    // The byte-order mark is stripped before this test, so only the content decides.
    const bool high = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
    if (!marked && !high) {
        encoding = TextEncoding::Ascii;
        text.assign(bytes);
        return true;
    }
    // Bytes without a mark that are not well-formed UTF-8 are taken as Windows-1251 and kept as
    // they are; well-formed UTF-8 without a mark is converted below.
    if (!marked && !IsUtf8(bytes)) {
        encoding = TextEncoding::Windows1251;
        text.assign(bytes);
        return true;
    }
    // On success text holds Windows-1251 bytes, one byte for each UTF-8 character. With a mark,
    // malformed bytes fail here instead of being taken as Windows-1251.
    encoding = marked ? TextEncoding::Utf8Bom : TextEncoding::Utf8;
    text.clear();
    text.reserve(bytes.size());
    int line = 1;
    char32_t c = 0;
    std::size_t length = 0;
    for (std::size_t at = 0; at < bytes.size(); at += length) {
        const bool valid = NextUtf8(bytes, at, c, length);
        const int byte = valid ? Windows1251ByteOf(c) : -1;
        // There are two failures. Malformed bytes after a mark leave Character empty, with the raw
        // byte as CodePoint. A well-formed character with no Windows-1251 byte keeps its bytes and
        // its code. text then holds what was converted before it.
        if (byte < 0) {
            if (failure) {
                failure->Line = line;
                failure->Character = valid ? std::string(bytes.substr(at, length)) : std::string();
                failure->CodePoint = valid ? static_cast<unsigned>(c) : static_cast<unsigned char>(bytes[at]);
            }
            return false;
        }
        // Line counts the newlines before the failure, starting from 1.
        if (c == '\n')
            ++line;
        text.push_back(static_cast<char>(byte));
    }
    return true;
}

char32_t Windows1251Character(unsigned char byte)
{
    // Bytes below 0x80 stand for themselves; the others are looked up in the table.
    return byte < 0x80 ? byte : Windows1251High[byte - 0x80];
}

int Windows1251ByteOf(char32_t character)
{
    if (character < 0x80)
        return static_cast<int>(character);
    // A linear search of the 128 entries: the answer is 0x80 plus the entry's index, or -1 when no
    // entry holds the character.
    for (int i = 0; i < 128; ++i)
        if (Windows1251High[i] == character && character != 0)
            return 0x80 + i;
    return -1;
}

std::string Utf8FromWindows1251(std::string_view text)
{
    std::string result;
    result.reserve(text.size() * 2);
    for (char byte : text) {
        const auto b = static_cast<unsigned char>(byte);
        const char32_t c = Windows1251Character(b);
        // A character 0 becomes "?": the byte 0x98 by the table, and the NUL byte as well.
        if (c == 0) {
            result += '?';
        } else if (c < 0x80) {
            result.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            result.push_back(static_cast<char>(0xC0 | (c >> 6)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xE0 | (c >> 12)));
            result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return result;
}

bool Windows1251FromUtf8(std::string_view text, std::string& result)
{
    // On failure result keeps the bytes converted before the failing character.
    result.clear();
    char32_t c = 0;
    std::size_t length = 0;
    for (std::size_t at = 0; at < text.size(); at += length) {
        const int byte = NextUtf8(text, at, c, length) ? Windows1251ByteOf(c) : -1;
        if (byte < 0)
            return false;
        result.push_back(static_cast<char>(byte));
    }
    return true;
}

void ReadNumberedTextLines(std::istream& in, const NumberedLineAction& action)
{
    std::string line;
    int lineNumber = 1;
    std::istreambuf_iterator<char> it(in);
    const std::istreambuf_iterator<char> end;
    for (; it != end; ++it) {
        const char c = *it;
        if (c == CtrlZ)
            break;
        // A lone carriage return inside a line is dropped too: "a\rb" arrives as "ab".
        if (c == CarriageReturn)
            continue;
        if (c == LineFeed) {
            if (!line.empty())
                action(lineNumber, line);
            line.clear();
            ++lineNumber;
            continue;
        }
        line.push_back(c);
    }
    if (!line.empty())
        action(lineNumber, line);
}

void ReadTextLines(std::istream& in, const LineAction& action)
{
    ReadNumberedTextLines(in, [&action](int, const std::string& line) { action(line); });
}

GameTextFile OpenGameFile(const std::string& path, std::string* openedPath)
{
    const std::string found = GamePath(path);
    std::error_code error;
    std::ifstream in;
    // A directory of that name is not opened, so it ends in the same "Cannot open" error as a
    // missing file.
    if (!std::filesystem::is_directory(found, error))
        in.open(found, std::ios::binary);
    if (!in.is_open())
        throw DataError("Cannot open file \"" + found + "\".");
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string text;
    TextEncoding encoding = TextEncoding::Ascii;
    TextDecodeFailure failure;
    if (!DecodeGameText(bytes, text, encoding, &failure)) {
        char code[16];
        // The code is written with at least four hex digits: 233 gives "U+00E9".
        std::snprintf(code, sizeof code, "U+%04X", failure.CodePoint);
        // An empty Character means malformed bytes after a mark; otherwise a valid character had
        // no Windows-1251 byte.
        if (failure.Character.empty())
            throw DataError("The file \"" + found + "\" starts with the UTF-8 byte-order mark, but line " +
                            std::to_string(failure.Line) + " is not UTF-8 (byte " + code +
                            "): save the file again as UTF-8.");
        // The message is Windows-1251 like every text of the game: the character itself cannot
        // be shown, its code can.
        throw DataError("The file \"" + found + "\", line " + std::to_string(failure.Line) +
                        ", holds the character " + code +
                        ", which the game's texts (Windows-1251) cannot hold: replace it, for example "
                        "with a plain letter or quotation mark.");
    }
    // Set only on success; on any error openedPath is left alone.
    if (openedPath)
        *openedPath = found;
    // The stream reads the converted Windows-1251 text, not the file's raw bytes.
    return GameTextFile(std::move(text), encoding);
}

void ReadTextLines(const std::string& path, const LineAction& action)
{
    GameTextFile in = OpenGameFile(path);
    ReadTextLines(in, action);
}

// Only leading spaces are skipped, not tabs, and anything after the number makes it fail: "0x1A"
// gives 26, "$ff" 255, "x10" 16 and " 42" 42, while "42 ", "-0x10" and "" give the fallback.
int IntOrDefault(std::string_view text, int fallback)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int result = 0;
    if (text.starts_with("0x") || text.starts_with("0X"))
        return ParseHex(text.substr(2), result) ? result : fallback;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return ParseHex(text.substr(1), result) ? result : fallback;
    return ParseDecimal(text, result) ? result : fallback;
}

std::string ValueAfterEquals(const std::string& line)
{
    const std::size_t equals = line.find('=');
    // A line without "=" is its own value; the value is not trimmed, so "Life= 30" gives " 30".
    if (equals == std::string::npos)
        return line;
    return line.substr(equals + 1);
}

std::string TakeColumn(std::string& s)
{
    const std::size_t bar = s.find('|');
    // Without a "|" the column is empty and s is left unchanged; "a|b|" gives "a" and leaves "b|".
    if (bar == std::string::npos)
        return std::string();
    std::string column = s.substr(0, bar);
    s.erase(0, bar + 1);
    return column;
}
