// The world record: every piece of state of one game, as plain fixed-size records.
//
// Board coordinates: column x 0..17 from the left, row y 0..15 from the top; every
// board grid is indexed [y][x]. Texts hold Windows-1251 bytes and are compared byte
// for byte. Nothing here allocates per record or grows: lists have fixed capacity and
// keep their order, and the rules never write past a capacity.
#pragma once

#include <string>

constexpr int BoardWidth = 18;
constexpr int BoardHeight = 16;
constexpr int PlayerCount = 2;
constexpr int MaxMonsters = 100;
constexpr int MaxCorpses = 50;
constexpr int MaxCorpsesHere = 10;
constexpr int MaxCatalogue = 100;
constexpr int MaxBookEntries = 100;
constexpr int BookLinesPerPage = 10;
constexpr int ResourceCount = 6;
constexpr int AbilityBytes = 5;
constexpr int MaxMagic = 100;
constexpr int MagicRecords = 50;
constexpr int NoPlayer = 255;
constexpr int MaxLastingSpells = 8; // lasting spells on one monster at once
constexpr int MaxClosedCells = 32;  // cells closed by spells at once

using Grid = int[BoardHeight][BoardWidth];

// What the board grids hold.
//   Map: terrain 0 void, 1 open ground, 2 player 0's land, 3 player 1's land, 4..8 open ground.
//   CastZone: 1 where the chosen creature may be placed, else 0.
//   MoveZone: 0, or distance * 10 + kind, the distance counting the monster's own cell as 1.
//   AttackZone: 0, or one of the AttackZone values below.
constexpr int VoidTerrain = 0;
enum MoveKind : int {
    MoveFree = 1,      // the monster on turn may end its move here
    MovePassOnly = 2,  // it may only pass over (a monster stands here)
    OtherMoveFree = 3, // the same for a monster of the player not on turn
    OtherMovePassOnly = 4,
};
enum AttackKind : int {
    AttackMonster = 1,      // a monster within reach of the monster on turn
    AttackCastle = 2,       // a castle cell within its reach
    OtherAttackMonster = 3, // the same for a monster of the player not on turn
    OtherAttackCastle = 4,
};
inline int MoveKindOf(int moveZone)
{
    return moveZone % 10;
}

// An ability is a bit in one of the five ability bytes: (byte index << 8) | bit.
enum class Ability : int {
    Fly = 0x0001,
    ItIsWall = 0x0002,
    WallWalk = 0x0004,
    InOut = 0x0008,
    BeDead = 0x0010,
    SunAttack = 0x0101,
    Poisoner = 0x0102,
    AttackOnBuild = 0x0104,
    Attack = 0x0108,
    Steal = 0x0201,
    DrinkBlood = 0x0202,
    TakeForse = 0x0204,
    Extract = 0x0208,
    Shield = 0x0301,
    PhysicalProtection = 0x0302,
    MagicalProtection = 0x0304,
    Resurection = 0x0308,
    Stone = 0x0401,
    Attacking = 0x0404,
    Poison = 0x0408,
};

// What a spell of the book's spells table does, read from the columns after its description.
// A spell with no target cannot be cast (the table's columns were absent or wrong).
enum class SpellTarget : int {
    None,
    Enemy,   // one monster of the other player
    Own,     // one monster of the caster
    Any,     // one monster of either player
    Area,    // every monster within Radius cells (in both directions) of the chosen cell
    Enemies, // every monster of the other player (chosen by pressing any of them)
    Allies,  // every monster of the caster
    Castle,  // a castle: the other player's for damage, the caster's own for healing
    Land,    // an empty cell of the caster's land
    Corpse,  // a cell where a corpse lies and no monster stands
};
enum class SpellEffect : int {
    None,
    Damage, // Amount of life taken
    Sun,    // Amount of life taken, twice as much from the undead
    Heal,   // Amount of life given back, up to the monster's (or castle's) full life
    Poison, // poisoned, as by a poisoner's blow (until cured or dead)
    Cure,   // the poison ends
    Power,  // Power changes by Amount (may be negative) for Turns turns
    Speed,  // Speed and the moves left change by Amount for Turns turns
    Drain,  // Power grows by Amount for good, Life falls by Amount (never below 1)
    Halve,  // blows against the monster are halved for Turns turns
    Ward,   // blows against the monster take nothing for Turns turns
    Wall,   // the cell is closed to standing and passing for Turns turns
    Raise,  // the newest corpse of the cell rises as the caster's monster
};

struct SpellType {
    SpellTarget Target = SpellTarget::None;
    SpellEffect Effect = SpellEffect::None;
    int Amount = 0;
    int Turns = 0;
    int Radius = 0;
    bool operator==(const SpellType&) const = default;
};

// A spell that lasts on a monster. Amount is the change it asks for; Applied is what it changed
// (the Power or Speed actually added, after the floor of 0). When one of them ends, the value is
// worked out again as if it had never been cast, so the changes come back exactly in any order.
// TurnsLeft counts down at every end of turn, either player's; at 0 the spell ends (1: at the end
// of the turn it was cast in).
struct LastingSpell {
    SpellEffect Effect = SpellEffect::None;
    int Applied = 0;
    int TurnsLeft = 0;
    int Row = 0; // the row of the spells table it was cast from
    int Amount = 0;
    bool operator==(const LastingSpell&) const = default;
};

