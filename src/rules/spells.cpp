// Casting the spells of the book: their targets, their effects, and the lasting ones' end.
#include "rules/events.h"
#include "rules/rules.h"

#include <algorithm>
#include <climits>

namespace
{

bool ValidRow(int row)
{
    // A row indexes the book's spell columns; negative rows and rows at or past MaxBookEntries are
    // turned away before any array is read.
    return row >= 0 && row < MaxBookEntries;
}

int Other(int player)
{
    // The opponent of player, wrapping the last index back to 0; if PlayerCount is 2, 0 gives 1
    // and 1 gives 0.
    return (player + 1) % PlayerCount;
}

// The current player can cast only if every resource covers the row's price; one resource short
// refuses. Cost is indexed by resource first and row second.
bool CanPay(const WorldType& world, int row)
{
    const PlayerType& caster = world.Players[world.CurrentPlayer];
    for (int r = 0; r < ResourceCount; ++r)
        if (world.Book.Spells.Cost[r][row] > caster.Resources[r])
            return false;
    return true;
}

// Adds in 64 bits so the sum cannot overflow, then clamps it to [0, INT_MAX]: AddFloored(3, -5)
// gives 0 and AddFloored(INT_MAX, 1) stays at INT_MAX.
int AddFloored(int value, int amount)
{
    const long long sum = static_cast<long long>(value) + amount;
    return static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
}

// Whether the spell would change this monster at all. Targets uses it to decide whether a cell is
// worth casting on, and CastOnMonster uses it to skip monsters. Magical protection blocks only
// harmful spells, so a protected monster still takes heals, cures and positive power or speed.
bool AffectsMonster(const SpellType& spell, const MonType& monster)
{
    if (Harmful(spell.Effect, spell.Amount) && HasAbility(monster, Ability::MagicalProtection))
        return false;
    // Lasting effects need a free entry in the Lasting array; a negative count is treated as
    // having no room.
    const bool roomToLast = monster.LastingCount >= 0 && monster.LastingCount < MaxLastingSpells;
    switch (spell.Effect) {
    case SpellEffect::Damage:
    case SpellEffect::Sun:
    case SpellEffect::Drain:
        return spell.Amount > 0;
    case SpellEffect::Heal:
        // Healing a monster that is already at full life counts as no effect.
        return spell.Amount > 0 && monster.Life < monster.MaxLife;
    case SpellEffect::Poison:
        return !HasAbility(monster, Ability::Poison);
    case SpellEffect::Cure:
        return HasAbility(monster, Ability::Poison);
    case SpellEffect::Power:
        // Lowering power counts only while power is above 0, because AddFloored would leave 0
        // unchanged. An Amount of 0 never counts.
        return roomToLast && (spell.Amount > 0 || (spell.Amount < 0 && monster.Power > 0));
    case SpellEffect::Speed:
        return roomToLast && (spell.Amount > 0 || (spell.Amount < 0 && monster.Speed > 0));
    case SpellEffect::Halve:
    case SpellEffect::Ward:
        return roomToLast;
    // Effects not listed here, Wall and Raise included, never act on a monster.
    default:
        return false;
    }
}

// Enemy and Enemies share one side rule, and so do Own and Allies. An unknown target picks no one.
bool SideTaken(SpellTarget target, int caster, int owner)
{
    switch (target) {
    case SpellTarget::Enemy:
    case SpellTarget::Enemies:
        return owner != caster;
    case SpellTarget::Own:
    case SpellTarget::Allies:
        return owner == caster;
    case SpellTarget::Any:
    case SpellTarget::Area:
        return true;
    default:
        return false;
    }
}

// The monster standing on (x, y): its owner and slot, or false.
bool FindMonster(const WorldType& world, int x, int y, int& owner, int& slot)
{
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& player = world.Players[p];
        for (int j = 0; j < player.MonsterCount && j < MaxMonsters; ++j) {
            if (player.Monsters[j].X == x && player.Monsters[j].Y == y) {
                owner = p;
                slot = j;
                return true;
            }
        }
    }
    return false;
}

