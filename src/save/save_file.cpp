/*
 * Writes a game to a JSON save text and reads one back in two steps. ParseSave checks every value
 * of the text against the ranges the rules keep, and each complaint names the value's path.
 * ResolveSave then compares the save's fingerprint with the data files now in the game folder, and
 * reloads the book and catalogue those files hold. Game texts are Windows-1251 bytes in memory and
 * UTF-8 in the file, and are converted both ways here. WriteSave writes what ParseSave reads,
 * except the book's tables and the catalogue, which ResolveSave loads from the folder; ReadSave
 * runs ParseSave and then ResolveSave.
 */
#include "save/save_file.h"

#include "data/book_catalogue.h"
#include "data/data_error.h"
#include "data/game_path.h"
#include "data/monster_catalogue.h"
#include "rules/rules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>
#include <vector>

using Json = nlohmann::ordered_json;

namespace
{

// Written as the save's "format" value and tested first on reading; when a parse fails on a text
// that holds this word nowhere, the text is reported as not a save at all rather than as a damaged
// one.
constexpr const char* FormatName = "quillmoor-save";
// Bounds of values the rules give no bound of their own: far beyond any real game, well inside int.
constexpr int AnyValue = 1000000000;
// The most characters ValidGameId accepts in a game's id.
constexpr int LongestGameId = 64;
// The highest turn number a save may hold; the save's own turn and every logged turn are read
// within 1 to this.
constexpr int LatestTurn = 1000000;
// A line a player's turn. A text has no bound of its own: whatever the game holds (a name from
// the options or from parameters.par) is written, and read back, within LargestSave.
constexpr std::size_t LongestLog = 2 * std::size_t(LatestTurn) + 2;

// --- Windows-1251 ---------------------------------------------------------------------------

// The characters of bytes 0x80 to 0xBF; 0xC0 to 0xFF are U+0410 to U+044F in order.
constexpr char32_t HighBytes[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};

// Maps one byte to its character in three bands: below 0x80 the byte is its own character, 0x80 to
// 0xBF go through HighBytes, and the rest are an offset from U+0410, so 0xC5 gives 0x0410 + 5 =
// U+0415.
char32_t CharacterOfByte(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte < 0xC0)
        return HighBytes[byte - 0x80];
    return 0x0410 + (byte - 0xC0);
}

// The reverse of CharacterOfByte. ASCII and U+0410..U+044F are found by arithmetic (U+0415 gives
// 0xC0 + 5 = 0xC5), the rest by a linear search of the 64 HighBytes entries. It returns false,
// leaving byte untouched, for a character no byte holds, and that makes GameTextOfUtf8 reject the
// whole text.
bool ByteOfCharacter(char32_t character, unsigned char& byte)
{
    if (character < 0x80) {
        byte = static_cast<unsigned char>(character);
        return true;
    }
    if (character >= 0x0410 && character <= 0x044F) {
        byte = static_cast<unsigned char>(0xC0 + (character - 0x0410));
        return true;
    }
    for (int i = 0; i < 64; ++i)
        if (HighBytes[i] == character) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    return false;
}

// Encodes in one, two or three UTF-8 bytes and has no four-byte form, so it serves only characters
// below U+10000, which holds for every value CharacterOfByte returns. For U+0415: 0xC0 | (0x415 >>
// 6) = 0xD0, then 0x80 | 0x15 = 0x95.
void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// --- Writing --------------------------------------------------------------------------------

Json Text(const std::string& cp1251)
{
    // Every game text passes through here on writing, so it reaches the JSON as valid UTF-8 and
    // cannot make the strict dump in Print throw.
    return Utf8OfGameText(cp1251);
}

// Writes the first count values of a fixed array, with count capped at the array's length N, so a
// count larger than the array cannot read past it; with no count given, the whole array is
// written.
template <std::size_t N> Json Numbers(const int (&values)[N], std::size_t count = N)
{
    Json array = Json::array();
    for (std::size_t i = 0; i < count && i < N; ++i)
        array.push_back(values[i]);
    return array;
}

// Rows go out in y order, each a list of BoardWidth values in x order, matching the [y][x]
// indexing; ReadGrid expects exactly this shape back.
Json GridJson(const Grid& grid)
{
    Json rows = Json::array();
    for (const auto& row : grid)
        rows.push_back(Numbers(row));
    return rows;
}

// The count is clamped to 0..MaxLastingSpells before use, and each effect is written as its word,
// which ReadLasting matches back against the four lasting effects it accepts.
Json LastingJson(const MonType& m)
{
    Json spells = Json::array();
    for (int i = 0; i < std::clamp(m.LastingCount, 0, MaxLastingSpells); ++i) {
        const LastingSpell& l = m.Lasting[i];
        spells.push_back(Json{{"effect", SpellEffectWord(l.Effect)},
                              {"applied", l.Applied},
                              {"turnsLeft", l.TurnsLeft},
                              {"row", l.Row},
                              {"amount", l.Amount}});
    }
    return spells;
}

// The ability bytes go out as numbers 0 to 255, and only the first MonMagicCount magic values go
// out, clamped to the array. The keys are those ReadMonster asks for, and it reads "spells" only
// from version 2 on.
Json MonsterJson(const MonType& m)
{
    Json abilities = Json::array();
    for (unsigned char byte : m.Abilities)
        abilities.push_back(int(byte));
    return Json{{"name", Text(m.Name)},
                {"x", m.X},
                {"y", m.Y},
                {"placedX", m.PlacedX},
                {"placedY", m.PlacedY},
                {"power", m.Power},
                {"range", m.Range},
                {"lineRange", m.LineRange},
                {"maxLife", m.MaxLife},
                {"life", m.Life},
                {"speed", m.Speed},
                {"movesLeft", m.MovesLeft},
                {"variant", m.Variant},
                {"abilities", abilities},
                {"magic", Numbers(m.MonMagic, std::size_t(std::clamp(m.MonMagicCount, 0, MaxMagic)))},
                {"reserved", m.Reserved},
                {"spells", LastingJson(m)}};
}

// Only the first MonsterCount monsters are written, so the list's length is the count ReadPlayer
// restores; resources and reserved are written as whole arrays.
Json PlayerJson(const PlayerType& player)
{
    Json monsters = Json::array();
    for (int i = 0; i < player.MonsterCount && i < MaxMonsters; ++i)
        monsters.push_back(MonsterJson(player.Monsters[i]));
    return Json{{"name", Text(player.Name)},
                {"castle", Text(player.Castle)},
                {"index", player.Index},
                {"maxLife", player.MaxLife},
                {"life", player.Life},
                {"resources", Numbers(player.Resources)},
                {"reserved", Numbers(player.Reserved)},
                {"monsters", monsters}};
}

