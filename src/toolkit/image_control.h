// The game's picture control: the background, the board layers, the book and the info pictures.
//
// Places and sizes are layout pixels. On a screen with more device pixels to the layout pixel,
// a picture is shown scaled to the screen's pixels (ScaledPicture), and a drawing surface is
// made at the screen's resolution and drawn on in its pixels, so what is drawn stays sharp.
#pragma once

#include "toolkit/picture_loader.h"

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

    // The control's picture from a BMP (throws DataError); on a dense screen the file's double
    // when there is a good one (LoadPicture). Moved to a screen on which the other one is
    // wanted, the control reads the file again as it paints.
    void loadPicture(const std::string& gamePath);
    // A picture's layout size is its size divided by its own device pixel ratio.
    void setPicture(const QImage& image);
    void clearPicture();
    bool hasPicture() const;
    // What is shown, before keying: the picture as set, or the drawing surface in device pixels.
    QImage picture() const;
    // Device pixels to the layout pixel of the drawing surface (else of the screen).
    qreal surfaceRatio() const;

    // Drawing surface: the picture itself (at a factor of 1); created at the control's size
    // (filled transparent) when there is none. Rectangles are in layout pixels.
    // Tiles the pattern over rect, the pattern's origin at the surface's (0,0).
    void fillRect(const QRect& rect, const QImage& pattern);
    // Scales the picture into rect; its transparent pixels (keyed by LoadPicture) leave the surface as it
    // was. On a see-through surface a picture's smooth edge never blends with the key colour.
    void stretchDraw(const QRect& rect, const QImage& picture);
    // (Re)creates an empty surface of the given layout size at the screen's resolution.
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
        void stampSmoothEdges(const QPoint& at, const QImage& picture);
        const QImage& scaledOf(const QImage& picture, QSize size);

        ImageControl& control_;
        QPainter painter_;
        std::vector<QRect> changed_;
        // The pictures and patterns scaled for a dense screen in this drawing: a board pass
        // stamps the same few pictures into cells of one size.
        struct Scaled {
            qint64 from;
            QSize size;
            QImage image;
        };
        std::vector<Scaled> scaled_;
    };

  signals:
    // A press, at the surface's pixel under it: the device pixel the screen shows there, counted
    // from the control's first device pixel (at a factor of 1, the control's pixel).
    void mouseDown(Qt::MouseButton button, int x, int y);
    // The pointer moved over the control (with mouse tracking on, also with no button held), at
    // the same surface pixels as mouseDown.
    void mouseMoved(int x, int y);
    // The pointer left the control.
    void mouseLeft();
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    // The second press of a double click arrives as a press (mouseDown) and then as this
    // event, which only keeps its release from being a second click.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    // The surface pixel under a point of the control.
    QPoint surfacePixel(QPointF position) const;
    void ensureSurface();
    void pictureChanged(const std::vector<QRect>& rects);
    void paintKeyed(QPainter& painter, const QRect& part) const;
    // Shown as it is, pixel for pixel (at a factor of 1, or a surface).
    bool shownAsItIs() const;
    const QImage& scaledForScreen(qreal ratio) const;

    void followScreen();
    void showPicture(const QImage& image);

    QImage picture_; // Format_ARGB32_Premultiplied
    ScreenPicture source_;
    bool surface_ = false;
    qreal surfaceRatio_ = 1;
    // A see-through picture scaled to the control is keyed as a whole, and kept until the picture
    // changes. One shown at its natural size is keyed as it is painted, part by part, so a board
    // layer costs no second copy of itself.
    mutable QImage keyed_;
    mutable bool keyedValid_ = false;
    mutable QRgb keyedKey_ = 0;
    // A picture on a dense screen: keyed as needed, then scaled to the device pixels it covers.
    mutable QImage scaled_;
    mutable qint64 scaledFrom_ = 0;
    bool stretch_ = false;
    bool transparent_ = false;
    bool pressed_ = false;
};
