#include "shell/game_application.h"

#include "toolkit/message_box.h"

#include <exception>

GameApplication::GameApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Quillmoor"));
    setApplicationDisplayName(QStringLiteral("Quillmoor"));
}

bool GameApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowMessage(QString::fromStdString(error.what()));
    } catch (...) {
        ShowMessage(QString());
    }
    return false;
}
