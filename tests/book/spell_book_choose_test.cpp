// Choosing in the book with a double click: a creature to place or a spell to cast (placing mode),
// nothing, no such creature, or the reason a spell cannot be cast now on its page.
#include "book/book_pages.h"
#include "book/spell_book.h"
#include "book_window.h"
#include "game/spell_text.h"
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
// chooses the creature of its line when the book allows it, or the spell of its line when the
// rules allow it, as the game's window does.
void DoubleClick(BookWindow& w, int k)
{
    BookLineClick(w.book, *w.world, k);
    if (CanChooseSpell(w.world->Book, k)) {
        Purchase placing{w.chosen, 0};
        const SpellRefusal refusal = ChooseSpell(*w.world, EntryOfLine(w.world->Book, k), placing);
        if (refusal == SpellRefusal::None)
            ShowChoice(w.book, w.board, w.window, *w.world, Choice::Chosen);
        else
            ShowSpellRefusal(w.book, *w.world, refusal);
        return;
    }
    if (!CanChoose(w.world->Book, k))
        return;
    Purchase placing{w.chosen, 0};
    const Choice choice = ChooseCreature(*w.world, EntryOfLine(w.world->Book, k), placing);
    w.chosen = placing.Creature;
    ShowChoice(w.book, w.board, w.window, *w.world, choice, EntryOfLine(w.world->Book, k));
}

// A wall of air on the first player's land, the one cell (5, 5) it can close.
const SpellType Wall{SpellTarget::Land, SpellEffect::Wall, 0, 2, 0};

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

TEST(SpellBookChoose, ADoubleClickOnAnUnaffordableCreatureDoesNothing)
{
    BookWindow w;
    WorldType& world = *w.world;
    MessageRecorder messages;
    OpenBook(w.book, world, w.window);
    DoubleClick(w, 1); // beast1 costs one more than the stock

    EXPECT_EQ(w.chosen, 7);
    EXPECT_EQ(world.BookOpen, 1);
    EXPECT_EQ(world.CastZoneValid, 0);
    EXPECT_TRUE(w.shown(w.book.Book));
    EXPECT_FALSE(w.button("ButtonEndTurn")->isEnabled());
    EXPECT_TRUE(w.book.ButtonSpells->isHeldDown());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(SpellBookChoose, ACastableSpellStartsPlacingItsTargets)
{
    BookWindow w;
    WorldType& world = *w.world;
    MessageRecorder messages;
    world.Book.Spells.Spell[0] = Wall;
    world.Book.Table = SpellsTable;
    OpenBook(w.book, world, w.window);
    DoubleClick(w, 0);

    EXPECT_EQ(world.BookOpen, 0);
    EXPECT_FALSE(w.shown(w.book.Book));
    for (const char* name : CommandButtons)
        EXPECT_FALSE(w.button(name)->isEnabled()) << name;
    EXPECT_FALSE(w.book.ButtonSpells->isHeldDown());
    EXPECT_EQ(world.CastZoneValid, 1);
    EXPECT_EQ(world.CastZone[5][5], 1);
    EXPECT_EQ(world.CastZone[6][6], 0); // the other player's land
    EXPECT_EQ(SurfacePixel(*w.board.ZoneC.Control, w.geometry.CellRect(5, 5).center()),
              PictureColour("pic/ZoneC/S.bmp").rgb());
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST(SpellBookChoose, ASpellTheRulesRefuseLeavesTheBookOpenWithTheReason)
{
    const QString wall =
        QStringLiteral("Cast on an empty cell of your land: nothing can stand on or pass the cell "
                       "for 2 turns, this one included.");
    struct Case {
        const char* name;
        int line;
        bool castThisTurn;
        QString page; // the description on the right page after the double click
        QString why;  // the reason shown over the values' room; empty: none shown
    };
    const std::vector<Case> cases = {
        // The fixture's table has no effect columns: the page says so already.
        {"a spell without effect", 2, false, "about spell2\n\nThis spell cannot be cast in this game.", {}},
        {"a spell dearer than the stock", 1, false, "about spell1\n\n" + wall,
         "You cannot pay for this spell."},
        {"a second spell in a turn", 0, true, "about spell0\n\n" + wall,
         "You have cast a spell this turn: one spell a turn."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookWindow w;
        WorldType& world = *w.world;
        MessageRecorder messages;
        world.Book.Spells.Spell[0] = Wall;
        world.Book.Spells.Spell[1] = Wall;
        world.SpellCast = c.castThisTurn ? 1 : 0;
        world.Book.Table = SpellsTable;
        OpenBook(w.book, world, w.window);
        DoubleClick(w, c.line);

        EXPECT_EQ(w.book.BookRInfo->caption(), c.page);
        EXPECT_EQ(w.shown(w.book.BookRWhy), !c.why.isEmpty());
        if (!c.why.isEmpty()) {
            EXPECT_EQ(w.book.BookRWhy->caption(), c.why);
            // Between the prices and the description, clear of the picture's place.
            const QRect why = w.book.BookRWhy->geometry();
            EXPECT_LT(why.bottom(), w.book.BookRInfo->y());
            EXPECT_FALSE(why.intersects(w.book.BookRI[1]->geometry()));
        }
        EXPECT_EQ(world.BookOpen, 1);
        EXPECT_EQ(world.CastZoneValid, 0);
        EXPECT_TRUE(w.shown(w.book.Book));
        EXPECT_FALSE(w.button("ButtonEndTurn")->isEnabled());
        EXPECT_TRUE(w.book.ButtonSpells->isHeldDown());
        EXPECT_EQ(world.Players[0].Resources[0], Stock[0]);
        EXPECT_TRUE(messages.messages.isEmpty());

        // Another line read drops the reason.
        BookLineClick(w.book, world, 3);
        EXPECT_FALSE(w.shown(w.book.BookRWhy));
    }
}

TEST(SpellBookChoose, AStyleWithoutRoomForTheReasonHasItBelowTheDescription)
{
    BookWindow w;
    WorldType& world = *w.world;
    world.Book.Spells.Spell[1] = {SpellTarget::Land, SpellEffect::Wall, 0, 2, 0};
    world.Book.Table = SpellsTable;
    w.book.BookRInfo->setGeometry(608, 312, 257, 160); // the description right under the prices
    OpenBook(w.book, world, w.window);
    DoubleClick(w, 1);
    EXPECT_FALSE(w.shown(w.book.BookRWhy));
    EXPECT_TRUE(w.book.BookRInfo->caption().endsWith(QStringLiteral("\n\nYou cannot pay for this spell.")))
        << w.book.BookRInfo->caption().toStdString();
}

TEST(SpellBookChoose, AnEntryNoCatalogueEntryNamesSaysSoAndLeavesTheBookOpen)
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

        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.messages[0].startsWith(QStringLiteral("No such creature in this game")));
        if (c.line == 3) {
            EXPECT_TRUE(messages.messages[0].contains(QStringLiteral("\"beast3\"")));
        }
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
