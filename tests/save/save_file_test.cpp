// Saved games: a save gives back the whole game, a continued game plays on exactly as the
// uninterrupted one, and a file that is not a sound save of this game is refused with a reason.
#include "ai/computer_player.h"
#include "game/action.h"
#include "game/start.h"
#include "save/save_file.h"
#include "support/world_text.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{

using Json = nlohmann::ordered_json;

const std::string GameDir = std::string(QM_GAME_DIR) + "/";

SaveHeader HeaderOf(const std::string& map)
{
    return SaveHeader{GameDir, map, "S1", "test-game-1", GameFingerprint(GameDir, map)};
}

// Plays the computer's turns on both sides, calling visit after every action, until a castle
// falls or turns turns are played.
void PlayComputers(Game& game, int turns, const std::function<void(const Game&)>& visit)
{
    for (int turn = 0; turn < turns && !GameOver(game); ++turn) {
        for (const Action& action : PlanTurn(game, game.CurrentPlayer() == 0 ? Level::Easy : Level::Normal)) {
            ASSERT_TRUE(Apply(game, action).Accepted) << Describe(action);
            visit(game);
            if (GameOver(game))
                return;
        }
    }
}

void ExpectSameGame(const Game& loaded, const Game& original, const std::string& where)
{
    EXPECT_EQ(WorldText(*loaded.World), WorldText(*original.World)) << where;
    EXPECT_TRUE(*loaded.World == *original.World)
        << where << ": the worlds differ beyond what WorldText shows";
    EXPECT_EQ(loaded.TurnNumber, original.TurnNumber) << where;
    EXPECT_EQ(loaded.Placing, original.Placing) << where;
    EXPECT_EQ(loaded.TurnLog, original.TurnLog) << where;
    EXPECT_EQ(loaded.History, original.History) << where;
    EXPECT_EQ(loaded.Options, original.Options) << where;
    EXPECT_EQ(loaded.Seats[0], original.Seats[0]) << where;
    EXPECT_EQ(loaded.Seats[1], original.Seats[1]) << where;
    EXPECT_TRUE(loaded.Random == original.Random) << where << ": the random sources differ";
}

TEST(SaveFile, GivesBackTheWholeGameAtEveryMomentOfAPlayedGameAndTheSameBytesAgain)
{
    Game game = GameOfFolder(GameDir, "river", 7);
    game.Seats[1] = {true, Level::Hard};
    game.Options.NonStopAttack = true;
    const SaveHeader header = HeaderOf("river");
    int moments = 0;
    bool sawPlacing = false;
    bool sawCorpse = false;
    PlayComputers(game, 60, [&](const Game& now) {
        if (::testing::Test::HasFailure())
            return;
        const std::string text = WriteSave(now, header);
        const SavedGame loaded = ReadSave(text);
        const std::string where = "after action " + std::to_string(++moments);
        EXPECT_EQ(loaded.Header, header) << where;
        ExpectSameGame(loaded.Play, now, where);
        EXPECT_EQ(WriteSave(loaded.Play, loaded.Header), text) << where;
        sawPlacing = sawPlacing || now.World->CastZoneValid != 0;
        sawCorpse = sawCorpse || now.World->CorpseCount > 0;
    });
    EXPECT_GT(moments, 100);
    // The game went through the moments a save has most to keep.
    EXPECT_TRUE(sawPlacing);
    EXPECT_TRUE(sawCorpse);
}

TEST(SaveFile, AContinuedGamePlaysOnExactlyAsTheGameNeverSaved)
{
    for (const int savedAtTurn : {1, 6, 15}) {
        Game played = GameOfFolder(GameDir, "ruins", 21);
        PlayComputers(played, savedAtTurn * 2, [](const Game&) {});
        Game continued = ReadSave(WriteSave(played, HeaderOf("ruins"))).Play;
        // Both play on with the same actions: the uninterrupted game's.
        for (int turn = 0; turn < 30 && !GameOver(played); ++turn)
            for (const Action& action : PlanTurn(played, Level::Normal)) {
                const Change a = Apply(played, action);
                const Change b = Apply(continued, action);
                ASSERT_EQ(a.Accepted, b.Accepted) << Describe(action);
            }
        ExpectSameGame(continued, played, "saved at turn " + std::to_string(savedAtTurn));
    }
}

