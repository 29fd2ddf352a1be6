/*
 * Builds the text of the box that describes one board cell. Helper functions turn player indexes,
 * spell rows and preview outcomes into translated lines. CellDescription collects, in order, the
 * monster or ground, any castle, the corpses, the preview of a waiting spell from PreviewCast, and
 * the preview of a right press from PreviewPress, then joins them with newlines. It only reads the
 * game; nothing here changes the world.
 */
#include "shell/cell_description.h"

#include "game/preview.h"
#include "game/spell_text.h"
#include "rules/rules.h"
#include "toolkit/data_words.h"
#include "toolkit/game_text.h"
#include "view/info_panel.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>

namespace
{

// The arrow that separates a value before a change from the value after it, as in "5 → 2".
const QChar Arrow(0x2192);

// An index that ValidPlayer rejects gives an empty name, so the outcome line shows empty
// parentheses instead of reading outside Players.
QString PlayerName(const WorldType& world, int player)
{
    return ValidPlayer(player) ? GameText(world.Players[player].Name) : QString();
}

// Lowers only the first character so that a description from DescribeLasting reads correctly in
// the middle of a line; empty text is returned unchanged.
QString Lowered(const std::string& text)
{
    QString line = QString::fromStdString(text);
    if (!line.isEmpty())
        line[0] = line[0].toLower();
    return line;
}

// A strike's line always gives the life; a spell's gives it when it changes or nothing else does.
QString OutcomeLine(const WorldType& world, const MonsterOutcome& m, bool cast = false)
{
    QString who = PlayerName(world, m.Player);
    if (m.Striker)
        who += QCoreApplication::translate("CellDescription", ", striker");
    QStringList parts;
    // At most one life part is added: a risen monster shows its new life against its maximum, a
    // dying one shows "before → dies", and otherwise "before → after" is shown. For a cast, the
    // life part is skipped when the life is unchanged.
    if (m.Risen)
        parts << QCoreApplication::translate("CellDescription", "rises, life %1/%2")
                     .arg(m.LifeAfter)
                     .arg(m.MaxLife);
    else if (m.Dies)
        parts << QCoreApplication::translate("CellDescription", "%1 %2 dies").arg(m.LifeBefore).arg(Arrow);
    else if (!cast || m.LifeAfter != m.LifeBefore)
        parts << QStringLiteral("%1 %2 %3").arg(m.LifeBefore).arg(Arrow).arg(m.LifeAfter);
    // A risen monster's power and speed changes are not listed, because the rise line already
    // describes its fresh state.
    if (!m.Risen && m.PowerAfter != m.PowerBefore)
        parts << QCoreApplication::translate("CellDescription", "power %1 %2 %3")
                     .arg(m.PowerBefore)
                     .arg(Arrow)
                     .arg(m.PowerAfter);
    if (!m.Risen && m.SpeedAfter != m.SpeedBefore)
        parts << QCoreApplication::translate("CellDescription", "speed %1 %2 %3")
                     .arg(m.SpeedBefore)
                     .arg(Arrow)
                     .arg(m.SpeedAfter);
    if (m.Poisoned)
        parts << QCoreApplication::translate("CellDescription", "poisoned");
    if (m.Cured)
        parts << QCoreApplication::translate("CellDescription", "cured");
    // Of the lasting spells, only Halve and Ward are listed, each followed by its turns left.
    for (const LastingSpell& lasting : m.Lasting)
        if (lasting.Effect == SpellEffect::Halve || lasting.Effect == SpellEffect::Ward)
            parts << QStringLiteral("%1 (%2)").arg(Lowered(DescribeLasting(lasting)),
                                                   QString::fromStdString(TurnsLeftText(lasting.TurnsLeft)));
    // When nothing else was added (a cast that changes nothing), the line still gives the life: a
    // life of 5 reads "5 → 5, untouched", because both %1 markers take LifeBefore.
    if (parts.isEmpty())
        parts << QCoreApplication::translate("CellDescription", "%1 %2 %1, untouched")
                     .arg(m.LifeBefore)
                     .arg(Arrow);
    return QStringLiteral("%1 (%2): %3").arg(DataText(m.Name), who, parts.join(QStringLiteral(", ")));
}

QString SpellName(const WorldType& world, int row)
{
    // A row outside 0 to MaxBookEntries - 1, or a row with an empty name, falls back to "a spell".
    const bool named = row >= 0 && row < MaxBookEntries && !world.Book.Spells.Name[row].empty();
    return named ? DataText(world.Book.Spells.Name[row])
                 : QCoreApplication::translate("CellDescription", "a spell");
}

QString ClosedLine(const WorldType& world, int row, int turns)
{
    return QCoreApplication::translate("CellDescription", "Closed by %1: %2")
        .arg(SpellName(world, row), QString::fromStdString(TurnsLeftText(turns)));
}

QString OutcomeLine(const WorldType& world, const CastleOutcome& c)
{
    // Castle life is never shown below zero: a castle at 3 that takes 5 reads "3 → 0".
    QString line = QCoreApplication::translate("CellDescription", "Castle of %1: %2 %3 %4")
                       .arg(PlayerName(world, c.Player))
                       .arg(std::max(c.LifeBefore, 0))
                       .arg(Arrow)
                       .arg(std::max(c.LifeAfter, 0));
    if (c.Falls)
        line += QCoreApplication::translate("CellDescription", ", falls");
    return line;
}

} // namespace

