/*
 * Checks the text-file helpers against fixed tables of input and expected output. IntOrDefault is
 * held to its number rule: decimal and three hexadecimal forms, int range limits, and the fallback
 * for anything else. ValueAfterEquals splits at the first '='. ReadTextLines is driven both from
 * an in-memory stream and from files found regardless of case and separator. Errors for files that
 * cannot be opened must name the path as it was resolved on disk.
 */
#include "data/data_error.h"
#include "data/temp_folder.h"
#include "data/text_file.h"

#include <climits>
#include <gtest/gtest.h>
#include <sstream>
#include <utility>
#include <vector>

namespace
{

// The string goes through an istringstream into the stream form of ReadTextLines, so line
// splitting is tested without touching the disk.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> lines;
    ReadTextLines(in, [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

} // namespace

TEST(IntOrDefault, FollowsTheNumberRule)
{
    // Every text the rule rejects must give back this value unchanged.
    constexpr int fallback = 7;
    struct Case {
        const char* text;
        int expected;
    };
    // Decimal must fit in int, while hexadecimal is read as 32 bits in two's complement: $80000000
    // gives INT_MIN and $FFFFFFFF gives -1. Leading zeros may pass eight digits ($0000000FF is
    // 255), but nine significant digits fail. Only leading spaces are allowed, not tabs or
    // trailing ones. A sign cannot go with a hexadecimal prefix.
    const std::vector<Case> cases = {
        // Decimal
        {"0", 0},
        {"-0", 0},
        {"-5", -5},
        {"+5", 5},
        {"42", 42},
        {"0777", 777},
        {"007", 7},
        {" 12", 12},
        {"   -3", -3},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"+2147483647", INT_MAX},
        {"2147483648", fallback},
        {"-2147483649", fallback},
        {"99999999999999999999999", fallback},
        // Hexadecimal forms
        {"$1E", 30},
        {"$1e", 30},
        {" $1E", 30},
        {"x1F", 31},
        {"X1f", 31},
        {"0xff", 255},
        {"0XFF", 255},
        {"0x0", 0},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"$FFFFFFFF", -1},
        {"0xFFFFFFFE", -2},
        {"$0000000FF", 255},
        {"$123456789", fallback},
        {"$100000000", fallback},
        // Not numbers
        {"", fallback},
        {" ", fallback},
        {"-", fallback},
        {"+", fallback},
        {"$", fallback},
        {"x", fallback},
        {"0x", fallback},
        {"0X", fallback},
        {"12 ", fallback},
        {"1 2", fallback},
        {"\t12", fallback},
        {"12ab", fallback},
        {"1e3", fallback},
        {"--1", fallback},
        {"+-1", fallback},
        {"+$1E", fallback},
        {"-$1E", fallback},
        {"-0x10", fallback},
        {"0x-1", fallback},
        {"$ 1", fallback},
        {"0x1G", fallback},
        {"0xff ", fallback},
        {"00x1", fallback},
        {"thirty", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        EXPECT_EQ(c.expected, IntOrDefault(c.text, fallback));
    }
}

TEST(IntOrDefault, StopsAtTheEndOfTheView)
{
    // The view covers "12" of "12345". The result must be 12, proving IntOrDefault reads no byte
    // past the view's end.
    const std::string_view digitsThenMore = std::string_view("12345").substr(0, 2);
    EXPECT_EQ(12, IntOrDefault(digitsThenMore, 0));
}

TEST(ValueAfterEquals, TakesEverythingAfterTheFirstEquals)
{
    // The value keeps its surrounding spaces. A line with no '=' is returned whole.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Name1=Ivan", "Ivan"},
        {"Name1 = Ivan ", " Ivan "},
        {"a=b=c", "b=c"},
        {"Castle1=", ""},
        {"=x", "x"},
        {"no equals here", "no equals here"},
    };
    for (const auto& [line, expected] : cases) {
        SCOPED_TRACE(line);
        EXPECT_EQ(expected, ValueAfterEquals(line));
    }
}

TEST(ReadTextLines, HandsOverNonEmptyLinesAsTextModeWould)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    // A carriage return is dropped wherever it stands, so "x\ry" becomes "xy". A line that is left
    // empty is skipped, while one holding spaces is kept. Ctrl-Z ends the input even in the middle
    // of a line.
    const std::vector<Case> cases = {
        {"LF ends", "a\nb\n", {"a", "b"}},
        {"CR LF ends", "a\r\nb\r\n", {"a", "b"}},
        {"last line without line feed", "a\nb", {"a", "b"}},
        {"blank lines skipped, blanks kept", "\n\n a \n\r\n", {" a "}},
        {"carriage returns dropped anywhere", "x\ry\r\r\nz\r", {"xy", "z"}},
        {"Ctrl-Z ends the file", "a\nb\x1a\nc\n", {"a", "b"}},
        {"Ctrl-Z at the start",
         "\x1a"
         "a\n",
         {}},
        {"empty file", "", {}},
        {"only line ends", "\r\n\n\r\r", {}},
        {"Windows-1251 bytes kept", "\xcc\xe0\xeb\xee\n", {"\xcc\xe0\xeb\xee"}},
        {"tab is not a line end", "a\tb\n", {"a\tb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.lines, LinesOf(c.text));
    }
}

TEST(ReadTextLines, NumbersLinesCountingSkippedOnes)
{
    std::istringstream in("a\n\n\r\nb\r\nc");
    std::vector<std::pair<int, std::string>> lines;
    ReadNumberedTextLines(
        in, [&lines](int number, const std::string& line) { lines.emplace_back(number, line); });
    const std::vector<std::pair<int, std::string>> expected = {{1, "a"}, {4, "b"}, {5, "c"}};
    EXPECT_EQ(expected, lines);
}

TEST(ReadTextLines, ReadsAFileFoundWithoutRegardToCase)
{
    TempFolder folder;
    folder.Write("data/notes.txt", "one\r\ntwo");
    std::vector<std::string> lines;
    // Backslashes and a different case must still reach data/notes.txt. A final line without CR LF
    // is still handed over.
    ReadTextLines(folder.Path() + "\\DATA\\Notes.TXT",
                  [&lines](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ((std::vector<std::string>{"one", "two"}), lines);
}

TEST(ReadTextLines, FileThatCannotBeOpenedIsNamedInTheError)
{
    TempFolder folder;
    // The folder exists, so the first case resolves Data to data and fails only on the file. The
    // message names the resolved "/data/nope.txt" with forward slashes. The third case shows a
    // folder cannot be opened as a file.
    folder.MakeFolder("data");
    // A callback that discards each line, since only the error matters here.
    const LineAction ignore = [](const std::string&) {};
    struct Case {
        const char* name;
        std::string path;
        std::string named;
    };
    const std::vector<Case> cases = {
        {"missing file in a folder found by case", folder.Path() + "\\Data\\nope.txt",
         folder.Path() + "/data/nope.txt"},
        {"missing folder", folder.Path() + "/none/x.txt", folder.Path() + "/none/x.txt"},
        {"a folder, not a file", folder.Path() + "/DATA", folder.Path() + "/data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ReadTextLines(c.path, ignore);
            ADD_FAILURE() << "no error raised";
        } catch (const DataError& error) {
            EXPECT_EQ("Cannot open file \"" + c.named + "\".", std::string(error.what()));
        }
    }
}
