// The new game dialog: the maps and styles of a game folder, the parameters as the defaults,
// the choice the controls make, maps that cannot be read, and the pictures of the maps.
#include "data/data_error.h"
#include "play_fixture.h"
#include "shell/new_game_dialog.h"
#include "support/game_folder.h"
#include "toolkit/game_text.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// The bytes Name1 must hold after the test types the name followed by a space, so the choice keeps
// the name in this single-byte form and without the trailing space.
const std::string Maria1251 = "\xCC\xE0\xF0\xE8\xFF"; // "Мария"
// Three distinct seats, so a test can tell which seat the dialog gave back and in which place.
const Seat PersonSeat{false, Level::Normal};
const Seat HardComputer{true, Level::Hard};
const Seat EasyComputer{true, Level::Easy};

// Every field of the parameters, to compare two at once.
std::vector<std::string> Fields(const Parameters& p)
{
    // The fields go in a vector so that one EXPECT_EQ compares them all and, on failure, prints
    // both sets side by side.
    return {p.Mode, p.Name1, p.Name2, p.Style, p.Map, p.Resorses, p.Life, p.Castle1, p.Castle2};
}

// 16 rows of one terrain code.
std::string FlatMap(char code)
{
    // BoardHeight lines of BoardWidth copies of the code, each ended by "\r\n", which the game
    // reads as a whole map; alpha and zeta are built this way.
    std::string map;
    for (int row = 0; row < BoardHeight; ++row)
        map += std::string(BoardWidth, code) + "\r\n";
    return map;
}

// Reads parameters.par afresh on each call, so a test that rewrites the file gets the new values.
Parameters ParametersOf(const GameFolder& folder)
{
    Parameters parameters;
    LoadParameters(parameters, folder.base() + "parameters.par");
    return parameters;
}

// The rows in list order, so comparing against a vector checks the order of the maps as well as
// their names.
std::vector<QString> Texts(const QListWidget& list)
{
    std::vector<QString> texts;
    for (int row = 0; row < list.count(); ++row)
        texts.push_back(list.item(row)->text());
    return texts;
}

std::vector<QString> Texts(const QComboBox& box)
{
    std::vector<QString> texts;
    for (int row = 0; row < box.count(); ++row)
        texts.push_back(box.itemText(row));
    return texts;
}

// Matches by prefix, because an unreadable map's row holds its name followed by a reason; gives
// nullptr when no row matches.
QListWidgetItem* ItemNamed(const QListWidget& list, const QString& start)
{
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text().startsWith(start))
            return list.item(row);
    return nullptr;
}

// The fixture folder with the maps "alpha", "field" (the parameters' map) and "zeta", and the
// styles "S2" and "T" (the parameters' style).
struct NewGameDialogTest : ::testing::Test {
    GameFolder folder;
    const Seat seats[PlayerCount] = {PersonSeat, HardComputer};
    // Held here so the dialog outlives open(); each open() replaces the previous one.
    std::unique_ptr<NewGameDialog> dialog;

    NewGameDialogTest()
    {
        // Two readable maps beside the fixture's "field"; the style folder S2 is listed only
        // because it holds a size file, as NewGameFolderLists shows an empty style folder is left
        // out.
        folder.write("map/alpha.map", FlatMap('1'));
        folder.write("map/zeta.map", FlatMap('2'));
        folder.write("Styles/S2/Size.txt", "");
    }

    NewGameDialog& open()
    {
        // Built from the parameters file as it is at this moment, and shown so that mouse clicks
        // reach the controls and isVisible() means something.
        dialog = std::make_unique<NewGameDialog>(folder.base(), ParametersOf(folder), seats);
        dialog->show();
        return *dialog;
    }

    template <typename Control> Control& control(const char* name)
    {
        // Controls are found by object name; a missing one throws with that name rather than
        // handing back a null reference.
        auto* found = dialog->findChild<Control*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(std::string("no control ") + name);
        return *found;
    }
    QListWidget& maps() { return control<QListWidget>("NewGameMaps"); }
    QComboBox& combo(const char* name) { return control<QComboBox>(name); }
    QLineEdit& edit(const char* name) { return control<QLineEdit>(name); }
    QSpinBox& life() { return control<QSpinBox>("NewGameLife"); }
    QPushButton& start() { return control<QPushButton>("NewGameStart"); }

