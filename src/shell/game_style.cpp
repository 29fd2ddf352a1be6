// The style of the main window: scale, window size, board geometry, and the place and look
// of the controls that the style's "Size.txt" names.
#include "data/data_error.h"
#include "data/game_path.h"
#include "data/style_file.h"
#include "data/text_file.h"
#include "shell/game_window.h"
#include "toolkit/game_colour.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/message_box.h"
#include "toolkit/speed_button.h"

#include <QFile>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace
{

QString QuotedFile(const std::string& gamePath)
{
    return QLatin1Char('"') + QFile::decodeName(GamePath(gamePath).c_str()) + QLatin1Char('"');
}

// A button picture holds 1 to 4 sub-pictures; the low 8 bits of the number count.
int GlyphCount(int number)
{
    const int count = number & 0xFF;
    return std::clamp(count, 1, 4);
}

// The farthest a style may place a control from the window's corner, and the largest window,
// board, control or font it may ask for. Qt keeps places and sizes in int and adds them up,
// and every pixel of a surface takes four bytes: a line that asks for more is left out.
constexpr std::int64_t LargestLength = 8192;
// The refused lines one message lists; more are counted.
constexpr int RefusedListed = 10;

bool IsPlace(std::int64_t value)
{
    return value >= -LargestLength && value <= LargestLength;
}

bool IsLength(std::int64_t value)
{
    return value >= 0 && value <= LargestLength;
}

// Why the board cannot be laid out with this geometry, or an empty text when it can.
QString BoardProblem(const BoardGeometry& g)
{
    const std::int64_t width = std::int64_t(BoardWidth) * (std::int64_t(g.SizeX) + g.HoleX);
    const std::int64_t height = std::int64_t(BoardHeight) * (std::int64_t(g.SizeY) + g.HoleY);
    if (!IsLength(g.SizeX) || !IsLength(g.SizeY))
        return TGame::tr("cells %1 by %2 pixels").arg(g.SizeX).arg(g.SizeY);
    if (!IsLength(g.HoleX) || !IsLength(g.HoleY))
        return TGame::tr("gaps of %1 and %2 pixels between cells").arg(g.HoleX).arg(g.HoleY);
    if (!IsLength(width) || !IsLength(height))
        return TGame::tr("a board %1 by %2 pixels").arg(width).arg(height);
    if (!IsPlace(g.StartX) || !IsPlace(g.StartY))
        return TGame::tr("the board at (%1, %2)").arg(g.StartX).arg(g.StartY);
    return QString();
}

} // namespace

// What went wrong while a style was loaded, told in one message at the end.
struct StyleProblems {
    QStringList Unreadable; // files, quoted
    QStringList Refused;    // lines left out, with what they asked for
};

namespace
{

int ScaledBy(int value, int set, int normal)
{
    if (normal == 0)
        return 0;
    const auto product =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(value) * set));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(product) / normal));
}

} // namespace

int TGame::Scaled(int value) const
{
    return ScaledBy(value, MultiplierSet, MultiplierNormal);
}

QSize StyleWindowSize(const std::string& baseDirectory)
{
    QSize size(DesignWindowSize);
    int set = TGame::DesignMultiplierSet;
    int normal = TGame::DesignMultiplierNormal;
    try {
        Parameters parameters;
        LoadParameters(parameters, baseDirectory + "parameters.par");
        ReadStyleFile(GamePath(baseDirectory + "Styles\\" + parameters.Style + "\\Size.txt"),
                      [&](const StyleKey& key, const std::string& value) {
                          if (key.Kind != StyleKeyKind::Geometry)
                              return;
                          const int number = IntOrDefault(value, 0);
                          if (key.Text == "MultiplierSet")
                              set = number;
                          else if (key.Text == "MultiplierNormal")
                              normal = number;
                          else if (key.Text == "WindowX" || key.Text == "WindowY") {
                              const int scaled = ScaledBy(number, set, normal);
                              if (normal == 0 || scaled < 1 || scaled > LargestLength)
                                  return;
                              (key.Text == "WindowX" ? size.rwidth() : size.rheight()) = scaled;
                          }
                      });
    } catch (const DataError&) {
        // The game tells about its files once it starts; until then the window is as designed.
    }
    return size;
}

