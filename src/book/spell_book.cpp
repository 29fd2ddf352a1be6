/*
 * Draws the spell book's widgets from the book state held in WorldType. Each click handler moves
 * that state through the page functions and then calls ShowBook. ShowBook redraws the left page's
 * names, the page number and the right page for the highlighted entry. A creature's right page
 * takes its values and picture from the catalogue entry of the same name. A picture's DataError is
 * held while the rest is filled and only thrown at the end, so callers finish their widget changes
 * first. The refusal functions add the rules' reason to the page already shown.
 */
#include "book/spell_book.h"

#include "book/book_pages.h"
#include "data/data_error.h"
#include "game/spell_text.h"
#include "rules/rules.h"
#include "toolkit/data_words.h"
#include "toolkit/game_colour.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"
#include "view/board_view.h"
#include "view/info_panel.h"
#include "view/player_status.h"

#include <QCoreApplication>
#include <QRect>
#include <QString>

#include <algorithm>
#include <optional>

namespace
{

// The resource pictures beside the six prices, in the order of the resources.
const char* const ResourcePictures[ResourceCount] = {"S", "F", "A", "W", "E", "D"};

// Returned by reference for rows out of range, so it lives for the whole program.
const std::string NoText;

bool IsEntry(int i)
{
    return i >= 0 && i < MaxBookEntries;
}

const std::string& NameAt(const Book1Type& table, int i)
{
    return IsEntry(i) ? table.Name[i] : NoText;
}

void SetContents(SpellBook& book, bool visible, bool creaturePictures, bool resourcePictures)
{
    book.BookRWhy->hide();
    for (LabelControl* line : book.BookLN)
        line->setVisible(visible);
    book.BookLP->setVisible(visible);
    for (int i = 2; i <= 5; ++i)
        book.BookR[i]->setVisible(visible);
    if (!visible || creaturePictures)
        for (int i = 1; i <= 5; ++i)
            book.BookRI[i]->setVisible(visible);
    book.BookRInfo->setVisible(visible);
    for (ImageControl* picture : book.BookRIR)
        picture->setVisible(visible && resourcePictures);
    book.BookRN->setVisible(visible);
    for (LabelControl* price : book.BookRR)
        price->setVisible(visible);
}

void EmptyRightPage(SpellBook& book)
{
    book.BookRN->setCaption({});
    for (LabelControl* price : book.BookRR)
        price->setCaption({});
    book.BookRInfo->setCaption({});
}

void ClearCreatureValues(SpellBook& book)
{
    // Empties the four value captions and hides all five creature pictures.
    for (int i = 2; i <= 5; ++i)
        book.BookR[i]->setCaption({});
    for (int i = 1; i <= 5; ++i)
        book.BookRI[i]->hide();
}

// What the book says of a creatures row whose name has no catalogue entry.
QString UnknownCreatureText(const std::string& name)
{
    // An empty name means the shop row names nothing; any other name is missing from the
    // catalogue.
    if (name.empty())
        return QCoreApplication::translate("SpellBook", "No such creature in this game: this row of the "
                                                        "shop (data/CREATE.myp) names no creature.");
    return QCoreApplication::translate("SpellBook",
                                       "No such creature in this game: the game's creatures (data/mon.myp) "
                                       "have none called \"%1\", so it cannot be bought.")
        .arg(GameText(name));
}

// The creature's picture and values from its catalogue entry. A picture that cannot be read
// leaves BookRI1 empty and is handed back, so the rest of the page is still filled.
std::optional<DataError> ShowCreature(SpellBook& book, const WorldType& world, const std::string& name)
{
    const int c = FindCatalogueIndex(world.Catalogue, name);
    if (c == NotInCatalogue) {
        // The row's own name, and why it shows no values: never another creature's.
        book.BookRN->setCaption(GameText(name));
        // ShowBook has already put the row's book description here, and it is kept below the
        // reason.
        const QString description = book.BookRInfo->caption();
        book.BookRInfo->setCaption(UnknownCreatureText(name) + (description.isEmpty()
                                                                    ? QString()
                                                                    : QStringLiteral("\n\n") + description));
        ClearCreatureValues(book);
        return std::nullopt;
    }
    const MonType& m = world.Catalogue.Monsters[c];
    std::optional<DataError> missing;
    try {
        book.BookRI[1]->loadPicture(*book.BaseDirectory + "pic\\mon\\" + m.Name + ".bmp");
    } catch (const DataError& error) {
        book.BookRI[1]->clearPicture();
        missing = error;
    }
    // A creature enters the board at full life and full speed.
    book.BookR[2]->setCaption(QStringLiteral("%1/%1").arg(m.MaxLife));
    book.BookR[3]->setCaption(QStringLiteral("%1/%1").arg(m.Speed));
    book.BookR[4]->setCaption(QString::number(m.Power));
    book.BookR[5]->setCaption(QString::number(m.Range));
    // For a known creature, the catalogue's notes replace the book's description.
    book.BookRInfo->setCaption(DataText(world.Catalogue.Notes[c]));
    return missing;
}

// The description of a spell, then what casting it does.
QString SpellPage(const Book1Type& spells, int i)
{
    const QString description = DataText(spells.Description[i]);
    const QString effect = QString::fromStdString(DescribeSpell(spells.Spell[i]));
    // A spell with no description shows only its effect.
    return description.isEmpty() ? effect : description + QStringLiteral("\n\n") + effect;
}

QString LineToolTip(const BookType& state, int i)
{
    if (state.Table != SpellsTable)
        return QCoreApplication::translate(
            "SpellBook", "Click to read; double click a creature in the bright colour to buy it");
    const QString how = QCoreApplication::translate("SpellBook", "Click to read; double click to cast it");
    // A named spell's tooltip starts with what it does.
    return IsEntry(i) && !state.Spells.Name[i].empty()
               ? QString::fromStdString(DescribeSpell(state.Spells.Spell[i])) + QLatin1Char('\n') + how
               : how;
}

} // namespace

