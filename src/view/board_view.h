// The board on the screen: a stack of see-through picture layers over the background.
//
// Bottom to top: BackGround (the style's background, stretched to the window), Layer_Back
// (castles), Layer_Map (terrain), Layer_Corpse, Layer_Mon, Layer_ZoneA (movement zone),
// Layer_ZoneC (placing zone), Layer_ZoneK (attack zone), Layer_Select (the one-cell marker)
// and Layer_Click, which shows nothing and takes the board's presses.
//
// Every board layer is shown see-through with the colour of its own bottom-left pixel as key.
// Erasing a cell fills its pitch rectangle (the cell and the gaps right of and below it) with
// pic\nill.bmp, so that colour is the colour through which lower layers show. A picture is
// stamped by stretching it into the cell rectangle, leaving out the colour of its own
// bottom-left pixel.
//
// The drawing operations read the world and never change it. A picture that cannot be read
// raises DataError naming the file; the cell it was meant for keeps what it showed, and the
// next redraw tries the file again.
#pragma once

#include "rules/world.h"
#include "view/owner_marks.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <string>
#include <vector>

class ImageControl;
class QWidget;

// Cell geometry of the board in pixels, as the style sets it.
struct BoardGeometry {
    int StartX = 40;
    int SizeX = 40;
    int HoleX = 5;
    int StartY = 40;
    int SizeY = 40;
    int HoleY = 3;

    int PitchX() const { return SizeX + HoleX; }
    int PitchY() const { return SizeY + HoleY; }
    // Where a cell picture is stretched to, in layer coordinates.
    QRect CellRect(int x, int y) const;
    // The cell with the gap strips to its right and below it: what erasing a cell fills.
    QRect PitchRect(int x, int y) const;
    // 18 pitches by 16 pitches.
    QSize LayerSize() const;
    // The cell under a pixel of the layer (a gap belongs to the cell left of or above it).
    // Off the board, or with a pitch of 0 or less, the answer is off the board too: check it
    // with OnBoard.
    QPoint CellAt(QPoint pixel) const;
    // The cell drawn at a device pixel of the layers on a screen of the given factor, where each
    // edge of the layout falls on the device pixel DeviceCoordinate gives.
    QPoint CellAt(QPoint devicePixel, qreal ratio) const;
    static bool OnBoard(QPoint cell);
};

// What one cell of a layer shows: the rectangle erased, the rectangle the pictures are
// stretched into, and the pictures. A cell whose new look equals the old one is not drawn
// again. A picture file changed on disk is read again as a new picture with a new key, so its
// cells are drawn again.
struct CellLook {
    QRect pitch;
    QRect cell;
    std::vector<std::int64_t> pictures; // QImage::cacheKey of the erase pattern, then of each stamp
    bool operator==(const CellLook&) const = default;
};

// One board layer and what each of its cells shows (Cells[y * BoardWidth + x]; Layer_Back,
// drawn as a whole, keeps its look in Cells[0]).
struct BoardLayer {
    ImageControl* Control = nullptr;
    std::vector<CellLook> Cells = std::vector<CellLook>(BoardWidth * BoardHeight);
    // Every cell is only erased, with a flat pattern, and the control holds no surface: a
    // see-through layer that shows nothing needs no pixels. The first picture stamped on the
    // layer makes the surface.
    bool Blank = false;
    // Forget what the cells show, so that the next draw paints every cell. Whoever gives the
    // control a new surface (a new size, a cleared picture) calls this.
    void Forget();
};

// The layers of the board and what drawing needs beside the world. It points at the window's
// controls and values and owns none of them.
struct BoardView {
    ImageControl* BackGround = nullptr;
    BoardLayer Back;                // Layer_Back: castles
    BoardLayer Map;                 // Layer_Map: terrain
    BoardLayer Corpse;              // Layer_Corpse
    BoardLayer Mon;                 // Layer_Mon
    BoardLayer ZoneA;               // Layer_ZoneA: movement zone
    BoardLayer ZoneC;               // Layer_ZoneC: placing zone
    BoardLayer ZoneK;               // Layer_ZoneK: attack zone
    ImageControl* Select = nullptr; // Layer_Select
    const BoardGeometry* Geometry = nullptr;
    const std::string* BaseDirectory = nullptr;  // ends in a separator
    const std::string* StyleDirectory = nullptr; // ends in a separator
    const QImage* BlankPicture = nullptr;        // the erase pattern, pic\nill.bmp as it is in the file
    // The window's client area, which the background covers.
    QWidget* Window = nullptr;
    // How each side's monsters show whose they are, and the stamps made of it for the board's
    // cells at the screen's factor (made again when the look, the cell or the factor changes).
    OwnerLook Owners[PlayerCount] = {DefaultOwnerLook(0), DefaultOwnerLook(1)};
    struct OwnerCache {
        OwnerLook Look;
        QSize Cell;
        qreal Ratio = 0;
        OwnerStamps Stamps;
    };
    OwnerCache OwnerStampCache[PlayerCount];
    // The wall of air over a cell a spell has closed, for the map's cells at the screen's factor.
    struct ClosedCache {
        QSize Cell;
        qreal Ratio = 0;
        QImage Stamp;
    };
    ClosedCache ClosedStampCache;
    // While an action is animated, the monsters on these cells and these castles are drawn over
    // the board instead (view/anim_layer.h): the board's layers leave them out.
    std::vector<QPoint> HiddenCells;
    bool HiddenCastles[PlayerCount] = {};
};

// The picture file of a terrain code, relative to the program's directory: "pic\place\C.bmp"
// for codes 1 and 4 to 8 (open ground), "A" for 2, "B" for 3; empty for 0 (no ground). A code
// no map holds has no letter: "pic\place\.bmp".
std::string TerrainPicture(int code);

void DrawBackground(BoardView& view);
// A cell closed by a spell shows the void with a wall of air over it (MakeClosedCellStamp).
void DrawMapCell(BoardView& view, const WorldType& world, int x, int y);
void DrawMapLayer(BoardView& view, const WorldType& world);
void DrawCastZoneCell(BoardView& view, const WorldType& world, int x, int y);
void DrawCastZoneLayer(BoardView& view, const WorldType& world);
void DrawMoveZoneCell(BoardView& view, const WorldType& world, int x, int y);
void DrawMoveZoneLayer(BoardView& view, const WorldType& world);
void DrawAttackZoneCell(BoardView& view, const WorldType& world, int x, int y);
void DrawAttackZoneLayer(BoardView& view, const WorldType& world);
void DrawCastles(BoardView& view, const WorldType& world);
void DrawCorpseCell(BoardView& view, const WorldType& world, int x, int y);
void DrawCorpseLayer(BoardView& view, const WorldType& world);
void DrawMonsterCell(BoardView& view, const WorldType& world, int x, int y);
void DrawMonsterLayer(BoardView& view, const WorldType& world);
void LoadSelectionPicture(BoardView& view);
void PlaceSelectionMarker(BoardView& view, const WorldType& world);
