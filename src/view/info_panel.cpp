/*
 * Fills the info panel from world.Selection. ShowInfo hides and empties the panel's controls,
 * hands the selection to ShowPlace, ShowMonster or ShowCorpse by its kind, and then sets which
 * info buttons are held down and enabled. Item pictures come from BaseDirectory and the value,
 * skill and tooltip icons from StyleDirectory. In the monster view the ability icons and then the
 * lasting-spell icons share one running slot number, so lasting spells take the slots after the
 * abilities.
 */
#include "view/info_panel.h"

#include "game/spell_text.h"
#include "rules/rules.h"
#include "toolkit/device_pixels.h"
#include "toolkit/data_words.h"
#include "toolkit/game_text.h"
#include "toolkit/image_control.h"
#include "toolkit/label_control.h"
#include "toolkit/speed_button.h"
#include "view/board_view.h"
#include "view/spell_marks.h"

#include <QCoreApplication>
#include <QString>

#include <algorithm>

// The order here is the order the icons fill Pic1 onward. QT_TRANSLATE_NOOP only marks each What
// text for extraction; the English text is stored, and ShowSkillIcon translates it under the
// "InfoPanel" context when it is shown. "MonMagic" has an empty Bit because HasIcon tests it by
// count instead.
const std::array<AbilityIcon, 21> AbilityIcons{{
    {"MonMagic", Ability{},
     QT_TRANSLATE_NOOP("InfoPanel",
                       "Magic: a mark only, it changes nothing in play (spells are cast from the book)")},
    {"Attack", Ability::Attack,
     QT_TRANSLATE_NOOP("InfoPanel", "Can strike this turn: spent by a strike, back at the end of the turn")},
    {"Attacking", Ability::Attacking,
     QT_TRANSLATE_NOOP("InfoPanel", "Attacking: a mark only, it changes nothing in play")},
    {"AttackOnBuild", Ability::AttackOnBuild,
     QT_TRANSLATE_NOOP("InfoPanel", "Siege: +5 damage when it strikes a castle")},
    {"BeDead", Ability::BeDead,
     QT_TRANSLATE_NOOP("InfoPanel", "Undead: takes double damage from a sun strike")},
    {"DrinkBlood", Ability::DrinkBlood,
     QT_TRANSLATE_NOOP("InfoPanel", "Drinks blood: heals by the damage it deals")},
    {"Extract", Ability::Extract,
     QT_TRANSLATE_NOOP("InfoPanel", "Extracts: its side gains one more resource each turn")},
    {"Fly", Ability::Fly, QT_TRANSLATE_NOOP("InfoPanel", "Flies: passes over other monsters")},
    {"InOut", Ability::InOut,
     QT_TRANSLATE_NOOP("InfoPanel", "In and out: a mark only, it changes nothing in play")},
    {"ItIsWall", Ability::ItIsWall,
     QT_TRANSLATE_NOOP("InfoPanel", "Wall: a mark only, it changes nothing in play")},
    {"MagicalProtection", Ability::MagicalProtection,
     QT_TRANSLATE_NOOP("InfoPanel",
                       "Magic protection: harmful spells do not touch it; helpful ones still do")},
    {"PhysicalProtection", Ability::PhysicalProtection,
     QT_TRANSLATE_NOOP("InfoPanel", "Physical protection: strikes do it no harm; poison still does")},
    {"Poison", Ability::Poison,
     QT_TRANSLATE_NOOP("InfoPanel", "Poisoned: loses 1 life at every end of turn")},
    {"Poisoner", Ability::Poisoner,
     QT_TRANSLATE_NOOP("InfoPanel", "Poisoner: its strike poisons the victim")},
    {"Resurection", Ability::Resurection,
     QT_TRANSLATE_NOOP("InfoPanel", "Resurrection: a mark only, it changes nothing in play")},
    {"Shield", Ability::Shield,
     QT_TRANSLATE_NOOP("InfoPanel", "Shield: halves the damage it takes (rounded up)")},
    {"Steal", Ability::Steal,
     QT_TRANSLATE_NOOP(
         "InfoPanel",
         "Thief: standing on the enemy's land when its turn begins, it takes one of the enemy's resources")},
    {"Stone", Ability::Stone,
     QT_TRANSLATE_NOOP("InfoPanel", "Stone skin: halves the damage it takes (rounded up)")},
    {"SunAttack", Ability::SunAttack,
     QT_TRANSLATE_NOOP("InfoPanel", "Sun strike: double damage against the undead")},
    {"TakeForse", Ability::TakeForse,
     QT_TRANSLATE_NOOP("InfoPanel", "Takes force: gains the power of every monster it kills")},
    {"WallWalk", Ability::WallWalk,
     QT_TRANSLATE_NOOP("InfoPanel", "Wall walker: a mark only, it changes nothing in play")},
}};