bool InArea(const MonType& monster, int x, int y, int radius)
{
    // The area is a square: a radius of 1 covers the 3 by 3 block around (x, y), diagonals
    // included.
    return std::abs(monster.X - x) <= radius && std::abs(monster.Y - y) <= radius;
}

// Every monster the spell cast on (x, y) reaches, whether or not it feels it.
template <typename Visit>
void ForEachReached(const WorldType& world, const SpellType& spell, int x, int y, Visit visit)
{
    const int caster = world.CurrentPlayer;
    int owner = 0;
    int slot = 0;
    // A single-target spell visits at most the monster on the cell. Enemies and Allies need a
    // monster of the right side on the clicked cell, then visit every monster of that side
    // wherever it stands. Area visits every monster of both sides within Radius, even if the
    // centre cell is empty.
    switch (spell.Target) {
    case SpellTarget::Enemy:
    case SpellTarget::Own:
    case SpellTarget::Any:
        if (FindMonster(world, x, y, owner, slot) && SideTaken(spell.Target, caster, owner))
            visit(owner, slot);
        return;
    case SpellTarget::Area:
    case SpellTarget::Enemies:
    case SpellTarget::Allies: {
        // Group spells other than Area must be anchored on a monster of the right side; otherwise
        // nothing is visited.
        if (spell.Target != SpellTarget::Area &&
            !(FindMonster(world, x, y, owner, slot) && SideTaken(spell.Target, caster, owner)))
            return;
        // Later slots first, so a death, which moves later monsters down, skips nobody.
        for (int p = 0; p < PlayerCount; ++p) {
            if (!SideTaken(spell.Target, caster, p))
                continue;
            const PlayerType& player = world.Players[p];
            // Taking the min with MaxMonsters keeps an oversized count from indexing past the
            // array.
            for (int j = std::min(player.MonsterCount, MaxMonsters) - 1; j >= 0; --j)
                if (spell.Target != SpellTarget::Area || InArea(player.Monsters[j], x, y, spell.Radius))
                    visit(p, j);
        }
        return;
    }
    default:
        return;
    }
}

// Returns the highest-indexed corpse lying on (x, y), or -1 if there is none. Only the first
// min(CorpseCount, MaxCorpses) entries are considered.
int NewestCorpse(const WorldType& world, int x, int y)
{
    for (int i = std::min(world.CorpseCount, MaxCorpses) - 1; i >= 0; --i)
        if (world.Corpses[i].X == x && world.Corpses[i].Y == y)
            return i;
    return -1;
}

// Whether the spell has something to act on at (x, y) for the current player. Refusal,
// BuildSpellZone and CastSpell all depend on it, so changing it changes both what can be cast and
// where.
bool Targets(const WorldType& world, const SpellType& spell, int x, int y)
{
    if (!OnBoard(x, y) || !ValidPlayer(world.CurrentPlayer))
        return false;
    const int caster = world.CurrentPlayer;
    switch (spell.Target) {
    case SpellTarget::Castle: {
        // CastleAt returns 1 or 2 for a castle cell and 0 otherwise, so subtracting 1 gives the
        // owning player's index or -1.
        const int castle = CastleAt(world, x, y) - 1;
        if (castle < 0 || spell.Amount <= 0)
            return false;
        // Damage and Sun aim only at the opponent's castle. Heal aims only at the caster's own
        // castle, and only while its life is below MaxLife.
        if (spell.Effect == SpellEffect::Damage || spell.Effect == SpellEffect::Sun)
            return castle == Other(caster);
        if (spell.Effect == SpellEffect::Heal)
            return castle == caster && world.Players[castle].Life < world.Players[castle].MaxLife;
        return false;
    }
    case SpellTarget::Land:
        // A wall needs a free Closed entry and an empty cell with no castle whose terrain equals
        // caster + 2, which is terrain 2 for player 0.
        return spell.Effect == SpellEffect::Wall && world.ClosedCount >= 0 &&
               world.ClosedCount < MaxClosedCells && world.Map[y][x] == caster + 2 &&
               !MonsterAt(world, x, y) && CastleAt(world, x, y) == 0;
    case SpellTarget::Corpse: {
        // Raising needs a cell that is not void and holds no monster or castle, room in the
        // caster's army, and a newest corpse whose name is still in the catalogue. RaiseCorpse
        // relies on all of these having passed.
        if (spell.Effect != SpellEffect::Raise || world.Map[y][x] == VoidTerrain || MonsterAt(world, x, y) ||
            CastleAt(world, x, y) != 0 || world.Players[caster].MonsterCount >= MaxMonsters)
            return false;
        const int corpse = NewestCorpse(world, x, y);
        return corpse >= 0 &&
               FindCatalogueIndex(world.Catalogue, world.Corpses[corpse].Name) != NotInCatalogue;
    }
    default: {
        // An Area spell centred on a void cell is refused unless that cell belongs to a castle.
        if (spell.Target == SpellTarget::Area && world.Map[y][x] == VoidTerrain && CastleAt(world, x, y) == 0)
            return false;
        bool felt = false;
        // The cell counts if at least one reached monster would feel the spell. Once felt is true,
        // the short-circuit stops calling AffectsMonster.
        ForEachReached(world, spell, x, y, [&](int p, int j) {
            felt = felt || AffectsMonster(spell, world.Players[p].Monsters[j]);
        });
        return felt;
    }
    }
}

