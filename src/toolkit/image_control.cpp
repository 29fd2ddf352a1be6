#include "toolkit/image_control.h"

#include "toolkit/picture_loader.h"

#include <QMouseEvent>
#include <QPaintEvent>

#include <algorithm>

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
        update();
    }
}

void ImageControl::setTransparent(bool on)
{
    if (transparent_ != on) {
        transparent_ = on;
        update();
    }
}

void ImageControl::loadPicture(const std::string& gamePath)
{
    setPicture(LoadPicture(gamePath, Keying::Opaque));
}

void ImageControl::setPicture(const QImage& image)
{
    picture_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    keyed_ = QImage();
    keyedValid_ = false;
    update();
}

void ImageControl::clearPicture()
{
    picture_ = QImage();
    keyed_ = QImage();
    keyedValid_ = false;
    update();
}

bool ImageControl::hasPicture() const
{
    return !picture_.isNull();
}

QImage ImageControl::picture() const
{
    return picture_;
}

void ImageControl::setSurfaceSize(const QSize& size)
{
    picture_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture_.fill(Qt::transparent);
    keyed_ = QImage();
    keyedValid_ = false;
    update();
}

void ImageControl::ensureSurface()
{
    if (picture_.isNull())
        setSurfaceSize(size());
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

void ImageControl::Drawing::fillRect(const QRect& rect, const QImage& pattern)
{
    if (pattern.isNull())
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_Source);
    painter_.fillRect(rect, QBrush(pattern));
    changed_.push_back(rect);
}

void ImageControl::Drawing::stretchDraw(const QRect& rect, const QImage& picture)
{
    if (picture.isNull())
        return;
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter_.drawImage(rect, picture);
    changed_.push_back(rect);
}

void ImageControl::pictureChanged(const std::vector<QRect>& rects)
{
    QRect all;
    for (const QRect& rect : rects)
        all = all.united(rect.intersected(picture_.rect()));
    if (all.isEmpty())
        return;
    keyedValid_ = false;
    if (stretch_ && picture_.size() != size()) {
        update();
    } else if (rects.size() > SeparateRepaints) {
        update(all);
    } else {
        for (const QRect& rect : rects)
            update(rect.intersected(picture_.rect()));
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

void ImageControl::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (stretch_ && picture_.size() != size()) {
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
    const QRect part = event->rect().intersected(picture_.rect());
    if (part.isEmpty())
        return;
    if (transparent_)
        paintKeyed(painter, part);
    else
        painter.drawImage(part.topLeft(), picture_, part);
}

void ImageControl::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), at.x(), at.y());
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