namespace
{

bool HasIcon(const MonType& monster, const AbilityIcon& icon)
{
    // Magic is not an ability bit: any nonzero MonMagicCount earns the icon.
    if (icon.Name == "MonMagic")
        return monster.MonMagicCount != 0;
    return HasAbility(monster, icon.Bit);
}

QString SpellName(const WorldType& world, int row)
{
    // A row outside the book or with an empty name falls back to the translated "A spell".
    const bool named = row >= 0 && row < MaxBookEntries && !world.Book.Spells.Name[row].empty();
    return named ? DataText(world.Book.Spells.Name[row])
                 : QCoreApplication::translate("InfoPanel", "A spell");
}

// Declared ahead because ShowPlace uses it and it is defined below.
void ShowValue(const InfoPanel& panel, int index, const QString& value);

// The place view shows void ground (code 0) with the open ground's picture, a castle's cell with
// the castle, its owner and its life, and a cell a spell keeps closed with its wall of air and the
// spell's name.
void ShowPlace(const InfoPanel& panel, const WorldType& world)
{
    const ::Selection& selection = world.Selection;
    // Off the board nothing is shown, so the panel stays as ShowInfo cleared it.
    if (!BoardGeometry::OnBoard(QPoint(selection.X, selection.Y)))
        return;
    // A closed cell takes precedence over a castle or terrain on the same cell. Its stamp is drawn
    // at the picture control's own size and drawing ratio.
    if (const ClosedCell* closed = ClosedCellAt(world, selection.X, selection.Y)) {
        ImageControl* picture = panel.I[1];
        picture->setPicture(MakeClosedCellStamp(picture->size(), DrawingRatio(*picture)));
        picture->show();
        panel.L[1]->setCaption(SpellName(world, closed->Row));
        return;
    }
    // CastleAt gives 0 for no castle and otherwise the owner's number plus one: a result of 2
    // reads Players[1].
    if (const int castle = CastleAt(world, selection.X, selection.Y); castle != 0) {
        const PlayerType& owner = world.Players[castle - 1];
        panel.I[1]->loadPicture(*panel.BaseDirectory + "pic\\castle\\" + owner.Castle + ".bmp");
        panel.I[1]->show();
        panel.L[1]->setCaption(QCoreApplication::translate("InfoPanel", "Castle of %1").arg(GameText(owner.Name)));
        // Castle life goes into value slot 2 as "life/max", e.g. "12/20".
        ShowValue(panel, 2, QStringLiteral("%1/%2").arg(owner.Life).arg(owner.MaxLife));
        return;
    }
    // Map is indexed row first. Void ground (0) borrows code 1's picture but keeps its own name
    // "Non".
    const int code = world.Map[selection.Y][selection.X];
    panel.I[1]->loadPicture(*panel.BaseDirectory + TerrainPicture(code == 0 ? 1 : code));
    panel.I[1]->show();
    // TerrainName returns the English source text, so it is translated here under the same context
    // it was marked with.
    panel.L[1]->setCaption(QCoreApplication::translate("InfoPanel", TerrainName(code).c_str()));
}

// Value index runs from 2 (life) to 5 (range), as the controls I2..I5 and L2..L5 are named.
void ShowValue(const InfoPanel& panel, int index, const QString& value)
{
    // Index 2 to 5 maps to ValueIcons 0 to 3: index 5 loads "icon\D.bmp".
    panel.I[index]->loadPicture(*panel.StyleDirectory + "icon\\" + ValueIcons[std::size_t(index - 2)] +
                                ".bmp");
    panel.L[index]->setCaption(value);
    panel.I[index]->show();
}

void ShowMonster(const InfoPanel& panel, const WorldType& world)
{
    const ::Selection& selection = world.Selection;
    // A selection with no valid player and monster shows nothing beyond the cleared panel.
    if (selection.Player < 0 || selection.Player >= PlayerCount || selection.Monster < 0 ||
        selection.Monster >= MaxMonsters)
        return;
    const PlayerType& owner = world.Players[selection.Player];
    const MonType& monster = owner.Monsters[selection.Monster];

    panel.I[1]->loadPicture(*panel.BaseDirectory + "pic\\mon\\" + monster.Name + ".bmp");
    panel.L[1]->setCaption(DataText(monster.Name));
    panel.I[1]->show();
    ShowValue(panel, 2, QStringLiteral("%1/%2").arg(monster.Life).arg(monster.MaxLife));
    // Moves are shown as moves left over speed, e.g. "1/3".
    ShowValue(panel, 3, QStringLiteral("%1/%2").arg(monster.MovesLeft).arg(monster.Speed));
    ShowValue(panel, 4, QString::number(monster.Power));

    // A monster that strikes along a line shows how far: "1 (3)".
    QString range = QString::number(monster.Range);
    if (monster.LineRange > 1)
        range += QStringLiteral(" (%1)").arg(monster.LineRange);
    ShowValue(panel, 5, range);
    panel.L[6]->setCaption(GameText(owner.Name));

    // Slot starts at 1 and keeps counting through both loops; slots past 15 are ignored by the
    // Show functions, so the surplus icons are dropped.
    int slot = 1;
    for (const AbilityIcon& icon : AbilityIcons)
        if (HasIcon(monster, icon))
            ShowSkillIcon(panel, slot++, std::string(icon.Name));
    // LastingCount is clamped to 0..MaxLastingSpells, so a negative count shows no icons and an
    // oversized one reads no further than that limit.
    for (int i = 0; i < std::clamp(monster.LastingCount, 0, MaxLastingSpells); ++i)
        ShowLastingIcon(panel, world, slot++, monster.Lasting[i]);
}

void ShowCorpse(const InfoPanel& panel, const WorldType& world)
{
    const ::Selection& selection = world.Selection;
    // The cursor picks one entry of CorpseIds, and that id is checked against the corpse table
    // before use.
    if (selection.CorpseCursor < 0 || selection.CorpseCursor >= MaxCorpsesHere)
        return;
    const int corpse = selection.CorpseIds[selection.CorpseCursor];
    if (corpse < 0 || corpse >= MaxCorpses)
        return;
    // Every corpse shows the same picture; only the caption names it.
    panel.I[1]->loadPicture(*panel.BaseDirectory + "pic\\corpse\\1.bmp");
    panel.L[1]->setCaption(DataText(world.Corpses[corpse].Name));
    panel.I[1]->show();
}

} // namespace

