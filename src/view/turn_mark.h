// Whose turn it is, over a player's status: the status of the player on turn is framed in the
// side's colour, the other player's is dimmed. The mark lets every press through.
#pragma once

#include <QColor>
#include <QRect>
#include <QVector>
#include <QWidget>

class TurnMark : public QWidget
{
  public:
    TurnMark(QWidget* parent, const QString& name);

    // Framed in colour (on turn) or dimmed (off turn).
    void setLook(bool onTurn, const QColor& colour);
    bool onTurn() const { return onTurn_; }
    // The parts of the window the status takes (a bar, or the places of its labels), in the
    // parent's coordinates. The mark takes their bounding rectangle and paints only the parts.
    void setParts(const QVector<QRect>& parts);
    const QVector<QRect>& parts() const { return parts_; }

    // The frame's width, in layout pixels, and the dimming's strength.
    static constexpr int FrameWidth = 3;
    static constexpr int Dimming = 120;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool onTurn_ = false;
    QColor colour_;
    QVector<QRect> parts_;
};
