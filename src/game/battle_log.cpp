/*
 * Appends an action's events to the turn-by-turn log and trims it to the latest turn numbers.
 */
#include "game/battle_log.h"

#include <algorithm>

void AddToLog(BattleLog& log, int turn, int player, const Events& happened)
{
    if (happened.empty())
        return;
    if (log.empty() || log.back().Turn != turn || log.back().Player != player)
        log.push_back({turn, player, {}});
    for (const Event& event : happened) {
        if (event.What == Event::Kind::TurnPassed)
            log.push_back({event.Amount, event.Player, {}});
        else
            log.back().Happened.push_back(event);
    }
    // With the last entry at turn 25, turns 6 and on stay; entries run in turn order, so the erase
    // drops a leading run.
    const int oldestKept = log.back().Turn - KeptTurns + 1;
    const auto kept =
        std::find_if(log.begin(), log.end(), [&](const LoggedTurn& t) { return t.Turn >= oldestKept; });
    log.erase(log.begin(), kept);
}
