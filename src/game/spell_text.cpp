/*
 * Turns spell tables, lasting spells and refusals into sentences for the players. Every text goes
 * through Words, which hands the English template to the installed hook when there is one and then
 * fills in its placeholders, so a translation carries the same %1, %2 and %n marks as the English.
 * DescribeSpell joins two halves: whom the spell is cast on (Whom) and what it does (What). It
 * adds a note on protection for harmful spells, while the other public functions each return one
 * fixed or numbered text.
 */
#include "game/spell_text.h"

// Marks a text for the translation tools (lupdate) where Qt's own header is not included; the
// text is translated where it is used, through Words.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(context, text) text
#endif

namespace
{

// Set by SetGameWordsHook and read by every call of Words; while it is null every text stays
// English.
GameWordsHook wordsHook = nullptr;

// The text in the player's language (UTF-8), with %1, %2 and %n filled in.
std::string Words(const char* text, std::initializer_list<std::string> args = {}, int n = -1)
{
    // The hook receives the template itself, placeholders and all, with n or -1, so the filling
    // below works the same on a translation as on the English.
    std::string out = wordsHook ? wordsHook("SpellText", text, n) : std::string(text);
    const auto put = [&out](const std::string& mark, const std::string& value) {
        // The search resumes after the inserted value, so a value that itself contains the mark is
        // not filled again; every occurrence is replaced, which lets a text use %1 twice, as the
        // Drain text does.
        for (std::size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
            out.replace(at, mark.size(), value);
    };
    if (n >= 0) {
        put("%n", std::to_string(n));
        // With "%n turn(s)", n = 3 gives "3 turns" and n = 1 gives "1 turn"; a translated text
        // without "(s)" is left as it is.
        put("(s)", n == 1 ? "" : "s"); // the English text's own plural, where no translation has one
    }
    // Arguments fill %1, %2 and so on in the order given, after %n has been filled.
    int i = 1;
    for (const std::string& arg : args)
        put("%" + std::to_string(i++), arg);
    return out;
}

// Positive amounts get an explicit plus, negatives keep the minus from std::to_string and zero
// stays "0": 2 gives "+2", -1 gives "-1".
std::string Signed(int amount)
{
    std::string text = amount > 0 ? "+" : "";
    return text += std::to_string(amount);
}

std::string Turns(int turns)
{
    return Words(QT_TRANSLATE_N_NOOP("SpellText", "%n turn(s)"), {}, turns);
}

std::string Whom(const SpellType& spell)
{
    // The first half of a spell's page, ending in ": " so that What's sentence follows it;
    // SpellTarget::None gives an empty text.
    switch (spell.Target) {
    case SpellTarget::Enemy:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Cast on an enemy monster: "));
    case SpellTarget::Own:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Cast on one of your monsters: "));
    case SpellTarget::Any:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Cast on any monster: "));
    case SpellTarget::Area:
        // A radius of 0 means the one cell itself; a radius of 2 reads "within 2 cells".
        return spell.Radius == 0
                   ? Words(QT_TRANSLATE_NOOP("SpellText",
                                             "Cast on a cell: the monster there, of either side: "))
                   : Words(
                         QT_TRANSLATE_N_NOOP(
                             "SpellText", "Cast on a cell: every monster of either side within %n cell(s): "),
                         {}, spell.Radius);
    case SpellTarget::Enemies:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Cast on all enemy monsters at once: "));
    case SpellTarget::Allies:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Cast on all your monsters at once: "));
    case SpellTarget::Castle:
        // A castle spell that heals is aimed at the caster's own castle; every other castle effect
        // is aimed at the enemy's.
        return spell.Effect == SpellEffect::Heal
                   ? Words(QT_TRANSLATE_NOOP("SpellText", "Cast on your castle: "))
                   : Words(QT_TRANSLATE_NOOP("SpellText", "Cast on the enemy castle: "));
    case SpellTarget::Land:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Cast on an empty cell of your land: "));
    case SpellTarget::Corpse:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Cast on a corpse: "));
    case SpellTarget::None:
        break;
    }
    return {};
}

std::string What(const SpellType& spell)
{
    // Built for every effect, though only Power, Speed, Halve, Ward and Wall use it. Turns = 1
    // reads " until the end of this turn"; Turns = 3 reads " for 3 turns, this one included".
    const std::string lasting =
        spell.Turns == 1
            ? Words(QT_TRANSLATE_NOOP("SpellText", " until the end of this turn"))
            : Words(QT_TRANSLATE_NOOP("SpellText", " for %1, this one included"), {Turns(spell.Turns)});
    const std::string amount = std::to_string(spell.Amount);
    switch (spell.Effect) {
    case SpellEffect::Damage:
        return Words(QT_TRANSLATE_NOOP("SpellText", "%1 damage."), {amount});
    case SpellEffect::Sun:
        return Words(QT_TRANSLATE_NOOP("SpellText", "%1 damage, twice as much to the undead."), {amount});
    case SpellEffect::Heal:
        return spell.Target == SpellTarget::Castle
                   ? Words(QT_TRANSLATE_NOOP("SpellText", "the castle regains %1 life."), {amount})
                   : Words(QT_TRANSLATE_NOOP("SpellText", "%1 life healed."), {amount});
    case SpellEffect::Poison:
        return Words(
            QT_TRANSLATE_NOOP("SpellText", "poisoned (1 life lost at every end of turn until cured)."));
    case SpellEffect::Cure:
        return Words(QT_TRANSLATE_NOOP("SpellText", "the poison is cured."));
    case SpellEffect::Power:
        return Words(QT_TRANSLATE_NOOP("SpellText", "power %1%2."), {Signed(spell.Amount), lasting});
    case SpellEffect::Speed:
        return Words(QT_TRANSLATE_NOOP("SpellText", "speed %1%2."), {Signed(spell.Amount), lasting});
    case SpellEffect::Drain:
        // Both %1 marks take the same amount: Amount = 2 gives "power +2 for good, paid with 2
        // life (never below 1)."
        return Words(QT_TRANSLATE_NOOP("SpellText", "power +%1 for good, paid with %1 life (never below 1)."),
                     {amount});
    case SpellEffect::Halve:
        return Words(QT_TRANSLATE_NOOP("SpellText", "blows against it are halved%1."), {lasting});
    case SpellEffect::Ward:
        return Words(QT_TRANSLATE_NOOP("SpellText", "blows against it take nothing%1."), {lasting});
    case SpellEffect::Wall:
        return Words(QT_TRANSLATE_NOOP("SpellText", "nothing can stand on or pass the cell%1."), {lasting});
    case SpellEffect::Raise:
        return Words(QT_TRANSLATE_NOOP(
            "SpellText", "the newest corpse there rises as your monster, to act from your next turn."));
    case SpellEffect::None:
        break;
    }
    return {};
}

} // namespace

std::string DescribeSpell(const SpellType& spell)
{
    // A table entry missing either half gets the text of an uncastable spell instead of half a
    // sentence.
    if (spell.Target == SpellTarget::None || spell.Effect == SpellEffect::None)
        return Words(QT_TRANSLATE_NOOP("SpellText", "This spell cannot be cast in this game."));
    std::string text = Whom(spell) + What(spell);
    // The protection note is added only when Harmful judges this effect and amount to do harm.
    if (Harmful(spell.Effect, spell.Amount))
        text += Words(QT_TRANSLATE_NOOP("SpellText", " Monsters with magical protection are untouched."));
    return text;
}

std::string DescribeLasting(const LastingSpell& lasting)
{
    // Reports the amount the spell actually applied (Applied), not the table's amount; effects
    // without a case here, such as Wall, give an empty text.
    switch (lasting.Effect) {
    case SpellEffect::Power:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Power %1"), {Signed(lasting.Applied)});
    case SpellEffect::Speed:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Speed %1"), {Signed(lasting.Applied)});
    case SpellEffect::Halve:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Blows against it are halved"));
    case SpellEffect::Ward:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Blows against it take nothing"));
    default:
        return {};
    }
}

std::string TurnsLeftText(int turns)
{
    // n = 1 gives "1 turn left"; n = 3 gives "3 turns left".
    return Words(QT_TRANSLATE_N_NOOP("SpellText", "%n turn(s) left"), {}, turns);
}

std::string RefusalText(SpellRefusal refusal)
{
    switch (refusal) {
    case SpellRefusal::NotCastable:
        return Words(QT_TRANSLATE_NOOP("SpellText", "This spell cannot be cast in this game."));
    case SpellRefusal::CannotPay:
        return Words(QT_TRANSLATE_NOOP("SpellText", "You cannot pay for this spell."));
    case SpellRefusal::CastThisTurn:
        return Words(QT_TRANSLATE_NOOP("SpellText", "You have cast a spell this turn: one spell a turn."));
    case SpellRefusal::Waiting:
        return Words(QT_TRANSLATE_NOOP("SpellText", "A creature or a spell is waiting to be placed."));
    case SpellRefusal::NoTarget:
        return Words(QT_TRANSLATE_NOOP("SpellText", "Nothing on the board would feel this spell now."));
    // None falls through to the empty text after the switch.
    case SpellRefusal::None:
        break;
    }
    return {};
}

std::string PurchaseRefusalText()
{
    return Words(QT_TRANSLATE_NOOP("SpellText", "You cannot pay for this creature."));
}

void SetGameWordsHook(GameWordsHook hook)
{
    // Takes effect from the next call of Words; texts already returned stay in the language they
    // were made in.
    wordsHook = hook;
}
