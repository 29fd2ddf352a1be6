// The default game beside the program: every file and picture it names exists, loads
// and makes a fair, playable game.
#include "data/book_catalogue.h"
#include "data/data_error.h"
#include "data/game_path.h"
#include "data/map_file.h"
#include "data/monster_catalogue.h"
#include "data/parameters.h"
#include "data/style_file.h"
#include "data/text_file.h"
#include "game/default_game.h"
#include "rules/rules.h"
#include "rules/world.h"
#include "toolkit/picture_loader.h"

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// The creatures of the default game, in catalogue order (also the order of the shop).
const std::vector<std::string> Roster = {
    "Goblin",   "Militia", "Miner", "Archer",    "Thief",   "Wolf", "Spider",
    "Skeleton", "Zombie",  "Bat",   "Priestess", "Knight",  "Ram",  "Lancer",
    "Golem",    "Ogre",    "Ghost", "Vampire",   "Griffin", "Mage", "Dragon",
};

// Empty when the picture loads (and has the expected size, if one is given); otherwise
// what is wrong, so a failure names the file.
std::string PictureProblem(const std::string& path, QSize expected = {})
{
    // A DataError thrown by LoadPicture becomes the returned message instead of ending the test. A
    // null image is a problem too.
    try {
        const QImage image = LoadPicture(path);
        if (image.isNull())
            return path + ": empty picture";
        // The default QSize is invalid, so the size is checked only when a caller asks for one. A
        // mismatch reports the actual width x height.
        if (expected.isValid() && image.size() != expected)
            return path + ": " + std::to_string(image.width()) + "x" + std::to_string(image.height());
        return {};
    } catch (const DataError& error) {
        return error.what();
    }
}

std::unique_ptr<WorldType> NewEmptyWorld()
{
    return std::make_unique<WorldType>();
}

// directory_iterator gives no fixed order, so the stems are sorted to keep results stable. Files
// with other extensions are skipped.
std::vector<std::string> MapNames()
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(GamePath(GameDir + "map")))
        if (entry.path().extension() == ".map")
            names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Every page but the last is full. For example, if a page held 10 lines, 3 pages whose last holds
// 1 give 2 * 10 + 1 = 21 entries. No pages means no entries.
int EntryCount(const Book1Type& table)
{
    return table.Pages == 0 ? 0 : (table.Pages - 1) * BookLinesPerPage + table.LastPageCount;
}

// Counting stops at the first empty name or at MaxCatalogue, so entries after a gap are not
// counted.
int CatalogueCount(const DataType& catalogue)
{
    int n = 0;
    while (n < MaxCatalogue && !catalogue.Monsters[n].Name.empty())
        ++n;
    return n;
}

// Land a player may place creatures on: code 2 for player 0, 3 for player 1.
int LandCode(int player)
{
    return player + 2;
}

// --- Parameters -----------------------------------------------------------------------

TEST(DefaultGame, ParametersNameAGameThatExists)
{
    const Parameters parameters = DefaultParameters();

    EXPECT_FALSE(parameters.Name1.empty());
    EXPECT_FALSE(parameters.Name2.empty());
    EXPECT_NE(parameters.Name1, parameters.Name2);
    EXPECT_EQ(parameters.Style, "S1");
    EXPECT_EQ(parameters.Castle1, "red");
    EXPECT_EQ(parameters.Castle2, "blue");

    // Life must be a number the game reads (not the fallback), and Resorses the middle word.
    const int life = IntOrDefault(parameters.Life, -1);
    EXPECT_GT(life, 0) << "Life=" << parameters.Life;
    EXPECT_EQ(CastleLife(parameters), life);
    EXPECT_EQ(StartingResourceUnits(parameters), 18) << "Resorses=" << parameters.Resorses;

    const std::vector<std::string> maps = MapNames();
    // Map must name one of the .map files actually found.
    EXPECT_NE(std::find(maps.begin(), maps.end(), parameters.Map), maps.end()) << "Map=" << parameters.Map;
    EXPECT_TRUE(
        std::filesystem::is_regular_file(GamePath(GameDir + "Styles\\" + parameters.Style + "\\Size.txt")));
}

