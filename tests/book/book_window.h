// A window holding the book's controls and the buttons and layers the held state switches,
// named as the game's window names them, over a small game folder and a world with 23 spells
// and 15 creatures.
//
// The creatures entry "beast" + c is catalogue entry c + 1 (entry 0 is "ghost", which the
// book does not list), except beast3, which no catalogue entry names. Every beast has its
// picture except beast4. Player 0's stock pays exactly for beast0; beast1 costs one more in
// the last resource; beast2 and every spell but spell1 are free. Player 1 has nothing.
#pragma once

#include "book/book_pages.h"
#include "book/spell_book.h"
#include "book_fixture.h"
#include "support/game_folder.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/picture_loader.h"
#include "toolkit/speed_button.h"
#include "view/board_view.h"

#include <QWidget>

#include <memory>
#include <string>

// "Дракон" in Windows-1251.
inline const std::string Dragon1251 = "\xC4\xF0\xE0\xEA\xEE\xED";
inline const QColor BeastColour(200, 120, 30);
// Player 0's resources, and the price of beast0.
inline const int Stock[ResourceCount] = {3, 0, 5, 1, 2, 4};

struct BookWindow {
    GameFolder folder;
    std::string base = folder.base();
    std::string style = base + "Styles\\T\\";
    int colorPossible = 0x00FF00;   // green
    int colorImpossible = 0x0000FF; // red
    QWidget window;
    SpellBook book;
    BoardGeometry geometry;
    QImage blank;
    BoardView board;
    std::unique_ptr<WorldType> world = std::make_unique<WorldType>();
    int chosen = 7;

    BookWindow()
    {
        MakeControls();
        MakeWorld();
        for (int c = 0; c < 15; ++c)
            if (c != 4)
                folder.writeKeyedPicture("pic/mon/beast" + std::to_string(c) + ".bmp", {8, 8}, BeastColour);
        LoadBookPictures(book);
        CloseBook(book);
    }

    template <typename Control> Control* find(const QString& name)
    {
        return window.findChild<Control*>(name);
    }
    bool shown(const QWidget* control) const { return control->isVisibleTo(&window); }
    SpeedButton* button(const char* name) { return find<SpeedButton>(QString::fromLatin1(name)); }

  private:
    void MakeControls()
    {
        auto image = [this](const QString& name) { return new ImageControl(&window, name); };
        auto label = [this](const QString& name) { return new LabelControl(&window, name); };
        auto numbered = [](const char* prefix, int i) {
            return QString::fromLatin1(prefix) + QString::number(i);
        };
        book.Book = image("Book");
        book.BookBL = image("BookBL");
        book.BookBR = image("BookBR");
        book.BookBC = image("BookBC");
        book.BookBS = image("BookBS");
        for (int k = 0; k < BookLinesPerPage; ++k)
            book.BookLN[k] = label(numbered("BookLN", k));
        book.BookLP = label("BookLP");
        book.BookRN = label("BookRN");
        for (int r = 0; r < ResourceCount; ++r) {
            book.BookRR[r] = label(numbered("BookRR", r));
            book.BookRIR[r] = image(numbered("BookRIR", r));
        }
        for (int i = 1; i <= 5; ++i)
            book.BookRI[i] = image(numbered("BookRI", i));
        for (int i = 2; i <= 5; ++i)
            book.BookR[i] = label(numbered("BookR", i));
        book.BookRInfo = label("BookRInfo");
        book.BookRWhy = label("BookRWhy");
        // The right page as the window lays it out: the values and the picture above the description.
        book.BookRI[1]->setGeometry(798, 314, 48, 47);
        book.BookRI[2]->setGeometry(618, 310, 23, 24);
        book.BookRInfo->setGeometry(608, 428, 257, 62);
        book.BaseDirectory = &base;
        book.StyleDirectory = &style;
        book.ColorPossible = &colorPossible;
        book.ColorImpossible = &colorImpossible;

        for (const char* name : {"ButtonInfoP", "ButtonInfoM", "ButtonInfoC", "ButtonInfoL", "ButtonInfoR",
                                 "ButtonEndTurn", "ButtonSpells", "ButtonOptions", "ButtonExit"}) {
            auto* button = new SpeedButton(&window, QString::fromLatin1(name));
            button->setGroupIndex(2);
            button->setAllowAllUp(true);
        }
        book.ButtonSpells = button("ButtonSpells");
        for (const char* name : {"Layer_Select", "Layer_ZoneA", "Layer_ZoneK"})
            image(QString::fromLatin1(name));

        blank = LoadPicture(base + "pic\\nill.bmp", Keying::Opaque);
        board.ZoneC.Control = image("Layer_ZoneC");
        board.ZoneC.Control->setGeometry(QRect(QPoint(0, 0), geometry.LayerSize()));
        board.Geometry = &geometry;
        board.BaseDirectory = &base;
        board.StyleDirectory = &style;
        board.BlankPicture = &blank;
        board.Window = &window;
    }

    void MakeWorld()
    {
        WorldType& w = *world;
        w.Book = MakeBook(23, 15);
        w.Book.Table = CreaturesTable; // as a new game leaves it
        for (int r = 0; r < ResourceCount; ++r) {
            w.Players[0].Resources[r] = Stock[r];
            w.Book.Creatures.Cost[r][0] = Stock[r];
            w.Book.Creatures.Cost[r][1] = Stock[r] + (r == ResourceCount - 1 ? 1 : 0);
            w.Book.Spells.Cost[r][1] = 10;
        }

        w.Catalogue.Monsters[0].Name = "ghost";
        for (int c = 0; c < 15; ++c)
            w.Catalogue.Monsters[c + 1].Name = c == 3 ? "wraith" : "beast" + std::to_string(c);
        MonType& beast0 = w.Catalogue.Monsters[1];
        beast0.MaxLife = 12;
        beast0.Speed = 3;
        beast0.Power = 4;
        beast0.Range = 1;
        w.Catalogue.Notes[1] = Dragon1251;

        for (auto& row : w.Map)
            for (int& cell : row)
                cell = 1;
        w.Map[5][5] = 2; // player 0's land
        w.Map[6][6] = 3; // player 1's land
    }
};
