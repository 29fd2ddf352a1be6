// The styles, every folder of Styles\ with a Size.txt: keys the game knows, numbers where it
// wants numbers, the pictures it names, every control inside the window, and the pictures
// every style must have.
//
// The layout file is followed the way the game applies it, line by line: the scale in force
// when a line is read, the book's place for the controls placed from the book, the window's
// size when the file ends. A style is checked as the first style of a game meets it, from the
// window's size and scale before any style.
#include "check/folder_check.h"
#include "view/owner_marks.h"
#include "check/key_lines.h"
#include "data/style_file.h"
#include "data/text_file.h"
#include "view/board_view.h"
#include "view/info_panel.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>

namespace
{

// The window before any style sets its size.
constexpr int DesignWidth = 1024;
constexpr int DesignHeight = 768;

const std::vector<std::string>& StyleKeyTexts()
{
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const StyleKey& key : StyleKeys())
            all.push_back(key.Text);
        return all;
    }();
    return texts;
}

// One edge of a control or of the board along one axis, and the line that set it.
struct Span {
    std::optional<int> Start;
    std::optional<int> Length; // unknown for a label, which fits its text
    int Line = 0;
    std::string Key;
};

class StyleCheck
{
  public:
    StyleCheck(FolderCheck& check, const std::string& name)
        : check_(check), directory_("Styles\\" + name + "\\"), file_(check.Relative(directory_ + "Size.txt")),
          keyLines_(check, file_, StyleKeyTexts())
    {
    }

    void Check()
    {
        GameTextFile in = OpenGameFile(check_.Base() + directory_ + "Size.txt");
        ReadNumberedTextLines(in, [&](int number, const std::string& line) {
            std::vector<std::pair<const StyleKey*, std::string>> applied;
            std::istringstream one(line);
            ReadStyleFile(one, [&](const StyleKey& key, const std::string& value) {
                applied.push_back({&key, value});
            });
            std::vector<std::string> matched;
            for (const auto& [key, value] : applied)
                matched.push_back(key->Text);
            keyLines_.Check(number, line, matched);
            for (const auto& [key, value] : applied)
                Apply(number, *key, value);
        });
        CheckBoard();
        for (const auto& [control, spans] : controls_) {
            CheckInside(spans.first, width_, "left", "right");
            CheckInside(spans.second, height_, "top", "bottom");
        }
        CheckPictures();
    }

  private:
    void Report(int line, const std::string& message) { check_.Report(file_, line, message); }