// A cell closed by a spell: its terrain is kept here while the map says void.
struct ClosedCell {
    int X = 0;
    int Y = 0;
    int Terrain = 0;
    int Owner = 0; // the caster
    int TurnsLeft = 0;
    int Row = 0;
    bool operator==(const ClosedCell&) const = default;
};

struct MonType {
    int Power = 0;
    int Range = 0;
    int LineRange = 0;
    int MaxLife = 0;
    int Life = 0;
    int Speed = 0;
    int MovesLeft = 0;
    int Variant = 0;
    int X = 0;
    int Y = 0;
    int PlacedX = 0;
    int PlacedY = 0;
    unsigned char Abilities[AbilityBytes] = {};
    std::string Name;
    int MonMagic[MaxMagic] = {};
    int MonMagicCount = 0;
    int Reserved = 0;
    LastingSpell Lasting[MaxLastingSpells];
    int LastingCount = 0;
    bool operator==(const MonType&) const = default;
};

bool HasAbility(const MonType& monster, Ability ability);
void SetAbility(MonType& monster, Ability ability, bool on = true);

struct PlayerType {
    int MaxLife = 0;
    int Life = 0;
    int Reserved[3] = {};
    int Index = 0;
    std::string Name;
    std::string Castle;
    MonType Monsters[MaxMonsters];
    int MonsterCount = 0;
    int Resources[ResourceCount] = {};
    bool operator==(const PlayerType&) const = default;
};

struct CorpseType {
    int X = 0;
    int Y = 0;
    int Reserved1 = 0;
    std::string Name;
    int Reserved2 = 0;
    int Reserved3 = 0;
    bool operator==(const CorpseType&) const = default;
};

struct TMagic {
    int Id = 0;
    std::string Name;
    int Value = 0;
    bool operator==(const TMagic&) const = default;
};

enum SelectionKind : int { SelectPlace = 0, SelectMonster = 1, SelectCorpse = 2 };

struct Selection {
    int Kind = 0; // SelectPlace, SelectMonster or SelectCorpse: what the info panel describes
    int CorpseCursor = 0;
    int X = 0;
    int Y = 0;
    int Player = NoPlayer;
    int Monster = 0;
    int CorpsesHere = 0;
    int CorpseIds[MaxCorpsesHere] = {};
    bool operator==(const Selection&) const = default;
};

// One table of the spell book: at most 100 entries, 10 to a page.
struct Book1Type {
    int Pages = 0;
    int LastPageCount = 0;
    int Id[MaxBookEntries] = {};
    std::string Name[MaxBookEntries];
    int Cost[ResourceCount][MaxBookEntries] = {};
    int Affordable[MaxBookEntries] = {};
    std::string Description[MaxBookEntries];
    SpellType Spell[MaxBookEntries]; // spells table only: what casting the row does
    bool operator==(const Book1Type&) const = default;
};

constexpr int SpellsTable = 0;
constexpr int CreaturesTable = 1;

struct BookType {
    int Table = SpellsTable; // the table shown: SpellsTable or CreaturesTable
    int Page = 0;
    int Line = 0;
    Book1Type Spells;
    Book1Type Creatures;
    bool operator==(const BookType&) const = default;
};

// The monster catalogue: one entry per row of the catalogue file, in file order.
struct DataType {
    MonType Monsters[MaxCatalogue];
    std::string Notes[MaxCatalogue];
    bool operator==(const DataType&) const = default;
};

struct WorldType {
    PlayerType Players[PlayerCount];
    CorpseType Corpses[MaxCorpses];
    int CorpseCount = 0;
    TMagic Magics[MagicRecords];
    int MagicCount = 0;
    ClosedCell Closed[MaxClosedCells];
    int ClosedCount = 0;
    int SpellCast = 0; // 1 once the player on turn has cast a spell this turn (one a turn)
    int CurrentPlayer = 0;
    int BookOpen = 0;
    int CastZoneValid = 0;
    int MoveZoneValid = 0;
    int AttackZoneValid = 0;
    Grid Map = {};
    Grid CastZone = {};
    Grid MoveZone = {};
    Grid AttackZone = {};
    ::Selection Selection;
    BookType Book;
    DataType Catalogue;
    bool operator==(const WorldType&) const = default;
};

// True when (x, y) is a cell of the board.
bool OnBoard(int x, int y);
// True for player 0 or 1.
bool ValidPlayer(int player);
// The monster the selection designates, when it designates one that lives (Kind 1).
MonType* SelectedMonster(WorldType& world);

// True when a live monster of either player stands on (x, y).
bool MonsterAt(const WorldType& world, int x, int y);
// 1 on a cell of player 0's castle, 2 on a cell of player 1's castle, else 0.
int CastleAt(const WorldType& world, int x, int y);