// Stores a timed effect; when the list is full or its count is out of range, the effect is dropped
// without notice. Turns below 1 are raised to 1, so the entry lasts until the next
// EndLastingSpells call. The stored applied value is what EndLastingSpells later takes back.
void AddLasting(MonType& monster, SpellEffect effect, int applied, int turns, int row)
{
    if (monster.LastingCount < 0 || monster.LastingCount >= MaxLastingSpells)
        return;
    monster.Lasting[monster.LastingCount++] = {effect, applied, std::max(turns, 1), row};
}

// The value a spell's effect changes on a monster: its life, power or speed, or 1 while a state
// such as poison or a ward holds and 0 without it.
int AffectedValue(const MonType& monster, SpellEffect effect)
{
    switch (effect) {
    case SpellEffect::Power:
        return monster.Power;
    case SpellEffect::Speed:
        return monster.Speed;
    case SpellEffect::Poison:
    case SpellEffect::Cure:
        return HasAbility(monster, Ability::Poison) ? 1 : 0;
    case SpellEffect::Halve:
    case SpellEffect::Ward:
        // Because a second Halve or Ward entry still reads 1, before and after look the same when
        // the state is already present.
        return HasLasting(monster, effect) ? 1 : 0;
    default:
        return monster.Life;
    }
}

// The spell's effect on one monster; true when it dies of it (the caller then kills it).
bool ApplyToMonster(MonType& monster, const SpellType& spell, int row);

// The spell on one monster it reaches; a death moves the owner's later monsters down a slot.
void CastOnMonster(WorldType& world, const SpellType& spell, int row, int owner, int slot)
{
    // The value is read before and after ApplyToMonster so the event shows the change: a monster
    // with 5 life hit by Damage 3 records 5, then 2. The event is recorded before KillMonster, so
    // the slot and name still describe the dying monster.
    MonType& monster = world.Players[owner].Monsters[slot];
    if (!AffectsMonster(spell, monster))
        return;
    const int before = AffectedValue(monster, spell.Effect);
    const bool killed = ApplyToMonster(monster, spell, row);
    if (Recording())
        Record({.What = Event::Kind::Affected,
                .Player = owner,
                .Monster = slot,
                .X = monster.X,
                .Y = monster.Y,
                .Before = before,
                .After = AffectedValue(monster, spell.Effect),
                .Amount = spell.Turns,
                .Row = row,
                .Effect = spell.Effect,
                .Name = monster.Name});
    if (killed)
        KillMonster(world, owner, slot);
}

