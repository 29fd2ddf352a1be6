// Choosing a creature in the book with a double click: placing mode, nothing, or "Error!".
#include "book/book_pages.h"
#include "book/spell_book.h"
#include "book_window.h"
#include "support/layout_pixels.h"
#include "toolkit/message_box.h"

#include <QRegularExpression>

#include <gtest/gtest.h>
#include <vector>

namespace
{

const char* const CommandButtons[] = {"ButtonInfoP",  "ButtonInfoM",   "ButtonInfoC",
                                      "ButtonInfoL",  "ButtonInfoR",   "ButtonEndTurn",
                                      "ButtonSpells", "ButtonOptions", "ButtonExit"};

// The platform delivers the first click of a double click as a click; the double click
// chooses the creature of its line when the book allows it, as the game's window does.
void DoubleClick(BookWindow& w, int k)
{
    BookLineClick(w.book, *w.world, k);
    if (!CanChoose(w.world->Book, k))
        return;
    Purchase placing{w.chosen, 0};
    const Choice choice = ChooseCreature(*w.world, EntryOfLine(w.world->Book, k), placing);
    w.chosen = placing.Creature;
    ShowChoice(w.book, w.board, w.window, *w.world, choice);
}

} // namespace

TEST(SpellBookChoose, AnAffordableCreatureStartsPlacing)
{
    BookWindow w;
    WorldType& world = *w.world;
    MessageRecorder messages;
    OpenBook(w.book, world, w.window);
    DoubleClick(w, 0);

    EXPECT_EQ(w.chosen, 1); // beast0's catalogue entry
    EXPECT_EQ(world.BookOpen, 0);
    for (const QWidget* control : w.window.findChildren<QWidget*>(QRegularExpression("^Book")))
        EXPECT_FALSE(w.shown(control)) << control->objectName().toStdString();
    for (const char* name : CommandButtons)
        EXPECT_FALSE(w.button(name)->isEnabled()) << name;
    EXPECT_FALSE(w.book.ButtonSpells->isHeldDown());
    EXPECT_FALSE(w.shown(w.find<ImageControl>("Layer_Select")));

    EXPECT_EQ(world.CastZoneValid, 1);
    EXPECT_EQ(world.CastZone[5][5], 1);
    EXPECT_EQ(world.CastZone[6][6], 0);
    const QImage zone = w.board.ZoneC.Control->picture();
    EXPECT_EQ(SurfacePixel(*w.board.ZoneC.Control, w.geometry.CellRect(5, 5).center()),
              PictureColour("pic/ZoneC/S.bmp").rgb());
    EXPECT_EQ(SurfacePixel(*w.board.ZoneC.Control, w.geometry.CellRect(6, 6).center()), NillColour.rgb());
    EXPECT_TRUE(messages.messages.isEmpty());
    // Nothing is paid before the creature is placed.
    EXPECT_EQ(world.Players[0].Resources[2], Stock[2]);
}

TEST(SpellBookChoose, ADoubleClickOnASpellOrAnUnaffordableCreatureDoesNothing)
{
    struct Case {
        const char* name;
        int table;
        int line;
    };
    const std::vector<Case> cases = {
        {"free spell", SpellsTable, 0},
        {"dear spell", SpellsTable, 1},
        {"creature one above the stock", CreaturesTable, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookWindow w;
        WorldType& world = *w.world;
        MessageRecorder messages;
        world.Book.Table = c.table;
        OpenBook(w.book, world, w.window);
        DoubleClick(w, c.line);

        EXPECT_EQ(w.chosen, 7);
        EXPECT_EQ(world.BookOpen, 1);
        EXPECT_EQ(world.CastZoneValid, 0);
        EXPECT_TRUE(w.shown(w.book.Book));
        EXPECT_FALSE(w.button("ButtonEndTurn")->isEnabled());
        EXPECT_TRUE(w.book.ButtonSpells->isHeldDown());
        EXPECT_TRUE(messages.messages.isEmpty());
    }
}

TEST(SpellBookChoose, AnEntryNoCatalogueEntryNamesShowsErrorAndLeavesTheBookOpen)
{
    struct Case {
        const char* name;
        int page;
        int line;
    };
    const std::vector<Case> cases = {
        {"beast3, not in the catalogue", 0, 3},
        // The click does not reach line 7 of a 5-line page, so beast10 stays highlighted and
        // affordable, and the double click chooses the empty name of line 7.
        {"past the last entry", 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookWindow w;
        WorldType& world = *w.world;
        MessageRecorder messages;
        world.Book.Page = c.page;
        OpenBook(w.book, world, w.window);
        DoubleClick(w, c.line);

        EXPECT_EQ(messages.messages, QStringList{QStringLiteral("Error!")});
        EXPECT_EQ(w.chosen, 0);
        EXPECT_EQ(world.BookOpen, 1);
        EXPECT_EQ(world.CastZoneValid, 0);
        EXPECT_TRUE(w.shown(w.book.Book));
        EXPECT_TRUE(w.shown(w.book.BookLN[0]));
        for (const char* name : CommandButtons)
            EXPECT_TRUE(w.button(name)->isEnabled()) << name;
        EXPECT_FALSE(w.book.ButtonSpells->isHeldDown());
        EXPECT_TRUE(w.shown(w.find<ImageControl>("Layer_Select")));
    }
}
