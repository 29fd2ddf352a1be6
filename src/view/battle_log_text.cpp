/*
 * Turns a battle log's recorded events into readable lines for one reader, calling that reader's
 * monsters and castle "your" and naming everyone else. WriteLog and WriteLogTurn build a LogWriter
 * for each call, and its Turn writes a heading line and then walks the turn's events through Next.
 * Next writes one line and returns the index after every event it used. Strike, Cast and Income
 * gather the events that follow them into their own line and stop at the first event that does not
 * fit, so the order of a turn's events decides how they are grouped. LogReader picks the reader:
 * the only human seat, or NoPlayer.
 */
#include "view/battle_log_text.h"

#include "toolkit/game_text.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cstddef>

using std::size_t; // spelt plainly below: the translation tools take std:: for a class

namespace
{

using K = Event::Kind;

// Events are about the same monster when both the player and the monster match. Strike uses this
// to spot the striker's own healing and to join a death to the hit just before it.
bool SameMonster(const Event& a, const Event& b)
{
    return a.Player == b.Player && a.Monster == b.Monster;
}

// A cell as a player reads it: the column's letter and the row's number, "C5".
QString CellName(int x, int y)
{
    // Only columns 0 to 25 have a letter; any other column falls back to 1-based numbers, so
    // column 30, row 4 reads "31,5". Column 2, row 4 reads "C5".
    if (x < 0 || x >= 26)
        return QStringLiteral("%1,%2").arg(x + 1).arg(y + 1);
    return QChar(u'A' + x) + QString::number(y + 1);
}

// A life shown after a blow: a dead monster's is 0, however deep the blow went.
int Shown(int life)
{
    // A blow from 2 down to -3 reads "2 -> 0".
    return std::max(life, 0);
}

// Writes the turns of the log for one reader, in the world's names.
class LogWriter
{
    // The tr calls below look their translations up under the BattleLog context, not under
    // LogWriter.
    Q_DECLARE_TR_FUNCTIONS(BattleLog)

  public:
    LogWriter(const WorldType& world, int reader) : world_(world), reader_(reader) {}

    // The heading goes first, with its second field set to true. The loop ends because every path
    // through Next returns an index past i.
    void Turn(const LoggedTurn& turn, std::vector<LogLine>& out) const
    {
        out.push_back({Heading(turn), true});
        const Events& events = turn.Happened;
        size_t i = 0;
        while (i < events.size())
            i = Next(events, i, out);
    }

    static QString TurnCaption(int turn) { return tr("Turn %1").arg(turn); }

  private:
    // When the reader is NoPlayer, nobody counts as "you", so every sentence names a player.
    bool You(int player) const { return player != NoPlayer && player == reader_; }

    // Falls back to a 1-based "Player N" for an invalid player or an empty name.
    QString PlayerName(int player) const
    {
        if (ValidPlayer(player) && !world_.Players[player].Name.empty())
            return GameText(world_.Players[player].Name);
        return tr("Player %1").arg(player + 1);
    }

    QString Heading(const LoggedTurn& turn) const
    {
        if (You(turn.Player))
            return tr("Turn %1: your turn").arg(turn.Turn);
        return tr("Turn %1: %2").arg(turn.Turn).arg(PlayerName(turn.Player));
    }

    // "Aldric's Wolf", "Your Wolf" at the start of a sentence, "your Wolf" inside one.
    QString Monster(const Event& e, bool start) const
    {
        const QString name = GameText(e.Name);
        if (You(e.Player))
            return (start ? tr("Your %1") : tr("your %1")).arg(name);
        return tr("%1's %2").arg(PlayerName(e.Player), name);
    }

    QString Castle(int player) const
    {
        if (You(player))
            return tr("your castle");
        return tr("%1's castle").arg(PlayerName(player));
    }

    QString Resource(int resource) const
    {
        // QT_TR_NOOP only marks the names for the translation tools; tr translates them when the
        // line is built. The names follow the resource numbers in order.
        static const std::array<const char*, ResourceCount> names = {QT_TR_NOOP("Sun"),   QT_TR_NOOP("Fire"),
                                                                     QT_TR_NOOP("Air"),   QT_TR_NOOP("Water"),
                                                                     QT_TR_NOOP("Earth"), QT_TR_NOOP("Dark")};
        if (resource < 0 || resource >= ResourceCount)
            return tr("resource %1").arg(resource);
        return tr(names[size_t(resource)]);
    }

