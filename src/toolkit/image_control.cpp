#include "toolkit/image_control.h"

#include "toolkit/device_pixels.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace
{

// The key colour of a surface, as stored (premultiplied), to compare with its other pixels.
QRgb BottomLeft(const QImage& image)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1))[0];
}

// Copies the pixels of `rect` of `source` to `keyed` from its (0,0), clearing those of colour `key`.
void Key(const QImage& source, const QRect& rect, QRgb key, QImage& keyed)
{
    for (int y = 0; y < rect.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(rect.top() + y)) + rect.left();
        auto* to = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = 0; x < rect.width(); ++x)
            to[x] = from[x] == key ? 0 : from[x];
    }
}

// The smallest device rectangle covering a layout rectangle.
QRect DeviceRectCovering(const QRect& layout, qreal ratio)
{
    const int left = int(std::floor(layout.x() * ratio));
    const int top = int(std::floor(layout.y() * ratio));
    const int right = int(std::ceil((layout.x() + layout.width()) * ratio));
    const int bottom = int(std::ceil((layout.y() + layout.height()) * ratio));
    return QRect(left, top, right - left, bottom - top);
}

// A painter that draws in device pixels of the widget, from its first device pixel.
void PaintInDevicePixels(QPainter& painter, qreal ratio)
{
    if (ratio != 1)
        painter.scale(1 / ratio, 1 / ratio);
}

// x / 255, rounded, for x up to 255 * 255.
int DivideBy255(int x)
{
    return (x + (x >> 8) + 0x80) >> 8;
}

// Rows keyed at a time while painting: a band small enough to be reused from the heap.
constexpr int KeyedBandRows = 32;
// A Drawing that touched more rectangles than this asks for one repaint of all it touched.
constexpr std::size_t SeparateRepaints = 16;

} // namespace

ImageControl::ImageControl(QWidget* parent, const QString& name) : QWidget(parent)
{
    setObjectName(name);
}

void ImageControl::setStretch(bool on)
{
    if (stretch_ != on) {
        stretch_ = on;
        scaled_ = QImage();
        update();
    }
}

void ImageControl::setTransparent(bool on)
{
    if (transparent_ != on) {
        transparent_ = on;
        scaled_ = QImage();
        update();
    }
}

void ImageControl::loadPicture(const std::string& gamePath)
{
    showPicture(source_.Load(gamePath, Keying::Opaque, DrawingRatio(*this)));
}

// A picture loaded for an ordinary screen now on a dense one, or the other way round. A file
// that can no longer be read leaves the picture as it was.
void ImageControl::followScreen()
{
    const QImage picture = source_.Refresh(DrawingRatio(*this));
    if (!picture.isNull())
        showPicture(picture);
}

void ImageControl::setPicture(const QImage& image)
{
    source_.Forget();
    showPicture(image);
}

void ImageControl::showPicture(const QImage& image)
{
    picture_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    surface_ = false;
    keyed_ = QImage();
    keyedValid_ = false;
    scaled_ = QImage();
    update();
}

void ImageControl::clearPicture()
{
    setPicture(QImage());
}

bool ImageControl::hasPicture() const
{
    return !picture_.isNull();
}

QImage ImageControl::picture() const
{
    return picture_;
}

qreal ImageControl::surfaceRatio() const
{
    return surface_ ? surfaceRatio_ : DrawingRatio(*this);
}

