// Random play through the real window over the default game, for as many events as
// QM_SOAK_EVENTS says (a short run by default) from the seed QM_SOAK_SEED. After every event
// the victory check runs as the window's timer would run it; a game that ends (a castle falls,
// or the exit is pressed) makes way for a new window and the run goes on. After every event the
// world must be whole and every message shown must be one the game gives in play: the
// announcement of the winner, or the refusal of a style that does not exist.
#include "rules/rules.h"
#include "shell/game_window.h"
#include "shell/new_game_dialog.h"
#include "soak/random_player.h"
#include "soak/world_invariants.h"
#include "support/seed_guard.h"
#include "toolkit/game_text.h"
#include "toolkit/message_box.h"

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace
{

const std::string GameDir = std::string(QM_GAME_DIR) + "/";
constexpr int ShortRun = 3000;

long Setting(const char* name, long fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? std::strtol(value, nullptr, 10) : fallback;
}

// What the run did, counted from the world before and after each event.
struct Tally {
    int games = 0;
    int victories = 0;
    int exits = 0;
    int placed = 0;
    int deaths = 0;
    int castleHits = 0;
    int casts = 0;
    int turns = 0;
    int styleChanges = 0;
    int refusedStyles = 0;
    int mostMonsters = 0;
    int mostCorpses = 0;
};

struct Counts {
    int monsters[PlayerCount];
    int castleLife[PlayerCount];
    int corpses;
    int spellCast;
    std::size_t turns;
    std::string style;
};

Counts CountsOf(const TGame& game)
{
    Counts counts{};
    for (int p = 0; p < PlayerCount; ++p) {
        counts.monsters[p] = game.World->Players[p].MonsterCount;
        counts.castleLife[p] = game.World->Players[p].Life;
    }
    counts.corpses = game.World->CorpseCount;
    counts.spellCast = game.World->SpellCast;
    counts.turns = game.TurnLog.size();
    counts.style = game.StyleName;
    return counts;
}

void Count(Tally& tally, const Counts& before, const Counts& after)
{
    for (int p = 0; p < PlayerCount; ++p) {
        const int change = after.monsters[p] - before.monsters[p];
        (change > 0 ? tally.placed : tally.deaths) += std::abs(change);
        tally.castleHits += after.castleLife[p] < before.castleLife[p];
        tally.mostMonsters = std::max(tally.mostMonsters, after.monsters[p]);
    }
    tally.mostCorpses = std::max(tally.mostCorpses, after.corpses);
    tally.turns += int(after.turns - before.turns);
    tally.casts += after.turns == before.turns && after.spellCast > before.spellCast;
    tally.styleChanges += after.style != before.style;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

// Random play, against the computer on side computerSide when that is a side: while the computer
// plays, each event is its next action, hurried.
void Soak(int computerSide)
{
    const auto seed = std::uint32_t(Setting("QM_SOAK_SEED", 1));
    const long events = Setting("QM_SOAK_EVENTS", ShortRun);
    SeedGuard chance(seed);
    MessageRecorder messages;
    RandomPlayer player(seed);
    QTemporaryDir saves;
    std::unique_ptr<TGame> game;
    std::deque<std::string> trail; // the last events, to tell what led to a failure
    Tally tally;
    qsizetype seen = 0;

    const auto where = [&](long event) {
        std::ostringstream text;
        text << "event " << event << " of seed " << seed << " (QM_SOAK_SEED=" << seed
             << " QM_SOAK_EVENTS=" << event << " repeats it), after:\n";
        for (const std::string& line : trail)
            text << "  " << line << "\n";
        return text.str();
    };

    for (long event = 1; event <= events; ++event) {
        if (!game || !game->isVisible()) {
            game.reset();
            game = std::make_unique<TGame>(GameDir, seed);
            game->show();
            game->Timer1->stop(); // its check runs after every event, below
            // The game commands' dialogs answer at once: the new game dialog is cancelled, and
            // saving and loading use one file of the run (loading only once it was saved).
            game->ChooseNewGame = [](NewGameChoice&) { return false; };
            game->ChooseSaveFile = [save = saves.filePath(QStringLiteral("soak.qmsave"))](bool saving) {
                return saving || QFile::exists(save) ? save : QString();
            };
            if (ValidPlayer(computerSide)) {
                // Its actions wait for the soak, which plays them one an event.
                game->Pace = 1 << 30;
                game->SetSeat(computerSide, {true, Level::Normal});
            }
            ++tally.games;
            ASSERT_EQ(messages.messages.size(), seen)
                << where(event) << "a new game said: " << messages.messages.last().toStdString();
        }
        const Counts before = CountsOf(*game);
        if (game->ComputerPlaying()) {
            trail.push_back("the computer: " + Describe(game->ComputerPlan.front()));
            game->HurryComputer();
        } else {
            trail.push_back(player.Play(*game));
        }
        if (trail.size() > 12)
            trail.pop_front();

        // The window's own timer may have announced the end already, during the event, and
        // closed the window: the end is read from the world either way.
        const Victory victory = CheckVictory(*game->World);
        if (game->isVisible())
            game->Timer1Timer();
        for (; seen < messages.messages.size(); ++seen) {
            const QString& text = messages.messages[seen];
            if (victory.Result != Outcome::None && text == game->VictoryText(victory)) {
                ++tally.victories;
                continue;
            }
            // The name as the game keeps it: letters its code page lacks become '?'.
            const QString refusal =
                QStringLiteral("There is no style \"%1\"").arg(GameText(GameBytes(game->OptStyle->text())));
            if (game->StyleName == before.style && text.startsWith(refusal)) {
                ++tally.refusedStyles;
                continue;
            }
            FAIL() << where(event) << "an unexpected message: " << text.toStdString()
                   << (victory.Result != Outcome::None
                           ? " (the end of the battle reads: " + game->VictoryText(victory).toStdString() + ")"
                           : std::string());
        }
        if (victory.Result != Outcome::None)
            ASSERT_FALSE(game->isVisible()) << where(event) << "the game goes on after: " << victory.Message;
        else if (!game->isVisible())
            ++tally.exits;

        const std::vector<std::string> broken = BrokenInvariants(*game->World);
        ASSERT_TRUE(broken.empty()) << where(event) << "the world is broken:\n" << Joined(broken);
        Count(tally, before, CountsOf(*game));
    }

    std::cout << events << " events from seed " << seed << ": " << tally.games << " games, "
              << tally.victories << " won, " << tally.exits << " left by the exit; " << tally.turns
              << " turns, " << tally.placed << " creatures placed, " << tally.deaths << " died, "
              << tally.castleHits << " castle hits, " << tally.casts << " spells cast; " << tally.styleChanges
              << " style changes, " << tally.refusedStyles << " styles refused; at most "
              << tally.mostMonsters << " monsters of one player and " << tally.mostCorpses << " corpses\n";

    // A run as long as the short one gets into play: buying, fighting and the turns.
    if (events >= ShortRun) {
        EXPECT_GT(tally.placed, 0);
        EXPECT_GT(tally.deaths, 0);
        EXPECT_GT(tally.castleHits, 0);
        EXPECT_GT(tally.turns, 0);
    }
}

TEST(Soak, RandomPlayKeepsTheWorldWhole)
{
    Soak(NoPlayer);
}

TEST(Soak, RandomPlayAgainstTheComputerKeepsTheWorldWhole)
{
    Soak(1);
}

} // namespace