    // A click on a row of the map list, as the player makes it.
    void clickMap(const QString& name)
    {
        QListWidgetItem* item = ItemNamed(maps(), name);
        // In this void helper a failed ASSERT returns only from the helper, not from the test.
        ASSERT_NE(item, nullptr) << name.toStdString();
        // The click goes to the viewport at the middle of the row's rectangle, where the list
        // takes its mouse input.
        QTest::mouseClick(maps().viewport(), Qt::LeftButton, {}, maps().visualItemRect(item).center());
    }
    std::string chosenMap() { return dialog->Choice().Settings.Map; }
};

TEST_F(NewGameDialogTest, OpensOnTheFoldersMapsAndStylesAndTheParameters)
{
    open();
    EXPECT_EQ(Texts(maps()), (std::vector<QString>{"alpha", "field", "zeta"}));
    EXPECT_EQ(maps().currentItem()->text(), QStringLiteral("field"));
    // A non-null pixmap means the preview of the starting map was drawn.
    EXPECT_FALSE(control<QLabel>("NewGameMapPicture").pixmap().isNull());
    EXPECT_TRUE(start().isEnabled());
    EXPECT_EQ(Texts(combo("NewGameStyle")), (std::vector<QString>{"S2", "T"}));
    EXPECT_EQ(combo("NewGameStyle").currentText(), QStringLiteral("T"));
    EXPECT_EQ(edit("NewGameName1").text(), QStringLiteral("Иван"));
    EXPECT_EQ(edit("NewGameName2").text(), QStringLiteral("Olga"));
    EXPECT_TRUE(combo("NewGameResources").currentText().startsWith(QStringLiteral("Middling")));
    EXPECT_EQ(life().value(), 30);
    // A person's seat shows the first seat name.
    EXPECT_EQ(combo("NewGameSeat1").currentText(), SeatNames()[0]);
    EXPECT_EQ(combo("NewGameSeat2").currentText(), QStringLiteral("Computer: hard"));

    // Untouched, the dialog gives back the parameters and the seats it was given.
    const NewGameChoice choice = dialog->Choice();
    EXPECT_EQ(Fields(choice.Settings), Fields(ParametersOf(folder)));
    EXPECT_EQ(choice.Seats[0], PersonSeat);
    EXPECT_EQ(choice.Seats[1], HardComputer);
}

