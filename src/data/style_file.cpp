// The keys of a style's layout file and the pass that hands every match to the window.
#include "data/style_file.h"

#include "data/text_file.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace
{

// Decides StyleKey::BookRelative for every key of a family.
enum class Placement { Client, BookRelative };

// Every control gets one key per suffix, "Location" + control + suffix, and SpeedButtons is copied
// to each of them.
struct ControlFamily {
    std::vector<std::string> Controls;
    std::vector<StyleSuffix> Suffixes;
    Placement Where;
    bool SpeedButtons = false;
};

const char* SuffixText(StyleSuffix suffix)
{
    switch (suffix) {
    case StyleSuffix::X:
        return "X";
    case StyleSuffix::Y:
        return "Y";
    case StyleSuffix::W:
        return "W";
    case StyleSuffix::H:
        return "H";
    case StyleSuffix::Color:
        return "Color";
    case StyleSuffix::Size:
        return "Size";
    case StyleSuffix::Name:
        return "Name";
    case StyleSuffix::Glyph:
        return "Glyph";
    case StyleSuffix::NumberGlyph:
        return "NumberGlyph";
    case StyleSuffix::None:
        break;
    }
    // None gives an empty text; no family lists it.
    return "";
}

// prefix + first .. prefix + last, e.g. Numbered("BookLN", 0, 9).
std::vector<std::string> Numbered(const std::string& prefix, int first, int last)
{
    // Numbered("Res0", 0, 5) gives Res00 to Res05: the number is appended, not padded.
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i)
        names.push_back(prefix + std::to_string(i));
    return names;
}

std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The controls a style file places, family by family, in the order the keys are tested.
std::vector<ControlFamily> ControlFamilies()
{
    using S = StyleSuffix;
    // The suffix sets a kind of control takes, in the order its keys are made.
    const std::vector<StyleSuffix> label = {S::X, S::Y, S::Color, S::Size, S::Name};
    const std::vector<StyleSuffix> box = {S::X, S::Y, S::W, S::H};
    const std::vector<StyleSuffix> button = {S::X, S::Y, S::W, S::H, S::Glyph, S::NumberGlyph};
    const std::vector<StyleSuffix> labelBox = {S::X, S::Y, S::W, S::H, S::Color, S::Size, S::Name};

    // Key order follows this list: family by family, control by control, then suffix by suffix, so
    // LocationName0X, LocationName0Y and LocationName0Color come before any key of Live0 or Name1.
    return {
        {Joined({"Name0", "Live0"}, Numbered("Res0", 0, 5)), label, Placement::Client},
        {Joined({"Name1", "Live1"}, Numbered("Res1", 0, 5)), label, Placement::Client},
        {{"ButtonInfoP", "ButtonInfoM", "ButtonInfoC", "ButtonInfoL", "ButtonInfoR"},
         button,
         Placement::Client,
         true},
        {Joined(Numbered("I", 1, 5), Numbered("Pic", 1, 15)), box, Placement::Client},
        {Numbered("L", 1, 6), label, Placement::Client},
        {{"ButtonEndTurn", "ButtonSpells", "ButtonOptions", "ButtonExit"}, button, Placement::Client, true},
        {{"Book"}, box, Placement::Client},
        {{"BookBL", "BookBR", "BookBS", "BookBC"}, box, Placement::BookRelative},
        {Joined(Numbered("BookLN", 0, 9), {"BookLP", "BookRN"}), label, Placement::BookRelative},
        {Joined(Numbered("BookRIR", 0, 5), Numbered("BookRI", 1, 5)), box, Placement::BookRelative},
        {Joined(Numbered("BookRR", 0, 5), Numbered("BookR", 2, 5)), label, Placement::BookRelative},
        {{"BookRInfo"}, labelBox, Placement::BookRelative},
        {{"LogPanel", "TurnCount"}, labelBox, Placement::Client}, // the battle log, the turn's number
    };
}

