// The computer player: turns the rules take that always end, the same turn for the same game,
// planning that leaves the game alone, whole games on the default game and on small game folders
// written for the test, and the free kills and castle strikes it must never leave behind.
#include "ai/ai_fixture.h"
#include "ai/computer_player.h"
#include "ai/planner.h"
#include "data/parameters.h"
#include "game/action.h"
#include "game/game.h"
#include "game/start.h"
#include "rules/rules.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace
{

constexpr int TurnLimit = 400;

int SpellRow(const WorldType& world, const std::string& name)
{
    for (int row = 0; row < MaxBookEntries; ++row)
        if (world.Book.Spells.Name[row] == name)
            return row;
    ADD_FAILURE() << "no spell " << name;
    return -1;
}

// Plays one planned turn, checking every action against the rules: each one taken, every
// creature chosen also placed and every spell chosen also cast, nothing paid for that the player
// cannot pay, and the model the planner played on foreseeing exactly what the rules did. Adds
// the spells cast to casts.
void PlayPlannedTurn(Game& game, Level level, const std::string& where, int& casts)
{
    const TurnPlan plan = PlanTurnWith(game, SettingsFor(level));
    ASSERT_FALSE(plan.Actions.empty()) << where;
    EXPECT_EQ(plan.Actions.back(), Action::EndTurn()) << where;
    EXPECT_TRUE(plan.PredictionHeld) << where;
    const int player = game.CurrentPlayer();
    Action chosen = Action::EndTurn(); // the choice the last action made, if it chose
    for (const Action& action : plan.Actions) {
        ASSERT_TRUE(Accepts(game, action)) << where << ": " << Describe(action);
        const Change change = Apply(game, action);
        ASSERT_TRUE(change.Accepted) << where << ": " << Describe(action);
        if (chosen.What == Action::Kind::Choose) {
            EXPECT_TRUE(change.Click.Placed) << where << ": a creature chosen and not placed";
        }
        if (chosen.What == Action::Kind::ChooseSpell) {
            EXPECT_TRUE(change.Click.Cast) << where << ": a spell chosen and not cast";
        }
        casts += change.Click.Cast ? 1 : 0;
        chosen = change.Chosen ? action : Action::EndTurn();
        EXPECT_FALSE(change.UnknownCreature) << where;
        for (int r = 0; r < ResourceCount; ++r)
            EXPECT_GE(game.World->Players[player].Resources[r], 0) << where;
        if (GameOver(game))
            return;
    }
}

// Plays a game between two levels until a castle falls or the turns run out; the turns played.
// Adds the spells cast to casts.
int PlayGame(Game& game, Level first, Level second, int turns, const std::string& where, int& casts)
{
    int turn = 0;
    while (turn < turns && !GameOver(game)) {
        ++turn;
        const Level level = game.CurrentPlayer() == 0 ? first : second;
        PlayPlannedTurn(game, level, where + " turn " + std::to_string(turn), casts);
        if (::testing::Test::HasFatalFailure())
            break;
    }
    return turn;
}

int PlayGame(Game& game, Level first, Level second, int turns, const std::string& where)
{
    int casts = 0;
    return PlayGame(game, first, second, turns, where, casts);
}

TEST(ComputerPlayer, FinishesWholeGamesOnEveryMapOfTheDefaultGame)
{
    struct Case {
        std::string map;
        std::uint32_t seed;
        Level first;
        Level second;
    };
    const std::vector<Case> cases = {
        {"field", 1, Level::Normal, Level::Easy}, {"field", 2, Level::Hard, Level::Normal},
        {"river", 3, Level::Easy, Level::Normal}, {"river", 4, Level::Normal, Level::Hard},
        {"ruins", 5, Level::Hard, Level::Easy},   {"ruins", 6, Level::Normal, Level::Normal},
    };
    int casts = 0;
    for (const Case& c : cases) {
        const std::string where = c.map + " seed " + std::to_string(c.seed);
        Game game = NewGame(DefaultGameDir, c.map, c.seed);
        PlayGame(game, c.first, c.second, TurnLimit, where, casts);
        EXPECT_TRUE(GameOver(game)) << where << ": no castle fell in " << TurnLimit << " turns";
    }
    // The default game's spells are in play, so the games above checked casting too.
    EXPECT_GT(casts, 0);
}

// Everything of a game that planning could disturb, written out.
std::string Fingerprint(const Game& game)
{
    std::ostringstream out;
    const WorldType& w = *game.World;
    out << game.TurnNumber << ' ' << game.TurnLog.size() << ' ' << game.Placing.Creature << ' '
        << game.Placing.Row << ' ' << w.CurrentPlayer << ' ' << w.BookOpen << ' ' << w.CastZoneValid
        << w.MoveZoneValid << w.AttackZoneValid << ' ' << w.CorpseCount << ' ' << w.SpellCast << ' '
        << w.ClosedCount << ' ' << game.Placing.Spell << '\n';
    for (const PlayerType& p : w.Players) {
        out << p.Life << ' ' << p.MonsterCount << ':';
        for (int r : p.Resources)
            out << ' ' << r;
        for (int j = 0; j < p.MonsterCount; ++j) {
            const MonType& m = p.Monsters[j];
            out << " | " << m.Name << ' ' << m.X << ',' << m.Y << ' ' << m.Life << ' ' << m.Power << ' '
                << m.MovesLeft << ' ' << m.Variant << ' ' << m.Speed << ' ' << m.LastingCount;
            for (unsigned char a : m.Abilities)
                out << ' ' << int(a);
        }
        out << '\n';
    }
    const ::Selection& s = w.Selection;
    out << s.Kind << ' ' << s.X << ',' << s.Y << ' ' << s.Player << ' ' << s.Monster << '\n';
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            out << w.MoveZone[y][x] << ',' << w.AttackZone[y][x] << ',' << w.CastZone[y][x] << ' ';
    return out.str();
}

TEST(ComputerPlayer, PlansTheSameTurnForTheSameGameAndLeavesTheGameUntouched)
{
    Game game = NewGame(DefaultGameDir, "river", 11);
    PlayGame(game, Level::Normal, Level::Normal, 9, "river seed 11");
    ASSERT_FALSE(GameOver(game));
    // Resources for spells as well, so that the turns below try them.
    for (int& r : game.World->Players[game.CurrentPlayer()].Resources)
        r += 5;
    int castable = 0;
    for (int row = 0; row < MaxBookEntries; ++row)
        castable += WhyNotCast(*game.World, row) == SpellRefusal::None;
    ASSERT_GT(castable, 0);
    const std::string before = Fingerprint(game);
    const RandomEngine random = game.Random;
    for (const Level level : {Level::Easy, Level::Normal, Level::Hard}) {
        PlanStats stats;
        const std::vector<Action> first = PlanTurn(game, level, &stats);
        const std::vector<Action> second = PlanTurn(game, level);
        EXPECT_EQ(first, second) << "level " << static_cast<int>(level);
        EXPECT_EQ(first, PlanTurnWith(game, SettingsFor(level)).Actions);
        EXPECT_GT(stats.Evaluations, 0);
        EXPECT_EQ(Fingerprint(game), before);
        EXPECT_TRUE(game.Random == random) << "planning drew from the game's random source";
        // A copy of the game, the same turn.
        const Game copy(game);
        EXPECT_EQ(PlanTurn(copy, level), first);
    }
}

TEST(ComputerPlayer, PlansNothingOnceTheGameIsOver)
{
    Game game = NewGame(DefaultGameDir, "field", 1);
    game.World->Players[1].Life = 0;
    ASSERT_TRUE(GameOver(game));
    EXPECT_TRUE(PlanTurn(game, Level::Normal).empty());
}

// The window may hand over a turn in which the person left the book open, or a creature or a
// spell waiting.
TEST(ComputerPlayer, PlaysLegalTurnsFromAnOpenBookOrACreatureOrSpellLeftWaiting)
{
    Game waiting = NewGame(DefaultGameDir, "field", 4);
    int row = 0;
    while (row < MaxBookEntries && !Accepts(waiting, Action::Choose(row)))
        ++row;
    ASSERT_LT(row, MaxBookEntries) << "nothing affordable to leave waiting";
    ASSERT_TRUE(Apply(waiting, Action::Choose(row)).Chosen);
    Game spell = NewGame(DefaultGameDir, "field", 4);
    for (int& r : spell.World->Players[0].Resources)
        r = 9;
    ASSERT_TRUE(Apply(spell, Action::ChooseSpell(SpellRow(*spell.World, "Earthquake"))).Chosen);
    Game open = NewGame(DefaultGameDir, "field", 4);
    open.World->BookOpen = 1;
    const std::vector<std::pair<Game*, std::string>> games = {
        {&waiting, "creature waiting"}, {&spell, "spell waiting"}, {&open, "book open"}};
    for (const auto& [game, name] : games) {
        PlayGame(*game, Level::Normal, Level::Normal, 2, name);
        EXPECT_EQ(game->World->CastZoneValid, 0) << name;
        EXPECT_EQ(game->World->BookOpen, 0) << name;
    }
}

// --- Positions made for one lesson each --------------------------------------------------------

// Plays the turn up to its end and returns the game as it stands then.
Game PlayedUpToTheEnd(const Game& start, Level level)
{
    Game game(start);
    const std::vector<Action> plan = PlanTurn(game, level);
    EXPECT_FALSE(plan.empty());
    for (const Action& action : plan) {
        if (action.What == Action::Kind::EndTurn)
            break;
        EXPECT_TRUE(Apply(game, action).Accepted) << Describe(action);
    }
    EXPECT_EQ(plan.back(), Action::EndTurn());
    return game;
}

TEST(ComputerPlayer, NeverEndsATurnThatLeavesAFreeKillOrCastleStrike)
{
    struct Case {
        std::string name;
        void (*setUp)(WorldType&);
        void (*check)(const WorldType&);
    };
    const std::vector<Case> cases = {
        {"kills the weak monster beside it",
         [](WorldType& w) {
             Put(w, 0, "Knight", 8, 8);
             Put(w, 1, "Goblin", 9, 8, 3);
         },
         [](const WorldType& w) { EXPECT_EQ(w.Players[1].MonsterCount, 0); }},
        {"walks up to a kill",
         [](WorldType& w) {
             Put(w, 0, "Wolf", 4, 8);
             Put(w, 1, "Goblin", 9, 8, 2);
         },
         [](const WorldType& w) { EXPECT_EQ(w.Players[1].MonsterCount, 0); }},
        {"strikes the enemy castle it stands beside", [](WorldType& w) { Put(w, 0, "Goblin", 15, 14); },
         [](const WorldType& w) { EXPECT_LT(w.Players[1].Life, w.Players[1].MaxLife); }},
        {"walks up to the enemy castle and strikes it", [](WorldType& w) { Put(w, 0, "Griffin", 12, 12); },
         [](const WorldType& w) { EXPECT_LT(w.Players[1].Life, w.Players[1].MaxLife); }},
        {"kills with a line strike that spares its own monster",
         [](WorldType& w) {
             Put(w, 0, "Mage", 4, 8);
             Put(w, 0, "Militia", 5, 8);
             Put(w, 1, "Goblin", 6, 8, 2);
         },
         [](const WorldType& w) {
             EXPECT_EQ(w.Players[1].MonsterCount, 0);
             ASSERT_EQ(w.Players[0].MonsterCount, 2);
             for (int j = 0; j < 2; ++j)
                 EXPECT_EQ(w.Players[0].Monsters[j].Life, w.Players[0].Monsters[j].MaxLife) << j;
         }},
        {"poisons the ghost no blade harms",
         [](WorldType& w) {
             Put(w, 0, "Spider", 8, 8);
             Put(w, 1, "Ghost", 9, 8);
         },
         [](const WorldType& w) {
             ASSERT_EQ(w.Players[1].MonsterCount, 1);
             EXPECT_TRUE(HasAbility(w.Players[1].Monsters[0], Ability::Poison));
         }},
        {"burns the undead with the sun",
         [](WorldType& w) {
             Put(w, 0, "Priestess", 8, 8);
             Put(w, 1, "Skeleton", 10, 8, 6);
         },
         [](const WorldType& w) { EXPECT_EQ(w.Players[1].MonsterCount, 0); }},
    };
    for (const Case& c : cases)
        for (const Level level : {Level::Easy, Level::Normal, Level::Hard}) {
            SCOPED_TRACE(c.name + ", level " + std::to_string(static_cast<int>(level)));
            Game game = EmptyField();
            c.setUp(*game.World);
            c.check(*PlayedUpToTheEnd(game, level).World);
        }
}

// --- Spells -----------------------------------------------------------------------------------

// The names of the spells a plan chooses, in order.
std::vector<std::string> SpellsChosen(const WorldType& world, const std::vector<Action>& plan)
{
    std::vector<std::string> names;
    for (const Action& action : plan)
        if (action.What == Action::Kind::ChooseSpell)
            names.push_back(world.Book.Spells.Name[action.Row]);
    return names;
}

// Player 0 on an empty field with only the resources given; the spells named must be castable
// at the start, so that a turn without them shows a choice and not a rule.
TEST(ComputerPlayer, CastsASpellWhenItIsClearlyBestAndNotWhenItIsWorthLessThanItsPrice)
{
    struct Case {
        std::string name;
        std::vector<Level> levels;
        std::array<int, ResourceCount> resources;
        void (*setUp)(WorldType&);
        std::vector<std::string> castable;
        std::vector<std::string> cast;
        void (*check)(const WorldType&);
    };
    const std::vector<Case> cases = {
        {"burns the wounded goblin at its castle's door, which nothing else can reach",
         {Level::Normal, Level::Hard},
         {3, 1, 0, 0, 0, 0},
         [](WorldType& w) { Put(w, 1, "Goblin", 2, 1, 3); },
         {"Sunburst"},
         {"Sunburst"},
         [](const WorldType& w) { EXPECT_EQ(w.Players[1].MonsterCount, 0); }},
        {"the sun burns the undead at its door twice over",
         {Level::Normal, Level::Hard},
         {3, 1, 0, 0, 0, 0},
         [](WorldType& w) { Put(w, 1, "Skeleton", 0, 2, 6); },
         {"Sunburst"},
         {"Sunburst"},
         [](const WorldType& w) { EXPECT_EQ(w.Players[1].MonsterCount, 0); }},
        {"brings the enemy castle down with an earthquake when no monster can",
         {Level::Easy, Level::Normal, Level::Hard},
         {0, 2, 0, 0, 5, 0},
         [](WorldType& w) { w.Players[1].Life = 5; },
         {"Earthquake"},
         {"Earthquake"},
         [](const WorldType& w) { EXPECT_EQ(CheckVictory(w).Result, Outcome::Player0Wins); }},
        {"three points off a distant knight are not worth four resources",
         {Level::Easy, Level::Normal, Level::Hard},
         {3, 1, 0, 0, 0, 0},
         [](WorldType& w) { Put(w, 1, "Knight", 15, 12); },
         {"Sunburst"},
         {},
         [](const WorldType& w) {
             ASSERT_EQ(w.Players[1].MonsterCount, 1);
             EXPECT_EQ(w.Players[1].Monsters[0].Life, w.Players[1].Monsters[0].MaxLife);
         }},
    };
    for (const Case& c : cases)
        for (const Level level : c.levels) {
            SCOPED_TRACE(c.name + ", level " + std::to_string(static_cast<int>(level)));
            Game game = EmptyField();
            game.TurnNumber = 2; // past the opening, where Easy casts nothing for its own side
            WorldType& w = *game.World;
            std::copy(c.resources.begin(), c.resources.end(), w.Players[0].Resources);
            c.setUp(w);
            for (const std::string& name : c.castable)
                EXPECT_EQ(WhyNotCast(w, SpellRow(w, name)), SpellRefusal::None) << name;
            const std::vector<Action> plan = PlanTurn(game, level);
            EXPECT_EQ(SpellsChosen(w, plan), c.cast);
            c.check(*PlayedUpToTheEnd(game, level).World);
        }
    // No stone skin or mirror image against blows that cannot come, whatever else a level casts
    // (Easy hastens its goblin: Haste costs one unit of Air).
    for (const Level level : {Level::Easy, Level::Normal, Level::Hard}) {
        SCOPED_TRACE("blows that cannot come, level " + std::to_string(static_cast<int>(level)));
        Game game = EmptyField();
        game.TurnNumber = 2;
        WorldType& w = *game.World;
        const int resources[] = {1, 0, 2, 2, 3, 0};
        std::copy(std::begin(resources), std::end(resources), w.Players[0].Resources);
        Put(w, 0, "Goblin", 3, 3);
        Put(w, 1, "Golem", 16, 8);
        const std::vector<std::string> wards = {"Stone Skin", "Mirror Image"};
        for (const std::string& name : wards)
            EXPECT_EQ(WhyNotCast(w, SpellRow(w, name)), SpellRefusal::None) << name;
        const auto chosen = SpellsChosen(w, PlanTurn(game, level));
        for (const std::string& name : wards)
            EXPECT_EQ(std::count(chosen.begin(), chosen.end(), name), 0) << name;
    }
}

// Easy's opening: in the first turn of either side it casts nothing for its own side (here
// haste for its goblin), only at the other side or a castle; from the next turn on it casts as
// before.
TEST(ComputerPlayer, EasyCastsNothingForItsOwnSideInItsFirstTurn)
{
    for (const int side : {0, 1}) {
        SCOPED_TRACE("side " + std::to_string(side));
        Game game = EmptyField();
        WorldType& w = *game.World;
        w.CurrentPlayer = side;
        // Haste for its goblin (Easy hastens it after its first turn).
        const int resources[] = {1, 0, 2, 2, 3, 0};
        std::copy(std::begin(resources), std::end(resources), w.Players[side].Resources);
        Put(w, side, "Goblin", side == 0 ? 3 : 14, side == 0 ? 3 : 12);
        Put(w, 1 - side, "Golem", 8, 8);
        ASSERT_EQ(WhyNotCast(w, SpellRow(w, "Haste")), SpellRefusal::None);
        game.TurnNumber = 2;
        const auto later = SpellsChosen(w, PlanTurn(game, Level::Easy));
        EXPECT_EQ(std::count(later.begin(), later.end(), "Haste"), 1) << "a turn past the opening";
        game.TurnNumber = 1;
        const auto first = SpellsChosen(w, PlanTurn(game, Level::Easy));
        EXPECT_EQ(std::count(first.begin(), first.end(), "Haste"), 0) << "its first turn";
        // Earth and fire for an earthquake on the other castle, down to 5 life.
        ++w.Players[side].Resources[1];
        ++w.Players[side].Resources[4];
        w.Players[1 - side].Life = 5;
        EXPECT_EQ(SpellsChosen(w, PlanTurn(game, Level::Easy)), std::vector<std::string>{"Earthquake"});
        EXPECT_EQ(CheckVictory(*PlayedUpToTheEnd(game, Level::Easy).World).Result,
                  side == 0 ? Outcome::Player0Wins : Outcome::Player1Wins);
    }
}

// --- Small game folders -----------------------------------------------------------------------

// A game folder in a temporary directory, removed at the end of the test.
class FixtureFolder
{
  public:
    FixtureFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmoor-ai-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        path_ = pattern;
    }
    ~FixtureFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    FixtureFolder(const FixtureFolder&) = delete;
    FixtureFolder& operator=(const FixtureFolder&) = delete;

    std::string Base() const { return path_.string() + "/"; }

    void Write(const std::string& relative, const std::string& bytes) const
    {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // A whole folder: the map, the catalogue rows and the shop rows given, "Средне" resources.
    void WriteGame(const std::string& map, const std::string& catalogue, const std::string& shop) const
    {
        Write("parameters.par",
              "Name1=Ann\nName2=Bob\nMap=field\nStyle=S1\nResorses=\xD1\xF0\xE5\xE4\xED\xE5\n"
              "Life=20\nCastle1=red\nCastle2=blue\n");
        Write("map/field.map", map);
        Write("data/mon.myp", catalogue);
        Write("Data/CREATE.myp", shop);
        Write("Data/SPELL.myp", "1|Spark|1|0|0|0|0|0|A small light.\n");
    }

  private:
    std::filesystem::path path_;
};

const std::string OpenMap =
    "002222211111111111\n002222111111111111\n222221111111111111\n222211111111111111\n"
    "222111111111111111\n221111111111111111\n211111111111111111\n111111111111111111\n"
    "111111111111111111\n111111111111111113\n111111111111111133\n111111111111111333\n"
    "111111111111113333\n111111111111133333\n111111111111333300\n111111111113333300\n";

// Only a gap at the bottom of a void wall lets walkers through; fliers cannot cross void either.
const std::string WalledMap =
    "002222211011111111\n002222111011111111\n222221111011111111\n222211111011111111\n"
    "222111111011111111\n221111111011111111\n211111111011111111\n111111111011111111\n"
    "111111111011111111\n111111111011111113\n111111111011111133\n111111111011111333\n"
    "111111111011113333\n111111111011133333\n111111111011333300\n111111111113333300\n";

const std::string Pikeman = "Pikeman|6|2|3|1|0|0|8|0|0|0||A long spear.|\n";

TEST(ComputerPlayer, PlaysLegalTurnsOnSmallGameFolders)
{
    struct Case {
        std::string name;
        std::string map;
        std::string catalogue;
        std::string shop;
        bool finishes; // a castle must fall within the turn limit
        int turns;
    };
    const std::vector<Case> cases = {
        {"one creature", OpenMap, Pikeman, "1|Pikeman|1|0|0|0|0|0|A long spear.\n", true, TurnLimit},
        {"nothing affordable", OpenMap, Pikeman, "1|Pikeman|50|50|50|50|50|50|Dear.\n", false, 12},
        {"a shop row the catalogue lacks", OpenMap, Pikeman,
         "1|Nobody|0|0|0|0|0|0|Missing.\n2|Pikeman|1|0|0|0|0|0|A long spear.\n", true, TurnLimit},
        {"enemy behind a void wall", WalledMap, Pikeman + "Hawk|5|2|6|1|0|1|8|0|0|0||Flies.|\n",
         "1|Pikeman|1|0|0|0|0|0|A long spear.\n2|Hawk|0|1|0|0|0|0|Flies.\n", true, TurnLimit},
    };
    for (const Case& c : cases) {
        FixtureFolder folder;
        folder.WriteGame(c.map, c.catalogue, c.shop);
        for (std::uint32_t seed : {1u, 2u}) {
            const std::string where = c.name + " seed " + std::to_string(seed);
            Game game = NewGame(folder.Base(), "field", seed);
            const int turns =
                PlayGame(game, Level::Normal, seed == 1 ? Level::Easy : Level::Hard, c.turns, where);
            if (c.finishes)
                EXPECT_TRUE(GameOver(game)) << where;
            else
                EXPECT_EQ(turns, c.turns) << where;
        }
    }
}

TEST(ComputerPlayer, PlaysLegalTurnsWithAFullMonsterList)
{
    Game game = NewGame(DefaultGameDir, "field", 3);
    WorldType& w = *game.World;
    for (int& r : w.Players[0].Resources)
        r = 30;
    // A hundred monsters fill the board from the far side of the map.
    for (int y = BoardHeight - 1; y >= 0 && w.Players[0].MonsterCount < MaxMonsters; --y)
        for (int x = 0; x < BoardWidth && w.Players[0].MonsterCount < MaxMonsters; ++x)
            if (w.Map[y][x] != VoidTerrain && CastleAt(w, x, y) == 0 && w.Map[y][x] != 2)
                Put(w, 0, "Goblin", x, y);
    ASSERT_EQ(w.Players[0].MonsterCount, MaxMonsters);
    for (const Level level : {Level::Easy, Level::Normal, Level::Hard}) {
        Game copy(game);
        const std::vector<Action> plan = PlanTurn(copy, level);
        for (const Action& action : plan)
            EXPECT_NE(action.What, Action::Kind::Choose) << "a creature bought with the list full";
        PlayGame(copy, level, Level::Normal, 6,
                 "full list, level " + std::to_string(static_cast<int>(level)));
    }
}

} // namespace