    QString SpellName(int row) const
    {
        // A row out of range, or a spell with an empty name, reads "a lasting spell".
        if (row >= 0 && row < MaxBookEntries && !world_.Book.Spells.Name[row].empty())
            return GameText(world_.Book.Spells.Name[row]);
        return tr("a lasting spell");
    }

    static QString Change(int before, int after) { return QStringLiteral("%1 -> %2").arg(before).arg(after); }

    // What a spell did to one monster: "Bat 4 -> 2", "Wolf power 3 -> 5", "Bat poisoned".
    QString Effect(const Event& e) const
    {
        const QString name = GameText(e.Name);
        // Poison and Cure only name the change when the counter moved the right way; otherwise the
        // monster reads "untouched". Any other effect shows its life change, with dead lives shown
        // as 0.
        switch (e.Effect) {
        case SpellEffect::Power:
            return tr("%1 power %2").arg(name, Change(e.Before, e.After));
        case SpellEffect::Speed:
            return tr("%1 speed %2").arg(name, Change(e.Before, e.After));
        case SpellEffect::Poison:
            return e.After > e.Before ? tr("%1 poisoned").arg(name) : tr("%1 untouched").arg(name);
        case SpellEffect::Cure:
            return e.After < e.Before ? tr("%1 cured").arg(name) : tr("%1 untouched").arg(name);
        case SpellEffect::Halve:
            return tr("%1 takes half of every blow").arg(name);
        case SpellEffect::Ward:
            return tr("%1 is warded from blows").arg(name);
        default:
            return QStringLiteral("%1 %2").arg(name, Change(Shown(e.Before), Shown(e.After)));
        }
    }

    // Writes the line of events[i] and those that belong to it; the index after them.
    size_t Next(const Events& events, size_t i, std::vector<LogLine>& out) const
    {
        const Event& e = events[i];
        switch (e.What) {
        case K::Moved: {
            // With no path, the monster's own cell stands for both ends.
            const BoardCell from = e.Path.empty() ? BoardCell{e.X, e.Y} : e.Path.front();
            const BoardCell to = e.Path.empty() ? BoardCell{e.X, e.Y} : e.Path.back();
            const QString text = e.Flier ? tr("%1 flies %2 -> %3") : tr("%1 moves %2 -> %3");
            out.push_back({text.arg(Monster(e, true), CellName(from.X, from.Y), CellName(to.X, to.Y))});
            return i + 1;
        }
        case K::Struck:
            return Strike(events, i, out);
        case K::Cast:
            return Cast(events, i, out);
        case K::Income:
            return Income(events, i, out);
        case K::Hit:
            out.push_back({tr("%1: %2").arg(Monster(e, true), Change(Shown(e.Before), Shown(e.After)))});
            return i + 1;
        case K::Died:
            out.push_back({tr("%1 dies").arg(Monster(e, true))});
            return i + 1;
        case K::CastleHit: {
            QString castle = Castle(e.Player);
            // Castle writes in lower case for the middle of a sentence, so its first letter is
            // raised to start this line.
            castle[0] = castle[0].toUpper();
            out.push_back({tr("%1: %2").arg(castle, Change(e.Before, e.After))});
            return i + 1;
        }
        case K::Placed: {
            // "an" before a name that begins with a vowel: an Ogre, an Archer.
            const QString name = GameText(e.Name);
            // Only the first letter is checked, so "Ogre" gets "an" and "Wolf" gets "a".
            const bool an = !name.isEmpty() && QStringLiteral("AEIOUaeiou").contains(name.front());
            if (You(e.Player))
                out.push_back({an ? tr("You buy an %1").arg(name) : tr("You buy a %1").arg(name)});
            else
                out.push_back({an ? tr("%1 buys an %2").arg(PlayerName(e.Player), name)
                                  : tr("%1 buys a %2").arg(PlayerName(e.Player), name)});
            return i + 1;
        }
        case K::Affected:
            out.push_back({Effect(e)});
            return i + 1;
        case K::Raised:
            out.push_back({tr("%1 rises at %2").arg(Monster(e, true), CellName(e.X, e.Y))});
            return i + 1;
        case K::WallUp:
            out.push_back(
                {(e.Amount == 1
                      ? tr("A wall rises at %1 for 1 turn").arg(CellName(e.X, e.Y))
                      : tr("A wall rises at %1 for %2 turns").arg(CellName(e.X, e.Y)).arg(e.Amount))});
            return i + 1;
        case K::WallDown:
            out.push_back({tr("The wall at %1 falls").arg(CellName(e.X, e.Y))});
            return i + 1;
        case K::Theft:
            // There are three forms: the reader is the thief, the reader is robbed, or neither.
            out.push_back({You(e.Player) ? tr("You steal %1 %2 from %3")
                                               .arg(e.Amount)
                                               .arg(Resource(e.Resource), PlayerName(e.Other))
                           : You(e.Other) ? tr("%1 steals %2 %3 from you")
                                                .arg(PlayerName(e.Player))
                                                .arg(e.Amount)
                                                .arg(Resource(e.Resource))
                                          : tr("%1 steals %2 %3 from %4")
                                                .arg(PlayerName(e.Player))
                                                .arg(e.Amount)
                                                .arg(Resource(e.Resource), PlayerName(e.Other))});
            return i + 1;
        case K::Poisoned:
            out.push_back(
                {tr("Poison bites %1: %2").arg(Monster(e, false), Change(Shown(e.Before), Shown(e.After)))});
            return i + 1;
        case K::LastingEnded:
            out.push_back({tr("%1 on %2 wears off").arg(SpellName(e.Row), Monster(e, false))});
            return i + 1;
        case K::TurnPassed:
            // A passed turn writes no line and is skipped.
            break;
        }
        return i + 1;
    }

