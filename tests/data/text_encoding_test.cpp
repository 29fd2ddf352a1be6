// Game files from any editor: Windows-1251 as it is, UTF-8 with or without a byte-order mark
// converted to the game's Windows-1251 texts, and a character Windows-1251 has not named with
// its file and line.
#include "data/data_error.h"
#include "data/game_path.h"
#include "data/map_file.h"
#include "data/parameters.h"
#include "data/temp_folder.h"
#include "data/text_file.h"
#include "data/windows1251.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The UTF-8 byte-order mark. It is put in front of a text so the reader meets a marked file.
const std::string Bom = "\xEF\xBB\xBF";

// Collects every line that the path form of ReadTextLines hands over. The tests at 179 rely on
// this form throwing DataError.
std::vector<std::string> LinesOfFile(const std::string& path)
{
    std::vector<std::string> lines;
    ReadTextLines(path, [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

} // namespace

TEST(TextEncoding, EveryEditorsFileReadsAsTheSameWindows1251Text)
{
    // The Resorses value is a word rather than digits. Each case still expects 36 units, so all
    // three encodings must decode to the same Windows-1251 word before LoadParameters reads it.
    const std::string utf8 = "Name1=Иван\r\nResorses=Много\r\nName2=Olga\r\n";
    // The expected lines come from the independent Windows1251 helper, not the game's converter.
    // The CR LF ends are gone, leaving exactly three lines.
    const std::vector<std::string> wanted = {"Name1=" + Windows1251("Иван"),
                                             "Resorses=" + Windows1251("Много"), "Name2=Olga"};
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
    };
    // The same text in three forms: converted Windows-1251 bytes, plain UTF-8, and UTF-8 behind a
    // mark. Each case names the encoding OpenGameFile must report for it.
    const std::vector<Case> cases = {
        {"Windows-1251", Windows1251(utf8), TextEncoding::Windows1251},
        {"UTF-8", utf8, TextEncoding::Utf8},
        {"UTF-8 with a byte-order mark", Bom + utf8, TextEncoding::Utf8Bom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh folder, removed with its file when the loop body ends.
        TempFolder folder;
        const std::string path = folder.Write("parameters.par", c.bytes);
        EXPECT_EQ(wanted, LinesOfFile(path));
        EXPECT_EQ(c.encoding, OpenGameFile(path).Encoding);
        Parameters parameters;
        LoadParameters(parameters, path);
        EXPECT_EQ(36, StartingResourceUnits(parameters));
    }
}

TEST(TextEncoding, TellsTheEncodingsApart)
{
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"plain ASCII", "Map=field", TextEncoding::Ascii, "Map=field"},
        // The mark alone makes an ASCII file UTF-8, and it is not part of the first line.
        {"a mark before ASCII", Bom + "Map=field", TextEncoding::Utf8Bom, "Map=field"},
        {"an empty file with a mark", Bom, TextEncoding::Utf8Bom, ""},
        // "В«" (0xC2 0xAB) happens to be valid UTF-8, "«": read as UTF-8, as the rule says.
        {"a Windows-1251 pair that is valid UTF-8", "\xC2\xAB", TextEncoding::Utf8, "\xAB"},
        {"a lone Windows-1251 letter", "\xC0", TextEncoding::Windows1251, "\xC0"},
        // Overlong forms and surrogates are not UTF-8: the bytes stay as Windows-1251.
        {"an overlong slash", "\xC0\xAF", TextEncoding::Windows1251, "\xC0\xAF"},
        {"a surrogate", "\xED\xA0\x80", TextEncoding::Windows1251, "\xED\xA0\x80"},
        {"signs of the upper half", "\xE2\x80\x94 \xE2\x84\x96 \xC2\xAB\xC2\xBB \xE2\x82\xAC",
         TextEncoding::Utf8, "\x97 \xB9 \xAB\xBB \x88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        TextEncoding encoding = TextEncoding::Ascii;
        // DecodeGameText fills the text and the encoding through its arguments and returns whether
        // decoding succeeded. ASSERT stops the case on failure, so the two checks below never
        // compare a half-filled result.
        ASSERT_TRUE(DecodeGameText(c.bytes, text, encoding));
        EXPECT_EQ(c.encoding, encoding);
        EXPECT_EQ(c.text, text);
    }
}

TEST(TextEncoding, EveryWindows1251CharacterGoesToUtf8AndBack)
{
    // This builds every Windows-1251 byte from the space upward, skipping 0x7F (a control
    // character) and 0x98. That gives 0x20..0xFF, which is 224 values minus 2, so 222 bytes.
    std::string all;
    for (int byte = 0x20; byte <= 0xFF; ++byte)
        if (byte != 0x7F && byte != 0x98) // the one byte Windows-1251 leaves empty
            all.push_back(static_cast<char>(byte));
    // The 222 bytes go to UTF-8 once. That UTF-8 is then brought back twice: by the explicit
    // converter at 150 and by encoding detection at 154. Both must return the same bytes.
    const std::string utf8 = Utf8FromWindows1251(all);
    EXPECT_EQ("АБВ", Utf8FromWindows1251(Windows1251("АБВ")));
    // The letters outside the helper's А..я range are given as raw bytes, since Windows1251 throws
    // on them.
    EXPECT_EQ("яЁё№", Utf8FromWindows1251("\xFF\xA8\xB8\xB9"));
    std::string back;
    ASSERT_TRUE(Windows1251FromUtf8(utf8, back));
    EXPECT_EQ(all, back);
    std::string text;
    TextEncoding encoding = TextEncoding::Ascii;
    ASSERT_TRUE(DecodeGameText(utf8, text, encoding));
    EXPECT_EQ(all, text);
}

TEST(TextEncoding, ACharacterWindows1251HasNotIsAnErrorNamingFileLineAndCharacter)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::string named; // in the message
    };
    const std::vector<Case> cases = {
        {"an accented letter on line 3",
         "Name1=Ivan\nName2=Olga \xE2\x80\x99\nName2=Ren\xC3\xA9"
         "e\n",
         "line 3, holds the character U+00E9"},
        {"an emoji after a byte-order mark", Bom + "Name1=\xF0\x9F\x98\x80",
         "line 1, holds the character U+1F600"},
        {"bytes that are not UTF-8 after a mark", Bom + "Name1=\xC0\xC1", "line 1 is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The file is written as data/mon.myp but read as DATA/mon.myp. The message must hold the
        // path as it exists on disk, the one Write returned, so the lookup that ignores case has
        // run before the error.
        const std::string path = folder.Write("data/mon.myp", c.bytes);
        try {
            LinesOfFile(folder.Path() + "/DATA/mon.myp");
            // This is reached only when no DataError was thrown. The loop then goes on to the next
            // case.
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            const std::string message = error.what();
            EXPECT_NE(std::string::npos, message.find(path)) << message;
            EXPECT_NE(std::string::npos, message.find(c.named)) << message;
        }
    }
}

