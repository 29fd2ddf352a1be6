// The open book on the screen: pages, tabs, line colours and the right page.
#include "book/spell_book.h"
#include "book_window.h"
#include "data/data_error.h"
#include "view/player_status.h"

#include <QRegularExpression>

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// Pure green and pure red as RGB values. The colouring test expects a line's font colour to be
// Green when the current player can pay the entry's price and Red when they cannot; beast0, priced
// at exactly player 0's stock, shows the boundary is inclusive.
const QRgb Green = qRgb(0, 255, 0);
const QRgb Red = qRgb(255, 0, 0);

// Reads a label's caption, so each expectation compares captions in one short call.
QString Caption(const LabelControl* label)
{
    return label->caption();
}

// Samples the pixel at the picture's centre, e.g. (20, 20) in a 40 x 40 picture. The tests compare
// it with the colour expected of a file to tell which picture a control holds.
QRgb Middle(const ImageControl* control)
{
    const QImage picture = control->picture();
    return picture.pixel(picture.width() / 2, picture.height() / 2);
}

} // namespace

// Each step clicks from where the previous step left the book, so the order of the steps is part
// of the test. The expected labels show the fixture's 15 creatures filling two pages (10 and 5
// lines) and its 23 spells filling three (10, 10 and 3). The spells come first: back from
// creatures page 1 lands on spells page 3 of 3, and forward from spells page 3 lands on creatures
// page 1. A click at either end, or on a hidden tab, leaves everything as it was.
TEST(SpellBookShow, PageButtonsAndTabsRunThroughSpellsThenCreatures)
{
    BookWindow w;
    WorldType& world = *w.world;
    SpellBook& book = w.book;
    // One click and the state expected after it. back, forward, spellsTab and creaturesTab say
    // whether BookBL, BookBR, BookBS and BookBC are shown; in every step the tab shown is the one
    // leading to the other table.
    struct Step {
        const char* name;
        std::function<void()> click;
        const char* label;
        bool back, forward, spellsTab, creaturesTab;
        std::string firstLine;
        int lines; // lines with a name
    };
    const std::vector<Step> steps = {
        {"open", [&] { OpenBook(book, world, w.window); }, "1 / 2", true, true, true, false, "beast0", 10},
        {"forward", [&] { BookBRClick(book, world); }, "2 / 2", true, false, true, false, "beast10", 5},
        {"forward at the end", [&] { BookBRClick(book, world); }, "2 / 2", true, false, true, false,
         "beast10", 5},
        {"back", [&] { BookBLClick(book, world); }, "1 / 2", true, true, true, false, "beast0", 10},
        {"back to the spells", [&] { BookBLClick(book, world); }, "3 / 3", true, true, false, true, "spell20",
         3},
        {"back", [&] { BookBLClick(book, world); }, "2 / 3", true, true, false, true, "spell10", 10},
        {"back", [&] { BookBLClick(book, world); }, "1 / 3", false, true, false, true, "spell0", 10},
        {"back at the start", [&] { BookBLClick(book, world); }, "1 / 3", false, true, false, true, "spell0",
         10},
        {"spells tab, hidden", [&] { BookBSClick(book, world); }, "1 / 3", false, true, false, true, "spell0",
         10},
        {"forward", [&] { BookBRClick(book, world); }, "2 / 3", true, true, false, true, "spell10", 10},
        {"creatures tab", [&] { BookBCClick(book, world); }, "1 / 2", true, true, true, false, "beast0", 10},
        {"forward", [&] { BookBRClick(book, world); }, "2 / 2", true, false, true, false, "beast10", 5},
        {"spells tab", [&] { BookBSClick(book, world); }, "1 / 3", false, true, false, true, "spell0", 10},
        {"forward twice",
         [&] {
             // From spells page 1, two forward clicks reach page 3 of 3, the short page of three
             // lines.
             BookBRClick(book, world);
             BookBRClick(book, world);
         },
         "3 / 3", true, true, false, true, "spell20", 3},
        {"forward to the creatures", [&] { BookBRClick(book, world); }, "1 / 2", true, true, true, false,
         "beast0", 10},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Runs the click, then checks the whole visible state, so a step that should change
        // nothing is checked as fully as one that does.
        step.click();
        EXPECT_EQ(Caption(book.BookLP), QString::fromLatin1(step.label));
        EXPECT_EQ(w.shown(book.BookBL), step.back);
        EXPECT_EQ(w.shown(book.BookBR), step.forward);
        EXPECT_EQ(w.shown(book.BookBS), step.spellsTab);
        EXPECT_EQ(w.shown(book.BookBC), step.creaturesTab);
        EXPECT_EQ(Caption(book.BookLN[0]), QString::fromStdString(step.firstLine));
        for (int k = 1; k < BookLinesPerPage; ++k)
            EXPECT_EQ(Caption(book.BookLN[k]).isEmpty(), k >= step.lines) << "line " << k;
        // The book and its last line control stay shown even on a short page, where that line is
        // empty.
        EXPECT_TRUE(w.shown(book.Book));
        EXPECT_TRUE(w.shown(book.BookLN[9]));
    }
}