// The book is written only as its place (table, page, line) and its affordable flags; its tables
// and the catalogue are left out, and ResolveSave loads them again from the game folder. Each
// counted list is written only up to its count, capped at its capacity.
Json WorldJson(const WorldType& world)
{
    Json players = Json::array();
    for (const PlayerType& player : world.Players)
        players.push_back(PlayerJson(player));
    Json corpses = Json::array();
    for (int i = 0; i < world.CorpseCount && i < MaxCorpses; ++i) {
        const CorpseType& c = world.Corpses[i];
        corpses.push_back(Json{{"name", Text(c.Name)},
                               {"x", c.X},
                               {"y", c.Y},
                               {"reserved", Json::array({c.Reserved1, c.Reserved2, c.Reserved3})}});
    }
    Json magics = Json::array();
    for (int i = 0; i < world.MagicCount && i < MagicRecords; ++i)
        magics.push_back(Json{{"id", world.Magics[i].Id},
                              {"name", Text(world.Magics[i].Name)},
                              {"value", world.Magics[i].Value}});
    Json closed = Json::array();
    for (int i = 0; i < std::clamp(world.ClosedCount, 0, MaxClosedCells); ++i) {
        const ClosedCell& c = world.Closed[i];
        closed.push_back(Json{{"x", c.X},
                              {"y", c.Y},
                              {"terrain", c.Terrain},
                              {"owner", c.Owner},
                              {"turnsLeft", c.TurnsLeft},
                              {"row", c.Row}});
    }
    const Selection& s = world.Selection;
    const BookType& book = world.Book;
    return Json{{"currentPlayer", world.CurrentPlayer},
                {"spellCast", world.SpellCast},
                {"bookOpen", world.BookOpen},
                {"castZoneValid", world.CastZoneValid},
                {"moveZoneValid", world.MoveZoneValid},
                {"attackZoneValid", world.AttackZoneValid},
                {"selection", Json{{"kind", s.Kind},
                                   {"x", s.X},
                                   {"y", s.Y},
                                   {"player", s.Player},
                                   {"monster", s.Monster},
                                   {"corpseCursor", s.CorpseCursor},
                                   {"corpsesHere", s.CorpsesHere},
                                   {"corpseIds", Numbers(s.CorpseIds)}}},
                {"book", Json{{"table", book.Table},
                              {"page", book.Page},
                              {"line", book.Line},
                              {"spellsAffordable", Numbers(book.Spells.Affordable)},
                              {"creaturesAffordable", Numbers(book.Creatures.Affordable)}}},
                {"players", players},
                {"corpses", corpses},
                {"magics", magics},
                {"closed", closed},
                {"map", GridJson(world.Map)},
                {"castZone", GridJson(world.CastZone)},
                {"moveZone", GridJson(world.MoveZone)},
                {"attackZone", GridJson(world.AttackZone)}};
}

// Normal, and any value outside the enumeration, both come out as "normal"; ReadLevel maps the
// words back by calling this same function, so the two cannot drift apart.
const char* LevelWord(Level level)
{
    switch (level) {
    case Level::Easy:
        return "easy";
    case Level::Hard:
        return "hard";
    case Level::Normal:
        break;
    }
    return "normal";
}

// Streams the engine out in its own text form and splits that text at whitespace into unsigned
// numbers. The save therefore holds a plain list of numbers, which ReadRandom joins back into the
// same text.
Json RandomJson(const RandomEngine& random)
{
    std::ostringstream text;
    text << random;
    std::istringstream words(text.str());
    Json numbers = Json::array();
    for (std::uint64_t word = 0; words >> word;)
        numbers.push_back(word);
    return numbers;
}

