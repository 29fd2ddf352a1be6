// The spell book's two priced tables: nine "|"-separated columns, the last one to the
// end of the line.
#include "data/book_catalogue.h"

#include "data/text_file.h"

namespace
{

constexpr int NumberDefault = 0;

void ReadEntry(Book1Type& table, int i, std::string s)
{
    table.Id[i] = IntOrDefault(TakeColumn(s), NumberDefault);
    table.Name[i] = TakeColumn(s);
    for (int r = 0; r < ResourceCount; ++r)
        table.Cost[r][i] = IntOrDefault(TakeColumn(s), NumberDefault);
    table.Description[i] = std::move(s);
    table.Affordable[i] = 1;
}

} // namespace

void LoadBookTable(Book1Type& table, std::istream& in)
{
    table.Pages = 0;
    table.LastPageCount = 0;
    int i = 0;
    ReadTextLines(in, [&](const std::string& line) {
        if (i >= MaxBookEntries)
            return;
        ReadEntry(table, i, line);
        ++i;
        if (++table.LastPageCount == BookLinesPerPage + 1) {
            table.LastPageCount = 1;
            ++table.Pages;
        }
        if (table.Pages == 0)
            table.Pages = 1;
    });
}

void LoadBookTable(Book1Type& table, const std::string& pathWithoutExtension)
{
    std::ifstream in = OpenGameFile(pathWithoutExtension + ".myp");
    LoadBookTable(table, in);
}

void LoadBook(BookType& book, const std::string& spellsPath, const std::string& creaturesPath)
{
    book.Table = 0;
    book.Page = 0;
    book.Line = 0;
    LoadBookTable(book.Spells, spellsPath);
    LoadBookTable(book.Creatures, creaturesPath);
}
