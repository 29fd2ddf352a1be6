// The layout file of a style, "Styles\<style>\Size.txt".
//
// Lines are "key=value". A line matches a key when the key's text stands anywhere in it,
// and is tested against every key in the fixed order of StyleKeys(): first the ten
// geometry keys, then "Location" + control + suffix for every control family, then the
// two book colours, then the owners' colours and marks (how each side's monsters show whose
// they are). Numbers that cannot be read count as 0.
//
//     MultiplierSet=2
//     MultiplierNormal=1
//     SizeX=20
//     LocationBookX=100
//     LocationBookLN0Color=255
//     LocationButtonEndTurnGlyph=buttons\endturn
//     LocationColorOwner0=2369742
//     LocationMarkOwner1=shield
#pragma once

#include <functional>
#include <istream>
#include <string>
#include <vector>

enum class StyleKeyKind {
    Geometry, // MultiplierSet, MultiplierNormal, WindowX, WindowY, StartX, SizeX, HoleX, StartY, SizeY, HoleY
    Control,  // "Location" + Control + suffix
    Colour,   // LocationColorPossible, LocationColorImpossible, LocationColorOwner0, LocationColorOwner1
    OwnerMark, // LocationMarkOwner0, LocationMarkOwner1: banner, shield, ring or none
};

enum class StyleSuffix { None, X, Y, W, H, Color, Size, Name, Glyph, NumberGlyph };

struct StyleKey {
    std::string Text; // the key as it stands in the file
    StyleKeyKind Kind = StyleKeyKind::Control;
    std::string Control; // control name (Control keys) or the key itself (the others)
    StyleSuffix Suffix = StyleSuffix::None;
    bool BookRelative = false; // X and Y are offsets from the book picture
    bool SpeedButton = false;  // W and H are taken unscaled
};

// All 441 keys in test order.
const std::vector<StyleKey>& StyleKeys();

using StyleAction = std::function<void(const StyleKey& key, const std::string& value)>;

// Calls apply for every key each line matches: lines in file order, keys in test order.
void ReadStyleFile(std::istream& in, const StyleAction& apply);
// Raises DataError naming the file when it cannot be opened.
void ReadStyleFile(const std::string& path, const StyleAction& apply);