// Accepts 1 to LongestGameId ASCII letters, digits, '_' and '-'; anything else, an empty id
// included, is refused on writing and on reading alike.
bool ValidGameId(const std::string& id)
{
    if (id.empty() || id.size() > std::size_t(LongestGameId))
        return false;
    for (char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-'))
            return false;
    return true;
}

// A value short enough to read on one line: scalars, and arrays or objects whose members are
// scalars or arrays of scalars (a monster, a grid's row), but for lists of texts. Everything else
// opens, a member a line.
bool OneLine(const Json& value)
{
    if (!value.is_structured())
        return true;
    // Traced: a grid's row is an array of numbers and stays on one line; the grid itself is an
    // array of arrays and opens; the selection object holds scalars and one array of numbers and
    // stays on one line; a monster with lasting spells holds an array of objects and opens.
    for (const Json& member : value) {
        if (value.is_array() && member.is_string())
            return false; // a list of texts (the turn log): a line each
        if (!member.is_structured())
            continue;
        // Inside an array, any structured member opens the array. Inside an object, only an array
        // member may stay on the line, and only when none of its own members is structured.
        if (value.is_array() || !member.is_array())
            return false;
        for (const Json& inner : member)
            if (inner.is_structured())
                return false;
    }
    return true;
}

// Pretty-prints with one space of indent per depth. A value OneLine accepts is dumped compactly.
// Any other value opens, with each member on its own line and a comma after each member but the
// last, counted down in left. The strict error handler throws on text that is not valid UTF-8, and
// WriteSave catches that.
void Print(const Json& value, int depth, std::string& out)
{
    if (OneLine(value)) {
        out += value.dump(-1, ' ', false, Json::error_handler_t::strict);
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    std::size_t left = value.size();
    for (auto member = value.begin(); member != value.end(); ++member) {
        out.append(std::size_t(depth + 1), ' ');
        if (object) {
            // The key is dumped as a JSON string so that any quotes or control characters in it
            // are escaped.
            out += Json(member.key()).dump(-1, ' ', false, Json::error_handler_t::strict);
            out += ": ";
        }
        Print(*member, depth + 1, out);
        out += --left ? ",\n" : "\n";
    }
    out.append(std::size_t(depth), ' ');
    out += object ? "}" : "]";
}

// --- Reading --------------------------------------------------------------------------------

// A value of the save and where it stands in it ("world.players[1].monsters[3].x"), so that
// every complaint names the value.
class Node
{
  public:
    // Holds a reference, not a copy, so a Node must not outlive the Json it was made from; the
    // root Node is made in ParseSave over the parsed text it holds, and every other Node is
    // derived from it.
    Node(const Json& value, std::string path) : value_(value), path_(std::move(path)) {}

    // A missing key is refused with the joined path, as in "The save lacks
    // world.players[1].monsters[3].x."; the child's path is this path plus the key.
    Node operator[](const char* key) const
    {
        if (!value_.is_object())
            Fail("should be a group of values");
        const auto found = value_.find(key);
        if (found == value_.end())
            throw SaveError("The save lacks " + Join(key) + ".");
        return Node(*found, Join(key));
    }
    // Uses at(), so an index past the end throws the library's out_of_range; callers first call
    // List, which bounds the size.
    Node operator[](std::size_t index) const
    {
        return Node(value_.at(index), path_ + "[" + std::to_string(index) + "]");
    }
    // The number of members of a list that may hold from least to most members.
    std::size_t List(std::size_t least, std::size_t most) const
    {
        if (!value_.is_array())
            Fail("should be a list");
        if (value_.size() < least || value_.size() > most)
            Fail("holds " + std::to_string(value_.size()) + " values; it may hold " +
                 (least == most ? std::to_string(least)
                                : std::to_string(least) + " to " + std::to_string(most)));
        return value_.size();
    }
    // Checks both storage forms of a JSON integer. An unsigned value such as 4000000000 is
    // compared as a uint64, where a lower bound of 0 or less is met by any value; a signed one is
    // compared as an int64. Only after the range check is the value narrowed to int, so the cast
    // cannot overflow.
    int Int(int least, int most) const
    {
        if (!value_.is_number_integer())
            Fail("should be a whole number");
        bool inRange = false;
        if (value_.is_number_unsigned()) {
            const std::uint64_t v = value_.get<std::uint64_t>();
            inRange = most >= 0 && v <= std::uint64_t(most) && (least <= 0 || v >= std::uint64_t(least));
        } else {
            const std::int64_t v = value_.get<std::int64_t>();
            inRange = v >= least && v <= most;
        }
        if (!inRange)
            Fail("is " + value_.dump() + ", out of the range " + std::to_string(least) + " to " +
                 std::to_string(most));
        return static_cast<int>(value_.get<std::int64_t>());
    }
    // A 32-bit unsigned value, used for the random engine's state words and for the seed. The
    // parser stores a negative number as signed, so the first check refuses it.
    std::uint32_t Word() const
    {
        if (!value_.is_number_unsigned())
            Fail("should be a whole number from 0 to 4294967295");
        const std::uint64_t word = value_.get<std::uint64_t>();
        if (word > std::numeric_limits<std::uint32_t>::max())
            Fail("is " + value_.dump() + ", out of the range 0 to 4294967295");
        return static_cast<std::uint32_t>(word);
    }
    bool Bool() const
    {
        if (!value_.is_boolean())
            Fail("should be true or false");
        return value_.get<bool>();
    }
    std::string Utf8() const
    {
        if (!value_.is_string())
            Fail("should be a text");
        return value_.get<std::string>();
    }
    // A text of the game, as Windows-1251 bytes.
    std::string GameText() const
    {
        std::string bytes;
        // A character with no Windows-1251 byte, or UTF-8 that is not one to three bytes a
        // character, fails here with the value's path.
        if (!GameTextOfUtf8(Utf8(), bytes))
            Fail("holds a character the game's texts cannot hold");
        return bytes;
    }
    // Every complaint of the reader ends here, as a SaveError of the form "In the save, <path>
    // <what>.", and the call never returns.
    [[noreturn]] void Fail(const std::string& what) const
    {
        throw SaveError("In the save, " + path_ + " " + what + ".");
    }

  private:
    // The root's path is empty, so its children are named by their key alone ("world") and deeper
    // values with a dot ("world.map").
    std::string Join(const char* key) const { return path_.empty() ? std::string(key) : path_ + "." + key; }
    const Json& value_;
    std::string path_;
};

// Reads a list of least to N whole numbers, each within lowest..highest, into the front of values;
// entries past the list's length keep what they held. When count is given it receives the length,
// as for a monster's magic list of 0 to MaxMagic values.
template <std::size_t N>
void ReadNumbers(const Node& node, int (&values)[N], std::size_t least, int lowest, int highest,
                 int* count = nullptr)
{
    const std::size_t size = node.List(least, N);
    for (std::size_t i = 0; i < size; ++i)
        values[i] = node[i].Int(lowest, highest);
    if (count)
        *count = int(size);
}

// Accepts exactly BoardHeight rows of exactly BoardWidth numbers, each within lowest..highest,
// stored as grid[y][x].
void ReadGrid(const Node& node, Grid& grid, int lowest, int highest)
{
    node.List(BoardHeight, BoardHeight);
    for (int y = 0; y < BoardHeight; ++y)
        ReadNumbers(node[std::size_t(y)], grid[y], BoardWidth, lowest, highest);
}

// The lasting spells on a monster: none in a save of version 1, before spells could be cast; the
// amount asked for came with version 3 (ResolveSave fills it for an older save).
void ReadLasting(const Node& node, MonType& m, int version)
{
    // The count is set first from the list's length, which is at most MaxLastingSpells, so the
    // loop writes only slots of the array.
    m.LastingCount = int(node.List(0, MaxLastingSpells));
    for (int i = 0; i < m.LastingCount; ++i) {
        const Node spell = node[std::size_t(i)];
        LastingSpell& l = m.Lasting[i];
        const std::string word = spell["effect"].Utf8();
        // Only the four effects the rules keep on a monster are matched; any other word leaves
        // None and is refused just below.
        l.Effect = SpellEffect::None;
        for (SpellEffect effect :
             {SpellEffect::Power, SpellEffect::Speed, SpellEffect::Halve, SpellEffect::Ward})
            if (word == SpellEffectWord(effect))
                l.Effect = effect;
        if (l.Effect == SpellEffect::None)
            spell["effect"].Fail("is \"" + word + "\", not a spell that lasts (power, speed, halve, ward)");
        l.Applied = spell["applied"].Int(-AnyValue, AnyValue);
        // At least 1, because a spell whose count reached 0 has ended and is no longer kept.
        l.TurnsLeft = spell["turnsLeft"].Int(1, AnyValue);
        // The row is checked here only against the table's capacity; ResolveSave checks that this
        // row of the loaded spells table has the same effect.
        l.Row = spell["row"].Int(0, MaxBookEntries - 1);
        // An older save leaves Amount as it was, and ResolveSave fills it once the spells table is
        // loaded.
        if (version >= 3)
            l.Amount = spell["amount"].Int(-AnyValue, AnyValue);
    }
}

void ReadMonster(const Node& node, MonType& m, int version)
{
    m.Name = node["name"].GameText();
    // The position must be a board cell; what else may stand there is checked by ReadWorld once
    // every monster and the map are read.
    m.X = node["x"].Int(0, BoardWidth - 1);
    m.Y = node["y"].Int(0, BoardHeight - 1);
    m.PlacedX = node["placedX"].Int(-AnyValue, AnyValue);
    m.PlacedY = node["placedY"].Int(-AnyValue, AnyValue);
    m.Power = node["power"].Int(-AnyValue, AnyValue);
    m.Range = node["range"].Int(-AnyValue, AnyValue);
    m.LineRange = node["lineRange"].Int(-AnyValue, AnyValue);
    m.MaxLife = node["maxLife"].Int(-AnyValue, AnyValue);
    m.Life = node["life"].Int(-AnyValue, AnyValue);
    m.Speed = node["speed"].Int(-AnyValue, AnyValue);
    m.MovesLeft = node["movesLeft"].Int(-AnyValue, AnyValue);
    m.Variant = node["variant"].Int(-AnyValue, AnyValue);
    const Node abilities = node["abilities"];
    abilities.List(AbilityBytes, AbilityBytes);
    for (int i = 0; i < AbilityBytes; ++i)
        m.Abilities[i] = static_cast<unsigned char>(abilities[std::size_t(i)].Int(0, 255));
    ReadNumbers(node["magic"], m.MonMagic, 0, -AnyValue, AnyValue, &m.MonMagicCount);
    m.Reserved = node["reserved"].Int(-AnyValue, AnyValue);
    // A version 1 save has no "spells" key, so it is not asked for.
    if (version >= 2)
        ReadLasting(node["spells"], m, version);
}

void ReadPlayer(const Node& node, PlayerType& player, int index, int version)
{
    player.Name = node["name"].GameText();
    player.Castle = node["castle"].GameText();
    // The index must equal the player's place in the list, since Int(index, index) accepts that
    // one value only.
    player.Index = node["index"].Int(index, index);
    player.MaxLife = node["maxLife"].Int(-AnyValue, AnyValue);
    player.Life = node["life"].Int(-AnyValue, AnyValue);
    // Resources are never negative.
    ReadNumbers(node["resources"], player.Resources, ResourceCount, 0, AnyValue);
    ReadNumbers(node["reserved"], player.Reserved, 3, -AnyValue, AnyValue);
    const Node monsters = node["monsters"];
    player.MonsterCount = int(monsters.List(0, MaxMonsters));
    for (int i = 0; i < player.MonsterCount; ++i)
        ReadMonster(monsters[std::size_t(i)], player.Monsters[i], version);
}

// The cells closed by spells: each one void on the map, its own terrain kept.
void ReadClosed(const Node& node, WorldType& world)
{
    world.ClosedCount = int(node.List(0, MaxClosedCells));
    for (int i = 0; i < world.ClosedCount; ++i) {
        const Node cell = node[std::size_t(i)];
        ClosedCell& c = world.Closed[i];
        c.X = cell["x"].Int(0, BoardWidth - 1);
        c.Y = cell["y"].Int(0, BoardHeight - 1);
        c.Terrain = cell["terrain"].Int(1, 8);
        c.Owner = cell["owner"].Int(0, PlayerCount - 1);
        c.TurnsLeft = cell["turnsLeft"].Int(1, AnyValue);
        c.Row = cell["row"].Int(0, MaxBookEntries - 1);
        // The map is read before this is called, so each closed cell must show void there, its
        // real terrain (1 to 8, never void) being kept in Terrain.
        if (world.Map[c.Y][c.X] != VoidTerrain)
            cell.Fail("is a closed cell the map does not show closed");
        if (CastleAt(world, c.X, c.Y) != 0)
            cell.Fail("closes a castle's cell (" + std::to_string(c.X) + ", " + std::to_string(c.Y) + ")");
        // Each entry is compared with every earlier one, so no cell appears twice; with at most 32
        // entries, this is at most 31 comparisons for the last.
        for (int k = 0; k < i; ++k)
            if (world.Closed[k].X == c.X && world.Closed[k].Y == c.Y)
                cell.Fail("closes a cell closed already");
    }
}

// Reads and checks in the order the checks need. Players come first, then their lives and the rule
// of one monster a cell; next corpses and magics; then the map and, from version 2, the closed
// cells; then the ground under every monster, which needs both; finally the zones, the selection,
// which needs the players' counts, and the book's place.
void ReadWorld(const Node& node, WorldType& world, int version)
{
    world.CurrentPlayer = node["currentPlayer"].Int(0, PlayerCount - 1);
    // A version 1 save has no spellCast, so the world keeps the value it already held.
    if (version >= 2)
        world.SpellCast = node["spellCast"].Int(0, 1);
    world.BookOpen = node["bookOpen"].Int(0, 1);
    world.CastZoneValid = node["castZoneValid"].Int(0, 1);
    world.MoveZoneValid = node["moveZoneValid"].Int(0, 1);
    world.AttackZoneValid = node["attackZoneValid"].Int(0, 1);

    const Node players = node["players"];
    players.List(PlayerCount, PlayerCount);
    for (int p = 0; p < PlayerCount; ++p)
        ReadPlayer(players[std::size_t(p)], world.Players[p], p, version);
    // What the rules keep true of every world: one monster a cell, no life above its most.
    bool taken[BoardHeight][BoardWidth] = {};
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& player = world.Players[p];
        if (player.Life > player.MaxLife)
            players[std::size_t(p)]["life"].Fail("is above the castle's most, maxLife");
        for (int i = 0; i < player.MonsterCount; ++i) {
            const MonType& m = player.Monsters[i];
            const Node monster = players[std::size_t(p)]["monsters"][std::size_t(i)];
            if (m.Life > m.MaxLife)
                monster["life"].Fail("is above the monster's most, maxLife");
            // std::exchange marks the cell and returns whether it was marked already, so the
            // second monster found on (3, 4) sees true and is refused.
            if (std::exchange(taken[m.Y][m.X], true))
                monster.Fail("stands on a cell where another monster stands");
        }
    }
    // No monster stands where none can go: a castle's cell, a void cell, a cell closed by a spell.
    const auto checkGround = [&] {
        // Runs only when called further down, after the map and the closed cells are in place,
        // because the castle, closed and void tests read them.
        for (int p = 0; p < PlayerCount; ++p)
            for (int i = 0; i < world.Players[p].MonsterCount; ++i) {
                const MonType& m = world.Players[p].Monsters[i];
                const Node monster = players[std::size_t(p)]["monsters"][std::size_t(i)];
                const std::string cell = " (" + std::to_string(m.X) + ", " + std::to_string(m.Y) + ")";
                if (CastleAt(world, m.X, m.Y) != 0)
                    monster.Fail("stands on a castle's cell" + cell);
                if (ClosedCellAt(world, m.X, m.Y))
                    monster.Fail("stands on a cell a spell keeps closed" + cell);
                if (world.Map[m.Y][m.X] == VoidTerrain)
                    monster.Fail("stands on a void cell" + cell);
            }
    };

    const Node corpses = node["corpses"];
    // Corpses are checked only for lying on the board; whether a monster stands over them is not
    // tested.
    world.CorpseCount = int(corpses.List(0, MaxCorpses));
    for (int i = 0; i < world.CorpseCount; ++i) {
        const Node corpse = corpses[std::size_t(i)];
        CorpseType& c = world.Corpses[i];
        c.Name = corpse["name"].GameText();
        c.X = corpse["x"].Int(0, BoardWidth - 1);
        c.Y = corpse["y"].Int(0, BoardHeight - 1);
        int reserved[3] = {};
        // The three reserved values travel as one list of exactly three.
        ReadNumbers(corpse["reserved"], reserved, 3, -AnyValue, AnyValue);
        c.Reserved1 = reserved[0];
        c.Reserved2 = reserved[1];
        c.Reserved3 = reserved[2];
    }

    const Node magics = node["magics"];
    world.MagicCount = int(magics.List(0, MagicRecords));
    for (int i = 0; i < world.MagicCount; ++i) {
        const Node magic = magics[std::size_t(i)];
        world.Magics[i].Id = magic["id"].Int(-AnyValue, AnyValue);
        world.Magics[i].Name = magic["name"].GameText();
        world.Magics[i].Value = magic["value"].Int(-AnyValue, AnyValue);
    }

    ReadGrid(node["map"], world.Map, 0, 8);
    if (version >= 2)
        ReadClosed(node["closed"], world);
    // The map and the closed cells are both known by now, so the ground under each monster can be
    // checked.
    checkGround();
    ReadGrid(node["castZone"], world.CastZone, 0, 1);
    // A move zone value is distance * 10 + kind and has no fixed top, so any value from 0 up to
    // AnyValue is accepted.
    ReadGrid(node["moveZone"], world.MoveZone, 0, AnyValue);
    ReadGrid(node["attackZone"], world.AttackZone, 0, OtherAttackCastle);

    const Node s = node["selection"];
    Selection& selection = world.Selection;
    selection.Kind = s["kind"].Int(SelectPlace, SelectCorpse);
    selection.X = s["x"].Int(0, BoardWidth - 1);
    selection.Y = s["y"].Int(0, BoardHeight - 1);
    // Read as 0..255 first, then narrowed to a player or NoPlayer, so the values 2 to 254 are
    // refused with a message naming both choices.
    selection.Player = s["player"].Int(0, NoPlayer);
    if (selection.Player != NoPlayer && !ValidPlayer(selection.Player))
        s["player"].Fail("is " + std::to_string(selection.Player) +
                         ", neither a player (0 or 1) nor none (255)");
    selection.Monster = s["monster"].Int(0, MaxMonsters - 1);
    // corpseIds is always a full list of MaxCorpsesHere ids, but only the first corpsesHere of
    // them are checked against the world's corpses below.
    selection.CorpsesHere = s["corpsesHere"].Int(0, MaxCorpsesHere);
    selection.CorpseCursor = s["corpseCursor"].Int(0, MaxCorpsesHere - 1);
    ReadNumbers(s["corpseIds"], selection.CorpseIds, MaxCorpsesHere, 0, MaxCorpses - 1);
    // A monster selection must name an existing player and an index below that player's
    // MonsterCount; the other kinds do not test player or monster.
    if (selection.Kind == SelectMonster &&
        (!ValidPlayer(selection.Player) || selection.Monster >= world.Players[selection.Player].MonsterCount))
        s["monster"].Fail("names no monster of the game");
    for (int i = 0; i < selection.CorpsesHere; ++i)
        if (selection.CorpseIds[i] >= world.CorpseCount)
            s["corpseIds"][std::size_t(i)].Fail("names no corpse of the game");

    const Node book = node["book"];
    world.Book.Table = book["table"].Int(SpellsTable, CreaturesTable);
    // Bounded here only by the table's capacity, pages 0 to 9; ResolveSave checks the page against
    // the loaded table's pages.
    world.Book.Page = book["page"].Int(0, MaxBookEntries / BookLinesPerPage - 1);
    world.Book.Line = book["line"].Int(0, BookLinesPerPage - 1);
    ReadNumbers(book["spellsAffordable"], world.Book.Spells.Affordable, MaxBookEntries, 0, 1);
    ReadNumbers(book["creaturesAffordable"], world.Book.Creatures.Affordable, MaxBookEntries, 0, 1);
}

// Matches the word against LevelWord of each level; Fail never returns, so nothing needs returning
// after it.
Level ReadLevel(const Node& node)
{
    const std::string word = node.Utf8();
    for (Level level : {Level::Easy, Level::Normal, Level::Hard})
        if (word == LevelWord(level))
            return level;
    node.Fail("is \"" + word + "\", not easy, normal or hard");
}

// Rebuilds the engine from the numbers RandomJson wrote. The expected count comes from the text of
// a freshly made engine, so it follows whatever the engine writes rather than a number fixed here.
void ReadRandom(const Node& node, RandomEngine& random)
{
    // The generator's own text: its state words, and with this library the place in them.
    std::ostringstream fresh;
    fresh << RandomEngine();
    std::istringstream freshWords(fresh.str());
    const std::size_t words = std::size_t(std::distance(std::istream_iterator<std::uint64_t>(freshWords),
                                                        std::istream_iterator<std::uint64_t>()));
    node.List(words, words);
    std::string text;
    for (std::size_t i = 0; i < words; ++i) {
        // When the text holds one word more than the state, the last word is the place in the
        // state and may be 0 to state_size; every other word must fit in 32 bits.
        const bool place = words == RandomEngine::state_size + 1 && i + 1 == words;
        const std::uint64_t value =
            place ? std::uint64_t(node[i].Int(0, int(RandomEngine::state_size))) : node[i].Word();
        text += std::to_string(value) + ' ';
    }
    std::istringstream in(text);
    in >> random;
    if (!in)
        node.Fail("is not the state of the game's random source");
}

} // namespace

