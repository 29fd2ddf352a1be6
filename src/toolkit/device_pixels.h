// The game's layout is given in pixels of a screen of ordinary density. On a screen with more
// device pixels to the layout pixel (a desktop at 150 % or 200 %, a 4K screen), everything the
// game draws itself is drawn at the screen's own resolution, and these say where and how.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

class QWidget;

// The device pixels to a layout pixel that a widget is drawn at: its screen's, times the zoom of
// the view that shows its window larger or smaller than Qt draws it (1 when nothing does).
// Everything the game draws itself is made at this ratio, so it stays sharp at any zoom.
qreal DrawingRatio(const QWidget& widget);
// Sets the zoom that the widgets of the top-level window `window` are drawn at.
void SetDrawingZoom(QWidget& window, qreal zoom);

// The device pixel edge where a layout coordinate falls on a screen of the given factor: the
// nearest one, a half rounded up. Every edge of the layout lands on a whole device pixel, so a
// cell's edges stay sharp and a gap keeps its width to within one device pixel. With a factor
// of 1 it is the coordinate itself.
int DeviceCoordinate(qreal logical, qreal ratio);
// The device pixels between the edges of a layout rectangle.
QRect DeviceRect(const QRect& logical, qreal ratio);
QSize DeviceSize(QSize logical, qreal ratio);
// The smallest layout rectangle that covers the device rectangle (what to repaint for it).
QRect LayoutRectCovering(const QRect& device, qreal ratio);

// The picture scaled to `size` device pixels, to be drawn pixel for pixel (its own device pixel
// ratio is 1).
// - A whole multiple of the picture's size (or its size): every pixel becomes a block of whole
//   pixels, so the picture stays exactly as drawn.
// - Any other size: the picture is first enlarged by whole pixels past the size and then
//   reduced smoothly, so edges stay even instead of some pixels coming out wider than others.
// See-through pictures must come keyed (the key colour already transparent): a smooth edge
// then fades into nothing, never into the key colour. The result is premultiplied ARGB.
QImage ScaledPicture(const QImage& picture, QSize size);
