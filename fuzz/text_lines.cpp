// The line reader and the number rule that every data file goes through. Each line is also
// read as a number, as a "key=value" line and as "|" columns; the number rule is held against
// a plain model of it.
#include "data/text_file.h"
#include "fuzz_input.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace
{

bool AllDigits(std::string_view text, int base)
{
    if (text.empty())
        return false;
    for (char c : text) {
        const bool decimal = c >= '0' && c <= '9';
        const bool hex = (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!decimal && !(base == 16 && hex))
            return false;
    }
    return true;
}

// The number rule told plainly: blanks, then a signed decimal in the 32-bit range, or a
// hexadecimal after "0x", "0X", "$", "x" or "X" of at most 32 bits, taken as signed.
std::optional<int> ModelNumber(std::string_view text)
{
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (text.starts_with(prefix)) {
            const std::string_view digits = text.substr(prefix.size());
            const std::size_t significant = std::min(digits.find_first_not_of('0'), digits.size());
            if (!AllDigits(digits, 16) || digits.size() - significant > 8)
                return std::nullopt;
            std::uint32_t value = 0;
            std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
            return int(value);
        }
    }
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+'))
        digits.remove_prefix(1);
    const std::size_t significant = std::min(digits.find_first_not_of('0'), digits.size());
    if (!AllDigits(digits, 10) || digits.size() - significant > 10)
        return std::nullopt;
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    value = negative ? -value : value;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int(value);
}

void CheckNumber(std::string_view text)
{
    const std::optional<int> expected = ModelNumber(text);
    FUZZ_REQUIRE(IntOrDefault(text, 7) == expected.value_or(7));
    FUZZ_REQUIRE(IntOrDefault(text, -1) == expected.value_or(-1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in = InputStream(data, size);
    int previous = 0;
    ReadNumberedTextLines(in, [&](int number, const std::string& line) {
        FUZZ_REQUIRE(number > previous);
        previous = number;
        FUZZ_REQUIRE(!line.empty());
        FUZZ_REQUIRE(line.find_first_of("\r\n\x1a") == std::string::npos);
        CheckNumber(line);
        const std::string value = ValueAfterEquals(line);
        FUZZ_REQUIRE(value.size() <= line.size());
        CheckNumber(value);
        std::string rest = line;
        while (rest.find('|') != std::string::npos) {
            const std::size_t before = rest.size();
            CheckNumber(TakeColumn(rest));
            FUZZ_REQUIRE(rest.size() < before);
        }
    });
    return 0;
}
