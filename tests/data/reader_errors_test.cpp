/*
 * Checks that the parameters, monster catalogue, book table and style file readers throw DataError
 * naming a missing file by its full path. The data and Styles/S1 folders are created, so only the
 * file itself is missing. Backslashes become slashes, folders take their case on disk, and the
 * file keeps the name and case it was asked for. .myp is added to the two catalogue paths given
 * without extension.
 */
#include "data/book_catalogue.h"
#include "data/data_error.h"
#include "data/monster_catalogue.h"
#include "data/parameters.h"
#include "data/style_file.h"
#include "data/temp_folder.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Every reader names a file it cannot open as the player would find it on disk.
TEST(ReaderErrors, MissingFileIsNamedWithItsFullPath)
{
    TempFolder folder;
    folder.MakeFolder("data");
    folder.MakeFolder("Styles/S1");
    const std::string base = folder.Path() + "/";
    auto world = std::make_unique<WorldType>();
    Parameters parameters;

    struct Case {
        const char* name;
        std::function<void()> read;
        std::string named;
    };
    const std::vector<Case> cases = {
        {"parameters", [&] { LoadParameters(parameters, base + "parameters.par"); }, base + "parameters.par"},
        {"monster catalogue", [&] { LoadMonsterCatalogue(world->Catalogue, base + "\\data\\mon"); },
         base + "data/mon.myp"},
        {"book table", [&] { LoadBookTable(world->Book.Spells, base + "Data\\SPELL"); },
         base + "data/SPELL.myp"},
        {"style file",
         [&] { ReadStyleFile(base + "Styles\\s1\\Size.txt", [](const StyleKey&, const std::string&) {}); },
         base + "Styles/S1/Size.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.read();
            ADD_FAILURE() << "no error raised";
        } catch (const DataError& error) {
            EXPECT_EQ("Cannot open file \"" + c.named + "\".", std::string(error.what()));
        }
    }
}
