// Book tables for the tests: n entries named prefix + index, laid out ten to a page as the
// catalogue reader lays them out.
#pragma once

#include "rules/world.h"

#include <string>

inline void FillTable(Book1Type& table, int count, const std::string& prefix)
{
    table = Book1Type{};
    table.Pages = (count + BookLinesPerPage - 1) / BookLinesPerPage;
    table.LastPageCount = count - (table.Pages - 1) * BookLinesPerPage;
    if (count == 0)
        table.LastPageCount = 0;
    for (int i = 0; i < count; ++i) {
        table.Id[i] = i;
        table.Name[i] = prefix + std::to_string(i);
        table.Description[i] = "about " + prefix + std::to_string(i);
    }
}

inline BookType MakeBook(int spells, int creatures)
{
    BookType book;
    FillTable(book.Spells, spells, "spell");
    FillTable(book.Creatures, creatures, "beast");
    return book;
}
