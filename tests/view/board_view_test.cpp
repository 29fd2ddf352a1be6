// The board layers as the player sees them: what every grid value, corpse, monster and castle
// looks like through the stack of see-through layers, and when cells are drawn again.
#include "data/data_error.h"
#include "view_window.h"

#include <QDateTime>
#include <QFile>

#include <functional>
#include <optional>
#include <vector>

namespace
{

// Worked through 315: CellRect(2, 3) starts at 2 * 45 = 90 and 3 * 43 = 129.
TEST(BoardViewGeometry, RectanglesAndTheCellUnderAPixel)
{
    const BoardGeometry usual; // cells of 40 by 40, gaps of 5 and 3
    EXPECT_EQ(usual.CellRect(2, 3), QRect(90, 129, 40, 40));
    // PitchRect is the cell together with its right and lower gap, 45 by 43.
    EXPECT_EQ(usual.PitchRect(2, 3), QRect(90, 129, 45, 43));
    // 810 = 18 * 45 and 688 = 16 * 43, so the board is 18 columns by 16 rows, and (17, 15) is its
    // last cell.
    EXPECT_EQ(usual.LayerSize(), QSize(810, 688));

    // With no gaps the pitch and the cell are the same rectangle, checked at the first, a middle
    // and the last cell.
    BoardGeometry touching;
    touching.HoleX = 0;
    touching.HoleY = 0;
    for (const QPoint cell : {QPoint(0, 0), QPoint(5, 7), QPoint(17, 15)})
        EXPECT_EQ(touching.PitchRect(cell.x(), cell.y()), touching.CellRect(cell.x(), cell.y()));

    // A cell width and gap of zero give a pitch width of zero, so no pixel can fall in any cell.
    BoardGeometry noPitch;
    noPitch.SizeX = 0;
    noPitch.HoleX = 0;
    struct Case {
        const char* name;
        BoardGeometry geometry;
        QPoint pixel;
        std::optional<QPoint> cell; // none: off the board
    };
    // A pixel in a gap belongs to the cell to its left and above. Any pixel outside 0..809 by
    // 0..687 is off the board, including negative ones such as x = -1.
    const std::vector<Case> cases{
        {"first pixel", usual, {0, 0}, QPoint(0, 0)},
        {"gap right of and below a cell", usual, {44, 42}, QPoint(0, 0)},
        {"next pitch", usual, {45, 43}, QPoint(1, 1)},
        {"last pixel", usual, {809, 687}, QPoint(17, 15)},
        {"right of the board", usual, {810, 10}, std::nullopt},
        {"below the board", usual, {10, 688}, std::nullopt},
        {"left of the board", usual, {-1, 10}, std::nullopt},
        {"above the board", usual, {10, -44}, std::nullopt},
        {"no pitch", noPitch, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint cell = c.geometry.CellAt(c.pixel);
        // OnBoard tells whether a cell was found. The cell itself is compared only when one is
        // expected.
        EXPECT_EQ(BoardGeometry::OnBoard(cell), c.cell.has_value());
        if (c.cell) {
            EXPECT_EQ(cell, *c.cell);
        }
    }
}

// Terrain, zones, corpses, monsters and castles on one board, the Orc of player 0 at (3, 10)
// selected with its zones built by the rules.
void SetScene(ViewWindow& w)
{
    WorldType& world = *w.world;
    // The 2 by 2 corners of the two castles get terrain 0, the same terrain the probe at (7, 5)
    // reads as the background.
    for (const QPoint castle : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(16, 14),
                                QPoint(17, 14), QPoint(16, 15), QPoint(17, 15)})
        world.Map[castle.y()][castle.x()] = 0;
    // Map is indexed [y][x]: row 5 gets terrains 2, 3, 0 and 4 at columns 5 to 8. The probes read
    // them as player 0's ground, player 1's ground, the background and open ground.
    world.Map[5][5] = 2;
    world.Map[5][6] = 3;
    world.Map[5][7] = 0;
    world.Map[5][8] = 4;

    w.place(0, 3, 10, "Orc");
    w.place(0, 10, 10, "Orc");
    w.place(1, 14, 12, "Troll");
    // Two corpses share (12, 12) and one lies at (13, 12). The test compares both cells to show
    // that a pile looks like a single corpse.
    AddCorpse(world, 12, 12, "a");
    AddCorpse(world, 12, 12, "b");
    AddCorpse(world, 13, 12, "c");
    // The zones are built by the rules from the selected Orc. Then row 3 and cell (3, 8) are
    // overwritten by hand, so each drawn zone value has its own cell to probe.
    SelectCell(world, 3, 10);
    BuildMoveZone(world);
    BuildAttackZone(world);

    world.CastZone[8][3] = 1;
    // Movement values 11, 22, 33 and 44 show as MoveS, MoveS2, MoveG and MoveG2. (3, 7) is also in
    // the attack zone, where only the attack marker shows.
    world.MoveZone[3][3] = 11;
    world.MoveZone[3][4] = 22;
    world.MoveZone[3][5] = 33;
    world.MoveZone[3][6] = 44;
    world.MoveZone[3][7] = 11;
    // Attack values 1 to 4 alternate between AttackS and AttackS2 in the probes.
    world.AttackZone[3][7] = 1;
    world.AttackZone[3][8] = 2;
    world.AttackZone[3][9] = 3;
    world.AttackZone[3][10] = 4;

    // The board is drawn over the background. The selection picture is loaded before the marker is
    // placed on the selected cell.
    DrawBackground(w.view);
    w.drawBoard();
    LoadSelectionPicture(w.view);
    PlaceSelectionMarker(w.view, world);
}

// Every probe runs against the usual geometry, one with no gaps, and one of other sizes.
TEST(BoardViewLayers, EveryValueShowsItsPictureThroughTheLayersAbove)
{
    const QRgb background = BackgroundColour.rgb();
    BoardGeometry touching;
    touching.HoleX = 0;
    touching.HoleY = 0;
    const BoardGeometry odd{10, 30, 2, 20, 24, 4};
    for (const BoardGeometry& geometry : {BoardGeometry{}, touching, odd}) {
        SCOPED_TRACE(QStringLiteral("cells %1x%2, gaps %3, %4")
                         .arg(geometry.SizeX)
                         .arg(geometry.SizeY)
                         .arg(geometry.HoleX)
                         .arg(geometry.HoleY)
                         .toStdString());
        ViewWindow w(geometry);
        SetScene(w);
        const QImage shot = w.shot();

        // The offsets are measured inside a cell: its middle, a point near its top-left, the
        // key-colour corner at the bottom-left, its last column, and the middle of the gap to its
        // right and below it.
        const QPoint centre = w.centre();
        const QPoint body(2, 2);
        const QPoint keyCorner(1, geometry.SizeY - 1);
        const QPoint lastColumn(geometry.SizeX - 1, 2);
        const QPoint rightGap(geometry.SizeX + geometry.HoleX / 2, 2);
        const QPoint lowerGap(2, geometry.SizeY + geometry.HoleY / 2);
        // Gap probes are skipped when either gap is zero, as in the touching geometry, because no
        // gap pixel exists there.
        const bool gaps = geometry.HoleX > 0 && geometry.HoleY > 0;
        struct Probe {
            const char* name;
            int x, y;
            QPoint offset;
            QRgb expected;
            bool needsGaps = false;
        };
        const std::vector<Probe> probes{
            {"open ground", 12, 5, centre, colour::PlaceC},
            {"player 0's ground", 5, 5, centre, colour::PlaceA},
            {"player 1's ground", 6, 5, centre, colour::PlaceB},
            {"terrain 0 shows the background", 7, 5, centre, background},
            {"terrain 4 is open ground", 8, 5, centre, colour::PlaceC},
            {"pictures of neighbours touch: left", 5, 5, lastColumn, colour::PlaceA},
            {"pictures of neighbours touch: right", 6, 5, QPoint(0, 2), colour::PlaceB},
            {"a picture's key corner shows what is below", 12, 5, keyCorner, background},
            {"the gap right of a cell", 12, 5, rightGap, background, true},
            {"the gap below a cell", 12, 5, lowerGap, background, true},
            {"castle of player 0", 0, 0, centre, colour::Castle0},
            {"castle of player 0, lower right cell", 1, 1, centre, colour::Castle0},
            {"castle covers the gap between its cells", 0, 0, rightGap, colour::Castle0, true},
            {"castle covers the gap between its rows", 1, 0, lowerGap, colour::Castle0, true},
            {"gap strip right of the castle", 1, 0, rightGap, background, true},
            {"gap strip below the castle", 0, 1, lowerGap, background, true},
            {"castle of player 1", 16, 14, centre, colour::Castle1},
            {"castle of player 1, lower right cell", 17, 15, centre, colour::Castle1},
            {"may stop here", 3, 3, centre, colour::MoveS},
            {"may pass over", 4, 3, centre, colour::MoveS2},
            {"other player's monster may stop", 5, 3, centre, colour::MoveG},
            {"other player's monster may pass", 6, 3, centre, colour::MoveG2},
            {"in both zones: the attack marker", 7, 3, body, colour::AttackS},
            {"in both zones: no movement marker below it", 7, 3, centre, colour::PlaceC},
            {"castle within reach", 8, 3, body, colour::AttackS2},
            {"monster within the other player's reach", 9, 3, body, colour::AttackS},
            {"castle within the other player's reach", 10, 3, body, colour::AttackS2},
            {"placing zone", 3, 8, centre, colour::Cast},
            {"two corpses", 12, 12, centre, colour::Corpse},
            {"one corpse", 13, 12, centre, colour::Corpse},
            {"monster", 10, 10, body, colour::Orc},
            {"key colour inside a monster shows the ground", 10, 10, centre, colour::PlaceC},
            {"monster of player 1", 14, 12, centre, colour::Troll},
            {"selection marker", 3, 10, body, colour::Select},
            {"selected monster's cell has no movement marker", 3, 10, centre, colour::PlaceC},
            {"next to the selected monster", 4, 10, centre, colour::MoveS},
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(p.name);
            if (p.needsGaps && !gaps)
                continue;
            EXPECT_EQ(w.at(shot, p.x, p.y, p.offset), p.expected);
        }
        // CellRect is measured from the board's corner, while the shot covers the whole window, so
        // both cells are moved by the board's start.
        const QPoint start(geometry.StartX, geometry.StartY);
        EXPECT_EQ(LayoutCopy(shot, geometry.CellRect(12, 12).translated(start)),
                  LayoutCopy(shot, geometry.CellRect(13, 12).translated(start)))
            << "two corpses look like one";
    }
}

TEST(BoardViewLayers, TheBackgroundCoversTheWindowWithoutKeyColour)
{
    ViewWindow w;
    // The bottom-left pixel is where stamps keep their key colour. On the background it must still
    // be drawn as a plain colour.
    const QRgb corner = 0xFFC80A0A;
    QImage picture(16, 12, QImage::Format_RGB888);
    picture.fill(BackgroundColour);
    picture.setPixelColor(0, 11, QColor::fromRgb(corner));
    // The background picture is written into the style folder that DrawBackground is expected to
    // read from.
    ASSERT_TRUE(picture.save(QString::fromStdString(w.base + "Styles/T/background.bmp"), "BMP"));

    DrawBackground(w.view);
    const QImage shot = w.shot();
    // 16 by 12 pixels stretched over 1024 by 768: 64 by 64 each.
    EXPECT_EQ(LayoutPixel(shot, 0, 767), corner);
    EXPECT_EQ(LayoutPixel(shot, 63, 704), corner);
    // Just right of and just above the stretched corner block, the background colour shows again.
    EXPECT_EQ(LayoutPixel(shot, 64, 767), BackgroundColour.rgb());
    EXPECT_EQ(LayoutPixel(shot, 0, 703), BackgroundColour.rgb());
    EXPECT_EQ(LayoutPixel(shot, 1023, 0), BackgroundColour.rgb());
}

// The surfaces of the layers, as keys that change whenever a layer is drawn on.
std::vector<std::int64_t> SurfaceKeys(const BoardView& view)
{
    // The order of the keys is fixed: index 2 is the corpse layer and index 3 the monster layer,
    // as the next test relies on.
    std::vector<std::int64_t> keys;
    for (const BoardLayer* layer :
         {&view.Back, &view.Map, &view.Corpse, &view.Mon, &view.ZoneA, &view.ZoneC, &view.ZoneK})
        keys.push_back(layer->Control->picture().cacheKey());
    return keys;
}

// A layer's surface key changes whenever that layer is drawn on, so equal keys mean nothing was
// drawn.
TEST(BoardViewLayers, OnlyCellsThatChangedAreDrawnAgain)
{
    ViewWindow w;
    SetScene(w);
    const std::vector<std::int64_t> drawn = SurfaceKeys(w.view);

    w.drawBoard();
    EXPECT_EQ(SurfaceKeys(w.view), drawn) << "nothing changed, nothing drawn";

    // The Troll steps up one cell: only the monster layer is drawn on, at both cells.
    w.world->Players[1].Monsters[0].Y = 11;
    w.drawBoard();
    std::vector<std::int64_t> expected = drawn;
    const std::vector<std::int64_t> moved = SurfaceKeys(w.view);
    // Only the monster layer's key may differ after the move; every other layer must keep its old
    // key.
    EXPECT_NE(moved[3], drawn[3]);
    expected[3] = moved[3];
    EXPECT_EQ(moved, expected);
    QImage shot = w.shot();
    EXPECT_EQ(w.at(shot, 14, 11, w.centre()), colour::Troll);
    // The Troll's old cell shows the ground again, so the cell it left was drawn again too.
    EXPECT_EQ(w.at(shot, 14, 12, w.centre()), colour::PlaceC);

    // Cells of the same pitch but wider pictures: the ground is stretched into the new cells.
    const QPoint inOldGap(41, 2);
    // Column 41 lies in the 5-pixel gap after a 40-pixel cell. A width of 42 with a gap of 3 keeps
    // the 45-pixel pitch but puts column 41 inside the cell.
    EXPECT_EQ(w.at(shot, 12, 5, inOldGap), BackgroundColour.rgb());
    w.geometry.SizeX = 42;
    w.geometry.HoleX = 3;
    DrawMapLayer(w.view, *w.world);
    shot = w.shot();
    EXPECT_EQ(w.at(shot, 12, 5, inOldGap), colour::PlaceC);

    // A forgotten layer is drawn again in full.
    const std::vector<std::int64_t> before = SurfaceKeys(w.view);
    // Forget makes the next DrawCorpseLayer draw the whole layer again, even though no corpse
    // changed.
    w.view.Corpse.Forget();
    DrawCorpseLayer(w.view, *w.world);
    EXPECT_NE(SurfaceKeys(w.view)[2], before[2]);
}

// A layer only erased shows nothing and holds no pixels; its first picture makes the surface,
// which must then look exactly as if every cell had been drawn all along.
TEST(BoardViewLayers, ALayerThatShowsNothingHoldsNoSurfaceUntilItsFirstPicture)
{
    // One window is drawn with the Orc from the start. The other is drawn empty, and then only the
    // Orc's cell is drawn.
    ViewWindow fromStart;
    fromStart.place(0, 3, 10, "Orc");
    DrawBackground(fromStart.view);
    fromStart.drawBoard();

    ViewWindow later;
    DrawBackground(later.view);
    later.drawBoard();
    // Layers with nothing on them hold no picture. The map layer has one, because ground covers
    // every cell.
    for (const BoardLayer* layer :
         {&later.view.Corpse, &later.view.Mon, &later.view.ZoneA, &later.view.ZoneC, &later.view.ZoneK})
        EXPECT_FALSE(layer->Control->hasPicture()) << layer->Control->objectName().toStdString();
    EXPECT_TRUE(later.view.Map.Control->hasPicture());

    later.place(0, 3, 10, "Orc");
    DrawMonsterCell(later.view, *later.world, 3, 10);
    ASSERT_TRUE(later.view.Mon.Control->hasPicture());
    // The surface made by drawing one cell must equal the surface of a full drawing, pixel for
    // pixel, so the layer's empty start leaves no trace.
    EXPECT_EQ(later.view.Mon.Control->picture(), fromStart.view.Mon.Control->picture());
    const QImage shot = later.shot();
    EXPECT_EQ(shot, fromStart.shot());
    EXPECT_EQ(later.at(shot, 3, 10, QPoint(2, 2)), colour::Orc);
    EXPECT_EQ(later.at(shot, 4, 10, later.centre()), colour::PlaceC);
}

TEST(BoardViewLayers, APictureFileReplacedWhileRunningShowsAtTheNextRedraw)
{
    const QRgb replaced = 0xFF3C78B4;
    struct Case {
        const char* name;
        QSize size;
        // When true, the file's modification time is moved 60 seconds ahead, so the change can be
        // seen even though the size stays the same.
        bool newerTime;
    };
    const std::vector<Case> cases{
        {"a file of another size", QSize(16, 16), false},
        {"a file of the same size, written later", QSize(8, 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWindow w;
        DrawMapLayer(w.view, *w.world);
        EXPECT_EQ(w.at(w.shot(), 12, 5, w.centre()), colour::PlaceC);

        // The replaced file is one colour and of the case's size. Then the map layer is drawn
        // again with no other call in between.
        WriteStamp(w.folder, "pic/place/C.bmp", replaced, false, c.size);
        if (c.newerTime) {
            QFile file(QString::fromStdString(w.base + "pic/place/C.bmp"));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                         QFileDevice::FileModificationTime));
        }
        DrawMapLayer(w.view, *w.world);
        const QImage shot = w.shot();
        EXPECT_EQ(w.at(shot, 12, 5, w.centre()), replaced);
        // Cell (0, 0) is drawn from the same file, so every cell using that picture changes, not
        // only the one probed.
        EXPECT_EQ(w.at(shot, 0, 0, w.centre()), replaced);
    }
}

TEST(BoardViewLayers, APictureThatCannotBeReadLeavesTheCellAsItWas)
{
    const QRgb fixed = 0xFF64A0DC;
    struct Case {
        const char* name;
        std::function<void(ViewWindow&)> breakPicture;
        std::function<void(BoardView&, const WorldType&)> draw;
        std::string file; // named in the error, and written afterwards
        QPoint cell;      // a cell of that picture
        QRgb before;
    };
    // Each case breaks one picture in the way shown: a monster renamed to one with no file, a
    // terrain file removed, or a castle given a colour with no file.
    const std::vector<Case> cases{
        {"a monster without picture", [](ViewWindow& w) { w.world->Players[1].Monsters[0].Name = "Ghost"; },
         DrawMonsterLayer, "pic/mon/Ghost.bmp", QPoint(14, 12), colour::Troll},
        {"a terrain picture removed", [](ViewWindow& w) { w.folder.remove("pic/place/C.bmp"); }, DrawMapLayer,
         "pic/place/C.bmp", QPoint(12, 5), colour::PlaceC},
        {"a castle without picture", [](ViewWindow& w) { w.world->Players[1].Castle = "green"; }, DrawCastles,
         "pic/castle/green.bmp", QPoint(16, 14), colour::Castle1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWindow w;
        SetScene(w);
        c.breakPicture(w);

        // The draw must throw DataError, and the message must name the missing file, matched by
        // its name after the last slash.
        try {
            c.draw(w.view, *w.world);
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            // When the path has no slash, rfind gives npos, and npos + 1 wraps to 0, so the whole
            // path is searched for.
            const std::string name = c.file.substr(c.file.rfind('/') + 1);
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
        // After the failure the cell still shows the picture it had before the draw.
        EXPECT_EQ(w.at(w.shot(), c.cell.x(), c.cell.y(), w.centre()), c.before);

        // Once the file exists, the same draw shows it, so a picture that was missing once is
        // looked for again at the next draw.
        WriteStamp(w.folder, c.file, fixed);
        c.draw(w.view, *w.world);
        EXPECT_EQ(w.at(w.shot(), c.cell.x(), c.cell.y(), w.centre()), fixed);
    }
}

} // namespace
