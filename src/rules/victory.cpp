// Whether a castle has fallen, and what the players are told.
#include "rules/rules.h"

Victory CheckVictory(const WorldType& world)
{
    const bool firstFallen = world.Players[0].Life <= 0;
    const bool secondFallen = world.Players[1].Life <= 0;
    if (firstFallen && !secondFallen)
        return {Outcome::Player1Wins, world.Players[1].Name + " win!!!"};
    if (!firstFallen && secondFallen)
        return {Outcome::Player0Wins, world.Players[0].Name + " win!!!"};
    if (firstFallen && secondFallen)
        return {Outcome::Draw, "Drawn game!!!"};
    return {};
}