TEST(Parameters, StartingResourcesMayBeANumberOfUnits)
{
    // Decimal 0 through 1000 count as units, while 1001, a negative or trailing words give 0.
    // "0x10" follows the hexadecimal form of the number rule and gives 16.
    const std::vector<std::pair<std::string, int>> cases = {
        {"36", 36}, {"0", 0}, {"7", 7}, {"1000", 1000}, {"1001", 0}, {"-5", 0}, {"36 units", 0}, {"0x10", 16},
    };
    for (const auto& [value, units] : cases) {
        SCOPED_TRACE(value);
        Parameters parameters;
        parameters.Resorses = value;
        EXPECT_EQ(units, StartingResourceUnits(parameters));
    }
}

TEST(MissingMap, NamesTheKeyTheMapsThereAreAndTheNearest)
{
    TempFolder folder;
    // Three maps plus a .txt file, which MapNames must leave out.
    for (const char* map : {"field", "river", "Ruins"})
        folder.Write(std::string("map/") + map + ".map", "1");
    folder.Write("map/notes.txt", "not a map");
    const std::vector<std::string> maps = MapNames(folder.Path() + "/");
    // The order is by byte, so "Ruins" comes first: 'R' (0x52) sorts before 'f' (0x66).
    EXPECT_EQ((std::vector<std::string>{"Ruins", "field", "river"}), maps);

    // "feild" is close enough to "field" that the message offers it. "crossing" has no near name,
    // so the next message only asks for one of the listed maps.
    EXPECT_EQ("Map=feild names no map (there is no file \"map/feild.map\"): the game cannot start. The maps "
              "of this game are Ruins, field and river; did you mean Map=field?",
              MissingMapMessage("feild", maps));
    EXPECT_EQ("Map=crossing names no map (there is no file \"map/crossing.map\"): the game cannot start. The "
              "maps of this game are Ruins, field and river: write one of them after Map= in parameters.par.",
              MissingMapMessage("crossing", maps));
    EXPECT_NE(std::string::npos, MissingMapMessage("field", {}).find("holds no maps at all"));
}

TEST(TextEncoding, AGameNameFindsTheFileSavedUnderItsUtf8Name)
{
    TempFolder folder;
    // The picture is saved under its UTF-8 name. GamePath gets the Windows-1251 name with
    // backslashes and an upper-case PIC, and must still return the saved file's path.
    const std::string picture = folder.Write("pic/mon/Друид.bmp", "BM");
    // The name as the game's texts hold it, from a catalogue in either encoding.
    EXPECT_EQ(picture, GamePath(folder.Path() + "\\PIC\\mon\\" + Windows1251("Друид") + ".bmp"));
    // A file named in Windows-1251 bytes is still found as written.
    const std::string old = folder.Write("pic/mon/" + Windows1251("Гоблин") + ".bmp", "BM");
    // A file whose name is stored in Windows-1251 bytes is found under exactly those bytes.
    EXPECT_EQ(old, GamePath(folder.Path() + "/pic/mon/" + Windows1251("Гоблин") + ".bmp"));
}