// Each byte becomes one character, so no input fails; reserving the byte count is exact for ASCII
// text, and longer output simply grows the string.
std::string Utf8OfGameText(const std::string& cp1251)
{
    std::string out;
    out.reserve(cp1251.size());
    for (char c : cp1251)
        AppendUtf8(out, CharacterOfByte(static_cast<unsigned char>(c)));
    return out;
}

// Decodes sequences of one, two or three bytes and maps each character to its byte. A four-byte
// lead, a stray continuation byte, a sequence cut short by the end, or a character without a byte
// makes it return false. cp1251 is cleared first, so after a failure it holds only the bytes
// converted so far.
bool GameTextOfUtf8(const std::string& utf8, std::string& cp1251)
{
    cp1251.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // Worked: for 0xD0 0x95 the lead is 0xD0 and (0xD0 & 0xE0) == 0xC0, so the length is 2; c
        // starts as 0x10, then (0x10 << 6) | 0x15 = 0x415, which ByteOfCharacter turns into 0xC5.
        int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        if (length == 0 || i + std::size_t(length) > utf8.size())
            return false;
        char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + std::size_t(k)]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        unsigned char byte = 0;
        if (!ByteOfCharacter(c, byte))
            return false;
        cp1251 += static_cast<char>(byte);
        i += std::size_t(length);
    }
    return true;
}

