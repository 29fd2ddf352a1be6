#include "view/board_view.h"

#include "toolkit/image_control.h"
#include "toolkit/picture_loader.h"

#include <QWidget>

#include <utility>

namespace
{

int FloorDivide(int value, int divisor)
{
    const int quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
}

QImage BoardPicture(const BoardView& view, const std::string& relative)
{
    return LoadPicture(*view.BaseDirectory + relative, Keying::Keyed);
}

CellLook LookOf(const BoardView& view, const QRect& pitch, const QRect& cell,
                const std::vector<QImage>& stamps)
{
    CellLook look{pitch, cell, {}};
    look.pictures.reserve(stamps.size() + 1);
    look.pictures.push_back(view.BlankPicture->cacheKey());
    for (const QImage& stamp : stamps)
        look.pictures.push_back(stamp.cacheKey());
    return look;
}

// Erases the cell's pitch rectangle and stamps the pictures into its cell rectangle, unless the
// layer shows exactly that there already. The pictures were read before, so a picture that
// cannot be read leaves the cell as it was.
void ShowCell(const BoardView& view, BoardLayer& layer, int x, int y, const std::vector<QImage>& stamps)
{
    const BoardGeometry& geometry = *view.Geometry;
    CellLook look = LookOf(view, geometry.PitchRect(x, y), geometry.CellRect(x, y), stamps);
    CellLook& shown = layer.Cells[std::size_t(y * BoardWidth + x)];
    if (look == shown)
        return;
    layer.Control->fillRect(look.pitch, *view.BlankPicture);
    for (const QImage& stamp : stamps)
        layer.Control->stretchDraw(look.cell, stamp);
    shown = std::move(look);
}

bool OnBoard(int x, int y)
{
    return BoardGeometry::OnBoard(QPoint(x, y));
}

template <typename DrawCell> void DrawEveryCell(BoardView& view, const WorldType& world, DrawCell drawCell)
{
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            drawCell(view, world, x, y);
}

} // namespace

QRect BoardGeometry::CellRect(int x, int y) const
{
    return QRect(x * PitchX(), y * PitchY(), SizeX, SizeY);
}

QRect BoardGeometry::PitchRect(int x, int y) const
{
    return QRect(x * PitchX(), y * PitchY(), PitchX(), PitchY());
}

QSize BoardGeometry::LayerSize() const
{
    return QSize(BoardWidth * PitchX(), BoardHeight * PitchY());
}

QPoint BoardGeometry::CellAt(QPoint pixel) const
{
    if (PitchX() <= 0 || PitchY() <= 0)
        return QPoint(-1, -1);
    return QPoint(FloorDivide(pixel.x(), PitchX()), FloorDivide(pixel.y(), PitchY()));
}

bool BoardGeometry::OnBoard(QPoint cell)
{
    return cell.x() >= 0 && cell.x() < BoardWidth && cell.y() >= 0 && cell.y() < BoardHeight;
}

void BoardLayer::Forget()
{
    for (CellLook& look : Cells)
        look = CellLook{};
}

std::string TerrainPicture(int code)
{
    switch (code) {
    case 0:
        return std::string();
    case 2:
        return "pic\\place\\A.bmp";
    case 3:
        return "pic\\place\\B.bmp";
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return "pic\\place\\C.bmp";
    default:
        return "pic\\place\\.bmp";
    }
}

// The background is drawn opaque, its own bottom-left pixel included, onto a surface the size
// of the window's client area as it is now.
void DrawBackground(BoardView& view)
{
    const QImage picture = LoadPicture(*view.StyleDirectory + "background.bmp", Keying::Opaque);
    const QRect client = view.Window->rect();
    view.BackGround->setSurfaceSize(client.size());
    view.BackGround->stretchDraw(client, picture);
}

void DrawMapCell(BoardView& view, const WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return;
    std::vector<QImage> stamps;
    const std::string picture = TerrainPicture(world.Map[y][x]);
    if (!picture.empty())
        stamps.push_back(BoardPicture(view, picture));
    ShowCell(view, view.Map, x, y, stamps);
}

void DrawMapLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, world, DrawMapCell);
}

void DrawCastZoneCell(BoardView& view, const WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return;
    std::vector<QImage> stamps;
    if (world.CastZone[y][x] != 0)
        stamps.push_back(BoardPicture(view, "pic\\ZoneC\\S.bmp"));
    ShowCell(view, view.ZoneC, x, y, stamps);
}

void DrawCastZoneLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, world, DrawCastZoneCell);
}