// Only Damage and Sun can report a death, through ChangeLife's result; every other effect returns
// false.
bool ApplyToMonster(MonType& monster, const SpellType& spell, int row)
{
    switch (spell.Effect) {
    case SpellEffect::Damage:
    case SpellEffect::Sun: {
        long long damage = spell.Amount;
        // Sun deals double damage to monsters with BeDead. The product stays in 64 bits and is
        // capped at INT_MAX before negation, so an Amount of 2000000000 doubled becomes -INT_MAX
        // instead of overflowing.
        if (spell.Effect == SpellEffect::Sun && HasAbility(monster, Ability::BeDead))
            damage *= 2;
        return ChangeLife(monster, static_cast<int>(-std::min<long long>(damage, INT_MAX)));
    }
    case SpellEffect::Heal:
        ChangeLife(monster, spell.Amount);
        return false;
    case SpellEffect::Poison:
        SetAbility(monster, Ability::Poison);
        return false;
    case SpellEffect::Cure:
        SetAbility(monster, Ability::Poison, false);
        return false;
    case SpellEffect::Power: {
        const int before = monster.Power;
        monster.Power = AddFloored(before, spell.Amount);
        // Stores the change actually made, not the amount asked for. Power 2 with Amount -5 drops
        // to 0 and stores -2, so the spell's end gives back exactly 2.
        AddLasting(monster, spell.Effect, monster.Power - before, spell.Turns, row);
        return false;
    }
    case SpellEffect::Speed: {
        const int before = monster.Speed;
        monster.Speed = AddFloored(before, spell.Amount);
        const int applied = monster.Speed - before;
        // Moves left shift by the same applied change, so a boost can be used this turn; a cut
        // cannot take MovesLeft below 0.
        monster.MovesLeft = AddFloored(monster.MovesLeft, applied);
        AddLasting(monster, spell.Effect, applied, spell.Turns, row);
        return false;
    }
    case SpellEffect::Drain:
        // Drain is permanent: no lasting entry is added. Life drops by Amount but never below 1,
        // so Drain never kills.
        monster.Power = AddFloored(monster.Power, spell.Amount);
        monster.Life =
            static_cast<int>(std::max<long long>(1, static_cast<long long>(monster.Life) - spell.Amount));
        return false;
    case SpellEffect::Halve:
    case SpellEffect::Ward:
        // Halve and Ward change no number here. Their presence in Lasting, as HasLasting reports
        // it, is the whole effect.
        AddLasting(monster, spell.Effect, 0, spell.Turns, row);
        return false;
    default:
        return false;
    }
}

// Saves the cell's terrain together with its owner, duration and row so EndLastingSpells can
// restore it, then turns the cell void. Targets has already checked that ClosedCount has room.
void CloseCell(WorldType& world, const SpellType& spell, int row, int x, int y)
{
    world.Closed[world.ClosedCount++] = {
        x, y, world.Map[y][x], world.CurrentPlayer, std::max(spell.Turns, 1), row};
    world.Map[y][x] = VoidTerrain;
    if (Recording())
        Record({.What = Event::Kind::WallUp,
                .Player = world.CurrentPlayer,
                .X = x,
                .Y = y,
                .Amount = std::max(spell.Turns, 1),
                .Row = row});
}

void RaiseCorpse(WorldType& world, int x, int y)
{
    // The index stays valid across Summon, because Summon does not touch the corpse list.
    const int corpse = NewestCorpse(world, x, y);
    const int creature = FindCatalogueIndex(world.Catalogue, world.Corpses[corpse].Name);
    if (!Summon(world, x, y, creature))
        return;
    // The risen creature stands up this turn and acts from the next one.
    PlayerType& caster = world.Players[world.CurrentPlayer];
    // Summon appends, so the new creature sits in the last occupied slot.
    MonType& risen = caster.Monsters[caster.MonsterCount - 1];
    risen.MovesLeft = 0;
    SetAbility(risen, Ability::Attack, false);
    if (Recording())
        Record({.What = Event::Kind::Raised,
                .Player = world.CurrentPlayer,
                .Monster = caster.MonsterCount - 1,
                .X = x,
                .Y = y,
                .Name = risen.Name});
    // The raised corpse is removed by shifting later entries down one place and clearing the freed
    // last slot. With 4 corpses and corpse 1 raised, entries 2 and 3 move to 1 and 2, and slot 3
    // is reset.
    const int count = std::min(world.CorpseCount, MaxCorpses);
    std::move(world.Corpses + corpse + 1, world.Corpses + count, world.Corpses + corpse);
    world.Corpses[count - 1] = CorpseType{};
    world.CorpseCount = count - 1;
}