std::string TerrainName(int code)
{
    // Returns untranslated English; a code outside 0 to 8 gives an empty string.
    switch (code) {
    case 0:
        return QT_TRANSLATE_NOOP("InfoPanel", "Non");
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
        return QT_TRANSLATE_NOOP("InfoPanel", "Green");
    case 2:
        return QT_TRANSLATE_NOOP("InfoPanel", "Red");
    case 3:
        return QT_TRANSLATE_NOOP("InfoPanel", "Blue");
    default:
        return std::string();
    }
}

void ShowInfo(const InfoPanel& panel, const WorldType& world)
{
    // Entry 0 of I, Pic and L is never touched: controls are numbered from 1.
    for (int i = 1; i <= 5; ++i)
        panel.I[i]->hide();
    for (int i = 1; i <= MaxAbilityIcons; ++i)
        panel.Pic[i]->hide();
    for (int i = 1; i <= 6; ++i)
        panel.L[i]->setCaption(QString());

    const ::Selection& selection = world.Selection;
    // Any other kind leaves the panel empty, but the buttons below are still set.
    switch (selection.Kind) {
    case SelectPlace:
        ShowPlace(panel, world);
        break;
    case SelectMonster:
        ShowMonster(panel, world);
        break;
    case SelectCorpse:
        ShowCorpse(panel, world);
        break;
    default:
        break;
    }

    // The view button held down is the view shown.
    panel.ButtonInfoP->setHeldDown(selection.Kind == SelectPlace);
    panel.ButtonInfoM->setHeldDown(selection.Kind == SelectMonster);
    panel.ButtonInfoC->setHeldDown(selection.Kind == SelectCorpse);
    // Buttons are free when no ButtonsHeld callback is set or when it answers false.
    const bool free = !panel.ButtonsHeld || !panel.ButtonsHeld();
    panel.ButtonInfoP->setEnabled(free);
    panel.ButtonInfoM->setEnabled(free && selection.Player != NoPlayer);
    panel.ButtonInfoC->setEnabled(free && selection.CorpsesHere != 0);
    // Left is enabled when the cursor is past the first corpse.
    panel.ButtonInfoL->setEnabled(free && selection.CorpseCursor != 0);
    // With 3 corpses, cursor 1 gives 2 < 3, so Right is enabled; cursor 2 gives 3 < 3, so it is
    // disabled.
    panel.ButtonInfoR->setEnabled(free && selection.CorpseCursor + 1 < selection.CorpsesHere);
}

void ShowSkillIcon(const InfoPanel& panel, int slot, const std::string& name)
{
    // A slot outside 1..15 is silently skipped.
    if (slot < 1 || slot > MaxAbilityIcons)
        return;
    panel.Pic[slot]->loadPicture(*panel.StyleDirectory + "skill\\" + name + ".bmp");
    QString what;
    // The tooltip comes from the AbilityIcons entry whose Name matches; with no match it stays
    // empty.
    for (const AbilityIcon& icon : AbilityIcons)
        if (icon.Name == name)
            what = QCoreApplication::translate("InfoPanel", std::string(icon.What).c_str());
    panel.Pic[slot]->setToolTip(what);
    panel.Pic[slot]->show();
}

QString LastingToolTip(const WorldType& world, const LastingSpell& lasting)
{
    // For example "Haste: Speed +2; 1 turn left": spell name, what it does, turns left.
    return QStringLiteral("%1: %2; %3")
        .arg(SpellName(world, lasting.Row), QString::fromStdString(DescribeLasting(lasting)),
             QString::fromStdString(TurnsLeftText(lasting.TurnsLeft)));
}

void ShowLastingIcon(const InfoPanel& panel, const WorldType& world, int slot, const LastingSpell& lasting)
{
    if (slot < 1 || slot > MaxAbilityIcons)
        return;
    ImageControl* icon = panel.Pic[slot];
    // The icon is drawn at the control's size and drawing ratio.
    icon->setPicture(MakeLastingIcon(lasting, icon->size(), DrawingRatio(*icon)));
    icon->setToolTip(LastingToolTip(world, lasting));
    icon->show();
}
