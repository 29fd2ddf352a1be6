/*
 * Moves the book's position (Table, Page, Line) through one sequence of pages, the spells' pages
 * first and the creatures' pages after them. It also answers what the page buttons and clicks may
 * do from there. The moving functions check the matching Can function or table size first, so a
 * call with nowhere to go changes nothing. Each move to another page sets Line back to 0.
 */
#include "book/book_pages.h"

namespace
{

// The table that is not shown, the mirror of ShownTable.
const Book1Type& OtherTable(const BookType& book)
{
    return book.Table != SpellsTable ? book.Spells : book.Creatures;
}

bool IsEntry(int i)
{
    return i >= 0 && i < MaxBookEntries;
}

} // namespace

const Book1Type& ShownTable(const BookType& book)
{
    return book.Table != SpellsTable ? book.Creatures : book.Spells;
}

bool CanPageLeft(const BookType& book)
{
    if (book.Page > 0)
        return true;
    // Back from the first creatures page leads to the last spells page, if there is one.
    return book.Table != SpellsTable && book.Spells.Pages > 0;
}

bool CanPageRight(const BookType& book)
{
    const Book1Type& shown = ShownTable(book);
    if (book.Page + 1 < shown.Pages)
        return true;
    // Forward from the last spells page leads to the first creatures page, if there is one.
    return book.Table == SpellsTable && book.Creatures.Pages > 0;
}

int LinesOnPage(const BookType& book)
{
    const Book1Type& shown = ShownTable(book);
    if (shown.Pages <= 0)
        return 0;
    // On the last page only LastPageCount lines are shown, so page 2 of 3 with LastPageCount 4
    // shows 4 lines.
    return book.Page == shown.Pages - 1 ? shown.LastPageCount : BookLinesPerPage;
}

void SelectLine(BookType& book, int k)
{
    // A k outside the shown page leaves Line unchanged.
    if (k >= 0 && k < LinesOnPage(book))
        book.Line = k;
}

void PageBack(BookType& book)
{
    if (!CanPageLeft(book))
        return;
    // CanPageLeft allows page 0 here only on creatures with spell pages, so this lands on the last
    // spells page.
    if (book.Page == 0) {
        book.Table = SpellsTable;
        book.Page = book.Spells.Pages - 1;
    } else {
        --book.Page;
    }
    book.Line = 0;
}

void PageForward(BookType& book)
{
    if (!CanPageRight(book))
        return;
    ++book.Page;
    book.Line = 0;
    // CanPageRight allows going past the last spells page only when there are creature pages, so
    // this lands on creatures page 0.
    if (book.Table == SpellsTable && book.Page >= book.Spells.Pages) {
        book.Table = CreaturesTable;
        book.Page = 0;
    }
}

void GoToSpells(BookType& book)
{
    if (book.Table == SpellsTable || book.Spells.Pages <= 0)
        return;
    book.Table = SpellsTable;
    book.Page = 0;
    book.Line = 0;
}

void GoToCreatures(BookType& book)
{
    if (book.Table != SpellsTable || book.Creatures.Pages <= 0)
        return;
    book.Table = CreaturesTable;
    book.Page = 0;
    book.Line = 0;
}

void SkipEmptyTable(BookType& book)
{
    // Nothing moves unless the shown table is empty and the other one is not.
    if (ShownTable(book).Pages > 0 || OtherTable(book).Pages <= 0)
        return;
    book.Table = book.Table != SpellsTable ? SpellsTable : CreaturesTable;
    book.Page = 0;
    book.Line = 0;
}

bool CanChoose(const BookType& book, int k)
{
    // A k outside one page maps to -1, which IsEntry rejects.
    const int e = k >= 0 && k < BookLinesPerPage ? book.Page * BookLinesPerPage + k : -1;
    return book.Table != SpellsTable && IsEntry(e) && book.Creatures.Affordable[e] != 0;
}

bool CanChooseSpell(const BookType& book, int k)
{
    return book.Table == SpellsTable && k >= 0 && k < LinesOnPage(book) && IsEntry(EntryOfLine(book, k));
}

int EntryOfLine(const BookType& book, int k)
{
    return book.Page * BookLinesPerPage + k;
}
