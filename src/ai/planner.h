// The settings behind the three levels of the computer player, and the planner they drive.
//
// One planner serves every level. It reads the game into a small board model, plays candidate
// actions on copies of that model (every strike worked out exactly as the rules work it out),
// keeps the best one, and repeats until nothing left is worth doing; the chosen turn is then
// played on a copy of the game and handed back as actions. A spell is weighed at two moments of
// the turn: cast first, on a copy of the game, with the rest of the turn planned after it; or cast
// last, once the moves and strikes are done. The levels differ only in what the planner weighs and
// how far it looks.
#pragma once

#include "ai/computer_player.h"

#include <vector>

struct PlannerSettings {
    // What it weighs.
    bool ThreatMap = true;   // the strikes the other side can make next turn, from where it stands
    bool HitAndRun = true;   // a strike is judged from the safest cell the striker can still reach
    bool OwnLineHarm = true; // a line strike counts what it does to our own monsters
    bool CounterBuy = true;  // purchases answer the other side's army
    bool GuardDoors = true;  // monsters stand in the cells next to our castle when it is threatened
    // Hard: whole turns compared by the other side's best reply to each.
    int ReplyVariants = 0;

    double DangerWeight = 0.6;          // share of a monster's worth lost where the other side can kill it
    double CastleWeight = 1.0;          // worth of one point of castle life at full life
    double AdvanceWeight = 0.2;         // worth of one step nearer to striking the enemy castle
    double GuardWeight = 0.35;          // worth of a door cell held, per point of threat on our castle
    double EngageWeight = 0.5;          // share of the best strike a monster could make next turn
    double DefendWeight = 0.2;          // pull toward the monsters that go for our castle
    double StealWeight = 1.0;           // a thief standing on the other side's land
    double KillShare = 0.4;             // share of a monster's worth that only its death takes away
    double MinGain = 0.02;              // an action must be worth more than this
    long long EvaluationBudget = 60000; // positions evaluated before only strikes are weighed

    // Spells: the casts tried on copies of the game at each of the two moments of the turn (before
    // the moves and strikes, and after them), each one position evaluated; how many of those
    // tried first get the rest of the turn planned after them; what a resource left unspent is
    // worth; and by how much a spell must better the turn to be cast.
    int SpellTrials = 80;
    int SpellReplans = 6;
    double ResourceWeight = 0.6;
    double SpellMargin = 0.3;
    // In the first turn of the game (each side's first) it casts nothing for its own side: no
    // spell on its own monsters, its land or a corpse, only at the other side or a castle.
    bool OpeningStrikesOnly = false;
};

PlannerSettings SettingsFor(Level level);

struct TurnPlan {
    std::vector<Action> Actions;
    // Every strike and move turned out on the game exactly as the planner's model foretold.
    bool PredictionHeld = true;
    long long Evaluations = 0;
};

// The turn of game's player on turn with the settings; PlanTurn is this at a level's settings.
TurnPlan PlanTurnWith(const Game& game, const PlannerSettings& settings);