namespace
{

// The spells table as it was before spells could be cast: each entry's effect columns left out
// (a table without them stays as it is, byte for byte).
std::string WithoutSpellColumns(const std::string& bytes)
{
    std::string out;
    std::size_t start = 0;
    // Works line by line, setting each line's ending ("\r\n" or "\n") aside and adding it back
    // unchanged, so only the text after the eighth '|' can change.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        end = end == std::string::npos ? bytes.size() : end + 1;
        std::string line = bytes.substr(start, end - start);
        std::string ending;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            ending.insert(ending.begin(), line.back());
            line.pop_back();
        }
        // Eight columns before the description.
        std::size_t at = 0;
        // Afterwards, at stands just past the eighth '|', or at npos when the line has fewer bars.
        // Such a line is kept as it was; so is a text SplitSpellText cannot split, or one whose
        // columns ReadSpellColumns refuses.
        for (int bar = 0; bar < 8 && at != std::string::npos; ++bar) {
            at = line.find('|', at);
            if (at != std::string::npos)
                ++at;
        }
        std::string description;
        std::string columns;
        SpellType spell;
        if (at != std::string::npos && SplitSpellText(line.substr(at), description, columns) &&
            ReadSpellColumns(columns, spell).Message.empty())
            line = line.substr(0, at) + description;
        out += line + ending;
        start = end;
    }
    return out;
}

// The data files a game is read from, in the order of the fingerprint's parts, and what each one
// holds as a player knows it.
struct DataFile {
    std::string Name;
    const char* What;
};

// The order here is the order of a fingerprint's parts, and each Name is mixed into its file's
// hash, so renaming or reordering entries stops the parts of existing saves from matching.
std::vector<DataFile> DataFiles(const std::string& map)
{
    return {{"parameters.par", "the starting values (parameters.par)"},
            {"map\\" + map + ".map", "the map"},
            {"data\\mon.myp", "the monsters (data/mon.myp)"},
            {"Data\\SPELL.myp", "the spells (data/SPELL.myp)"},
            {"Data\\CREATE.myp", "the creatures' prices (data/CREATE.myp)"}};
}

// Reads the whole file as raw bytes; a file that cannot be opened becomes a SaveError naming the
// folder and the file, which ResolveSave reports as a missing game.
std::string FileBytes(const std::string& folder, const std::string& name)
{
    std::ifstream in(GamePath(folder + name), std::ios::binary);
    if (!in)
        throw SaveError("The game folder \"" + folder + "\" lacks the file \"" + name + "\".");
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// FNV-1a over each file's name, length and bytes: a change of any of them changes it. It guards
// against mistakes, not against forgery, so a short, well-known hash is enough.
struct Fnv {
    // The 64-bit FNV-1a offset basis; after each byte's XOR, Mix multiplies by the 64-bit FNV
    // prime.
    std::uint64_t hash = 14695981039346656037ull;
    void Mix(const char* bytes, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= static_cast<unsigned char>(bytes[i]);
            hash *= 1099511628211ull;
        }
    }
    // The name and the decimal length are each mixed together with the null byte std::string keeps
    // after its data, so the boundaries between name, length and content cannot shift: "ab"
    // followed by "c" hashes apart from "a" followed by "bc".
    void MixFile(const std::string& name, const std::string& bytes)
    {
        const std::string size = std::to_string(bytes.size());
        Mix(name.data(), name.size() + 1);
        Mix(size.data(), size.size() + 1);
        Mix(bytes.data(), bytes.size());
    }
    // Sixteen lowercase hex digits, zero-padded; the buffer holds them and the terminating null
    // byte.
    std::string Text() const
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
        return text;
    }
};

constexpr const char* FingerprintPrefix = "fnv1a64:";

// The hash of one file, in a fingerprint of this version.
std::string FileHash(const std::string& folder, const std::string& name, bool withoutSpellColumns = false)
{
    // Each file gets a fresh hash, unlike in WholeFingerprint, so each part depends on one file
    // only.
    Fnv fnv;
    const std::string bytes = FileBytes(folder, name);
    fnv.MixFile(name, withoutSpellColumns ? WithoutSpellColumns(bytes) : bytes);
    return fnv.Text();
}