// Keys match anywhere in a line, so a line that holds two keys' texts would quietly set
// both. Every line of the file must hold exactly one.
TEST(DefaultGame, EveryParametersLineSetsExactlyOneKey)
{
    // Mode is listed even though the file does not set it, so a line that mentions it is still
    // caught as holding two keys.
    const std::vector<std::string> keys = {"Mode",     "Name1", "Name2",   "Style",  "Map",
                                           "Resorses", "Life",  "Castle1", "Castle2"};
    std::set<std::string> seen;
    // ReadTextLines calls the lambda once per line. An ASSERT failure inside returns only from the
    // lambda, so the remaining lines are still checked.
    ReadTextLines(GameDir + "parameters.par", [&](const std::string& line) {
        SCOPED_TRACE(line);
        std::vector<std::string> matched;
        for (const std::string& key : keys)
            if (line.find(key) != std::string::npos)
                matched.push_back(key);
        ASSERT_EQ(matched.size(), 1u);
        // rfind with position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(line.rfind(matched[0] + "=", 0), 0u) << "the line should start with its key";
        EXPECT_TRUE(seen.insert(matched[0]).second) << matched[0] << " is set twice";
    });
    // Eight of the nine keys are expected, and a repeated key has already failed the insert check.
    EXPECT_EQ(seen.size(), 8u) << "every key but Mode is set";
}

// --- Maps -----------------------------------------------------------------------------

TEST(DefaultGame, MapsAreWellFormedFairAndPlayable)
{
    const std::vector<std::string> maps = MapNames();
    ASSERT_GE(maps.size(), 3u);
    int mapsWithVoid = 0;

    for (const std::string& name : maps) {
        SCOPED_TRACE(name);
        const std::string path = GamePath(GameDir + "map\\" + name + ".map");

        // The file itself: 16 lines of 18 codes 0..3, LF line ends, nothing else.
        std::ifstream file(path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        const std::string text = bytes.str();
        // 16 rows of 18 codes plus one '\n' each makes 304 bytes. A CR or any stray byte changes
        // the size.
        ASSERT_EQ(text.size(), 16u * 19u);
        for (int y = 0; y < BoardHeight; ++y) {
            const std::string row = text.substr(y * 19, 19);
            // find_first_not_of returns 18 only when the first 18 characters are codes and the
            // 19th is not.
            EXPECT_EQ(row.find_first_not_of("0123"), 18u) << "row " << y << ": " << row;
            EXPECT_EQ(row[18], '\n') << "row " << y;
        }

        auto world = NewEmptyWorld();
        // Filling with -1 first makes any cell the loader leaves unset fail the 0..3 range check.
        for (auto& row : world->Map)
            std::fill(std::begin(row), std::end(row), -1);
        LoadMap(*world, GameDir + "map\\" + name);
        const Grid& map = world->Map;

        int land[2] = {0, 0};
        bool voidOutsideCastles = false;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x) {
                const int code = map[y][x];
                ASSERT_TRUE(code >= 0 && code <= 3) << "(" << x << ", " << y << ") " << code;
                // Point symmetry with the lands exchanged: both players play the same board.
                const int mirrored = map[15 - y][17 - x];
                // The mirror of (x, y) is (17 - x, 15 - y), so (0, 1) pairs with (17, 14). Land 2
                // must face land 3 and the other way round, while codes 0 and 1 face themselves.
                const int expected = code == 2 ? 3 : code == 3 ? 2 : code;
                EXPECT_EQ(mirrored, expected) << "(" << x << ", " << y << ") against its mirror";
                // Castles stand on void: they show through the terrain layer and each
                // strike on them counts once.
                if (CastleAt(*world, x, y) != 0) {
                    EXPECT_EQ(code, 0) << "castle cell (" << x << ", " << y << ")";
                } else if (code == 0) {
                    voidOutsideCastles = true;
                }
                // A player's land lies in his own corner, before the middle of the board.
                if (code == 2) {
                    ++land[0];
                    // Under the point symmetry, x + y <= 8 for player 0's land puts player 1's
                    // land at (17 - x) + (15 - y) = 32 - (x + y) >= 24.
                    EXPECT_LE(x + y, 8) << "player 0's land at (" << x << ", " << y << ")";
                }
                if (code == 3)
                    ++land[1];
            }
        mapsWithVoid += voidOutsideCastles ? 1 : 0;
        EXPECT_GE(land[0], 12);
        // Equal counts also follow from the mirror check. The minimum of 12 cells gives each side
        // room to place creatures.
        EXPECT_EQ(land[0], land[1]);

        // The land touches its castle, and from every cell of it a walker can reach the
        // enemy's castle.
        for (int player = 0; player < 2; ++player) {
            SCOPED_TRACE("player " + std::to_string(player));
            // A land cell with ownSteps 0 lies next to its own castle. An enemySteps value of -1
            // marks a cell walled off from the enemy castle.
            const auto ownSteps = StepsToCastle(*world, player);
            const auto enemySteps = StepsToCastle(*world, 1 - player);
            bool touchesCastle = false;
            for (int y = 0; y < BoardHeight; ++y)
                for (int x = 0; x < BoardWidth; ++x)
                    if (map[y][x] == LandCode(player)) {
                        touchesCastle = touchesCastle || ownSteps[y][x] == 0;
                        EXPECT_GE(enemySteps[y][x], 0) << "(" << x << ", " << y << ") is cut off";
                    }
            EXPECT_TRUE(touchesCastle);
        }
    }
    // Void that belongs to castle cells does not count here, only void elsewhere on the map.
    EXPECT_GE(mapsWithVoid, 2) << "maps with walls, chasms or water";
}