void ImageControl::setSurfaceSize(const QSize& size)
{
    const qreal ratio = DrawingRatio(*this);
    picture_ = QImage(DeviceSize(size, ratio).expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    surface_ = true;
    surfaceRatio_ = ratio;
    keyed_ = QImage();
    keyedValid_ = false;
    scaled_ = QImage();
    update();
}

// A picture shown pixel for pixel is drawn on as it is; any other is first drawn onto a new
// surface as it is shown. A surface is always shown pixel for pixel.
void ImageControl::ensureSurface()
{
    if (surface_)
        return;
    if (picture_.isNull()) {
        setSurfaceSize(size());
    } else if (shownAsItIs() && !(stretch_ && picture_.size() != size())) {
        surface_ = true;
        surfaceRatio_ = 1;
    } else {
        const QImage picture = picture_;
        const QRect shown(QPoint(0, 0), stretch_ ? size() : picture.deviceIndependentSize().toSize());
        setSurfaceSize(shown.size());
        stretchDraw(shown, picture);
    }
}

void ImageControl::fillRect(const QRect& rect, const QImage& pattern)
{
    Drawing(*this).fillRect(rect, pattern);
}

void ImageControl::stretchDraw(const QRect& rect, const QImage& picture)
{
    Drawing(*this).stretchDraw(rect, picture);
}

ImageControl::Drawing::Drawing(ImageControl& control) : control_(control)
{
    control_.ensureSurface();
    painter_.begin(&control_.picture_);
}

ImageControl::Drawing::~Drawing()
{
    painter_.end();
    control_.pictureChanged(changed_);
}

// The pattern keeps its size in layout pixels: on a dense screen it is scaled as a picture is.
void ImageControl::Drawing::fillRect(const QRect& rect, const QImage& pattern)
{
    if (pattern.isNull())
        return;
    const qreal ratio = control_.surfaceRatio_;
    const QRect target = DeviceRect(rect, ratio);
    const bool asItIs = ratio == 1 && pattern.devicePixelRatio() == 1;
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    const QSize tile = DeviceSize(pattern.deviceIndependentSize().toSize(), ratio);
    painter_.fillRect(target, QBrush(asItIs ? pattern : scaledOf(pattern, tile)));
    changed_.push_back(target);
}

void ImageControl::Drawing::stretchDraw(const QRect& rect, const QImage& picture)
{
    if (picture.isNull())
        return;
    const qreal ratio = control_.surfaceRatio_;
    const QRect target = DeviceRect(rect, ratio);
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    if (ratio == 1 && picture.devicePixelRatio() == 1) {
        painter_.drawImage(target, picture);
    } else if (!target.isEmpty()) {
        const QImage& scaled = scaledOf(picture, target.size());
        if (control_.transparent_ && scaled.hasAlphaChannel())
            stampSmoothEdges(target.topLeft(), scaled);
        else
            painter_.drawImage(target.topLeft(), scaled);
    }
    changed_.push_back(target);
}

const QImage& ImageControl::Drawing::scaledOf(const QImage& picture, QSize size)
{
    for (const Scaled& done : scaled_)
        if (done.from == picture.cacheKey() && done.size == size)
            return done.image;
    scaled_.push_back({picture.cacheKey(), size, ScaledPicture(picture, size)});
    return scaled_.back().image;
}

// On a see-through surface the key colour stands for "nothing here": a partly covering pixel
// of the picture is laid over nothing rather than over the key colour, or it would show as a
// fringe of that colour once keyed.
void ImageControl::Drawing::stampSmoothEdges(const QPoint& at, const QImage& picture)
{
    QImage& surface = control_.picture_;
    const QRgb key = BottomLeft(surface);
    const QRect area = QRect(at, picture.size()).intersected(surface.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y - at.y())) - at.x();
        auto* to = reinterpret_cast<QRgb*>(surface.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb s = from[x];
            const int alpha = qAlpha(s);
            if (alpha == 0)
                continue;
            if (alpha == 255 || to[x] == key) {
                to[x] = s;
                continue;
            }
            const QRgb d = to[x];
            const int rest = 255 - alpha;
            to[x] = qRgba(qRed(s) + DivideBy255(qRed(d) * rest), qGreen(s) + DivideBy255(qGreen(d) * rest),
                          qBlue(s) + DivideBy255(qBlue(d) * rest), alpha + DivideBy255(qAlpha(d) * rest));
        }
    }
}

void ImageControl::pictureChanged(const std::vector<QRect>& rects)
{
    QRect all;
    for (const QRect& rect : rects)
        all = all.united(rect.intersected(picture_.rect()));
    if (all.isEmpty())
        return;
    keyedValid_ = false;
    const qreal ratio = surfaceRatio_;
    if (rects.size() > SeparateRepaints) {
        update(LayoutRectCovering(all, ratio));
    } else {
        for (const QRect& rect : rects)
            update(LayoutRectCovering(rect.intersected(picture_.rect()), ratio));
    }
}