void LoadBookPictures(SpellBook& book)
{
    const std::string& base = *book.BaseDirectory;
    book.Book->loadPicture(base + "pic\\book\\book.bmp");
    book.BookBL->loadPicture(base + "pic\\book\\bookleft.bmp");
    book.BookBR->loadPicture(base + "pic\\book\\bookright.bmp");
    book.BookBS->loadPicture(base + "pic\\book\\bookspell.bmp");
    book.BookBC->loadPicture(base + "pic\\book\\bookcreate.bmp");
    for (int r = 0; r < ResourceCount; ++r)
        book.BookRIR[r]->loadPicture(base + "pic\\res\\" + ResourcePictures[r] + ".bmp");
    for (int i = 2; i <= 5; ++i)
        book.BookRI[i]->loadPicture(*book.StyleDirectory + "icon\\" + ValueIcons[i - 2] + ".bmp");
}

void CloseBook(SpellBook& book)
{
    // Hides every content widget, the creature and price pictures included.
    SetContents(book, false, true, true);
    book.BookBC->hide();
    book.BookBL->hide();
    book.BookBR->hide();
    book.BookBS->hide();
    book.Book->hide();
}

void SetBookContentsVisible(SpellBook& book, const WorldType& world, bool visible)
{
    // An empty table shows an empty right page: no pictures on it.
    const bool hasEntries = ShownTable(world.Book).Pages > 0;
    // Creature pictures are shown only for a creatures table with entries, and price pictures for
    // any table with entries.
    SetContents(book, visible, world.Book.Table != SpellsTable && hasEntries, hasEntries);
}

void ShowBook(SpellBook& book, WorldType& world)
{
    BookType& state = world.Book;
    // Both of these must run first, because the table chosen and the Affordable flags read below
    // depend on them.
    SkipEmptyTable(state);
    UpdateAffordable(world, world.CurrentPlayer);
    const Book1Type& table = ShownTable(state);
    const bool hasEntries = table.Pages > 0;

    book.Book->show();
    book.BookBL->setVisible(CanPageLeft(state));
    book.BookBR->setVisible(CanPageRight(state));
    book.BookBC->setVisible(state.Table == SpellsTable && state.Creatures.Pages > 0);
    book.BookBS->setVisible(state.Table == CreaturesTable && state.Spells.Pages > 0);

    const QColor possible = GameColour(*book.ColorPossible);
    const QColor impossible = GameColour(*book.ColorImpossible);
    // Every line of the page is written, and an index past MaxBookEntries shows an empty name in
    // the impossible colour.
    for (int k = 0; k < BookLinesPerPage; ++k) {
        const int i = EntryOfLine(state, k);
        const bool affordable = IsEntry(i) && table.Affordable[i] != 0;
        book.BookLN[k]->setFontColour(affordable ? possible : impossible);
        book.BookLN[k]->setCaption(DataText(NameAt(table, i)));
        book.BookLN[k]->setToolTip(LineToolTip(state, i));
    }
    // An empty table shows "0 / 0".
    book.BookLP->setCaption(QStringLiteral("%1 / %2").arg(hasEntries ? state.Page + 1 : 0).arg(table.Pages));

    std::optional<DataError> missing;
    const int e = EntryOfLine(state, state.Line);
    // With no entries, or an index past the table's room, the right page and the creature values
    // are emptied.
    if (!hasEntries || !IsEntry(e)) {
        EmptyRightPage(book);
        ClearCreatureValues(book);
    } else {
        book.BookRN->setCaption(DataText(table.Name[e]));
        for (int r = 0; r < ResourceCount; ++r)
            book.BookRR[r]->setCaption(QString::number(table.Cost[r][e]));
        // A spell shows its description and effect. A creature shows its book description, which
        // ShowCreature may then replace or extend.
        book.BookRInfo->setCaption(state.Table == SpellsTable ? SpellPage(table, e)
                                                              : DataText(table.Description[e]));
        if (state.Table != SpellsTable)
            missing = ShowCreature(book, world, table.Name[e]);
        else
            ClearCreatureValues(book);
    }

    // Visibility is set after the captions. For creatures this shows BookRI1 to BookRI5 again.
    SetBookContentsVisible(book, world, true);
    // So an unknown creature's icons, just shown by SetBookContentsVisible, are hidden here a
    // second time.
    if (hasEntries && IsEntry(e) && state.Table != SpellsTable &&
        FindCatalogueIndex(world.Catalogue, table.Name[e]) == NotInCatalogue)
        ClearCreatureValues(book); // no values, no picture: there is no such creature
    // Thrown only after the whole page is drawn and visible.
    if (missing)
        throw *missing;
}

