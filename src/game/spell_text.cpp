#include "game/spell_text.h"

namespace
{

std::string Signed(int amount)
{
    std::string text = amount > 0 ? "+" : "";
    return text += std::to_string(amount);
}

std::string Turns(int turns)
{
    return std::to_string(turns) + (turns == 1 ? " turn" : " turns");
}

std::string Whom(const SpellType& spell)
{
    switch (spell.Target) {
    case SpellTarget::Enemy:
        return "Cast on an enemy monster: ";
    case SpellTarget::Own:
        return "Cast on one of your monsters: ";
    case SpellTarget::Any:
        return "Cast on any monster: ";
    case SpellTarget::Area:
        return spell.Radius == 0
                   ? "Cast on a cell: the monster there, of either side: "
                   : "Cast on a cell: every monster of either side within " + std::to_string(spell.Radius) +
                         (spell.Radius == 1 ? " cell: " : " cells: ");
    case SpellTarget::Enemies:
        return "Cast on all enemy monsters at once: ";
    case SpellTarget::Allies:
        return "Cast on all your monsters at once: ";
    case SpellTarget::Castle:
        return spell.Effect == SpellEffect::Heal ? "Cast on your castle: " : "Cast on the enemy castle: ";
    case SpellTarget::Land:
        return "Cast on an empty cell of your land: ";
    case SpellTarget::Corpse:
        return "Cast on a corpse: ";
    case SpellTarget::None:
        break;
    }
    return {};
}

std::string What(const SpellType& spell)
{
    const std::string lasting = spell.Turns == 1 ? " until the end of this turn"
                                                 : " for " + Turns(spell.Turns) + ", this one included";
    switch (spell.Effect) {
    case SpellEffect::Damage:
        return std::to_string(spell.Amount) + " damage.";
    case SpellEffect::Sun:
        return std::to_string(spell.Amount) + " damage, twice as much to the undead.";
    case SpellEffect::Heal:
        return spell.Target == SpellTarget::Castle
                   ? "the castle regains " + std::to_string(spell.Amount) + " life."
                   : std::to_string(spell.Amount) + " life healed.";
    case SpellEffect::Poison:
        return "poisoned (1 life lost at every end of turn until cured).";
    case SpellEffect::Cure:
        return "the poison is cured.";
    case SpellEffect::Power:
        return "power " + Signed(spell.Amount) + lasting + ".";
    case SpellEffect::Speed:
        return "speed " + Signed(spell.Amount) + lasting + ".";
    case SpellEffect::Drain:
        return "power +" + std::to_string(spell.Amount) + " for good, paid with " +
               std::to_string(spell.Amount) + " life (never below 1).";
    case SpellEffect::Halve:
        return "blows against it are halved" + lasting + ".";
    case SpellEffect::Ward:
        return "blows against it take nothing" + lasting + ".";
    case SpellEffect::Wall:
        return "nothing can stand on or pass the cell" + lasting + ".";
    case SpellEffect::Raise:
        return "the newest corpse there rises as your monster, to act from your next turn.";
    case SpellEffect::None:
        break;
    }
    return {};
}

} // namespace

std::string DescribeSpell(const SpellType& spell)
{
    if (spell.Target == SpellTarget::None || spell.Effect == SpellEffect::None)
        return "This spell cannot be cast in this game.";
    std::string text = Whom(spell) + What(spell);
    if (Harmful(spell.Effect, spell.Amount))
        text += " Monsters with magical protection are untouched.";
    return text;
}

std::string DescribeLasting(const LastingSpell& lasting)
{
    switch (lasting.Effect) {
    case SpellEffect::Power:
        return "Power " + Signed(lasting.Applied);
    case SpellEffect::Speed:
        return "Speed " + Signed(lasting.Applied);
    case SpellEffect::Halve:
        return "Blows against it are halved";
    case SpellEffect::Ward:
        return "Blows against it take nothing";
    default:
        return {};
    }
}

std::string TurnsLeftText(int turns)
{
    return Turns(turns) + " left";
}

std::string RefusalText(SpellRefusal refusal)
{
    switch (refusal) {
    case SpellRefusal::NotCastable:
        return "This spell cannot be cast in this game.";
    case SpellRefusal::CannotPay:
        return "You cannot pay for this spell.";
    case SpellRefusal::CastThisTurn:
        return "You have cast a spell this turn: one spell a turn.";
    case SpellRefusal::Waiting:
        return "A creature or a spell is waiting to be placed.";
    case SpellRefusal::NoTarget:
        return "Nothing on the board would feel this spell now.";
    case SpellRefusal::None:
        break;
    }
    return {};
}