TEST(SpellBookShow, ALineIsHighlightedOnlyWhenItHoldsAnEntry)
{
    BookWindow w;
    WorldType& world = *w.world;
    // The place is set in the world before opening, and OpenBook shows that stored table and page
    // rather than the start.
    world.Book.Table = SpellsTable;
    world.Book.Page = 2; // spell20 .. spell22
    OpenBook(w.book, world, w.window);

    BookLineClick(w.book, world, 2);
    EXPECT_EQ(Caption(w.book.BookRN), QStringLiteral("spell22"));
    BookLineClick(w.book, world, 5);
    EXPECT_EQ(world.Book.Line, 2);
    EXPECT_EQ(Caption(w.book.BookRN), QStringLiteral("spell22"));
    EXPECT_EQ(Caption(w.book.BookLP), QStringLiteral("3 / 3"));
}

// When the table the world points at is empty, the book opens on the other one, and with nothing
// to switch to, neither tab is shown. In both cases the back button is hidden on page 1.
TEST(SpellBookShow, EmptyTablesArePassedOver)
{
    // One table emptied, the table the world is told to open, and the state the opened book must
    // then show.
    struct Case {
        const char* name;
        int spells;
        int creatures;
        int table;
        const char* label;
        bool back, forward, spellsTab, creaturesTab;
        std::string firstLine;
    };
    const std::vector<Case> cases = {
        {"no spells", 0, 15, SpellsTable, "1 / 2", false, true, false, false, "beast0"},
        {"no creatures", 23, 0, CreaturesTable, "1 / 3", false, true, false, false, "spell0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BookWindow w;
        WorldType& world = *w.world;
        // Each case starts from a fresh window and refills both tables with the case's counts. The
        // first lines "spell0" and "beast0" show that entries are named from the prefix and their
        // index.
        FillTable(world.Book.Spells, c.spells, "spell");
        FillTable(world.Book.Creatures, c.creatures, "beast");
        world.Book.Table = c.table;
        OpenBook(w.book, world, w.window);
        EXPECT_EQ(Caption(w.book.BookLP), QString::fromLatin1(c.label));
        EXPECT_EQ(w.shown(w.book.BookBL), c.back);
        EXPECT_EQ(w.shown(w.book.BookBR), c.forward);
        EXPECT_EQ(w.shown(w.book.BookBS), c.spellsTab);
        EXPECT_EQ(w.shown(w.book.BookBC), c.creaturesTab);
        EXPECT_EQ(Caption(w.book.BookLN[0]), QString::fromStdString(c.firstLine));
        EXPECT_EQ(Caption(w.book.BookRN), QString::fromStdString(c.firstLine));
    }

    // The last spells page leads nowhere when there are no creatures.
    BookWindow w;
    // With no creatures, spells page 3 is the last page of the book: the forward button is hidden
    // and a click on it stays on 3 / 3.
    FillTable(w.world->Book.Creatures, 0, "beast");
    w.world->Book.Table = SpellsTable;
    w.world->Book.Page = 2;
    OpenBook(w.book, *w.world, w.window);
    EXPECT_FALSE(w.shown(w.book.BookBR));
    BookBRClick(w.book, *w.world);
    EXPECT_EQ(Caption(w.book.BookLP), QStringLiteral("3 / 3"));
}

TEST(SpellBookShow, BothTablesEmptyShowAnEmptyBook)
{
    BookWindow w;
    WorldType& world = *w.world;
    // The book is opened first, so the lines and right page hold beast0's values. After both
    // tables are emptied, ShowBook must clear those values, not merely draw nothing new.
    OpenBook(w.book, world, w.window); // beast0 on the right page first
    FillTable(world.Book.Spells, 0, "spell");
    FillTable(world.Book.Creatures, 0, "beast");
    // ShowBook redraws from the world as it now stands, without reopening the book.
    ShowBook(w.book, world);

    const SpellBook& book = w.book;
    EXPECT_TRUE(w.shown(book.Book));
    // With no entries the page label counts from zero on both sides.
    EXPECT_EQ(Caption(book.BookLP), QStringLiteral("0 / 0"));
    for (const ImageControl* button : {book.BookBL, book.BookBR, book.BookBS, book.BookBC})
        EXPECT_FALSE(w.shown(button)) << button->objectName().toStdString();
    for (const LabelControl* line : book.BookLN)
        EXPECT_EQ(Caption(line), QString());
    // A sample of the right page's texts, including a price label, must be empty. The creature
    // pictures BookRI[1] to BookRI[5] and the resource icon BookRIR[0] must be hidden.
    for (const LabelControl* text :
         {book.BookRN, book.BookRInfo, book.BookR[2], book.BookR[5], book.BookRR[0]})
        EXPECT_EQ(Caption(text), QString()) << text->objectName().toStdString();
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(w.shown(book.BookRI[i])) << i;
    EXPECT_FALSE(w.shown(book.BookRIR[0]));
}

TEST(SpellBookShow, LinesAreColouredForThePlayerWhoseTurnItIs)
{
    BookWindow w;
    WorldType& world = *w.world;
    OpenBook(w.book, world, w.window);
    // Reads the font colour of book line k as an RGB value, for comparison with Green and Red.
    auto colour = [&](int k) { return w.book.BookLN[k]->fontColour().rgb(); };
    // beast0 costs exactly player 0's stock, beast1 one more of the last resource, beast2 nothing.
    EXPECT_EQ(colour(0), Green);
    EXPECT_EQ(colour(1), Red);
    EXPECT_EQ(colour(2), Green);

    // Player 1 holds other resources than player 0. After ShowBook redraws for the current player,
    // beast0 turns red while the free beast2 stays green.
    world.CurrentPlayer = 1;
    ShowBook(w.book, world);
    EXPECT_EQ(colour(0), Red);
    EXPECT_EQ(colour(1), Red);
    EXPECT_EQ(colour(2), Green);

    // Gives player 1 the stock plus one unit of resource 5, which by the prices noted above covers
    // both beast0 and beast1.
    for (int r = 0; r < ResourceCount; ++r)
        world.Players[1].Resources[r] = Stock[r] + (r == 5 ? 1 : 0);
    // A tab click redraws for the current player without a separate ShowBook. spell1 stays red, so
    // the extra unit does not cover its price.
    BookBSClick(w.book, world);
    EXPECT_EQ(colour(0), Green); // spell0 is free
    EXPECT_EQ(colour(1), Red);   // spell1 costs 10 of each
    // Back on the creatures, beast1 is now green, because player 1 holds the one extra unit it
    // costs.
    BookBCClick(w.book, world);
    EXPECT_EQ(colour(1), Green);
}

TEST(SpellBookShow, TheRightPageDescribesTheHighlightedEntry)
{
    BookWindow w;
    WorldType& world = *w.world;
    const SpellBook& book = w.book;
    OpenBook(w.book, world, w.window);

    EXPECT_EQ(Caption(book.BookRN), QStringLiteral("beast0"));
    for (int r = 0; r < ResourceCount; ++r)
        EXPECT_EQ(Caption(book.BookRR[r]), QString::number(Stock[r])) << r;
    EXPECT_EQ(Caption(book.BookR[2]), QStringLiteral("12/12"));
    EXPECT_EQ(Caption(book.BookR[3]), QStringLiteral("3/3"));
    EXPECT_EQ(Caption(book.BookR[4]), QStringLiteral("4"));
    EXPECT_EQ(Caption(book.BookR[5]), QStringLiteral("1"));
    EXPECT_EQ(Caption(book.BookRInfo), QString::fromUtf8("Дракон")); // the catalogue's note
    // BookRI[1] holds the creature's picture; its centre colour shows it is beast0's.
    EXPECT_EQ(Middle(book.BookRI[1]), BeastColour.rgb());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(w.shown(book.BookRI[i])) << i;

    // beast3 is in no catalogue entry: its own name and prices, why it cannot be bought, and
    // none of beast0's values or picture.
    BookLineClick(w.book, world, 3);
    // Every value and icon left over from beast0 must be cleared, not only overwritten where
    // beast3 has a value of its own.
    EXPECT_EQ(Caption(book.BookRN), QStringLiteral("beast3"));
    EXPECT_TRUE(Caption(book.BookRInfo).startsWith(QStringLiteral("No such creature in this game")));
    EXPECT_TRUE(Caption(book.BookRInfo).contains(QStringLiteral("\"beast3\"")));
    EXPECT_TRUE(Caption(book.BookRInfo).endsWith(QStringLiteral("about beast3")));
    EXPECT_EQ(Caption(book.BookRR[0]), QStringLiteral("0"));
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(Caption(book.BookR[i]), QString()) << i;
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(w.shown(book.BookRI[i])) << i;
    // Back on a creature of the catalogue, its values and picture show again.
    BookLineClick(w.book, world, 0);
    EXPECT_EQ(Caption(book.BookR[2]), QStringLiteral("12/12"));
    EXPECT_TRUE(w.shown(book.BookRI[1]));

    BookBSClick(w.book, world);
    BookLineClick(w.book, world, 1);
    EXPECT_EQ(Caption(book.BookRN), QStringLiteral("spell1"));
    EXPECT_EQ(Caption(book.BookRR[3]), QStringLiteral("10"));
    // A spell's page and its line's tooltip say what casting it does; the fixture's table has no
    // effect columns, and its spells cannot be cast.
    EXPECT_EQ(Caption(book.BookRInfo),
              QStringLiteral("about spell1\n\nThis spell cannot be cast in this game."));
    EXPECT_TRUE(
        book.BookLN[1]->toolTip().startsWith(QStringLiteral("This spell cannot be cast in this game.")));
    // Turns spell2 into an enemy damage spell of amount 3, after the page was drawn. The click on
    // its line reads the table again, so the new effect shows on both the right page and the
    // tooltip.
    world.Book.Spells.Spell[2] = {SpellTarget::Enemy, SpellEffect::Damage, 3, 0, 0};
    BookLineClick(w.book, world, 2);
    // The right page shows the description, then a blank line, then the effect's sentence; the
    // line's tooltip begins with that sentence.
    EXPECT_EQ(Caption(book.BookRInfo),
              QStringLiteral("about spell2\n\nCast on an enemy monster: 3 damage. Monsters with magical "
                             "protection are untouched."));
    EXPECT_TRUE(book.BookLN[2]->toolTip().startsWith(QStringLiteral("Cast on an enemy monster: 3 damage.")));
    // A spell shows none of the creature values or pictures, but every resource icon stays shown
    // beside its prices.
    for (int i = 2; i <= 5; ++i)
        EXPECT_EQ(Caption(book.BookR[i]), QString()) << i;
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(w.shown(book.BookRI[i])) << i;
    for (const ImageControl* resource : book.BookRIR)
        EXPECT_TRUE(w.shown(resource));
}

TEST(SpellBookShow, AMissingCreaturePictureLeavesItEmptyAndIsReported)
{
    BookWindow w;
    WorldType& world = *w.world;
    world.Catalogue.Monsters[5].MaxLife = 7;
    world.Catalogue.Notes[5] = "no picture";
    OpenBook(w.book, world, w.window);

    try {
        // The click throws a DataError naming beast4.bmp. The checks after the try show that by
        // then the name, values and note were set and the picture was left empty.
        BookLineClick(w.book, world, 4);
        ADD_FAILURE() << "no error for beast4's picture";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("beast4.bmp"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(w.book.BookRI[1]->hasPicture());
    EXPECT_EQ(Caption(w.book.BookRN), QStringLiteral("beast4"));
    EXPECT_EQ(Caption(w.book.BookR[2]), QStringLiteral("7/7"));
    EXPECT_EQ(Caption(w.book.BookRInfo), QStringLiteral("no picture"));
    EXPECT_TRUE(w.shown(w.book.BookRN));
    EXPECT_TRUE(w.shown(w.book.BookLN[0]));

    // Opened on that entry, the book is open and the window held all the same.
    CloseBook(w.book);
    // After CloseBook, the test itself clears BookOpen, enables the window's controls and releases
    // the spells button, so the next OpenBook starts from a closed window.
    world.BookOpen = 0;
    EnableControls(w.window, true);
    w.book.ButtonSpells->setHeldDown(false);
    // The remembered line is still 4, so reopening throws on the picture. Even so, the book is
    // marked open and shown, the window's controls are held and the spells button is down: that
    // state is set before the throw.
    EXPECT_THROW(OpenBook(w.book, world, w.window), DataError);
    EXPECT_EQ(world.BookOpen, 1);
    EXPECT_TRUE(w.shown(w.book.Book));
    EXPECT_FALSE(w.button("ButtonEndTurn")->isEnabled());
    EXPECT_TRUE(w.book.ButtonSpells->isHeldDown());
}

TEST(SpellBookShow, OpeningHoldsTheWindowAndReopeningShowsTheSamePlace)
{
    BookWindow w;
    WorldType& world = *w.world;
    OpenBook(w.book, world, w.window);
    EXPECT_EQ(world.BookOpen, 1);
    // Opening disables these five window buttons, keeps the spells button enabled and held down,
    // and hides the select and zone layers.
    for (const char* name : {"ButtonInfoP", "ButtonInfoR", "ButtonEndTurn", "ButtonOptions", "ButtonExit"})
        EXPECT_FALSE(w.button(name)->isEnabled()) << name;
    EXPECT_TRUE(w.book.ButtonSpells->isEnabled());
    EXPECT_TRUE(w.book.ButtonSpells->isHeldDown());
    EXPECT_FALSE(w.shown(w.find<ImageControl>("Layer_Select")));
    EXPECT_FALSE(w.shown(w.find<ImageControl>("Layer_ZoneK")));

    BookBRClick(w.book, world);
    BookLineClick(w.book, world, 2);

    // A press on the board closes the book.
    CloseBook(w.book);
    // The test resets BookOpen, the window's controls and the spells button itself before
    // reopening.
    world.BookOpen = 0;
    EnableControls(w.window, true);
    w.book.ButtonSpells->setHeldDown(false);
    // Every control whose object name begins with "Book" must be hidden once the book is closed.
    for (const QWidget* control : w.window.findChildren<QWidget*>(QRegularExpression("^Book")))
        EXPECT_FALSE(w.shown(control)) << control->objectName().toStdString();

    OpenBook(w.book, world, w.window);
    EXPECT_EQ(Caption(w.book.BookLP), QStringLiteral("2 / 2"));
    EXPECT_EQ(Caption(w.book.BookRN), QStringLiteral("beast12"));
    EXPECT_EQ(world.Book.Line, 2);

    // The spells button again while the book is open refreshes it and keeps it open.
    OpenBook(w.book, world, w.window);
    // BookOpen stays 1 on a second open rather than counting up.
    EXPECT_EQ(world.BookOpen, 1);
    EXPECT_TRUE(w.book.ButtonSpells->isHeldDown());
    EXPECT_EQ(Caption(w.book.BookRN), QStringLiteral("beast12"));
}

TEST(SpellBookShow, TheBooksPicturesAreLoadedAtStartUp)
{
    BookWindow w; // has loaded them
    // Each control already holds its picture; the centre pixel is compared with the colour of the
    // file the picture should come from.
    EXPECT_EQ(Middle(w.book.Book), PictureColour("pic/book/book.bmp").rgb());
    EXPECT_EQ(Middle(w.book.BookBC), PictureColour("pic/book/bookcreate.bmp").rgb());
    EXPECT_EQ(Middle(w.book.BookRIR[5]), PictureColour("pic/res/D.bmp").rgb());
    EXPECT_EQ(Middle(w.book.BookRI[2]), PictureColour("Styles/T/icon/live.bmp").rgb());
    EXPECT_EQ(Middle(w.book.BookRI[5]), PictureColour("Styles/T/icon/D.bmp").rgb());

    // With one resource picture removed, reloading throws a DataError that names the missing file.
    w.folder.remove("pic/res/W.bmp");
    try {
        LoadBookPictures(w.book);
        ADD_FAILURE() << "no error for the missing resource picture";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("W.bmp"), std::string::npos) << error.what();
    }
}