void OpenBook(SpellBook& book, WorldType& world, QWidget& window)
{
    // The book opens even when a creature's picture is missing; the error is shown after.
    std::optional<DataError> missing;
    try {
        ShowBook(book, world);
    } catch (const DataError& error) {
        missing = error;
    }
    // The book counts as open, and the controls are locked, even when ShowBook threw.
    world.BookOpen = 1;
    EnableControls(window, false);
    // After all controls are disabled, only the spells button is enabled again, and it is shown
    // held down.
    book.ButtonSpells->setEnabled(true);
    book.ButtonSpells->setHeldDown(true);
    if (missing)
        throw *missing;
}

void BookLineClick(SpellBook& book, WorldType& world, int k)
{
    SelectLine(world.Book, k);
    ShowBook(book, world);
}

void BookBLClick(SpellBook& book, WorldType& world)
{
    PageBack(world.Book);
    ShowBook(book, world);
}

void BookBRClick(SpellBook& book, WorldType& world)
{
    PageForward(world.Book);
    ShowBook(book, world);
}

void BookBSClick(SpellBook& book, WorldType& world)
{
    GoToSpells(world.Book);
    ShowBook(book, world);
}

void BookBCClick(SpellBook& book, WorldType& world)
{
    GoToCreatures(world.Book);
    ShowBook(book, world);
}

void ShowChoice(SpellBook& book, BoardView& board, QWidget& window, WorldType& world, Choice choice, int row)
{
    // A refused choice leaves the book open with nothing changed.
    if (choice == Choice::Refused)
        return;
    EnableControls(window, true);
    book.ButtonSpells->setHeldDown(false);
    if (choice == Choice::UnknownCreature) {
        // For an unknown creature the controls come back and the message is shown, but CloseBook
        // is not called.
        ShowMessage(UnknownCreatureText(NameAt(world.Book.Creatures, row)));
        return;
    }
    CloseBook(book);
    // Placing mode holds the window even when the zone's picture cannot be drawn.
    std::optional<DataError> missing;
    try {
        DrawCastZoneLayer(board, world);
    } catch (const DataError& error) {
        missing = error;
    }
    // Placing ends with the controls disabled, whether or not the zone was drawn.
    EnableControls(window, false);
    if (missing)
        throw *missing;
}

void ShowPurchaseRefusal(SpellBook& book, const WorldType& world)
{
    const BookType& state = world.Book;
    // Applies only to a creature row that exists.
    if (state.Table == SpellsTable || !IsEntry(EntryOfLine(state, state.Line)))
        return;
    const QString page = book.BookRInfo->caption();
    const QString why = QString::fromStdString(PurchaseRefusalText());
    // The endsWith check keeps a second refusal from adding the same reason twice.
    if (!page.endsWith(why))
        book.BookRInfo->setCaption(page.isEmpty() ? why : page + QStringLiteral("\n\n") + why);
}

void ShowSpellRefusal(SpellBook& book, const WorldType& world, SpellRefusal refusal)
{
    const BookType& state = world.Book;
    const int e = EntryOfLine(state, state.Line);
    if (state.Table != SpellsTable || refusal == SpellRefusal::None || !IsEntry(e))
        return;
    // The page is rebuilt from the spell, so a reason added earlier is not carried over.
    const QString page = SpellPage(state.Spells, e);
    const QString why = QString::fromStdString(RefusalText(refusal));
    if (page.endsWith(why))
        return;
    // The room a creature's values take, which a spell's page leaves empty.
    const QRect info = book.BookRInfo->geometry();
    // The room runs from the top of the BookRI2 icon down to 4 pixels above the info text. It runs
    // from the info's left edge to the lesser of its right edge and 8 pixels left of the creature
    // picture.
    const QRect room(QPoint(info.left(), book.BookRI[2]->y()),
                     QPoint(std::min(info.right(), book.BookRI[1]->x() - 8), info.top() - 4));
    // When that room is under 80 by 40 pixels, the reason is appended to the page text instead.
    if (room.width() < 80 || room.height() < 40) {
        book.BookRInfo->setCaption(page + QStringLiteral("\n\n") + why);
        return;
    }
    LabelControl* label = book.BookRWhy;
    label->setAutoSize(false);
    label->setWordWrap(true);
    label->setGameFont(book.BookRInfo->gameFont());
    label->setFontColour(QColor(150, 28, 20)); // the red of a warning, on any page's parchment
    label->setGeometry(room);
    label->setCaption(why);
    label->show();
    // Raised so that it sits above the widgets that share its room.
    label->raise();
}
