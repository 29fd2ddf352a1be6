// Names the window has room for: the book's list and page title, and the panel's name line,
// each measured in the font the style gives it, as the window draws it.
#include "check/folder_check.h"
#include "data/style_file.h"
#include "data/text_file.h"
#include "toolkit/game_text.h"
#include "toolkit/picture_loader.h"

#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace
{

// Points as the window's labels take them: at 96 dots to the inch.
constexpr double PixelsPerPoint = 96.0 / 72.0;

struct Room {
    QFont Font;
    int Width = 0;        // pixels the name may take
    std::string FontText; // "Century Gothic 14"
};

class StyleValues
{
  public:
    explicit StyleValues(const std::string& path)
    {
        ReadStyleFile(path,
                      [&](const StyleKey& key, const std::string& value) { values_[key.Text] = value; });
    }

    bool Has(const std::string& key) const { return values_.contains(key); }

    int Number(const std::string& key, int fallback) const
    {
        const auto found = values_.find(key);
        return found == values_.end() ? fallback : IntOrDefault(found->second, fallback);
    }

    // The font of a label the style places, as the label sets it up.
    std::pair<QFont, std::string> Font(const std::string& control) const
    {
        const auto name = values_.find("Location" + control + "Name");
        const int points = Number("Location" + control + "Size", 0);
        QFont font;
        std::string text;
        if (name != values_.end() && !name->second.empty()) {
            font.setFamily(GameText(name->second));
            text = name->second;
        }
        if (points > 0) {
            font.setPixelSize(std::max(1, int(points * PixelsPerPoint + 0.5)));
            text += (text.empty() ? "" : " ") + std::to_string(points);
        }
        return {font, text};
    }

  private:
    std::map<std::string, std::string> values_;
};

int Width(const Room& room, const std::string& name)
{
    return QFontMetrics(room.Font).horizontalAdvance(GameText(name));
}

// "the book's list (Century Gothic 14) has room for 258 pixels; ..."
void CheckName(FolderCheck& check, const Place& place, const std::string& name, const Room& room,
               const std::string& where, const std::string& effect)
{
    const int width = Width(room, name);
    if (room.Width <= 0 || width <= room.Width)
        return;
    // As many letters of the name as fit.
    std::size_t fits = name.size();
    while (fits > 1 && Width(room, name.substr(0, fits)) > room.Width)
        --fits;
    check.Report(place, "the name " + Quoted(name) + " is " + std::to_string(width) + " pixels wide in " +
                            where + "'s font (" + room.FontText + "), which has room for " +
                            std::to_string(room.Width) + ": " + effect + ". Shorten it to about " +
                            std::to_string(fits) + " letters");
}

} // namespace

void CheckNameWidths(FolderCheck& check)
{
    if (!check.GameParameters || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    const std::string size = "Styles\\" + check.GameParameters->Style + "\\Size.txt";
    if (!check.IsFile(size))
        return;
    const StyleValues style(check.Base() + size);
    const int bookWidth = [&] {
        try {
            return LoadPicture(check.Base() + "pic\\book\\book.bmp").width();
        } catch (...) {
            return 0;
        }
    }();

    Room list;
    std::tie(list.Font, list.FontText) = style.Font("BookLN0");
    // A room is measured only where the style places what bounds it.
    const int titleX = style.Number("LocationBookRNX", 0);
    if (style.Has("LocationBookRNX") && style.Has("LocationBookLN0X"))
        list.Width = bookWidth - titleX - style.Number("LocationBookLN0X", 0);
    Room title;
    std::tie(title.Font, title.FontText) = style.Font("BookRN");
    if (style.Has("LocationBookRNX") && style.Has("LocationBookRInfoW"))
        title.Width =
            style.Number("LocationBookRInfoX", titleX) + style.Number("LocationBookRInfoW", 0) - titleX;
    Room panel;
    std::tie(panel.Font, panel.FontText) = style.Font("L1");
    if (style.Has("LocationL1X"))
        panel.Width = style.Number("WindowX", 0) - style.Number("LocationL1X", 0) - 4;

    // The panel names a monster by its catalogue row.
    const std::string catalogue = "data\\mon.myp";
    if (check.IsFile(catalogue)) {
        GameTextFile in = OpenGameFile(check.Base() + catalogue);
        ReadNumberedTextLines(in, [&](int number, const std::string& line) {
            std::string rest = line;
            const std::string name = TakeColumn(rest);
            CheckName(check, Place{check.Relative(catalogue), number}, name, panel, "the side panel",
                      "it runs off the side of the window when the monster is selected");
        });
    }
    // The book names its entries by their table's rows.
    for (const char* table : {"Data\\SPELL.myp", "Data\\CREATE.myp"}) {
        if (!check.IsFile(table))
            continue;
        GameTextFile in = OpenGameFile(check.Base() + table);
        ReadNumberedTextLines(in, [&](int number, const std::string& line) {
            std::string rest = line;
            TakeColumn(rest);
            const std::string name = TakeColumn(rest);
            const Place place{check.Relative(table), number};
            if (list.Width > 0 && Width(list, name) > list.Width)
                CheckName(check, place, name, list, "the book's list",
                          "it runs across the middle of the book onto the right page");
            else
                CheckName(check, place, name, title, "the book page's title",
                          "it runs past the edge of the book's page");
        });
    }
}