TEST(SaveFile, KeepsEveryByteOfTheGameTexts)
{
    std::string everyByte;
    for (int b = 1; b < 256; ++b)
        everyByte += static_cast<char>(b);
    std::string back;
    ASSERT_TRUE(GameTextOfUtf8(Utf8OfGameText(everyByte), back));
    EXPECT_EQ(back, everyByte);
    EXPECT_EQ(Utf8OfGameText("\xC8\xE2\xE0\xED \xB9\xA8"), "Иван №Ё");
    EXPECT_FALSE(GameTextOfUtf8("\xE4\xB8\xAD", back)); // a character the code page lacks
    EXPECT_FALSE(GameTextOfUtf8("\xD0", back));         // cut short

    Game game = GameOfFolder(GameDir, "field", 3);
    game.World->Players[0].Name = "\xC8\xE2\xE0\xED \"\\ \x98";
    game.TurnLog.push_back(ReadTurnLogLine("\xCA\xEE\xED\xE5\xF6 \xF5\xEE\xE4\xE0"));
    const Game loaded = ReadSave(WriteSave(game, HeaderOf("field"))).Play;
    EXPECT_EQ(loaded.World->Players[0].Name, game.World->Players[0].Name);
    EXPECT_EQ(loaded.TurnLog, game.TurnLog);
}

TEST(SaveFile, KeepsTheBattleLogOfTheLatestTurns)
{
    Game game = GameOfFolder(GameDir, "field", 9);
    PlayComputers(game, 10, [](const Game&) {});
    bool sawStrike = false;
    for (const LoggedTurn& turn : game.History)
        for (const Event& e : turn.Happened)
            sawStrike = sawStrike || e.What == Event::Kind::Struck;
    EXPECT_TRUE(sawStrike) << "the computers fought";
    EXPECT_EQ(ReadSave(WriteSave(game, HeaderOf("field"))).Play.History, game.History);

    // Turns go by: only the latest are kept, in the game and so in its saves.
    while (game.TurnNumber <= 2 * KeptTurns)
        Apply(game, Action::EndTurn());
    ASSERT_FALSE(game.History.empty());
    EXPECT_EQ(game.History.front().Turn, game.TurnNumber - KeptTurns + 1);
    EXPECT_EQ(game.History.back().Turn, game.TurnNumber);
    const std::string text = WriteSave(game, HeaderOf("field"));
    EXPECT_EQ(ReadSave(text).Play.History, game.History);
    EXPECT_LT(text.size(), LargestSave / 8) << "the log keeps a save small";
}

TEST(SaveFile, ASaveWithoutABattleLogLoadsWithAnEmptyOne)
{
    Game game = GameOfFolder(GameDir, "field", 5);
    PlayComputers(game, 4, [](const Game&) {});
    ASSERT_FALSE(game.History.empty());
    Json json = Json::parse(WriteSave(game, HeaderOf("field")));
    ASSERT_TRUE(json.contains("battleLog"));
    json.erase("battleLog");
    const SavedGame older = ReadSave(json.dump(1));
    EXPECT_TRUE(older.Play.History.empty());
    EXPECT_EQ(WorldText(*older.Play.World), WorldText(*game.World));
    // Played on, it logs from there.
    Game playing = older.Play;
    for (const Action& action : PlanTurn(playing, Level::Normal))
        Apply(playing, action);
    EXPECT_FALSE(playing.History.empty());
}

// --- Files that are not sound saves ---------------------------------------------------------

// A save of a game in the middle, with monsters on both sides and a corpse.
const std::string& MidGameSave()
{
    static const std::string text = [] {
        Game game = GameOfFolder(GameDir, "field", 5);
        PlayComputers(game, 12, [](const Game&) {});
        return WriteSave(game, HeaderOf("field"));
    }();
    return text;
}

std::string Edited(const std::function<void(Json&)>& edit)
{
    Json json = Json::parse(MidGameSave());
    edit(json);
    return json.dump(1);
}

