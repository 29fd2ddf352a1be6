// The player status labels and the switch between the window's normal and held states.
//
// Both work on any window that holds the game's controls by name (objectName), so they
// serve the main window and the tests alike. A control the window lacks is left out.
#pragma once

#include "rules/world.h"

class QWidget;

// Writes both castles' life and the six resources of each player, in plain decimal, into
// Live0, Res00..Res05 (player 0) and Live1, Res10..Res15 (player 1).
void ShowPlayerStatus(const WorldType& world, QWidget& window);

// Normal state (on) or held state (off): the nine speed buttons are enabled = on, and the
// selection marker and the movement and attack layers (Layer_Select, Layer_ZoneA,
// Layer_ZoneK) visible = on. Nothing else changes; the placing zone stays visible.
void EnableControls(QWidget& window, bool on);