// --- Monster catalogue and shop ----------------------------------------------------------

struct CatalogueFixture : ::testing::Test {
    // Fills the fixture's fresh world with the monster catalogue and both book tables: creatures
    // for the shop, spells for the spell list.
    void SetUp() override
    {
        LoadMonsterCatalogue(world->Catalogue, GameDir + "data\\mon");
        LoadBookTable(world->Book.Creatures, GameDir + "data\\CREATE");
        LoadBookTable(world->Book.Spells, GameDir + "data\\SPELL");
    }
    std::unique_ptr<WorldType> world = NewEmptyWorld();
};

TEST_F(CatalogueFixture, CatalogueHoldsTheRosterWithPicturesAndSoundValues)
{
    const DataType& catalogue = world->Catalogue;
    // The count must equal the Roster's 21 names, so a missing or extra catalogue entry fails
    // before the per-creature checks.
    ASSERT_EQ(CatalogueCount(catalogue), static_cast<int>(Roster.size()));

    for (int i = 0; i < CatalogueCount(catalogue); ++i) {
        const MonType& m = catalogue.Monsters[i];
        SCOPED_TRACE(m.Name);
        EXPECT_EQ(m.Name, Roster[i]);
        // Each creature's picture is found by its name and must be 40x40.
        EXPECT_EQ(PictureProblem(GameDir + "pic\\mon\\" + m.Name + ".bmp", QSize(40, 40)), "");
        EXPECT_GT(m.MaxLife, 0);
        EXPECT_GT(m.Power, 0);
        EXPECT_GT(m.Speed, 0);
        EXPECT_GE(m.Range, 1);
        // A line attacker's reach is its line; Range says the same so the book shows it.
        if (m.LineRange >= 2) {
            EXPECT_EQ(m.Range, m.LineRange);
        }
        EXPECT_TRUE(HasAbility(m, Ability::Attack));
        EXPECT_FALSE(HasAbility(m, Ability::Poison)) << "poison comes from a bite, never from birth";
        EXPECT_EQ(m.MonMagicCount, 0);
        const std::string& note = catalogue.Notes[i];
        EXPECT_FALSE(note.empty());
        // size() counts bytes, so the 50 limit is in bytes rather than displayed characters.
        EXPECT_LE(note.size(), 50u) << "the book shows two short lines: " << note;
    }
}

