// The full repaint: everything the window shows, in its order, stopping at a picture that
// cannot be read.
#include "data/data_error.h"
#include "view/redraw.h"
#include "view_window.h"

#include <functional>
#include <vector>

namespace
{

// What a full redraw has done so far, as seen in the window.
struct Done {
    // One flag per stage of the redraw, in the order RedrawAll reaches them.
    bool background, status, info, map, monsters, marker;
    bool operator==(const Done&) const = default;
};

void PrintTo(const Done& d, std::ostream* out)
{
    *out << "background " << d.background << ", status " << d.status << ", info " << d.info << ", map "
         << d.map << ", monsters " << d.monsters << ", marker " << d.marker;
}

// A Troll of player 1 selected on (14, 12), an Orc of player 0 on (3, 3).
void SetWorld(ViewWindow& w)
{
    w.place(0, 3, 3, "Orc");
    w.place(1, 14, 12, "Troll");
    // These two values are what Seen expects in the Live0 and Res15 labels, "17" and "7".
    w.world->Players[1].Resources[5] = 7;
    w.world->Players[0].Life = 17;
    SelectCell(*w.world, 14, 12);
    // The selection marker's picture is loaded before the redraw that places it.
    LoadSelectionPicture(w.view);
}

Done Seen(ViewWindow& w)
{
    const QImage shot = w.shot();
    const BoardGeometry& g = w.geometry;
    // Top-left of the selected cell (14, 12) in window coordinates, where the marker layer should
    // be moved.
    const QPoint selected(g.StartX + 14 * g.PitchX(), g.StartY + 12 * g.PitchY());
    // The map check reads the centre of (12, 5), where ground code 1 gives PlaceC; the Orc is read
    // at offset (2, 2), away from its stamp's hole.
    return {LayoutPixel(shot, 1000, 750) == BackgroundColour.rgb(),
            w.live0->caption() == "17" && w.res15->caption() == "7",
            w.info.L[1]->caption() == "Troll",
            w.at(shot, 12, 5, w.centre()) == colour::PlaceC,
            w.at(shot, 3, 3, QPoint(2, 2)) == colour::Orc,
            w.view.Select->pos() == selected};
}

TEST(Redraw, AFullRedrawShowsEverythingAndLeavesTheHeldLayersHidden)
{
    ViewWindow w;
    SetWorld(w);
    w.world->Map[14][16] = 0; // the castle shows through void ground
    // Hidden before the redraw, to check that RedrawAll does not show them again.
    for (const char* name : {"Layer_ZoneA", "Layer_ZoneK", "Layer_Select"})
        w.window.findChild<QWidget*>(name)->hide();
    w.info.ButtonInfoP->setEnabled(false);

    RedrawAll(w.view, w.info, w.window, *w.world);
    EXPECT_EQ(Seen(w), (Done{true, true, true, true, true, true}));
    for (const char* name : {"Layer_ZoneA", "Layer_ZoneK", "Layer_Select"})
        EXPECT_TRUE(w.window.findChild<QWidget*>(name)->isHidden()) << name;
    EXPECT_TRUE(w.info.ButtonInfoP->isEnabled()) << "the info panel sets its own buttons";
    const QImage shot = w.shot();
    EXPECT_EQ(w.at(shot, 16, 14, w.centre()), colour::Castle1);
    EXPECT_EQ(w.at(shot, 14, 12, w.centre()), colour::Troll);
}

// The cases fail in stage order: with no background nothing is drawn, with no Troll picture the
// info view fails after the status labels, and with no castle picture the redraw stops after the
// map, before the monsters and marker.
TEST(Redraw, APictureThatCannotBeReadStopsTheRedrawThere)
{
    struct Case {
        const char* name;
        std::function<void(ViewWindow&)> breakPicture;
        Done done;
    };
    const std::vector<Case> cases{
        {"the background",
         [](ViewWindow& w) { w.folder.remove("Styles/T/background.bmp"); },
         {false, false, false, false, false, false}},
        {"the selected monster's picture",
         [](ViewWindow& w) { w.folder.remove("pic/mon/Troll.bmp"); },
         {true, true, false, false, false, false}},
        {"a castle's picture",
         [](ViewWindow& w) { w.folder.remove("pic/castle/blue.bmp"); },
         {true, true, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWindow w;
        SetWorld(w);
        c.breakPicture(w);
        EXPECT_THROW(RedrawAll(w.view, w.info, w.window, *w.world), DataError);
        EXPECT_EQ(Seen(w), c.done);
    }
}

} // namespace
