/*
 * Names the application and routes every event it delivers through ShowingErrors, so an error
 * raised in a handler is shown instead of ending the game.
 */
#include "shell/game_application.h"

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quillmoor"));
    setApplicationDisplayName(QStringLiteral("Quillmoor"));
}

bool GameApplication::notify(QObject* receiver, QEvent* event)
{
    return ShowingErrors([&] { return QApplication::notify(receiver, event); });
}
