// Every rule of play: free functions over one world, named as the game names them.
// A rule returns its result and never shows, draws, throws or touches a file.
#pragma once

#include "rules/world.h"

#include <cstdint>
#include <random>
#include <string>

// --- Set-up and selection ---------------------------------------------------
void InitPlayer(PlayerType& player, const std::string& name, int index, const int (&resources)[ResourceCount],
                int life, const std::string& castle);
void InitMonster(MonType& monster, int power, int range, int lineRange, int life, int speed, int x, int y,
                 const unsigned char (&abilities)[AbilityBytes], const std::string& name, int lastInteger);
void ClearSelection(WorldType& world);
// Selects (x, y) and records what stands there. A cell holding more than ten corpses
// lists the ten most recent of them, in the order of the corpse list.
void SelectCell(WorldType& world, int x, int y);

// --- Movement ----------------------------------------------------------------
bool CanPass(const WorldType& world, int x, int y, const MonType& monster);
bool CanEnter(const WorldType& world, int x, int y);
void BuildMoveZone(WorldType& world);
void ClearMoveZone(WorldType& world);
void MoveMonster(WorldType& world, int x, int y, bool freeMove);

// --- Combat ------------------------------------------------------------------
void BuildAttackZone(WorldType& world);
void ClearAttackZone(WorldType& world);
void AttackCell(WorldType& world, int x, int y);
void LineAttack(WorldType& world, int x, int y);
void StrikeMonster(WorldType& world, int attackerPlayer, int attacker, int defenderPlayer, int defender);
void StrikeCastle(WorldType& world, int attackerPlayer, int attacker, int castleOwner);
bool ChangeLife(MonType& monster, int amount);
bool ChangeCastleLife(WorldType& world, int player, int amount);
void KillMonster(WorldType& world, int player, int monster);
// Appends a corpse. When the corpse list is full the oldest corpse makes room.
void AddCorpse(WorldType& world, int x, int y, const std::string& name);
// Removes a monster; later monsters move down one slot. A selection that designates a
// later monster of the same player follows it to its new slot.
void RemoveMonster(WorldType& world, int player, int monster);

// --- End of turn, resources and chance ----------------------------------------
void EndTurn(WorldType& world);
void Income(WorldType& world, int player);
int StealResource(WorldType& world, int victim);
void RefreshMonsters(WorldType& world, int player);
void RemoveDead(WorldType& world);
int AddRandomResource(WorldType& world, int player);
bool HasResource(const WorldType& world, int player, int amount, int index);
void PayResource(WorldType& world, int player, int amount, int index);

// The game's source of chance: uniform over 0..n-1 (0 when n is 0 or less). The same seed
// deals the same draws on every platform. A rule draws from the generator of the game being
// played (see RandomScope); outside any game, from one generator of the process, seeded with
// a fixed value.
int RandomBelow(int n);
// Seeds the process's generator.
void SeedRandom(std::uint32_t seed);
constexpr std::uint32_t DefaultRandomSeed = 20261215u;
using RandomEngine = std::mt19937;

// While it lives, the rules of this thread draw from engine: a game applies its actions inside
// one, so a copy of a game played forward draws from its own copy of the generator.
class RandomScope
{
  public:
    explicit RandomScope(RandomEngine& engine);
    ~RandomScope();
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;

  private:
    RandomEngine* previous_;
};

// --- Summoning ----------------------------------------------------------------
constexpr int NotInCatalogue = -1;
// The first catalogue entry whose Name is not empty and equals the name byte for byte; the
// search ends at the first entry with an empty Name. NotInCatalogue when there is none.
int FindCatalogueIndex(const DataType& catalogue, const std::string& name);
// Marks every row of both book tables the player can pay for. While the player's
// monster list is full no creature row is affordable.
void UpdateAffordable(WorldType& world, int player);
void BuildCastZone(WorldType& world);
void ClearCastZone(WorldType& world);
// Places a copy of catalogue entry k for the current player. Returns false, changing
// nothing, when the player's monster list is full or k is not a catalogue index.
bool Summon(WorldType& world, int x, int y, int k);

// --- Spells -------------------------------------------------------------------
// Why a row of the spells table cannot be cast now by the player on turn.
enum class SpellRefusal {
    None,        // it can: at least one cell is a target
    NotCastable, // the table says nothing the spell does
    CannotPay,
    CastThisTurn, // the player has cast a spell this turn already (one a turn)
    Waiting,      // a creature or a spell waits to be placed or cast
    NoTarget,     // nothing on the board would feel it
};
SpellRefusal WhyNotCast(const WorldType& world, int row);
// True when casting the row on (x, y) would change something: the cell is one of its targets.
bool SpellTargets(const WorldType& world, int row, int x, int y);
// Marks the spell's targets in the placing zone (CastZone, CastZoneValid 1).
void BuildSpellZone(WorldType& world, int row);
// Casts the row on (x, y) for the player on turn and takes its price, when (x, y) is a target
// and WhyNotCast says None; else changes nothing and returns false.
bool CastSpell(WorldType& world, int row, int x, int y);
// The end of a turn (of either player): every lasting spell counts down, and those at 0 end.
void EndLastingSpells(WorldType& world);
// True while a lasting spell with the effect is on the monster.
bool HasLasting(const MonType& monster, SpellEffect effect);
// The record of (x, y) while a spell keeps it closed; null for a cell that is not closed.
const ClosedCell* ClosedCellAt(const WorldType& world, int x, int y);
// True when a monster with MagicalProtection is untouched by the effect (a harmful one).
bool Harmful(SpellEffect effect, int amount);

// --- Victory -------------------------------------------------------------------
enum class Outcome { None, Player0Wins, Player1Wins, Draw };
struct Victory {
    Outcome Result = Outcome::None;
    std::string Message; // Windows-1251, as shown to the players
};
Victory CheckVictory(const WorldType& world);
