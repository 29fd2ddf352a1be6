// The info panel in the top right corner: the selected cell's place (for a cell a spell keeps
// closed, its wall of air and the spell's name), the monster standing on it with its abilities and
// the spells lasting on it, or one of the corpses lying on it, by Selection.Kind (0, 1, 2).
//
// ShowInfo hides every picture and empties every label of the panel, fills the view the
// selection asks for, and then enables each of the five info buttons when it can act:
//   ButtonInfoP always; ButtonInfoM when a monster stands on the cell (Player != 255);
//   ButtonInfoC when corpses lie there; ButtonInfoL when the cursor is past the first
//   corpse; ButtonInfoR when another corpse follows the cursor.
// The view button held down (ButtonInfoP, M or C) is the view shown.
// While the window holds its buttons (ButtonsHeld: the options panel is open, a creature waits
// to be placed, the book is open) the five stay disabled.
// A picture that cannot be read raises DataError naming the file: the panel stops there,
// what follows stays hidden or empty, and the buttons keep their previous state.
#pragma once

#include "rules/world.h"

#include <QString>

#include <array>
#include <functional>
#include <string>
#include <string_view>

class ImageControl;
class LabelControl;
class SpeedButton;

// The panel's controls and directories; it points at the window's and owns none.
struct InfoPanel {
    ImageControl* I[6] = {};    // I1 the large picture; I2..I5 the value icons
    LabelControl* L[7] = {};    // L1 name; L2 life, L3 moves, L4 power, L5 range; L6 owner
    ImageControl* Pic[16] = {}; // Pic1..Pic15, the ability icons
    SpeedButton* ButtonInfoP = nullptr;
    SpeedButton* ButtonInfoM = nullptr;
    SpeedButton* ButtonInfoC = nullptr;
    SpeedButton* ButtonInfoL = nullptr;
    SpeedButton* ButtonInfoR = nullptr;
    const std::string* BaseDirectory = nullptr;  // ends in a separator
    const std::string* StyleDirectory = nullptr; // ends in a separator
    std::function<bool()> ButtonsHeld;           // true while the window holds its buttons
};

// The abilities with an icon, in the order they fill Pic1, Pic2, ...: "MonMagic" (a monster
// with magic), then the ability bits in alphabetical order. Each name is also the icon's file
// name under the style's "skill" folder; What is the icon's tooltip, one line on what the
// ability does in play.
struct AbilityIcon {
    std::string_view Name;
    Ability Bit; // unused for "MonMagic"
    std::string_view What;
};
extern const std::array<AbilityIcon, 21> AbilityIcons;

// The style's icons beside a monster's life, moves, power and range ("icon\<name>.bmp"), in the
// info panel (I2..I5) and in the book (BookRI2..BookRI5).
constexpr std::array<const char*, 4> ValueIcons{"live", "speed", "attac", "D"};
constexpr int MaxAbilityIcons = 15;

// The terrain's name in the place view (English, shown translated): "Non" for 0, "Green" for open
// ground (1 and 4 to 8), "Red" for 2, "Blue" for 3.
std::string TerrainName(int code);

void ShowInfo(const InfoPanel& panel, const WorldType& world);
// Shows StyleDirectory + "skill\" + name + ".bmp" in Pic<slot>, for slot 1 to 15, with the
// ability's line (AbilityIcons' What) as its tooltip.
void ShowSkillIcon(const InfoPanel& panel, int slot, const std::string& name);
// The lasting spells on the shown monster follow its ability icons, one slot each: the spell's icon
// with its turns left (MakeLastingIcon), and as tooltip "Haste: Speed +2; 1 turn left". The slots
// hold 15 icons in all; what does not fit is not shown.
void ShowLastingIcon(const InfoPanel& panel, const WorldType& world, int slot, const LastingSpell& lasting);
QString LastingToolTip(const WorldType& world, const LastingSpell& lasting);
