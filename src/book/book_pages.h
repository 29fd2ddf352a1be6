// The spell book's pages, without any control: which page and line the book shows, and
// where the page buttons lead.
//
// The two tables form one sequence of pages: the spells' pages, then the creatures' pages.
// Entry i of a table lies on page i / 10, line i % 10. An empty table (Pages 0) has no page
// in the sequence: the buttons pass over it, and the book never shows it while the other
// table has entries.
#pragma once

#include "rules/rules.h"
#include "rules/world.h"

#include <string>

// The table Book.Table selects.
const Book1Type& ShownTable(const BookType& book);

// True when a page lies before the shown one in the sequence.
bool CanPageLeft(const BookType& book);
// True when a page lies after the shown one in the sequence.
bool CanPageRight(const BookType& book);
// Entries on the shown page: the table's LastPageCount on its last page, else 10 (0 for an
// empty table).
int LinesOnPage(const BookType& book);

// A click on line k of the left page: highlights it when the page holds that line.
void SelectLine(BookType& book, int k);
// The page buttons: one page back or forward in the sequence, highlighting line 0. Nothing
// changes when there is no such page.
void PageBack(BookType& book);
void PageForward(BookType& book);
// The tabs: the first page of the spells or of the creatures, line 0. Nothing changes when
// that table is already shown or is empty.
void GoToSpells(BookType& book);
void GoToCreatures(BookType& book);
// When the shown table is empty and the other is not, shows the first page of the other.
void SkipEmptyTable(BookType& book);

// A double click on line k chooses when the creatures are shown and the entry of line k is
// affordable. (The click before a double click has highlighted line k; a double click whose
// click went astray must not buy a creature the player cannot pay for.)
bool CanChoose(const BookType& book, int k);
// A double click on line k casts when the spells are shown and the page holds line k; whether the
// spell can be cast now is the rules' to say (WhyNotCast), and the book tells the player why not.
bool CanChooseSpell(const BookType& book, int k);
// The entry of line k on the shown page.
int EntryOfLine(const BookType& book, int k);
