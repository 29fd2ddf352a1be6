// The foreseen outcome of a right press against the press itself: on small boards made for one
// rule each (line strikes that hit the striker's own side, a castle cell struck twice, shields,
// poison, strikers that drink blood or take the power of what they kill, moves) and on every
// strike and move of whole games the computer plays.
#include "ai/ai_fixture.h"
#include "ai/computer_player.h"
#include "game/action.h"
#include "game/game.h"
#include "game/preview.h"
#include "rules/rules.h"
#include "rules/rules_fixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace
{

// What a monster is, as far as a strike can change it.
using Shown = std::tuple<std::string, int, int, int, int, bool>; // name, x, y, life, power, poisoned

// Packs the fields a strike can change into a tuple, so two monster lists compare with one
// EXPECT_EQ and a mismatch prints every field. Poison is read from the ability flag, so a monster
// poisoned by the press shows up here as true.
Shown Show(const MonType& m)
{
    return {m.Name, m.X, m.Y, m.Life, m.Power, HasAbility(m, Ability::Poison)};
}

// Looks up the preview's outcome for a monster by its player and its slot in the list before the
// press. It returns null when the preview does not name the monster, which PressAsForeseen takes
// to mean that monster is unchanged.
const MonsterOutcome* Find(const PressPreview& preview, int player, int slot)
{
    for (const MonsterOutcome& m : preview.Monsters)
        if (m.Player == player && m.Slot == slot)
            return &m;
    return nullptr;
}

// Foresees the press, makes it on the game, and checks every monster of both lists and both
// castles against what was foreseen: the same survivors in the same order with the foreseen
// life, power and poison; the rest unchanged. Returns the preview.
PressPreview PressAsForeseen(Game& game, int x, int y, const std::string& where)
{
    // The copy serves twice: it shows that the preview left the game alone, and it gives the lists
    // as they were before the press, to build the expected lists from.
    const Game before = game;
    const PressPreview preview = PreviewPress(game, x, y);
    EXPECT_TRUE(game == before) << where << ": the preview changed the game";
    const Change change = Apply(game, Action::Press(MouseButton::Right, x, y));
    const WorldType& was = *before.World;
    const WorldType& now = *game.World;

    EXPECT_EQ(preview.Move, change.Click.Rules.Move) << where;
    // The preview has one strike flag, while the rules tell a strike on a monster from a strike on
    // a castle, so either of those counts.
    EXPECT_EQ(preview.Strike, change.Click.Rules.Strike || change.Click.Rules.StrikeCastle) << where;
    if (preview.Move) {
        // The mover is still the selected monster after its move, so the steps it has left are
        // read from the selection.
        const MonType* mover = SelectedMonster(*game.World);
        EXPECT_TRUE(mover != nullptr) << where;
        if (mover) {
            EXPECT_EQ(preview.StepsLeft, mover->MovesLeft) << where;
        }
    }
    // For each player, the expected list is the list before the press minus the monsters foreseen
    // to die, so later monsters close up. With the rat in slot 0 killed, the bat and the owl must
    // be found in slots 0 and 1.
    for (int p = 0; p < PlayerCount; ++p) {
        std::vector<Shown> expected;
        for (int j = 0; j < was.Players[p].MonsterCount; ++j) {
            Shown shown = Show(was.Players[p].Monsters[j]);
            if (const MonsterOutcome* m = Find(preview, p, j)) {
                // A preview that read the wrong slot shows up here, as a life before that does not
                // match.
                EXPECT_EQ(m->LifeBefore, std::get<3>(shown)) << where;
                if (m->Dies)
                    continue;
                std::get<3>(shown) = m->LifeAfter;
                std::get<4>(shown) = m->PowerAfter;
                // Poison is only ever added: a monster poisoned before the press stays poisoned
                // whatever the preview says.
                std::get<5>(shown) = std::get<5>(shown) || m->Poisoned;
            }
            // The selection was taken before the press, so its slot indexes the old list, the same
            // one that j walks.
            if (preview.Move && p == was.Selection.Player && j == was.Selection.Monster) {
                std::get<1>(shown) = x;
                std::get<2>(shown) = y;
            }
            expected.push_back(shown);
        }
        std::vector<Shown> actual;
        for (int j = 0; j < now.Players[p].MonsterCount; ++j)
            actual.push_back(Show(now.Players[p].Monsters[j]));
        EXPECT_EQ(expected, actual) << where << ": player " << p;

        // A castle with no outcome must keep its life. If the preview lists several outcomes for
        // one castle, each must start where the one before it ended.
        int castle = was.Players[p].Life;
        for (const CastleOutcome& c : preview.Castles)
            if (c.Player == p) {
                EXPECT_EQ(c.LifeBefore, castle) << where;
                castle = c.LifeAfter;
            }
        EXPECT_EQ(castle, now.Players[p].Life) << where << ": castle of player " << p;
    }
    return preview;
}

// A board of open ground with player 0 on turn; the monster on (x, y) selected once set up.
Game Board()
{
    Game game;
    game.World = MakeWorld();
    return game;
}

void Select(Game& game, int x, int y)
{
    // Selects with a left press, the way a person does, so the selection goes through the rules as
    // in play.
    Apply(game, Action::Press(MouseButton::Left, x, y));
}

struct Case {
    std::string name;
    std::function<void(Game&)> setUp; // places the monsters and selects the striker
    int x, y;                         // the cell pressed
    // Runs after PressAsForeseen has checked the preview against the game, so it only needs to pin
    // down what this case is about.
    std::function<void(const PressPreview&)> expect;
};

TEST(PressPreview, ForeseesStrikesAndMovesOnSmallBoards)
{
    const std::vector<Case> cases = {
        {"a kill moves the later monsters of the list down a slot",
         [](Game& g) {
             WorldType& w = *g.World;
             // Power 4 against the rat's 3 life kills it. The bat and the owl are out of reach and
             // absent from the preview, yet they must be found one slot lower.
             Place(w, 0, 5, 5, {.Power = 4});
             Place(w, 1, 6, 5, {.Life = 3}, "rat");
             Place(w, 1, 9, 9, {.Life = 7}, "bat");
             Place(w, 1, 5, 6, {.Life = 9}, "owl");
             Select(g, 5, 5);
         },
         6, 5,
         [](const PressPreview& p) {
             ASSERT_EQ(p.Monsters.size(), 1u);
             EXPECT_EQ(p.Monsters[0].Name, "rat");
             EXPECT_TRUE(p.Monsters[0].Dies);
         }},
        {"a line strike hits the striker's own side, kills its earlier monster and the striker moves down",
         [](Game& g) {
             WorldType& w = *g.World;
             // The squire is placed first, so it takes slot 0 and the archer slot 1. The line from
             // (5,5) to (8,5) crosses the squire, the rat and the bat. Power 3 kills the squire (2
             // life), takes the rat from 10 to 7 and kills the bat (3 life). The archer then has
             // to be found in slot 0.
             Place(w, 0, 6, 5, {.Life = 2}, "squire");
             Place(w, 0, 5, 5, {.Power = 3, .Range = 1, .LineRange = 3}, "archer");
             Place(w, 1, 7, 5, {.Life = 10}, "rat");
             Place(w, 1, 8, 5, {.Life = 3}, "bat");
             Select(g, 5, 5);
         },
         8, 5,
         [](const PressPreview& p) {
             ASSERT_EQ(p.Monsters.size(), 3u);
             EXPECT_EQ(p.Monsters[0].Name, "squire");
             EXPECT_TRUE(p.Monsters[0].Dies);
             EXPECT_EQ(p.Monsters[1].LifeAfter, 7);
             EXPECT_TRUE(p.Monsters[2].Dies);
         }},
        {"a castle cell of open ground is struck twice",
         [](Game& g) {
             // Range 2 reaches the castle cell (16,15). With power 3 the castle ends at 14, two
             // blows of 3, where the void cell of the next case ends at 17 after one. Both fit a
             // castle life of 20.
             Place(*g.World, 0, 15, 15, {.Power = 3, .Range = 2});
             Select(g, 15, 15);
         },
         16, 15,
         [](const PressPreview& p) {
             ASSERT_EQ(p.Castles.size(), 1u);
             EXPECT_EQ(p.Castles[0].Player, 1);
             EXPECT_EQ(p.Castles[0].LifeAfter, 14);
         }},
        {"a castle cell of void ground is struck once",
         [](Game& g) {
             // Map is indexed [y][x], so this makes the pressed cell (16,15) void.
             g.World->Map[15][16] = VoidTerrain;
             Place(*g.World, 0, 15, 15, {.Power = 3, .Range = 2});
             Select(g, 15, 15);
         },
         16, 15, [](const PressPreview& p) { EXPECT_EQ(p.Castles.at(0).LifeAfter, 17); }},
        {"shield, stone and protection soften the blow along a line",
         [](Game& g) {
             WorldType& w = *g.World;
             // Power 7 along the line from (2,2) to (5,2). The guard with a shield loses 4 (20 to
             // 16), the golem with shield and stone loses 2 (20 to 18), and the ghost loses
             // nothing but is still listed as struck.
             Place(w, 0, 2, 2, {.Power = 7, .LineRange = 4}, "archer");
             SetAbility(Monster(w, 1, Place(w, 1, 3, 2, {.Life = 20}, "guard")), Ability::Shield);
             const int stone = Place(w, 1, 4, 2, {.Life = 20}, "golem");
             SetAbility(Monster(w, 1, stone), Ability::Shield);
             SetAbility(Monster(w, 1, stone), Ability::Stone);
             SetAbility(Monster(w, 1, Place(w, 1, 5, 2, {.Life = 20}, "ghost")), Ability::PhysicalProtection);
             Select(g, 2, 2);
         },
         5, 2,
         [](const PressPreview& p) {
             ASSERT_EQ(p.Monsters.size(), 3u); // the ghost is struck and unharmed
             EXPECT_EQ(p.Monsters[0].LifeAfter, 16);
             EXPECT_EQ(p.Monsters[1].LifeAfter, 18);
             EXPECT_EQ(p.Monsters[2].LifeAfter, 20);
         }},
        {"a poisoner poisons, the sun burns the undead double",
         [](Game& g) {
             WorldType& w = *g.World;
             // The priest's power is 3, yet the undead ghoul drops from 10 to 4, a loss of 6,
             // double the power. PressAsForeseen also checks that the poison flag now shows on the
             // ghoul.
             MonType& priest = Monster(w, 0, Place(w, 0, 5, 5, {.Power = 3}, "priest"));
             SetAbility(priest, Ability::Poisoner);
             SetAbility(priest, Ability::SunAttack);
             SetAbility(Monster(w, 1, Place(w, 1, 5, 4, {.Life = 10}, "ghoul")), Ability::BeDead);
             Select(g, 5, 5);
         },
         5, 4,
         [](const PressPreview& p) {
             ASSERT_EQ(p.Monsters.size(), 1u);
             EXPECT_EQ(p.Monsters[0].LifeAfter, 4);
             EXPECT_TRUE(p.Monsters[0].Poisoned);
         }},
        {"a striker that drinks blood and takes the power of what it kills",
         [](Game& g) {
             WorldType& w = *g.World;
             // The vampire is placed with 10 life and then wounded to 3. Its blow of 4 kills the
             // wolf (4 life). It ends at 7 life, and its power goes from 4 to 10, adding the
             // wolf's 6. The striker is listed first.
             MonType& vampire = Monster(w, 0, Place(w, 0, 5, 5, {.Power = 4, .Life = 10}, "vampire"));
             vampire.Life = 3;
             SetAbility(vampire, Ability::DrinkBlood);
             SetAbility(vampire, Ability::TakeForse);
             Place(w, 1, 4, 5, {.Power = 6, .Life = 4}, "wolf");
             Select(g, 5, 5);
         },
         4, 5,
         [](const PressPreview& p) {
             ASSERT_EQ(p.Monsters.size(), 2u);
             EXPECT_TRUE(p.Monsters[0].Striker);
             EXPECT_EQ(p.Monsters[0].LifeAfter, 7);
             EXPECT_EQ(p.Monsters[0].PowerAfter, 10);
             EXPECT_TRUE(p.Monsters[1].Dies);
         }},
        {"a move leaves the steps not walked",
         [](Game& g) {
             // With speed 4, two cells walked leave 2 steps.
             Place(*g.World, 0, 5, 5, {.Speed = 4});
             Select(g, 5, 5);
         },
         7, 5,
         [](const PressPreview& p) {
             EXPECT_TRUE(p.Move);
             EXPECT_FALSE(p.Strike);
             EXPECT_EQ(p.StepsLeft, 2);
         }},
        {"a move costs nothing without stop",
         [](Game& g) {
             // With NonStop set, the move to (7,6) leaves all 4 steps.
             g.Options.NonStop = true;
             Place(*g.World, 0, 5, 5, {.Speed = 4});
             Select(g, 5, 5);
         },
         7, 6, [](const PressPreview& p) { EXPECT_EQ(p.StepsLeft, 4); }},
        {"the other player's monster selected: nothing foreseen",
         [](Game& g) {
             // Player 0 is on turn but player 1's monster is selected, so a right press on player
             // 0's monster must foresee nothing and change nothing.
             Place(*g.World, 0, 5, 6);
             Place(*g.World, 1, 5, 5, {.Speed = 4});
             Select(g, 5, 5);
         },
         5, 6, [](const PressPreview& p) { EXPECT_FALSE(p.Any()); }},
        {"a cell out of reach: nothing foreseen",
         [](Game& g) {
             Place(*g.World, 0, 5, 5);
             Place(*g.World, 1, 9, 9);
             Select(g, 5, 5);
         },
         9, 9, [](const PressPreview& p) { EXPECT_FALSE(p.Any()); }},
    };
    // Each case starts on a fresh board, so what one case sets up cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game = Board();
        c.setUp(game);
        c.expect(PressAsForeseen(game, c.x, c.y, c.name));
    }
}

