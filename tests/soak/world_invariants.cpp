/*
 * Checks a finished world against the rules that must hold after any event of play, and returns
 * one readable line for each rule that is broken. BrokenInvariants runs six checkers in a fixed
 * order, and each one appends to a single shared Report, so the lines come out in that order. When
 * a checker finds a count outside its capacity, it reports the count and then returns or skips the
 * loops that would index arrays with it. Indices that are checked only against another count are
 * also bounded by the array's capacity. Because of this, a world that is badly broken can still be
 * read without stepping outside its arrays.
 */
#include "soak/world_invariants.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace
{

// Collects the broken invariants, each as one line built from streamed parts.
class Report
{
  public:
    // A C++17 fold streams every part into one ostringstream, so strings and numbers mix freely.
    // For example, Broken("CurrentPlayer is ", 2) stores the line "CurrentPlayer is 2".
    template <typename... Parts> void Broken(const Parts&... parts)
    {
        std::ostringstream line;
        (line << ... << parts);
        lines_.push_back(line.str());
    }
    // This can be called only on an rvalue, so the lines are moved out in one go. BrokenInvariants
    // does this with std::move(report), and the report must not be read afterwards.
    std::vector<std::string> Lines() && { return std::move(lines_); }

  private:
    // Holds the lines in the order the checkers called Broken.
    std::vector<std::string> lines_;
};

// Checks the current player, each castle's life, each player's resources, and each monster's life
// and cell. It also requires that at most one monster stands on any cell, counting across both
// players.
void CheckPlayers(const WorldType& world, Report& report)
{
    if (world.CurrentPlayer != 0 && world.CurrentPlayer != 1)
        report.Broken("CurrentPlayer is ", world.CurrentPlayer);
    // Who stands on each cell, as "player p monster j", to find a second one.
    std::string standing[BoardHeight][BoardWidth];
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& player = world.Players[p];
        if (player.Life > player.MaxLife)
            report.Broken("castle ", p, " has life ", player.Life, " above its maximum ", player.MaxLife);
        for (int r = 0; r < ResourceCount; ++r)
            if (player.Resources[r] < 0)
                report.Broken("player ", p, " has ", player.Resources[r], " of resource ", r);
        // A count out of range is reported, and that player's monsters are skipped, because the
        // loop below would otherwise index Monsters past its capacity.
        if (player.MonsterCount < 0 || player.MonsterCount > MaxMonsters) {
            report.Broken("player ", p, " has MonsterCount ", player.MonsterCount);
            continue;
        }
        for (int j = 0; j < player.MonsterCount; ++j) {
            const MonType& monster = player.Monsters[j];
            std::ostringstream who;
            who << "player " << p << " monster " << j << " (" << monster.Name << ")";
            if (monster.Life > monster.MaxLife)
                report.Broken(who.str(), " has life ", monster.Life, " above its maximum ", monster.MaxLife);
            // A monster off the board is not checked further. Map, CastleAt and standing are all
            // indexed by its coordinates, so a position such as (-1, 3) would read outside them.
            if (!OnBoard(monster.X, monster.Y)) {
                report.Broken(who.str(), " stands off the board at (", monster.X, ", ", monster.Y, ")");
                continue;
            }
            if (world.Map[monster.Y][monster.X] == VoidTerrain)
                report.Broken(who.str(), " stands on void at (", monster.X, ", ", monster.Y, ")");
            // Any nonzero result from CastleAt counts as a castle on the cell.
            if (CastleAt(world, monster.X, monster.Y) != 0)
                report.Broken(who.str(), " stands on a castle at (", monster.X, ", ", monster.Y, ")");
            // The first monster found on a cell leaves its name there, and each later one is
            // reported against that name. Three monsters on one cell therefore give two lines, and
            // both name the first.
            std::string& there = standing[monster.Y][monster.X];
            if (!there.empty())
                report.Broken(who.str(), " shares (", monster.X, ", ", monster.Y, ") with ", there);
            else
                there = who.str();
        }
    }
}

void CheckCorpses(const WorldType& world, Report& report)
{
    // A bad count is reported and the corpses are not read, since the loop would index Corpses
    // past its capacity.
    if (world.CorpseCount < 0 || world.CorpseCount > MaxCorpses) {
        report.Broken("CorpseCount is ", world.CorpseCount);
        return;
    }
    for (int i = 0; i < world.CorpseCount; ++i)
        if (!OnBoard(world.Corpses[i].X, world.Corpses[i].Y))
            report.Broken("corpse ", i, " lies off the board at (", world.Corpses[i].X, ", ",
                          world.Corpses[i].Y, ")");
}

