/*
 * Turns player actions into rule calls. Describe words an action, Accepts asks the rules whether
 * they would take it without changing anything, and Apply hands each kind to its rule function
 * through ApplyRecorded. Apply sets the game's random source for the whole call and, unless told
 * to skip it, gathers the events the rules report into the game's history.
 */
#include "game/action.h"

#include "rules/rules.h"

namespace
{

Change Choose(Game& game, int row)
{
    Change change;
    const Choice choice = ChooseCreature(*game.World, row, game.Placing);
    // Both a chosen creature and an unknown name count as accepted; only a refusal does not.
    change.Accepted = choice != Choice::Refused;
    change.Chosen = choice == Choice::Chosen;
    change.UnknownCreature = choice == Choice::UnknownCreature;
    return change;
}

Change ChooseSpellRow(Game& game, int row)
{
    Change change;
    change.Refused = ChooseSpell(*game.World, row, game.Placing);
    change.Accepted = change.Refused == SpellRefusal::None;
    change.Chosen = change.Accepted;
    return change;
}

Change FinishTurn(Game& game)
{
    Change change;
    WorldType& world = *game.World;
    // Whatever waited to be placed or cast is dropped before the turn is logged and handed over.
    ClearCastZone(world);
    change.Logged.Turn = game.TurnNumber;
    if (ValidPlayer(world.CurrentPlayer))
        change.Logged.Player = world.Players[world.CurrentPlayer].Name;
    game.TurnLog.push_back(change.Logged);
    // Player 1 is the second side, so the number grows once both sides have ended a turn: player
    // 0's and player 1's first turns share number 1, then comes 2.
    if (world.CurrentPlayer == 1)
        ++game.TurnNumber;
    EndTurn(world);
    // Recorded after EndTurn, so the event names the player now on turn and the new number;
    // AddToLog opens that player's entry from it.
    if (Recording())
        Record({.What = Event::Kind::TurnPassed, .Player = world.CurrentPlayer, .Amount = game.TurnNumber});
    // Selecting the same cell again rebuilds the selection for the new player before the zones are
    // built from it.
    SelectCell(world, world.Selection.X, world.Selection.Y);
    BuildMoveZone(world);
    BuildAttackZone(world);
    change.Accepted = true;
    change.TurnEnded = true;
    return change;
}

const char* ButtonName(MouseButton button)
{
    switch (button) {
    case MouseButton::Left:
        return "left";
    case MouseButton::Right:
        return "right";
    default:
        return "other";
    }
}

} // namespace

std::string Describe(const Action& action)
{
    switch (action.What) {
    case Action::Kind::Press:
        return std::string(ButtonName(action.Button)) + " " + std::to_string(action.X) + "," +
               std::to_string(action.Y);
    case Action::Kind::Choose:
        return "choose " + std::to_string(action.Row);
    case Action::Kind::ChooseSpell:
        return "spell " + std::to_string(action.Row);
    case Action::Kind::EndTurn:
        break;
    }
    return "end turn";
}

bool Accepts(const Game& game, const Action& action)
{
    const WorldType& world = *game.World;
    switch (action.What) {
    case Action::Kind::Press:
        return DecideClick(world, action.Button, action.X, action.Y).Any();
    case Action::Kind::Choose: {
        // A row is refused while something already waits to be placed (CastZoneValid 1).
        if (action.Row < 0 || action.Row >= MaxBookEntries || world.CastZoneValid == 1 ||
            !ValidPlayer(world.CurrentPlayer))
            return false;
        const PlayerType& buyer = world.Players[world.CurrentPlayer];
        if (buyer.MonsterCount >= MaxMonsters)
            return false;
        // Every resource must cover the row's cost; one short resource refuses the row.
        for (int r = 0; r < ResourceCount; ++r)
            if (world.Book.Creatures.Cost[r][action.Row] > buyer.Resources[r])
                return false;
        return true;
    }
    case Action::Kind::ChooseSpell:
        return WhyNotCast(world, action.Row) == SpellRefusal::None;
    case Action::Kind::EndTurn:
        break;
    }
    return true;
}

namespace
{

Change ApplyRecorded(Game& game, const Action& action)
{
    switch (action.What) {
    case Action::Kind::Press: {
        Change change;
        change.Click = ClickBoard(*game.World, action.Button, action.X, action.Y, game.Placing, game.Options);
        change.Accepted = change.Click.Rules.Any();
        return change;
    }
    case Action::Kind::Choose:
        return Choose(game, action.Row);
    case Action::Kind::ChooseSpell:
        return ChooseSpellRow(game, action.Row);
    case Action::Kind::EndTurn:
        break;
    }
    return FinishTurn(game);
}

} // namespace

Change Apply(Game& game, const Action& action, EventRecord record)
{
    RandomScope chance(game.Random);
    if (record == EventRecord::Skipped)
        return ApplyRecorded(game, action);
    Events happened;
    Change change;
    // The turn and player are taken before the action, so an end of turn is logged under the turn
    // it ends, not the one it starts.
    const int turn = game.TurnNumber;
    const int player = game.CurrentPlayer();
    {
        EventScope record(happened);
        change = ApplyRecorded(game, action);
    }
    AddToLog(game.History, turn, player, happened);
    change.Happened = std::move(happened);
    return change;
}
