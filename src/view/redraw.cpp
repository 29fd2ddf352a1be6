/*
 * Repaints everything from the world: status and info panel first, then the board layers bottom to
 * top.
 */
#include "view/redraw.h"

#include "view/board_view.h"
#include "view/info_panel.h"
#include "view/player_status.h"

void RedrawAll(BoardView& board, const InfoPanel& info, QWidget& window, const WorldType& world)
{
    DrawBackground(board);
    ShowPlayerStatus(world, window);
    ShowInfo(info, world);
    DrawMapLayer(board, world);
    DrawCastZoneLayer(board, world);
    DrawMoveZoneLayer(board, world);
    DrawAttackZoneLayer(board, world);
    DrawCastles(board, world);
    DrawCorpseLayer(board, world);
    DrawMonsterLayer(board, world);
    // The marker is placed last, after all the board layers.
    PlaceSelectionMarker(board, world);
}
