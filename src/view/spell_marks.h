// What spells leave on the board and on monsters, drawn by the game itself: the wall of air over a
// cell a spell has closed, and the small icons of the lasting spells in the info panel.
#pragma once

#include "rules/world.h"

#include <QImage>
#include <QSize>

// The stamp of a closed cell of the given size (logical pixels) on a screen of the given factor:
// a column of swirling air, opaque where it covers and clear elsewhere, so it keys cleanly on a
// see-through layer. Drawn at the screen's resolution.
QImage MakeClosedCellStamp(QSize cell, qreal ratio);

// The icon of a lasting spell, of the given size (logical pixels) on a screen of the given factor:
// a sign of what it does (power up or down, speed up or down, a halving shield, a ward) and the
// turns it has left in a corner.
QImage MakeLastingIcon(const LastingSpell& lasting, QSize size, qreal ratio);