// Checks that the selection names a cell on the board and a known kind. Its monster and its listed
// corpses must be the ones that actually stand or lie on that cell.
void CheckSelection(const WorldType& world, Report& report)
{
    const ::Selection& sel = world.Selection;
    if (!OnBoard(sel.X, sel.Y))
        report.Broken("the selected cell (", sel.X, ", ", sel.Y, ") is off the board");
    if (sel.Kind != SelectPlace && sel.Kind != SelectMonster && sel.Kind != SelectCorpse)
        report.Broken("Selection.Kind is ", sel.Kind);

    // Player may be 0, 1 or NoPlayer, and any other value is reported.
    const bool ownerValid = sel.Player == 0 || sel.Player == 1;
    if (!ownerValid && sel.Player != NoPlayer)
        report.Broken("Selection.Player is ", sel.Player);
    // Whenever Player names a player, whatever the Kind, Monster must index that player's list,
    // and that monster must stand on the selected cell.
    if (ownerValid) {
        const PlayerType& owner = world.Players[sel.Player];
        // The MaxMonsters bound keeps Monsters[sel.Monster] inside the array even when the owner's
        // MonsterCount is itself out of range. The || stops the check before that read.
        if (sel.Monster < 0 || sel.Monster >= owner.MonsterCount || sel.Monster >= MaxMonsters)
            report.Broken("Selection names monster ", sel.Monster, " of player ", sel.Player, ", who has ",
                          owner.MonsterCount);
        else if (owner.Monsters[sel.Monster].X != sel.X || owner.Monsters[sel.Monster].Y != sel.Y)
            report.Broken("Selection names player ", sel.Player, " monster ", sel.Monster, " at (",
                          owner.Monsters[sel.Monster].X, ", ", owner.Monsters[sel.Monster].Y,
                          ") for the cell (", sel.X, ", ", sel.Y, ")");
    }
    // A monster selection needs a valid owner, so NoPlayer fails here. It is the only line
    // reported for NoPlayer, because that value passes the check above.
    if (sel.Kind == SelectMonster && !ownerValid)
        report.Broken("Selection.Kind is monster with Selection.Player ", sel.Player);

    // A bad CorpsesHere stops the check, because the loop below would read CorpseIds past
    // MaxCorpsesHere.
    if (sel.CorpsesHere < 0 || sel.CorpsesHere > MaxCorpsesHere) {
        report.Broken("Selection.CorpsesHere is ", sel.CorpsesHere);
        return;
    }
    if (sel.Kind == SelectCorpse && sel.CorpsesHere == 0)
        report.Broken("Selection.Kind is corpse with no corpses listed");
    // The cursor must fall within 0 to CorpsesHere - 1. With no corpses listed, any cursor of 0 or
    // more passes. With one corpse, a cursor of 1 is reported as "1 of 1 corpses".
    if (sel.CorpseCursor < 0 || (sel.CorpsesHere > 0 && sel.CorpseCursor >= sel.CorpsesHere))
        report.Broken("Selection.CorpseCursor is ", sel.CorpseCursor, " of ", sel.CorpsesHere, " corpses");
    for (int i = 0; i < sel.CorpsesHere; ++i) {
        const int id = sel.CorpseIds[i];
        // The id is bounded by MaxCorpses as well as CorpseCount, so Corpses[id] stays in the
        // array even when CorpseCount is broken. An id out of range skips the order check and the
        // position check.
        if (id < 0 || id >= world.CorpseCount || id >= MaxCorpses) {
            report.Broken("Selection.CorpseIds[", i, "] is ", id, " of ", world.CorpseCount, " corpses");
            continue;
        }
        // Ids must rise strictly, which rules out both repeats and a wrong order. Each id is
        // compared with the raw previous id, even if that previous id was reported above.
        if (i > 0 && id <= sel.CorpseIds[i - 1])
            report.Broken("Selection.CorpseIds[", i, "] is ", id, " after ", sel.CorpseIds[i - 1]);
        if (world.Corpses[id].X != sel.X || world.Corpses[id].Y != sel.Y)
            report.Broken("Selection lists corpse ", id, " at (", world.Corpses[id].X, ", ",
                          world.Corpses[id].Y, ") for the cell (", sel.X, ", ", sel.Y, ")");
    }
}