// Every right press of whole games between computer players, foreseen and then made.
TEST(PressPreview, ForeseesEveryStrikeAndMoveOfWholeComputerGames)
{
    struct Played {
        std::string map;
        std::uint32_t seed;
    };
    int strikes = 0;
    int lineStrikes = 0;
    int kills = 0;
    int moves = 0;
    for (const Played& c : std::vector<Played>{{"field", 11}, {"river", 12}, {"ruins", 13}}) {
        Game game = NewGame(DefaultGameDir, c.map, c.seed);
        // Normal plays the odd turns and Hard the even ones, so the two sides play at different
        // levels. A game is cut off after 400 turns.
        for (int turn = 1; turn <= 400 && !GameOver(game); ++turn) {
            const Level level = turn % 2 ? Level::Normal : Level::Hard;
            for (const Action& action : PlanTurn(game, level)) {
                const std::string where = c.map + " turn " + std::to_string(turn) + " " + Describe(action);
                // Only right presses go through PressAsForeseen, which makes the press itself.
                // Every other action is applied directly.
                if (action.What == Action::Kind::Press && action.Button == MouseButton::Right) {
                    const MonType* striker = SelectedMonster(*game.World);
                    // Read before the press, because a kill in the striker's own list can shift
                    // the selection.
                    const bool line = striker && striker->LineRange >= 2;
                    const PressPreview p = PressAsForeseen(game, action.X, action.Y, where);
                    strikes += p.Strike;
                    lineStrikes += p.Strike && line;
                    moves += p.Move;
                    for (const MonsterOutcome& m : p.Monsters)
                        kills += m.Dies;
                    // Stops at the first failure, so that one wrong foresight does not bury the
                    // report under the same failure for the rest of the games.
                    if (::testing::Test::HasFailure())
                        return;
                } else {
                    Apply(game, action);
                }
                if (GameOver(game))
                    break;
            }
        }
        // Each game must end within the turn limit, so whole games are covered.
        EXPECT_TRUE(GameOver(game)) << c.map;
    }
    // The games gave the comparison something to check.
    EXPECT_GT(strikes, 0);
    // Line strikes are counted apart, because they are the strikes that can hit the striker's own
    // side.
    EXPECT_GT(lineStrikes, 0);
    EXPECT_GT(kills, 0);
    EXPECT_GT(moves, 0);
}

} // namespace