// Checks in a fixed order and returns the first reason found: an unknown or empty row, no valid
// current player, a spell already cast this turn, too few resources, a built zone (only when
// waiting is not allowed), and finally no target anywhere. The board scan stops at the first cell
// that can be targeted.
SpellRefusal Refusal(const WorldType& world, int row, bool waitingAllowed)
{
    if (!ValidRow(row) || world.Book.Spells.Spell[row].Target == SpellTarget::None)
        return SpellRefusal::NotCastable;
    if (!ValidPlayer(world.CurrentPlayer))
        return SpellRefusal::NotCastable;
    if (world.SpellCast != 0)
        return SpellRefusal::CastThisTurn;
    if (!CanPay(world, row))
        return SpellRefusal::CannotPay;
    // CastSpell passes waitingAllowed as true, so the zone built for this very spell does not
    // block its own cast.
    if (!waitingAllowed && world.CastZoneValid == 1)
        return SpellRefusal::Waiting;
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (Targets(world, world.Book.Spells.Spell[row], x, y))
                return SpellRefusal::None;
    return SpellRefusal::NoTarget;
}

} // namespace

// Damage, Sun and Poison always count as harmful; Power and Speed count only when lowering. Any
// other effect, healing included, never does. AffectsMonster uses this to let magical protection
// block a spell.
bool Harmful(SpellEffect effect, int amount)
{
    switch (effect) {
    case SpellEffect::Damage:
    case SpellEffect::Sun:
    case SpellEffect::Poison:
        return true;
    case SpellEffect::Power:
    case SpellEffect::Speed:
        return amount < 0;
    default:
        return false;
    }
}

// Passes waitingAllowed as false, so a built zone counts as a reason to refuse here.
SpellRefusal WhyNotCast(const WorldType& world, int row)
{
    return Refusal(world, row, false);
}

bool SpellTargets(const WorldType& world, int row, int x, int y)
{
    return ValidRow(row) && Targets(world, world.Book.Spells.Spell[row], x, y);
}

// Rebuilds the zone from nothing, marking each cell that SpellTargets accepts for row. It marks
// the zone valid even when no cell qualified.
void BuildSpellZone(WorldType& world, int row)
{
    ClearCastZone(world);
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            if (SpellTargets(world, row, x, y))
                world.CastZone[y][x] = 1;
    world.CastZoneValid = 1;
}

// Checks every refusal and the chosen cell again before paying, so a failed call changes nothing.
// After payment, SpellCast blocks a second cast until EndTurn clears it.
bool CastSpell(WorldType& world, int row, int x, int y)
{
    if (Refusal(world, row, true) != SpellRefusal::None || !SpellTargets(world, row, x, y))
        return false;
    // The spell row is copied, so the effects read fixed values while they run.
    const SpellType spell = world.Book.Spells.Spell[row];
    for (int r = 0; r < ResourceCount; ++r)
        PayResource(world, world.CurrentPlayer, world.Book.Spells.Cost[r][row], r);
    world.SpellCast = 1;
    if (Recording())
        Record({.What = Event::Kind::Cast,
                .Player = world.CurrentPlayer,
                .X = x,
                .Y = y,
                .Row = row,
                .Effect = spell.Effect,
                .Name = world.Book.Spells.Name[row]});
    switch (spell.Target) {
    case SpellTarget::Castle: {
        const int castle = CastleAt(world, x, y) - 1;
        const long long amount =
            spell.Effect == SpellEffect::Heal ? spell.Amount : -static_cast<long long>(spell.Amount);
        // before falls back to 0 when there is no castle, although Targets has already required
        // one.
        const int before = ValidPlayer(castle) ? world.Players[castle].Life : 0;
        ChangeCastleLife(world, castle, static_cast<int>(std::clamp<long long>(amount, -INT_MAX, INT_MAX)));
        if (Recording() && ValidPlayer(castle))
            Record({.What = Event::Kind::CastleHit,
                    .Player = castle,
                    .X = x,
                    .Y = y,
                    .Before = before,
                    .After = world.Players[castle].Life,
                    .Row = row,
                    .Effect = spell.Effect});
        return true;
    }
    case SpellTarget::Land:
        CloseCell(world, spell, row, x, y);
        return true;
    case SpellTarget::Corpse:
        RaiseCorpse(world, x, y);
        return true;
    default:
        // CastOnMonster may kill the monster during the visit, which moves later slots down;
        // ForEachReached's visit order is what keeps every reached monster visited exactly once.
        ForEachReached(world, spell, x, y, [&](int p, int j) { CastOnMonster(world, spell, row, p, j); });
        return true;
    }
}

