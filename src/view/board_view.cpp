#include "view/board_view.h"

#include "rules/rules.h"
#include "toolkit/device_pixels.h"
#include "toolkit/image_control.h"
#include "toolkit/picture_loader.h"
#include "view/spell_marks.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <utility>

namespace
{

int FloorDivide(int value, int divisor)
{
    const int quotient = value / divisor;
    return quotient * divisor > value ? quotient - 1 : quotient;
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

// True when every pixel of the picture has one colour.
bool Flat(const QImage& picture)
{
    static qint64 checked = 0;
    static bool flat = false;
    if (picture.cacheKey() != checked) {
        const QRgb first = picture.isNull() ? 0 : picture.pixel(0, 0);
        flat = !picture.isNull();
        for (int y = 0; flat && y < picture.height(); ++y)
            for (int x = 0; flat && x < picture.width(); ++x)
                flat = picture.pixel(x, y) == first;
        checked = picture.cacheKey();
    }
    return flat;
}

// One pass of drawing over the cells of a layer. Each picture file is looked up once in the
// pass (a file replaced on disk shows from the next pass on), and the cells that look different
// are all drawn by one painter, opened at the first of them.
//
// A see-through layer erased with a flat pattern shows nothing where it is only erased, so a
// layer that is only erased all over keeps no surface at all (BoardLayer::Blank): a pass over
// every cell of a layer without a surface records the erased cells without drawing them, and
// only when a cell needs a picture is the surface made and erased whole, then drawn on.
class Pass
{
  public:
    Pass(const BoardView& view, BoardLayer& layer, bool everyCell) : view_(view), layer_(layer)
    {
        const bool canStayBlank = layer.Control->transparent() && Flat(*view.BlankPicture);
        blank_ = canStayBlank && (layer.Blank || (everyCell && !layer.Control->hasPicture()));
    }

    QImage Picture(const std::string& relative)
    {
        auto found = pictures_.find(relative);
        if (found == pictures_.end())
            found = pictures_
                        .emplace(relative, LoadPicture(*view_.BaseDirectory + relative, Keying::Keyed,
                                                       DrawingRatio(*layer_.Control)))
                        .first;
        return found->second;
    }

    // Erases the cell's pitch rectangle and stamps the pictures into its cell rectangle, unless
    // the layer shows exactly that there already. The pictures were read before, so a picture
    // that cannot be read leaves the cell as it was.
    void Show(int x, int y, const std::vector<QImage>& stamps)
    {
        const BoardGeometry& geometry = *view_.Geometry;
        const std::size_t index = std::size_t(y * BoardWidth + x);
        CellLook look = LookOf(view_, geometry.PitchRect(x, y), geometry.CellRect(x, y), stamps);
        if (look == layer_.Cells[index])
            return;
        if (blank_ && stamps.empty()) {
            erased_.emplace_back(index, std::move(look));
            return;
        }
        if (blank_)
            MakeSurface();
        ImageControl::Drawing& drawing = Drawing();
        drawing.fillRect(look.pitch, *view_.BlankPicture);
        // A picture stamped again over itself changes nothing, except where a dense screen
        // gives it soft edges, which it would darken: it is stamped once.
        for (std::size_t i = 0; i < stamps.size(); ++i)
            if (i == 0 || stamps[i].cacheKey() != stamps[i - 1].cacheKey())
                drawing.stretchDraw(look.cell, stamps[i]);
        layer_.Cells[index] = std::move(look);
    }

    const BoardView& View() const { return view_; }

    ImageControl::Drawing& Drawing()
    {
        if (!drawing_)
            drawing_.emplace(*layer_.Control);
        return *drawing_;
    }

    // The pass went through: a layer still only erased stays without a surface.
    void Finish()
    {
        Record();
        if (blank_)
            layer_.Blank = true;
    }

  private:
    void Record()
    {
        for (auto& [index, look] : erased_)
            layer_.Cells[index] = std::move(look);
        erased_.clear();
    }

    // The surface, erased whole: every cell recorded as erased now is.
    void MakeSurface()
    {
        Drawing().fillRect(QRect(QPoint(0, 0), layer_.Control->size()), *view_.BlankPicture);
        Record();
        blank_ = false;
        layer_.Blank = false;
    }

    const BoardView& view_;
    BoardLayer& layer_;
    bool blank_ = false;
    std::vector<std::pair<std::size_t, CellLook>> erased_; // recorded when the pass goes through
    std::unordered_map<std::string, QImage> pictures_;
    std::optional<ImageControl::Drawing> drawing_;
};

void MapCell(Pass& pass, const WorldType& world, int x, int y)
{
    std::vector<QImage> stamps;
    const std::string picture = TerrainPicture(world.Map[y][x]);
    if (!picture.empty())
        stamps.push_back(pass.Picture(picture));
    else if (ClosedCellAt(world, x, y) != nullptr)
        stamps.push_back(pass.View().ClosedStampCache.Stamp);
    pass.Show(x, y, stamps);
}

void CastZoneCell(Pass& pass, const WorldType& world, int x, int y)
{
    std::vector<QImage> stamps;
    if (world.CastZone[y][x] != 0)
        stamps.push_back(pass.Picture("pic\\ZoneC\\S.bmp"));
    pass.Show(x, y, stamps);
}

// A cell in the attack zone shows only the attack marker, on Layer_ZoneK.
void MoveZoneCell(Pass& pass, const WorldType& world, int x, int y)
{
    std::vector<QImage> stamps;
    const int value = world.MoveZone[y][x];
    if (value != 0 && world.AttackZone[y][x] == 0) {
        switch (MoveKindOf(value)) {
        case MoveFree:
            stamps.push_back(pass.Picture("pic\\ZoneA\\S.bmp"));
            break;
        case MovePassOnly:
            stamps.push_back(pass.Picture("pic\\ZoneA\\S2.bmp"));
            break;
        case OtherMoveFree:
            stamps.push_back(pass.Picture("pic\\ZoneA\\G.bmp"));
            break;
        case OtherMovePassOnly:
            stamps.push_back(pass.Picture("pic\\ZoneA\\G2.bmp"));
            break;
        default:
            break;
        }
    }
    pass.Show(x, y, stamps);
}

// The attack marker tells a monster from a castle, whoever's turn it is.
void AttackZoneCell(Pass& pass, const WorldType& world, int x, int y)
{
    std::vector<QImage> stamps;
    switch (world.AttackZone[y][x]) {
    case AttackMonster:
    case OtherAttackMonster:
        stamps.push_back(pass.Picture("pic\\ZoneK\\S.bmp"));
        break;
    case AttackCastle:
    case OtherAttackCastle:
        stamps.push_back(pass.Picture("pic\\ZoneK\\S2.bmp"));
        break;
    default:
        break;
    }
    pass.Show(x, y, stamps);
}

// Every corpse lying on the cell is stamped, so several look like one.
void CorpseCell(Pass& pass, const WorldType& world, int x, int y)
{
    std::vector<QImage> stamps;
    for (int i = 0; i < world.CorpseCount && i < MaxCorpses; ++i)
        if (world.Corpses[i].X == x && world.Corpses[i].Y == y)
            stamps.push_back(pass.Picture("pic\\corpse\\1.bmp"));
    pass.Show(x, y, stamps);
}

// A monster looks the same whoever owns it: its picture, nothing more.
// A monster stands on its side's base, with its side's emblem over it.
void MonsterCell(Pass& pass, const WorldType& world, int x, int y)
{
    std::vector<QImage> stamps;
    const std::vector<QPoint>& hidden = pass.View().HiddenCells;
    if (std::find(hidden.begin(), hidden.end(), QPoint(x, y)) != hidden.end()) {
        pass.Show(x, y, stamps);
        return;
    }
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& player = world.Players[p];
        const OwnerStamps& owner = pass.View().OwnerStampCache[p].Stamps;
        for (int j = 0; j < player.MonsterCount && j < MaxMonsters; ++j)
            if (player.Monsters[j].X == x && player.Monsters[j].Y == y) {
                stamps.push_back(owner.Under);
                stamps.push_back(pass.Picture("pic\\mon\\" + player.Monsters[j].Name + ".bmp"));
                stamps.push_back(owner.Over);
            }
    }
    pass.Show(x, y, stamps);
}

// The owners' stamps for the monster layer as it is now.
void PrepareOwnerStamps(BoardView& view)
{
    const QSize cell(view.Geometry->SizeX, view.Geometry->SizeY);
    const qreal ratio = DrawingRatio(*view.Mon.Control);
    for (int p = 0; p < PlayerCount; ++p) {
        BoardView::OwnerCache& cache = view.OwnerStampCache[p];
        if (cache.Look == view.Owners[p] && cache.Cell == cell && cache.Ratio == ratio)
            continue;
        cache = {view.Owners[p], cell, ratio, MakeOwnerStamps(view.Owners[p], cell, ratio)};
    }
}

// The closed cells' stamp for the map layer as it is now.
void PrepareClosedStamp(BoardView& view)
{
    const QSize cell(view.Geometry->SizeX, view.Geometry->SizeY);
    const qreal ratio = DrawingRatio(*view.Map.Control);
    BoardView::ClosedCache& cache = view.ClosedStampCache;
    if (cache.Cell != cell || cache.Ratio != ratio || cache.Stamp.isNull())
        cache = {cell, ratio, MakeClosedCellStamp(cell, ratio)};
}

using CellRule = void (*)(Pass&, const WorldType&, int, int);

void DrawOneCell(BoardView& view, BoardLayer& layer, const WorldType& world, int x, int y, CellRule cell)
{
    if (!OnBoard(x, y))
        return;
    Pass pass(view, layer, false);
    cell(pass, world, x, y);
    pass.Finish();
}

void DrawEveryCell(BoardView& view, BoardLayer& layer, const WorldType& world, CellRule cell)
{
    Pass pass(view, layer, true);
    for (int y = 0; y < BoardHeight; ++y)
        for (int x = 0; x < BoardWidth; ++x)
            cell(pass, world, x, y);
    pass.Finish();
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

// The last cell whose first device pixel is at or before the pixel, on each axis.
QPoint BoardGeometry::CellAt(QPoint devicePixel, qreal ratio) const
{
    if (PitchX() <= 0 || PitchY() <= 0 || ratio <= 0)
        return QPoint(-1, -1);
    const auto along = [ratio](int pixel, int pitch) {
        int cell = int(std::floor(pixel / (pitch * ratio)));
        while (DeviceCoordinate(qreal(cell + 1) * pitch, ratio) <= pixel)
            ++cell;
        while (DeviceCoordinate(qreal(cell) * pitch, ratio) > pixel)
            --cell;
        return cell;
    };
    return QPoint(along(devicePixel.x(), PitchX()), along(devicePixel.y(), PitchY()));
}

bool BoardGeometry::OnBoard(QPoint cell)
{
    return ::OnBoard(cell.x(), cell.y());
}

void BoardLayer::Forget()
{
    for (CellLook& look : Cells)
        look = CellLook{};
    Blank = false;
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
// of the window's client area as it is now. A picture of exactly that size is the surface
// itself, shared with the picture already read, and a redraw with the same picture changes
// nothing.
void DrawBackground(BoardView& view)
{
    const QImage picture =
        LoadPicture(*view.StyleDirectory + "background.bmp", Keying::Opaque, DrawingRatio(*view.BackGround));
    const QRect client = view.Window->rect();
    if (picture.deviceIndependentSize().toSize() == client.size()) {
        if (view.BackGround->picture().cacheKey() != picture.cacheKey())
            view.BackGround->setPicture(picture);
        return;
    }
    view.BackGround->setSurfaceSize(client.size());
    view.BackGround->stretchDraw(client, picture);
}

void DrawMapCell(BoardView& view, const WorldType& world, int x, int y)
{
    PrepareClosedStamp(view);
    DrawOneCell(view, view.Map, world, x, y, MapCell);
}

void DrawMapLayer(BoardView& view, const WorldType& world)
{
    PrepareClosedStamp(view);
    DrawEveryCell(view, view.Map, world, MapCell);
}

void DrawCastZoneCell(BoardView& view, const WorldType& world, int x, int y)
{
    DrawOneCell(view, view.ZoneC, world, x, y, CastZoneCell);
}

void DrawCastZoneLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, view.ZoneC, world, CastZoneCell);
}

void DrawMoveZoneCell(BoardView& view, const WorldType& world, int x, int y)
{
    DrawOneCell(view, view.ZoneA, world, x, y, MoveZoneCell);
}

void DrawMoveZoneLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, view.ZoneA, world, MoveZoneCell);
}

