// Whose a monster is, drawn with it on the board: a base under its feet in its side's colour,
// and an emblem whose shape tells the sides apart without their colours (a banner in the top
// left corner, a shield in the top right, or a ring round the base). The style may change the
// colours and the shapes (LocationColorOwner0/1, LocationMarkOwner0/1).
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>

#include <string>

enum class OwnerShape { Banner, Shield, Ring, None };

struct OwnerLook {
    QColor Colour;
    OwnerShape Shape = OwnerShape::None;
    bool operator==(const OwnerLook&) const = default;
};

// Player 0: a red banner; player 1: a blue shield.
OwnerLook DefaultOwnerLook(int player);

// "banner", "shield", "ring" or "none", in any letter case; false for another word.
bool OwnerShapeOf(const std::string& word, OwnerShape& shape);

// The stamps of a side on a cell of the given size (logical pixels) on a screen of the given
// factor: Under goes below the monster's picture, Over above it. Both are drawn at the screen's
// resolution, opaque where they cover and clear elsewhere, so they key cleanly on any layer.
struct OwnerStamps {
    QImage Under;
    QImage Over;
};
OwnerStamps MakeOwnerStamps(const OwnerLook& look, QSize cell, qreal ratio);
