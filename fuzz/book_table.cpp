// The spell book's tables: the spells before the first NUL byte of the input, the creatures
// after it (both from the whole input when it holds none). Then the book is priced for a
// player and leafed through as a player does: every page forward and back, every line
// clicked, the tabs. Every spell that reads as castable is said in words and read back from
// its columns. Casting the spells is the target spell_casting's.
#include "book/book_pages.h"
#include "data/book_catalogue.h"
#include "fuzz_input.h"
#include "game/spell_text.h"
#include "rules/rules.h"

#include <memory>

namespace
{

void CheckTable(const Book1Type& table)
{
    FUZZ_REQUIRE(table.Pages >= 0 && table.Pages <= MaxBookEntries / BookLinesPerPage);
    FUZZ_REQUIRE(table.LastPageCount >= 0 && table.LastPageCount <= BookLinesPerPage);
    FUZZ_REQUIRE((table.Pages == 0) == (table.LastPageCount == 0));
}

void CheckPage(const WorldType& world)
{
    const BookType& book = world.Book;
    const Book1Type& shown = ShownTable(book);
    const int lines = LinesOnPage(book);
    FUZZ_REQUIRE(lines >= 0 && lines <= BookLinesPerPage);
    FUZZ_REQUIRE(book.Page >= 0 && (shown.Pages == 0 || book.Page < shown.Pages));
    FUZZ_REQUIRE(book.Line >= 0 && book.Line < BookLinesPerPage);
    for (int k = 0; k < lines; ++k) {
        const int entry = book.Page * BookLinesPerPage + k;
        FUZZ_REQUIRE(entry >= 0 && entry < MaxBookEntries);
        if (book.Table == CreaturesTable)
            FUZZ_REQUIRE(EntryOfLine(book, k) == entry);
    }
}

bool Lasts(SpellEffect effect)
{
    return effect == SpellEffect::Power || effect == SpellEffect::Speed || effect == SpellEffect::Halve ||
           effect == SpellEffect::Ward || effect == SpellEffect::Wall;
}

void CheckSpell(const SpellType& spell)
{
    FUZZ_REQUIRE((spell.Target == SpellTarget::None) == (spell.Effect == SpellEffect::None));
    FUZZ_REQUIRE(!DescribeSpell(spell).empty());
    if (spell.Target == SpellTarget::None)
        return;
    FUZZ_REQUIRE((spell.Target == SpellTarget::Land) == (spell.Effect == SpellEffect::Wall));
    FUZZ_REQUIRE((spell.Target == SpellTarget::Corpse) == (spell.Effect == SpellEffect::Raise));
    FUZZ_REQUIRE(!Lasts(spell.Effect) || spell.Turns >= 1);
    FUZZ_REQUIRE(spell.Radius >= 0 && spell.Radius < BoardWidth);
    // The columns the spell would be written with read back as the same spell.
    SpellType again;
    const std::string columns = SpellTargetWord(spell.Target) + "|" + SpellEffectWord(spell.Effect) + "|" +
                                std::to_string(spell.Amount) + "|" + std::to_string(spell.Turns) + "|" +
                                std::to_string(spell.Target == SpellTarget::Area ? spell.Radius : 1);
    FUZZ_REQUIRE(ReadSpellColumns(columns, again).Message.empty() && again == spell);
}

// The world of every input, made fresh by copying a blank one over it: a world is large, and
// allocating a new one for each input took most of the run's time.
WorldType& BlankWorld()
{
    static const auto blank = std::make_unique<const WorldType>();
    static const auto world = std::make_unique<WorldType>();
    *world = *blank;
    return *world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = InputText(data, size);
    const std::size_t nul = text.find('\0');
    std::istringstream spells(text.substr(0, nul), std::ios::binary);
    std::istringstream creatures(nul == std::string::npos ? text : text.substr(nul + 1), std::ios::binary);

    WorldType* world = &BlankWorld();
    const int resources[ResourceCount] = {0, 1, 2, 3, 4, 5};
    InitPlayer(world->Players[0], "A", 0, resources, 20, "a");
    InitPlayer(world->Players[1], "B", 1, resources, 20, "b");
    LoadSpellTable(world->Book.Spells, spells);
    LoadBookTable(world->Book.Creatures, creatures);
    CheckTable(world->Book.Spells);
    CheckTable(world->Book.Creatures);

    for (int i = 0; i < MaxBookEntries; ++i) {
        CheckSpell(world->Book.Spells.Spell[i]);
        FUZZ_REQUIRE(world->Book.Creatures.Spell[i] == SpellType{});
    }

    UpdateAffordable(*world, 0);
    for (int i = 0; i < MaxBookEntries; ++i)
        FUZZ_REQUIRE(world->Book.Creatures.Affordable[i] == 0 || world->Book.Creatures.Affordable[i] == 1);

    BookType& book = world->Book;
    book.Table = CreaturesTable;
    SkipEmptyTable(book);
    CheckPage(*world);
    for (int turn = 0; turn < 2 * MaxBookEntries / BookLinesPerPage + 1; ++turn) {
        for (int k = 0; k < BookLinesPerPage; ++k) {
            SelectLine(book, k);
            CanChoose(book, k);
            CheckPage(*world);
        }
        if (!CanPageRight(book))
            break;
        PageForward(book);
        CheckPage(*world);
    }
    for (int turn = 0; turn < 2 * MaxBookEntries / BookLinesPerPage + 1 && CanPageLeft(book); ++turn) {
        PageBack(book);
        CheckPage(*world);
    }
    GoToSpells(book);
    CheckPage(*world);
    GoToCreatures(book);
    CheckPage(*world);
    return 0;
}
