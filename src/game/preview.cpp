#include "game/preview.h"

#include "game/action.h"
#include "rules/rules.h"

#include <algorithm>

namespace
{

// The copy's monsters carry their slot before the press in the one field no rule reads, so the
// monsters after the press are matched with those before it even though a death moves every
// later monster of its owner down a slot.
int Tag(int player, int slot)
{
    return 1 + player * MaxMonsters + slot;
}

int LiveCount(const PlayerType& player)
{
    return std::clamp(player.MonsterCount, 0, MaxMonsters);
}

// The cells a strike on (x, y) hits: that cell, and for a striker that strikes along a line every
// cell between it and the struck cell.
bool StruckCell(const MonType& striker, bool line, int x, int y, int cx, int cy)
{
    if (cx == x && cy == y)
        return true;
    if (!line)
        return false;
    if (cx == x && x == striker.X && y != striker.Y)
        return cy != striker.Y && std::min(y, striker.Y) <= cy && cy <= std::max(y, striker.Y);
    if (cy == y && y == striker.Y && x != striker.X)
        return cx != striker.X && std::min(x, striker.X) <= cx && cx <= std::max(x, striker.X);
    return false;
}

// The copy of the game the press is made on, each monster tagged with its place before it.
Game TaggedCopy(const Game& game)
{
    Game copy = game;
    for (int p = 0; p < PlayerCount; ++p) {
        PlayerType& owner = copy.World->Players[p];
        for (int j = 0; j < LiveCount(owner); ++j)
            owner.Monsters[j].Reserved = Tag(p, j);
    }
    return copy;
}

bool NewLasting(const MonType& old, const LastingSpell& lasting)
{
    for (int i = 0; i < std::clamp(old.LastingCount, 0, MaxLastingSpells); ++i)
        if (old.Lasting[i] == lasting)
            return false;
    return true;
}

// Every monster the press changed or killed, and those shown (the struck cell's) even unchanged, in
// the order of the players and their lists before the press; then the monsters new after it.
template <typename Shown>
void CompareMonsters(const WorldType& world, const WorldType& after, int strikerPlayer, int strikerSlot,
                     Shown shown, PressPreview& preview)
{
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& before = world.Players[p];
        const PlayerType& now = after.Players[p];
        // The monsters after the press, by their slot before it; the dead have none.
        std::vector<const MonType*> survivor(static_cast<std::size_t>(LiveCount(before)), nullptr);
        for (int j = 0; j < LiveCount(now); ++j) {
            const int slot = now.Monsters[j].Reserved - Tag(p, 0);
            if (slot >= 0 && slot < LiveCount(before))
                survivor[static_cast<std::size_t>(slot)] = &now.Monsters[j];
        }
        for (int j = 0; j < LiveCount(before); ++j) {
            const MonType& old = before.Monsters[j];
            const MonType* lives = survivor[static_cast<std::size_t>(j)];
            MonsterOutcome outcome;
            outcome.Player = p;
            outcome.Slot = j;
            outcome.Name = old.Name;
            outcome.X = old.X;
            outcome.Y = old.Y;
            outcome.MaxLife = old.MaxLife;
            outcome.LifeBefore = old.Life;
            outcome.PowerBefore = old.Power;
            outcome.SpeedBefore = old.Speed;
            outcome.Striker = p == strikerPlayer && j == strikerSlot;
            outcome.Dies = lives == nullptr;
            outcome.LifeAfter = lives ? lives->Life : 0;
            outcome.PowerAfter = lives ? lives->Power : old.Power;
            outcome.SpeedAfter = lives ? lives->Speed : old.Speed;
            outcome.Poisoned =
                lives && !HasAbility(old, Ability::Poison) && HasAbility(*lives, Ability::Poison);
            outcome.Cured = lives && HasAbility(old, Ability::Poison) && !HasAbility(*lives, Ability::Poison);
            if (lives)
                for (int i = 0; i < std::clamp(lives->LastingCount, 0, MaxLastingSpells); ++i)
                    if (NewLasting(old, lives->Lasting[i]))
                        outcome.Lasting.push_back(lives->Lasting[i]);
            const bool changed = outcome.Dies || outcome.LifeAfter != outcome.LifeBefore ||
                                 outcome.PowerAfter != outcome.PowerBefore ||
                                 outcome.SpeedAfter != outcome.SpeedBefore || outcome.Poisoned ||
                                 outcome.Cured || !outcome.Lasting.empty();
            if (changed || shown(old))
                preview.Monsters.push_back(std::move(outcome));
        }
    }
    for (int p = 0; p < PlayerCount; ++p) {
        const PlayerType& now = after.Players[p];
        for (int j = 0; j < LiveCount(now); ++j) {
            const MonType& m = now.Monsters[j];
            const int tag = m.Reserved - Tag(p, 0);
            if (tag >= 0 && tag < LiveCount(world.Players[p]))
                continue;
            MonsterOutcome risen;
            risen.Player = p;
            risen.Slot = j;
            risen.Name = m.Name;
            risen.X = m.X;
            risen.Y = m.Y;
            risen.MaxLife = m.MaxLife;
            risen.LifeAfter = m.Life;
            risen.PowerBefore = risen.PowerAfter = m.Power;
            risen.SpeedBefore = risen.SpeedAfter = m.Speed;
            risen.Risen = true;
            preview.Monsters.push_back(std::move(risen));
        }
    }
}

