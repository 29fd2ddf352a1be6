// The keyboard's frame on the board: a white rectangle edged in black around the cell the arrow
// keys point at, unlike the selection marker (a picture of the style), and see-through for the
// mouse, so a press on the board still reaches the click layer beneath it.
#pragma once

#include <QWidget>

class KeyFrame : public QWidget
{
    Q_OBJECT
  public:
    KeyFrame(QWidget* parent, const QString& name);
    // Framing this rectangle of the parent (a board cell, in layout pixels): the frame lies just
    // outside it, in the gaps between the cells.
    void frameCell(const QRect& cell);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