void ExpectRefused(const std::string& text, const std::string& reason, const std::string& where)
{
    try {
        ReadSave(text);
        ADD_FAILURE() << where << ": the save was read";
    } catch (const SaveError& error) {
        EXPECT_NE(std::string(error.what()).find(reason), std::string::npos)
            << where << ": the message \"" << error.what() << "\" does not say \"" << reason << "\"";
    }
}

// A game of the default folder with spells in play: a closed cell, a lasting spell on a
// monster, and the next player's spell waiting to be cast.
Game GameWithSpells()
{
    Game game = GameOfFolder(GameDir, "field", 5);
    PlayComputers(game, 8, [](const Game&) {});
    for (PlayerType& player : game.World->Players)
        for (int& units : player.Resources)
            units = 20;
    const auto cast = [&game](const char* name) {
        const Book1Type& spells = game.World->Book.Spells;
        int row = 0;
        while (row < MaxBookEntries && spells.Name[row] != name)
            ++row;
        EXPECT_TRUE(Apply(game, Action::ChooseSpell(row)).Accepted) << name;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (game.World->CastZone[y][x] == 1) {
                    EXPECT_TRUE(Apply(game, Action::Press(MouseButton::Left, x, y)).Click.Cast) << name;
                    return;
                }
    };
    cast("Wind Wall");
    Apply(game, Action::EndTurn());
    cast("Mirror Image"); // lasts two turns: one is left after the end of turn
    EXPECT_TRUE(Apply(game, Action::EndTurn()).Accepted);
    EXPECT_TRUE(Apply(game, Action::ChooseSpell(4)).Accepted) << "Haste waits";
    return game;
}

TEST(SaveFile, KeepsTheSpellsInPlay)
{
    Game game = GameWithSpells();
    int lasting = 0;
    for (const PlayerType& player : game.World->Players)
        for (int i = 0; i < player.MonsterCount; ++i)
            lasting += player.Monsters[i].LastingCount;
    ASSERT_EQ(lasting, 1);
    ASSERT_EQ(game.World->ClosedCount, 1);
    ASSERT_TRUE(game.Placing.Spell);
    const std::string text = WriteSave(game, HeaderOf("field"));
    const SavedGame loaded = ReadSave(text);
    ExpectSameGame(loaded.Play, game, "spells in play");
    EXPECT_EQ(WriteSave(loaded.Play, loaded.Header), text);
    // And it plays on: the waiting Haste is cast, the closed cell opens in time.
    Game continued = loaded.Play;
    for (Game* g : {&game, &continued}) {
        bool cast = false;
        for (int y = 0; y < BoardHeight; ++y)
            for (int x = 0; x < BoardWidth; ++x)
                if (!cast && g->World->CastZone[y][x] == 1)
                    cast = Apply(*g, Action::Press(MouseButton::Left, x, y)).Click.Cast;
        EXPECT_TRUE(cast) << "Haste was cast";
        for (int turn = 0; turn < 4; ++turn)
            Apply(*g, Action::EndTurn());
    }
    ExpectSameGame(continued, game, "played on");
    EXPECT_EQ(continued.World->ClosedCount, 0);
}