namespace
{

QString PlaceName(const WorldType& world, int terrain)
{
    // Each side places its creatures on its own land (the red land the first player's, the blue
    // the second's); nothing stands on the void.
    if (terrain == VoidTerrain)
        return QCoreApplication::translate("CellDescription", "Void: nothing can stand here");
    // Terrain 2 belongs to player 0 and terrain 3 to player 1, through terrain - 2; every other
    // value that is not void is open ground.
    if (terrain == 2 || terrain == 3)
        return QCoreApplication::translate("CellDescription", "Land of %1")
            .arg(GameText(world.Players[terrain - 2].Name));
    return QCoreApplication::translate("CellDescription", "Open ground");
}

} // namespace

QString CellDescription(const Game& game, int x, int y)
{
    // Off the board the result is empty, which makes RefreshCellBox hide the box.
    if (!OnBoard(x, y))
        return QString();
    const WorldType& world = *game.World;
    QStringList lines;

    bool monster = false;
    // The search stops at the first monster found on the cell: break ends the inner loop, and the
    // monster flag ends the outer loop. MaxMonsters also limits the scan in case a count is too
    // large.
    for (int p = 0; p < PlayerCount && !monster; ++p) {
        const PlayerType& owner = world.Players[p];
        for (int j = 0; j < owner.MonsterCount && j < MaxMonsters; ++j) {
            const MonType& m = owner.Monsters[j];
            if (m.X != x || m.Y != y)
                continue;
            lines << QStringLiteral("%1 (%2)").arg(DataText(m.Name), GameText(owner.Name));
            lines << QCoreApplication::translate("CellDescription", "Life %1/%2").arg(m.Life).arg(m.MaxLife);
            monster = true;
            break;
        }
    }
    const int castle = CastleAt(world, x, y);
    const ClosedCell* closed = ClosedCellAt(world, x, y);
    // The ground line appears only when the cell holds no monster and no castle; a cell that a
    // spell keeps closed shows the closing spell instead of its terrain.
    if (!monster && castle == 0)
        lines << (closed ? ClosedLine(world, closed->Row, closed->TurnsLeft)
                         : PlaceName(world, world.Map[y][x]));
    if (castle != 0) {
        // A nonzero CastleAt value is used as the owner's index plus one.
        const PlayerType& owner = world.Players[castle - 1];
        lines << QCoreApplication::translate("CellDescription", "Castle of %1: %2/%3")
                     .arg(GameText(owner.Name))
                     .arg(owner.Life)
                     .arg(owner.MaxLife);
    }

    QStringList corpses;
    // Corpses are listed in array order, and the scan is limited by both CorpseCount and
    // MaxCorpses.
    for (int c = 0; c < world.CorpseCount && c < MaxCorpses; ++c)
        if (world.Corpses[c].X == x && world.Corpses[c].Y == y)
            corpses << DataText(world.Corpses[c].Name);
    if (!corpses.isEmpty())
        lines << QCoreApplication::translate("CellDescription", "Corpses: %1")
                     .arg(corpses.join(QStringLiteral(", ")));

    // While a spell waits, a left press casts it on a target and cancels it on other ground.
    if (game.Placing.Spell && world.CastZoneValid == 1) {
        const PressPreview cast = PreviewCast(game, x, y);
        if (cast.Cast) {
            lines << QCoreApplication::translate("CellDescription", "Cast:");
            for (const MonsterOutcome& m : cast.Monsters)
                lines << OutcomeLine(world, m, true);
            for (const CastleOutcome& c : cast.Castles)
                lines << OutcomeLine(world, c);
            // The closed line uses the row of the waiting spell, because the preview only gives
            // the number of turns.
            if (cast.ClosedTurns > 0)
                lines << ClosedLine(world, game.Placing.Row, cast.ClosedTurns);
        } else if (world.Map[y][x] != VoidTerrain) {
            // A void cell gets no "Not a target" line.
            lines << QCoreApplication::translate("CellDescription",
                                                 "Not a target: a left press here cancels the spell");
        }
    }

    // The press preview is added whether or not a spell waits, so both previews can appear.
    const PressPreview preview = PreviewPress(game, x, y);
    // The count 1 has its own text so that it reads "1 step" rather than "1 steps".
    if (preview.Move)
        lines << (preview.StepsLeft == 1
                      ? QCoreApplication::translate("CellDescription", "Moving here leaves 1 step")
                      : QCoreApplication::translate("CellDescription", "Moving here leaves %1 steps")
                            .arg(preview.StepsLeft));
    if (preview.Strike) {
        lines << QCoreApplication::translate("CellDescription", "Strike:");
        for (const MonsterOutcome& m : preview.Monsters)
            lines << OutcomeLine(world, m);
        for (const CastleOutcome& c : preview.Castles)
            lines << OutcomeLine(world, c);
    }
    return lines.join(QLatin1Char('\n'));
}
