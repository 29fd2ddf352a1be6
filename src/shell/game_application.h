// The game's application object: an error that leaves an event handler during play is
// shown in a message box, and the game goes on.
#pragma once

#include "toolkit/game_text.h"
#include "toolkit/message_box.h"

#include <QApplication>

#include <exception>

// Runs deliver() and returns its result; an error it raises is shown in a message box with
// the error's own message (an empty one when the error carries none), and gives false.
template <typename Deliver> bool ShowingErrors(Deliver&& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& error) {
        ShowMessage(MessageText(error.what()));
    } catch (...) {
        ShowMessage(QString());
    }
    return false;
}

class GameApplication : public QApplication
{
    Q_OBJECT
  public:
    GameApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
