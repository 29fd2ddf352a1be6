// Reading what a window shows in layout pixels, on a screen of any factor: the device pixel
// where a layout pixel begins (the game draws every layout edge on a whole device pixel).
#pragma once

#include "toolkit/device_pixels.h"
#include "toolkit/image_control.h"

#include <QImage>
#include <QPoint>

#include <cstdlib>

// How far apart two colours are: the sum of the differences of their channels.
inline int ColourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// A grab of a widget keeps its device pixel ratio.
inline QRgb LayoutPixel(const QImage& shot, int x, int y)
{
    const qreal ratio = shot.devicePixelRatio();
    return shot.pixel(DeviceCoordinate(x, ratio), DeviceCoordinate(y, ratio)) | 0xFF000000u;
}

inline QRgb LayoutPixel(const QImage& shot, QPoint p)
{
    return LayoutPixel(shot, p.x(), p.y());
}

// The device pixels of a layout rectangle of a grab.
inline QImage LayoutCopy(const QImage& shot, const QRect& layout)
{
    return shot.copy(DeviceRect(layout, shot.devicePixelRatio()));
}

// A pixel of a control's drawing surface, as stored (not made opaque).
inline QRgb SurfacePixel(const ImageControl& control, int x, int y)
{
    const qreal ratio = control.surfaceRatio();
    return control.picture().pixel(DeviceCoordinate(x, ratio), DeviceCoordinate(y, ratio));
}

inline QRgb SurfacePixel(const ImageControl& control, QPoint p)
{
    return SurfacePixel(control, p.x(), p.y());
}
