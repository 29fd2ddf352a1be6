// Program start: the application, the fonts, the one random source, then the main window,
// whose construction sets up the game. An error while setting up is shown and ends the program.
#include "data/game_path.h"
#include "rules/rules.h"
#include "shell/game_application.h"
#include "shell/game_window.h"
#include "toolkit/fonts.h"
#include "toolkit/message_box.h"

#include <exception>
#include <memory>

int main(int argc, char** argv)
{
    GameApplication application(argc, argv);
    InstallFontSubstitutions();
    SeedRandom(DefaultRandomSeed);
    const std::string base = BaseDirectory();

    std::unique_ptr<TGame> game;
    try {
        game = std::make_unique<TGame>(base);
    } catch (const std::exception& error) {
        ShowMessage(QString::fromStdString(error.what()));
        return 1;
    } catch (...) {
        ShowMessage(QString());
        return 1;
    }
    game->show();
    return application.exec();
}
