/*
 * Tests GamePath, which turns a path written with backslashes and any letter case into the
 * matching path on disk, and the helpers that locate the program's folder and the default game
 * folder. TempFolder builds real trees for each case. WorkingDirectory switches the process's
 * current folder for the relative-path cases and restores it when it goes out of scope.
 */
#include "data/game_path.h"
#include "data/temp_folder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace
{

// Runs a test from another working directory and goes back afterwards.
class WorkingDirectory
{
  public:
    // previous_ is captured in the initializer before the switch, so the destructor knows where to
    // return.
    explicit WorkingDirectory(const std::string& path) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(path);
    }
    ~WorkingDirectory()
    {
        // The error_code overload keeps the destructor from throwing. If the old folder cannot be
        // restored, the process stays where it is.
        std::error_code error;
        std::filesystem::current_path(previous_, error);
    }
    // Copying is deleted so only one object restores the old folder.
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

  private:
    std::filesystem::path previous_;
};

struct PathCase {
    const char* name;
    std::string path;
    std::string expected;
};

void ExpectPaths(const std::vector<PathCase>& cases)
{
    for (const PathCase& c : cases) {
        // The trace adds the case name and input path to any failure message from the loop.
        SCOPED_TRACE(std::string(c.name) + ": " + c.path);
        EXPECT_EQ(c.expected, GamePath(c.path));
    }
}

} // namespace

TEST(GamePath, FindsFilesWhateverTheCaseAndSeparators)
{
    TempFolder folder;
    folder.Write("data/spell.myp", "");
    folder.Write("data/Mon.myp", "");
    folder.Write("Styles/S1/Size.txt", "");
    folder.Write("pic/a.bmp", "");
    folder.Write("PIC/a.bmp", "");
    const std::string root = folder.Path();

    // Runs of separators collapse to one slash, and each part matches a directory entry regardless
    // of case. Because "pic" and "PIC" both exist, an exact-case match is preferred. From the
    // first part that matches nothing, that part and the rest keep their spelling, and only the
    // separators change.
    ExpectPaths({
        {"backslashes and case", root + "/Data\\SPELL.myp", root + "/data/spell.myp"},
        {"doubled backslashes", root + "/\\data\\mon.myp", root + "/data/Mon.myp"},
        {"all separators repeated", root + "//\\data\\\\/spell.myp", root + "/data/spell.myp"},
        {"every part in the wrong case", root + "/STYLES\\s1\\size.TXT", root + "/Styles/S1/Size.txt"},
        {"exact match wins over another case (lower)", root + "/pic\\a.bmp", root + "/pic/a.bmp"},
        {"exact match wins over another case (upper)", root + "/PIC\\a.bmp", root + "/PIC/a.bmp"},
        {"missing file kept as written", root + "\\Data\\Missing.myp", root + "/data/Missing.myp"},
        {"missing folder and what follows kept as written", root + "\\Nowhere\\Data\\x.myp",
         root + "/Nowhere/Data/x.myp"},
        {"trailing separator kept", root + "\\DATA\\", root + "/data/"},
        {"root alone", "\\", "/"},
        {"empty path", "", ""},
    });
}

TEST(GamePath, RelativePathsStayRelative)
{
    TempFolder folder;
    folder.Write("data/spell.myp", "");
    WorkingDirectory here(folder.Path());
    // Relative paths resolve against the current folder and come back relative. Dot parts stay
    // literal instead of being normalised away.
    ExpectPaths({
        {"relative, wrong case", "DATA\\Spell.MYP", "data/spell.myp"},
        {"leading separator makes it absolute", "\\nowhere\\x", "/nowhere/x"},
        {"dot parts kept", ".\\Data\\..\\data\\SPELL.myp", "./data/../data/spell.myp"},
    });
}

TEST(DirectoryOfProgram, TakesTheFolderWhateverTheProgramIsCalled)
{
    // The result is everything up to and including the last slash, whatever the file is called.
    // With no slash, the result is empty.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/opt/x/Velm", "/opt/x/"},
        {"/opt/x/velm", "/opt/x/"},
        {"/opt/x/renamed-game", "/opt/x/"},
        {"/opt/Velm/Velm", "/opt/Velm/"},
        {"/Velm", "/"},
        {"Velm", ""},
    };
    for (const auto& [program, expected] : cases) {
        SCOPED_TRACE(program);
        EXPECT_EQ(expected, DirectoryOfProgram(program));
    }
}

TEST(BaseDirectory, IsTheFolderOfTheRunningProgram)
{
    // The result must be absolute and end in a slash so file names can be appended directly. The
    // repeated call must give the same answer.
    const std::string base = BaseDirectory();
    ASSERT_FALSE(base.empty());
    EXPECT_EQ('/', base.back());
    EXPECT_EQ('/', base.front());
    // This test program is called data_tests.
    EXPECT_TRUE(std::filesystem::is_regular_file(base + "data_tests")) << base;
    EXPECT_EQ(base, BaseDirectory());
}

// Where a program finds its game when no folder is named: beside itself (the build tree, a
// copied game), else installed under its prefix's share/games/quillmoor/.
TEST(DefaultGameFolder, BesideTheProgramFirstThenTheInstalledGame)
{
    TempFolder folder;
    const std::string root = folder.Path();
    folder.Write("build/game/Velm", "");
    folder.Write("build/game/parameters.par", "");
    folder.Write("usr/games/quillmoor", "");
    folder.Write("usr/share/games/quillmoor/PARAMETERS.PAR", ""); // the game's case-blind names
    folder.Write("both/games/quillmoor", "");
    folder.Write("both/games/parameters.par", "");
    folder.Write("both/share/games/quillmoor/parameters.par", "");
    folder.Write("bare/games/quillmoor", "");
    folder.Write("bare/share/games/quillmoor/README.txt", "");
    // Each input is a program folder. build has parameters.par beside it, so it is kept. usr has
    // none, so the installed folder is chosen, and its upper-case PARAMETERS.PAR still counts.
    // both has the file in both places, and beside wins. bare has only README.txt in the installed
    // folder, so it falls back to the program's folder.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {root + "/build/game/", root + "/build/game/"},
        {root + "/usr/games/", root + "/usr/share/games/quillmoor/"},
        {root + "/both/games/", root + "/both/games/"},
        {root + "/bare/games/", root + "/bare/games/"}, // no game anywhere: the program's folder
        {root + "/nowhere/", root + "/nowhere/"},
        {"", ""},
    };
    for (const auto& [program, expected] : cases) {
        SCOPED_TRACE(program);
        EXPECT_EQ(expected, DefaultGameFolder(program));
    }
}