    // As the game scales: the product keeps its low 32 bits, the quotient is cut toward zero.
    int Scaled(int value) const
    {
        const auto product = static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::int64_t>(value) * multiplierSet_));
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(static_cast<std::int64_t>(product) / multiplierNormal_));
    }

    static bool IsNumeric(const StyleKey& key)
    {
        return key.Suffix != StyleSuffix::Name && key.Suffix != StyleSuffix::Glyph;
    }

    void Apply(int line, const StyleKey& key, const std::string& value)
    {
        if (IsNumeric(key) && !IsNumber(value))
            Report(line, key.Text + " " + Quoted(value) + " is not a number: the game reads 0");
        const int number = IntOrDefault(value, 0);
        if (key.Kind == StyleKeyKind::Colour)
            return;
        if (key.Kind == StyleKeyKind::OwnerMark) {
            OwnerShape shape = OwnerShape::None;
            if (!OwnerShapeOf(value, shape))
                Report(line, key.Text + " " + Quoted(value) +
                                 " is not a mark the game draws (banner, shield, ring or none): the mark stays as it was");
            return;
        }
        if (key.Text == "MultiplierSet") {
            multiplierSet_ = number;
            if (number == 0)
                Report(line, "MultiplierSet 0: every size after this line becomes 0");
            return;
        }
        if (key.Text == "MultiplierNormal") {
            multiplierNormal_ = number;
            if (number == 0)
                Report(line, "MultiplierNormal 0: the game ignores every scaled key after this line");
            return;
        }
        const bool scales = multiplierNormal_ != 0;
        if (key.Kind == StyleKeyKind::Geometry) {
            if (scales)
                ApplyGeometry(line, key.Text, Scaled(number));
            return;
        }
        auto& [across, down] = controls_[key.Control];
        switch (key.Suffix) {
        case StyleSuffix::X:
            if (scales)
                PlaceControl(line, key, across, Scaled(number), bookX_, "LocationBookX");
            break;
        case StyleSuffix::Y:
            if (scales)
                PlaceControl(line, key, down, Scaled(number), bookY_, "LocationBookY");
            break;
        case StyleSuffix::W:
            if (key.SpeedButton || scales)
                across.Length = key.SpeedButton ? number : Scaled(number);
            break;
        case StyleSuffix::H:
            if (key.SpeedButton || scales)
                down.Length = key.SpeedButton ? number : Scaled(number);
            break;
        case StyleSuffix::Name:
            if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
                Report(line, "the font name " + Quoted(value) +
                                 " has a blank at its edge: the game looks for a font of exactly that name");
            break;
        case StyleSuffix::Glyph:
            check_.CheckPicture(directory_ + value + ".bmp", Place{file_, line}, "the button picture");
            break;
        case StyleSuffix::NumberGlyph:
            if (number < 1 || number > 4)
                Report(line, key.Text + " " + std::to_string(number) +
                                 ": a button picture holds 1 to 4 pictures; the game takes " +
                                 std::to_string(std::clamp(number & 0xFF, 1, 4)));
            break;
        default:
            break;
        }
    }

    void ApplyGeometry(int line, const std::string& key, int scaled)
    {
        const std::map<std::string, int*> values = {
            {"WindowX", &width_},        {"WindowY", &height_},       {"StartX", &geometry_.StartX},
            {"SizeX", &geometry_.SizeX}, {"HoleX", &geometry_.HoleX}, {"StartY", &geometry_.StartY},
            {"SizeY", &geometry_.SizeY}, {"HoleY", &geometry_.HoleY}};
        *values.at(key) = scaled;
        if (key == "StartX")
            startXLine_ = line;
        else if (key == "StartY")
            startYLine_ = line;
    }

    // A control placed from the book before the book itself is placed lands wherever the
    // book was before: at its place in the window's design, or where the last style put it.
    void PlaceControl(int line, const StyleKey& key, Span& span, int offset, std::optional<int>& bookEdge,
                      const char* bookKey)
    {
        span.Line = line;
        span.Key = key.Text;
        if (key.Control == "Book") {
            bookEdge = offset;
            span.Start = offset;
        } else if (!key.BookRelative) {
            span.Start = offset;
        } else if (bookEdge) {
            span.Start = *bookEdge + offset;
        } else {
            span.Start.reset();
            if (!toldBookOrder_.contains(bookKey)) {
                toldBookOrder_.insert({bookKey, line});
                Report(line, key.Text + " comes before " + bookKey +
                                 ": the game places it from wherever the book was before");
            }
        }
    }

    // A control whose size the style does not give (a label fits its text) must at least
    // start inside the window.
    void CheckInside(const Span& span, int limit, const char* low, const char* high)
    {
        if (!span.Start)
            return;
        const int start = *span.Start;
        const std::string past = ", past the window's ";
        if (start < 0)
            Report(span.Line,
                   span.Key + ": the control starts at " + std::to_string(start) + past + low + " edge");
        else if (span.Length && start + *span.Length > limit)
            Report(span.Line, span.Key + ": the control reaches " + std::to_string(start + *span.Length) +
                                  past + high + " edge at " + std::to_string(limit));
        else if (start >= limit)
            Report(span.Line, span.Key + ": the control starts at " + std::to_string(start) + past + high +
                                  " edge at " + std::to_string(limit));
    }

    // The board: 18 cells across and 16 down, each its size and its gap, from StartX, StartY.
    struct BoardAxis {
        int Start, Size, Hole, Cells, Limit, Line;
        const char* SizeKey;
        const char* Low;
        const char* High;
    };

    void CheckBoardAxis(const BoardAxis& axis)
    {
        const int end = axis.Start + axis.Cells * (axis.Size + axis.Hole);
        if (axis.Size <= 0)
            Report(axis.Line, std::string("the board's cells are ") + std::to_string(axis.Size) +
                                  " pixels (" + axis.SizeKey + "): the board cannot be seen");
        else if (axis.Start < 0)
            Report(axis.Line, "the board starts at " + std::to_string(axis.Start) + ", past the window's " +
                                  axis.Low + " edge");
        else if (end > axis.Limit)
            Report(axis.Line, "the board reaches " + std::to_string(end) + ", past the window's " +
                                  axis.High + " edge at " + std::to_string(axis.Limit));
    }

    void CheckBoard()
    {
        const BoardGeometry& g = geometry_;
        CheckBoardAxis(
            {g.StartX, g.SizeX, g.HoleX, BoardWidth, width_, startXLine_, "SizeX", "left", "right"});
        CheckBoardAxis(
            {g.StartY, g.SizeY, g.HoleY, BoardHeight, height_, startYLine_, "SizeY", "top", "bottom"});
    }

    void CheckPictures()
    {
        check_.CheckPicture(directory_ + "background.bmp", std::nullopt, "the window's background");
        for (const char* icon : ValueIcons)
            check_.CheckPicture(directory_ + "icon\\" + icon + ".bmp", std::nullopt, "a value icon");
        for (const AbilityIcon& icon : AbilityIcons)
            check_.CheckPicture(directory_ + "skill\\" + std::string(icon.Name) + ".bmp", std::nullopt,
                                "an ability icon");
    }

    FolderCheck& check_;
    std::string directory_; // game path of the style folder, ending in a separator
    std::string file_;
    KeyLines keyLines_;

    int multiplierSet_ = 2;
    int multiplierNormal_ = 1;
    int width_ = DesignWidth;
    int height_ = DesignHeight;
    BoardGeometry geometry_;
    int startXLine_ = 0;
    int startYLine_ = 0;
    std::optional<int> bookX_;
    std::optional<int> bookY_;
    std::map<std::string, int> toldBookOrder_;
    std::map<std::string, std::pair<Span, Span>> controls_; // across, down
};

} // namespace

void CheckStyles(FolderCheck& check)
{
    for (const std::string& name : check.Entries("Styles"))
        if (check.IsFile("Styles\\" + name + "\\Size.txt"))
            StyleCheck(check, name).Check();
}