void DrawAttackZoneCell(BoardView& view, const WorldType& world, int x, int y)
{
    DrawOneCell(view, view.ZoneK, world, x, y, AttackZoneCell);
}

void DrawAttackZoneLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, view.ZoneK, world, AttackZoneCell);
}

// Each castle covers its two cells by two with the gaps between them, not the gaps right of and
// below the block. The layer is drawn as a whole; its look is the erased rectangle, where the
// second castle lies (which fixes the geometry) and the three pictures.
void DrawCastles(BoardView& view, const WorldType& world)
{
    const BoardGeometry& geometry = *view.Geometry;
    Pass pass(view, view.Back, false);
    std::vector<QImage> castles{
        pass.Picture("pic\\castle\\" + world.Players[0].Castle + ".bmp"),
        pass.Picture("pic\\castle\\" + world.Players[1].Castle + ".bmp"),
    };
    for (int p = 0; p < PlayerCount; ++p)
        if (view.HiddenCastles[p])
            castles[std::size_t(p)] = QImage();
    const QSize block(2 * geometry.SizeX + geometry.HoleX, 2 * geometry.SizeY + geometry.HoleY);
    const QRect home0(QPoint(0, 0), block);
    const QRect home1(QPoint((BoardWidth - 2) * geometry.PitchX(), (BoardHeight - 2) * geometry.PitchY()),
                      block);
    BoardLayer& layer = view.Back;
    CellLook look = LookOf(view, QRect(QPoint(0, 0), layer.Control->size()), home1, castles);
    if (look == layer.Cells[0])
        return;
    ImageControl::Drawing& drawing = pass.Drawing();
    drawing.fillRect(look.pitch, *view.BlankPicture);
    drawing.stretchDraw(home0, castles[0]);
    drawing.stretchDraw(home1, castles[1]);
    layer.Cells[0] = std::move(look);
}

void DrawCorpseCell(BoardView& view, const WorldType& world, int x, int y)
{
    DrawOneCell(view, view.Corpse, world, x, y, CorpseCell);
}

void DrawCorpseLayer(BoardView& view, const WorldType& world)
{
    DrawEveryCell(view, view.Corpse, world, CorpseCell);
}

void DrawMonsterCell(BoardView& view, const WorldType& world, int x, int y)
{
    PrepareOwnerStamps(view);
    DrawOneCell(view, view.Mon, world, x, y, MonsterCell);
}

void DrawMonsterLayer(BoardView& view, const WorldType& world)
{
    PrepareOwnerStamps(view);
    DrawEveryCell(view, view.Mon, world, MonsterCell);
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