// A save from before spells could be cast (version 1) continues after the game's spells got
// their effect columns, and only then.
TEST(SaveFile, ASaveFromBeforeSpellsContinuesOnTheSameGameWithSpells)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("qm-old-save-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(GameDir, folder, fs::copy_options::recursive);
    const fs::path spells = folder / "data" / "SPELL.myp";
    std::string withColumns;
    {
        std::ifstream in(spells, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        withColumns = bytes.str();
    }
    // The table as it was: every line cut after its description.
    std::string before;
    std::istringstream lines(withColumns);
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = 0;
        for (int bar = 0; bar < 9; ++bar)
            at = line.find('|', at) + 1;
        before += line.substr(0, at - 1) + "\n";
    }
    ASSERT_NE(before, withColumns);
    const auto write = [&spells](const std::string& text) {
        std::ofstream out(spells, std::ios::binary | std::ios::trunc);
        out << text;
    };
    write(before);
    const std::string dir = folder.string() + "/";
    Game game = GameOfFolder(dir, "field", 5);
    PlayComputers(game, 6, [](const Game&) {});
    const Json fresh =
        Json::parse(WriteSave(game, SaveHeader{dir, "field", "S1", "old-1", GameFingerprint(dir, "field")}));
    Json old = fresh;
    old["version"] = 1;
    old["placing"].erase("spell");
    old["world"].erase("spellCast");
    old["world"].erase("closed");
    for (Json& player : old["world"]["players"])
        for (Json& monster : player["monsters"])
            monster.erase("spells");
    const std::string oldText = old.dump(1);

    write(withColumns);
    SavedGame loaded = ReadSave(oldText);
    EXPECT_EQ(loaded.Header.Fingerprint, GameFingerprint(dir, "field"))
        << "saved again as the game it is now";
    EXPECT_EQ(WorldText(*loaded.Play.World), WorldText(*game.World));
    EXPECT_EQ(loaded.Play.World->Book.Spells.Spell[0].Effect, SpellEffect::Sun);

    EXPECT_EQ(loaded.Notice, "") << "nothing changed but the columns";

    // A price changed too: the game continues on the new prices, saying so.
    std::string dearer = withColumns;
    dearer.replace(dearer.find("|3|1|"), 5, "|4|1|");
    write(dearer);
    EXPECT_NE(ReadSave(oldText).Notice.find("the spells (data/SPELL.myp)"), std::string::npos);
    // A save of this version from before the columns: its spells table changed, and is named.
    write(withColumns);
    EXPECT_NE(ReadSave(fresh.dump(1)).Notice.find("the spells (data/SPELL.myp)"), std::string::npos);
    fs::remove_all(folder);
}

// The default game's saves of format 1, kept in the fuzz corpus, continue on the default game
// as it is now, spells and all: only its spells' effect columns came since.
TEST(SaveFile, TheDefaultGamesSavesFromBeforeSpellsContinue)
{
    int continued = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QM_SOURCE_DIR) + "/fuzz/corpus/save")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (entry.path().filename().string().rfind("found-", 0) == 0 ||
            bytes.str().find("\"version\": 1,") == std::string::npos)
            continue;
        SavedGame saved = ParseSave(bytes.str());
        saved.Header.Folder = GameDir;
        ASSERT_NO_THROW(ResolveSave(saved)) << entry.path();
        EXPECT_EQ(saved.Header.Fingerprint, GameFingerprint(GameDir, saved.Header.Map)) << entry.path();
        ++continued;
    }
    EXPECT_GE(continued, 4);
}

// The seed a game was dealt from goes with it, up to the largest; a save without one (written
// before seeds were kept) reads as a game of no known seed and is written back without it.
TEST(SaveFile, KeepsTheSeedOfItsGameWhenItHasOne)
{
    const Game game = GameOfFolder(GameDir, "field", 4294967295u);
    for (const std::optional<std::uint32_t> seed :
         {std::optional<std::uint32_t>(4294967295u), std::optional<std::uint32_t>(0u),
          std::optional<std::uint32_t>()}) {
        SaveHeader header = HeaderOf("field");
        header.Seed = seed;
        const std::string text = WriteSave(game, header);
        EXPECT_EQ(Json::parse(text).contains("seed"), seed.has_value());
        const SavedGame loaded = ReadSave(text);
        EXPECT_EQ(loaded.Header.Seed, seed);
        EXPECT_EQ(WriteSave(loaded.Play, loaded.Header), text);
    }
}