// A cell in the attack zone shows only the attack marker, on Layer_ZoneK.
void DrawMoveZoneCell(BoardView& view, const WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return;
    std::vector<QImage> stamps;
    const int value = world.MoveZone[y][x];
    if (value != 0 && world.AttackZone[y][x] == 0) {
        switch (MoveKindOf(value)) {
        case MoveFree:
            stamps.push_back(BoardPicture(view, "pic\\ZoneA\\S.bmp"));
            break;
        case MovePassOnly:
            stamps.push_back(BoardPicture(view, "pic\\ZoneA\\S2.bmp"));
            break;
        case OtherMoveFree:
            stamps.push_back(BoardPicture(view, "pic\\ZoneA\\G.bmp"));
            break;
        case OtherMovePassOnly:
            stamps.push_back(BoardPicture(view, "pic\\ZoneA\\G2.bmp"));
            break;
        default:
            break;
        }
    }
    ShowCell(view, view.ZoneA, x, y, stamps);
}

void DrawMoveZoneLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, world, DrawMoveZoneCell);
}

// The attack marker tells a monster from a castle, whoever's turn it is.
void DrawAttackZoneCell(BoardView& view, const WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return;
    std::vector<QImage> stamps;
    switch (world.AttackZone[y][x]) {
    case AttackMonster:
    case OtherAttackMonster:
        stamps.push_back(BoardPicture(view, "pic\\ZoneK\\S.bmp"));
        break;
    case AttackCastle:
    case OtherAttackCastle:
        stamps.push_back(BoardPicture(view, "pic\\ZoneK\\S2.bmp"));
        break;
    default:
        break;
    }
    ShowCell(view, view.ZoneK, x, y, stamps);
}

void DrawAttackZoneLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, world, DrawAttackZoneCell);
}

// Each castle covers its two cells by two with the gaps between them, not the gaps right of and
// below the block. The layer is drawn as a whole; its look is the erased rectangle, where the
// second castle lies (which fixes the geometry) and the three pictures.
void DrawCastles(BoardView& view, const WorldType& world)
{
    const BoardGeometry& geometry = *view.Geometry;
    const std::vector<QImage> castles{
        BoardPicture(view, "pic\\castle\\" + world.Players[0].Castle + ".bmp"),
        BoardPicture(view, "pic\\castle\\" + world.Players[1].Castle + ".bmp"),
    };
    const QSize block(2 * geometry.SizeX + geometry.HoleX, 2 * geometry.SizeY + geometry.HoleY);
    const QRect home0(QPoint(0, 0), block);
    const QRect home1(QPoint((BoardWidth - 2) * geometry.PitchX(), (BoardHeight - 2) * geometry.PitchY()),
                      block);
    BoardLayer& layer = view.Back;
    CellLook look = LookOf(view, QRect(QPoint(0, 0), layer.Control->size()), home1, castles);
    if (look == layer.Cells[0])
        return;
    layer.Control->fillRect(look.pitch, *view.BlankPicture);
    layer.Control->stretchDraw(home0, castles[0]);
    layer.Control->stretchDraw(home1, castles[1]);
    layer.Cells[0] = std::move(look);
}

// Every corpse lying on the cell is stamped, so several look like one.
void DrawCorpseCell(BoardView& view, const WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return;
    std::vector<QImage> stamps;
    for (int i = 0; i < world.CorpseCount && i < MaxCorpses; ++i)
        if (world.Corpses[i].X == x && world.Corpses[i].Y == y)
            stamps.push_back(BoardPicture(view, "pic\\corpse\\1.bmp"));
    ShowCell(view, view.Corpse, x, y, stamps);
}

void DrawCorpseLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, world, DrawCorpseCell);
}

// A monster looks the same whoever owns it: its picture, nothing more.
void DrawMonsterCell(BoardView& view, const WorldType& world, int x, int y)
{
    if (!OnBoard(x, y))
        return;
    std::vector<QImage> stamps;
    for (const PlayerType& player : world.Players)
        for (int j = 0; j < player.MonsterCount && j < MaxMonsters; ++j)
            if (player.Monsters[j].X == x && player.Monsters[j].Y == y)
                stamps.push_back(BoardPicture(view, "pic\\mon\\" + player.Monsters[j].Name + ".bmp"));
    ShowCell(view, view.Mon, x, y, stamps);
}

void DrawMonsterLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, world, DrawMonsterCell);
}

void LoadSelectionPicture(BoardView& view)
{
    view.Select->loadPicture(*view.BaseDirectory + "pic\\select.bmp");
}

void PlaceSelectionMarker(BoardView& view, const WorldType& world)
{
    const BoardGeometry& geometry = *view.Geometry;
    view.Select->move(geometry.PitchX() * world.Selection.X + geometry.StartX,
                      geometry.PitchY() * world.Selection.Y + geometry.StartY);
}