TEST_F(CatalogueFixture, EveryAbilityTheRulesUseBelongsToSomeCreature)
{
    // Each listed ability must be held by at least one of the counted catalogue entries. The name
    // is used only to label a failure.
    const std::vector<std::pair<const char*, Ability>> abilities = {
        {"Fly", Ability::Fly},
        {"BeDead", Ability::BeDead},
        {"SunAttack", Ability::SunAttack},
        {"Poisoner", Ability::Poisoner},
        {"AttackOnBuild", Ability::AttackOnBuild},
        {"Steal", Ability::Steal},
        {"DrinkBlood", Ability::DrinkBlood},
        {"TakeForse", Ability::TakeForse},
        {"Extract", Ability::Extract},
        {"Shield", Ability::Shield},
        {"PhysicalProtection", Ability::PhysicalProtection},
        {"Stone", Ability::Stone},
    };
    const DataType& catalogue = world->Catalogue;
    for (const auto& [name, ability] : abilities) {
        SCOPED_TRACE(name);
        const auto begin = std::begin(catalogue.Monsters);
        const auto end = begin + CatalogueCount(catalogue);
        EXPECT_TRUE(std::any_of(begin, end, [&](const MonType& m) { return HasAbility(m, ability); }));
    }
    bool lineAttacker = false, ranged = false;
    for (int i = 0; i < CatalogueCount(catalogue); ++i) {
        lineAttacker = lineAttacker || catalogue.Monsters[i].LineRange >= 2;
        // A ranged creature reaches two or more cells without being a line attacker. Both kinds
        // must be present.
        ranged = ranged || (catalogue.Monsters[i].LineRange < 2 && catalogue.Monsters[i].Range >= 2);
    }
    EXPECT_TRUE(lineAttacker);
    EXPECT_TRUE(ranged);
}

// The price paid is the shop row whose index is the catalogue index, so the shop must list
// the catalogue's creatures in the catalogue's order.
TEST_F(CatalogueFixture, ShopListsTheCatalogueInOrderAtSensiblePrices)
{
    const Book1Type& shop = world->Book.Creatures;
    const int count = CatalogueCount(world->Catalogue);
    // The shop must have exactly as many rows as the catalogue, or prices would belong to the
    // wrong creature.
    ASSERT_EQ(EntryCount(shop), count);

    // 1000 is only a starting value above any total the shop holds, so the first row sets
    // cheapest.
    int cheapest = 1000, dearest = 0;
    int used[ResourceCount] = {};
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(shop.Name[i]);
        EXPECT_EQ(shop.Name[i], world->Catalogue.Monsters[i].Name) << "row " << i;
        EXPECT_FALSE(shop.Description[i].empty());
        EXPECT_LE(shop.Description[i].size(), 50u);
        int total = 0;
        for (int r = 0; r < ResourceCount; ++r) {
            EXPECT_GE(shop.Cost[r][i], 0);
            total += shop.Cost[r][i];
            used[r] += shop.Cost[r][i];
        }
        cheapest = std::min(cheapest, total);
        dearest = std::max(dearest, total);
    }
    // 18 starting units and about one more a turn.
    EXPECT_GE(cheapest, 2);
    EXPECT_LE(cheapest, 3);
    EXPECT_GE(dearest, 14);
    // The dearest creature must cost no more than the 18 starting units, so it can be bought on
    // the first turn.
    EXPECT_LE(dearest, 18);
    // Each resource matters: none carries less than half of an even share of all prices.
    const int all = std::accumulate(std::begin(used), std::end(used), 0);
    for (int r = 0; r < ResourceCount; ++r)
        EXPECT_GE(used[r] * ResourceCount * 2, all) << "resource " << r;
}

TEST_F(CatalogueFixture, SpellListHasPricedDistinctEntries)
{
    const Book1Type& spells = world->Book.Spells;
    const int count = EntryCount(spells);
    // Names are checked for uniqueness through the set's insert result, and every spell must cost
    // something.
    EXPECT_GE(count, 10);
    EXPECT_LE(count, 23);
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(spells.Name[i]);
        EXPECT_FALSE(spells.Name[i].empty());
        EXPECT_TRUE(names.insert(spells.Name[i]).second) << "listed twice";
        EXPECT_FALSE(spells.Description[i].empty());
        EXPECT_LE(spells.Description[i].size(), 50u);
        int total = 0;
        for (int r = 0; r < ResourceCount; ++r)
            total += spells.Cost[r][i];
        EXPECT_GT(total, 0);
    }
}