void CheckBook(const WorldType& world, Report& report)
{
    const BookType& book = world.Book;
    // The page bound depends on which table is open, so an unknown table ends the check.
    if (book.Table != SpellsTable && book.Table != CreaturesTable) {
        report.Broken("Book.Table is ", book.Table);
        return;
    }
    const Book1Type& table = book.Table == SpellsTable ? book.Spells : book.Creatures;
    // Page 0 is always allowed, even in a table with 0 pages. Any other page must be below Pages,
    // so Page 3 with 0 pages is reported.
    if (book.Page < 0 || (book.Page > 0 && book.Page >= table.Pages))
        report.Broken("Book.Page is ", book.Page, " of ", table.Pages, " pages");
    if (book.Line < 0 || book.Line >= BookLinesPerPage)
        report.Broken("Book.Line is ", book.Line);
}

// A row indexes the spells table, so it is checked before any lookup.
bool ValidRow(int row)
{
    return row >= 0 && row < MaxBookEntries;
}

// The bool comparisons subtract to -1, 0 or 1. For example, Sign(-3) is 0 - 1, which gives -1.
int Sign(long long value)
{
    return (value > 0) - (value < 0);
}

// A monster's lasting spells: as many as it holds, each cast from a row of the spells table with
// that effect, still lasting, and lending (Power, Speed) what that row's amount can lend and no
// more than the monster has; the places past the last one empty.
void CheckLasting(const WorldType& world, const std::string& who, const MonType& monster, Report& report)
{
    // A bad count is reported, and both loops are skipped, since each indexes Lasting by it.
    if (monster.LastingCount < 0 || monster.LastingCount > MaxLastingSpells) {
        report.Broken(who, " has LastingCount ", monster.LastingCount);
        return;
    }
    // The sums are kept as long long, so adding several Applied values cannot overflow int. Index
    // 0 totals Power and index 1 totals Speed.
    long long lent[2] = {}; // Power, Speed
    for (int i = 0; i < monster.LastingCount; ++i) {
        const LastingSpell& lasting = monster.Lasting[i];
        std::ostringstream spell;
        spell << who << " lasting spell " << i;
        // A lasting spell must have at least one turn left.
        if (lasting.TurnsLeft < 1)
            report.Broken(spell.str(), " has TurnsLeft ", lasting.TurnsLeft);
        // Power and Speed lend an amount, while Halve and Ward last but lend nothing. Any other
        // effect is reported and not checked further.
        const bool lends = lasting.Effect == SpellEffect::Power || lasting.Effect == SpellEffect::Speed;
        if (!lends && lasting.Effect != SpellEffect::Halve && lasting.Effect != SpellEffect::Ward) {
            report.Broken(spell.str(), " has effect ", static_cast<int>(lasting.Effect),
                          ", which does not last");
            continue;
        }
        // ValidRow is tested first, so the spells table is read only within its bounds.
        if (!ValidRow(lasting.Row) || world.Book.Spells.Spell[lasting.Row].Effect != lasting.Effect) {
            report.Broken(spell.str(), " names row ", lasting.Row, ", which has not its effect");
            continue;
        }
        const int amount = world.Book.Spells.Spell[lasting.Row].Amount;
        // A lending spell must have applied a nonzero amount, with the same sign as its row's
        // amount and no larger in size. With an amount of 2, Applied may be 1 or 2, but 0, 3 or -1
        // fail. Other effects must have applied 0. The cast to long long keeps abs from
        // overflowing on INT_MIN.
        const bool fits = lends ? lasting.Applied != 0 && Sign(lasting.Applied) == Sign(amount) &&
                                      std::abs(static_cast<long long>(lasting.Applied)) <=
                                          std::abs(static_cast<long long>(amount))
                                : lasting.Applied == 0;
        if (!fits)
            report.Broken(spell.str(), " applied ", lasting.Applied, " of its row's amount ", amount);
        // The bool acts as the index: Speed adds to lent[1] and Power adds to lent[0].
        if (lends)
            lent[lasting.Effect == SpellEffect::Speed] += lasting.Applied;
    }
    // Taking away what the spells lent must leave a value of 0 or more. Power 1 with 2 lent leaves
    // -1, which is reported.
    if (monster.Power - lent[0] < 0)
        report.Broken(who, " has Power ", monster.Power, ", less than the ", lent[0],
                      " lasting spells lend it");
    if (monster.Speed - lent[1] < 0)
        report.Broken(who, " has Speed ", monster.Speed, ", less than the ", lent[1],
                      " lasting spells lend it");
    // Slots past the count must equal a default LastingSpell.
    for (int i = monster.LastingCount; i < MaxLastingSpells; ++i)
        if (monster.Lasting[i] != LastingSpell{})
            report.Broken(who, " keeps a lasting spell in place ", i, " past its ", monster.LastingCount);
}

