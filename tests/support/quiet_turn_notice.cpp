// The window tests that look at the board's pixels do so without the notice of whose turn it is
// over the board's middle; the tests of the notice turn it on for themselves.
#include "shell/game_window.h"

namespace
{
const bool quiet = (TGame::TurnNoticeTime = 0, true);
}
