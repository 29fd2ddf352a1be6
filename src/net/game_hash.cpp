// The hash of a whole game, compared by both sides after every action. It covers what a save
// holds (everything play changes: the world's players, monsters, corpses, spells' records, closed
// cells, board grids, selection and book page, the turn, the creature waiting to be placed, the
// turn log, the battle log, the play options and the random source), but for the seats, which are
// each window's own business. The values are written as a compact binary text, each list with its
// length first, straight into SHA-256: writing the save's JSON for this cost a millisecond an
// action, most of the time an action took from one window to the other.
#include "net/match.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

namespace net
{

namespace
{

// Bumped whenever what the hash covers or how it writes it changes.
constexpr char HashFormat[] = "quillmoor-game-hash 1";

class Writer
{
  public:
    Writer() { bytes_.reserve(1 << 16); }

    // Every value of a game is an int, and no list of one holds 2^32 members: four bytes each.
    void Int(std::int64_t value)
    {
        const auto word = static_cast<std::uint32_t>(value);
        const char out[4] = {static_cast<char>(word & 0xFF), static_cast<char>((word >> 8) & 0xFF),
                             static_cast<char>((word >> 16) & 0xFF), static_cast<char>(word >> 24)};
        bytes_.append(out, 4); // little-endian on every machine
    }
    void Size(std::size_t size) { Int(static_cast<std::int64_t>(size)); }
    void Text(const std::string& text)
    {
        Size(text.size());
        bytes_ += text;
    }
    template <std::size_t N> void Ints(const int (&values)[N], std::size_t count = N)
    {
        count = std::min(count, N);
        Size(count);
        for (std::size_t i = 0; i < count; ++i)
            Int(values[i]);
    }
    void Grid(const ::Grid& grid)
    {
        for (const auto& row : grid)
            Ints(row);
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

std::size_t Count(int count, int most)
{
    return static_cast<std::size_t>(std::clamp(count, 0, most));
}

void WriteMonster(Writer& w, const MonType& m)
{
    w.Text(m.Name);
    for (int value : {m.X, m.Y, m.PlacedX, m.PlacedY, m.Power, m.Range, m.LineRange, m.MaxLife, m.Life,
                      m.Speed, m.MovesLeft, m.Variant, m.Reserved})
        w.Int(value);
    for (unsigned char byte : m.Abilities)
        w.Int(byte);
    w.Ints(m.MonMagic, Count(m.MonMagicCount, MaxMagic));
    const std::size_t lasting = Count(m.LastingCount, MaxLastingSpells);
    w.Size(lasting);
    for (std::size_t i = 0; i < lasting; ++i) {
        const LastingSpell& l = m.Lasting[i];
        for (int value : {static_cast<int>(l.Effect), l.Applied, l.TurnsLeft, l.Row, l.Amount})
            w.Int(value);
    }
}

void WritePlayer(Writer& w, const PlayerType& player)
{
    w.Text(player.Name);
    w.Text(player.Castle);
    for (int value : {player.Index, player.MaxLife, player.Life})
        w.Int(value);
    w.Ints(player.Resources);
    w.Ints(player.Reserved);
    const std::size_t monsters = Count(player.MonsterCount, MaxMonsters);
    w.Size(monsters);
    for (std::size_t i = 0; i < monsters; ++i)
        WriteMonster(w, player.Monsters[i]);
}

void WriteWorld(Writer& w, const WorldType& world)
{
    for (int value : {world.CurrentPlayer, world.SpellCast, world.BookOpen, world.CastZoneValid,
                      world.MoveZoneValid, world.AttackZoneValid})
        w.Int(value);
    const Selection& s = world.Selection;
    for (int value : {s.Kind, s.X, s.Y, s.Player, s.Monster, s.CorpseCursor, s.CorpsesHere})
        w.Int(value);
    w.Ints(s.CorpseIds);
    const BookType& book = world.Book;
    for (int value : {book.Table, book.Page, book.Line})
        w.Int(value);
    w.Ints(book.Spells.Affordable);
    w.Ints(book.Creatures.Affordable);
    for (const PlayerType& player : world.Players)
        WritePlayer(w, player);
    const std::size_t corpses = Count(world.CorpseCount, MaxCorpses);
    w.Size(corpses);
    for (std::size_t i = 0; i < corpses; ++i) {
        const CorpseType& c = world.Corpses[i];
        w.Text(c.Name);
        for (int value : {c.X, c.Y, c.Reserved1, c.Reserved2, c.Reserved3})
            w.Int(value);
    }
    const std::size_t magics = Count(world.MagicCount, MagicRecords);
    w.Size(magics);
    for (std::size_t i = 0; i < magics; ++i) {
        w.Int(world.Magics[i].Id);
        w.Text(world.Magics[i].Name);
        w.Int(world.Magics[i].Value);
    }
    const std::size_t closed = Count(world.ClosedCount, MaxClosedCells);
    w.Size(closed);
    for (std::size_t i = 0; i < closed; ++i) {
        const ClosedCell& c = world.Closed[i];
        for (int value : {c.X, c.Y, c.Terrain, c.Owner, c.TurnsLeft, c.Row})
            w.Int(value);
    }
    w.Grid(world.Map);
    w.Grid(world.CastZone);
    w.Grid(world.MoveZone);
    w.Grid(world.AttackZone);
}

void WriteEvent(Writer& w, const Event& e)
{
    for (int value :
         {static_cast<int>(e.What), e.Player, e.Monster, e.Other, e.X, e.Y, e.ToX, e.ToY, e.Before, e.After,
          e.Amount, e.Row, e.Resource, static_cast<int>(e.Effect), int(e.Flier), int(e.Corpse)})
        w.Int(value);
    w.Text(e.Name);
    w.Size(e.Path.size());
    for (const BoardCell& cell : e.Path) {
        w.Int(cell.X);
        w.Int(cell.Y);
    }
}

} // namespace

Digest GameHash(const Game& game)
{
    Writer w;
    w.Text(HashFormat);
    w.Int(game.TurnNumber);
    w.Int(game.Options.NonStop);
    w.Int(game.Options.NonStopAttack);
    w.Int(game.Placing.Creature);
    w.Int(game.Placing.Row);
    w.Int(game.Placing.Spell);
    // The turn log as a save words it, so that a game read back from a save hashes as it did.
    w.Size(game.TurnLog.size());
    for (const TurnEntry& entry : game.TurnLog)
        w.Text(TurnLogLine(entry));
    w.Size(game.History.size());
    for (const LoggedTurn& turn : game.History) {
        w.Int(turn.Turn);
        w.Int(turn.Player);
        w.Size(turn.Happened.size());
        for (const Event& e : turn.Happened)
            WriteEvent(w, e);
    }
    // The random source's whole state, in the standard's words.
    std::ostringstream random;
    random << game.Random;
    w.Text(random.str());
    WriteWorld(w, *game.World);
    return Sha256(w.Bytes());
}

} // namespace net
