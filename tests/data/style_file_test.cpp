/*
 * Checks the fixed list returned by StyleKeys and ReadStyleFile. Each key carries a text, a kind,
 * the control it belongs to, a suffix and two flags. ReadStyleFile scans a style file line by line
 * and calls a callback with each key found and its value. Apply records those calls as pairs of
 * key text and value. ControlsWhere and Named build sets of control names, so the flag tests
 * compare whole groups. The tests pin the key count and positions, that no key text contains
 * another, and how lines, values and key order turn into calls.
 */
#include "data/style_file.h"
#include "data/temp_folder.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace
{

using Calls = std::vector<std::pair<std::string, std::string>>;

Calls Apply(const std::string& text)
{
    std::istringstream in(text);
    Calls calls;
    ReadStyleFile(
        in, [&calls](const StyleKey& key, const std::string& value) { calls.emplace_back(key.Text, value); });
    return calls;
}

// Takes a plain function pointer, so only captureless lambdas can be passed. The set merges the
// repeats that come from a control's several keys.
std::set<std::string> ControlsWhere(bool (*test)(const StyleKey&))
{
    std::set<std::string> controls;
    for (const StyleKey& key : StyleKeys()) {
        if (test(key))
            controls.insert(key.Control);
    }
    return controls;
}

// Names prefix+first through prefix+last, both ends included.
std::set<std::string> Named(const std::string& prefix, int first, int last)
{
    std::set<std::string> names;
    for (int i = first; i <= last; ++i)
        names.insert(prefix + std::to_string(i));
    return names;
}

} // namespace