    // A blow and what it did: the monsters and castle it hit, who died, a blood drinker's healing.
    size_t Strike(const Events& events, size_t i, std::vector<LogLine>& out) const
    {
        struct Target {
            QString Who;
            QString Change; // empty: died without a blow counted
            bool Dies = false;
        };
        // The loop takes the Hit, CastleHit and Died events after the blow. For example, Hit Bat 4
        // -> 2, Died Bat, then Hit on the striker 3 -> 5 gives "Your Wolf strikes Aldric's Bat: 4
        // -> 2, it dies (drinks blood: 3 -> 5)".
        const Event& striker = events[i];
        std::vector<Target> targets;
        QString healed;
        size_t j = i + 1;
        for (; j < events.size(); ++j) {
            const Event& e = events[j];
            // A Hit on the striker only counts as blood drinking when its life rose; a Hit that
            // lowers the striker's life is listed as a target.
            if (e.What == K::Hit && SameMonster(e, striker) && e.After > e.Before) {
                healed = Change(e.Before, e.After);
            } else if (e.What == K::Hit) {
                targets.push_back({Monster(e, false), Change(Shown(e.Before), Shown(e.After))});
            } else if (e.What == K::CastleHit) {
                targets.push_back({Castle(e.Player), Change(e.Before, e.After)});
            } else if (e.What == K::Died) {
                // A death is joined to the last target only when the event just before it was a
                // Hit on the same monster. Otherwise it becomes its own target, with no change,
                // and reads "X dies".
                const bool hit =
                    !targets.empty() && events[j - 1].What == K::Hit && SameMonster(events[j - 1], e);
                if (hit)
                    targets.back().Dies = true;
                else
                    targets.push_back({Monster(e, false), QString(), true});
            } else {
                break;
            }
        }
        const QString who = Monster(striker, true);
        QString text;
        // With no targets, the line names the struck cell from ToX and ToY.
        if (targets.empty()) {
            text = tr("%1 strikes %2").arg(who, CellName(striker.ToX, striker.ToY));
        } else if (targets.size() == 1 && !targets.front().Change.isEmpty()) {
            const Target& t = targets.front();
            text = (t.Dies ? tr("%1 strikes %2: %3, it dies") : tr("%1 strikes %2: %3"))
                       .arg(who, t.Who, t.Change);
        } else {
            QStringList parts;
            for (const Target& t : targets)
                parts << (t.Change.isEmpty()
                              ? tr("%1 dies").arg(t.Who)
                              : (t.Dies ? tr("%1 %2, dies") : tr("%1 %2")).arg(t.Who, t.Change));
            text = tr("%1 strikes: %2").arg(who, parts.join(QStringLiteral(", ")));
        }
        if (!healed.isEmpty())
            text += tr(" (drinks blood: %1)").arg(healed);
        out.push_back({text});
        return j;
    }

