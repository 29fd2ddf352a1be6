/*
 * Turns layout pixels into device pixels by rounding each edge, so rectangles that touch in layout
 * still touch on the device. It also makes pictures at device size (whole-pixel blocks, then
 * smooth reduction) and gives a widget's drawing ratio. That ratio is the screen's ratio times the
 * zoom that SetDrawingZoom stores on its window.
 */
#include "toolkit/device_pixels.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

int DeviceCoordinate(qreal logical, qreal ratio)
{
    // Rounds half up: 3 at a ratio of 1.5 gives 4.5, and floor(5.0) makes it 5.
    return int(std::floor(logical * ratio + 0.5));
}

QRect DeviceRect(const QRect& logical, qreal ratio)
{
    const int left = DeviceCoordinate(logical.x(), ratio);
    const int top = DeviceCoordinate(logical.y(), ratio);
    // Width and height come from the rounded far edge minus the rounded near edge, so neighbours
    // share an edge. At 1.5, x=1 w=1 covers device 2 to 3 (width 1), and x=2 w=1 covers 3 to 5
    // (width 2).
    return QRect(left, top, DeviceCoordinate(logical.x() + logical.width(), ratio) - left,
                 DeviceCoordinate(logical.y() + logical.height(), ratio) - top);
}

QSize DeviceSize(QSize logical, qreal ratio)
{
    return DeviceRect(QRect(QPoint(0, 0), logical), ratio).size();
}

QRect LayoutRectCovering(const QRect& device, qreal ratio)
{
    if (device.isEmpty())
        return QRect();
    // Floors the near edges and ceils the far ones to cover every partly touched layout pixel:
    // device x=3 w=1 at 1.5 gives 2 to ceil(2.67)=3.
    const int left = int(std::floor(device.x() / ratio));
    const int top = int(std::floor(device.y() / ratio));
    const int right = int(std::ceil((device.x() + device.width()) / ratio));
    const int bottom = int(std::ceil((device.y() + device.height()) / ratio));
    return QRect(left, top, right - left, bottom - top);
}

namespace
{

// Every pixel becomes a block of `across` by `down` pixels. (Qt's fast scaling samples by a
// transformation, and at large factors its blocks come out uneven by a pixel.)
QImage Blocks(const QImage& source, int across, int down)
{
    // Works on 32-bit pixels, which ScaledPicture ensures by converting the picture first.
    QImage result(source.width() * across, source.height() * down, source.format());
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // Fills the first device row of each source row pixel by pixel, then copies it down to the
        // other down-1 rows.
        auto* first = reinterpret_cast<QRgb*>(result.scanLine(y * down));
        for (int x = 0; x < source.width(); ++x)
            std::fill_n(first + x * across, across, from[x]);
        for (int row = 1; row < down; ++row)
            std::copy_n(first, result.width(), reinterpret_cast<QRgb*>(result.scanLine(y * down + row)));
    }
    return result;
}

} // namespace

QImage ScaledPicture(const QImage& picture, QSize size)
{
    QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result;
    if (source.isNull() || size.isEmpty()) {
        result = QImage();
    } else if (size == source.size()) {
        result = source;
    } else if (size.width() % source.width() == 0 && size.height() % source.height() == 0) {
        result = Blocks(source, size.width() / source.width(), size.height() / source.height());
    } else {
        // The whole-number factor that reaches the target on both axes, and at least 1: a 10x10
        // picture for 25x15 gives ceil(2.5)=3 and ceil(1.5)=2, so it is blocked to 30x30 and then
        // smoothed down to 25x15.
        const int whole = std::max({1, (size.width() + source.width() - 1) / source.width(),
                                    (size.height() + source.height() - 1) / source.height()});
        if (whole > 1)
            source = Blocks(source, whole, whole);
        result = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // The result is meant to be drawn pixel for pixel, so any inherited ratio is reset to 1.
    if (!result.isNull() && result.devicePixelRatio() != 1)
        result.setDevicePixelRatio(1);
    return result;
}

namespace
{
constexpr char ZoomProperty[] = "drawingZoom";
}

qreal DrawingRatio(const QWidget& widget)
{
    const QVariant zoom = widget.window()->property(ZoomProperty);
    // The zoom is read from the top-level window; a window that has never had SetDrawingZoom
    // counts as 1.
    return widget.devicePixelRatioF() * (zoom.isValid() ? zoom.toReal() : 1.0);
}

void SetDrawingZoom(QWidget& window, qreal zoom)
{
    window.setProperty(ZoomProperty, zoom);
}