void TGame::LoadStyle(const std::string& styleName)
{
    StyleName = styleName;
    StyleDirectory = BaseDirectory + "Styles\\" + styleName + "\\";
    const std::string layoutFile = StyleDirectory + "Size.txt";
    StyleProblems problems;
    {
        // Each label measures its text once, in the font the style leaves it.
        LabelControl::FitHold fitOnce;
        LabelsAwaitStyle.reset();
        try {
            ReadStyleFile(layoutFile, [&](const StyleKey& key, const std::string& value) {
                ApplyStyleKey(key, value, problems);
            });
        } catch (const DataError&) {
            problems.Unreadable << QuotedFile(layoutFile);
        }
    }

    const QString style = GameText(styleName);
    QStringList message;
    if (!problems.Unreadable.isEmpty())
        message << TGame::tr("Style \"%1\": cannot read %2.")
                       .arg(style, problems.Unreadable.join(QStringLiteral(", ")));
    if (!problems.Refused.isEmpty()) {
        QStringList listed = problems.Refused.mid(0, RefusedListed);
        if (problems.Refused.size() > RefusedListed)
            listed << TGame::tr("and %1 more").arg(problems.Refused.size() - RefusedListed);
        // One pass over the texts: a "%" in a style's name or value stays as it is.
        message << TGame::tr("Style \"%1\": these lines of %2 ask for more than the window can hold "
                             "(places from -%3 to %3 pixels, sizes up to %3, a window at least 1 pixel) "
                             "and are left out: %4.")
                       .arg(style, QuotedFile(layoutFile), QString::number(LargestLength),
                            listed.join(QStringLiteral("; ")));
    }
    LoadCommandGlyphs();
    // A line of the book takes presses across the left page, not only over its letters (never
    // wider than a page, wherever a style puts the book and its lines).
    const int spine = Book->geometry().center().x();
    for (LabelControl* line : BookLN)
        line->setLeastWidth(std::clamp(spine - BookPageMargin - line->x(), 0, Book->width() / 2));
    // A style may make the window larger: it stays whole on the screen.
    PlaceOnScreen();
    if (!message.isEmpty())
        ShowMessage(message.join(QLatin1Char('\n')));
}

