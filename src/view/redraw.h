// The full repaint of the window from the world: background, player status, info panel,
// then the board layers bottom to top and the selection marker.
#pragma once

#include "rules/world.h"

class QWidget;
struct BoardView;
struct InfoPanel;

// In this order: DrawBackground, ShowPlayerStatus, ShowInfo, DrawMapLayer,
// DrawCastZoneLayer, DrawMoveZoneLayer, DrawAttackZoneLayer, DrawCastles, DrawCorpseLayer,
// DrawMonsterLayer, PlaceSelectionMarker. It changes no control's enabled or visible state
// beyond what ShowInfo does to the info panel. `window` holds the status labels.
void RedrawAll(BoardView& board, const InfoPanel& info, QWidget& window, const WorldType& world);
