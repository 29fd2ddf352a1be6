// The window tests see every action's end at once, as the game drew before it animated them;
// the tests of the animation set a speed and a clock of their own.
#include "shell/game_window.h"

namespace
{
const bool still = (TGame::DefaultAnimationSpeed = AnimationSpeed::Off, true);
}