// The castles whose life the press changed, and the one struck even unharmed.
void CompareCastles(const WorldType& world, const WorldType& after, int struck, PressPreview& preview)
{
    for (int p = 0; p < PlayerCount; ++p) {
        CastleOutcome castle;
        castle.Player = p;
        castle.LifeBefore = world.Players[p].Life;
        castle.LifeAfter = after.Players[p].Life;
        castle.Falls = castle.LifeBefore > 0 && castle.LifeAfter <= 0;
        if (castle.LifeAfter != castle.LifeBefore || struck == p + 1)
            preview.Castles.push_back(castle);
    }
}

} // namespace

PressPreview PreviewPress(const Game& game, int x, int y)
{
    PressPreview preview;
    const WorldType& world = *game.World;
    const ::Selection& sel = world.Selection;
    if (!OnBoard(x, y) || GameOver(game) || sel.Kind != SelectMonster || sel.Player != world.CurrentPlayer ||
        !ValidPlayer(sel.Player) || sel.Monster < 0 || sel.Monster >= LiveCount(world.Players[sel.Player]))
        return preview;
    const ClickRules rules = DecideClick(world, MouseButton::Right, x, y);
    if (!rules.Move && !rules.Strike && !rules.StrikeCastle)
        return preview;

    Game copy = TaggedCopy(game);
    const int moverTag = Tag(sel.Player, sel.Monster);
    Apply(copy, Action::Press(MouseButton::Right, x, y), EventRecord::Skipped);
    const WorldType& after = *copy.World;

    preview.Move = rules.Move;
    preview.Strike = rules.Strike || rules.StrikeCastle;
    if (preview.Move) {
        const PlayerType& owner = after.Players[sel.Player];
        for (int j = 0; j < LiveCount(owner); ++j)
            if (owner.Monsters[j].Reserved == moverTag)
                preview.StepsLeft = owner.Monsters[j].MovesLeft;
    }
    if (!preview.Strike)
        return preview;

    const MonType& striker = world.Players[sel.Player].Monsters[sel.Monster];
    const bool line = striker.LineRange >= 2;
    CompareMonsters(
        world, after, sel.Player, sel.Monster,
        [&](const MonType& old) { return StruckCell(striker, line, x, y, old.X, old.Y); }, preview);
    CompareCastles(world, after, rules.StrikeCastle ? CastleAt(world, x, y) : 0, preview);
    return preview;
}

PressPreview PreviewCast(const Game& game, int x, int y)
{
    PressPreview preview;
    const WorldType& world = *game.World;
    if (!OnBoard(x, y) || GameOver(game) || !game.Placing.Spell || world.CastZoneValid != 1 ||
        world.CastZone[y][x] != 1)
        return preview;
    Game copy = TaggedCopy(game);
    if (!Apply(copy, Action::Press(MouseButton::Left, x, y), EventRecord::Skipped).Click.Cast)
        return preview;
    const WorldType& after = *copy.World;
    preview.Cast = true;
    CompareMonsters(
        world, after, -1, -1, [&](const MonType& old) { return old.X == x && old.Y == y; }, preview);
    CompareCastles(world, after, 0, preview);
    if (const ClosedCell* closed = ClosedCellAt(after, x, y); closed && !ClosedCellAt(world, x, y))
        preview.ClosedTurns = closed->TurnsLeft;
    return preview;
}
