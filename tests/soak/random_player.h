// A seeded random player at the game's window. Each event is one move of the hand: a click or
// a double click of the left or right button at a pixel of the window, or typing into the box
// that has the keyboard. The player aims at a control (the board, a line or corner of the book,
// an info button, end of turn, the options panel's boxes and switches...), but the event goes
// to the window at that pixel, so it lands on whatever lies there, as a real mouse's would: a
// hidden control is not hit, a disabled one takes nothing, the open book covers the board.
//
// A double click on a line of the book is aimed mostly at a creature the player can pay for or
// a spell it can cast. Board presses are aimed now and then anywhere over the board (gaps and edges included)
// and mostly at cells where something can happen: the placing zone while a creature is in hand, strikes
// (enemies before castles), moves (toward an enemy or the enemy castle), own monsters, corpses and castles.
// So games are fought to their end, and long enough to fill the corpse list.
#pragma once

#include <QString>

#include <cstdint>
#include <random>
#include <string>

class QLineEdit;
class QWidget;
class TGame;

class RandomPlayer
{
  public:
    explicit RandomPlayer(std::uint32_t seed);

    // Makes one event on the window and says what it was.
    std::string Play(TGame& game);

  private:
    int Below(int n);
    bool Chance(int percent);

    std::string PressBoard(TGame& game, bool twice);
    std::string PressAnywhere(TGame& game);
    std::string PressBookLine(TGame& game, bool twice);
    std::string PressControl(TGame& game, QWidget* aim, Qt::MouseButton button, bool twice);
    std::string Type(TGame& game, QLineEdit* box, const QString& text);
    QString RandomName();
    QString RandomStyle();

    std::mt19937 random_;
};