std::vector<StyleKey> BuildStyleKeys()
{
    std::vector<StyleKey> keys;
    // Geometry keys come first and are the only keys that do not begin with "Location", which is
    // how Index tells them apart.
    for (const char* geometry : {"MultiplierSet", "MultiplierNormal", "WindowX", "WindowY", "StartX", "SizeX",
                                 "HoleX", "StartY", "SizeY", "HoleY"}) {
        StyleKey key;
        key.Text = geometry;
        key.Kind = StyleKeyKind::Geometry;
        key.Control = geometry;
        keys.push_back(key);
    }
    for (const ControlFamily& family : ControlFamilies()) {
        for (const std::string& control : family.Controls) {
            for (StyleSuffix suffix : family.Suffixes) {
                StyleKey key;
                key.Text = "Location" + control + SuffixText(suffix);
                key.Kind = StyleKeyKind::Control;
                key.Control = control;
                key.Suffix = suffix;
                key.BookRelative = family.Where == Placement::BookRelative;
                key.SpeedButton = family.SpeedButtons;
                keys.push_back(key);
            }
        }
    }
    for (const char* colour :
         {"LocationColorPossible", "LocationColorImpossible", "LocationColorOwner0", "LocationColorOwner1"}) {
        StyleKey key;
        key.Text = colour;
        key.Kind = StyleKeyKind::Colour;
        key.Control = colour;
        keys.push_back(key);
    }
    for (const char* mark : {"LocationMarkOwner0", "LocationMarkOwner1"}) {
        StyleKey key;
        key.Text = mark;
        key.Kind = StyleKeyKind::OwnerMark;
        key.Control = mark;
        key.Suffix = StyleSuffix::Name; // a word, not a number
        keys.push_back(key);
    }
    return keys;
}

// Nearly every key begins with "Location": such a key can only be in a line where that word is,
// so a line is searched for the word once and, where it stands, for the keys of each length
// in an index. The few other keys are searched for as they are.
constexpr std::string_view LocationWord = "Location";

struct KeyIndex {
    std::unordered_map<std::string_view, std::vector<std::size_t>> Located; // text -> keys
    std::vector<std::size_t> Lengths;                                       // of the located keys
    std::vector<std::size_t> Others;                                        // keys searched for whole
};

// Built once on first use from StyleKeys(); the string_view keys point into the strings of that
// static vector, which stay unchanged for the life of the program, so the views never dangle.
const KeyIndex& Index()
{
    static const KeyIndex index = [] {
        KeyIndex made;
        const std::vector<StyleKey>& keys = StyleKeys();
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string& text = keys[i].Text;
            // A key shorter than "Location" lands here as well, since substr then yields a shorter
            // view.
            if (std::string_view(text).substr(0, LocationWord.size()) != LocationWord) {
                made.Others.push_back(i);
                continue;
            }
            // Indices are kept per text, so two keys with one text would both be reported.
            made.Located[text].push_back(i);
            // Lengths holds each distinct length once, so an occurrence of "Location" costs one
            // map lookup per length rather than one search per key.
            if (std::find(made.Lengths.begin(), made.Lengths.end(), text.size()) == made.Lengths.end())
                made.Lengths.push_back(text.size());
        }
        return made;
    }();
    return index;
}

// Every key in the line calls the action once, in the keys' order.
void ApplyLine(const std::string& line, const StyleAction& apply)
{
    const KeyIndex& index = Index();
    const std::vector<StyleKey>& keys = StyleKeys();
    std::vector<std::size_t> found;
    // These keys share no common word, so each one is searched for in the whole line.
    for (std::size_t i : index.Others)
        if (line.find(keys[i].Text) != std::string::npos)
            found.push_back(i);
    const std::string_view text = line;
    // Every occurrence of the word is tried, not only the first: a line such as
    // "LocationBookX=LocationBookY" reports both keys.
    for (std::size_t at = text.find(LocationWord); at != std::string_view::npos;
         at = text.find(LocationWord, at + 1))
        for (std::size_t length : index.Lengths) {
            // A length running past the line's end is skipped: substr would cut the view short,
            // and it could then find a shorter key a second time.
            if (at + length > text.size())
                continue;
            // Worked example "LocationBookX=100": at position 0 the view of length 13 is
            // "LocationBookX", a key, and the views of the other lengths are not keys.
            const auto key = index.Located.find(text.substr(at, length));
            if (key != index.Located.end())
                found.insert(found.end(), key->second.begin(), key->second.end());
        }
    if (found.empty())
        return;
    // The other keys were collected first and the Location matches follow in line order, so
    // sorting the indices restores test order; unique drops a key found at two places.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // The value is computed once and is the same for every key of the line.
    const std::string value = ValueAfterEquals(line);
    for (std::size_t i : found)
        apply(keys[i], value);
}

} // namespace

const std::vector<StyleKey>& StyleKeys()
{
    // Built on the first call and shared afterwards; Index() builds its views over these strings.
    static const std::vector<StyleKey> keys = BuildStyleKeys();
    return keys;
}

void ReadStyleFile(std::istream& in, const StyleAction& apply)
{
    // Each line is handed to ApplyLine as the reader delivers it; blank lines never arrive.
    ReadTextLines(in, [&apply](const std::string& line) { ApplyLine(line, apply); });
}

void ReadStyleFile(const std::string& path, const StyleAction& apply)
{
    ReadTextLines(path, [&apply](const std::string& line) { ApplyLine(line, apply); });
}
