// Line reading and the number rule shared by every line-oriented data file.
#include "data/text_file.h"

#include "data/data_error.h"
#include "data/game_path.h"

#include <cstdint>
#include <filesystem>
#include <iterator>

namespace
{

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char CtrlZ = '\x1a';

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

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
        if (value > 0xFFFFFFFFu)
            return false;
    }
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
    constexpr std::int64_t limit = std::int64_t{1} << 31; // magnitude of the int32 minimum
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (!IsDecimalDigit(c))
            return false;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return false;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > limit - 1)
        return false;
    result = static_cast<int>(value);
    return true;
}

} // namespace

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

std::ifstream OpenGameFile(const std::string& path, std::string* openedPath)
{
    const std::string found = GamePath(path);
    std::error_code error;
    std::ifstream in;
    if (!std::filesystem::is_directory(found, error))
        in.open(found, std::ios::binary);
    if (!in.is_open())
        throw DataError("Cannot open file \"" + found + "\".");
    if (openedPath)
        *openedPath = found;
    return in;
}

void ReadTextLines(const std::string& path, const LineAction& action)
{
    std::ifstream in = OpenGameFile(path);
    ReadTextLines(in, action);
}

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
    if (equals == std::string::npos)
        return line;
    return line.substr(equals + 1);
}

std::string TakeColumn(std::string& s)
{
    const std::size_t bar = s.find('|');
    if (bar == std::string::npos)
        return std::string();
    std::string column = s.substr(0, bar);
    s.erase(0, bar + 1);
    return column;
}
