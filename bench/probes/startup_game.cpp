// The game's start-up as its program makes it, over the game folder given as the argument,
// reporting its first paint: startup_game <folder ending in a separator>.
#include "first_paint.h"
#include "rules/rules.h"
#include "shell/game_application.h"
#include "shell/game_window.h"
#include "toolkit/fonts.h"

#include <exception>
#include <memory>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_game <game folder>/\n");
        return 2;
    }
    GameApplication application(argc, argv);
    InstallFontSubstitutions();
    SeedRandom(DefaultRandomSeed);
    std::unique_ptr<TGame> game;
    try {
        game = std::make_unique<TGame>(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    FirstPaint probe(*game);
    game->show();
    return application.exec();
}