TEST(SaveFile, RefusesFilesThatAreNotSoundSavesOfThisGameSayingWhy)
{
    ASSERT_GT(Json::parse(MidGameSave())["world"]["players"][0]["monsters"].size(), 0u);
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "MZ\x90\x00 a program, not a save", "not a saved game"},
        {"another JSON file", R"({"name": "a package", "version": 1})", "not a saved game"},
        {"a newer version", Edited([](Json& j) { j["version"] = SaveFormatVersion + 1; }), "newer version"},
        {"a version below the first", Edited([](Json& j) { j["version"] = 0; }), "version"},
        {"a turn of the wrong type", Edited([](Json& j) { j["turn"] = "three"; }),
         "turn should be a whole number"},
        {"a number beyond any type",
         [] {
             std::string text = MidGameSave();
             const std::size_t turn = text.find("\"turn\": ");
             return text.insert(text.find(',', turn), "e999");
         }(),
         "damaged"},
        {"a missing world", Edited([](Json& j) { j.erase("world"); }), "lacks world"},
        {"an event of no kind", Edited([](Json& j) { j["battleLog"][0]["events"][0]["kind"] = "exploded"; }),
         "battleLog[0].events[0].kind is not a kind of event"},
        {"a path cut short", Edited([](Json& j) {
             j["battleLog"][0]["events"][0]["path"] = {1, 2, 3};
         }),
         "battleLog[0].events[0].path holds an x without its y"},
        {"a monster off the board",
         Edited([](Json& j) { j["world"]["players"][0]["monsters"][0]["x"] = BoardWidth; }),
         "world.players[0].monsters[0].x is 18, out of the range"},
        {"101 monsters", Edited([](Json& j) {
             Json& monsters = j["world"]["players"][1]["monsters"];
             const Json one = j["world"]["players"][0]["monsters"][0];
             while (monsters.size() < MaxMonsters + 1)
                 monsters.push_back(one);
         }),
         "world.players[1].monsters holds 101 values"},
        {"negative resources", Edited([](Json& j) { j["world"]["players"][0]["resources"][2] = -4; }),
         "resources[2] is -4"},
        {"a corpse count beyond the list", Edited([](Json& j) {
             Json& corpses = j["world"]["corpses"];
             while (corpses.size() < MaxCorpses + 1)
                 corpses.push_back(Json{{"name", "x"}, {"x", 1}, {"y", 1}, {"reserved", {0, 0, 0}}});
         }),
         "world.corpses holds 51 values"},
        {"a creature the catalogue lacks",
         Edited([](Json& j) { j["world"]["players"][0]["monsters"][0]["name"] = "Unheard-of beast"; }),
         "a creature the game's catalogue lacks"},
        {"a selected monster that is not there", Edited([](Json& j) {
             j["world"]["selection"]["kind"] = SelectMonster;
             j["world"]["selection"]["player"] = 0;
             j["world"]["selection"]["monster"] = 99;
         }),
         "names no monster"},
        {"a place in the random source beyond its state",
         Edited([](Json& j) { j["random"].back() = 100000; }), "random[624]"},
        {"a level nobody knows", Edited([](Json& j) { j["seats"][1]["level"] = "godlike"; }),
         "seats[1].level"},
        {"a text that is not the game's", Edited([](Json& j) { j["log"].push_back("\xE4\xB8\xAD"); }),
         "cannot hold"},
        {"a game folder that is gone", Edited([](Json& j) { j["game"]["folder"] = "/nowhere/at/all/"; }),
         "missing"},
        {"a map the folder lacks", Edited([](Json& j) { j["game"]["map"] = "atlantis"; }), "lacks the file"},
        {"a map named by a path", Edited([](Json& j) { j["game"]["map"] = "../../../etc/passwd"; }),
         "game.map is not the name of a map"},
        {"a style named by a path", Edited([](Json& j) { j["game"]["style"] = "..\\..\\S1"; }),
         "game.style is not the name of a style"},
        {"an id that could make a path", Edited([](Json& j) { j["game"]["id"] = "../../etc"; }), "game.id"},
        {"a lasting spell that does not last", Edited([](Json& j) {
             j["world"]["players"][0]["monsters"][0]["spells"].push_back(
                 Json{{"effect", "damage"}, {"applied", 0}, {"turnsLeft", 1}, {"row", 0}});
         }),
         "not a spell that lasts"},
        {"a lasting spell out of turns", Edited([](Json& j) {
             j["world"]["players"][0]["monsters"][0]["spells"].push_back(
                 Json{{"effect", "ward"}, {"applied", 0}, {"turnsLeft", 0}, {"row", 0}});
         }),
         "turnsLeft"},
        {"a closed cell the map shows open", Edited([](Json& j) {
             j["world"]["closed"].push_back(
                 Json{{"x", 8}, {"y", 8}, {"terrain", 1}, {"owner", 0}, {"turnsLeft", 2}, {"row", 7}});
         }),
         "does not show closed"},
        {"a spell cast twice a turn", Edited([](Json& j) { j["world"]["spellCast"] = 2; }), "spellCast"},
        {"a monster on a castle's cell", Edited([](Json& j) {
             j["world"]["players"][0]["monsters"][0]["x"] = 1;
             j["world"]["players"][0]["monsters"][0]["y"] = 0;
         }),
         "world.players[0].monsters[0] stands on a castle's cell (1, 0)"},
        {"a monster on a void cell", Edited([](Json& j) {
             j["world"]["map"][8][8] = VoidTerrain;
             j["world"]["players"][1]["monsters"][0]["x"] = 8;
             j["world"]["players"][1]["monsters"][0]["y"] = 8;
         }),
         "world.players[1].monsters[0] stands on a void cell (8, 8)"},
        {"a monster in a wall of air", Edited([](Json& j) {
             j["world"]["map"][8][8] = VoidTerrain;
             j["world"]["closed"].push_back(
                 Json{{"x", 8}, {"y", 8}, {"terrain", 1}, {"owner", 0}, {"turnsLeft", 2}, {"row", 7}});
             j["world"]["players"][0]["monsters"][0]["x"] = 8;
             j["world"]["players"][0]["monsters"][0]["y"] = 8;
         }),
         "world.players[0].monsters[0] stands on a cell a spell keeps closed (8, 8)"},
        {"a wall over a castle", Edited([](Json& j) {
             j["world"]["closed"].push_back(
                 Json{{"x", 17}, {"y", 15}, {"terrain", 3}, {"owner", 1}, {"turnsLeft", 2}, {"row", 7}});
         }),
         "world.closed[0] closes a castle's cell (17, 15)"},
        {"a lasting spell whose row is another spell", Edited([](Json& j) {
             j["world"]["players"][0]["monsters"][0]["spells"].push_back(
                 Json{{"effect", "ward"}, {"applied", 0}, {"turnsLeft", 1}, {"row", 0}, {"amount", 0}});
         }),
         "spells[0] names row 0 of the spells table, which is not a spell of that kind (ward)"},
        {"a seed below zero", Edited([](Json& j) { j["seed"] = -1; }), "seed should be a whole number"},
        {"a seed beyond 32 bits", Edited([](Json& j) { j["seed"] = 4294967296u; }), "seed is 4294967296"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.text, c.reason, c.what);
}