// The fingerprint saves before version 3 hold: one hash over all the files together.
std::string WholeFingerprint(const std::string& folder, const std::string& map, bool withoutSpellColumns)
{
    // A single hash runs on through all five files in DataFiles order; only the spells file is
    // ever stripped, and only when asked.
    Fnv fnv;
    for (const DataFile& file : DataFiles(map)) {
        const std::string bytes = FileBytes(folder, file.Name);
        fnv.MixFile(file.Name, withoutSpellColumns && file.Name == "Data\\SPELL.myp" ? WithoutSpellColumns(bytes)
                                                                                   : bytes);
    }
    return FingerprintPrefix + fnv.Text();
}

// The hashes of the parts of a fingerprint of this version ("fnv1a64:" and one hash a file,
// separated by dots), or nothing for a fingerprint of one hash or of another form.
std::vector<std::string> FingerprintParts(const std::string& fingerprint)
{
    // "fnv1a64:aa.bb" gives {"aa", "bb"}; the one-hash form "fnv1a64:aa" gives a single part and
    // so nothing, which ResolveSave takes as the older fingerprint.
    const std::string prefix = FingerprintPrefix;
    if (fingerprint.compare(0, prefix.size(), prefix) != 0)
        return {};
    std::vector<std::string> parts;
    std::istringstream in(fingerprint.substr(prefix.size()));
    for (std::string part; std::getline(in, part, '.');)
        parts.push_back(part);
    return parts.size() > 1 ? parts : std::vector<std::string>{};
}

} // namespace

std::string GameFingerprint(const std::string& folder, const std::string& map)
{
    // The first hash follows the prefix directly, and each later one follows a dot, decided by
    // whether the text has grown past the prefix; any missing file throws out of FileHash.
    std::string fingerprint = FingerprintPrefix;
    for (const DataFile& file : DataFiles(map))
        fingerprint += (fingerprint.size() > std::string(FingerprintPrefix).size() ? "." : "") +
                       FileHash(folder, file.Name);
    return fingerprint;
}