// Counts down each listed lasting spell on each monster, then each closed cell, by one turn.
// Expired entries are removed, the kept ones are packed to the front in their old order, and the
// tail is cleared. EndTurn calls it once per change of turn.
void EndLastingSpells(WorldType& world)
{
    for (PlayerType& owner : world.Players)
        for (int j = 0; j < std::min(owner.MonsterCount, MaxMonsters); ++j) {
            MonType& monster = owner.Monsters[j];
            int kept = 0;
            for (int i = 0; i < std::clamp(monster.LastingCount, 0, MaxLastingSpells); ++i) {
                LastingSpell lasting = monster.Lasting[i];
                // An entry with 1 turn left ends on this call.
                if (--lasting.TurnsLeft > 0) {
                    monster.Lasting[kept++] = lasting;
                    continue;
                }
                if (Recording())
                    Record({.What = Event::Kind::LastingEnded,
                            .Player = static_cast<int>(&owner - world.Players),
                            .Monster = j,
                            .X = monster.X,
                            .Y = monster.Y,
                            .Row = lasting.Row,
                            .Effect = lasting.Effect,
                            .Name = monster.Name});
                // Ending gives back the recorded change through AddFloored, so a Power +3 spell
                // that raised 4 to 7 brings power back to 4. Halve and Ward entries simply
                // disappear.
                if (lasting.Effect == SpellEffect::Power)
                    monster.Power = AddFloored(monster.Power, -lasting.Applied);
                if (lasting.Effect == SpellEffect::Speed)
                    monster.Speed = AddFloored(monster.Speed, -lasting.Applied);
            }
            for (int i = kept; i < MaxLastingSpells; ++i)
                monster.Lasting[i] = LastingSpell{};
            monster.LastingCount = kept;
        }
    int kept = 0;
    for (int i = 0; i < std::clamp(world.ClosedCount, 0, MaxClosedCells); ++i) {
        ClosedCell cell = world.Closed[i];
        if (--cell.TurnsLeft > 0) {
            world.Closed[kept++] = cell;
            continue;
        }
        // The saved terrain is restored only for cells on the board; the entry is dropped either
        // way.
        if (OnBoard(cell.X, cell.Y))
            world.Map[cell.Y][cell.X] = cell.Terrain;
        if (Recording())
            Record({.What = Event::Kind::WallDown, .Player = cell.Owner, .X = cell.X, .Y = cell.Y, .Row = cell.Row});
    }
    for (int i = kept; i < MaxClosedCells; ++i)
        world.Closed[i] = ClosedCell{};
    world.ClosedCount = kept;
}

bool HasLasting(const MonType& monster, SpellEffect effect)
{
    for (int i = 0; i < std::clamp(monster.LastingCount, 0, MaxLastingSpells); ++i)
        if (monster.Lasting[i].Effect == effect)
            return true;
    return false;
}

// Returns a pointer into world.Closed. It is valid only until EndLastingSpells packs that array or
// CloseCell appends to it.
const ClosedCell* ClosedCellAt(const WorldType& world, int x, int y)
{
    for (int i = 0; i < std::clamp(world.ClosedCount, 0, MaxClosedCells); ++i)
        if (world.Closed[i].X == x && world.Closed[i].Y == y)
            return &world.Closed[i];
    return nullptr;
}
