// Colours of the style file.
//
// A value >= 0 is red + 256 * green + 65536 * blue (the top byte is ignored).
// A value < 0 names a system colour by its lowest byte, taken from the application palette:
//    0 scroll bar          -> Window            13 highlight          -> Highlight
//    1 desktop             -> Window            14 highlight text     -> HighlightedText
//    2 active caption      -> Highlight         15 button face        -> Button
//    3 inactive caption    -> Mid               16 button shadow      -> Dark
//    4 menu                -> Window            17 grey text          -> PlaceholderText
//    5 window background   -> Base              18 button text        -> ButtonText
//    6 window frame        -> WindowText        19 inactive caption text -> WindowText
//    7 menu text           -> WindowText        20 button highlight   -> Light
//    8 window text         -> Text              21 3D dark shadow     -> Shadow
//    9 caption text        -> HighlightedText   22 3D light           -> Midlight
//   10 active border       -> Window            23 tooltip text       -> ToolTipText
//   11 inactive border     -> Window            24 tooltip background -> ToolTipBase
//   12 application workspace -> Mid             any other            -> WindowText
#pragma once

#include <QColor>

QColor GameColour(int value);
