// The balance report of a game folder: computer players play it against each other for a
// while, and the report says how the seats fared, how long the games were, how each creature
// and each spell was used, and which ones were never used (Velm --arena DIR).
#pragma once

#include "arena/arena.h"

#include <cstdio>
#include <string>
#include <vector>

struct BalanceOptions {
    std::string GameDir;                                 // ends with '/'
    arena::PlayerKind Level = arena::PlayerKind::Normal; // both seats play at this level (easy, normal, hard)
    int Games = 40;  // at least this many games, spread evenly over the maps
    int Turns = 400; // a game is unfinished after this many turns
    int Jobs = 1;    // games played at once
};

// One line of the report's tables.
struct BalanceEntry {
    std::string Name; // Windows-1251, as in the book
    int Price = 0;    // resource units of every kind together
    arena::CreatureUse Creature;
    arena::SpellUse Spell;
};

// What the games showed.
struct BalanceReport {
    std::vector<std::string> Maps;
    int Seeds = 0; // deals on each map, one a seed, each played as dealt and mirrored
    arena::Summary Total;
    arena::SeatShare FirstSeat;
    std::vector<BalanceEntry> Creatures; // in the book's order
    std::vector<BalanceEntry> Spells;
};

// Plays the games; progress as PlayAll's. Raises DataError for a folder the game cannot play and
// arena::Refused for an action the rules refuse.
BalanceReport PlayBalance(const BalanceOptions& options, const arena::Progress& progress = {});

// The report as UTF-8 text for the terminal.
std::string FormatBalance(const BalanceOptions& options, const BalanceReport& report);

// "[##########----------]  21 / 42 games" at the start of the terminal's line.
void DrawProgressBar(std::FILE* to, std::size_t finished, std::size_t all);