// A band of rows at a time: the pixels of the key colour are cleared in a copy of the band, which
// is then painted.
void ImageControl::paintKeyed(QPainter& painter, const QRect& part) const
{
    const QRgb key = BottomLeft(picture_);
    QImage band(part.width(), std::min(part.height(), KeyedBandRows), QImage::Format_ARGB32_Premultiplied);
    for (int top = part.top(); top <= part.bottom(); top += band.height()) {
        const QRect rows(part.left(), top, part.width(), std::min(band.height(), part.bottom() + 1 - top));
        Key(picture_, rows, key, band);
        painter.drawImage(rows.topLeft(), band, QRect(QPoint(0, 0), rows.size()));
    }
}

bool ImageControl::shownAsItIs() const
{
    if (surface_)
        return true;
    return DrawingRatio(*this) == 1 && picture_.devicePixelRatio() == 1;
}

const QImage& ImageControl::scaledForScreen(qreal ratio) const
{
    const QSize shown = stretch_ ? size() : picture_.deviceIndependentSize().toSize();
    const QSize device = DeviceSize(shown, ratio);
    if (scaled_.isNull() || scaledFrom_ != picture_.cacheKey() || scaled_.size() != device) {
        scaled_ = ScaledPicture(transparent_ ? KeyedPicture(picture_) : picture_, device);
        scaledFrom_ = picture_.cacheKey();
    }
    return scaled_;
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    followScreen();
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (!shownAsItIs()) {
        const qreal ratio = DrawingRatio(*this);
        const QImage& scaled = scaledForScreen(ratio);
        PaintInDevicePixels(painter, ratio);
        const QRect part = DeviceRectCovering(event->rect(), ratio).intersected(scaled.rect());
        if (!part.isEmpty())
            painter.drawImage(part.topLeft(), scaled, part);
        return;
    }
    if (!surface_ && stretch_ && picture_.size() != size()) {
        if (!transparent_) {
            painter.drawImage(rect(), picture_);
            return;
        }
        const QRgb key = BottomLeft(picture_);
        if (!keyedValid_ || key != keyedKey_) {
            keyed_ = QImage(picture_.size(), QImage::Format_ARGB32_Premultiplied);
            Key(picture_, picture_.rect(), key, keyed_);
            keyedKey_ = key;
            keyedValid_ = true;
        }
        painter.drawImage(rect(), keyed_);
        return;
    }
    // A surface, or a picture at its natural size on an ordinary screen: pixel for pixel.
    const qreal ratio = surface_ ? surfaceRatio_ : 1;
    PaintInDevicePixels(painter, ratio);
    const QRect part = DeviceRectCovering(event->rect(), ratio).intersected(picture_.rect());
    if (part.isEmpty())
        return;
    if (transparent_)
        paintKeyed(painter, part);
    else
        painter.drawImage(part.topLeft(), picture_, part);
}

// The device pixel under the press, counted in the window (where a real screen's pointer is
// always on a whole device pixel), less the device pixel where the control's first one is shown.
void ImageControl::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    const QPoint at = surfacePixel(event->position());
    emit mouseDown(event->button(), at.x(), at.y());
}

QPoint ImageControl::surfacePixel(QPointF position) const
{
    const qreal ratio = surfaceRatio();
    const QPoint origin = mapTo(window(), QPoint(0, 0));
    const QPointF inWindow = position + QPointF(origin);
    return {DeviceCoordinate(inWindow.x(), ratio) - DeviceCoordinate(origin.x(), ratio),
            DeviceCoordinate(inWindow.y(), ratio) - DeviceCoordinate(origin.y(), ratio)};
}

void ImageControl::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = surfacePixel(event->position());
    emit mouseMoved(at.x(), at.y());
    event->accept();
}

void ImageControl::leaveEvent(QEvent* event)
{
    emit mouseLeft();
    QWidget::leaveEvent(event);
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event)
{
    pressed_ = false;
    event->accept();
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click)
        emit clicked();
}