// Spells on the board: one a turn, and the cells closed by them, each on the board and void on
// the map while it keeps the caster's land it closed, no two on one cell.
void CheckSpells(const WorldType& world, Report& report)
{
    // SpellCast must be 0 or 1.
    if (world.SpellCast != 0 && world.SpellCast != 1)
        report.Broken("SpellCast is ", world.SpellCast);
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& player = world.Players[p];
        // The clamp keeps a MonsterCount that CheckPlayers already reported from indexing past
        // Monsters. A negative count checks no monsters.
        for (int j = 0; j < std::clamp(player.MonsterCount, 0, MaxMonsters); ++j) {
            std::ostringstream who;
            who << "player " << p << " monster " << j << " (" << player.Monsters[j].Name << ")";
            CheckLasting(world, who.str(), player.Monsters[j], report);
        }
    }
    // A bad count ends the check before Closed is indexed by it.
    if (world.ClosedCount < 0 || world.ClosedCount > MaxClosedCells) {
        report.Broken("ClosedCount is ", world.ClosedCount);
        return;
    }
    bool closed[BoardHeight][BoardWidth] = {};
    for (int i = 0; i < world.ClosedCount; ++i) {
        const ClosedCell& cell = world.Closed[i];
        std::ostringstream what;
        what << "closed cell " << i << " at (" << cell.X << ", " << cell.Y << ")";
        // A cell off the board is skipped, because Map and closed are indexed by its coordinates.
        if (!OnBoard(cell.X, cell.Y)) {
            report.Broken(what.str(), " is off the board");
            continue;
        }
        if (world.Map[cell.Y][cell.X] != VoidTerrain)
            report.Broken(what.str(), " is terrain ", world.Map[cell.Y][cell.X], " on the map, not void");
        // The kept terrain must be the caster's land, which is taken to be Owner + 2: owner 0
        // keeps terrain 2. The owner must also be a valid player.
        if (cell.Terrain == VoidTerrain || cell.Terrain != cell.Owner + 2 || !ValidPlayer(cell.Owner))
            report.Broken(what.str(), " keeps terrain ", cell.Terrain, ", not the land of its caster ",
                          cell.Owner);
        if (cell.TurnsLeft < 1)
            report.Broken(what.str(), " has TurnsLeft ", cell.TurnsLeft);
        if (!ValidRow(cell.Row) || world.Book.Spells.Spell[cell.Row].Effect != SpellEffect::Wall)
            report.Broken(what.str(), " names row ", cell.Row, ", which is no wall");
        // std::exchange marks the cell and returns its old mark, so the second record on a cell is
        // the one reported.
        if (std::exchange(closed[cell.Y][cell.X], true))
            report.Broken(what.str(), " is closed twice");
    }
    // Slots past the count must equal a default ClosedCell.
    for (int i = world.ClosedCount; i < MaxClosedCells; ++i)
        if (world.Closed[i] != ClosedCell{})
            report.Broken("a closed cell is kept in place ", i, " past ClosedCount ", world.ClosedCount);
}

// AttackZone must lie within 0 to OtherAttackCastle, and CastZone must be 0 or 1, on every cell of
// the board.
void CheckZones(const WorldType& world, Report& report)
{
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x) {
            if (world.AttackZone[y][x] < 0 || world.AttackZone[y][x] > OtherAttackCastle)
                report.Broken("AttackZone at (", x, ", ", y, ") is ", world.AttackZone[y][x]);
            if (world.CastZone[y][x] != 0 && world.CastZone[y][x] != 1)
                report.Broken("CastZone at (", x, ", ", y, ") is ", world.CastZone[y][x]);
        }
}

} // namespace

// The spell checks run last, so their lines follow those of the other checkers.
std::vector<std::string> BrokenInvariants(const WorldType& world)
{
    Report report;
    CheckPlayers(world, report);
    CheckCorpses(world, report);
    CheckSelection(world, report);
    CheckBook(world, report);
    CheckZones(world, report);
    CheckSpells(world, report);
    return std::move(report).Lines();
}