TEST_F(NewGameDialogTest, TheChoiceIsWhatThePlayerSetAndStartAcceptsIt)
{
    open();
    // The map is chosen by a real click, so the dialog's reaction to the player is what gets
    // tested.
    clickMap("zeta");
    combo("NewGameStyle").setCurrentIndex(combo("NewGameStyle").findText("S2"));
    edit("NewGameName1").clear();
    // Each letter goes in as its own key event, as typing would, trailing space included.
    for (const QChar letter : QStringLiteral("Мария "))
        QTest::sendKeyEvent(QTest::Click, &edit("NewGameName1"), Qt::Key_unknown, QString(letter),
                            Qt::NoModifier);
    edit("NewGameName2").clear(); // an empty name stays the parameters' name
    life().setValue(7);
    ShowSeat(combo("NewGameSeat1"), EasyComputer);
    ShowSeat(combo("NewGameSeat2"), PersonSeat);

    const NewGameChoice choice = dialog->Choice();
    EXPECT_EQ(choice.Settings.Map, "zeta");
    EXPECT_EQ(choice.Settings.Style, "S2");
    EXPECT_EQ(choice.Settings.Name1, Maria1251);
    EXPECT_EQ(choice.Settings.Name2, "Olga");
    EXPECT_EQ(choice.Settings.Life, "7");
    EXPECT_EQ(choice.Settings.Castle1, "red");
    EXPECT_EQ(choice.Settings.Castle2, "blue");
    EXPECT_EQ(choice.Seats[0], EasyComputer);
    EXPECT_EQ(choice.Seats[1], PersonSeat);

    // Start closes the dialog with Accepted, so it is no longer visible.
    QTest::mouseClick(&start(), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_FALSE(dialog->isVisible());
}

// The game reads the word the dialog writes: each row gives its own number of units.
TEST_F(NewGameDialogTest, EachResourceRowGivesTheGameItsUnits)
{
    open();
    QComboBox& resources = combo("NewGameResources");
    // The rows in their combo order, each with its units: Plenty 36, Middling 18, Few 6, None 0.
    const std::vector<std::pair<QString, int>> rows = {
        {"Plenty", 36}, {"Middling", 18}, {"Few", 6}, {"None", 0}};
    // The row count must match exactly, so an extra row fails here.
    ASSERT_EQ(resources.count(), int(rows.size()));
    for (int row = 0; row < resources.count(); ++row) {
        SCOPED_TRACE(resources.itemText(row).toStdString());
        resources.setCurrentIndex(row);
        // startsWith, because a row's text may carry more after its word.
        EXPECT_TRUE(resources.currentText().startsWith(rows[std::size_t(row)].first));
        EXPECT_EQ(StartingResourceUnits(dialog->Choice().Settings), rows[std::size_t(row)].second);
    }
}

// The spin box offers 1 to 999; the parameters' own text is kept while the player keeps its
// value, and a word the game does not know for resources shows and stays "none".
TEST_F(NewGameDialogTest, OpensOnTheParametersLifeAndResourcesAsTheGameReadsThem)
{
    struct Case {
        const char* life;
        const char* resources;
        int shownLife;
        const char* choiceLife;
        int units;
    };
    // Traced: "abc" shows 20 in the spin box but the choice still gives "abc"; 5000 shows 999 and
    // gives "999"; 0 shows 1 and gives "1". "Lots" and an empty word both give 0 units.
    const std::vector<Case> cases = {
        {"Life=30", "Resorses=\xCC\xE0\xEB\xEE", 30, "30", 6},
        {"Life=abc", "Resorses=Lots", 20, "abc", 0},
        {"Life=5000", "Resorses=", 999, "999", 0},
        {"Life=0", "Resorses=\xCC\xED\xEE\xE3\xEE", 1, "1", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.life);
        GameFolder::Parameters parameters;
        parameters.life = c.life;
        parameters.resources = c.resources;
        // Each case writes new parameters and reopens the dialog, which replaces the one from the
        // previous case.
        folder.writeParameters(parameters);
        open();
        EXPECT_EQ(life().value(), c.shownLife);
        const NewGameChoice choice = dialog->Choice();
        EXPECT_EQ(choice.Settings.Life, c.choiceLife);
        EXPECT_EQ(StartingResourceUnits(choice.Settings), c.units);
        // Whatever word was read, the choice hands back the resource word exactly as the
        // parameters file loads it.
        EXPECT_EQ(choice.Settings.Resorses, ParametersOf(folder).Resorses);
    }
}

TEST_F(NewGameDialogTest, StartsOnTheParametersMapAndStyleAsTheGameFindsThemElseOnTheFirst)
{
    // An empty map file, listed but unreadable.
    folder.write("map/broken.map", "");
    struct Case {
        const char* map;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"zeta", "zeta"}, {"FIELD", "field"}, {"nowhere", "alpha"}, {"broken", "alpha"}, {"", "alpha"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        folder.write("parameters.par", std::string("Map=") + c.map + "\r\nStyle=t\r\n");
        open();
        EXPECT_EQ(maps().currentItem()->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(chosenMap(), c.shown);
        EXPECT_EQ(dialog->Choice().Settings.Style, "T") << "the style as the game finds it";
    }
}

TEST_F(NewGameDialogTest, AMapThatCannotBeReadIsListedWithTheReasonAndCannotBeChosen)
{
    folder.write("map/broken.map", "");
    // Unreadable for a second reason: the file has text but no terrain codes.
    folder.write("map/words.map", "no terrain here\r\n");
    open();
    for (const char* name : {"broken", "words"}) {
        SCOPED_TRACE(name);
        QListWidgetItem* item = ItemNamed(maps(), QString::fromLatin1(name));
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->text().contains(QStringLiteral("cannot be read")));
        EXPECT_TRUE(item->toolTip().contains(QString::fromLatin1(name))) << item->toolTip().toStdString();
        EXPECT_FALSE(item->flags() & Qt::ItemIsEnabled);
        // Neither a click nor a direct setCurrentItem can move the choice off "field", and Start
        // stays enabled.
        clickMap(QString::fromLatin1(name));
        EXPECT_EQ(chosenMap(), "field");
        maps().setCurrentItem(item);
        EXPECT_EQ(chosenMap(), "field");
        EXPECT_TRUE(start().isEnabled());
    }
}

TEST_F(NewGameDialogTest, WithoutAMapThatCanBePlayedStartIsNotOffered)
{
    for (const char* name : {"alpha", "field", "zeta"})
        folder.remove(std::string("map/") + name + ".map");
    folder.write("map/broken.map", "");
    open();
    // The unreadable map is still listed, but Start is off, there is no picture, and the map stays
    // the one from the parameters.
    EXPECT_EQ(maps().count(), 1);
    EXPECT_FALSE(start().isEnabled());
    EXPECT_TRUE(control<QLabel>("NewGameMapPicture").pixmap().isNull());
    EXPECT_EQ(chosenMap(), "field"); // the parameters' own
}

TEST(NewGameFolderLists, MapsAndStylesInAnyLetterCaseThatTheGameCanOpen)
{
    GameFolder folder;
    folder.remove("map/field.map");
    // rmdir succeeds only on an empty folder, so this checks that the lower-case "map" folder is
    // really gone and "MAP" becomes the only map folder.
    ASSERT_TRUE(QDir(QString::fromStdString(folder.base())).rmdir("map"));
    folder.write("MAP/field.map", FlatMap('1'));
    // An upper-case extension still counts; the map is listed as "Zeta".
    folder.write("MAP/Zeta.MAP", FlatMap('3'));
    folder.write("MAP/notes.txt", "");
    // A folder whose name ends in ".map" is not a map, and neither is notes.txt.
    folder.write("MAP/folder.map/inside.map", FlatMap('1'));
    folder.write("Styles/S2/size.TXT", "");
    // A style folder without a size file, and a loose file under Styles, are not listed as styles.
    folder.write("Styles/Empty/readme.txt", "");
    folder.write("Styles/loose.txt", "");

    const std::vector<std::string> maps = GameMaps(folder.base());
    // "Zeta" comes before "field", an order a case-insensitive sort would not give.
    EXPECT_EQ(maps, (std::vector<std::string>{"Zeta", "field"}));
    for (const std::string& map : maps)
        EXPECT_NO_THROW(MapPreview(folder.base(), map, 1)) << map;
    EXPECT_EQ(GameStyles(folder.base()), (std::vector<std::string>{"S2", "T"}));

    GameFolder bare;
    bare.remove("map/field.map");
    // An empty map folder or a missing folder gives an empty list rather than an error.
    EXPECT_TRUE(GameMaps(bare.base()).empty());
    EXPECT_TRUE(GameMaps(bare.base() + "nowhere/").empty());
    EXPECT_TRUE(GameStyles(bare.base() + "nowhere/").empty());
}

// The play folder's map: player 0's land in the top four rows (his castle on it), a void at
// (8, 7) and (9, 7), player 1's castle on his land at (16, 14) and on the void at (16, 15).
struct PreviewCell {
    const char* name;
    int x, y;
    // Cell position in board cells, not pixels.
    QColor colour; // invalid: the void
};
// Entries 3 and 5 sit at fixed indices that the unreadable-picture test relies on; (17, 15) is the
// '0' at the end of the last map row.
const std::vector<PreviewCell> PreviewCells = {
    {"void", 8, 7, {}},
    {"open ground", 10, 10, PictureColour("pic/place/C.bmp")},
    {"player 0's land", 5, 2, PictureColour("pic/place/A.bmp")},
    {"player 0's castle under his land", 0, 0, PictureColour("pic/place/A.bmp")},
    {"player 1's land", 12, 13, PictureColour("pic/place/B.bmp")},
    {"player 1's castle under his land", 16, 14, PictureColour("pic/place/B.bmp")},
    {"player 1's castle on the void", 17, 15, PictureColour("pic/castle/blue.bmp")},
};

QRgb CellMiddle(const QImage& preview, int cellSize, int x, int y)
{
    // The middle pixel of a cell: for cellSize 8 and cell (17, 15) that is (140, 124), and for
    // cellSize 3, where 3 / 2 is 1, cell (17, 15) gives (52, 46).
    return preview.pixel(x * cellSize + cellSize / 2, y * cellSize + cellSize / 2);
}

TEST(NewGameMapPreview, DrawsEachCellFromTheBoardsPicturesAtAnySize)
{
    GameFolder folder;
    WritePlayFolder(folder);
    // An odd, very small size and a large one, besides 8.
    for (int cellSize : {8, 3, 20}) {
        SCOPED_TRACE(cellSize);
        const QImage preview = MapPreview(folder.base(), "field", cellSize, "red", "blue");
        ASSERT_EQ(preview.size(), QSize(BoardWidth * cellSize, BoardHeight * cellSize));
        for (const PreviewCell& cell : PreviewCells) {
            SCOPED_TRACE(cell.name);
            const QRgb shown = CellMiddle(preview, cellSize, cell.x, cell.y);
            if (cell.colour.isValid()) {
                EXPECT_EQ(shown, cell.colour.rgb());
            } else {
                // The void has no picture, so the test requires it to be dark and unlike every
                // picture colour.
                EXPECT_LT(qGray(shown), 64) << "the void is dark";
                for (const PreviewCell& other : PreviewCells) {
                    if (other.colour.isValid()) {
                        EXPECT_NE(shown, other.colour.rgb()) << other.name;
                    }
                }
            }
        }
    }
    // Without the castles' names, the void under player 1's castle is plain void.
    const QImage bare = MapPreview(folder.base(), "field", 8);
    // With no castle names given, the castle cell on the void looks the same as the plain void at
    // (8, 7).
    EXPECT_EQ(CellMiddle(bare, 8, 17, 15), CellMiddle(bare, 8, 8, 7));
}

TEST(NewGameMapPreview, APictureThatCannotBeReadGivesItsCellsADistinctPlainColour)
{
    GameFolder folder;
    WritePlayFolder(folder);
    for (const char* picture :
         {"pic/place/A.bmp", "pic/place/B.bmp", "pic/place/C.bmp", "pic/castle/blue.bmp"})
        folder.remove(picture);
    const QImage preview = MapPreview(folder.base(), "field", 8, "red", "blue");
    std::vector<QRgb> shown;
    for (const PreviewCell& cell : PreviewCells) {
        SCOPED_TRACE(cell.name);
        const QRgb colour = CellMiddle(preview, 8, cell.x, cell.y);
        // Each cell is still filled, fully opaque.
        EXPECT_EQ(qAlpha(colour), 255);
        if (cell.colour.isValid()) {
            EXPECT_NE(colour, cell.colour.rgb()) << "the removed picture";
        }
        shown.push_back(colour);
    }
    // void, open ground, player 0's land, player 1's land and player 1's castle: five colours.
    const std::vector<std::size_t> kinds = {0, 1, 2, 4, 6};
    for (std::size_t a : kinds)
        for (std::size_t b : kinds) {
            if (a < b) {
                EXPECT_NE(shown[a], shown[b]) << PreviewCells[a].name << " / " << PreviewCells[b].name;
            }
        }
    EXPECT_EQ(shown[2], shown[3]) << "a castle under land shows the land";
}

TEST(NewGameMapPreview, RaisesDataErrorForAMapThatCannotBeRead)
{
    GameFolder folder;
    folder.write("map/empty.map", "");
    folder.write("map/words.map", "no terrain here\r\n");
    // An empty file, a file without terrain and a missing map all raise DataError.
    for (const char* map : {"empty", "words", "nowhere"}) {
        SCOPED_TRACE(map);
        EXPECT_THROW(MapPreview(folder.base(), map, 4), DataError);
    }
}

// Every map of the default game can be played, and the dialog opens on its parameters.
TEST(NewGameDialogDefaultGame, OffersEveryMapOfTheDefaultGame)
{
    // The game folder that ships with the program.
    const std::string base = std::string(QM_GAME_DIR) + "/";
    Parameters parameters;
    LoadParameters(parameters, base + "parameters.par");
    const Seat seats[PlayerCount] = {};
    NewGameDialog dialog(base, parameters, seats);
    const auto* maps = dialog.findChild<QListWidget*>("NewGameMaps");
    ASSERT_NE(maps, nullptr);
    // The list has exactly one row per map that GameMaps finds, and every row is enabled, so each
    // map can be read.
    ASSERT_EQ(maps->count(), int(GameMaps(base).size()));
    ASSERT_GT(maps->count(), 0);
    for (int row = 0; row < maps->count(); ++row) {
        SCOPED_TRACE(maps->item(row)->text().toStdString());
        EXPECT_TRUE(maps->item(row)->flags() & Qt::ItemIsEnabled);
    }
    // The choice equals the loaded parameters, so the untouched dialog writes none of them anew.
    EXPECT_EQ(Fields(dialog.Choice().Settings), Fields(parameters));
}

} // namespace