    // A spell and what it did to each target: "Aldric casts Fire Rain: Bat 4 -> 2, Wolf 7 -> 5".
    size_t Cast(const Events& events, size_t i, std::vector<LogLine>& out) const
    {
        // Gathers the Affected, Hit, Died, CastleHit, Raised and WallUp events after the spell.
        // Monsters are named bare here, without their owner, unlike in Strike.
        const Event& cast = events[i];
        QStringList parts;
        size_t j = i + 1;
        for (; j < events.size(); ++j) {
            const Event& e = events[j];
            if (e.What == K::Affected)
                parts << Effect(e);
            else if (e.What == K::Hit)
                parts << QStringLiteral("%1 %2").arg(GameText(e.Name),
                                                     Change(Shown(e.Before), Shown(e.After)));
            else if (e.What == K::Died)
                parts << tr("%1 dies").arg(GameText(e.Name));
            else if (e.What == K::CastleHit)
                parts << tr("%1 %2").arg(Castle(e.Player), Change(e.Before, e.After));
            else if (e.What == K::Raised)
                parts << tr("%1 rises").arg(GameText(e.Name));
            else if (e.What == K::WallUp)
                parts << (e.Amount == 1
                              ? tr("a wall at %1 for 1 turn").arg(CellName(e.X, e.Y))
                              : tr("a wall at %1 for %2 turns").arg(CellName(e.X, e.Y)).arg(e.Amount));
            else
                break;
        }
        const QString spell = GameText(cast.Name);
        QString text;
        // A spell that touched nothing is told by the cell it was cast on.
        if (parts.isEmpty())
            text =
                You(cast.Player)
                    ? tr("You cast %1 on %2").arg(spell, CellName(cast.X, cast.Y))
                    : tr("%1 casts %2 on %3").arg(PlayerName(cast.Player), spell, CellName(cast.X, cast.Y));
        else if (You(cast.Player))
            text = tr("You cast %1: %2").arg(spell, parts.join(QStringLiteral(", ")));
        else
            text =
                tr("%1 casts %2: %3").arg(PlayerName(cast.Player), spell, parts.join(QStringLiteral(", ")));
        out.push_back({text});
        return j;
    }

    // The resources a player gains at the end of a turn, in one line: "Aldric gains 2 Fire, 1 Air".
    size_t Income(const Events& events, size_t i, std::vector<LogLine>& out) const
    {
        // Joins the Income events that follow one another for the same player, adding them up for
        // each resource. Fire 1, Air 1, Fire 1 reads "2 Fire, 1 Air". Resources out of range are
        // skipped.
        const int player = events[i].Player;
        std::array<int, ResourceCount> gained{};
        size_t j = i;
        // The first event is Income for this player by its own kind, so j always moves past i.
        for (; j < events.size() && events[j].What == K::Income && events[j].Player == player; ++j)
            if (events[j].Resource >= 0 && events[j].Resource < ResourceCount)
                gained[size_t(events[j].Resource)] += events[j].Amount;
        QStringList parts;
        for (int r = 0; r < ResourceCount; ++r)
            if (gained[size_t(r)] != 0)
                parts << QStringLiteral("%1 %2").arg(gained[size_t(r)]).arg(Resource(r));
        const QString what = parts.join(QStringLiteral(", "));
        out.push_back(
            {You(player) ? tr("You gain %1").arg(what) : tr("%1 gains %2").arg(PlayerName(player), what)});
        return j;
    }

    const WorldType& world_;
    int reader_;
};

} // namespace

// Exactly one seat not played by the computer makes that seat the reader. No human seat, or more
// than one, gives NoPlayer, so the log names every player.
int LogReader(const Game& game)
{
    int person = NoPlayer;
    int people = 0;
    for (int p = 0; p < PlayerCount; ++p)
        if (!game.Seats[p].Computer) {
            person = p;
            ++people;
        }
    return people == 1 ? person : NoPlayer;
}

// The lines of all the turns go into one list, each turn with its heading.
std::vector<LogLine> WriteLog(const BattleLog& log, const WorldType& world, int reader)
{
    std::vector<LogLine> lines;
    const LogWriter writer(world, reader);
    for (const LoggedTurn& turn : log)
        writer.Turn(turn, lines);
    return lines;
}

// Writes a single turn, heading included, for a turn written on its own.
std::vector<LogLine> WriteLogTurn(const LoggedTurn& turn, const WorldType& world, int reader)
{
    std::vector<LogLine> lines;
    LogWriter(world, reader).Turn(turn, lines);
    return lines;
}

QString TurnCaption(int turn)
{
    // The caption is translated under the same BattleLog context as the headings.
    return LogWriter::TurnCaption(turn);
}
