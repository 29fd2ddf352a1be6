#include "rules/board_click.h"

#include "rules/events.h"
#include "rules/rules.h"

namespace
{

void SelectWithZones(WorldType& world, int x, int y)
{
    SelectCell(world, x, y);
    BuildMoveZone(world);
    BuildAttackZone(world);
}

// After a strike from the board: the striker loses its permission to strike unless the
// option keeps it, and both zones follow what the strike changed.
void AfterStrike(WorldType& world, PlayOptions options)
{
    if (!options.NonStopAttack)
        if (MonType* striker = SelectedMonster(world))
            SetAbility(*striker, Ability::Attack, false);
    BuildMoveZone(world);
    BuildAttackZone(world);
}

// The selected monster strikes toward x,y: what the blow does follows as its own events.
void RecordStrike(WorldType& world, int x, int y)
{
    const MonType* striker = SelectedMonster(world);
    if (striker == nullptr || !Recording())
        return;
    Record({.What = Event::Kind::Struck,
            .Player = world.Selection.Player,
            .Monster = world.Selection.Monster,
            .X = striker->X,
            .Y = striker->Y,
            .ToX = x,
            .ToY = y,
            .Name = striker->Name});
}

void Place(WorldType& world, int x, int y, Purchase purchase, ClickResult& result)
{
    const int player = world.CurrentPlayer;
    if (purchase.Spell) {
        result.Cast = CastSpell(world, purchase.Row, x, y);
        ClearCastZone(world);
        ClearAttackZone(world);
        ClearMoveZone(world);
        SelectWithZones(world, x, y);
        return;
    }
    const bool priced = purchase.Row >= 0 && purchase.Row < MaxBookEntries;
    result.Placed = priced && Summon(world, x, y, purchase.Creature);
    if (result.Placed) {
        for (int r = 0; r < ResourceCount; ++r)
            PayResource(world, player, world.Book.Creatures.Cost[r][purchase.Row], r);
        const PlayerType& owner = world.Players[player];
        if (Recording())
            Record({.What = Event::Kind::Placed,
                    .Player = player,
                    .Monster = owner.MonsterCount - 1,
                    .X = x,
                    .Y = y,
                    .Row = purchase.Row,
                    .Name = owner.Monsters[owner.MonsterCount - 1].Name});
    }
    ClearCastZone(world);
    ClearAttackZone(world);
    ClearMoveZone(world);
    SelectWithZones(world, x, y);
}

} // namespace

Choice ChooseCreature(WorldType& world, int row, Purchase& placing)
{
    if (row < 0 || row >= MaxBookEntries || world.CastZoneValid == 1)
        return Choice::Refused;
    UpdateAffordable(world, world.CurrentPlayer);
    if (world.Book.Creatures.Affordable[row] == 0)
        return Choice::Refused;
    const int creature = FindCatalogueIndex(world.Catalogue, world.Book.Creatures.Name[row]);
    if (creature == NotInCatalogue) {
        placing.Creature = 0;
        return Choice::UnknownCreature;
    }
    placing = {creature, row};
    world.BookOpen = 0;
    BuildCastZone(world);
    return Choice::Chosen;
}

SpellRefusal ChooseSpell(WorldType& world, int row, Purchase& placing)
{
    const SpellRefusal refusal = WhyNotCast(world, row);
    if (refusal != SpellRefusal::None)
        return refusal;
    placing = {0, row, true};
    world.BookOpen = 0;
    BuildSpellZone(world, row);
    return refusal;
}

ClickRules DecideClick(const WorldType& world, MouseButton button, int x, int y)
{
    ClickRules rules;
    if (!OnBoard(x, y))
        return rules;
    if (world.BookOpen == 1) {
        rules.CloseBook = true;
        return rules;
    }
    const bool ground = world.Map[y][x] != VoidTerrain;
    // A spell's zone may hold a castle cell of void terrain; a creature's holds land only.
    if (button == MouseButton::Left && world.CastZoneValid == 1 && world.CastZone[y][x] == 1)
        rules.Place = true;
    else if (button == MouseButton::Left && ground) {
        if (world.CastZoneValid == 0)
            rules.Select = true;
        else if (world.CastZoneValid == 1 && world.CastZone[y][x] == 0)
            rules.CancelPlacing = true;
    }
    if (button == MouseButton::Right) {
        const int attack = world.AttackZone[y][x];
        rules.Move = ground && MoveKindOf(world.MoveZone[y][x]) == MoveFree;
        rules.Strike = ground && (attack == AttackMonster || attack == AttackCastle);
        rules.StrikeCastle = attack == AttackCastle;
    }
    return rules;
}

ClickResult ClickBoard(WorldType& world, MouseButton button, int x, int y, Purchase purchase,
                       PlayOptions options)
{
    ClickResult result;
    result.Rules = DecideClick(world, button, x, y);
    result.FromX = world.Selection.X;
    result.FromY = world.Selection.Y;
    const ClickRules& rules = result.Rules;

    if (rules.CloseBook) {
        world.BookOpen = 0;
        return result;
    }
    if (rules.Select) {
        SelectCell(world, x, y);
        ClearMoveZone(world);
        ClearAttackZone(world);
        if (world.Selection.Kind == SelectMonster) {
            BuildMoveZone(world);
            BuildAttackZone(world);
        }
    }
    if (rules.Place)
        Place(world, x, y, purchase, result);
    if (rules.CancelPlacing)
        ClearCastZone(world);

    // The striker's line range is read before anything moves or strikes.
    const MonType* striker = SelectedMonster(world);
    const bool lineStrike = striker != nullptr && striker->LineRange >= 2;
    if (rules.Move) {
        MoveMonster(world, x, y, options.NonStop);
        SelectWithZones(world, x, y);
    }
    if (rules.Strike) {
        RecordStrike(world, x, y);
        if (lineStrike)
            LineAttack(world, x, y);
        else
            AttackCell(world, x, y);
        AfterStrike(world, options);
    }
    if (rules.StrikeCastle) {
        RecordStrike(world, x, y);
        AttackCell(world, x, y);
        AfterStrike(world, options);
    }
    // A monster moved or killed while a creature waits to be placed changes which cells of the
    // land are free: the placing zone follows, so a creature never lands on a monster.
    if (world.CastZoneValid == 1 && (rules.Move || rules.Strike || rules.StrikeCastle)) {
        ClearCastZone(world);
        if (purchase.Spell)
            BuildSpellZone(world, purchase.Row);
        else
            BuildCastZone(world);
        result.PlacingZoneChanged = true;
    }
    return result;
}
