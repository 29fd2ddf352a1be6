/*
 * Finds the spell casts open to the player on turn and plays them on a game, either as a person
 * makes them or straight through the rules. CastsWorthTrying walks the table rows that WhyNotCast
 * allows and, for each, the board cells in row-major order, dropping cells whose cast would repeat
 * one already listed. PlayCast turns a Cast into a book choice followed by a left press, going
 * through PlayAction so only actions the rules took are recorded. TryCast skips the book and calls
 * CastSpell directly.
 */
#include "ai/spell_casts.h"

#include "rules/rules.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace
{

// True when one of the four side neighbours (no diagonals) is on the board and holds the castle of
// the player on turn, which CastleAt reports as that player's number plus one.
bool BesideOwnCastle(const WorldType& world, int x, int y)
{
    constexpr int around[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : around)
        if (OnBoard(x + step[0], y + step[1]) &&
            CastleAt(world, x + step[0], y + step[1]) == world.CurrentPlayer + 1)
            return true;
    return false;
}

// The cells of the monsters within the area's reach of (x, y), as one number each, in list order.
std::vector<int> Reached(const WorldType& world, int x, int y, int radius)
{
    std::vector<int> cells;
    for (const PlayerType& player : world.Players)
        for (int j = 0; j < std::min(player.MonsterCount, MaxMonsters); ++j) {
            const MonType& m = player.Monsters[j];
            // A square reach: at radius 1 around (3, 3), every monster from (2, 2) to (4, 4)
            // counts. Each hit becomes the number y * BoardWidth + x.
            if (std::abs(m.X - x) <= radius && std::abs(m.Y - y) <= radius)
                cells.push_back(m.Y * BoardWidth + m.X);
        }
    return cells;
}

} // namespace

bool PlayAction(Game& game, const Action& action, std::vector<Action>& actions)
{
    // Accepts is asked first so a refused action leaves the game untouched; Apply's own Accepted
    // flag is checked too before the action is recorded.
    if (!Accepts(game, action))
        return false;
    const Change change = Apply(game, action, EventRecord::Skipped);
    if (!change.Accepted)
        return false;
    actions.push_back(action);
    return true;
}

std::vector<Cast> CastsWorthTrying(const Game& game)
{
    std::vector<Cast> casts;
    const WorldType& world = *game.World;
    for (int row = 0; row < MaxBookEntries; ++row) {
        if (WhyNotCast(world, row) != SpellRefusal::None)
            continue;
        const SpellType& spell = world.Book.Spells.Spell[row];
        // For these targets every valid cell does the same thing, so the first one found is enough
        // and done stops the cell scan.
        const bool oneCell = spell.Target == SpellTarget::Enemies || spell.Target == SpellTarget::Allies ||
                             spell.Target == SpellTarget::Castle;
        std::vector<std::vector<int>> areas;
        bool done = false;
        for (int cell = 0; cell < BoardWidth * BoardHeight && !done; ++cell) {
            const int x = cell % BoardWidth;
            const int y = cell / BoardWidth;
            if (!SpellTargets(world, row, x, y))
                continue;
            if (spell.Target == SpellTarget::Land && !BesideOwnCastle(world, x, y))
                continue;
            // Two cells reaching the same monsters give the same list, since Reached walks sides
            // and lists in a fixed order, and only the first is kept. Cells reaching nobody share
            // the empty list, so at most one of them is tried.
            if (spell.Target == SpellTarget::Area) {
                std::vector<int> reached = Reached(world, x, y, spell.Radius);
                if (std::find(areas.begin(), areas.end(), reached) != areas.end())
                    continue;
                areas.push_back(std::move(reached));
            }
            casts.push_back({row, x, y});
            done = oneCell;
        }
    }
    return casts;
}

bool PlayCast(Game& game, const Cast& cast, std::vector<Action>& actions)
{
    if (!PlayAction(game, Action::ChooseSpell(cast.Row), actions))
        return false;
    // The press can be taken by the rules without the spell going off; it is then still recorded,
    // and the code falls through to release the spell.
    const Action press = Action::Press(MouseButton::Left, cast.X, cast.Y);
    if (Accepts(game, press)) {
        const Change change = Apply(game, press, EventRecord::Skipped);
        if (change.Accepted)
            actions.push_back(press);
        if (change.Click.Cast)
            return true;
    }
    // The spell still waits: a press off its targets lets it go.
    const WorldType& world = *game.World;
    // Presses go only to cells on the board's ground outside the cast zone, and the scan stops as
    // soon as CastZoneValid is no longer 1, that is, once a press has let the spell go.
    for (int y = 0; y < BoardHeight && world.CastZoneValid == 1; ++y)
        for (int x = 0; x < BoardWidth && world.CastZoneValid == 1; ++x)
            if (world.Map[y][x] != VoidTerrain && world.CastZone[y][x] == 0)
                PlayAction(game, Action::Press(MouseButton::Left, x, y), actions);
    return false;
}

bool TryCast(Game& game, const Cast& cast)
{
    // The scope lives until the function returns, so whatever it sets up from game.Random covers
    // the whole CastSpell call.
    const RandomScope chance(game.Random);
    return CastSpell(*game.World, cast.Row, cast.X, cast.Y);
}
