#include "toolkit/game_colour.h"

#include <QApplication>
#include <QPalette>

#include <array>

namespace
{

struct SystemColour {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr QPalette::ColorGroup A = QPalette::Active;

// Indexed by the system colour number; see game_colour.h.
constexpr std::array<SystemColour, 25> kSystemColours{{
    {A, QPalette::Window},          // 0 scroll bar
    {A, QPalette::Window},          // 1 desktop
    {A, QPalette::Highlight},       // 2 active caption
    {A, QPalette::Mid},             // 3 inactive caption
    {A, QPalette::Window},          // 4 menu
    {A, QPalette::Base},            // 5 window background
    {A, QPalette::WindowText},      // 6 window frame
    {A, QPalette::WindowText},      // 7 menu text
    {A, QPalette::Text},            // 8 window text
    {A, QPalette::HighlightedText}, // 9 caption text
    {A, QPalette::Window},          // 10 active border
    {A, QPalette::Window},          // 11 inactive border
    {A, QPalette::Mid},             // 12 application workspace
    {A, QPalette::Highlight},       // 13 highlight
    {A, QPalette::HighlightedText}, // 14 highlight text
    {A, QPalette::Button},          // 15 button face
    {A, QPalette::Dark},            // 16 button shadow
    {A, QPalette::PlaceholderText}, // 17 grey text
    {A, QPalette::ButtonText},      // 18 button text
    {A, QPalette::WindowText},      // 19 inactive caption text
    {A, QPalette::Light},           // 20 button highlight
    {A, QPalette::Shadow},          // 21 3D dark shadow
    {A, QPalette::Midlight},        // 22 3D light
    {A, QPalette::ToolTipText},     // 23 tooltip text
    {A, QPalette::ToolTipBase},     // 24 tooltip background
}};

} // namespace

QColor GameColour(int value)
{
    if (value >= 0)
        return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
    const unsigned index = unsigned(value) & 0xFFu;
    const QPalette palette = QApplication::palette();
    if (index < kSystemColours.size())
        return palette.color(kSystemColours[index].group, kSystemColours[index].role);
    return palette.color(QPalette::Active, QPalette::WindowText);
}