TEST(StyleKeys, AreTheGeometryKeysThenEveryControlFamilyThenTheColours)
{
    const std::vector<StyleKey>& keys = StyleKeys();
    // Each term is family size times keys per control. The 441 keys run from index 10 to 450, and
    // the last two are the colours at 449 and 450.
    const int placementKeys =
        16 * 5 + 5 * 6 + 20 * 4 + 6 * 5 + 4 * 6 + 4 + 4 * 4 + 12 * 5 + 11 * 4 + 10 * 5 + 7 + 2 * 7 + 2;
    EXPECT_EQ(441, placementKeys);
    // Then the owners' two colours and two marks.
    ASSERT_EQ(static_cast<std::size_t>(10 + placementKeys + 4), keys.size());
    EXPECT_EQ(keys[keys.size() - 3].Text, "LocationColorOwner1");
    EXPECT_EQ(keys[keys.size() - 3].Kind, StyleKeyKind::Colour);
    EXPECT_EQ(keys.back().Text, "LocationMarkOwner1");
    EXPECT_EQ(keys.back().Kind, StyleKeyKind::OwnerMark);

    struct Case {
        int index;
        const char* text;
        StyleKeyKind kind;
        const char* control;
        StyleSuffix suffix;
        bool bookRelative;
        bool speedButton;
    };
    using K = StyleKeyKind;
    using S = StyleSuffix;
    // Indexes counted by hand from the family sizes: 10 geometry keys, then 80, 30, 80,
    // 30, 24, 4, 16, 60, 44, 50, 7 and 14 placement keys, then the two colours.
    const std::vector<Case> cases = {
        {0, "MultiplierSet", K::Geometry, "MultiplierSet", S::None, false, false},
        {1, "MultiplierNormal", K::Geometry, "MultiplierNormal", S::None, false, false},
        {5, "SizeX", K::Geometry, "SizeX", S::None, false, false},
        {9, "HoleY", K::Geometry, "HoleY", S::None, false, false},
        {10, "LocationName0X", K::Control, "Name0", S::X, false, false},
        {14, "LocationName0Name", K::Control, "Name0", S::Name, false, false},
        {15, "LocationLive0X", K::Control, "Live0", S::X, false, false},
        {50, "LocationName1X", K::Control, "Name1", S::X, false, false},
        {89, "LocationRes15Name", K::Control, "Res15", S::Name, false, false},
        {90, "LocationButtonInfoPX", K::Control, "ButtonInfoP", S::X, false, true},
        {93, "LocationButtonInfoPH", K::Control, "ButtonInfoP", S::H, false, true},
        {95, "LocationButtonInfoPNumberGlyph", K::Control, "ButtonInfoP", S::NumberGlyph, false, true},
        {120, "LocationI1X", K::Control, "I1", S::X, false, false},
        {140, "LocationPic1X", K::Control, "Pic1", S::X, false, false},
        {199, "LocationPic15H", K::Control, "Pic15", S::H, false, false},
        {200, "LocationL1X", K::Control, "L1", S::X, false, false},
        {230, "LocationButtonEndTurnX", K::Control, "ButtonEndTurn", S::X, false, true},
        {234, "LocationButtonEndTurnGlyph", K::Control, "ButtonEndTurn", S::Glyph, false, true},
        {253, "LocationButtonExitNumberGlyph", K::Control, "ButtonExit", S::NumberGlyph, false, true},
        {254, "LocationBookX", K::Control, "Book", S::X, false, false},
        {256, "LocationBookW", K::Control, "Book", S::W, false, false},
        {258, "LocationBookBLX", K::Control, "BookBL", S::X, true, false},
        {274, "LocationBookLN0X", K::Control, "BookLN0", S::X, true, false},
        {276, "LocationBookLN0Color", K::Control, "BookLN0", S::Color, true, false},
        {277, "LocationBookLN0Size", K::Control, "BookLN0", S::Size, true, false},
        {324, "LocationBookLPX", K::Control, "BookLP", S::X, true, false},
        {329, "LocationBookRNX", K::Control, "BookRN", S::X, true, false},
        {334, "LocationBookRIR0X", K::Control, "BookRIR0", S::X, true, false},
        {358, "LocationBookRI1X", K::Control, "BookRI1", S::X, true, false},
        {378, "LocationBookRR0X", K::Control, "BookRR0", S::X, true, false},
        {408, "LocationBookR2X", K::Control, "BookR2", S::X, true, false},
        {428, "LocationBookRInfoX", K::Control, "BookRInfo", S::X, true, false},
        {434, "LocationBookRInfoName", K::Control, "BookRInfo", S::Name, true, false},
        {435, "LocationLogPanelX", K::Control, "LogPanel", S::X, false, false},
        {441, "LocationLogPanelName", K::Control, "LogPanel", S::Name, false, false},
        {448, "LocationTurnCountName", K::Control, "TurnCount", S::Name, false, false},
        {449, "LocationColorPossible", K::Colour, "LocationColorPossible", S::None, false, false},
        {450, "LocationColorImpossible", K::Colour, "LocationColorImpossible", S::None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A control's keys sit side by side, with suffixes in a fixed order. Name0 takes 10 to 14
        // and Live0 starts at 15. Book takes 254 to 257, and the book-relative keys start right
        // after it at 258.
        const StyleKey& key = keys[c.index];
        EXPECT_EQ(c.text, key.Text);
        EXPECT_EQ(c.kind, key.Kind);
        EXPECT_EQ(c.control, key.Control);
        EXPECT_EQ(c.suffix, key.Suffix);
        EXPECT_EQ(c.bookRelative, key.BookRelative);
        EXPECT_EQ(c.speedButton, key.SpeedButton);
    }
}

TEST(StyleKeys, NoKeyHoldsAnother)
{
    const std::vector<StyleKey>& keys = StyleKeys();
    for (const StyleKey& a : keys) {
        for (const StyleKey& b : keys) {
            if (&a != &b) {
                // ReadStyleFile finds key texts anywhere in a line, so a key contained in another
                // would also be called on every line of the longer key.
                EXPECT_EQ(std::string::npos, a.Text.find(b.Text)) << a.Text << " holds " << b.Text;
            }
        }
    }
}

TEST(StyleKeys, MarkBookRelativeControlsAndSpeedButtons)
{
    std::set<std::string> bookRelative = {"BookBL", "BookBR", "BookBS",   "BookBC",
                                          "BookLP", "BookRN", "BookRInfo"};
    for (const auto& group : {Named("BookLN", 0, 9), Named("BookRIR", 0, 5), Named("BookRI", 1, 5),
                              Named("BookRR", 0, 5), Named("BookR", 2, 5)})
        bookRelative.insert(group.begin(), group.end());
    // Seven single controls and five numbered groups, 7 + 10 + 6 + 5 + 6 + 4 = 38, must be exactly
    // the controls flagged BookRelative.
    EXPECT_EQ(38u, bookRelative.size());
    EXPECT_EQ(bookRelative, ControlsWhere([](const StyleKey& key) { return key.BookRelative; }));

    const std::set<std::string> speedButtons = {"ButtonInfoP",  "ButtonInfoM",   "ButtonInfoC",
                                                "ButtonInfoL",  "ButtonInfoR",   "ButtonEndTurn",
                                                "ButtonSpells", "ButtonOptions", "ButtonExit"};
    EXPECT_EQ(speedButtons, ControlsWhere([](const StyleKey& key) { return key.SpeedButton; }));
    // The nine speed buttons are also exactly the controls that own a Glyph or NumberGlyph key.
    EXPECT_EQ(speedButtons, ControlsWhere([](const StyleKey& key) {
                  return key.Suffix == StyleSuffix::Glyph || key.Suffix == StyleSuffix::NumberGlyph;
              }));
}

TEST(ReadStyleFile, CallsEveryMatchingKeyInKeyOrder)
{
    struct Case {
        const char* name;
        std::string text;
        Calls calls;
    };
    // Lines are handled in file order, but within one line keys are called in key-list order:
    // SizeX before LocationL1Name, StartY before HoleY. The value is everything after the first
    // equals, or the whole line when there is none.
    const std::vector<Case> cases = {
        {"lines in file order, CR LF, blank and unknown lines",
         "SizeX=20\r\nLocationBookX=100\r\n\r\nnothing here\r\nLocationL1Name= Century "
         "Gothic\r\nLocationBookLN0Color=255",
         {{"SizeX", "20"},
          {"LocationBookX", "100"},
          {"LocationL1Name", " Century Gothic"},
          {"LocationBookLN0Color", "255"}}},
        {"a line matching two keys calls both, in key order",
         "LocationL1Name=SizeX\n",
         {{"SizeX", "SizeX"}, {"LocationL1Name", "SizeX"}}},
        {"key anywhere in the line; no equals gives the whole line",
         "  # HoleY StartY\n",
         {{"StartY", "  # HoleY StartY"}, {"HoleY", "  # HoleY StartY"}}},
        {"two location keys far into one line, each where it stands",
         "# Locations: LocationL2Color LocationBookX=7\n",
         {{"LocationL2Color", "7"}, {"LocationBookX", "7"}}},
        {"a key cut off by the line's end is not there", "LocationBookLN", {}},
        {"keys are case-sensitive", "sizex=20\nLOCATIONBOOKX=1\n", {}},
        {"equals last gives the empty value",
         "LocationButtonSpellsGlyph=\n",
         {{"LocationButtonSpellsGlyph", ""}}},
        {"nothing after Ctrl-Z", "StartX=1\n\x1aStartY=2\n", {{"StartX", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A key cut short by the line's end, a key in other case, and any text after Ctrl-Z make
        // no call, while an empty value after the equals still makes one.
        EXPECT_EQ(c.calls, Apply(c.text));
    }
}

TEST(ReadStyleFile, ReadsTheFileFromItsPath)
{
    TempFolder folder;
    folder.Write("Styles/S1/Size.txt", "MultiplierSet=3\r\nLocationColorPossible=255\r\n");
    Calls calls;
    // The path uses backslashes and a lower-case styles folder, yet the file written as
    // Styles/S1/Size.txt is found, and each line calls its key in file order.
    ReadStyleFile(
        folder.Path() + "\\styles\\S1\\" + "Size.txt",
        [&calls](const StyleKey& key, const std::string& value) { calls.emplace_back(key.Text, value); });
    EXPECT_EQ((Calls{{"MultiplierSet", "3"}, {"LocationColorPossible", "255"}}), calls);
}