namespace
{

// The battle log's events: each a line of the kind's word and the values that differ from an
// event's defaults; a path is its cells' x and y one after another.
const char* const EventWords[] = {"moved", "struck",   "hit",          "died",      "castleHit", "placed",
                                  "cast",  "affected", "raised",       "wallUp",    "wallDown",  "income",
                                  "theft", "poisoned", "lastingEnded", "turnPassed"};
// A kind is written as EventWords[int(kind)] and read back as the index of its word, so the words
// must stay in the order of Event::Kind; the assertion checks only that the counts agree.
constexpr int EventKinds = int(sizeof EventWords / sizeof EventWords[0]);
static_assert(EventKinds == int(Event::Kind::TurnPassed) + 1);

// One integer field of Event: its key, a pointer to the member, and the range ReadEvent accepts
// for it.
struct EventNumber {
    const char* key;
    int Event::*value;
    int lowest;
    int highest;
};
// One table serves writing and reading, so a field added here is both written and read. Player and
// Other allow NoPlayer, and the coordinates allow -1 and the board's width or height, one past
// either side.
const EventNumber EventNumbers[] = {
    {"player", &Event::Player, 0, NoPlayer},
    {"monster", &Event::Monster, -1, MaxMonsters - 1},
    {"other", &Event::Other, 0, NoPlayer},
    {"x", &Event::X, -1, BoardWidth},
    {"y", &Event::Y, -1, BoardHeight},
    {"toX", &Event::ToX, -1, BoardWidth},
    {"toY", &Event::ToY, -1, BoardHeight},
    {"before", &Event::Before, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    {"after", &Event::After, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    {"amount", &Event::Amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
    {"row", &Event::Row, 0, MaxBookEntries - 1},
    {"resource", &Event::Resource, 0, ResourceCount - 1},
};

// Writes only what differs from a default Event, and ReadEvent starts from a default Event, so an
// absent key reads back as the same default. A path of (2, 3) then (4, 5) is written flat as [2,
// 3, 4, 5].
Json EventJson(const Event& e)
{
    static const Event none;
    Json event{{"kind", EventWords[int(e.What)]}};
    for (const EventNumber& number : EventNumbers)
        if (e.*number.value != none.*number.value)
            event[number.key] = e.*number.value;
    if (e.Effect != SpellEffect::None)
        event["effect"] = int(e.Effect);
    if (e.Flier)
        event["flier"] = true;
    if (e.Corpse)
        event["corpse"] = true;
    if (!e.Name.empty())
        event["name"] = Text(e.Name);
    if (!e.Path.empty()) {
        Json path = Json::array();
        for (const BoardCell& cell : e.Path)
            path.insert(path.end(), {cell.X, cell.Y});
        event["path"] = path;
    }
    return event;
}

// One object for each logged turn, holding its number, player and events, in the log's order.
Json BattleLogJson(const BattleLog& log)
{
    Json turns = Json::array();
    for (const LoggedTurn& turn : log) {
        Json events = Json::array();
        for (const Event& e : turn.Happened)
            events.push_back(EventJson(e));
        turns.push_back(Json{{"turn", turn.Turn}, {"player", turn.Player}, {"events", events}});
    }
    return turns;
}

} // namespace

// Checks the id, builds the save object, prints it and checks its size against LargestSave;
// ordered_json keeps insertion order, so the keys come out in the order written here.
std::string WriteSave(const Game& game, const SaveHeader& header)
{
    if (!ValidGameId(header.GameId))
        throw SaveError("The game's id \"" + header.GameId +
                        "\" is not 1 to 64 letters, digits, '-' or '_'.");
    Json seats = Json::array();
    for (const Seat& seat : game.Seats)
        seats.push_back(Json{{"computer", seat.Computer}, {"level", LevelWord(seat.Skill)}});
    Json log = Json::array();
    for (const TurnEntry& entry : game.TurnLog)
        log.push_back(Text(TurnLogLine(entry)));
    Json save{
        {"format", FormatName},
        {"version", SaveFormatVersion},
        {"game", Json{{"folder", header.Folder},
                      {"map", Text(header.Map)},
                      {"style", Text(header.Style)},
                      {"id", header.GameId},
                      {"fingerprint", header.Fingerprint}}},
        {"turn", game.TurnNumber},
        {"options", Json{{"nonStop", game.Options.NonStop}, {"nonStopAttack", game.Options.NonStopAttack}}},
        {"seats", seats},
        {"placing",
         Json{{"creature", game.Placing.Creature}, {"row", game.Placing.Row}, {"spell", game.Placing.Spell}}},
        {"log", log},
        {"random", RandomJson(game.Random)},
        {"world", WorldJson(*game.World)}};
    // The seed is written only when the header has one, and ParseSave reads it only when the key
    // is present.
    if (header.Seed)
        save["seed"] = *header.Seed;
    // The battle log (the latest KeptTurns turns; a game without one writes none).
    if (!game.History.empty())
        save["battleLog"] = BattleLogJson(game.History);
    std::string text;
    try {
        // Game texts reach the JSON through Text and the id has been checked, which leaves the
        // folder and the fingerprint as given; a byte sequence there that is not UTF-8 makes the
        // strict dump throw, and the message names the folder.
        Print(save, 0, text);
    } catch (const Json::exception&) {
        throw SaveError("The game folder's name is not UTF-8 text, so the save cannot name it.");
    }
    // A final newline ends the file, and the size checked includes it.
    text += '\n';
    // Sizes are shown in whole megabytes by shifting right by 20 bits, so anything under 1 MB over
    // the limit shows the same number as the limit.
    if (text.size() > LargestSave)
        throw SaveError("The game is too large to be saved (" + std::to_string(text.size() >> 20) +
                        " MB; a save holds at most " + std::to_string(LargestSave >> 20) + " MB).");
    return text;
}

namespace
{

// The most events a turn of the battle log may hold in a save.
constexpr std::size_t LongestTurnOfEvents = 100000;

// Takes the Node, for values and messages, and the raw Json as well, because Node offers no test
// of whether a key is present and its operator[] refuses a missing key.
Event ReadEvent(const Node& node, const Json& json)
{
    Event e;
    const std::string word = node["kind"].Utf8();
    const auto kind = std::find(std::begin(EventWords), std::end(EventWords), word);
    if (kind == std::end(EventWords))
        node["kind"].Fail("is not a kind of event");
    // The word's index in EventWords is the kind.
    e.What = Event::Kind(kind - std::begin(EventWords));
    for (const EventNumber& number : EventNumbers)
        if (json.contains(number.key)) {
            const int value = node[number.key].Int(number.lowest, number.highest);
            // A player is one of the two or none.
            if ((number.value == &Event::Player || number.value == &Event::Other) && value != NoPlayer &&
                !ValidPlayer(value))
                node[number.key].Fail("is " + std::to_string(value) + ", not a player");
            e.*number.value = value;
        }
    if (json.contains("effect"))
        e.Effect = SpellEffect(node["effect"].Int(0, int(SpellEffect::Raise)));
    if (json.contains("flier"))
        e.Flier = node["flier"].Bool();
    if (json.contains("corpse"))
        e.Corpse = node["corpse"].Bool();
    if (json.contains("name"))
        e.Name = node["name"].GameText();
    if (json.contains("path")) {
        const Node path = node["path"];
        // At most two numbers for each board cell, 576 in all; an odd count would leave an x
        // without its y.
        const std::size_t numbers = path.List(0, 2 * BoardWidth * BoardHeight);
        if (numbers % 2 != 0)
            path.Fail("holds an x without its y");
        for (std::size_t i = 0; i < numbers; i += 2)
            e.Path.push_back({path[i].Int(0, BoardWidth - 1), path[i + 1].Int(0, BoardHeight - 1)});
    }
    return e;
}

// The battle log of a save; a save written before the game kept one has none.
void ReadBattleLog(const Node& root, const Json& json, BattleLog& log)
{
    // A save without the key leaves log as it was.
    if (!json.contains("battleLog"))
        return;
    const Node turns = root["battleLog"];
    // At most 2 * KeptTurns + 2 turns are accepted, and LongestTurnOfEvents events a turn.
    const std::size_t count = turns.List(0, 2 * KeptTurns + 2);
    const Json& turnsJson = json["battleLog"];
    for (std::size_t t = 0; t < count; ++t) {
        const Node turn = turns[t];
        // The raw Json is indexed directly below to hand each event's object to ReadEvent, so each
        // turn, and each event in turn, is first checked to be an object.
        if (!turnsJson[t].is_object())
            turn.Fail("should be a group of values");
        LoggedTurn logged;
        logged.Turn = turn["turn"].Int(1, LatestTurn);
        logged.Player = turn["player"].Int(0, PlayerCount - 1);
        const Node events = turn["events"];
        const std::size_t size = events.List(0, LongestTurnOfEvents);
        for (std::size_t i = 0; i < size; ++i) {
            const Json& event = turnsJson[t]["events"][i];
            if (!event.is_object())
                events[i].Fail("should be a group of values");
            logged.Happened.push_back(ReadEvent(events[i], event));
        }
        log.push_back(std::move(logged));
    }
}

} // namespace

// Checks the text without touching the game folder. Size and JSON syntax come first, then the
// format name and version, then the header, options, seats, placing, both logs, the random state
// and the world, each value against its range. Values a version lacks are not asked for, and the
// version is kept for ResolveSave.
SavedGame ParseSave(const std::string& text)
{
    if (text.empty())
        throw SaveError("The file is empty.");
    // Refused before parsing, so a file over LargestSave is never parsed.
    if (text.size() > LargestSave)
        throw SaveError("The file is too large to be a saved game.");
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::exception& error) {
        // Not only syntax: a number too large for any type ("1e999") fails the parse too.
        if (text.find(FormatName) == std::string::npos)
            throw SaveError("The file is not a saved game of Quillmoor.");
        throw SaveError(std::string("The save is damaged or cut short: ") + error.what());
    }
    const Node root(json, "");
    // The format name is tested before the version, so any JSON that is not a save is reported as
    // such rather than as a save without a version.
    if (!json.is_object() || !json.contains("format") || !json["format"].is_string() ||
        json["format"] != FormatName)
        throw SaveError("The file is not a saved game of Quillmoor.");
    const Node version = root["version"];
    if (!json["version"].is_number_integer())
        version.Fail("should be a whole number");
    // Read with the whole int range, so a version beyond int is refused by Int; newer versions are
    // refused before anything else is read, since their other values may differ.
    const int format = version.Int(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (format > SaveFormatVersion)
        throw SaveError("The save comes from a newer version of the game (save format " +
                        std::to_string(format) + "; this version reads formats up to " +
                        std::to_string(SaveFormatVersion) + ").");
    if (format < 1)
        version.Fail("is " + std::to_string(format) + ", not a version of the save format");

    SavedGame saved;
    const Node header = root["game"];
    saved.Header.Folder = header["folder"].Utf8();
    saved.Header.Map = header["map"].GameText();
    // A map is a file of the folder's map\ folder, named without a path.
    if (saved.Header.Map.empty() || saved.Header.Map.find_first_of("/\\") != std::string::npos ||
        saved.Header.Map == "." || saved.Header.Map == "..")
        header["map"].Fail("is not the name of a map");
    saved.Header.Style = header["style"].GameText();
    // A style may be empty, but like a map it may not hold a path separator or be "." or "..".
    if (saved.Header.Style.find_first_of("/\\") != std::string::npos || saved.Header.Style == "." ||
        saved.Header.Style == "..")
        header["style"].Fail("is not the name of a style");
    saved.Header.GameId = header["id"].Utf8();
    if (!ValidGameId(saved.Header.GameId))
        header["id"].Fail("is not 1 to 64 letters, digits, '-' or '_'");
    saved.Header.Fingerprint = header["fingerprint"].Utf8();
    // The folder is put in front of each data file's name when ResolveSave reads the files; an
    // empty one is refused.
    if (saved.Header.Folder.empty())
        header["folder"].Fail("is empty");

    Game& game = saved.Play;
    game.TurnNumber = root["turn"].Int(1, LatestTurn);
    game.Options.NonStop = root["options"]["nonStop"].Bool();
    game.Options.NonStopAttack = root["options"]["nonStopAttack"].Bool();
    const Node seats = root["seats"];
    seats.List(PlayerCount, PlayerCount);
    for (int p = 0; p < PlayerCount; ++p) {
        game.Seats[p].Computer = seats[std::size_t(p)]["computer"].Bool();
        game.Seats[p].Skill = ReadLevel(seats[std::size_t(p)]["level"]);
    }
    // Creature and row are checked here only against capacity; ResolveSave checks them against the
    // loaded catalogue and book.
    game.Placing.Creature = root["placing"]["creature"].Int(0, MaxCatalogue - 1);
    game.Placing.Row = root["placing"]["row"].Int(0, MaxBookEntries - 1);
    if (format >= 2)
        game.Placing.Spell = root["placing"]["spell"].Bool();
    const Node log = root["log"];
    const std::size_t lines = log.List(0, LongestLog);
    game.TurnLog.reserve(lines);
    for (std::size_t i = 0; i < lines; ++i)
        game.TurnLog.push_back(ReadTurnLogLine(log[i].GameText()));
    ReadBattleLog(root, json, game.History);
    ReadRandom(root["random"], game.Random);
    if (json.contains("seed"))
        saved.Header.Seed = root["seed"].Word();
    // The world is read last, with the format number, which decides whether the spell-cast flag,
    // the closed cells and the lasting spells are present.
    ReadWorld(root["world"], *game.World, format);
    saved.Version = format;
    return saved;
}

// Ties a parsed save to the game folder as it is now. It computes the present fingerprint and
// works out which data files changed, reloads the book and catalogue, and restores the book's
// saved place and flags. It refuses the save when a monster, lasting spell, closed cell or waiting
// purchase names something the loaded data lacks; when the data changed but still fits, it goes on
// and leaves a Notice.
void ResolveSave(SavedGame& saved)
{
    SaveHeader& header = saved.Header;
    saved.Notice.clear();
    std::string fingerprint;
    try {
        // A missing data file refuses the save outright, before any comparison.
        fingerprint = GameFingerprint(header.Folder, header.Map);
    } catch (const SaveError& error) {
        throw SaveError("The save belongs to a game that is missing. " + std::string(error.what()));
    }
    // What changed in the game's data since the save was made: the files whose part of the
    // fingerprint differs; a save before version 3 holds one hash of them all, which tells only
    // whether any did. A save from before spells could be cast belongs to the same game when the
    // only change of its files is the effect columns given to its spells: nothing in it was cast.
    std::vector<std::string> changed;
    if (header.Fingerprint != fingerprint) {
        const std::vector<std::string> then = FingerprintParts(header.Fingerprint);
        const std::vector<std::string> now = FingerprintParts(fingerprint);
        const std::vector<DataFile> files = DataFiles(header.Map);
        // Comparing file by file needs both fingerprints split into as many parts as there are
        // data files. A version 1 save's spells file counts as unchanged when its old hash equals
        // the hash of the present file stripped of its effect columns.
        if (!then.empty() && then.size() == now.size() && now.size() == files.size()) {
            for (std::size_t i = 0; i < files.size(); ++i)
                if (then[i] != now[i] &&
                    !(saved.Version < 2 && files[i].Name == "Data\\SPELL.myp" &&
                      then[i] == FileHash(header.Folder, files[i].Name, true)))
                    changed.push_back(files[i].What);
        } else if (header.Fingerprint != WholeFingerprint(header.Folder, header.Map, false) &&
                   (saved.Version >= 2 || header.Fingerprint != WholeFingerprint(header.Folder, header.Map, true))) {
            // An empty entry stands for data that changed in a file not known.
            changed.push_back(std::string());
        }
        header.Fingerprint = fingerprint; // the game goes on, and is saved, with the data as it is now
    }
    const bool dataChanged = !changed.empty();
    std::string what;
    // The loop stops at the first empty entry, so a one-hash fingerprint yields no names and the
    // general sentence; three names join as "a, b and c".
    for (std::size_t i = 0; i < changed.size() && !changed[i].empty(); ++i)
        what += (i == 0 ? "" : i + 1 == changed.size() ? " and " : ", ") + changed[i];
    const std::string since = what.empty() ? "The game's data files have changed since this game was saved"
                                           : "The game's data has changed since this game was saved: " + what;
    // A refusal says first, when the data changed, that this is why.
    const auto refuse = [&](const std::string& why) {
        throw SaveError(dataChanged ? since + ". The save no longer fits it. " + why : why);
    };

    WorldType& world = *saved.Play.World;
    // LoadBook replaces the whole book, so the saved place and affordable flags are copied out
    // first and put back after loading.
    const BookType kept = world.Book;
    try {
        LoadBook(world.Book, header.Folder + "Data\\SPELL", header.Folder + "Data\\CREATE");
        LoadMonsterCatalogue(world.Catalogue, header.Folder + "data\\mon");
    } catch (const DataError& error) {
        refuse(std::string("The save's game cannot be read: ") + error.what());
    }
    world.Book.Table = kept.Table;
    world.Book.Page = kept.Page;
    world.Book.Line = kept.Line;
    std::copy(std::begin(kept.Spells.Affordable), std::end(kept.Spells.Affordable),
              world.Book.Spells.Affordable);
    std::copy(std::begin(kept.Creatures.Affordable), std::end(kept.Creatures.Affordable),
              world.Book.Creatures.Affordable);

    const Book1Type& table = world.Book.Table == SpellsTable ? world.Book.Spells : world.Book.Creatures;
    // max(Pages, 1) lets page 0 stand for a table with no pages.
    if (world.Book.Page >= std::max(table.Pages, 1))
        refuse("In the save, world.book.page is " + std::to_string(world.Book.Page) +
               ", beyond the last page of the book's table.");
    const SpellType* spells = world.Book.Spells.Spell;
    for (int p = 0; p < PlayerCount; ++p) {
        PlayerType& player = world.Players[p];
        for (int i = 0; i < player.MonsterCount; ++i) {
            MonType& m = player.Monsters[i];
            const std::string where =
                "In the save, world.players[" + std::to_string(p) + "].monsters[" + std::to_string(i) + "]";
            if (FindCatalogueIndex(world.Catalogue, m.Name) == NotInCatalogue)
                refuse(where + " is \"" + Utf8OfGameText(m.Name) + "\", a creature the game's catalogue lacks.");
            for (int k = 0; k < m.LastingCount; ++k) {
                LastingSpell& l = m.Lasting[k];
                // Lasting rows were bounded only by capacity when parsed; here the row of the
                // loaded spells table must have the same effect.
                if (spells[l.Row].Effect != l.Effect)
                    refuse(where + ".spells[" + std::to_string(k) + "] names row " + std::to_string(l.Row) +
                           " of the spells table, which is not a spell of that kind (" + SpellEffectWord(l.Effect) +
                           ").");
                // Before version 3 a save kept only the change made; the spell asked for its amount.
                if (saved.Version < 3)
                    l.Amount = dataChanged ? l.Applied : spells[l.Row].Amount;
            }
        }
    }
    // Each closed cell must come from a row that is a wall spell in the loaded table.
    for (int i = 0; i < world.ClosedCount; ++i)
        if (spells[world.Closed[i].Row].Effect != SpellEffect::Wall)
            refuse("In the save, world.closed[" + std::to_string(i) + "] names row " +
                   std::to_string(world.Closed[i].Row) + " of the spells table, which is not a spell that closes cells.");
    Purchase& placing = saved.Play.Placing;
    // A valid cast zone means a purchase is waiting to be placed; a waiting spell must still be
    // castable from its row.
    if (world.CastZoneValid != 0 && placing.Spell) {
        if (spells[placing.Row].Target == SpellTarget::None)
            refuse("In the save, placing.row is " + std::to_string(placing.Row) +
                   ", a spell the game's book cannot cast.");
    } else if (world.CastZoneValid != 0) {
        // The creature waiting is the one its row of the book names.
        const int creature = FindCatalogueIndex(world.Catalogue, world.Book.Creatures.Name[placing.Row]);
        if (creature == NotInCatalogue || (!dataChanged && creature != placing.Creature))
            refuse("In the save, placing.creature is " + std::to_string(placing.Creature) +
                   ", a creature the game's catalogue or book lacks.");
        placing.Creature = creature;
    }
    if (dataChanged) {
        // The affordable flags restored from the save are recomputed for the player on turn, since
        // the prices read from the new data may differ.
        UpdateAffordable(world, world.CurrentPlayer);
        saved.Notice = since +
                       ". It continues with the data as it is now: the monsters on the board keep their values, "
                       "and what is bought or cast from now on follows the new data.";
    }
}

// Parses and then resolves, so a save that fails either step throws SaveError and yields nothing;
// the result's Notice is set when the data changed.
SavedGame ReadSave(const std::string& text)
{
    SavedGame saved = ParseSave(text);
    ResolveSave(saved);
    return saved;
}
