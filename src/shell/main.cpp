// Program start: the application, the fonts, the one random source, then the main window,
// whose construction sets up the game. An error while setting up is shown and ends the program.
#include "data/game_path.h"
#include "rules/rules.h"
#include "shell/game_application.h"
#include "shell/game_window.h"
#include "toolkit/fonts.h"

#include <memory>

int main(int argc, char** argv)
{
    GameApplication application(argc, argv);
    InstallFontSubstitutions();
    SeedRandom(DefaultRandomSeed);
    const std::string base = BaseDirectory();

    std::unique_ptr<TGame> game;
    if (!ShowingErrors([&] {
            game = std::make_unique<TGame>(base);
            return true;
        }))
        return 1;
    game->show();
    return application.exec();
}
