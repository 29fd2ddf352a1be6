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

} // namespace

int TGame::Scaled(int value) const
{
    if (MultiplierNormal == 0)
        return 0;
    const auto product = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::int64_t>(value) * MultiplierSet));
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::int64_t>(product) / MultiplierNormal));
}

void TGame::LoadStyle(const std::string& styleName)
{
    StyleName = styleName;
    StyleDirectory = BaseDirectory + "Styles\\" + styleName + "\\";
    const std::string layoutFile = StyleDirectory + "Size.txt";
    QStringList problems;
    try {
        ReadStyleFile(layoutFile, [&](const StyleKey& key, const std::string& value) {
            ApplyStyleKey(key, value, problems);
        });
    } catch (const DataError&) {
        problems << QuotedFile(layoutFile);
    }
    if (!problems.isEmpty())
        ShowMessage(QStringLiteral("Style \"%1\": cannot read %2.")
                        .arg(GameText(styleName), problems.join(QStringLiteral(", "))));
}

void TGame::ApplyStyleKey(const StyleKey& key, const std::string& value, QStringList& problems)
{
    const int number = IntOrDefault(value, 0);
    // Without a scale (MultiplierNormal 0) a scaled key changes nothing.
    const bool canScale = MultiplierNormal != 0;

    if (key.Kind == StyleKeyKind::Colour) {
        (key.Text == "LocationColorPossible" ? ColorPossible : ColorImpossible) = number;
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
        if (key.Text == "WindowX")
            setFixedSize(std::max(0, scaled), height());
        else if (key.Text == "WindowY")
            setFixedSize(width(), std::max(0, scaled));
        else if (key.Text == "StartX")
            Geometry.StartX = scaled;
        else if (key.Text == "SizeX")
            Geometry.SizeX = scaled;
        else if (key.Text == "HoleX")
            Geometry.HoleX = scaled;
        else if (key.Text == "StartY")
            Geometry.StartY = scaled;
        else if (key.Text == "SizeY")
            Geometry.SizeY = scaled;
        else if (key.Text == "HoleY")
            Geometry.HoleY = scaled;
        return;
    }

    QWidget* control = findChild<QWidget*>(QString::fromStdString(key.Control));
    if (!control)
        return;
    auto* label = qobject_cast<LabelControl*>(control);
    auto* button = qobject_cast<SpeedButton*>(control);
    switch (key.Suffix) {
    case StyleSuffix::X:
        if (canScale)
            control->move(Scaled(number) + (key.BookRelative ? Book->x() : 0), control->y());
        break;
    case StyleSuffix::Y:
        if (canScale)
            control->move(control->x(), Scaled(number) + (key.BookRelative ? Book->y() : 0));
        break;
    case StyleSuffix::W:
        if (key.SpeedButton)
            control->resize(number, control->height());
        else if (canScale)
            control->resize(Scaled(number), control->height());
        break;
    case StyleSuffix::H:
        if (key.SpeedButton)
            control->resize(control->width(), number);
        else if (canScale)
            control->resize(control->width(), Scaled(number));
        break;
    case StyleSuffix::Color:
        if (label)
            label->setFontColour(GameColour(number));
        break;
    case StyleSuffix::Size:
        if (label && canScale)
            label->setFontPointSize(Scaled(number));
        break;
    case StyleSuffix::Name:
        if (label)
            label->setFontName(GameText(value));
        break;
    case StyleSuffix::Glyph:
        if (button) {
            const std::string picture = StyleDirectory + value + ".bmp";
            try {
                button->loadGlyph(picture);
            } catch (const DataError&) {
                problems << QuotedFile(picture);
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
