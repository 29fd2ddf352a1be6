// The game's application object: an error that leaves an event handler during play is
// shown in a message box, and the game goes on.
#pragma once

#include <QApplication>

class GameApplication : public QApplication
{
    Q_OBJECT
  public:
    GameApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
