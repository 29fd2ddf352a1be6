/*
 * Gathers the counts a Balance keeps over a match and prints them as one line. A game's driver
 * calls CountStart once before anyone acts, CountTurn at the start of each turn and CountEnd once
 * the game stops, and Add folds one Balance into another. CountStart and CountTurn both rest on
 * Purchasable, which counts the book entries a player can pay for right now. Line turns the totals
 * into shares and means, and each of these prints 0 when its total is 0 rather than dividing by
 * zero.
 */
#include "arena/balance.h"

#include "rules/rules.h"

#include <cstdio>
#include <cstdlib>

namespace
{

// True only when every resource covers this row's cost; Cost is indexed by resource first and row
// second.
bool CanPay(const PlayerType& player, const Book1Type& table, int row)
{
    for (int r = 0; r < ResourceCount; ++r)
        if (table.Cost[r][row] > player.Resources[r])
            return false;
    return true;
}

std::string Share(long long part, long long whole)
{
    char text[16];
    // A whole of 0 prints as 0%; 31 out of 100 prints as "31%".
    std::snprintf(text, sizeof text, "%.0f%%", whole > 0 ? 100.0 * double(part) / double(whole) : 0.0);
    return text;
}

std::string Mean(long long sum, long long count, int decimals)
{
    char text[32];
    // decimals sets the precision, so Mean(12, 10, 1) gives "1.2".
    std::snprintf(text, sizeof text, "%.*f", decimals, count > 0 ? double(sum) / double(count) : 0.0);
    return text;
}

} // namespace

int Purchasable(const WorldType& world, int player)
{
    const PlayerType& buyer = world.Players[player];
    int entries = 0;
    for (int i = 0; i < MaxBookEntries; ++i) {
        // A spell row counts only when it has a name and a target. A creature row also needs room
        // for one more monster, with MonsterCount below MaxMonsters.
        const bool spell =
            !world.Book.Spells.Name[i].empty() && world.Book.Spells.Spell[i].Target != SpellTarget::None;
        // The bools add as 0 or 1, so each row adds at most one for each table.
        entries += spell && CanPay(buyer, world.Book.Spells, i);
        entries += !world.Book.Creatures.Name[i].empty() && buyer.MonsterCount < MaxMonsters &&
                   CanPay(buyer, world.Book.Creatures, i);
    }
    return entries;
}

void Balance::CountStart(const Game& game)
{
    // The difference is taken as an absolute value, so it does not matter which seat is ahead: 5
    // and 3 add 2.
    StartGap += std::abs(Purchasable(*game.World, 0) - Purchasable(*game.World, 1));
}

void Balance::CountTurn(const Game& game)
{
    ++Turns;
    IdleTurns += Purchasable(*game.World, game.CurrentPlayer()) == 0;
}

void Balance::CountEnd(const Game& game, int turns)
{
    ++Games;
    GameTurns += turns;
    const Outcome result = CheckVictory(*game.World).Result;
    // Draws and unfinished games count in Games but not in Decided, so the first seat's share
    // covers decided games only.
    if (result == Outcome::Player0Wins || result == Outcome::Player1Wins) {
        ++Decided;
        FirstSeatWins += result == Outcome::Player0Wins;
    }
}

void Balance::Add(const Balance& other)
{
    Games += other.Games;
    Decided += other.Decided;
    FirstSeatWins += other.FirstSeatWins;
    GameTurns += other.GameTurns;
    Turns += other.Turns;
    IdleTurns += other.IdleTurns;
    StartGap += other.StartGap;
}

std::string Balance::Line(const std::string& first, const std::string& second, double margin, int deals) const
{
    std::string sure;
    // The default margin of -1 leaves out the confidence part.
    if (margin >= 0) {
        char text[64];
        std::snprintf(text, sizeof text, " +- %.0f (95%%, %d deals)", margin, deals);
        sure = text;
    }
    return first + " vs " + second + " balance: nothing to buy " + Share(IdleTurns, Turns) +
           " of turns; first player won " + Share(FirstSeatWins, Decided) + sure + "; turns mean " +
           Mean(GameTurns, Games, 0) + "; start gap mean " + Mean(StartGap, Games, 1);
}