// Whatever name the game holds is written and read back, however long, and the turn log with it.
TEST(SaveFile, KeepsNamesOfAnyLength)
{
    Game game = GameOfFolder(GameDir, "field", 3);
    game.World->Players[0].Name = std::string(5000, 'a');
    game.World->Players[1].Name = std::string(70000, '\xC6');
    Apply(game, Action::EndTurn());
    const std::string text = WriteSave(game, HeaderOf("field"));
    SavedGame loaded;
    ASSERT_NO_THROW(loaded = ReadSave(text));
    EXPECT_EQ(loaded.Play.World->Players[0].Name, game.World->Players[0].Name);
    EXPECT_EQ(loaded.Play.World->Players[1].Name, game.World->Players[1].Name);
    EXPECT_EQ(loaded.Play.TurnLog, game.TurnLog);
}

// A copy of the default game whose files a test changes, removed at the end.
struct ChangedGame {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qm-changed-game-" + std::to_string(::getpid()));
    std::string dir = folder.string() + "/";
    ChangedGame()
    {
        std::filesystem::remove_all(folder);
        std::filesystem::copy(GameDir, folder, std::filesystem::copy_options::recursive);
    }
    ~ChangedGame() { std::filesystem::remove_all(folder); }
    // Replaces the first line of the file holding `from` by the same line with `to` in its place.
    void Change(const std::string& file, const std::string& from, const std::string& to) const
    {
        std::ifstream in(folder / file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string text = bytes.str();
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " lacks " << from;
        text.replace(at, from.size(), to);
        std::ofstream(folder / file, std::ios::binary | std::ios::trunc) << text;
    }
};

// The main case of an update of the game: prices, starting values and a monster's values change.
// A save made before continues on the new data, with every change named once; a monster, a
// creature waiting or a spell in play that the new data lacks refuses it, saying so.
TEST(SaveFile, ASaveContinuesAfterTheGamesDataChangesWhereItStillFits)
{
    const ChangedGame changed;
    Game game = GameWithSpells();
    const std::string text = WriteSave(game, SaveHeader{changed.dir, "field", "S1", "update-1",
                                                        GameFingerprint(changed.dir, "field")});
    ASSERT_EQ(ReadSave(text).Notice, "");

    // The Goblin dearer by a Sun, other starting resources.
    changed.Change("parameters.par", "Resorses=", "Resorses=\xCC\xE0\xEB\xEE\nOld=");
    changed.Change("data/CREATE.myp", "|Goblin|0|", "|Goblin|1|");
    SavedGame loaded;
    ASSERT_NO_THROW(loaded = ReadSave(text));
    EXPECT_EQ(loaded.Notice.find("The game's data has changed since this game was saved: the starting values "
                                 "(parameters.par) and the creatures' prices (data/CREATE.myp)."),
              0u)
        << loaded.Notice;
    EXPECT_EQ(WorldText(*loaded.Play.World), WorldText(*game.World)) << "the board is as it was";
    EXPECT_EQ(loaded.Header.Fingerprint, GameFingerprint(changed.dir, "field"));
    // Saved again, it is a save of the game as it is now: no notice the second time.
    EXPECT_EQ(ReadSave(WriteSave(loaded.Play, loaded.Header)).Notice, "");
    // And it plays on to its end.
    Game continued = loaded.Play;
    for (int turn = 0; turn < 20 && !GameOver(continued); ++turn)
        for (const Action& action : PlanTurn(continued, Level::Normal))
            ASSERT_TRUE(Apply(continued, action).Accepted) << Describe(action);

    // A save of version 2 holds one hash of all the files: it can only say that some changed.
    {
        std::ifstream in(std::string(QM_SOURCE_DIR) + "/fuzz/corpus/save/field_spells.qmsave", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        SavedGame old = ParseSave(bytes.str());
        ASSERT_EQ(old.Version, 2);
        old.Header.Folder = changed.dir;
        ASSERT_NO_THROW(ResolveSave(old));
        EXPECT_EQ(old.Notice.find("The game's data files have changed since this game was saved."), 0u)
            << old.Notice;
    }

    // A monster on the board the catalogue no longer has.
    const std::string& name = game.World->Players[0].Monsters[0].Name;
    changed.Change("data/mon.myp", name + "|", "Someone else|");
    try {
        ReadSave(text);
        ADD_FAILURE() << "read with a monster the game lacks";
    } catch (const SaveError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("the monsters (data/mon.myp)"), std::string::npos) << message;
        EXPECT_NE(message.find("\"" + Utf8OfGameText(name) + "\", a creature the game's catalogue lacks"),
                  std::string::npos)
            << message;
    }
}

TEST(SaveFile, RefusesASaveCutShortAnywhere)
{
    const std::string& text = MidGameSave();
    for (std::size_t length = 1; length < text.size() - 2; length += 173)
        ExpectRefused(text.substr(0, length), length < 20 ? "" : "cut short",
                      "cut at " + std::to_string(length));
}

// The saves kept in the fuzz corpus stand for the saves players have: every version of the
// format ever written must stay readable, and one of this version is written back byte for byte.
// Inputs the fuzzer found ("found-*") are broken on purpose and left out here.
TEST(SaveFile, ReadsTheSavesKeptOfEveryVersion)
{
    int read = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(QM_SOURCE_DIR) + "/fuzz/corpus/save")) {
        if (entry.path().filename().string().rfind("found-", 0) == 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::string text = bytes.str();
        SavedGame saved;
        ASSERT_NO_THROW(saved = ParseSave(text)) << entry.path();
        if (text.find("\"version\": " + std::to_string(SaveFormatVersion) + ",") != std::string::npos) {
            EXPECT_EQ(WriteSave(saved.Play, saved.Header), text) << entry.path();
        }
        ++read;
    }
    EXPECT_GE(read, 4);
}

} // namespace
