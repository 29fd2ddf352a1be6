// The spell book's two priced tables: nine "|"-separated columns, the last one to the
// end of the line.
#include "data/book_catalogue.h"

#include "data/text_file.h"

#include <algorithm>
#include <cctype>
#include <climits>

namespace
{

constexpr int NumberDefault = 0;
// The five columns a spell may have after its description: Target, Effect, Amount, Turns and
// Radius.
constexpr int MaxColumns = 5;

// Takes Id, Name and the ResourceCount costs in turn from the front of s with TakeColumn. Whatever
// TakeColumn leaves in s then becomes the description, or the description and the spell columns.
void ReadEntry(Book1Type& table, int i, std::string s, bool spells)
{
    table.Id[i] = IntOrDefault(TakeColumn(s), NumberDefault);
    table.Name[i] = TakeColumn(s);
    for (int r = 0; r < ResourceCount; ++r)
        table.Cost[r][i] = IntOrDefault(TakeColumn(s), NumberDefault);
    // Cleared first, because a table can be loaded more than once. Without this, an entry whose
    // spell columns do not read would keep the spell of an earlier load.
    table.Spell[i] = SpellType{};
    std::string description;
    std::string columns;
    SpellType spell;
    // The split description and spell are kept only when the columns split and read with no
    // problem message. Otherwise the whole rest of the line, bars included, stays the description
    // and the spell stays default.
    if (spells && SplitSpellText(s, description, columns) &&
        ReadSpellColumns(columns, spell).Message.empty()) {
        table.Description[i] = std::move(description);
        table.Spell[i] = spell;
    } else {
        table.Description[i] = std::move(s);
    }
    // Every loaded entry starts out marked as affordable.
    table.Affordable[i] = 1;
}

std::string Lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 127 (Cyrillic letters) from reaching
    // std::tolower as negative values.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A whole number of at most nine digits with an optional sign; empty gives fallback.
bool ReadNumber(const std::string& text, int fallback, int& value)
{
    const std::string t = Trimmed(text);
    if (t.empty()) {
        value = fallback;
        return true;
    }
    std::size_t start = t[0] == '-' || t[0] == '+' ? 1 : 0;
    if (start == t.size() || t.size() - start > 9)
        return false;
    for (std::size_t k = start; k < t.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(t[k])))
            return false;
    value = std::stoi(t);
    return true;
}

// The effects whose Turns count: each of them lasts that many turns.
bool Lasts(SpellEffect effect)
{
    return effect == SpellEffect::Power || effect == SpellEffect::Speed || effect == SpellEffect::Halve ||
           effect == SpellEffect::Ward || effect == SpellEffect::Wall;
}

// The default branch covers every target other than castle, land and corpse, which are the monster
// targets. It accepts every effect except wall and raise.
bool TargetTakes(SpellTarget target, SpellEffect effect)
{
    switch (target) {
    case SpellTarget::Castle:
        return effect == SpellEffect::Damage || effect == SpellEffect::Sun || effect == SpellEffect::Heal;
    case SpellTarget::Land:
        return effect == SpellEffect::Wall;
    case SpellTarget::Corpse:
        return effect == SpellEffect::Raise;
    default:
        return effect != SpellEffect::Wall && effect != SpellEffect::Raise;
    }
}

} // namespace

const std::vector<std::string>& SpellTargetWords()
{
    // The order must follow the enum: word i stands for the value i + 1, because the enum starts
    // one past zero.
    static const std::vector<std::string> words = {"enemy",  "own",    "any",  "area",  "enemies",
                                                   "allies", "castle", "land", "corpse"};
    return words;
}

const std::vector<std::string>& SpellEffectWords()
{
    static const std::vector<std::string> words = {"damage", "sun",   "heal",  "poison", "cure", "power",
                                                   "speed",  "drain", "halve", "ward",   "wall", "raise"};
    return words;
}

std::string SpellTargetWord(SpellTarget target)
{
    // An enum value outside the word list, or 0, gives an empty word instead of indexing out of
    // range.
    const int index = static_cast<int>(target) - 1;
    return index >= 0 && index < int(SpellTargetWords().size()) ? SpellTargetWords()[index] : std::string();
}

std::string SpellEffectWord(SpellEffect effect)
{
    const int index = static_cast<int>(effect) - 1;
    return index >= 0 && index < int(SpellEffectWords().size()) ? SpellEffectWords()[index] : std::string();
}

bool SplitSpellText(const std::string& rest, std::string& description, std::string& columns)
{
    const std::size_t bar = rest.find('|');
    // A bar followed only by bars and blanks does not count as columns. "Heals.|" keeps "Heals.|"
    // whole as its description and returns false.
    if (bar == std::string::npos || rest.find_first_not_of("| \t", bar) == std::string::npos) {
        description = rest;
        columns.clear();
        return false;
    }
    description = rest.substr(0, bar);
    columns = rest.substr(bar + 1);
    return true;
}

