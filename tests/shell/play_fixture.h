// A game to play through the window: the fixture folder with three creatures in the
// catalogue ("Wolf", "Archer" with a line range of 3, "Ogre" whose picture is missing), a
// creatures table that also lists "Ghost", which no catalogue row names, and two spells;
// and presses on the board, the buttons and the book's lines as a player makes them.
#pragma once

#include "shell/game_window.h"
#include "support/game_folder.h"
#include "support/layout_pixels.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline const QColor WolfColour(200, 40, 40);
inline const QColor ArcherColour(40, 40, 220);

// Catalogue rows 0 Wolf, 1 Archer, 2 Ogre; creatures table rows 0 Wolf, 1 Archer, 2 Ghost,
// 3 Ogre, priced so that row r costs r + 1 of resource r. The map gives each player four rows
// of land, has a void at (8, 7) and (9, 7), and player 1's castle stands on land (code 3) in
// its upper row and on the void in its lower row.
inline void WritePlayFolder(const GameFolder& folder)
{
    std::string map;
    for (int row = 0; row < 16; ++row)
        map += row < 4    ? "222222111111111111\r\n"
               : row == 7 ? "111111110011111111\r\n"
               : row < 12 ? "111111111111111111\r\n"
               : row < 15 ? "111111111111333333\r\n"
                          : "111111111111333300\r\n";
    folder.write("map/field.map", map);
    folder.write("data/mon.myp", "Wolf|10|3|2|1|0|0|8|0|0|0||Runs in packs.|\r\n"
                                 "Archer|6|2|1|1|3|0|8|0|0|0||Shoots along a line.|\r\n"
                                 "Ogre|20|5|1|1|0|0|8|0|0|0||Slow and strong.|\r\n");
    folder.write("Data/CREATE.myp", "1|Wolf|1|0|0|0|0|0|A wolf\r\n"
                                    "2|Archer|0|2|0|0|0|0|An archer\r\n"
                                    "3|Ghost|0|0|3|0|0|0|Nobody knows it\r\n"
                                    "4|Ogre|0|0|0|4|0|0|An ogre\r\n");
    folder.write("Data/SPELL.myp", "1|Fire|1|1|0|0|0|0|Burns\r\n2|Ice|0|0|9|0|0|0|Freezes\r\n");
    folder.writeKeyedPicture("pic/mon/Wolf.bmp", {8, 8}, WolfColour);
    folder.writeKeyedPicture("pic/mon/Archer.bmp", {8, 8}, ArcherColour);
}

struct PlayTest : ::testing::Test {
    FixedSeed seed;
    MessageRecorder messages;
    GameFolder folder;
    std::unique_ptr<TGame> game;

    void SetUp() override { start(); }

    // Builds the window over the folder as it is now.
    void start()
    {
        WritePlayFolder(folder);
        game.reset();
        game = std::make_unique<TGame>(folder.base());
        game->show();
    }

    WorldType& world() { return *game->World; }

    // A press on the board at a pixel of Layer_Click.
    void pressAt(QPoint pixel, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(game->Layer_Click, button, {}, pixel);
        QTest::mouseRelease(game->Layer_Click, button, {}, pixel);
    }
    // The middle of a cell, in Layer_Click's pixels.
    QPoint cellMiddle(int x, int y) const
    {
        const BoardGeometry& g = game->Geometry;
        return {x * g.PitchX() + g.SizeX / 2, y * g.PitchY() + g.SizeY / 2};
    }
    void press(int x, int y, Qt::MouseButton button = Qt::LeftButton) { pressAt(cellMiddle(x, y), button); }

    // The middle of a cell in the window's pixels.
    QPoint windowPixel(int x, int y) const { return cellMiddle(x, y) + game->Layer_Click->pos(); }
    QRgb shown(int x, int y) { return LayoutPixel(game->grab().toImage(), windowPixel(x, y)); }

    static void click(QWidget* control)
    {
        const QPoint at(2, 2);
        QTest::mousePress(control, Qt::LeftButton, {}, at);
        QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    }
    // A double click as the mouse makes it: press, release, press (the double click), release.
    static void doubleClick(QWidget* control)
    {
        const QPoint at(2, 2);
        QTest::mousePress(control, Qt::LeftButton, {}, at);
        QTest::mouseRelease(control, Qt::LeftButton, {}, at);
        QTest::mousePress(control, Qt::LeftButton, {}, at);
        QTest::mouseDClick(control, Qt::LeftButton, {}, at);
        QTest::mouseRelease(control, Qt::LeftButton, {}, at);
    }

    void setResources(int player, std::initializer_list<int> amounts)
    {
        int r = 0;
        for (int amount : amounts)
            world().Players[player].Resources[r++] = amount;
    }

    // Opens the book and double-clicks creatures line k of the first page.
    void chooseCreature(int k)
    {
        click(game->ButtonSpells);
        if (world().Book.Table != 1 || world().Book.Page != 0)
            click(game->BookBC);
        doubleClick(game->BookLN[k]);
    }
    // Buys creature line k and places it on (x, y).
    void buy(int k, int x, int y)
    {
        chooseCreature(k);
        press(x, y);
    }
};
