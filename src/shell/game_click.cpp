// The actions of the game as the window plays them: a press of a mouse button on the board, the
// purchase of a creature, the choice of a spell and the end of the turn are applied to the game,
// and the window then redraws what each applied rule changed.
#include "book/book_pages.h"
#include "book/spell_book.h"
#include "shell/game_window.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/speed_button.h"
#include "view/info_panel.h"
#include "view/player_status.h"

#include <QComboBox>

namespace
{

MouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    default:
        return MouseButton::Other;
    }
}

Choice ChoiceOf(const Change& change)
{
    if (change.Chosen)
        return Choice::Chosen;
    return change.UnknownCreature ? Choice::UnknownCreature : Choice::Refused;
}

} // namespace

void TGame::Layer_ClickMouseDown(Qt::MouseButton button, int x, int y)
{
    FinishAnimation();
    if (ComputerPlaying()) {
        HurryComputer();
        return;
    }
    HideKeyCell();
    Handle([&] {
        const QPoint cell = Geometry.CellAt({x, y}, Layer_Click->surfaceRatio());
        if (!BoardGeometry::OnBoard(cell))
            return;
        Act(Action::Press(ButtonOf(button), cell.x(), cell.y()));
    });
}

Change TGame::Act(const Action& action)
{
    // An animation under way shows its end first: the action acts on the board as it is.
    FinishAnimation();
    if (NetworkGame())
        return NetAct(action);
    const bool computer = Play.ComputerOnTurn();
    const Change change = Apply(Play, action);
    // A person hears when the rules do not take a press, a purchase or a spell.
    if (!change.Accepted && !computer &&
        !(action.What == Action::Kind::Press && action.Button == MouseButton::Other))
        PlaySound(Sound::Refused);
    ShowApplied(action, change, computer);
    return change;
}

void TGame::ShowApplied(const Action& action, const Change& change, bool byOther)
{
    // What the action did sounds as the board shows it: at once, or at its moments of the
    // animation (a press that finishes the animation early lets its sounds play on).
    const AnimationSpeed speed = byOther && !AnimateComputer ? AnimationSpeed::Off : Speed;
    PlayCues(Cues(change.Happened, static_cast<int>(speed)));
    if (change.TurnEnded)
        Autosave();
    const Timeline timeline = BuildTimeline(change.Happened, speed);
    if (timeline.Duration > 0) {
        Animate(action, change, timeline);
        return;
    }
    try {
        ShowChange(action, change);
    } catch (...) {
        // A redraw that failed does not keep the computer from its turn.
        RefreshCellBox();
        if (change.TurnEnded)
            StartComputerTurn();
        throw;
    }
    if (!change.Happened.empty())
        ShowBattleLog();
    RefreshCellBox();
    if (change.TurnEnded)
        StartComputerTurn();
}

void TGame::ShowChange(const Action& action, const Change& change)
{
    const WorldType& world = *World;
    if (action.What == Action::Kind::Choose) {
        ShowChoice(BookView, Board, *this, *World, ChoiceOf(change), action.Row);
        return;
    }
    if (action.What == Action::Kind::ChooseSpell) {
        // The spell waits to be cast as a creature waits to be placed; a refusal is told on the
        // book's page, which stays open.
        if (change.Chosen)
            ShowChoice(BookView, Board, *this, *World, Choice::Chosen);
        else
            ShowSpellRefusal(BookView, world, change.Refused);
        return;
    }
    if (change.TurnEnded) {
        ListPanel->addItem(TurnLogText(change.Logged));
        ButtonEndTurn->setHeldDown(false);
        ShowPlayerStatus(world, *this);
        DrawMoveZoneLayer(Board, world);
        DrawCastZoneLayer(Board, world);
        // The end of turn removes the dead, opens the cells whose wall of air is gone and changes
        // whose zones are shown: the board and the panel follow at once rather than at the next
        // press.
        DrawMapLayer(Board, world);
        DrawAttackZoneLayer(Board, world);
        DrawCorpseLayer(Board, world);
        DrawMonsterLayer(Board, world);
        ShowTurn(true);
        ShowInfo(Info, world);
        return;
    }

    const ClickRules& rules = change.Click.Rules;
    const int x = action.X;
    const int y = action.Y;
    if (rules.CloseBook) {
        CloseBook(BookView);
        EnableControls(*this, true);
        ButtonSpells->setHeldDown(false);
        return;
    }
    if (rules.Select) {
        DrawMoveZoneLayer(Board, world);
        DrawAttackZoneLayer(Board, world);
        PlaceSelectionMarker(Board, world);
        ShowInfo(Info, world);
    }
    // The board is drawn before the panel: a picture the panel cannot show leaves no zone of
    // the placing behind.
    if (rules.Place) {
        EnableControls(*this, true);
        ShowPlayerStatus(world, *this);
        DrawCastZoneLayer(Board, world);
        DrawMoveZoneLayer(Board, world);
        DrawAttackZoneLayer(Board, world);
        PlaceSelectionMarker(Board, world);
        if (change.Click.Cast) {
            // A spell may reach every monster, kill, raise a corpse or close the cell.
            DrawMapCell(Board, world, x, y);
            DrawCorpseLayer(Board, world);
            DrawMonsterLayer(Board, world);
        } else {
            DrawMonsterCell(Board, world, x, y);
        }
        ShowInfo(Info, world);
    }
    if (rules.CancelPlacing) {
        EnableControls(*this, true);
        DrawCastZoneLayer(Board, world);
        ShowInfo(Info, world);
    }
    if (rules.Move) {
        DrawMonsterCell(Board, world, change.Click.FromX, change.Click.FromY);
        DrawMonsterCell(Board, world, x, y);
        DrawMoveZoneLayer(Board, world);
        DrawAttackZoneLayer(Board, world);
        PlaceSelectionMarker(Board, world);
        // The steps left and the corpses of the cell it stands on now.
        ShowInfo(Info, world);
    }
    if (change.Click.PlacingZoneChanged)
        DrawCastZoneLayer(Board, world);
    if (rules.Strike || rules.StrikeCastle) {
        DrawMonsterLayer(Board, world);
        DrawCorpseLayer(Board, world);
        DrawMoveZoneLayer(Board, world);
        DrawAttackZoneLayer(Board, world);
        PlaceSelectionMarker(Board, world);
        ShowPlayerStatus(world, *this);
        ShowInfo(Info, world);
    }
}