// The checks run in a fixed order: column count, target, effect, the three numbers, whether the
// target fits the effect, then amount, turns and radius. The first problem found returns. spell is
// assigned only at the very end, so on any problem it is left as the caller passed it.
SpellColumnsProblem ReadSpellColumns(const std::string& text, SpellType& spell)
{
    SpellColumnsProblem problem;
    std::vector<std::string> columns;
    std::string rest = text;
    for (std::size_t bar = rest.find('|'); bar != std::string::npos; bar = rest.find('|')) {
        columns.push_back(rest.substr(0, bar));
        rest.erase(0, bar + 1);
    }
    columns.push_back(rest);
    // Bars closing the last column are welcome.
    while (columns.size() > 1 && Trimmed(columns.back()).empty())
        columns.pop_back();
    // Runs after trailing empty columns are dropped. "enemy|speed|-2|1|" therefore counts 4
    // columns, and so does "enemy|speed|-2|1|||".
    if (columns.size() > MaxColumns) {
        problem.Message =
            std::to_string(columns.size()) +
            " columns after the description, at most 5 wanted (Target|Effect|Amount|Turns|Radius)";
        return problem;
    }
    // Missing columns become empty strings. An empty amount reads as 0, empty turns as 0 and an
    // empty radius as 1, while an empty effect is an unknown effect.
    columns.resize(MaxColumns);
    SpellType read;
    const std::string target = Lower(Trimmed(columns[0]));
    const auto& targets = SpellTargetWords();
    const auto t = std::find(targets.begin(), targets.end(), target);
    if (t == targets.end()) {
        problem.UnknownWord = Trimmed(columns[0]);
        problem.UnknownTarget = true;
        problem.Message = "the target \"" + problem.UnknownWord + "\" is not one the game knows";
        return problem;
    }
    read.Target = static_cast<SpellTarget>(t - targets.begin() + 1);
    const std::string effect = Lower(Trimmed(columns[1]));
    const auto& effects = SpellEffectWords();
    const auto e = std::find(effects.begin(), effects.end(), effect);
    if (e == effects.end()) {
        problem.UnknownWord = Trimmed(columns[1]);
        problem.Message = "the effect \"" + problem.UnknownWord + "\" is not one the game knows";
        return problem;
    }
    read.Effect = static_cast<SpellEffect>(e - effects.begin() + 1);
    const char* names[3] = {"amount", "turns", "radius"};
    int* values[3] = {&read.Amount, &read.Turns, &read.Radius};
    for (int k = 0; k < 3; ++k) {
        // The fallback is 1 for the radius (k == 2) and 0 for the amount and the turns.
        if (!ReadNumber(columns[2 + k], k == 2 ? 1 : 0, *values[k])) {
            problem.Message =
                std::string("the ") + names[k] + " \"" + Trimmed(columns[2 + k]) + "\" is not a whole number";
            return problem;
        }
    }
    const std::string what = SpellEffectWord(read.Effect);
    if (!TargetTakes(read.Target, read.Effect)) {
        problem.Message = "the effect " + what + " cannot take the target " + target;
        return problem;
    }
    const bool byAmount = read.Effect == SpellEffect::Damage || read.Effect == SpellEffect::Sun ||
                          read.Effect == SpellEffect::Heal || read.Effect == SpellEffect::Drain;
    if (byAmount && read.Amount <= 0) {
        problem.Message = "the effect " + what + " wants an amount above 0";
        return problem;
    }
    if ((read.Effect == SpellEffect::Power || read.Effect == SpellEffect::Speed) && read.Amount == 0) {
        problem.Message = "the effect " + what + " wants an amount other than 0 (below 0 lowers it)";
        return problem;
    }
    if (Lasts(read.Effect) && read.Turns < 1) {
        problem.Message = "the effect " + what + " lasts: it wants turns of 1 or more";
        return problem;
    }
    // The radius is checked only for area spells, and must be from 0 to one below BoardWidth.
    if (read.Target == SpellTarget::Area && (read.Radius < 0 || read.Radius >= BoardWidth)) {
        problem.Message = "the radius " + std::to_string(read.Radius) + " is outside 0 to 17";
        return problem;
    }
    // The spell is stored in a plain form: the radius is kept only for area spells and the turns
    // only for lasting effects, so unused fields are always 0.
    if (read.Target != SpellTarget::Area)
        read.Radius = 0;
    if (!Lasts(read.Effect))
        read.Turns = 0;
    spell = read;
    return problem;
}

static void LoadTable(Book1Type& table, std::istream& in, bool spells);

void LoadBookTable(Book1Type& table, std::istream& in)
{
    LoadTable(table, in, false);
}

void LoadSpellTable(Book1Type& table, std::istream& in)
{
    LoadTable(table, in, true);
}

// Pages and LastPageCount are rebuilt from the lines read. With N lines a page, entry 1 sets the
// count to 1 and Pages to 1. Entry N brings the count to N. Entry N + 1 would make it N + 1, so
// the count goes back to 1 and Pages becomes 2. A file with no lines leaves Pages at 0.
static void LoadTable(Book1Type& table, std::istream& in, bool spells)
{
    table.Pages = 0;
    table.LastPageCount = 0;
    int i = 0;
    ReadTextLines(in, [&](const std::string& line) {
        // Lines past MaxBookEntries are passed over. Entries beyond the lines read are not cleared
        // here.
        if (i >= MaxBookEntries)
            return;
        ReadEntry(table, i, line, spells);
        ++i;
        if (++table.LastPageCount == BookLinesPerPage + 1) {
            table.LastPageCount = 1;
            ++table.Pages;
        }
        if (table.Pages == 0)
            table.Pages = 1;
    });
}

void LoadBookTable(Book1Type& table, const std::string& pathWithoutExtension)
{
    GameTextFile in = OpenGameFile(pathWithoutExtension + ".myp");
    LoadBookTable(table, in);
}

void LoadSpellTable(Book1Type& table, const std::string& pathWithoutExtension)
{
    GameTextFile in = OpenGameFile(pathWithoutExtension + ".myp");
    LoadSpellTable(table, in);
}

void LoadBook(BookType& book, const std::string& spellsPath, const std::string& creaturesPath)
{
    book.Table = 0;
    book.Page = 0;
    book.Line = 0;
    // The spells table is read before the creatures table.
    LoadSpellTable(book.Spells, spellsPath);
    LoadBookTable(book.Creatures, creaturesPath);
}