// --- Styles and pictures -------------------------------------------------------------------

TEST(DefaultGame, EachStyleHasItsLayoutAndPictures)
{
    const std::vector<std::string> skills = {
        "MonMagic", "Attack",     "Attacking",         "AttackOnBuild",
        "BeDead",   "DrinkBlood", "Extract",           "Fly",
        "InOut",    "ItIsWall",   "MagicalProtection", "PhysicalProtection",
        "Poison",   "Poisoner",   "Resurection",       "Shield",
        "Steal",    "Stone",      "SunAttack",         "TakeForse",
        "WallWalk",
    };
    // The string is taken by value, so each pass owns its style name.
    for (const std::string style : {"S1", "S2"}) {
        SCOPED_TRACE(style);
        const std::string dir = GameDir + "Styles\\" + style + "\\";
        std::vector<std::string> glyphs;
        int geometryKeys = 0;
        // A throw from ReadStyleFile fails the whole test. Styles after the failing one are then
        // not checked.
        ASSERT_NO_THROW(
            ReadStyleFile(GamePath(dir + "Size.txt"), [&](const StyleKey& key, const std::string& value) {
                // Keys with the glyph suffix name button pictures, which must each load from the
                // style's folder. Geometry keys are only counted.
                if (key.Suffix == StyleSuffix::Glyph)
                    glyphs.push_back(value);
                if (key.Kind == StyleKeyKind::Geometry)
                    ++geometryKeys;
            }));
        EXPECT_GT(geometryKeys, 0) << "Size.txt sets no geometry";
        EXPECT_FALSE(glyphs.empty()) << "Size.txt names no button picture";
        for (const std::string& glyph : glyphs)
            EXPECT_EQ(PictureProblem(dir + glyph + ".bmp"), "");
        EXPECT_EQ(PictureProblem(dir + "background.bmp"), "");
        for (const char* icon : {"live", "speed", "attac", "D"})
            EXPECT_EQ(PictureProblem(dir + "icon\\" + icon + ".bmp"), "");
        for (const std::string& skill : skills)
            EXPECT_EQ(PictureProblem(dir + "skill\\" + skill + ".bmp"), "");
    }
}

TEST(DefaultGame, BoardAndBookPicturesLoad)
{
    const Parameters parameters = DefaultParameters();
    // The castle pictures follow Castle1 and Castle2 from the parameters, so changing those names
    // needs matching files.
    const std::vector<std::string> pictures = {
        "pic\\nill.bmp",
        "pic\\place\\C.bmp",
        "pic\\place\\A.bmp",
        "pic\\place\\B.bmp",
        "pic\\castle\\" + parameters.Castle1 + ".bmp",
        "pic\\castle\\" + parameters.Castle2 + ".bmp",
        "pic\\corpse\\1.bmp",
        "pic\\select.bmp",
        "pic\\ZoneA\\S.bmp",
        "pic\\ZoneA\\S2.bmp",
        "pic\\ZoneA\\G.bmp",
        "pic\\ZoneA\\G2.bmp",
        "pic\\ZoneC\\S.bmp",
        "pic\\ZoneK\\S.bmp",
        "pic\\ZoneK\\S2.bmp",
        "pic\\book\\book.bmp",
        "pic\\book\\bookleft.bmp",
        "pic\\book\\bookright.bmp",
        "pic\\book\\bookspell.bmp",
        "pic\\book\\bookcreate.bmp",
        "pic\\res\\S.bmp",
        "pic\\res\\F.bmp",
        "pic\\res\\A.bmp",
        "pic\\res\\W.bmp",
        "pic\\res\\E.bmp",
        "pic\\res\\D.bmp",
    };
    // No size is given, so these pictures are only required to load and be non-empty.
    for (const std::string& picture : pictures)
        EXPECT_EQ(PictureProblem(GameDir + picture), "");
}

} // namespace
