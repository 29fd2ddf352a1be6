#include "toolkit/image_control.h"

#include "toolkit/picture_loader.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace
{

// The key colour of a surface, as stored (premultiplied), to compare with its other pixels.
QRgb BottomLeft(const QImage& image)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1))[0];
}

// Clears the pixels of `rect` in `keyed` whose colour in `source` is `key`, copying the others.
void Key(const QImage& source, QImage& keyed, const QRect& rect, QRgb key)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        for (int x = rect.left(); x <= rect.right(); ++x)
            to[x] = from[x] == key ? 0 : from[x];
    }
}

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
    ensureSurface();
    if (pattern.isNull())
        return;
    {
        QPainter painter(&picture_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect, QBrush(pattern));
    }
    pictureChanged(rect);
}

void ImageControl::stretchDraw(const QRect& rect, const QImage& picture)
{
    ensureSurface();
    if (picture.isNull())
        return;
    {
        QPainter painter(&picture_);
        painter.drawImage(rect, picture);
    }
    pictureChanged(rect);
}

void ImageControl::pictureChanged(const QRect& rect)
{
    const QRect changed = rect.intersected(picture_.rect());
    if (changed.isEmpty())
        return;
    keyedDirty_ = keyedDirty_.united(changed);
    if (stretch_ && picture_.size() != size())
        update();
    else
        update(changed);
}

const QImage& ImageControl::shown() const
{
    if (!transparent_ || picture_.isNull())
        return picture_;
    const QRgb key = BottomLeft(picture_);
    if (!keyedValid_ || key != keyedKey_ || keyed_.size() != picture_.size()) {
        keyed_ = QImage(picture_.size(), QImage::Format_ARGB32_Premultiplied);
        Key(picture_, keyed_, picture_.rect(), key);
        keyedKey_ = key;
        keyedValid_ = true;
    } else if (!keyedDirty_.isEmpty()) {
        Key(picture_, keyed_, keyedDirty_, key);
    }
    keyedDirty_ = QRect();
    return keyed_;
}

void ImageControl::paintEvent(QPaintEvent* event)
{
    if (picture_.isNull())
        return;
    QPainter painter(this);
    if (stretch_ && picture_.size() != size()) {
        painter.drawImage(rect(), shown());
    } else {
        const QRect part = event->rect().intersected(picture_.rect());
        painter.drawImage(part.topLeft(), shown(), part);
    }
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
