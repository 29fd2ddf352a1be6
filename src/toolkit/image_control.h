// The game's picture control: the background, the board layers, the book and the info pictures.
#pragma once

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <string>
#include <vector>

class ImageControl : public QWidget
{
    Q_OBJECT
  public:
    ImageControl(QWidget* parent, const QString& name);

    // Draw the picture scaled to the control, else at its natural size from (0,0).
    void setStretch(bool on);
    bool stretch() const { return stretch_; }
    // See-through: leave out the colour of the picture's own bottom-left pixel.
    void setTransparent(bool on);
    bool transparent() const { return transparent_; }

    // The control's picture from a BMP (throws DataError).
    void loadPicture(const std::string& gamePath);
    void setPicture(const QImage& image);
    void clearPicture();
    bool hasPicture() const;
    // What is shown, before keying.
    QImage picture() const;

    // Drawing surface: the picture itself; created at the control's size (filled transparent)
    // when there is none.
    // Tiles the pattern over rect, the pattern's origin at the surface's (0,0).
    void fillRect(const QRect& rect, const QImage& pattern);
    // Scales the picture into rect; its transparent pixels (keyed by LoadPicture) leave the surface as it
    // was.
    void stretchDraw(const QRect& rect, const QImage& picture);
    // (Re)creates an empty surface.
    void setSurfaceSize(const QSize& size);

    // Many drawings on the surface in a row, as fillRect and stretchDraw make them one by one, with
    // one painter for all; what they touched is repainted when the Drawing ends. While it lives,
    // nothing else may change the control's picture.
    class Drawing
    {
      public:
        explicit Drawing(ImageControl& control);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
        void fillRect(const QRect& rect, const QImage& pattern);
        void stretchDraw(const QRect& rect, const QImage& picture);

      private:
        ImageControl& control_;
        QPainter painter_;
        std::vector<QRect> changed_;
    };

  signals:
    void mouseDown(Qt::MouseButton button, int x, int y); // press, in control pixels
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // The second press of a double click arrives as a press (mouseDown) and then as this
    // event, which only keeps its release from being a second click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void ensureSurface();
    void pictureChanged(const std::vector<QRect>& rects);
    void paintKeyed(QPainter& painter, const QRect& part) const;

    QImage picture_; // Format_ARGB32_Premultiplied
    // A see-through picture scaled to the control is keyed as a whole, and kept until the picture
    // changes. One shown at its natural size is keyed as it is painted, part by part, so a board
    // layer costs no second copy of itself.
    mutable QImage keyed_;
    mutable bool keyedValid_ = false;
    mutable QRgb keyedKey_ = 0;
    bool stretch_ = false;
    bool transparent_ = false;
    bool pressed_ = false;
};