void TGame::ApplyStyleKey(const StyleKey& key, const std::string& value, StyleProblems& problems)
{
    const int number = IntOrDefault(value, 0);
    // Without a scale (MultiplierNormal 0) a scaled key changes nothing.
    const bool canScale = MultiplierNormal != 0;
    // Leaves the line out and tells what it would have asked for.
    auto refuse = [&](const QString& wouldGive) {
        problems.Refused
            << QStringLiteral("%1=%2 (%3)").arg(QString::fromLatin1(key.Text), GameText(value), wouldGive);
    };

    if (key.Kind == StyleKeyKind::Colour) {
        if (key.Text == "LocationColorOwner0" || key.Text == "LocationColorOwner1")
            Board.Owners[key.Text.back() - '0'].Colour = GameColour(number);
        else
            (key.Text == "LocationColorPossible" ? ColorPossible : ColorImpossible) = number;
        return;
    }
    if (key.Kind == StyleKeyKind::OwnerMark) {
        // A word the game does not know keeps the mark as it was (--check names it).
        OwnerShape shape = OwnerShape::None;
        if (OwnerShapeOf(value, shape))
            Board.Owners[key.Text.back() - '0'].Shape = shape;
        return;
    }
    if (key.Kind == StyleKeyKind::Geometry) {
        if (key.Text == "MultiplierSet") {
            MultiplierSet = number;
            return;
        }
        if (key.Text == "MultiplierNormal") {
            MultiplierNormal = number;
            return;
        }
        if (!canScale)
            return;
        const int scaled = Scaled(number);
        if (key.Text == "WindowX" || key.Text == "WindowY") {
            const bool across = key.Text == "WindowX";
            if (scaled < 1 || scaled > LargestLength)
                refuse((across ? TGame::tr("a window %1 pixels wide") : TGame::tr("a window %1 pixels high"))
                           .arg(scaled));
            else if (across)
                setFixedSize(scaled, height());
            else
                setFixedSize(width(), scaled);
            return;
        }
        BoardGeometry board = Geometry;
        if (key.Text == "StartX")
            board.StartX = scaled;
        else if (key.Text == "SizeX")
            board.SizeX = scaled;
        else if (key.Text == "HoleX")
            board.HoleX = scaled;
        else if (key.Text == "StartY")
            board.StartY = scaled;
        else if (key.Text == "SizeY")
            board.SizeY = scaled;
        else if (key.Text == "HoleY")
            board.HoleY = scaled;
        const QString problem = BoardProblem(board);
        if (problem.isEmpty())
            Geometry = board;
        else
            refuse(problem);
        return;
    }

    QWidget* control = findChild<QWidget*>(QString::fromStdString(key.Control));
    if (!control)
        return;
    auto* label = qobject_cast<LabelControl*>(control);
    auto* button = qobject_cast<SpeedButton*>(control);
    // A place in the window: the scaled number, from the book's corner for the book's parts.
    auto place = [&](int bookEdge) {
        const std::int64_t at = std::int64_t(Scaled(number)) + (key.BookRelative ? bookEdge : 0);
        if (!IsPlace(at))
            refuse(TGame::tr("a place %1 pixels from the window's edge").arg(at));
        return IsPlace(at) ? std::optional<int>(int(at)) : std::nullopt;
    };
    // A width or height: the speed buttons take the number as it is, the others scaled.
    auto length = [&]() -> std::optional<int> {
        if (!key.SpeedButton && !canScale)
            return std::nullopt;
        const int size = key.SpeedButton ? number : Scaled(number);
        if (IsLength(size))
            return size;
        refuse(TGame::tr("a size of %1 pixels").arg(size));
        return std::nullopt;
    };
    switch (key.Suffix) {
    case StyleSuffix::X:
        if (!canScale)
            break;
        if (const auto x = place(Book->x()))
            control->move(*x, control->y());
        break;
    case StyleSuffix::Y:
        if (!canScale)
            break;
        if (const auto y = place(Book->y()))
            control->move(control->x(), *y);
        break;
    case StyleSuffix::W:
        if (const auto w = length())
            control->resize(*w, control->height());
        break;
    case StyleSuffix::H:
        if (const auto h = length())
            control->resize(control->width(), *h);
        break;
    case StyleSuffix::Color:
        if (label)
            label->setFontColour(GameColour(number));
        break;
    case StyleSuffix::Size:
        if (label && canScale) {
            // 0 or less is the toolkit's own size.
            const int points = Scaled(number);
            if (points > LargestLength)
                refuse(TGame::tr("a font of %1 points").arg(points));
            else
                label->setFontPointSize(points);
        }
        break;
    case StyleSuffix::Name:
        if (label)
            label->setFontName(GameText(value));
        break;
    case StyleSuffix::Glyph:
        if (button) {
            const std::string picture = StyleDirectory + value + ".bmp";
            try {
                GlyphPictures[button] = picture;
                button->loadGlyph(InLanguage(picture));
            } catch (const DataError&) {
                problems.Unreadable << QuotedFile(picture);
            }
        }
        break;
    case StyleSuffix::NumberGlyph:
        if (button)
            button->setNumGlyphs(GlyphCount(number));
        break;
    case StyleSuffix::None:
        break;
    }
}
