// The spell book on the screen: its pictures, its two pages, opening and closing, and the
// choosing of a creature or a spell.
//
// Its controls are the main window's; SpellBook points at them. The book's state lives in
// World.Book and World.BookOpen.
#pragma once

#include "rules/board_click.h"
#include "rules/rules.h"
#include "rules/world.h"

#include <string>

class ImageControl;
class LabelControl;
class SpeedButton;
class QWidget;
struct BoardView;

struct SpellBook {
    ImageControl* Book = nullptr;
    ImageControl* BookBL = nullptr;    // page back
    ImageControl* BookBR = nullptr;    // page forward
    ImageControl* BookBC = nullptr;    // tab: the creatures
    ImageControl* BookBS = nullptr;    // tab: the spells
    LabelControl* BookLN[10] = {};     // the lines of the left page
    LabelControl* BookLP = nullptr;    // "page / pages"
    LabelControl* BookRN = nullptr;    // the highlighted entry's name
    LabelControl* BookRR[6] = {};      // its six prices
    ImageControl* BookRIR[6] = {};     // the six resource pictures
    ImageControl* BookRI[6] = {};      // 1 the creature's picture, 2..5 the value icons
    LabelControl* BookR[6] = {};       // 2..5: life, speed, power, range
    LabelControl* BookRInfo = nullptr; // the description
    LabelControl* BookRWhy = nullptr;  // why the spell of the page cannot be cast now
    SpeedButton* ButtonSpells = nullptr;
    const std::string* BaseDirectory = nullptr;  // ends in a separator
    const std::string* StyleDirectory = nullptr; // ends in a separator
    const int* ColorPossible = nullptr;          // style colour of a line the player can pay for
    const int* ColorImpossible = nullptr;        // and of one he cannot
};

// Loads the book's pictures once (the book, the page corners, the tabs, the six resource
// pictures and the four value icons of the style). Raises DataError naming a missing file.
void LoadBookPictures(SpellBook& book);

// Hides the book and everything on its pages. Changes no state.
void CloseBook(SpellBook& book);
void SetBookContentsVisible(SpellBook& book, const WorldType& world, bool visible);

// Prices both tables for the current player and shows the open book as World.Book says. A spell's
// page gives its description and then what casting it does (DescribeSpell), and so does the
// tooltip of its line. The
// creature's own picture on the right page is left empty when it cannot be read, and the
// error (DataError naming the file) is raised after the rest of the book is shown.
void ShowBook(SpellBook& book, WorldType& world);

// The handlers of the book's controls, each ending with ShowBook.
void OpenBook(SpellBook& book, WorldType& world, QWidget& window); // the spells button
void BookLineClick(SpellBook& book, WorldType& world, int k);
void BookBLClick(SpellBook& book, WorldType& world);
void BookBRClick(SpellBook& book, WorldType& world);
void BookBSClick(SpellBook& book, WorldType& world);
void BookBCClick(SpellBook& book, WorldType& world);

// Shows the outcome of choosing a creature in the book (ChooseCreature): the buttons come back
// and the spells button is let up; a chosen creature closes the book and shows the placing zone
// with the window held; a name no catalogue entry has (row: the creatures row chosen) is told
// as no such creature in this game, and the book stays open.
void ShowChoice(SpellBook& book, BoardView& board, QWidget& window, WorldType& world, Choice choice,
                int row = -1);
// Shows why the spell of the highlighted line cannot be cast now, in red on the right page where a
// creature's values go (between the prices and the description, left of the picture's place; below
// the description when a style leaves no room there). The book stays open and nothing else
// changes; the next page shown drops it. A spell whose page says it cannot be cast in this game
// already says why.
void ShowSpellRefusal(SpellBook& book, const WorldType& world, SpellRefusal refusal);
// Says below the description of the highlighted creature that the player cannot pay for it.
void ShowPurchaseRefusal(SpellBook& book, const WorldType& world);
