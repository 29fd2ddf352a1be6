// A press of a mouse button on the board: the cell under the pixel, the rules of the press,
// then the redraws each applied rule asks for.
#include "book/spell_book.h"
#include "shell/game_window.h"
#include "toolkit/image_control.h"
#include "toolkit/speed_button.h"
#include "view/info_panel.h"
#include "view/player_status.h"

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

} // namespace

void TGame::Layer_ClickMouseDown(Qt::MouseButton button, int x, int y)
{
    Handle([&] {
        const QPoint cell = Geometry.CellAt({x, y}, Layer_Click->surfaceRatio());
        if (!BoardGeometry::OnBoard(cell))
            return;
        const ClickResult result =
            ClickBoard(*World, ButtonOf(button), cell.x(), cell.y(), {ChosenCreature, ChosenRow}, Options());
        const ClickRules& rules = result.Rules;
        const WorldType& world = *World;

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
        if (rules.Place) {
            EnableControls(*this, true);
            ShowPlayerStatus(world, *this);
            ShowInfo(Info, world);
            DrawCastZoneLayer(Board, world);
            DrawMoveZoneLayer(Board, world);
            DrawAttackZoneLayer(Board, world);
            PlaceSelectionMarker(Board, world);
            DrawMonsterCell(Board, world, cell.x(), cell.y());
        }
        if (rules.CancelPlacing) {
            EnableControls(*this, true);
            DrawCastZoneLayer(Board, world);
            ShowInfo(Info, world);
        }
        if (rules.Move) {
            DrawMonsterCell(Board, world, result.FromX, result.FromY);
            DrawMonsterCell(Board, world, cell.x(), cell.y());
            DrawMoveZoneLayer(Board, world);
            DrawAttackZoneLayer(Board, world);
            PlaceSelectionMarker(Board, world);
        }
        if (rules.Strike || rules.StrikeCastle) {
            DrawMonsterLayer(Board, world);
            DrawCorpseLayer(Board, world);
            DrawMoveZoneLayer(Board, world);
            DrawAttackZoneLayer(Board, world);
            PlaceSelectionMarker(Board, world);
            ShowPlayerStatus(world, *this);
            ShowInfo(Info, world);
        }
        if (result.PlacingZoneChanged)
            DrawCastZoneLayer(Board, world);
    });
}
